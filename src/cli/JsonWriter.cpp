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

void JsonWriter::Text(std::string_view text)
{
    if (Plain(text)) {
        OwnText(text);
        return;
    }
    // Escapes and damaged bytes: the generic writer's own rules, rare enough to pay for.
    Put(JsonText(nlohmann::json(std::string(text))));
}

void JsonWriter::Double(double value) { Put(JsonText(nlohmann::json(value))); }

namespace {

// The buffer of the thread's last writer, for the next one (a writer while another is open on
// the thread makes its own).
struct SpareBuffer {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};
thread_local SpareBuffer spare;

}  // namespace

JsonWriter::JsonWriter(std::string& out) : out_(out), buffer_(std::move(spare.bytes)), size_(spare.size)
{
    spare.size = 0;
}

JsonWriter::~JsonWriter()
{
    Finish();
    if (!spare.bytes) {
        spare.bytes = std::move(buffer_);
        spare.size = size_;
    }
}

void JsonWriter::Finish()
{
    if (finished_) return;
    out_.append(Data(), used_);
    finished_ = true;
}

// Not zero-filled, unlike a string's growth: only what is written is touched.
void JsonWriter::Grow(std::size_t bytes)
{
    const std::size_t size = std::max({size_ * 2, used_ + bytes, std::size_t{64 * 1024}});
    std::unique_ptr<char[]> grown(new char[size]);
    if (used_) std::memcpy(grown.get(), Data(), used_);
    buffer_ = std::move(grown);
    size_ = size;
}

void JsonWriter::Open(char bracket, bool object)
{
    const std::string_view text(&bracket, 1);
    Put(text);
    first_ = true;
    levels_.push_back({object, true, used_ - 1});
}


void JsonWriter::EndObject()
{
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.sorted) {
        SortMembers(level.open);
        ++reordered_;
    }
    Close('}');
}

void JsonWriter::EndArray()
{
    levels_.pop_back();
    Close(']');
}

namespace {

// The members of an object's text (after its opening brace, up to the end), each as its text
// and its key: split at the commas outside strings, arrays and objects.
struct MemberText {
    std::string_view text, key;
};

std::vector<MemberText> SplitMembers(std::string_view body)
{
    std::vector<MemberText> members;
    std::size_t start = 0;
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || (!inString && depth == 0 && body[i] == ',')) {
            const std::string_view text = body.substr(start, i - start);
            const std::size_t close = text.find('"', 1);  // keys hold no quote
            members.push_back({text, text.substr(1, close - 1)});
            start = i + 1;
            continue;
        }
        const char c = body[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return members;
}

}  // namespace

// Put in order, the members fill the same bytes. Only an object written out of order pays for
// this, so the members are found again in its text rather than noted while writing.
void JsonWriter::SortMembers(std::size_t open)
{
    std::vector<MemberText> members = SplitMembers({Data() + open + 1, used_ - open - 1});
    std::stable_sort(members.begin(), members.end(),
                     [](const MemberText& a, const MemberText& b) { return KeyBefore(a.key, b.key); });
    scratch_.clear();
    for (const MemberText& m : members) {
        if (!scratch_.empty()) scratch_ += ',';
        scratch_ += m.text;
    }
    std::memcpy(Data() + open + 1, scratch_.data(), scratch_.size());
}
