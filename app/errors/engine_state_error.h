#pragma once

#include <stdexcept>

namespace velari::app {

// The engine is not ready: its message is the failed start's text, or the
// facade's "not initialized" text when nothing failed yet.
class EngineStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velari::app
