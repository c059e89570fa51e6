#include "app/format/file_names.h"

namespace velari::app {

namespace {

    std::string_view trimmedBlanks(std::string_view text)
    {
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
    if (out.size() > 80) out = trimmedBlanks(out.substr(0, 80));
    return std::string(out);
}

} // namespace velari::app
