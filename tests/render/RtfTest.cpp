// Comment documents in RTF: files as other editors write them (GBK byte pairs, \uN with
// fallbacks, font and colour tables, unknown destinations, nested and truncated groups), a
// property test that random rich text survives writing and reading, and a bounded fuzz run.
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Sample {
    const char* what;
    const char* rtf;
    const char* text;  // UTF-8, paragraphs separated by "\n"
};

// Hand-written in the forms Windows editors and word processors produce.
const Sample kSamples[] = {
    {"GBK pairs under ansicpg936",
     "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\n"
     "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 \\'d6\\'d0\\'ce\\'c4\\par\n}",
     "中文"},  // the \par that ends the last paragraph opens no new one
    {"GBK by font charset in an ANSI document",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}"
     "\\f0 ab \\f1\\'b2\\'e2\\'ca\\'d4\\f0  cd}",
     "ab 测试 cd"},
    {"\\uN with one fallback", "{\\rtf1\\ansi\\uc1 x\\u20013?\\u25991?y}", "x中文y"},
    {"\\uN with a two-byte fallback", "{\\rtf1\\ansi\\ansicpg936\\uc2\\u35780\\'c6\\'c0\\u35821\\'d3\\'ef}", "评语"},
    {"\\uN negative", "{\\rtf1\\ansi\\uc1\\u-3913?}", "\xEF\x82\xB7"},
    {"\\uc0 has no fallback", "{\\rtf1\\ansi\\uc0\\u21629\\u20363 !}", "命例!"},
    {"unknown destinations skipped",
     "{\\rtf1\\ansi{\\*\\generator Msftedit 5.41;}{\\*\\unknown{\\nested text}more}A"
     "{\\info{\\title T}{\\author X}}B{\\*\\bkmkstart b}C}",
     "ABC"},
    {"nested groups keep their formats",
     "{\\rtf1\\ansi a{\\b b{\\i c}d}e}", "abcde"},
    {"escapes, tabs and lines", "{\\rtf1\\ansi \\{x\\}\\\\\\tab y\\line z\\par w}", "{x}\\\ty\xE2\x80\xA8z\nw"},
    {"truncated inside a GBK pair", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce", "中\xEF\xBF\xBD"},
    {"truncated inside a control word", "{\\rtf1\\ansi abc\\pa", "abc"},
    {"stray closing braces", "{\\rtf1\\ansi a}}}b}", "ab"},
    {"field result kept, instruction skipped",
     "{\\rtf1\\ansi {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
    {"binary data skipped", "{\\rtf1\\ansi a{\\*\\blob\\bin3 }}}}b}", "ab"},
    {"picture skipped", "{\\rtf1\\ansi a{\\pict\\pngblip 89504e47}b}", "ab"},
    {"not RTF", "plain text", ""},
};

TEST(RtfReader, ReadsSamplesFromOtherEditors)
{
    for (const Sample& s : kSamples) {
        EXPECT_EQ(RtfToPlainText(QByteArray(s.rtf)), QString::fromUtf8(s.text)) << s.what;
    }
}

TEST(RtfReader, FontAndColourTablesGiveTheFormats)
{
    QTextDocument doc;
    ReadRtf("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
            "{\\f1\\fswiss\\fcharset0 Arial{\\*\\panose 020b0604020202020204};}}"
            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
            "\\f1\\fs28\\cf2\\b\\i\\ul x\\plain\\f0\\fs21\\cf1 y}",
            doc);
    const QTextBlock block = doc.begin();
    auto it = block.begin();
    const QTextCharFormat x = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), "x");
    EXPECT_EQ(x.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(x.fontPointSize(), 14.0);
    EXPECT_EQ(x.foreground().color(), QColor(0, 0, 128));
    EXPECT_TRUE(x.fontWeight() >= QFont::Bold && x.fontItalic() && x.fontUnderline());
    ++it;
    const QTextCharFormat y = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), "y");
    EXPECT_EQ(y.fontFamilies().toStringList(), QStringList{QString::fromUtf8("宋体")});
    EXPECT_EQ(y.fontPointSize(), 10.5);
    EXPECT_EQ(y.foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(y.fontWeight() >= QFont::Bold || y.fontItalic() || y.fontUnderline());
}

