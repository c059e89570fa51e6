#include "reports/kundli/report_blocks.h"

#include "reports/format/report_formats.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

namespace velari::reports {

using namespace pdf;

namespace {

    constexpr double PointsPerMm = 72.0 / 25.4;

} // namespace

std::optional<QByteArray> sectionIcon(const ReportAssets* assets, const std::string& key)
{
    if (!assets) return std::nullopt;
    const auto it = assets->sectionIcons.find(key);
    if (it == assets->sectionIcons.end()) return std::nullopt;
    return it->second;
}

ElementPtr sectionHeading(const ReportAssets* assets, const QString& title,
    const std::string& iconKey, const std::optional<QString>& subtitle, const QString& anchor)
{
    return headingBlock(title, subtitle, sectionIcon(assets, iconKey), anchor);
}

ElementPtr infoCard(const QString& label, const QString& value)
{
    const auto dot = std::make_shared<Shape>(
        ShapeSpec { ShapeSpec::Kind::ellipse, 6, 6, rgb(ReportPdfStyle::primary), {}, 0, 0 });
    BoxStyle dotPlace;
    dotPlace.padding = QMarginsF(0, 3, 8, 0);
    BoxStyle card;
    card.fill = rgb(ReportPdfStyle::stripe);
    card.border = rgb(ReportPdfStyle::border);
    card.borderWidth = 1;
    card.radius = 6;
    card.padding = QMarginsF(10, 10, 10, 10);
    card.margin = QMarginsF(0, 0, 0, 6);
    return box(
        row({ { box(dot, dotPlace) },
                { column({ pdfText(label, smallMutedStyle()), pdfText(value, bodyStyle()) }), 1 } },
            MainAlign::start, CrossAlign::start),
        card);
}

ElementPtr infoCardGrid(const std::vector<std::pair<QString, QString>>& pairs)
{
    std::vector<ElementPtr> rows;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        if (i + 1 < pairs.size()) {
            rows.push_back(row({ { infoCard(pairs[i].first, pairs[i].second), 1 },
                                   { infoCard(pairs[i + 1].first, pairs[i + 1].second), 1 } },
                MainAlign::start, CrossAlign::stretch, 8));
        } else {
            rows.push_back(infoCard(pairs[i].first, pairs[i].second));
        }
    }
    return column(std::move(rows));
}

ElementPtr keyValueRow(const QString& label, const QString& value)
{
    BoxStyle around;
    around.margin = QMarginsF(0, 2, 0, 2);
    return box(row({ { fixedWidth(pdfText(label, smallMutedStyle()), 140) },
                       { pdfText(value, bodyStyle()), 1 } },
                   MainAlign::start, CrossAlign::start),
        around);
}

ElementPtr titledLines(
    const QString& title, const QStringList& lines, const std::optional<QByteArray>& icon)
{
    if (lines.isEmpty()) return spacer(0);
    std::vector<ElementPtr> children { headingBlock(title, std::nullopt, icon) };
    for (const QString& line : lines) {
        children.push_back(pdfText(line, bodyStyle()));
        children.push_back(spacer(3));
    }
    return column(std::move(children));
}

ElementPtr noticeBox(const QString& value)
{
    BoxStyle style;
    style.fill = rgb(ReportPdfStyle::stripe);
    style.border = rgb(ReportPdfStyle::border);
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(12, 12, 12, 12);
    return box(pdfText(value, smallMutedStyle(), Qt::AlignHCenter), style);
}

ElementPtr sectionFailedNote()
{
    return noticeBox(QString::fromUtf8(SectionFailedText));
}

ElementPtr statusRow(const QString& label, const QString& status, const QColor& color)
{
    BoxStyle badge;
    badge.fill = rgb(ReportPdfStyle::white);
    badge.border = color;
    badge.borderWidth = 0.8;
    badge.radius = 10;
    badge.padding = QMarginsF(6, 2, 6, 2);
    BoxStyle below;
    below.margin = QMarginsF(0, 0, 0, 4);
    return box(row({ { box(pdfText(status, PdfTextStyle { 8, false, color }), badge) },
                       { spacer(8) }, { pdfText(label, bodyStyle()), 1 } },
                   MainAlign::start, CrossAlign::center),
        below);
}

ElementPtr methodNote(const app::ChartPreferences& preferences)
{
    BoxStyle style;
    style.fill = rgb(ReportPdfStyle::tint);
    style.border = rgb(ReportPdfStyle::border);
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(10, 10, 10, 10);
    style.margin = QMarginsF(0, 0, 0, 12);
    return box(pdfText(QString::fromStdString(chartSystemStatement(preferences).methodNote),
                   smallMutedStyle()),
        style);
}

ElementPtr bulletItem(const QString& value)
{
    const auto dot = std::make_shared<Shape>(ShapeSpec { ShapeSpec::Kind::ellipse, 2 * PointsPerMm,
        2 * PointsPerMm, rgb(ReportPdfStyle::black), {}, 0, 0 });
    BoxStyle dotPlace;
    dotPlace.padding = QMarginsF(5 * PointsPerMm, 1.5 * PointsPerMm, 2 * PointsPerMm, 0);
    BoxStyle below;
    below.margin = QMarginsF(0, 0, 0, 2 * PointsPerMm);
    return box(row({ { box(dot, dotPlace) }, { pdfText(value, bodyStyle()), 1 } }, MainAlign::start,
                   CrossAlign::start),
        below);
}

ElementPtr detailLine(const QString& value, double left, double below)
{
    BoxStyle style;
    style.padding = QMarginsF(left, 0, 0, below);
    return box(pdfText(value, smallMutedStyle()), style);
}

} // namespace velari::reports
