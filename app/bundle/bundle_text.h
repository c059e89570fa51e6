#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The text of a bundle file before and while the JSON reader reads it: the
// marks that stand in for bytes no text can hold, and the cursor that keeps
// one overlong value from being held whole.
namespace velari::app {

// Text a file cannot hold is marked in place of the broken bytes, so the rest
// of the file still reads and the entry that holds it is named. The marks are
// noncharacters, which no name or note holds.
inline constexpr std::string_view BrokenUtf8Mark = "\xEF\xB7\x90"; // U+FDD0
inline constexpr std::string_view BrokenUtf16Mark = "\xEF\xB7\x91"; // U+FDD1, once decoded

// The text with every invalid UTF-8 byte and every \u escape of a lone UTF-16
// surrogate replaced by its mark, and every raw control byte inside a string
// written as its \u escape (so the entry that holds it is read and cleaned, or
// refused for a NUL, instead of the whole file failing); none when the text
// needs none of this.
[[nodiscard]] std::optional<std::string> markBrokenText(std::string_view text);

// A file saved as UTF-16 (with its byte-order mark, as editors write it) as
// UTF-8; none for any other file.
[[nodiscard]] std::optional<std::string> fromUtf16(const std::string& bytes);

// Where the JSON reader is in the text, shared by every copy of the iterator
// it reads through. A string past its limit is read to limit + 1 characters
// and the rest passed over, its whole length kept in overlong for the reader.
struct TextCursor {
    static constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
    const char* at = nullptr;
    const char* end = nullptr;
    // Characters the next string may hold; the reader sets it per field.
    std::size_t limit = NoLimit;
    // The length in characters of the last string that was cut, until taken.
    std::optional<std::size_t> overlong;
    bool inString = false;
    bool escape = false;
    int hexLeft = 0; // digits of a \u escape still to come
    unsigned unit = 0; // the escape's UTF-16 unit read so far
    std::size_t run = 0; // characters of the string read so far

    // Moves past the byte at `at`, and past an overlong string's rest.
    void step();

private:
    void count(char c);
    void skipRestOfString();
};

// The value of a hexadecimal digit; 0 for any other character (the JSON
// reader refuses those itself).
inline unsigned hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 0;
}

// Inline: the reader steps through every byte of a file.
inline void TextCursor::count(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (hexLeft > 0) {
        unit = unit * 16 + hexDigitValue(c);
        // The high half of a surrogate pair adds no character: its low half does.
        if (--hexLeft == 0 && !(unit >= 0xD800 && unit <= 0xDBFF)) ++run;
    } else if (escape) {
        escape = false;
        if (c == 'u') {
            hexLeft = 4;
            unit = 0;
        } else {
            ++run;
        }
    } else if (c == '\\') {
        escape = true;
    } else if (c == '"') {
        inString = false;
    } else if ((byte & 0xC0) != 0x80) {
        ++run;
    }
}

inline void TextCursor::step()
{
    const char c = *at++;
    if (!inString) {
        if (c == '"') {
            inString = true;
            escape = false;
            hexLeft = 0;
            run = 0;
        }
        return;
    }
    count(c);
    // Cut only between whole characters, so the part read stays valid text.
    if (inString && run > limit && !escape && hexLeft == 0 && at < end && *at != '"'
        && (static_cast<unsigned char>(*at) & 0xC0) != 0x80)
        skipRestOfString();
}

// A character iterator over the text that keeps the shared cursor where the
// reader is: the share read so far, without a second pass.
class TrackedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedIterator(const char* at, TextCursor* cursor)
        : m_at(at)
        , m_cursor(cursor)
    {
    }
    reference operator*() const { return *m_at; }
    TrackedIterator& operator++()
    {
        m_cursor->at = m_at;
        m_cursor->step();
        m_at = m_cursor->at;
        return *this;
    }
    TrackedIterator operator++(int)
    {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackedIterator& a, const TrackedIterator& b)
    {
        return a.m_at == b.m_at;
    }

private:
    const char* m_at;
    TextCursor* m_cursor;
};

} // namespace velari::app
