#pragma once
// The script the program's own words are shown in: simplified (as written) or traditional
// characters. One choice for the whole run, made by the window's option "界面文字" or by
// qiravel-cli's --script; every place where text reaches the user (the chart canvas, the report,
// the messages, the window's texts, the command line's output) passes it through ToDisplay.
// Files are never converted: the case file, the settings and the comments keep what was written.
//
// The conversion is OpenCC's simplified→traditional (Taiwan standard characters) with phrase
// segmentation, so a character with several traditional forms takes the one its word needs
// (头发 → 頭髮, 发财 → 發財, 后天 → 後天), corrected by TraditionalOverrides.h for the
// terms of Zi Wei Dou Shu that the dictionaries get wrong. The person's name stays as typed.
// Used from the program's one thread, as everything else is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Script : uint8_t { Simplified = 0, Traditional = 1 };

// The display script; Simplified until set.
Script DisplayScript();
// Sets the display script. Choosing Traditional loads the converter; false (and Simplified kept)
// when its dictionaries cannot be loaded.
bool SetDisplayScript(Script script);

// The text in the display script. In Simplified it is the text itself; in Traditional the text
// converted, the words given to KeepAsTyped left as they are.
std::string ToDisplay(std::string_view utf8);

// The text in traditional characters whatever the display script; the text itself when the
// converter cannot be loaded.
std::string ToTraditional(std::string_view simplified);

// The user's own words that a displayed text may contain (the person's name in the chart's
// centre box): they are shown as typed, not converted. Replaces the previous words.
void KeepAsTyped(std::vector<std::string> words);

// Whether the converter's dictionaries can be loaded (OpenCC's data installed).
bool TraditionalAvailable();

// Each character in its simplified form, one character at a time (張 → 张, 张 stays): two texts
// in either script match when their folds are equal. The text itself when the converter cannot
// be loaded.
std::string FoldToSimplified(std::string_view utf8);

// "simplified" or "traditional" (also 简体, 繁體, 繁体), as qiravel-cli's --script and the
// environment variable QIRAVEL_SCRIPT name them; nullopt for anything else.
std::optional<Script> ParseScript(std::string_view name);
