#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/avakhada/avakhada_chakra.h"
#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/remedies.h"
#include "engine/strength/shadbala.h"
#include "engine/yoga/dosha_detector.h"
#include "reports/kundli/report_data.h"
#include "reports/pdf/element.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace velari::engine {
struct VedicChart;
}

// The body of the kundli report: every section after the snapshot and the
// contents page, in one fixed order, each gated by the preset and its data.
namespace velari::reports {

// What the body's sections read: the inputs and the values computed once
// before the first section.
struct ReportBodyContext {
    engine::CivilDateTime birth; // the profile's birth wall clock
    QString subtitle; // "<birth date-time> · <place>"
    const engine::VedicChart* chart = nullptr;
    const KundliReportData* data = nullptr;
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    app::ChartPreferences preferences;
    engine::CivilDateTime now; // the export's one "now", on the birth's clock

    engine::AvakhadaChakra avakhada;
    std::vector<engine::DashaPeriod> mahas;
    std::optional<engine::DashaPeriod> currentMaha; // none only when mahas is empty
    std::vector<engine::DashaPeriod> antars;
    std::optional<engine::DashaPeriod> currentAntar;
    std::vector<engine::DashaPeriod> runningChain;
    engine::DashaBalance balance;

    engine::ChartInsights insights; // without transits
    std::vector<engine::DoshaResult> doshas; // every detector result, detector order
    std::array<int, 12> sav {}; // Sarvashtakavarga bindus, Aries first
    int savTotal = 0;
    // Sorted by total, highest first; equal totals keep the calculator's order.
    std::vector<std::pair<engine::Planet, engine::ShadbalaEntry>> shadbala;
    std::vector<engine::PlanetRemedy> planetRemedies;
    std::vector<engine::DoshaRemedy> doshaRemedies; // present doshas only

    [[nodiscard]] bool summary() const { return preset == engine::KundliReportPreset::summary; }
    [[nodiscard]] bool full() const { return preset == engine::KundliReportPreset::full; }
    [[nodiscard]] const ReportAssets* assets() const { return data ? &data->assets : nullptr; }
};

// The context with its computed values. Throws what the engine throws.
[[nodiscard]] ReportBodyContext reportBodyContext(const engine::CivilDateTime& birth,
    const QString& subtitle, const engine::VedicChart& chart, const KundliReportData& data,
    engine::KundliReportPreset preset, const app::ChartPreferences& preferences,
    const engine::CivilDateTime& now);

// The body's elements in order, its own page breaks included.
[[nodiscard]] std::vector<pdf::ElementPtr> buildReportBody(const ReportBodyContext& context);

// The sections of the birth group, each a list of elements (possibly empty).
[[nodiscard]] std::vector<pdf::ElementPtr> birthDetailsSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> notesSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> birthPanchangSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> lagnaMoonSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> avakhadaSection(const ReportBodyContext& context);

} // namespace velari::reports
