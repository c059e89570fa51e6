#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "reports/kundli/report_data.h"
#include "reports/kundli/report_engine.h"

#include <QString>

#include <functional>
#include <stop_token>

namespace velari::app {
class JyotishService;
struct CastKundli;
} // namespace velari::app

namespace velari::reports {

// What one export asks the report data for, beyond the kundli itself.
struct ReportDataRequest {
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    QString chartCaption;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    engine::Instant now {}; // the export's one "now", read once from the app's clock
    QString assetsDir; // empty: the assets beside the executable
};

// The export's "now" on the kundli's clock; its year is "the year" of the
// report.
[[nodiscard]] engine::CivilDateTime reportNow(
    const app::CastKundli& kundli, const ReportDataRequest& request);

// Gathers everything the report shows for the kundli and the preset, one
// section after another, under the preferences the kundli was cast with. The
// transits, the gochar reading, the birth panchang and the yearly forecast are
// marked failed when they fail (their sections then say so), the Lal Kitab year
// line is left out; any other failure ends the build with its exception. Stops
// with std::runtime_error("Cancelled") once stop is requested; progress runs
// from 0 to 1.
[[nodiscard]] KundliReportData buildReportData(ReportEngine& engine, const app::CastKundli& kundli,
    const ReportDataRequest& request, std::stop_token stop = {},
    const std::function<void(double)>& progress = {});
// The same over the real engine.
[[nodiscard]] KundliReportData buildReportData(app::JyotishService& service,
    const app::CastKundli& kundli, const ReportDataRequest& request, std::stop_token stop = {},
    const std::function<void(double)>& progress = {});

} // namespace velari::reports
