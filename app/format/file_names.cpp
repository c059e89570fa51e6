/*
 * Builds file names from free text in two ways. The stricter one keeps a small ASCII set and
 * returns a bare subject. The readable one cleans each part by walking its UTF-8 characters, joins
 * the parts that still say something, trims the ends of the whole and adds the suffix last, so
 * that the suffix keeps its own dot.
 */
#include "app/format/file_names.h"

#include <algorithm>
#include <cctype>

namespace velari::app {

namespace {

    std::string_view trimmedBlanks(std::string_view text)
    {
        // Text of blanks alone must return here, since the length below needs a first character
        // that is not a blank.
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

} // namespace

std::string cleanedFileSubject(std::string_view subject)
{
    std::string kept;
    for (const char c : subject) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_'
            || c == '-' || c == ' ')
            kept += c;
        else if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            kept += ' ';
    }
    std::string_view out = trimmedBlanks(kept);
    // Only ASCII was kept, so 80 bytes are 80 characters and the cut cannot split one; it can
    // leave a blank at the end, hence the second trim.
    if (out.size() > 80) out = trimmedBlanks(out.substr(0, 80));
    return std::string(out);
}

} // namespace velari::app

namespace velari::app {

namespace {

    // One part of a readable file name, cleaned and cut (see the header).
    std::string readablePart(std::string_view text)
    {
        std::string out;
        bool blankPending = false;
        std::size_t characters = 0;
        // Adds one character and returns false once 80 are in, which ends the walk. A blank is
        // only noted until a further character comes, so runs shrink to one and leading blanks
        // vanish.
        auto append = [&](std::string_view piece) {
            if (blankPending && !out.empty()) {
                if (characters >= 80) return false;
                out += ' ';
                ++characters;
            }
            blankPending = false;
            if (characters >= 80) return false;
            out += piece;
            ++characters;
            return true;
        };
        for (std::size_t i = 0; i < text.size();) {
            const auto u = static_cast<unsigned char>(text[i]);
            std::size_t length = 1;
            // The lead byte tells how many bytes the character has, so a three-byte Devanagari
            // letter counts as one of the 80 and is copied whole.
            if (u >= 0xF0)
                length = 4;
            else if (u >= 0xE0)
                length = 3;
            else if (u >= 0xC0)
                length = 2;
            // A sequence broken off at the end of the text is held to the bytes that are left.
            length = std::min(length, text.size() - i);
            const std::string_view piece = text.substr(i, length);
            i += length;
            if (length == 1) {
                if (u < 0x20 || u == 0x7F || u == ' ') {
                    // Line breaks and tabs part words like a blank; other
                    // control characters go.
                    if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v')
                        blankPending = true;
                    continue;
                }
                if (std::string_view("/\\:*?\"<>|").find(piece[0]) != std::string_view::npos)
                    continue;
                if (u >= 0x80) continue; // a stray continuation byte
            } else if (piece == "\xE2\x80\x94" || piece == "\xE2\x80\x93") {
                if (!append("-")) break;
                continue;
            } else if (piece == "\xC2\xA0") {
                blankPending = true;
                continue;
            }
            if (!append(piece)) break;
        }
        return out;
    }

} // namespace

std::string readableFileName(const std::vector<std::string>& parts, std::string_view suffix)
{
    std::string name;
    for (const std::string& part : parts) {
        const std::string cleaned = readablePart(part);
        // A part of only dashes, dots and the like says nothing.
        const bool saysSomething = std::any_of(cleaned.begin(), cleaned.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x80 || std::isalnum(u) != 0;
        });
        // Skipping before the separator is added keeps a part such as "—", cleaned to "-", from
        // leaving a doubled " - ".
        if (!saysSomething) continue;
        if (!name.empty()) name += " - ";
        name += cleaned;
    }
    // Leading dots would hide the file, trailing ones are dropped by some
    // systems; a name left empty is the app's.
    name.erase(0, std::min(name.find_first_not_of(". "), name.size()));
    // For an empty name the search gives npos, and adding 1 wraps it to 0, so the erase stays in
    // range.
    name.erase(name.find_last_not_of(". ") + 1);
    if (name.empty()) name = "Velari";
    return name + std::string(suffix);
}

} // namespace velari::app
