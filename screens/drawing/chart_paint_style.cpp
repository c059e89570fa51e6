/*
 * Makes coloured, sized text labels from chart cells and paints them within a frame shared by the
 * chart drawings. The canvas width and the font setting give one scale, from which the label sizes
 * and the frame's stroke follow. beginChartPaint saves the painter and finishChartPaint restores
 * it, so the two must be called as a pair, with the chart's own lines drawn between them.
 */
#include "screens/drawing/chart_paint_style.h"

#include "app/settings/app_settings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velari::screens {

QColor planetColour(const QString& abbreviation)
{
    for (const ChartPlanetStyle& style : ChartPlanetStyles) {
        if (abbreviation == QLatin1String(style.abbreviation))
            return QColor::fromRgba(style.colour);
    }
    return QColor::fromRgba(ChartColor::OtherLabel);
}

// Blends each channel and returns an opaque colour: red 123 at opacity 0.5 over the background's
// 255 gives 189.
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
    return 1.4;
}

// The width stops adding size at 528 pixels. A 480-pixel canvas at medium gives 1.5 * 1.2 = 1.8.
double chartTextScale(double width, app::ChartFontSize size)
{
    return std::clamp(width / 320.0, 1.0, 1.65) * chartFontFactor(size);
}

ChartLabel bodyLabel(const ChartCell& cell, QPointF centre, double scale)
{
    const QString abbreviation = QString::fromStdString(cell.abbreviation);
    QString text = abbreviation;
    if (cell.isRetrograde) text += QChar(0x211E); // ℞
    if (cell.isTransit) text = QLatin1Char('(') + text + QLatin1Char(')');
    // The colour is looked up by the bare abbreviation, since text may already carry marks that
    // the planet table does not hold.
    return { text, centre,
        cell.isTransit ? QColor::fromRgba(ChartColor::Maroon) : planetColour(abbreviation),
        !cell.isTransit, chartPlanetFontSize(scale), chartLabelMaxWidth(scale) };
}

int chartLabelPixelSize(double fontSize)
{
    // At least 1, because QFont accepts only pixel sizes above zero.
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

QFont chartLabelFont(double fontSize, bool bold, const QFont& base)
{
    QFont font = base;
    font.setPixelSize(chartLabelPixelSize(fontSize));
    font.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    return font;
}

void drawChartLabel(QPainter& painter, const ChartLabel& label)
{
    const QFont font = chartLabelFont(label.fontSize, label.bold, painter.font());
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(label.colour);
    // drawText takes the left end of the baseline, not a box corner: with centre.y 100, font size
    // 20 and ascent 18, the top is 90 and the baseline 108.
    painter.drawText(QPointF(label.centre.x() - metrics.horizontalAdvance(label.text) / 2.0,
                         label.centre.y() - label.fontSize / 2.0 + metrics.ascent()),
        label.text);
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
    // Without this, drawRect would fill the frame with whatever brush was left set and cover the
    // chart.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(ChartColor::Maroon), chartFrameWidth(scale)));
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(size.width() - 1, size.height() - 1)));
    for (const ChartLabel& label : labels)
        drawChartLabel(painter, label);
    painter.restore();
}

} // namespace velari::screens
