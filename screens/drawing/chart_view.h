#pragma once

#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "screens/drawing/chart_layout.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace velari::screens {

// The bodies a house detail lists for a tapped house: those drawn in the
// tapped cell. A North Indian cell is the house; a South Indian cell is the
// sign, so a Bhava Chalit layout lists the bodies drawn by sign there.
[[nodiscard]] std::vector<ChartCell> houseOccupants(
    const ChartLayout& layout, int house, app::ChartStyle style);

// A square chart of a given side that paints a layout in one style, describes
// it to screen readers and opens the house detail on a tap. The natal chart
// and the birth date-time are only handed on to the house detail.
class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(app::ChartStyle style, std::shared_ptr<const ChartLayout> layout, double size,
        std::optional<engine::VedicChart> chart = std::nullopt,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt,
        QWidget* parent = nullptr);

    [[nodiscard]] app::ChartStyle style() const { return m_style; }
    [[nodiscard]] const std::shared_ptr<const ChartLayout>& chartLayout() const { return m_layout; }
    // Repaints only when the layout is another object than the one held.
    void setChartLayout(std::shared_ptr<const ChartLayout> layout);
    [[nodiscard]] double side() const { return m_side; }
    void setSide(double side);
    // The chart label size of the settings (their default until set).
    void setLabelSize(app::ChartFontSize size);
    [[nodiscard]] app::ChartFontSize labelSize() const { return m_labelSize; }
    // The house under a point in the view's pixels, or none.
    [[nodiscard]] std::optional<int> houseAt(QPointF point) const;
    // Whether a tap opens the house detail (on by default); houseTapped is
    // emitted either way.
    void setOpensHouseDetail(bool opens) { m_opensHouseDetail = opens; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void houseTapped(int house);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateAccessibleName();

    app::ChartStyle m_style;
    std::shared_ptr<const ChartLayout> m_layout;
    app::ChartFontSize m_labelSize = app::DefaultAppSettings.chartFontSize;
    double m_side;
    std::optional<engine::VedicChart> m_chart;
    std::optional<engine::CivilDateTime> m_birthDateTime;
    bool m_opensHouseDetail = true;
    bool m_pressed = false;
};

class NorthIndianChart : public ChartView {
    Q_OBJECT
public:
    NorthIndianChart(std::shared_ptr<const ChartLayout> layout, double size,
        std::optional<engine::VedicChart> chart = std::nullopt,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt,
        QWidget* parent = nullptr);
};

class SouthIndianChart : public ChartView {
    Q_OBJECT
public:
    SouthIndianChart(std::shared_ptr<const ChartLayout> layout, double size,
        std::optional<engine::VedicChart> chart = std::nullopt,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt,
        QWidget* parent = nullptr);
};

// The chart view of a style.
[[nodiscard]] ChartView* makeChartView(app::ChartStyle style,
    std::shared_ptr<const ChartLayout> layout, double size,
    std::optional<engine::VedicChart> chart = std::nullopt,
    std::optional<engine::CivilDateTime> birthDateTime = std::nullopt, QWidget* parent = nullptr);

} // namespace velari::screens
