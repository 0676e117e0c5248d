#pragma once
// JSON text written straight into a string, byte for byte as JsonText prints the same values held
// in nlohmann::json objects: no spaces, an object's members sorted by key (bytewise, as those
// objects keep them), invalid UTF-8 replaced by U+FFFD. For output written many times over,
// where building the generic objects first would cost more than the values themselves.
//
// Members may be written in any order; an object whose keys came out of order is put in order
// when it is closed, so a caller writing them sorted pays nothing for it. Keys must be distinct.
//
// The text is appended to the string given once Finish is called (or the writer is gone);
// meanwhile it is written into a buffer the thread keeps from one writer to the next.
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::string& out);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Appends the text written to the string; nothing is written after.
    void Finish();

    void BeginObject() { Open('{', true); }
    void EndObject();
    void BeginArray() { Open('[', false); }
    void EndArray();

    // The key of the next member of the open object, one of the program's own names (nothing in
    // it to escape); its value follows. Inline, so that a literal key's length is known where
    // it is copied.
    void Key(std::string_view key)
    {
        char* p = Room(key.size() + 4);
        if (TakeComma()) *p++ = ',';
        *p++ = '"';
        const std::size_t keyAt = static_cast<std::size_t>(p - Data());
        p = Copy(p, key);
        *p++ = '"';
        *p++ = ':';
        used_ = static_cast<std::size_t>(p - Data());
        afterKey_ = true;
        Level& level = levels_.back();
        if (level.sorted && level.anyKey && KeyBefore(key, {Data() + level.lastKey, level.lastKeySize}))
            level.sorted = false;
        level.lastKey = keyAt;
        level.lastKeySize = key.size();
        level.anyKey = true;
    }
    // Bytewise, as std::string orders the keys of the generic objects; keys are short, so a
    // plain loop beats a call to memcmp.
    static bool KeyBefore(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }

    void Int(long long value)
    {
        char* p = Room(24);
        if (TakeComma()) *p++ = ',';
        used_ = static_cast<std::size_t>(std::to_chars(p, p + 21, value).ptr - Data());
    }
    void Bool(bool value) { Put(value ? "true" : "false"); }
    void Null() { Put("null"); }
    void Double(double value);
    // A text from outside the program (a name, a place, a zone): checked, escaped and repaired
    // as the generic writer does.
    void Text(std::string_view text);
    // A text of the program's own tables (a palace, a star, a stem): well-formed UTF-8 with
    // nothing to escape, so it goes out as it is. The cast JSON test holds every such text to
    // the generic writer's bytes.
    void OwnText(std::string_view text)
    {
        char* p = Room(text.size() + 3);
        if (TakeComma()) *p++ = ',';
        *p++ = '"';
        p = Copy(p, text);
        *p++ = '"';
        used_ = static_cast<std::size_t>(p - Data());
    }
    // A value already written as JSON text.
    void Raw(std::string_view json) { Put(json); }

    // Key and value at once, for the many members that are one number or one text.
    void Member(std::string_view key, long long value) { Key(key); Int(value); }
    void Member(std::string_view key, int value) { Key(key); Int(value); }
    void Member(std::string_view key, bool value) { Key(key); Bool(value); }
    void Member(std::string_view key, const std::string& text) { Key(key); Text(text); }
    // Texts given as views or literals are the program's own (OwnText); user texts come as strings.
    void Member(std::string_view key, std::string_view text) { Key(key); OwnText(text); }
    void Member(std::string_view key, const char* text) { Key(key); OwnText(text); }

    // Objects that had to be put in order when closed (none when the caller wrote them sorted).
    int reordered() const { return reordered_; }

private:
    struct Level {
        bool object;
        bool sorted = true;            // keys so far in order
        std::size_t open;              // offset of the bracket in the buffer
        std::size_t lastKey = 0, lastKeySize = 0;  // the last key written, as offset and size
        bool anyKey = false;
    };

    // Room for `bytes` more bytes at the end of the text written; where they go.
    char* Room(std::size_t bytes)
    {
        if (size_ - used_ < bytes) Grow(bytes);
        return Data() + used_;
    }
    void Grow(std::size_t bytes);
    char* Data() const { return buffer_.get(); }
    // Short copies as two fixed-size moves that may overlap: most texts here are a few bytes,
    // where a call to memcpy or a loop over the bytes costs more.
    static char* Copy(char* to, std::string_view text)
    {
        const char* from = text.data();
        const std::size_t n = text.size();
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
        return to + n;
    }
    // A value or bracket as it is, after the comma it needs.
    void Put(std::string_view text)
    {
        char* p = Room(text.size() + 1);
        if (TakeComma()) *p++ = ',';
        used_ = static_cast<std::size_t>(Copy(p, text) - Data());
    }
    void Open(char bracket, bool object);
    void Close(char bracket)
    {
        *Room(1) = bracket;
        ++used_;
        first_ = false;
    }
    // Whether the next value needs a comma before it: every value of an object or array but
    // the first does, none after a key. The caller writes it.
    bool TakeComma()
    {
        const bool comma = !afterKey_ && !first_;
        afterKey_ = first_ = false;
        return comma;
    }
    void SortMembers(std::size_t open);

    std::string& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;  // bytes in buffer_
    std::size_t used_ = 0;  // bytes written; the rest is room
    bool finished_ = false;
    int reordered_ = 0;
    bool first_ = true;
    bool afterKey_ = false;
    std::vector<Level> levels_;  // the open objects and arrays, innermost last
    std::string scratch_;
};
