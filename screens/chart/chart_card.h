#pragma once

#include "app/settings/app_enums.h"
#include "engine/chart/vedic_chart.h"
#include "screens/drawing/chart_layout.h"
#include "screens/kit/blocks/app_card.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace velari::screens {

class ChartFrame;
class ChartView;
class Router;

struct ChartCardFields {
    QString title;
    QString subtitle;
    QString helpKey;
    QString cardKey;
    app::ChartStyle style = app::ChartStyle::northIndian;
    app::ChartFontSize labelSize = app::ChartFontSize::large;
    double chartSize = 280;
    // What the chart draws and the menu copies; none: `body` stands in its place.
    std::shared_ptr<const ChartLayout> layout;
    std::optional<engine::VedicChart> natal;
    std::optional<engine::CivilDateTime> birthDateTime;
    bool legend = false;
    QString captureKey; // the image-capture boundary around the frame, if any
    QWidget* trailing = nullptr; // the header's own controls
    QWidget* body = nullptr; // shown instead of a chart when there is no layout
    bool updating = false; // a 2-pixel bar over the chart's top edge
    Router* router = nullptr;
    // Given: the menu offers "Share chart image" after the copy entry.
    std::function<void()> onShareImage;
    // The chart screen's copy of all calculations; none: the menu has no such entry.
    std::function<void()> onCopyAll;
};

// One chart card of the Charts tab: title over subtitle with the help button
// and the card's controls, then the chart in its frame; its menu copies the
// bodies of the drawn chart.
class ChartCard : public AppCard {
    Q_OBJECT
public:
    explicit ChartCard(const ChartCardFields& fields, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] ChartView* chartView() const { return m_chartView; }
    [[nodiscard]] QWidget* capture() const { return m_capture; }
    [[nodiscard]] QWidget* progressBar() const { return m_progress; }
    // Turns the menu's "Copy all calculations" on or off (off while the
    // screen prepares the text); nothing without that entry.
    void setCopyAllEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    ChartView* m_chartView = nullptr;
    QWidget* m_capture = nullptr;
    QWidget* m_progress = nullptr;
};

} // namespace velari::screens
