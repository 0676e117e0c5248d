#include "script/OpenccConverter.h"

#include <opencc/opencc.h>

namespace {

// What the C interface returns for a failed open or conversion.
const opencc_t kFailedOpen = reinterpret_cast<opencc_t>(-1);
char* const kFailedConversion = reinterpret_cast<char*>(-1);

}  // namespace

OpenccConverter::~OpenccConverter()
{
    if (handle_) opencc_close(handle_);
}

bool OpenccConverter::Available()
{
    if (!tried_) {
        tried_ = true;
        const opencc_t opened = opencc_open(config_);
        handle_ = opened == kFailedOpen ? nullptr : opened;
    }
    return handle_ != nullptr;
}

std::optional<std::string> OpenccConverter::Convert(std::string_view utf8)
{
    if (!Available()) return std::nullopt;
    if (utf8.empty()) return std::string();
    char* converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    if (converted == nullptr || converted == kFailedConversion) return std::nullopt;
    std::string text(converted);
    opencc_convert_utf8_free(converted);
    return text;
}
