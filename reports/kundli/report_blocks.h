#pragma once

#include "app/settings/chart_preferences.h"
#include "reports/assets/report_assets.h"
#include "reports/pdf/element.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The blocks every section of the report body is built from.
namespace velari::reports {

// The section icon for a key ("chart", "panchang", "graha", "dasha", "yoga",
// "dosha", "remedy"), or none without assets or without that icon.
[[nodiscard]] std::optional<QByteArray> sectionIcon(
    const ReportAssets* assets, const std::string& key);

// headingBlock with the icon of the key and the section's Hindi name in Latin
// letters as the subtitle; `anchor` as headingBlock's.
[[nodiscard]] pdf::ElementPtr sectionHeading(const ReportAssets* assets, const QString& title,
    const std::string& iconKey, const std::optional<QString>& subtitle = std::nullopt,
    const QString& anchor = {});

// A label over a value in a light card with a dot.
[[nodiscard]] pdf::ElementPtr infoCard(const QString& label, const QString& value);

// Cards two to a row; an odd last card fills its row alone.
[[nodiscard]] pdf::ElementPtr infoCardGrid(const std::vector<std::pair<QString, QString>>& pairs);

// A caption-style label in a 140-point column, the value beside it.
[[nodiscard]] pdf::ElementPtr keyValueRow(const QString& label, const QString& value);

// A heading and one line of body text per entry; nothing for no lines.
[[nodiscard]] pdf::ElementPtr titledLines(const QString& title, const QStringList& lines,
    const std::optional<QByteArray>& icon = std::nullopt);

// A box that says a section found nothing.
[[nodiscard]] pdf::ElementPtr noticeBox(const QString& text);

// The one line a section shows in place of its content when its calculation
// failed.
inline constexpr const char* SectionFailedText = "This section could not be calculated.";
[[nodiscard]] pdf::ElementPtr sectionFailedNote();

// A badge with the status in its colour, then the label.
[[nodiscard]] pdf::ElementPtr statusRow(
    const QString& label, const QString& status, const QColor& color);

// The note that opens the body: the houses and ayanamsa the chart was
// computed with, and why the birth time matters.
[[nodiscard]] pdf::ElementPtr methodNote(const app::ChartPreferences& preferences);

// A body-text line behind a black bullet.
[[nodiscard]] pdf::ElementPtr bulletItem(const QString& text);

// A caption-style explanation under a row or a card, with its padding.
[[nodiscard]] pdf::ElementPtr detailLine(const QString& text, double left, double below);

} // namespace velari::reports