// A word processor's form: Chinese as \uN with a "?" byte, bold through the associated \ab.
TEST(RtfReader, AssociatedFormatsOfChineseText)
{
    QTextDocument doc;
    ReadRtf("{\\rtf1\\ansi\\deff3{\\fonttbl{\\f3\\froman\\fprq2\\fcharset0 Serif;}}\\uc1\\pard\\plain "
            "\\rtlch\\afs30\\ab\\ltrch\\f3\\fs24\\dbch\\af7 a{\\hich\\af5\\loch\\f3\\dbch\\afs24\\ab\\dbch "
            "\\u21629\\'3f\\u20027\\'3f}\\par }",
            doc);
    auto it = doc.begin().begin();
    EXPECT_EQ(it.fragment().text(), "a");  // \ab under \rtlch is for right-to-left text
    EXPECT_FALSE(it.fragment().charFormat().fontWeight() >= QFont::Bold);
    ++it;
    EXPECT_EQ(it.fragment().text(), QString::fromUtf8("命主"));
    EXPECT_TRUE(it.fragment().charFormat().fontWeight() >= QFont::Bold);
    EXPECT_EQ(it.fragment().charFormat().fontPointSize(), 12.0);
}

TEST(RtfReader, PlainTextFilesStillShow)
{
    QTextDocument doc;
    ReadRtf(QByteArray("\xd6\xd0\xce\xc4"), doc);  // GBK
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("中文"));
    ReadRtf(QByteArray("中文"), doc);  // UTF-8
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("中文"));
}

TEST(RtfWriter, WritesGbkPairsAndUnicodeForTheRest)
{
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8("中{}\\한"));
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\'d6\\'d0\\{\\}\\\\\\u-10916?")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fcharset134"));
}

// One character with the format it has in the document; paragraph marks as '\n'.
struct Styled {
    QString ch;
    QString family;
    double points;
    bool bold, italic, underline;
    QString colour;
    friend bool operator==(const Styled&, const Styled&) = default;
};

std::vector<Styled> StyledChars(const QTextDocument& doc)
{
    std::vector<Styled> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin()) out.push_back({"\n", {}, 0, false, false, false, {}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString text = it.fragment().text();
            const QStringList families = f.fontFamilies().toStringList();
            const QString colour = f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name();
            for (QChar c : text)
                out.push_back({QString(c), families.value(0), f.fontPointSize(), f.fontWeight() >= QFont::Bold,
                               f.fontItalic(), f.fontUnderline(), colour});
        }
    }
    return out;
}

// Files written by LibreOffice (tests/data/rtf, made as its README says): the text reads as
// LibreOffice itself reads it (its own plain-text export of each file), and the runs carry the
// formats of the documents LibreOffice was given.
QByteArray Fixture(const std::string& name)
{
    QFile file(QString::fromStdString(std::string(QIRAVEL_TEST_DATA) + "/rtf/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The probe's remnants: a size beyond any font (10^10 pt) is written as the largest size RTF and
// the reader take, never converted to int unchecked; more than 4,096 colours all come back; a
// font name with ";" in it is not cut there.
TEST(RtfWriter, ExtremeSizesManyColoursAndOddFontNamesSurviveTheRoundTrip)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat huge;
    huge.setFontPointSize(1e10);
    cursor.insertText("big", huge);
    QTextCharFormat odd;
    odd.setFontFamilies({QStringLiteral("Foo;Bar")});
    cursor.insertText("odd", odd);
    constexpr int kColours = 5000;
    for (int i = 0; i < kColours; ++i) {
        QTextCharFormat f;
        f.setForeground(QColor::fromRgb(QRgb(0x010000 * (i % 200) + 0x0100 * (i / 200) + 7)));
        cursor.insertText(QString(QChar(u'a' + i % 26)), f);
    }
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("\\fs3276")) << "the largest size, 1638 points";

    QTextDocument back;
    ReadRtf(rtf, back);
    QTextBlock::iterator it = back.begin().begin();
    EXPECT_EQ(it.fragment().text(), "big");
    EXPECT_EQ(it.fragment().charFormat().fontPointSize(), 1638.0);
    ++it;
    EXPECT_EQ(it.fragment().text(), "odd");
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(), QStringList{"Foo;Bar"});
    int coloured = 0;
    for (++it; !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        for (int k = 0; k < fragment.length(); ++k, ++coloured) {
            const int i = coloured;
            EXPECT_EQ(fragment.charFormat().foreground().color().rgb() & 0xFFFFFF,
                      QRgb(0x010000 * (i % 200) + 0x0100 * (i / 200) + 7))
                << "colour " << i;
        }
    }
    EXPECT_EQ(coloured, kColours);
}

