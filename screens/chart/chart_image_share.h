#pragma once

#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "screens/drawing/chart_picture.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace velari::app {
class AppController;
class Clock;
}

namespace velari::screens {

class ShareDialog;

// The device pixel ratio of a chart drawn for print: three times its logical
// size keeps a chart of a few inches sharp at about 220 dpi.
inline constexpr double PrintPixelRatio = 3.0;
// The least device pixel ratio of a shared chart image.
inline constexpr double SharePixelRatio = 2.0;

// How the chart screen draws its charts: the chart style and label size of the
// settings, and the screen's card tint and font.
struct ChartLook {
    app::ChartStyle style = app::ChartStyle::northIndian;
    app::ChartFontSize labelSize = app::DefaultAppSettings.chartFontSize;
    QColor tint { 0xFF, 0xFB, 0xF5 };
    QFont font;
};
[[nodiscard]] ChartLook chartLookOf(const QWidget* screen, const app::AppController& controller);

// The D1 chart as the Charts tab's card draws it: Bhava Chalit houses when
// they are shown and known, else whole signs; with the planet legend.
[[nodiscard]] ChartPicture shownD1Picture(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses, const ChartLook& look);
// The report's D1 chart in the chart's own house system (its tables read
// those houses), with the legend; and its D9 chart.
[[nodiscard]] ChartPicture reportD1Picture(const engine::VedicChart& chart, const ChartLook& look);
[[nodiscard]] ChartPicture reportD9Picture(const engine::VedicChart& chart, const ChartLook& look);

// The image as PNG; none when it cannot be encoded. Any thread.
[[nodiscard]] std::optional<QByteArray> pngBytes(const QImage& image);

// The shared chart's file name: "Maya O'Neil - D1 chart.png"
// (app::readableFileName).
[[nodiscard]] QString chartImageFileName(const QString& profileName, const QString& chart);
// The profile's name followed by " Kundli".
[[nodiscard]] QString chartImageSubject(const QString& profileName);
inline constexpr const char* ChartImageShareText = "Generated with Velari";

// Writes the PNG to a folder of its own in the temporary directory under
// fileName and opens the share dialog, which removes the copy when it closes.
// Throws FileWriteError when the file cannot be written.
ShareDialog* shareChartPng(const QByteArray& png, const QString& fileName, const QString& subject,
    const app::Clock& clock, QWidget* context);

} // namespace velari::screens
