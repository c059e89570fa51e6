#pragma once

#include <stdexcept>

namespace velari::app {

// A stored or imported profile map that cannot be read: a required key is
// missing, a value has the wrong type, or a number is out of its range.
// The storage layer skips and logs such a record; the bundle reader reports it.
class ProfileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velari::app
