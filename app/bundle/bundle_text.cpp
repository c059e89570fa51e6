/*
 * Prepares the text of an import so that one bad value need not fail the whole file, and cuts
 * overlong strings while the JSON reader runs. UTF-16 input is turned into UTF-8 first; then one
 * pass marks broken bytes and a second, over its result, deals with what strings contain. Both
 * passes copy nothing until they find something to change, and an empty optional tells the caller
 * to go on with its own text.
 */
#include "app/bundle/bundle_text.h"

#include "app/bootlog/boot_log.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace velari::app {

namespace {

    // Kept as an escape because it goes into JSON source; the reader decodes it to
    // BrokenUtf16Mark, which the search for broken entries looks for.
    constexpr std::string_view BrokenUtf16Escape = "\\uFDD1"; // a lone surrogate's place

    // The length of the valid UTF-8 sequence at i, 0 when the bytes there are
    // none (no overlong forms, surrogates or code points past U+10FFFF).
    std::size_t utf8SequenceAt(std::string_view text, std::size_t i)
    {
        const std::size_t n = text.size();
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        // The bound check makes a sequence cut off by the end of the text count as broken instead
        // of being read past the end.
        auto continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
        const unsigned char b = at(i);
        if (b < 0x80) return 1;
        if (b >= 0xC2 && b <= 0xDF) return continuation(i + 1) ? 2 : 0;
        if (b >= 0xE0 && b <= 0xEF) {
            if (!continuation(i + 1) || !continuation(i + 2)) return 0;
            const unsigned char b1 = at(i + 1);
            // After E0 a second byte below A0 is an overlong form; after ED one above 9F is a
            // surrogate, as ED A0 80 would be U+D800.
            if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F)) return 0;
            return 3;
        }
        if (b >= 0xF0 && b <= 0xF4) {
            if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
            const unsigned char b1 = at(i + 1);
            // The same limits for four bytes: F0 80 is overlong, and F4 90 80 80 would be
            // U+110000, just past the last code point.
            if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F)) return 0;
            return 4;
        }
        return 0;
    }

    int hexDigit(char c)
    {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                    : -1;
    }

    // The four hex digits at the position, or -1 when there are fewer or one is no digit. As -1 is
    // in neither surrogate range, such an escape is left for the JSON reader to judge.
    int hexValue(std::string_view text, std::size_t at)
    {
        if (at + 4 > text.size()) return -1;
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    std::optional<std::string> markBrokenUtf8(std::string_view text)
    {
        std::optional<std::string> out;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = utf8SequenceAt(text, i);
            if (length > 0) {
                if (out) out->append(text.substr(i, length));
                i += length;
                continue;
            }
            if (!out) out.emplace(text.substr(0, i));
            out->append(BrokenUtf8Mark);
            // Only one byte is passed, so whatever follows is looked at afresh: E2 82 before a
            // quote gives two marks and the quote still ends its string.
            ++i;
        }
        return out;
    }

    // Lone surrogate escapes marked, raw control bytes inside strings escaped.
    std::optional<std::string> markStringContents(std::string_view text)
    {
        std::optional<std::string> out;
        std::size_t copied = 0; // text before this is in out already
        // Calls must come in ascending order, since each one first copies the untouched text
        // between the last replacement and this one.
        const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
            if (!out) out.emplace();
            out->append(text.substr(copied, at - copied));
            out->append(with);
            copied = at + length;
        };
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // Line breaks and tabs between values are legal JSON, so nothing outside a string is
            // changed.
            if (!inString) {
                inString = c == '"';
                continue;
            }
            if (c == '"') {
                inString = false;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                const char escape[] = { '\\', 'u', '0', '0', Hex[(c >> 4) & 0xF], Hex[c & 0xF] };
                replace(i, 1, std::string_view(escape, sizeof escape));
            } else if (c == '\\' && i + 1 < text.size()) {
                if (text[i + 1] != 'u') {
                    ++i;
                    continue;
                }
                const int unit = hexValue(text, i + 2);
                const bool high = unit >= 0xD800 && unit <= 0xDBFF;
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                const bool paired = high && i + 11 < text.size() && text[i + 6] == '\\'
                    && text[i + 7] == 'u' && hexValue(text, i + 8) >= 0xDC00
                    && hexValue(text, i + 8) <= 0xDFFF;
                if ((high && !paired) || low) replace(i, 6, BrokenUtf16Escape);
                // One less than the 12 or 6 characters read, as the loop adds the last step.
                i += paired ? 11 : 5;
            }
        }
        if (out) out->append(text.substr(copied));
        return out;
    }

} // namespace

std::optional<std::string> markBrokenText(std::string_view text)
{
    const std::optional<std::string> utf8 = markBrokenUtf8(text);
    // The second result already includes the first pass's marks, so it wins when there is one.
    std::optional<std::string> strings = markStringContents(utf8 ? std::string_view(*utf8) : text);
    if (strings) return strings;
    return utf8;
}

std::optional<std::string> fromUtf16(const std::string& bytes)
{
    if (bytes.size() < 2) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    std::optional<QStringConverter::Encoding> encoding;
    if (b0 == 0xFF && b1 == 0xFE) encoding = QStringConverter::Utf16LE;
    if (b0 == 0xFE && b1 == 0xFF) encoding = QStringConverter::Utf16BE;
    if (!encoding) return std::nullopt;
    QStringDecoder decode(*encoding, QStringDecoder::Flag::ConvertInitialBom);
    // The two bytes of the mark are left out here, so they do not become a character in front of
    // the JSON.
    const QString text
        = decode(QByteArrayView(bytes.data() + 2, static_cast<qsizetype>(bytes.size() - 2)));
    BootLog::write("import: the file is UTF-16 text, read as such");
    return text.toStdString();
}

// Called from step() once a string has run past its limit. With a limit of 3, "abcdef" reaches the
// reader as "abcd" and overlong becomes 6.
void TextCursor::skipRestOfString()
{
    while (at < end) {
        const char c = *at;
        // Stops on the closing quote without passing it, so the reader still sees the string end;
        // an escaped quote does not count. If the text runs out first, the cursor rests at the
        // end.
        if (c == '"' && !escape && hexLeft == 0) break;
        count(c);
        ++at;
    }
    overlong = run;
}

} // namespace velari::app
