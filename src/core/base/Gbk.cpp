#include "base/Gbk.h"

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <vector>
#include <iconv.h>

namespace {

// One iconv conversion descriptor, opened once a thread and reset before every conversion
// (opening one costs far more than converting a name).
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; on an invalid or unconvertible sequence either fails (strict)
    // or writes `replacement` and skips one input byte.
    std::optional<std::string> convert(std::string_view in, bool strict, std::string_view replacement)
    {
        if (!valid()) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (strict) return std::nullopt;
            out += replacement;
            ++src;
            --srcLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// ASCII is the same in GBK and UTF-8: such text needs no conversion.
bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8)
{
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local Converter encoder("GBK", "UTF-8");
    return encoder.convert(utf8, true, {});
}

namespace {

// GBK decoded through a table made once a process from iconv's own answers for every byte and
// every two-byte code: reading a case file decodes several fields a record, and a call into
// iconv for each cost more than the rest of the read. The table gives iconv's bytes exactly.
class GbkDecodeTable {
public:
    GbkDecodeTable()
    {
        Converter decoder("UTF-8", "GBK");
        valid_ = decoder.valid();
        if (!valid_) return;
        for (int b = 0x80; b <= 0xFF; ++b) Keep(single_[b - 0x80], decoder, std::string(1, static_cast<char>(b)));
        for (int lead = kFirstLead; lead <= 0xFF; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {  // GBK's trail bytes (a test checks all 256)
                const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
                Keep(pairs_[(lead - kFirstLead) * 256 + trail], decoder, std::string_view(pair, 2));
            }
    }

    // As the stream conversion goes: a known pair, else a known single byte, else U+FFFD in
    // place of one byte.
    std::string Decode(std::string_view gbk) const
    {
        if (!valid_) return {};
        std::string out;
        out.reserve(gbk.size() * 3 / 2);
        const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
        const auto* end = p + gbk.size();
        while (p < end) {
            if (*p < 0x80) {
                out += static_cast<char>(*p++);
                continue;
            }
            if (end - p >= 2 && *p >= kFirstLead) {
                const Utf8& pair = pairs_[(*p - kFirstLead) * 256 + p[1]];
                if (pair.size) {
                    out.append(pair.bytes, pair.size);
                    p += 2;
                    continue;
                }
            }
            const Utf8& single = single_[*p - 0x80];
            if (single.size)
                out.append(single.bytes, single.size);
            else
                out += "\xEF\xBF\xBD";
            ++p;
        }
        return out;
    }

private:
    static constexpr int kFirstLead = 0x81;
    struct Utf8 {
        char bytes[4];
        uint8_t size = 0;  // 0: iconv takes no such sequence
    };

    // Iconv's conversion of `gbk` when it takes the whole of it as one character.
    static void Keep(Utf8& into, Converter& decoder, std::string_view gbk)
    {
        const auto utf8 = decoder.convert(gbk, true, {});
        if (!utf8 || utf8->empty() || utf8->size() > sizeof into.bytes) return;
        std::copy(utf8->begin(), utf8->end(), into.bytes);
        into.size = static_cast<uint8_t>(utf8->size());
    }

    bool valid_ = false;
    Utf8 single_[0x80];
    std::vector<Utf8> pairs_ = std::vector<Utf8>((0x100 - kFirstLead) * 256);
};

}  // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    if (IsAscii(gbk)) return std::string(gbk);
    static const GbkDecodeTable table;
    return table.Decode(gbk);
}

std::optional<std::size_t> GbkByteCount(std::string_view utf8)
{
    const auto gbk = Utf8ToGbk(utf8);
    if (!gbk) return std::nullopt;
    return gbk->size();
}

std::string TruncateToGbkBytes(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t used = 0;
    std::size_t end = 0;
    while (end < utf8.size()) {
        std::size_t len = 1;
        const unsigned char lead = static_cast<unsigned char>(utf8[end]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        if (end + len > utf8.size()) break;
        const auto bytes = GbkByteCount(utf8.substr(end, len));
        if (!bytes || used + *bytes > maxBytes) break;
        used += *bytes;
        end += len;
    }
    return std::string(utf8.substr(0, end));
}

std::optional<std::string> FirstCharacterGbkLacks(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t len = std::min<std::size_t>(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1,
                                                       utf8.size() - at);
        const std::string_view character = utf8.substr(at, len);
        if (!GbkByteCount(character)) {
            // Not GBK, or not a whole UTF-8 character: a piece of one is shown as U+FFFD.
            const bool whole = (lead < 0x80 || lead >= 0xC0) &&
                               std::all_of(character.begin() + 1, character.end(), [](char c) {
                                   return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
                               }) && len == std::size_t(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1);
            return whole ? std::string(character) : std::string("\xEF\xBF\xBD");
        }
        at += len;
    }
    return std::nullopt;
}
