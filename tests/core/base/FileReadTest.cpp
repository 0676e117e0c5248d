// The bounded reader: what it does with each kind of thing at the path.
#include "base/FileRead.h"

#include "TempHome.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileRead, WhatStandsAtThePath)
{
    TempHome home;
    const fs::path outside = home.path() / "outside.txt";
    std::ofstream(outside) << "outside";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
        FileStatus status;
        const char* content;
    } rows[] = {
        {"nothing", [](const fs::path&) {}, FileStatus::Missing, ""},
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "0123456789"; }, FileStatus::Ok, "0123456789"},
        {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, FileStatus::Ok, ""},
        {"a file one byte too large", [](const fs::path& p) { std::ofstream(p) << "01234567890"; }, FileStatus::TooLarge, ""},
        {"a symlink to a file", [&](const fs::path& p) { fs::create_symlink(outside, p); }, FileStatus::NotRegular, ""},
        {"a FIFO (no writer: a blocking read would hang)", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         FileStatus::NotRegular, ""},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, FileStatus::NotRegular, ""},
    };
    int n = 0;
    for (const auto& row : rows) {
        const fs::path path = home.path() / ("target" + std::to_string(n++));
        row.plant(path);
        const auto read = ReadFileBounded(path, 10);
        EXPECT_EQ(read.ok() ? FileStatus::Ok : read.fault(), row.status) << row.what;
        if (read.ok()) {
            EXPECT_EQ(*read, row.content) << row.what;
        }
    }
    EXPECT_EQ(ReadFileBounded("/dev/zero", 10).fault(), FileStatus::NotRegular);  // endless, never read
}
