#include "base/Gbk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iconv.h>
#include <random>
#include <thread>

TEST(Gbk, RoundTripsChineseText)
{
    const std::string text = "紫微斗数 ABC 命宫";
    const auto gbk = Utf8ToGbk(text);
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->substr(0, 2), "\xD7\xCF");  // 紫 in GBK
    EXPECT_EQ(GbkToUtf8(*gbk), text);
}

TEST(Gbk, CountsGbkBytes)
{
    EXPECT_EQ(GbkByteCount("张三丰"), 6u);
    EXPECT_EQ(GbkByteCount("ab张"), 4u);
    EXPECT_EQ(GbkByteCount(""), 0u);
    EXPECT_FALSE(GbkByteCount("😀"));  // no GBK code
    EXPECT_FALSE(Utf8ToGbk("\xFF\xFE"));
}

TEST(Gbk, DamagedBytesDecodeWithReplacement)
{
    const std::string damaged = std::string("\xD7\xCF") + "\xFF" + "A";
    EXPECT_EQ(GbkToUtf8(damaged), "紫\xEF\xBF\xBD" "A");
    EXPECT_EQ(GbkToUtf8("\xD7"), "\xEF\xBF\xBD");  // a lead byte cut off at the end
}

TEST(Gbk, TruncatesWithoutSplittingACharacter)
{
    EXPECT_EQ(TruncateToGbkBytes("诸葛孔明先生", 8), "诸葛孔明");
    EXPECT_EQ(TruncateToGbkBytes("a诸葛孔明", 8), "a诸葛孔");
    EXPECT_EQ(TruncateToGbkBytes("abc", 8), "abc");
}

// The converters are kept for the thread: a damaged or cut-off text leaves nothing behind for
// the next one, and threads converting at once do not disturb each other. GBK bytes from the
// GB 18030 code chart: 紫 D7CF, 微 CEA2.
TEST(Gbk, KeptConvertersStartEveryTextAfresh)
{
    const struct {
        const char* gbk;
        const char* utf8;
    } rows[] = {{"\xD7", "\xEF\xBF\xBD"}, {"\xD7\xCF", "紫"}, {"\xCE", "\xEF\xBF\xBD"}, {"\xCE\xA2", "微"}, {"ab", "ab"}};
    for (const auto& row : rows) EXPECT_EQ(GbkToUtf8(row.gbk), row.utf8) << row.utf8;
    EXPECT_FALSE(Utf8ToGbk("\xE7\xB4"));
    EXPECT_EQ(Utf8ToGbk("紫"), "\xD7\xCF");
    EXPECT_EQ(Utf8ToGbk("a\x7F"), "a\x7F");

    const auto convert = [](const std::string& text, int times, bool& same) {
        same = true;
        for (int i = 0; i < times; ++i) same = same && Utf8ToGbk(text) && GbkToUtf8(*Utf8ToGbk(text)) == text;
    };
    bool sameHere = false, sameThere = false;
    std::thread other(convert, "命宫天机化禄", 2000, std::ref(sameThere));
    convert("紫微斗数", 2000, sameHere);
    other.join();
    EXPECT_TRUE(sameHere);
    EXPECT_TRUE(sameThere);
}

namespace {

// GBK bytes decoded by iconv itself as a stream, each sequence it refuses (or that is cut off)
// as U+FFFD in place of one byte: the decoding the program's table must give.
std::string IconvDecoded(const std::string& gbk)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string out;
    char* src = const_cast<char*>(gbk.data());
    size_t left = gbk.size();
    while (left > 0) {
        char buffer[64];
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
        out += "\xEF\xBF\xBD";
        ++src;
        --left;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

TEST(Gbk, DecodesEveryByteAndPairAsIconvDoes)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        ASSERT_EQ(GbkToUtf8(one), IconvDecoded(one)) << b;
    }
    for (int lead = 0x80; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(GbkToUtf8(pair), IconvDecoded(pair)) << lead << ' ' << trail;
            ASSERT_EQ(GbkToUtf8("a" + pair + "\xB0"), IconvDecoded("a" + pair + "\xB0")) << lead << ' ' << trail;
        }
    std::mt19937 rng(18030);
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + rng() % 12, ' ');
        for (char& c : text) c = static_cast<char>(rng() % 4 == 0 ? rng() % 0x80 : 0x80 + rng() % 0x80);
        ASSERT_EQ(GbkToUtf8(text), IconvDecoded(text)) << i;
    }
}
