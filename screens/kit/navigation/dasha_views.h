#pragma once

namespace velari::screens {

// The views of a chart's Dasha tab that a route can name
// (Router::openChart's page on the Dasha tab).
namespace dasha_view {
    // The tab as the user left it: the system tiles, or the system last chosen.
    inline constexpr int asLeft = 0;
    // Vimshottari with the running Mahadasha open and the keys on its running
    // Antardasha: where "what period am I in" is read.
    inline constexpr int runningVimshottari = 1;
} // namespace dasha_view

} // namespace velari::screens
