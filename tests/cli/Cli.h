#pragma once
// Runs the real qiravel-cli binary of this build.
#include "RunProcess.h"
#include "TempHome.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

inline ProcessResult Cli(const std::vector<std::string>& args, const std::string& input = {})
{
    return RunProcess(QIRAVEL_CLI, args, input);
}

// The JSON a successful command prints.
inline nlohmann::json CliJson(const std::vector<std::string>& args)
{
    const ProcessResult r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// Commands run against a temporary program folder: Run adds `--home`, Json `--json` too and
// parses what a successful command prints. `command` goes before the arguments.
class CliAtHome : public ::testing::Test {
protected:
    explicit CliAtHome(std::vector<std::string> command = {}) : command_(std::move(command)) {}
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), command_.begin(), command_.end());
        args.push_back("--home");
        args.push_back(home.path().string());
        return Cli(args);
    }
    nlohmann::json Json(std::vector<std::string> args)
    {
        args.push_back("--json");
        const ProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
    TempHome home;

private:
    std::vector<std::string> command_;
};
