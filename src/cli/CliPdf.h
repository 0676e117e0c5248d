#pragma once
// The PDF report of a cast from the command line: --pdf FILE [--paper A4|Letter], the chart
// drawn as it would be with --font-size and --highlight.
#include "engine/Ziweiex.h"
#include "render/ChartPages.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class CliArgs;

struct PdfRequest {
    std::optional<std::string> file;
    Paper paper = Paper::A4;
};

// The PDF options; a bad paper name is a UsageError.
PdfRequest PdfRequestFromOptions(const CliArgs& args);

// Writes the PDF report of the cast (the header, the chart, the report, the time limits of an
// annual chart) and returns what was written: {"file", "pages", "bytes", "paper"}. On failure
// says so on standard error in one line and returns nullopt; no file is left half written.
std::optional<nlohmann::json> WritePdfReport(const MZiWeiEx& engine, const PdfRequest& request);
