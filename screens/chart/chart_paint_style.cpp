#include "screens/chart/chart_paint_style.h"

#include "app/settings/app_settings.h"

#include <QFont>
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

double chartFontFactor() { return chartFontFactor(app::currentSettings().chartFontSize); }

double chartTextScale(double width, app::ChartFontSize size)
{
    return std::clamp(width / 320.0, 1.0, 1.65) * chartFontFactor(size);
}

double chartTextScale(double width)
{
    return chartTextScale(width, app::currentSettings().chartFontSize);
}

ChartLabel bodyLabel(const ChartCell& cell, QPointF centre, double scale)
{
    const QString abbreviation = QString::fromStdString(cell.abbreviation);
    QString text = abbreviation;
    if (cell.isRetrograde)
        text += QChar(0x211E); // ℞
    if (cell.isTransit)
        text = QLatin1Char('(') + text + QLatin1Char(')');
    return {text, centre,
        cell.isTransit ? QColor::fromRgba(ChartColor::Maroon) : planetColour(abbreviation),
        !cell.isTransit, chartPlanetFontSize(scale), chartLabelMaxWidth(scale)};
}

void drawChartLabel(QPainter& painter, const ChartLabel& label)
{
    QFont font = painter.font();
    // Pixel sizes are whole numbers in QFont; round rather than truncate so
    // 18.2 draws at 18, not 18 and 17 by turns.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(label.fontSize))));
    font.setWeight(label.bold ? QFont::Bold : QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(label.colour);
    const QRectF box(label.centre.x() - label.maxWidth / 2.0,
        label.centre.y() - label.fontSize / 2.0, label.maxWidth, label.fontSize * 2.0);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label.text);
}

} // namespace velari::screens
