/*
 * Paints a grid of bindus, seven planets by twelve signs, with a legend and a bar per sign below
 * it, all in one widget without children. The vertical positions are constants, while the
 * horizontal ones follow the current width. cellRect serves both the painting and the hit test, so
 * tooltips and clicks match the boxes on screen. The counts come from the result stored at
 * construction.
 */
#include "screens/chart/analysis/sav_heatmap.h"

#include "screens/chart/analysis/analysis_page_rows.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/kit/theme/apply_theme.h"

#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/strength/planet_map.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <array>

namespace velari::screens {

namespace {
    // Each position builds on the one above, so a changed height moves everything below it. The
    // rows start at 18 and step by 29, the legend is at 18 + 7 * 29 + 8 = 229, the title at 257,
    // the bars at 281, their numbers at 331, and the whole is 342 high.
    constexpr double LabelWidth = 44;
    constexpr double HeaderHeight = 14;
    constexpr double RowsTop = HeaderHeight + 4;
    constexpr double CellHeight = 26;
    constexpr double RowStep = CellHeight + 3;
    constexpr double LegendTop = RowsTop + 7 * RowStep + 8;
    constexpr double LegendHeight = 16;
    constexpr double SavTitleTop = LegendTop + LegendHeight + 12;
    constexpr double SavTitleHeight = 18;
    constexpr double BarsTop = SavTitleTop + SavTitleHeight + 6;
    constexpr double BarsHeight = 48;
    constexpr double SavTextTop = BarsTop + BarsHeight + 2;
    constexpr double TotalHeight = SavTextTop + 11;
    // Indexed by sign, with 0 for Aries, like the counts.
    constexpr std::array<const char*, 12> SignShort { "Ar", "Ta", "Ge", "Ca", "Le", "Vi", "Li",
        "Sc", "Sa", "Cp", "Aq", "Pi" };
    const QColor CellBorder(0xE8, 0xD5, 0xC4, 128);

    QString planetName(engine::Planet planet)
    {
        // A string_view need not end in a zero byte, so its length is passed along.
        const std::string_view name = engine::displayName(planet);
        return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    }

