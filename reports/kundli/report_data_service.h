#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/enums.h"
#include "reports/kundli/report_data.h"
#include "reports/kundli/report_engine.h"

#include <QString>

#include <functional>
#include <stop_token>

namespace velari::app {
class JyotishService;
}

namespace velari::reports {

// What one export asks the report data for.
struct ReportDataRequest {
    app::KundliProfile profile;
    app::ChartPreferences preferences; // those the chart was computed with
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    QString chartCaption;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    engine::Instant now {}; // the export's one "now", read once from the app's clock
    QString assetsDir; // empty: the assets beside the executable
};

// The export's "now" on the birth's clock (the profile's offset, or the
// estimate when none is stored); its year is "the year" of the report.
[[nodiscard]] engine::CivilDateTime reportNow(const ReportDataRequest& request);

// Gathers everything the report shows for the preset, one engine call after
// another. Transits, the birth panchang, the yearly forecast and the Lal Kitab
// year line fall back when they fail; any other failure ends the build with
// its exception. Stops with std::runtime_error("Cancelled") once stop is
// requested; progress runs from 0 to 1.
[[nodiscard]] KundliReportData buildReportData(ReportEngine& engine,
    const engine::VedicChart& chart, const ReportDataRequest& request, std::stop_token stop = {},
    const std::function<void(double)>& progress = {});
// The same over the real engine.
[[nodiscard]] KundliReportData buildReportData(app::JyotishService& service,
    const engine::VedicChart& chart, const ReportDataRequest& request, std::stop_token stop = {},
    const std::function<void(double)>& progress = {});

} // namespace velari::reports
