#pragma once
// One OpenCC conversion, named by its configuration file in OpenCC's data folder ("s2tw.json"),
// opened on first use and kept for the run. Not shared between threads.
#include <optional>
#include <string>
#include <string_view>

class OpenccConverter {
public:
    explicit OpenccConverter(const char* config) : config_(config) {}
    ~OpenccConverter();
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    // Whether the configuration and its dictionaries load.
    bool Available();
    // The converted text; nullopt when the converter is not available or refuses the text
    // (invalid UTF-8).
    std::optional<std::string> Convert(std::string_view utf8);

private:
    const char* config_;
    void* handle_ = nullptr;  // opencc_t once opened
    bool tried_ = false;
};
