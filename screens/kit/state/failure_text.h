#pragma once

#include <exception>
#include <string>

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

// The text of a failure for the pages that show a failure's own words: the
// error's own message, without the exception's type name and without its
// chain of causes. An engine that is not ready or whose start failed reads
// as userMessageForError gives it ("Jyotish init failed: " and the reason).
[[nodiscard]] std::string failureText(
    const std::exception_ptr& error, const app::JyotishService& service);

} // namespace velari::screens
