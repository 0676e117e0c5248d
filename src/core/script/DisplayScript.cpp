#include "script/DisplayScript.h"

#include "script/OpenccConverter.h"
#include "script/TraditionalOverrides.h"

#include <algorithm>
#include <unordered_map>

namespace {

Script gScript = Script::Simplified;
std::vector<std::string> gTypedWords;

// Taiwan standard characters; the words stay the program's own (no regional vocabulary).
OpenccConverter& ToTraditionalConverter()
{
    static OpenccConverter converter("s2tw.json");
    return converter;
}

OpenccConverter& ToSimplifiedConverter()
{
    static OpenccConverter converter("t2s.json");
    return converter;
}

// The chart and the windows convert the same short texts again and again (star and palace
// names, menu items); their conversions are kept, up to a bound.
constexpr std::size_t kCachedTextBytes = 64;
constexpr std::size_t kCacheEntries = 8192;
std::unordered_map<std::string, std::string>& ConvertedCache()
{
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

// A span of the text taken as it is or replaced, not handed to OpenCC.
struct Kept {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string_view replacement;
};

// The longest override or typed word starting at `at`; length 0 when none does.
Kept KeptAt(std::string_view text, std::size_t at)
{
    Kept best{at, 0, {}};
    const std::string_view rest = text.substr(at);
    for (const std::string& word : gTypedWords)
        if (word.size() > best.length && rest.starts_with(word)) best = {at, word.size(), word};
    for (const TraditionalOverride& row : TraditionalOverrides())
        if (row.simplified.size() > best.length && rest.starts_with(row.simplified))
            best = {at, row.simplified.size(), row.traditional};
    return best;
}

// Bytes of the UTF-8 character whose first byte is `lead` (1 for a stray byte).
std::size_t CharacterBytes(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string ConvertRun(std::string_view run)
{
    if (run.empty()) return {};
    if (auto converted = ToTraditionalConverter().Convert(run)) return std::move(*converted);
    return std::string(run);
}

std::string ConvertUncached(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {  // no override or Chinese word starts with ASCII
            ++at;
            continue;
        }
        const Kept kept = KeptAt(text, at);
        if (kept.length == 0) {
            at += CharacterBytes(lead);
            continue;
        }
        out += ConvertRun(text.substr(runStart, at - runStart));
        out += kept.replacement;
        at += kept.length;
        runStart = at;
    }
    out += ConvertRun(text.substr(runStart));
    return out;
}

bool HasNonAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

Script DisplayScript() { return gScript; }

bool SetDisplayScript(Script script)
{
    if (script == Script::Traditional && !TraditionalAvailable()) return false;
    gScript = script;
    return true;
}

bool TraditionalAvailable() { return ToTraditionalConverter().Available(); }

std::string ToTraditional(std::string_view simplified)
{
    if (!HasNonAscii(simplified)) return std::string(simplified);
    if (simplified.size() > kCachedTextBytes) return ConvertUncached(simplified);
    auto& cache = ConvertedCache();
    const std::string key(simplified);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    if (cache.size() >= kCacheEntries) cache.clear();
    return cache.emplace(key, ConvertUncached(simplified)).first->second;
}

std::string ToDisplay(std::string_view utf8)
{
    return gScript == Script::Traditional ? ToTraditional(utf8) : std::string(utf8);
}

void KeepAsTyped(std::vector<std::string> words)
{
    std::erase_if(words, [](const std::string& w) { return w.empty(); });
    if (words != gTypedWords) ConvertedCache().clear();
    gTypedWords = std::move(words);
}

std::string FoldToSimplified(std::string_view utf8)
{
    static std::unordered_map<std::string, std::string> folds;  // by character
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t n = std::min(CharacterBytes(lead), utf8.size() - at);
        const std::string character(utf8.substr(at, n));
        at += n;
        if (lead < 0x80) {
            out += character;
            continue;
        }
        auto found = folds.find(character);
        if (found == folds.end()) {
            auto folded = ToSimplifiedConverter().Convert(character);
            found = folds.emplace(character, folded ? std::move(*folded) : character).first;
        }
        out += found->second;
    }
    return out;
}

std::optional<Script> ParseScript(std::string_view name)
{
    if (name == "simplified" || name == "简体") return Script::Simplified;
    if (name == "traditional" || name == "繁體" || name == "繁体") return Script::Traditional;
    return std::nullopt;
}
