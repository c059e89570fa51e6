#pragma once

#include "engine/timing/varshaphal.h"
#include "reports/kundli/report_body.h"
#include "reports/pdf/element.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The body's sections after the chart group: dashas, other systems, KP,
// Varshaphal and Gochar; life areas, yogas and doshas; Ashtakavarga,
// strengths, further systems and remedies.
namespace velari::reports {

// Computes the context's values that only these sections read: the insights,
// every dosha, the Sarvashtakavarga, the sorted Shadbala and the remedies.
void extendReportBodyContext(ReportBodyContext& context);

[[nodiscard]] std::vector<pdf::ElementPtr> dashaToGocharSections(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> lifeAreaToDoshaSections(
    const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> strengthToRemedySections(
    const ReportBodyContext& context);

// ---- dashas
// "Maha", "Antar", "Pratyantar", "Sookshma", "Praana".
[[nodiscard]] QString dashaLevelName(engine::DashaLevel level);
// Whole days elapsed of the maha at now, clamped, over its whole days; 0 for a
// maha of no whole day.
[[nodiscard]] double elapsedFraction(const engine::CivilDateTime& start,
    const engine::CivilDateTime& end, const engine::CivilDateTime& now);
[[nodiscard]] pdf::ElementPtr dashaProgressBar(double fraction);
[[nodiscard]] pdf::ElementPtr currentDashaCard(const engine::DashaPeriod& maha,
    const std::optional<engine::DashaPeriod>& antar, const engine::CivilDateTime& now);
[[nodiscard]] std::vector<pdf::ElementPtr> vimshottariSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> otherDashaSections(const ReportBodyContext& context);

// ---- KP, Varshaphal, Gochar
[[nodiscard]] std::vector<pdf::ElementPtr> kpSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> varshaphalSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> gocharSection(const ReportBodyContext& context);

// ---- life areas, yogas, doshas
[[nodiscard]] pdf::ElementPtr lifeAreaCard(const QString& title, const QString& text, int rating);
[[nodiscard]] std::vector<pdf::ElementPtr> lifeAreaSection(const ReportBodyContext& context);
// The badge colour of a present yoga, by its category.
[[nodiscard]] QColor yogaColor(const std::string& category);
[[nodiscard]] std::vector<pdf::ElementPtr> yogaSection(const ReportBodyContext& context);
// "Present", "Mitigated" (cancelled or mitigated) or "Clear", by the detector's state.
[[nodiscard]] QString doshaStatus(const engine::DoshaResult& result);
// Its badge colour: present red, cancelled or mitigated orange, clear green.
[[nodiscard]] QColor doshaColor(const engine::DoshaResult& result);
[[nodiscard]] std::vector<pdf::ElementPtr> doshaSection(const ReportBodyContext& context);

// ---- strengths, further systems and remedies
// The year's lines, or its heading and the failed note.
[[nodiscard]] std::vector<pdf::ElementPtr> yearlyForecastSection(const ReportBodyContext& context);
[[nodiscard]] QColor savTileColor(int bindus);
[[nodiscard]] pdf::ElementPtr ashtakavargaGrid(
    const std::array<int, 12>& sav, bool compact, const std::optional<QByteArray>& icon);
[[nodiscard]] std::vector<pdf::ElementPtr> shadbalaSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> remediesSection(const ReportBodyContext& context);

} // namespace velari::reports
