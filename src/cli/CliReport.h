#pragma once
// The interpretation report of a cast chart from the command line.
#include "engine/Ziweiex.h"

#include <optional>
#include <string>

class QTextDocument;

// The report text of the engine's natal chart, followed by the readings of the decade and the
// year when an annual chart is cast. With htmlPath, the formatted report is also written there
// as HTML; a failed write is said on standard error and gives an empty text.
std::string Report(const MZiWeiEx& engine, const std::optional<std::string>& htmlPath);

// The formatted report of the engine's natal chart, as the report pane would show it; returns
// the report's text.
std::string FillReportDocument(const MZiWeiEx& engine, QTextDocument& document);