// Bounded: loading into a document happens in one edit block, so a comment of tens of thousands
// of formatting runs loads in linear time (the probe's 45 KB comment took over 600 s). The
// benchmark measures it; this checks the runs all arrive, in order and with their formats.
TEST(RtfReader, ManyFormattingRunsLoadWhole)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936{\\colortbl ;\\red255\\green0\\blue0;}";
    constexpr int kRuns = 20000;
    for (int i = 0; i < kRuns; ++i) rtf += i % 2 ? "{\\b x}" : "{\\cf1 y}";
    rtf += "}";
    QTextDocument doc;
    ReadRtf(rtf, doc);
    EXPECT_EQ(doc.characterCount() - 1, kRuns);
    QTextBlock::iterator it = doc.begin().begin();
    EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    ++it;
    EXPECT_TRUE(it.fragment().charFormat().fontWeight() >= QFont::Bold);
}

TEST(RtfLibreOffice, TextReadsAsLibreOfficeReadsIt)
{
    for (const char* name : {"libreoffice-html", "libreoffice-fodt", "libreoffice-resaved", "qiravel-written"}) {
        const QByteArray rtf = Fixture(std::string(name) + ".rtf");
        ASSERT_FALSE(rtf.isEmpty()) << name;
        // LibreOffice's export: a byte-order mark, then every paragraph and line break ends a line.
        const QString expected = QString::fromUtf8(Fixture(std::string(name) + ".txt")).remove(QChar(0xFEFF));
        EXPECT_EQ(RtfToPlainText(rtf).replace(QChar(0x2028), u'\n') + u'\n', expected) << name;
    }
}

TEST(RtfLibreOffice, RunsKeepTheFormatsOfTheSourceDocuments)
{
    const struct {
        const char* file;
        const char* text;    // a run of the source document
        const char* family;  // nullptr: the document's default
        double points;       // 0: the document's default
        bool bold, italic, underline;
        const char* colour;  // "": automatic
    } rows[] = {
        // sources/libreoffice-html.html
        {"libreoffice-html", "命主张三", nullptr, 0, false, false, false, ""},
        {"libreoffice-html", "命宫", nullptr, 0, true, false, false, ""},
        {"libreoffice-html", "化禄", nullptr, 0, false, false, false, "#ff0000"},
        {"libreoffice-html", "大限", nullptr, 16, false, false, false, ""},
        {"libreoffice-html", "迁移宫", nullptr, 0, false, true, false, ""},
        {"libreoffice-html", "宜远行", nullptr, 0, false, false, true, ""},
        // sources/libreoffice-fodt.fodt: SimSun for Latin text, 宋体 for Chinese, 12 pt
        {"libreoffice-fodt", "命主：李四", "宋体", 12, false, false, false, ""},
        {"libreoffice-fodt", "命宫", "宋体", 12, true, false, false, ""},
        {"libreoffice-fodt", "化忌", "宋体", 12, false, false, false, "#c00000"},
        {"libreoffice-fodt", "流年", "宋体", 20, false, false, false, "#0000ff"},
        {"libreoffice-fodt", "（小字注：甲辰年）", "宋体", 9, false, false, false, ""},
        {"libreoffice-fodt", "守成", "宋体", 12, false, true, true, ""},
        {"libreoffice-fodt", "投机", "楷体", 12, false, false, false, ""},
        {"libreoffice-fodt", "Latin text", "SimSun", 12, false, false, false, ""},
        {"libreoffice-fodt", "生僻字：𠀀、𪚥", "宋体", 12, false, false, false, ""},
        // qiravel-written.rtf as LibreOffice saved it again
        {"libreoffice-resaved", "命主王五", "宋体", 10.5, false, false, false, ""},
        {"libreoffice-resaved", "武曲化权", "宋体", 10.5, true, false, false, ""},
        {"libreoffice-resaved", "擎羊同宫", "宋体", 10.5, false, false, false, "#c00000"},
        {"libreoffice-resaved", "大运", "楷体", 16, false, false, false, ""},
        {"libreoffice-resaved", "渐入佳境", "宋体", 10.5, false, true, true, ""},
        {"libreoffice-resaved", "Ziwei 1990", "宋体", 10.5, false, false, false, ""},
    };
    for (const auto& r : rows) {
        QTextDocument doc;
        ReadRtf(Fixture(std::string(r.file) + ".rtf"), doc);
        const QString text = QString::fromUtf8(r.text);
        std::optional<QTextCharFormat> found;
        for (QTextBlock block = doc.begin(); block.isValid() && !found; block = block.next())
            for (auto it = block.begin(); !it.atEnd() && !found; ++it)
                if (it.fragment().text().contains(text)) found = it.fragment().charFormat();
        ASSERT_TRUE(found) << r.file << ": " << r.text;
        const QTextCharFormat& f = *found;
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), QString::fromUtf8(r.family ? r.family : ""))
            << r.file << ": " << r.text;
        EXPECT_EQ(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0.0, r.points) << r.file << ": " << r.text;
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, r.bold) << r.file << ": " << r.text;
        EXPECT_EQ(f.fontItalic(), r.italic) << r.file << ": " << r.text;
        EXPECT_EQ(f.fontUnderline(), r.underline) << r.file << ": " << r.text;
        EXPECT_EQ(f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name(),
                  QString::fromUtf8(r.colour))
            << r.file << ": " << r.text;
    }
}

