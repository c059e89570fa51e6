#pragma once

// The cast kundli by name, for a header that takes or points to one without
// reading it; a file that reads one includes cast_kundli.h.

namespace velari::app {

struct CastKundli;

} // namespace velari::app
