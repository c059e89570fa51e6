#pragma once

#include <exception>
#include <string>

namespace velari::app {

class JyotishService;

// The text people see for a failure, chosen by the error's type: storage
// (time-out, full disk, read-only folder, other), import files (not JSON, not
// an export, too large), the engine not ready (while idle or loading "The
// astrology engine is still starting. ..."; once its start has failed
// "Jyotish init failed: " and the reason), a calculation error, invalid input,
// else the generic text.
[[nodiscard]] std::string userMessageForError(
    const std::exception_ptr& error, const JyotishService& service);

} // namespace velari::app
