#pragma once

#include "app/settings/app_enums.h"
#include "screens/drawing/chart_layout.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// What the North and South Indian painters and the planet legend share: the
// fixed chart colours, the planet table, the text scale and the label drawing.
namespace velari::screens {

// The chart colours are fixed: a kundli reads the same under every theme.
namespace ChartColor {
    inline constexpr QRgb Background = 0xFFFFFBF5;
    inline constexpr QRgb Maroon = 0xFF7B1E1E; // frame, outlines, sign numbers, transit labels
    inline constexpr QRgb Lagna = 0xFFE65100; // lagna tint and the "Asc" mark
    inline constexpr QRgb OtherLabel = 0xFF1A1A2E;
} // namespace ChartColor

struct ChartPlanetStyle {
    const char* abbreviation;
    const char* name;
    QRgb colour;
};

// The nine grahas in legend order.
inline constexpr std::array<ChartPlanetStyle, 9> ChartPlanetStyles { {
    { "Su", "Sun", 0xFFD84315 },
    { "Mo", "Moon", 0xFF5C6BC0 },
    { "Ma", "Mars", 0xFFC62828 },
    { "Me", "Mercury", 0xFF00897B },
    { "Ju", "Jupiter", 0xFFB87A00 }, // a deep amber: 3:1 on the chart background
    { "Ve", "Venus", 0xFFAD1457 },
    { "Sa", "Saturn", 0xFF37474F },
    { "Ra", "Rahu", 0xFF6A1B9A },
    { "Ke", "Ketu", 0xFF795548 },
} };

// A chart colour at an opacity, laid over the chart background. Lines drawn
// opaque in this colour look the same as translucent ones and cost a tenth:
// a translucent stroke of the crossing diagonals is the slowest thing Qt's
// raster engine draws here.
[[nodiscard]] QColor overChartBackground(QRgb colour, double opacity);

// The colour of a natal body's label; #1A1A2E for any other abbreviation.
[[nodiscard]] QColor planetColour(const QString& abbreviation);

// The multiplier of every chart text: small 1.0, medium 1.2, large 1.4,
// extraLarge 1.65.
[[nodiscard]] double chartFontFactor(app::ChartFontSize size);

// The scale s of chart texts on a canvas of this width: width / 320 clamped
// to [1.0, 1.65], times the font factor.
[[nodiscard]] double chartTextScale(double width, app::ChartFontSize size);

[[nodiscard]] constexpr double chartLabelFontSize(double scale)
{
    return 13.0 * scale;
}
[[nodiscard]] constexpr double chartPlanetFontSize(double scale)
{
    return 14.0 * scale;
}
[[nodiscard]] constexpr double chartLineStep(double scale)
{
    return 16.0 * scale;
}
[[nodiscard]] constexpr double chartLabelMaxWidth(double scale)
{
    return 80.0 * scale;
}
// The free space a label keeps from the frame and the house lines beside
// it on a chart side pixels wide: it grows with the labels, so larger text
// never crowds the lines; only a thumbnail keeps a pixel and a half, so its
// narrow houses still hold their bodies.
[[nodiscard]] constexpr double chartLabelMargin(double scale, double side)
{
    const double room = side / 90.0 > 1.5 ? side / 90.0 : 1.5;
    return 2.0 * scale < room ? 2.0 * scale : room;
}
// The stroke widths: the outer frame, the North Indian house lines and the
// South Indian cell outlines.
[[nodiscard]] constexpr double chartFrameWidth(double scale)
{
    return 2.2 * scale;
}
[[nodiscard]] constexpr double northIndianLineWidth(double scale)
{
    return 1.1 * scale;
}
[[nodiscard]] constexpr double southIndianLineWidth(double scale)
{
    return 1.4 * scale;
}

// One line of chart text: centred horizontally on `centre`, its box's top at
// centre.y - fontSize / 2.
struct ChartLabel {
    QString text;
    QPointF centre;
    QColor colour;
    bool bold = false; // weight 700, else 600
    double fontSize = 0;
    double maxWidth = 0;
    friend bool operator==(const ChartLabel&, const ChartLabel&) = default;
};

// A body's label: the abbreviation, "℞" when retrograde, in parentheses for a
// transit body; natal bodies in their planet colour, bold; transit bodies in
// maroon at weight 600.
[[nodiscard]] ChartLabel bodyLabel(const ChartCell& cell, QPointF centre, double scale);

// The whole pixel size a label's text is drawn at (a font size rounds, so 18.2
// draws at 18 and not at 18 and 17 by turns).
[[nodiscard]] int chartLabelPixelSize(double fontSize);
// The font of a label: base's family at the label's pixel size, weight 700
// when bold, else 600.
[[nodiscard]] QFont chartLabelFont(double fontSize, bool bold, const QFont& base);

// Draws one label with its pen on the baseline `ascent` below its box's top
// and its text centred on centre.x: the place a centred single line has in
// that box, given exactly so the label's painted bounds can be measured.
void drawChartLabel(QPainter& painter, const ChartLabel& label);

// The start and end every chart painting shares: the painter saved with
// antialiasing and the background filled; then the outer frame, the labels on
// top, and the painter restored.
void beginChartPaint(QPainter& painter, QSizeF size);
void finishChartPaint(
    QPainter& painter, QSizeF size, double scale, const std::vector<ChartLabel>& labels);

} // namespace velari::screens
