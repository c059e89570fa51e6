#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QScrollArea;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class ChartLabelSizePicker;
class ChartProfileHeader;
class ChartStyleToggle;
class ChartView;
class ChartViewsPanel;
class Router;
class TransitDayState;

// What the Charts tab draws: the cast kundli and the house view's state.
struct ChartsTabData {
    std::shared_ptr<const app::CastKundli> cast;
    // None until the Bhava Chalit houses are known.
    std::optional<std::vector<engine::ChalitHouse>> chalitHouses;
    bool chalitPending = false; // the houses are being computed
    bool showChalit = false;
    std::function<void()> onCopyAll; // handed to the chart cards
};

// The Charts tab: the house view, chart style and label size chips, the
// chart cards (D1, D9, Moon, transit) and the profile header. From 1400
// logical pixels of window width it splits into a 38 % pane (chips and the D1
// card, whose chart grows and shrinks with the pane) and a 62 % pane (the
// other cards and the header); below, one centred column. The transit card's day and data outlive
// the tab's rebuilds and start afresh for another profile or chart.
class ChartsTabPage : public QWidget {
    Q_OBJECT
public:
    explicit ChartsTabPage(const ScreenServices& services, QWidget* parent = nullptr);

    void setData(const ChartsTabData& data);
    [[nodiscard]] const std::optional<ChartsTabData>& data() const { return m_data; }

    // Present once data is set; rebuilt when the data, the window's width or
    // the controller's settings change.
    // The D1 chart.
    [[nodiscard]] ChartView* chartView() const { return m_chartView; }
    // The panel with the D1 card (the left one when split) and the one with
    // the transit card.
    [[nodiscard]] ChartViewsPanel* lagnaPanel() const { return m_lagnaPanel; }
    [[nodiscard]] ChartViewsPanel* cardsPanel() const { return m_cardsPanel; }
    [[nodiscard]] TransitDayState* transitState() const { return m_transit; }
    // The image-capture boundaries of the D1 and D9 charts (none while not drawn).
    [[nodiscard]] QWidget* d1Capture() const;
    // Whether the D1 card draws the Bhava Chalit houses (else whole signs).
    [[nodiscard]] bool d1DrawsChalit() const;
    [[nodiscard]] QWidget* d9Capture() const;
    [[nodiscard]] ChartProfileHeader* profileHeader() const { return m_header; }
    [[nodiscard]] QAbstractButton* chipButton(const QString& text) const;
    [[nodiscard]] ChartStyleToggle* styleToggle() const { return m_styleToggle; }
    [[nodiscard]] ChartLabelSizePicker* labelSizePicker() const { return m_sizePicker; }
    [[nodiscard]] bool isSplit() const { return m_split; }

signals:
    // The user chose "D1 Whole Sign" (false) or "Bhava Chalit" (true).
    void houseViewChosen(bool chalit);
    // "Share chart image" of the D1 card's menu.
    void shareImageRequested();

private:
    void rebuild();
    [[nodiscard]] QWidget* buildChips(QWidget* parent);
    [[nodiscard]] ChartViewsPanel* buildPanel(double width, bool hideLagnaCard, bool lagnaCardOnly);
    void startTransitState();
    // The D1 chart as wide as the pane it stands in, as the pane resizes.
    void followPane(QScrollArea* pane, QMargins padding);
    void chooseStyle(app::ChartStyle style);
    void storeDisplaySettings(const app::AppSettings& settings);
    [[nodiscard]] QString drawnLook() const;

    ScreenServices m_services;
    app::AppController& m_controller;
    app::JyotishService& m_service;
    Router* m_router;
    std::optional<ChartsTabData> m_data;
    TransitDayState* m_transit = nullptr;
    ChartViewsPanel* m_lagnaPanel = nullptr;
    ChartViewsPanel* m_cardsPanel = nullptr;
    QWidget* m_content = nullptr;
    ChartView* m_chartView = nullptr;
    ChartProfileHeader* m_header = nullptr;
    std::vector<QAbstractButton*> m_chips;
    ChartStyleToggle* m_styleToggle = nullptr;
    ChartLabelSizePicker* m_sizePicker = nullptr;
    bool m_split = false;
    double m_builtWidth = -1;
    // What of the settings the tab drew with; other changes leave it drawn.
    QString m_builtLook;
};

} // namespace velari::screens