// A comment this program wrote, opened and saved again by LibreOffice, reads back as it was
// written: every character with its family, size, style and colour, and every paragraph.
TEST(RtfLibreOffice, ACommentSavedAgainByLibreOfficeKeepsEveryFormat)
{
    QTextDocument written, resaved;
    ReadRtf(Fixture("qiravel-written.rtf"), written);
    ReadRtf(Fixture("libreoffice-resaved.rtf"), resaved);
    EXPECT_GT(StyledChars(written).size(), 40u);
    EXPECT_EQ(StyledChars(resaved), StyledChars(written));
}

TEST(RtfRoundTrip, RandomRichTextSurvives)
{
    const QStringList pieces = {"a", "Z", "0", " ", "\t", "{", "}", "\\", ";", "中", "文", "评", "语", "，",
                                "。", "€", "한", "ꙮ", "😀", "é", "\xE2\x80\xA8", "~", "?"};
    const QStringList families = {"SimSun", "Arial", QString::fromUtf8("楷体"), "Noto Sans CJK SC"};
    const QStringList colours = {"", "#ff0000", "#000080", "#123456", "#000000"};
    std::mt19937 rng(20261209);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 200; ++round) {
        QTextDocument doc;
        doc.setDefaultFont(QFont("SimSun", 9));
        QTextCursor cursor(&doc);
        const int runs = 1 + pick(12);
        for (int r = 0; r < runs; ++r) {
            if (r > 0 && pick(4) == 0) cursor.insertBlock();
            QTextCharFormat f;
            f.setFontFamilies({families[pick(families.size())]});
            f.setFontPointSize((12 + pick(40)) / 2.0);
            f.setFontWeight(pick(2) ? QFont::Bold : QFont::Normal);
            f.setFontItalic(pick(2));
            f.setFontUnderline(pick(2));
            if (const QString c = colours[pick(colours.size())]; !c.isEmpty()) f.setForeground(QColor(c));
            QString text;
            for (int n = 1 + pick(8); n > 0; --n) text += QString::fromUtf8(pieces[pick(pieces.size())].toUtf8());
            cursor.insertText(text, f);
        }
        QTextDocument back;
        ReadRtf(WriteRtf(doc), back);
        ASSERT_EQ(StyledChars(back), StyledChars(doc)) << "round " << round << "\n" << WriteRtf(doc).constData();
    }
}

TEST(RtfFuzz, DamagedInputNeverCrashes)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor("#336699"));
    cursor.insertText(QString::fromUtf8("中文 text\t"), bold);
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("한😀 {x}"));
    QByteArray seeds[] = {WriteRtf(doc)};
    const QByteArray alphabet = "{}\\'*0123456789abcdefu-; \n\xd6\xff";
    std::mt19937 rng(7);
    int parsed = 0;
    for (const QByteArray& seed : seeds) {
        for (qsizetype cut = 0; cut <= seed.size(); ++cut) {  // every truncation
            RtfToPlainText(seed.left(cut));
            ++parsed;
        }
        for (int round = 0; round < 3000; ++round) {  // random damage
            QByteArray b = seed;
            for (int n = 1 + int(rng() % 8); n > 0; --n) {
                const qsizetype at = qsizetype(rng() % unsigned(b.size()));
                switch (rng() % 3) {
                case 0: b[at] = alphabet[qsizetype(rng() % unsigned(alphabet.size()))]; break;
                case 1: b.insert(at, alphabet[qsizetype(rng() % unsigned(alphabet.size()))]); break;
                default: b.remove(at, 1); break;
                }
            }
            QTextDocument out;
            ReadRtf(b, out);
            ++parsed;
        }
    }
    // Nesting far beyond the limit is skipped, not followed.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "b}";
    EXPECT_EQ(RtfToPlainText(deep), "ab");
    EXPECT_EQ(RtfToPlainText("{\\rtf1 \\fs99999999999999999999 \\u99999999999 \\bin99999999999 x"), "");
    EXPECT_GT(parsed, 3000);
}

}  // namespace
