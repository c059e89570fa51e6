#pragma once

#include "app/settings/app_settings.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPainter;

namespace velari::screens {

// What a chart frame and its legend paint, shared by the widgets below and by
// the chart pictures drawn without them (chart_picture.h), so both look alike.

// The band of the frame round its inner panel, in logical pixels.
inline constexpr double ChartFrameBand = 2.5;
// The space the frame's box keeps round its child besides the insets: the
// card shadows' margins and the band, in whole pixels.
[[nodiscard]] QMargins chartFrameBoxMargins();
// The shadows, the gradient band and the tinted inner panel of a frame whose
// outer edge is `outer` (the shadows fall outside it).
void paintChartFrameBox(QPainter& painter, const QRectF& outer, const QColor& tint);

// A legend chip's font: base at 12 pixels times the label size's factor, demibold.
[[nodiscard]] QFont legendChipFont(const QFont& base, app::ChartFontSize size);
[[nodiscard]] QSize legendChipSize(const QString& name, const QFont& chipFont);
// The chip in rect: its rounded box, the dot and the name.
void paintLegendChip(QPainter& painter, const QRectF& rect, const QString& name,
    const QColor& colour, const QFont& chipFont);
// The chips of the given sizes in centred runs within width, in order.
[[nodiscard]] std::vector<QRect> legendChipRects(const std::vector<QSize>& sizes, int width);

// One chip of the planet legend: a dot and the graha's full name in its
// colour, on its colour at 12 % with an edge at 35 %.
class LegendChip : public QWidget {
    Q_OBJECT
public:
    LegendChip(const QString& name, const QColor& colour, QWidget* parent = nullptr);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QColor colour() const { return m_colour; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // The chart label size of the settings (their default until set).
    void setLabelSize(app::ChartFontSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont chipFont() const;

    QString m_name;
    QColor m_colour;
    app::ChartFontSize m_labelSize = app::DefaultAppSettings.chartFontSize;
};

// The nine grahas in their chart colours, centred and wrapping. The text
// follows the chart label size it is given.
class PlanetLegend : public QWidget {
    Q_OBJECT
public:
    explicit PlanetLegend(QWidget* parent = nullptr);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    void setLabelSize(app::ChartFontSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool apply) const;
};

// The decorated frame of a chart: a rounded saffron-maroon-gold gradient
// whose 2.5-pixel band shows round an inner card-tint panel that holds the
// child with `insets` of padding; with a legend, the planet legend 12 pixels
// below.
class ChartFrame : public QWidget {
    Q_OBJECT
public:
    ChartFrame(QWidget* child, bool showLegend, QMargins insets = QMargins(12, 12, 12, 12),
        QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] PlanetLegend* legend() const { return m_legend; }
    // The chart label size of the settings, for the legend's text.
    void setLabelSize(app::ChartFontSize size);

private:
    QWidget* m_child;
    PlanetLegend* m_legend = nullptr;
};

} // namespace velari::screens
