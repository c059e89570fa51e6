#pragma once

#include <exception>
#include <string>

namespace velari::app {

// True when the failure, or one of its causes, is a house system that does
// not exist at the latitude.
[[nodiscard]] bool isPolarHousesFailure(std::exception_ptr error);

// The innermost message of an error chain: what actually went wrong.
[[nodiscard]] std::string innermostReason(std::exception_ptr error);

} // namespace velari::app
