#pragma once

#include <stdexcept>

namespace velari::app {

// A failure whose text is written for the person who asked for the work, not
// for a log: userMessageForError shows it as it is.
class UserFacingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velari::app
