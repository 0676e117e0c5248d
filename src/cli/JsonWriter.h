#pragma once
// JSON text written straight into a string, byte for byte as JsonText prints the same values held
// in nlohmann::json objects: no spaces, an object's members sorted by key (bytewise, as those
// objects keep them), invalid UTF-8 replaced by U+FFFD. For output written many times over,
// where building the generic objects first would cost more than the values themselves.
//
// Members may be written in any order; an object whose keys came out of order is put in order
// when it is closed, so a caller writing them sorted pays nothing for it. Keys must be distinct.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject() { Open('{', true); }
    void EndObject();
    void BeginArray() { Open('[', false); }
    void EndArray();

    // The key of the next member of the open object; its value follows.
    void Key(std::string_view key);

    void Int(long long value)
    {
        Separate();
        char digits[24];
        out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void Bool(bool value)
    {
        Separate();
        out_ += value ? "true" : "false";
    }
    void Null()
    {
        Separate();
        out_ += "null";
    }
    void Double(double value);
    void Text(std::string_view text)
    {
        Separate();
        String(text);
    }

    // A value already written as JSON text.
    void Raw(std::string_view json)
    {
        Separate();
        out_ += json;
    }

    // Key and value at once, for the many members that are one number or one text.
    void Member(std::string_view key, long long value) { Key(key); Int(value); }
    void Member(std::string_view key, int value) { Key(key); Int(value); }
    void Member(std::string_view key, bool value) { Key(key); Bool(value); }
    void Member(std::string_view key, std::string_view text) { Key(key); Text(text); }
    void Member(std::string_view key, const char* text) { Key(key); Text(text); }
    void Member(std::string_view key, const std::string& text) { Key(key); Text(text); }

private:
    struct Level {
        bool object;
        bool sorted = true;         // keys so far in order
        std::size_t firstMember;    // index in members_ of this object's first member
    };
    // Where a member's text begins (its key's opening quote) and its key, as offsets into out_.
    struct MemberAt {
        std::size_t start, keyBegin, keyEnd;
    };

    void Open(char bracket, bool object);
    // A comma before every value of an object or array but the first; none after a key.
    void Separate()
    {
        if (afterKey_)
            afterKey_ = false;
        else if (!first_)
            out_ += ',';
        first_ = false;
    }
    void String(std::string_view text);
    void SortMembers(std::size_t firstMember);
    std::string_view KeyOf(const MemberAt& m) const { return {out_.data() + m.keyBegin, m.keyEnd - m.keyBegin}; }

public:
    // Objects that had to be put in order when closed (none when the caller wrote them sorted).
    int reordered() const { return reordered_; }

private:
    std::string& out_;
    int reordered_ = 0;
    bool first_ = true;
    bool afterKey_ = false;
    std::vector<Level> levels_;
    std::vector<MemberAt> members_;  // of every open object, innermost last
    std::string scratch_;
};
