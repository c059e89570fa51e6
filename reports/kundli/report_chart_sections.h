#pragma once

#include "reports/assets/report_assets.h"
#include "reports/kundli/report_body.h"
#include "reports/pdf/element.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velari::engine {
struct VedicChart;
}

// The birth chart in the report: the D1 and D9 pictures, the Bhava-Rashi
// matrix, the graha table and Graha Phal.
namespace velari::reports {

[[nodiscard]] pdf::ElementPtr chartPlaceholder(const std::optional<QByteArray>& image, double size);
[[nodiscard]] pdf::ElementPtr chartLegend(const ReportAssets* assets);
// The chart picture in its frame, with its caption, and the grahas' legend
// under it unless the picture draws its own (`pictureHasLegend`, as the D1
// picture does); the placeholder that stands in for a missing picture has it.
[[nodiscard]] pdf::ElementPtr chartBlock(const QString& caption,
    const std::optional<QImage>& picture, double size, const ReportAssets* assets,
    bool pictureHasLegend = false);

// The whole-sign house 1..12 of a longitude counted from the Lagna's sign.
[[nodiscard]] int houseFromLagna(const engine::VedicChart& chart, double longitudeDeg);
// Ketu's house on the chart's own cusps (whole-sign or Bhava Chalit), so that
// it stands opposite Rahu under either house system.
[[nodiscard]] int ketuHouse(const engine::VedicChart& chart);
// "12.34 deg": the degrees inside the sign, two decimals.
[[nodiscard]] QString degreeText(double longitudeDeg);

// Twelve rows (house, "<sign> (<Sanskrit>)", occupants or "-").
[[nodiscard]] std::vector<QStringList> bhavaRashiRows(const engine::VedicChart& chart);
// The rows of the graha table, classical planets in table order, then Rahu and Ketu.
[[nodiscard]] std::vector<QStringList> grahaRows(const engine::VedicChart& chart, bool detailed);
[[nodiscard]] pdf::ElementPtr grahaTable(const engine::VedicChart& chart, bool detailed);

// Steps 7 to 11 of the body: D1, the matrix, D9 (not summary), graha table, Graha Phal.
[[nodiscard]] std::vector<pdf::ElementPtr> d1ChartSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> bhavaRashiSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> d9ChartSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> grahaSection(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> grahaPhalSection(const ReportBodyContext& context);

} // namespace velari::reports
