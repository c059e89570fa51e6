#pragma once

#include "app/app_enums.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/app_settings.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"

#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ChartLabelSizePicker;
class ChartProfileHeader;
class ChartStyleToggle;
class ChartView;

// What the Charts tab draws.
struct ChartsTabData {
    app::KundliProfile profile;
    engine::VedicChart chart;
    // None until the Bhava Chalit houses are known.
    std::optional<std::vector<engine::ChalitHouse>> chalitHouses;
    bool chalitPending = false; // the houses are being computed
    bool showChalit = false;
};

// The Charts tab: the house view, chart style and label size chips, the D1
// chart in its frame, and the profile header. From 1400 logical pixels of
// window width it splits into a 38 % pane (chips and chart) and a 62 % pane
// (header); below, one centred column. The Bhava Chalit view never falls back
// to whole-sign houses: without the houses it shows their state instead.
class ChartsTabPage : public QWidget {
    Q_OBJECT
public:
    explicit ChartsTabPage(app::AppController& controller, QWidget* parent = nullptr);

    void setData(const ChartsTabData& data);
    [[nodiscard]] const std::optional<ChartsTabData>& data() const { return m_data; }

    // Present once data is set; rebuilt when the data, the window's width or
    // the controller's settings change.
    [[nodiscard]] ChartView* chartView() const { return m_chartView; }
    [[nodiscard]] ChartProfileHeader* profileHeader() const { return m_header; }
    [[nodiscard]] QAbstractButton* chipButton(const QString& text) const;
    [[nodiscard]] ChartStyleToggle* styleToggle() const { return m_styleToggle; }
    [[nodiscard]] ChartLabelSizePicker* labelSizePicker() const { return m_sizePicker; }
    [[nodiscard]] bool isSplit() const { return m_split; }

signals:
    // The user chose "D1 Whole Sign" (false) or "Bhava Chalit" (true).
    void houseViewChosen(bool chalit);

private:
    void rebuild();
    [[nodiscard]] QWidget* buildChips(QWidget* parent);
    [[nodiscard]] QWidget* buildChartCard(QWidget* parent, double availableWidth);
    void chooseStyle(app::ChartStyle style);
    void storeDisplaySettings(const app::AppSettings& settings);

    app::AppController& m_controller;
    std::optional<ChartsTabData> m_data;
    QWidget* m_content = nullptr;
    ChartView* m_chartView = nullptr;
    ChartProfileHeader* m_header = nullptr;
    std::vector<QAbstractButton*> m_chips;
    ChartStyleToggle* m_styleToggle = nullptr;
    ChartLabelSizePicker* m_sizePicker = nullptr;
    bool m_split = false;
    double m_builtWidth = -1;
};

} // namespace velari::screens
