#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Small text helpers the engine's tables and readings share.
namespace velari::engine {

[[nodiscard]] inline std::string str(std::string_view text)
{
    return std::string(text);
}

[[nodiscard]] inline bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// ASCII letters in lower case; other bytes (UTF-8 included) stay as they are.
[[nodiscard]] inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "1 day", "2 days", "0 days": the count and its noun in agreement.
[[nodiscard]] inline std::string countedNoun(
    long long count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Without leading and trailing blanks, tabs and line breaks.
[[nodiscard]] inline std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace velari::engine
