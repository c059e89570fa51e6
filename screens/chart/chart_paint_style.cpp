/*
 * Turns chart cells into placed text labels and paints them between a background fill and a
 * border. stackBodies makes its labels through bodyLabel, then arranges them as a column or, where
 * that is too tall, as centred rows. beginChartPaint and finishChartPaint bracket the drawing of a
 * chart: the first saves the painter's state and the second restores it, so each call of one needs
 * a call of the other on the same painter.
 */
#include "screens/chart/chart_paint_style.h"

#include "app/settings/app_settings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velari::screens {

// Matches the bare abbreviation exactly; text with a retrograde sign or brackets would miss the
// table and get the OtherLabel colour.
QColor planetColour(const QString& abbreviation)
{
    for (const ChartPlanetStyle& style : ChartPlanetStyles) {
        if (abbreviation == QLatin1String(style.abbreviation))
            return QColor::fromRgba(style.colour);
    }
    return QColor::fromRgba(ChartColor::OtherLabel);
}

// Blends each channel over the chart background and returns an opaque colour, so the result
// doesn't depend on what lies beneath it when painted. The alpha inside colour is ignored; only
// opacity counts. With opacity 0.25, a channel of 100 over 200 becomes 25 + 150 = 175.
QColor overChartBackground(QRgb colour, double opacity)
{
    const QColor over = QColor::fromRgba(colour);
    const QColor under = QColor::fromRgba(ChartColor::Background);
    const auto mix = [opacity](int top, int bottom) {
        return static_cast<int>(std::lround(opacity * top + (1.0 - opacity) * bottom));
    };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()),
        mix(over.blue(), under.blue()));
}

double chartFontFactor(app::ChartFontSize size)
{
    switch (size) {
    case app::ChartFontSize::small:
        return 1.0;
    case app::ChartFontSize::medium:
        return 1.2;
    case app::ChartFontSize::large:
        return 1.4;
    case app::ChartFontSize::extraLarge:
        return 1.65;
    }
    // Reached only by a value outside the enumerators, which is treated like large.
    return 1.4;
}

// Text grows with the chart only between 320 and 528 pixels of width, where the first factor
// reaches its cap of 1.65. A 400-pixel chart at the large size gives 400 / 320 = 1.25, times 1.4,
// so 1.75. Charts narrower than 320 keep the factor 1.0, so their text doesn't shrink along with
// them.
double chartTextScale(double width, app::ChartFontSize size)
{
    return std::clamp(width / 320.0, 1.0, 1.65) * chartFontFactor(size);
}

// The retrograde sign is added before the brackets, so a retrograde transit body reads "(Sa℞)".
// The colour is looked up with the undecorated abbreviation, and transit bodies skip the lookup:
// they are maroon and not bold.
ChartLabel bodyLabel(const ChartCell& cell, QPointF centre, double scale)
{
    const QString abbreviation = QString::fromStdString(cell.abbreviation);
    QString text = abbreviation;
    if (cell.isRetrograde) text += QChar(0x211E); // ℞
    if (cell.isTransit) text = QLatin1Char('(') + text + QLatin1Char(')');
    return { text, centre,
        cell.isTransit ? QColor::fromRgba(ChartColor::Maroon) : planetColour(abbreviation),
        !cell.isTransit, chartPlanetFontSize(scale), chartLabelMaxWidth(scale) };
}

namespace {

    // The size is kept at 1 or more because QFont rejects a pixel size of zero or less.
    QFont labelFont(double pixelSize, bool bold, const QFont& base = QFont())
    {
        QFont font = base;
        // Pixel sizes are whole numbers in QFont; round rather than truncate so
        // 18.2 draws at 18, not 18 and 17 by turns.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
        font.setWeight(bold ? QFont::Bold : QFont::DemiBold);
        return font;
    }

    // Rows of label indices that fit a width, in order.
    std::vector<std::vector<std::size_t>> flowRows(
        const std::vector<double>& widths, double gap, double rowWidth)
    {
        // Starts with one empty row, so the result has at least one row even without widths. A
        // label wider than rowWidth still gets a row to itself, since the width test applies only
        // to a row that already holds something. Widths 20, 20, 20 with gap 5 and row width 50
        // give 45 for the first two; the third would need 70 and opens a second row.
        std::vector<std::vector<std::size_t>> rows(1);
        double used = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const double needed = rows.back().empty() ? widths[i] : used + gap + widths[i];
            if (!rows.back().empty() && needed > rowWidth) {
                rows.emplace_back();
                used = widths[i];
            } else {
                used = needed;
            }
            rows.back().push_back(i);
        }
        return rows;
    }

} // namespace

