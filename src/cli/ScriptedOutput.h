#pragma once
// The command line's output in the display script (--script traditional, or QIRAVEL_SCRIPT).
// Every command writes as before; the stream buffer put in front of standard output converts
// each line as it is completed: a JSON line has its string values converted and its keys kept,
// any other line is converted whole. The person's name given with --name stays as typed.
#include "script/DisplayScript.h"

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// The script the run asks for: "--script NAME" or "--script=NAME" among `words` (removed from
// them), else the environment's QIRAVEL_SCRIPT, else simplified. UsageError for an unknown name.
Script TakeScriptOption(std::vector<std::string>& words, const char* environmentValue);

// One output line in the display script.
std::string ScriptedLine(std::string_view line);

// Converts what passes through it line by line into `target`, which it does not own.
class ScriptedOutput final : public std::streambuf {
public:
    explicit ScriptedOutput(std::streambuf& target) : target_(target) {}
    ~ScriptedOutput() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Converts and passes on what is held; false when the target refused it.
    bool Pass();

    std::streambuf& target_;
    std::string pending_;
};
