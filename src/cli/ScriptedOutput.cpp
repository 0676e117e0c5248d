#include "cli/ScriptedOutput.h"

#include "cli/CliArgs.h"
#include "cli/CliJson.h"

namespace {

constexpr std::string_view kOption = "--script";

Script ParsedScript(const std::string& name)
{
    if (const auto script = ParseScript(name)) return *script;
    throw UsageError{"文字应为 simplified（简体）或 traditional（繁體）：" + Abbreviated(name)};
}

// String values converted, keys as they are.
void ConvertValues(nlohmann::json& value)
{
    if (value.is_string()) {
        value = ToDisplay(value.get_ref<const std::string&>());
    } else if (value.is_structured()) {
        for (auto& item : value) ConvertValues(item);
    }
}

}  // namespace

Script TakeScriptOption(std::vector<std::string>& words, const char* environmentValue)
{
    std::optional<Script> chosen;
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        if (word == kOption) {
            if (i + 1 >= words.size()) throw UsageError{"选项 --script 缺少取值"};
            chosen = ParsedScript(words[i + 1]);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i), words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (word.starts_with(std::string(kOption) + "=")) {
            chosen = ParsedScript(word.substr(kOption.size() + 1));
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (chosen) return *chosen;
    if (environmentValue && *environmentValue) return ParsedScript(environmentValue);
    return Script::Simplified;
}

std::string ScriptedLine(std::string_view line)
{
    if (DisplayScript() == Script::Simplified) return std::string(line);
    if (!line.empty() && (line.front() == '{' || line.front() == '[')) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) {
            ConvertValues(parsed);
            return JsonText(parsed);
        }
    }
    return ToDisplay(line);
}

ScriptedOutput::~ScriptedOutput() { Pass(); }

bool ScriptedOutput::Pass()
{
    if (pending_.empty()) return true;
    std::string_view rest = pending_;
    std::string out;
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        out += ScriptedLine(rest.substr(0, end));
        out += '\n';
        rest.remove_prefix(end + 1);
    }
    out += ScriptedLine(rest);
    pending_.clear();
    const auto n = static_cast<std::streamsize>(out.size());
    return target_.sputn(out.data(), n) == n;
}

ScriptedOutput::int_type ScriptedOutput::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n' && !Pass()) return traits_type::eof();
    return c;
}

std::streamsize ScriptedOutput::xsputn(const char* s, std::streamsize n)
{
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.find('\n') != std::string::npos) {
        // Whole lines go on; an unfinished one waits for its end.
        const std::size_t last = pending_.rfind('\n');
        std::string tail = pending_.substr(last + 1);
        pending_.resize(last + 1);
        const bool passed = Pass();
        pending_ = std::move(tail);
        if (!passed) return 0;
    }
    return n;
}

int ScriptedOutput::sync()
{
    const bool passed = Pass();
    return passed && target_.pubsync() == 0 ? 0 : -1;
}
