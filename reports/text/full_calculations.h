#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <exception>
#include <functional>
#include <string>

namespace velari::app {
class JyotishService;
struct CastKundli;
} // namespace velari::app

// FULL CALCULATIONS: every calculation of one kundli as one plain-text
// document, built afresh for each copy or share.
namespace velari::reports {

class ChartCalculations;
class ReportEngine;

// What one copy or share asks for beyond the kundli itself.
struct FullCalculationsRequest {
    // The moment the text is begun, read once from the app's clock: the
    // transits, and on the kundli's clock the "Generated:" line, the current
    // year and the running dasha.
    engine::Instant now {};
    bool use24HourTime = false;
    bool includeFooter = true;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
};

// The text people read for a failure of a guarded section, one line.
using ErrorText = std::function<std::string(const std::exception_ptr&)>;

// The document of the kundli, section by section, under the preferences it
// was cast with. The transits, KP, Varshaphal,
// numerology, Lal Kitab and yearly forecast sections each end in their own
// "(… unavailable: reason)" line when they fail; any other failure (an
// engine that cannot start, a calculator error) throws.
[[nodiscard]] std::string buildFullCalculations(ReportEngine& engine,
    const ChartCalculations& calculations, const app::CastKundli& kundli,
    const FullCalculationsRequest& request, const ErrorText& errorText);

// The same over the process's engine; failures read as userMessageForError.
[[nodiscard]] std::string buildFullCalculations(app::JyotishService& service,
    const app::CastKundli& kundli, const FullCalculationsRequest& request);

} // namespace velari::reports
