#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class ShareDialog;

// The device pixel ratio of a chart drawn for print: three times its logical
// size keeps a chart of a few inches sharp at about 220 dpi.
inline constexpr double PrintPixelRatio = 3.0;
// The least device pixel ratio of a shared chart image.
inline constexpr double SharePixelRatio = 2.0;

// The widget and its children drawn with their own painters into an image of
// pixelRatio times their logical size, as PNG; none while the widget is not
// visible (another tab is open, the chart is not built yet).
[[nodiscard]] std::optional<QByteArray> captureWidgetPng(const QWidget* widget, double pixelRatio);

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