// Places the bodies of one house, first as a single column at full size and, if that runs below
// the area, as rows of several labels, shrunk and moved up as needed. The labels keep the order of
// the cells. No cells give an empty stack.
BodyStack stackBodies(const std::vector<ChartCell>& cells, const BodyArea& area, double scale)
{
    BodyStack stack;
    const std::size_t count = cells.size();
    if (count == 0) return stack;
    const double font = chartPlanetFontSize(scale);
    const double step = chartLineStep(scale);
    // A label's capitals end about half its font size below its centre, the
    // tail of the retrograde sign a little lower.
    const auto lowest = [font, step](std::size_t rows, double top, double factor) {
        // rows is unsigned, so it must be at least 1; the early return for no cells and flowRows
        // both see to that. Three rows from top 20 with step 12 and font size 10 end at 20 + 24 +
        // 6 = 50.
        return top + static_cast<double>(rows - 1) * step * factor + 0.6 * font * factor;
    };
    std::vector<ChartLabel> labels;
    for (const ChartCell& cell : cells)
        labels.push_back(bodyLabel(cell, area.first, scale));

    // An area without a positive width can't be flowed into rows, so it keeps the column even when
    // that is too tall.
    if (lowest(count, area.first.y(), 1.0) <= area.bottom || area.width <= 0) {
        for (std::size_t k = 0; k < count; ++k) {
            labels[k].centre.setY(area.first.y() + static_cast<double>(k) * step);
            stack.labels.push_back(labels[k]);
        }
        return stack;
    }

    // Widths at full size; a smaller label is narrower in proportion.
    std::vector<double> fullWidths;
    for (const ChartLabel& label : labels)
        fullWidths.push_back(
            QFontMetricsF(labelFont(font, label.bold)).horizontalAdvance(label.text));
    double factor = 1.0;
    std::vector<std::vector<std::size_t>> rows;
    // Full size is tried again first, because several labels to a row may fit without shrinking.
    // The loop stops at the first size that fits; if none does, the rows, factor and shift of the
    // 0.6 attempt stand.
    for (double f : { 1.0, 0.9, 0.8, 0.7, 0.6 }) {
        factor = f;
        std::vector<double> widths;
        for (double w : fullWidths)
            widths.push_back(w * f);
        rows = flowRows(widths, 0.3 * font * f, area.width);
        const double overflow = lowest(rows.size(), area.first.y(), f) - area.bottom;
        // Moves up by no more than the free room above. An overflow of 9 with a topRoom of 6
        // shifts by 6 and leaves 3, so the next smaller size is tried. The inner max keeps clamp's
        // upper bound from falling below its lower one.
        stack.shiftUp = std::clamp(overflow, 0.0, std::max(0.0, area.topRoom));
        if (overflow - stack.shiftUp <= 0) break;
    }
    const double top = area.first.y() - stack.shiftUp;
    const double gap = 0.3 * font * factor;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double total = gap * static_cast<double>(rows[r].size() - 1);
        for (std::size_t i : rows[r])
            total += fullWidths[i] * factor;
        // x is the left edge of the next label, while a label is stored by its centre. Widths 20
        // and 30 with gap 4 total 54, so the row starts 27 left of the middle and the centres fall
        // at -17 and +12.
        double x = area.first.x() - total / 2.0;
        for (std::size_t i : rows[r]) {
            ChartLabel label = labels[i];
            const double w = fullWidths[i] * factor;
            label.centre = QPointF(x + w / 2.0, top + static_cast<double>(r) * step * factor);
            label.fontSize *= factor;
            stack.labels.push_back(label);
            x += w + gap;
        }
    }
    return stack;
}

// The text hangs from half a font size above the label's centre. The box only serves to centre the
// line: with TextDontClip, text wider than maxWidth spills over evenly instead of being cut. The
// font family comes from the painter's current font.
void drawChartLabel(QPainter& painter, const ChartLabel& label)
{
    painter.setFont(labelFont(label.fontSize, label.bold, painter.font()));
    painter.setPen(label.colour);
    const QRectF box(label.centre.x() - label.maxWidth / 2.0,
        label.centre.y() - label.fontSize / 2.0, label.maxWidth, label.fontSize * 2.0);
    painter.drawText(
        box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label.text);
}

void beginChartPaint(QPainter& painter, QSizeF size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(ChartColor::Background));
}

void finishChartPaint(
    QPainter& painter, QSizeF size, double scale, const std::vector<ChartLabel>& labels)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(ChartColor::Maroon), 2.2 * scale));
    // The border comes after whatever was drawn since beginChartPaint and before the labels, so no
    // line crosses the text.
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(size.width() - 1, size.height() - 1)));
    for (const ChartLabel& label : labels)
        drawChartLabel(painter, label);
    painter.restore();
}

} // namespace velari::screens
