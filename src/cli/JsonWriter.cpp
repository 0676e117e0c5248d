#include "cli/JsonWriter.h"

#include "cli/CliJson.h"

#include <algorithm>

namespace {

// Whether the text goes out as it is: well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF) without a byte JSON escapes.
bool Plain(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') return false;
            ++p;
            continue;
        }
        int follow;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the first
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= follow) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= follow; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += follow + 1;
    }
    return true;
}

}  // namespace

void JsonWriter::String(std::string_view text)
{
    if (Plain(text)) {
        out_ += '"';
        out_ += text;
        out_ += '"';
        return;
    }
    // Escapes and damaged bytes: the generic writer's own rules, rare enough to pay for.
    out_ += JsonText(nlohmann::json(std::string(text)));
}

void JsonWriter::Double(double value)
{
    Separate();
    out_ += JsonText(nlohmann::json(value));
}

void JsonWriter::Open(char bracket, bool object)
{
    Separate();
    out_ += bracket;
    first_ = true;
    levels_.push_back({object, true, members_.size()});
}

void JsonWriter::Key(std::string_view key)
{
    Separate();
    MemberAt m{out_.size(), out_.size() + 1, 0};
    String(key);
    m.keyEnd = out_.size() - 1;
    out_ += ':';
    afterKey_ = true;
    Level& level = levels_.back();
    if (level.sorted && members_.size() > level.firstMember && KeyOf(members_.back()) > KeyOf(m)) level.sorted = false;
    members_.push_back(m);
}

void JsonWriter::EndObject()
{
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.sorted) {
        SortMembers(level.firstMember);
        ++reordered_;
    }
    members_.resize(level.firstMember);
    out_ += '}';
    first_ = false;
}

void JsonWriter::EndArray()
{
    levels_.pop_back();
    out_ += ']';
    first_ = false;
}

// Each member runs from its key to the comma before the next (the last to the end of the text).
void JsonWriter::SortMembers(std::size_t firstMember)
{
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(firstMember);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // start, end
    for (auto m = begin; m != members_.end(); ++m)
        spans.push_back({m->start, m + 1 == members_.end() ? out_.size() : (m + 1)->start - 1});
    std::vector<std::size_t> order(spans.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return KeyOf(begin[a]) < KeyOf(begin[b]); });
    scratch_.clear();
    for (std::size_t i : order) {
        if (!scratch_.empty()) scratch_ += ',';
        scratch_.append(out_, spans[i].first, spans[i].second - spans[i].first);
    }
    out_.replace(spans.front().first, out_.size() - spans.front().first, scratch_);
}
