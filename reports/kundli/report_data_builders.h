#pragma once

#include "engine/common/time.h"
#include "reports/kundli/report_data.h"
#include "reports/kundli/report_data_service.h"

// The builders of the report data, one per section: each asks the engine for
// its section's values and stores them as they come. Only the report data
// service calls them.
namespace velari::reports::detail {

// What every builder reads: the engine, the kundli, the export's request and
// its one "now" on the kundli's clock.
struct ReportInputs {
    ReportEngine& engine;
    const app::CastKundli& kundli;
    const ReportDataRequest& request;
    engine::CivilDateTime now;

    [[nodiscard]] bool summary() const
    {
        return request.preset == engine::KundliReportPreset::summary;
    }
    [[nodiscard]] bool full() const { return request.preset == engine::KundliReportPreset::full; }
};

// A failed transit call marks the transits (and with them the gochar reading)
// as failed; a failed gochar reading marks only itself.
void addTransits(KundliReportData& data, const ReportInputs& in);
// A failure marks the birth panchang as failed.
void addBirthPanchang(KundliReportData& data, const ReportInputs& in);
// The narrator's chart reading and executive summary; reads the transits.
void addReadings(KundliReportData& data, const ReportInputs& in);
void addD9Lagna(KundliReportData& data, const ReportInputs& in);
void addNumerology(KundliReportData& data, const ReportInputs& in);
// A failed year reading leaves the year out and keeps the rest.
void addLalKitab(KundliReportData& data, const ReportInputs& in);
void addOtherDashas(KundliReportData& data, const ReportInputs& in);
// A failure marks the yearly forecast as failed.
void addYearlyForecast(KundliReportData& data, const ReportInputs& in);
void addKpAndVarshaphal(KundliReportData& data, const ReportInputs& in);
void addVargaHighlights(KundliReportData& data, const ReportInputs& in);
void addJaimini(KundliReportData& data, const ReportInputs& in);
// The divisional lagnas; in the full report the Arudha padas and strengths.
void addDivisionalsAndStrengths(KundliReportData& data, const ReportInputs& in);
void addGemsAndRudraksha(KundliReportData& data, const ReportInputs& in);
void addBirthDetailsAndRemedies(KundliReportData& data, const ReportInputs& in);
void addNotesAndPictures(KundliReportData& data, const ReportInputs& in);

} // namespace velari::reports::detail
