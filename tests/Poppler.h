#pragma once
// Reads a PDF back with poppler-utils (tools/install-deps installs them): its text, its images,
// its fonts and its page facts, as a PDF reader other than Qt sees them.
#include "RunProcess.h"

#include <gtest/gtest.h>

#include <string>

inline std::string Poppler(const std::string& tool, const std::vector<std::string>& args)
{
    const ProcessResult r = RunProcess("/usr/bin/" + tool, args);
    EXPECT_EQ(r.exitCode, 0) << tool << " failed (is poppler-utils installed? tools/install-deps): " << r.err;
    return r.out;
}
inline std::string PdfText(const std::string& pdf) { return Poppler("pdftotext", {"-enc", "UTF-8", pdf, "-"}); }
// The text with the reader's line breaks taken out, so a phrase wrapped at the margin is found whole.
inline std::string PdfTextJoined(const std::string& pdf)
{
    std::string text = PdfText(pdf);
    std::erase(text, '\n');
    return text;
}
inline std::string PdfInfo(const std::string& pdf) { return Poppler("pdfinfo", {pdf}); }
// The lines of "pdfimages -list" after its two header lines: one per raster image.
inline int PdfImageCount(const std::string& pdf)
{
    const std::string list = Poppler("pdfimages", {"-list", pdf});
    int lines = 0;
    for (char c : list) lines += c == '\n';
    return lines - 2;
}
inline int PdfPages(const std::string& pdf)
{
    const std::string info = PdfInfo(pdf);
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}
