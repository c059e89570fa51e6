#pragma once

#include "app/settings/app_settings.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;

namespace velari::screens {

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
