#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velari::app {

// The part of a shared file's name taken from a subject or a name the user
// typed: ASCII letters, digits, "_", "-" and blanks kept (any other white
// space becomes a blank, so no line break reaches a file name), everything
// else dropped, trimmed, cut to 80 characters and trimmed again, so a long
// name cannot push the path past the system's limit.
[[nodiscard]] std::string cleanedFileSubject(std::string_view subject);

} // namespace velari::app

namespace velari::app {

// The name of a shared file as a person reads it: the non-empty parts joined
// by " - ", then the suffix (".txt", ".csv", ".png"). In each part the
// characters a file system refuses (/ \ : * ? " < > | and control
// characters) are dropped, "—" and "–" read as "-", runs of white space
// become one blank, and the part is trimmed and cut to 80 characters
// (Devanagari and other letters are kept whole). So "Arjun Mehta — all
// calculations" with "2026-12-17" names "Arjun Mehta - all calculations -
// 2026-12-17.txt".
[[nodiscard]] std::string readableFileName(
    const std::vector<std::string>& parts, std::string_view suffix);

} // namespace velari::app
