#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <exception>
#include <functional>
#include <string>

namespace velari::app {
class JyotishService;
}

// FULL CALCULATIONS: every calculation of one kundli as one plain-text
// document, built afresh for each copy or share.
namespace velari::reports {

class ChartCalculations;
class ReportEngine;

struct FullCalculationsRequest {
    app::KundliProfile profile;
    app::ChartPreferences preferences;
    engine::Instant now {}; // the moment the text is begun (the transits)
    // The same moment on the machine's clock: the "Generated:" line, the
    // current year and the running dasha.
    engine::CivilDateTime localNow;
    bool use24HourTime = false;
    bool includeFooter = true;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
};

// The text people read for a failure of a guarded section, one line.
using ErrorText = std::function<std::string(const std::exception_ptr&)>;

// The document, section by section. The transits, KP, Varshaphal,
// numerology, Lal Kitab and yearly forecast sections each end in their own
// "(… unavailable: reason)" line when they fail; any other failure (an
// engine that cannot start, a calculator error) throws.
[[nodiscard]] std::string buildFullCalculations(ReportEngine& engine,
    const ChartCalculations& calculations, const engine::VedicChart& chart,
    const FullCalculationsRequest& request, const ErrorText& errorText);

// The same over the process's engine; failures read as userMessageForError.
[[nodiscard]] std::string buildFullCalculations(app::JyotishService& service,
    const engine::VedicChart& chart, const FullCalculationsRequest& request);

} // namespace velari::reports