    // Works on a copy of the widget's font. Sizes are in pixels because the rows they must fit are
    // fixed in pixels.
    QFont sized(QFont font, int pixels, int weight)
    {
        font.setPixelSize(pixels);
        font.setWeight(static_cast<QFont::Weight>(weight));
        return font;
    }
} // namespace

SavHeatmap::SavHeatmap(engine::AshtakavargaResult result, QWidget* parent)
    : QWidget(parent)
    , m_result(std::move(result))
{
    setMouseTracking(true);
    setMinimumHeight(static_cast<int>(TotalHeight));
    // Extra width goes to the cells; extra height would have no use, as the vertical layout is
    // constant.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SavHeatmap::sizeHint() const
{
    return { 520, static_cast<int>(TotalHeight) };
}

QSize SavHeatmap::minimumSizeHint() const
{
    return { 240, static_cast<int>(TotalHeight) };
}

// Expects a row from 0 to 6 and a sign from 0 to 11; neither is checked. A planet missing from the
// result counts as 0 and looks the same as a real 0.
int SavHeatmap::bindus(int planetRow, int sign) const
{
    const engine::BinduCounts* counts = m_result.bav.find(engine::WeekdayPlanets[planetRow]);
    return counts == nullptr ? 0 : (*counts)[sign];
}

// The step from one column to the next, gap included: at 520 wide it is (520 - 44) / 12, about
// 39.7.
double SavHeatmap::cellWidth() const
{
    return (width() - LabelWidth) / 12.0;
}

// Leaves 1 pixel free at each side, so boxes stand 2 apart across and 3 apart down. At 520 wide,
// row 1 and sign 2 start at x 124.3 and y 47.
QRectF SavHeatmap::cellRect(int planetRow, int sign) const
{
    return { LabelWidth + sign * cellWidth() + 1, RowsTop + planetRow * RowStep, cellWidth() - 2,
        CellHeight };
}

QRectF SavHeatmap::barRect(int sign) const
{
    // The bars share the whole width, twelve equal columns.
    const double column = width() / 12.0;
    // Bars grow upward from a common base at 329: a height of 30 starts at 299. A height over 48
    // would rise above the band kept for the bars.
    const double height = savBarHeight(m_result.sav[sign]);
    return { sign * column + 1, BarsTop + BarsHeight - height, column - 2, height };
}

QString SavHeatmap::cellToolTip(int planetRow, int sign) const
{
    return QStringLiteral("%1 in %2: %3 bindus")
        .arg(planetName(engine::WeekdayPlanets[planetRow]),
            QString::fromUtf8(engine::SignNames[sign].data()))
        .arg(bindus(planetRow, sign));
}

// A point in a gap, on the labels or below the grid belongs to no cell and gives nullopt.
std::optional<std::pair<int, int>> SavHeatmap::cellAt(QPointF point) const
{
    for (int row = 0; row < 7; ++row)
        for (int sign = 0; sign < 12; ++sign)
            if (cellRect(row, sign).contains(point)) return std::pair { row, sign };
    return std::nullopt;
}

bool SavHeatmap::event(QEvent* event)
{
    // The cells aren't widgets, so the text is found from the pointer's position at each request.
    // Off the grid, a tooltip still showing from a cell is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto cell = cellAt(help->pos()))
            QToolTip::showText(help->globalPos(), cellToolTip(cell->first, cell->second), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SavHeatmap::mouseReleaseEvent(QMouseEvent* event)
{
    // The sheet gets both the planet's own count and the sign's total over the planets, which the
    // bars show.
    if (const auto cell = cellAt(event->position())) {
        const auto [row, sign] = *cell;
        showSignStrength(
            this, engine::WeekdayPlanets[row], sign, bindus(row, sign), m_result.sav[sign]);
    }
    QWidget::mouseReleaseEvent(event);
}

void SavHeatmap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor muted = appColorsOf(this).textSecondary;
    const double cell = cellWidth();

    painter.setPen(muted);
    painter.setFont(sized(font(), 9, QFont::DemiBold));
    for (int sign = 0; sign < 12; ++sign)
        painter.drawText(QRectF(LabelWidth + sign * cell, 0, cell, HeaderHeight), Qt::AlignCenter,
            SignShort[sign]);

    for (int row = 0; row < 7; ++row) {
        // Set again for each row, because the cells before it leave the pen in their number colour
        // and the font at 9 pixels.
        painter.setPen(muted);
        painter.setFont(sized(font(), 10, QFont::DemiBold));
        painter.drawText(QRectF(0, RowsTop + row * RowStep, LabelWidth, CellHeight),
            Qt::AlignVCenter | Qt::AlignLeft, planetName(engine::WeekdayPlanets[row]).left(2));
        painter.setFont(sized(font(), 9, QFont::Bold));
        for (int sign = 0; sign < 12; ++sign) {
            const int count = bindus(row, sign);
            const BinduBand band = binduBand(count);
            QColor fill = QColor::fromRgb(band.color);
            fill.setAlphaF(static_cast<float>(band.opacity));
            const QRectF box = cellRect(row, sign);
            painter.setPen(QPen(CellBorder, 1));
            painter.setBrush(fill);
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(QColor::fromRgb(band.numberColor));
            painter.drawText(box, Qt::AlignCenter, QString::number(count));
        }
    }

    // Legend: the bands of 0, 3, 5 and 8 bindus.
    double x = 0;
    painter.setFont(sized(font(), 10, QFont::Normal));
    // Takes its colours from binduBand like the cells, so the legend follows any change of the
    // bands. Entries are 40 pixels apart, at 0, 40, 80 and 120, which leaves the note the space
    // from 160 to the right edge.
    for (int count : { 0, 3, 5, 8 }) {
        const BinduBand band = binduBand(count);
        QColor fill = QColor::fromRgb(band.color);
        fill.setAlphaF(static_cast<float>(band.opacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, LegendTop + 1, 14, 14), 3, 3);
        painter.setPen(muted);
        painter.drawText(
            QRectF(x + 18, LegendTop, 20, LegendHeight), Qt::AlignVCenter, QString::number(count));
        x += 18 + 12 + 10;
    }
    painter.drawText(QRectF(x, LegendTop, width() - x, LegendHeight),
        Qt::AlignVCenter | Qt::AlignRight, "Darker = more bindus");

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(sized(font(), 14, QFont::Medium));
    painter.drawText(
        QRectF(0, SavTitleTop, width(), SavTitleHeight), Qt::AlignVCenter, "SAV by sign");

    painter.setFont(sized(font(), 8, QFont::Normal));
    for (int sign = 0; sign < 12; ++sign) {
        const QRectF bar = barRect(sign);
        QPainterPath path;
        // The rounded and the square shape overlap. Qt's default odd-even rule would leave the
        // overlap empty; winding fill keeps it, and simplified() joins both into one outline.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(bar, 3, 3);
        path.addRect(bar.adjusted(0, 3, 0, 0)); // square bottom corners
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(savBandColor(m_result.sav[sign])));
        painter.drawPath(path.simplified());
        // The bar was drawn without a pen, so one has to be set again or the number would not
        // appear.
        painter.setPen(muted);
        painter.drawText(QRectF(sign * width() / 12.0, SavTextTop, width() / 12.0, 11),
            Qt::AlignCenter, QString::number(m_result.sav[sign]));
    }
}

} // namespace velari::screens

#include "moc_sav_heatmap.cpp"
