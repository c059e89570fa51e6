#pragma once

#include <string>
#include <string_view>

namespace velari::app {

// The part of a shared file's name taken from a subject or a name the user
// typed: ASCII letters, digits, "_", "-" and blanks kept (any other white
// space becomes a blank, so no line break reaches a file name), everything
// else dropped, trimmed, cut to 80 characters and trimmed again, so a long
// name cannot push the path past the system's limit.
[[nodiscard]] std::string cleanedFileSubject(std::string_view subject);

} // namespace velari::app
