#pragma once

#include "app/places/zone_clock.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace velari::app {
class AppController;
class Clock;
class JyotishService;
}

namespace velari::screens {

class CopyShareBar;
class ErrorCard;
class Router;
class SectionCard;
class ViewStateStack;
struct AnalysisPageContext;

// The label of each fixed house 1..12: the names of the planets placed there,
// in placement order, joined by ", "; empty for an empty house.
[[nodiscard]] std::array<std::string, 12> lalKitabHouseLabels(
    const std::vector<engine::LalKitabPlacement>& placements);

// "Sun · House 11 (Aquarius in Lal Kitab) · in Scorpio": the house counted
// from the Lagna, that house's Lal Kitab sign and the planet's own sign.
[[nodiscard]] std::string lalKitabPlacementTitle(const engine::LalKitabPlacement& placement);

// What the page's houses and signs are, as the page explains them.
[[nodiscard]] std::string lalKitabExplanation();

// The fixed Lal Kitab chart: twelve houses, Aries always house 1, four to a
// row, 6 pixels apart, each 1.1 times as wide as high.
class LalKitabHouseGrid : public QWidget {
    Q_OBJECT
public:
    explicit LalKitabHouseGrid(
        const std::vector<engine::LalKitabPlacement>& placements, QWidget* parent = nullptr);

    [[nodiscard]] const std::array<std::string, 12>& labels() const { return m_labels; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<std::string, 12> m_labels;
};

// The Lal Kitab reading of a natal chart: the fixed house grid, the
// placements, the seven debts and the remedies; with a profile also the
// annual prediction of a year stepped by two buttons. The natal reading is
// computed when the page is built (a failure shows the friendly text and a
// retry); the annual reading loads on the engine worker after the first
// frame, and only the newest load's result or error is shown.
class LalKitabTab : public QWidget {
    Q_OBJECT
public:
    // The year shown first is the year of the services' "now" on the
    // kundli's clock.
    LalKitabTab(const ScreenServices& services, app::CastKundli cast, QWidget* parent = nullptr);
    // A chart without its kundli: the natal reading alone, no annual part,
    // written at the services' "now" on clock (the place's clock).
    LalKitabTab(const ScreenServices& services, engine::VedicChart chart, app::ZoneClock clock,
        QWidget* parent = nullptr);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] bool isLoading() const { return m_reading.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_reading.error(); }
    [[nodiscard]] const std::optional<engine::LalKitabYearReading>& reading() const
    {
        return m_reading.value();
    }

    void loadLalKitab();
    void previousYear();
    void nextYear();

    [[nodiscard]] LalKitabHouseGrid* houseGrid() const { return m_grid; }
    [[nodiscard]] SectionCard* annualCard() const { return m_annual; }
    [[nodiscard]] SectionCard* debtsCard() const { return m_debts; }
    [[nodiscard]] SectionCard* sevaRemediesCard() const { return m_sevaRemedies; }
    [[nodiscard]] QToolButton* previousButton() const { return m_previous; }
    [[nodiscard]] QToolButton* nextButton() const { return m_next; }
    [[nodiscard]] QLabel* annualErrorLabel() const { return m_annualError; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    // Copy and share of the reading as text (prefix "lal_kitab").
    [[nodiscard]] CopyShareBar* copyShareBar() const { return m_copyShare; }

private:
    void build();
    void buildUi();
    [[nodiscard]] QWidget* buildMainColumn(const engine::LalKitabAnalysis& analysis);
    [[nodiscard]] QWidget* buildSideColumn(const engine::LalKitabAnalysis& analysis);
    void refreshAnnual();
    [[nodiscard]] const engine::VedicChart& chart() const
    {
        return m_cast ? m_cast->chart : m_chartAlone;
    }

    app::JyotishService& m_service;
    app::AppController& m_controller;
    const app::Clock& m_clock;
    Router* m_router;
    std::shared_ptr<const app::CastKundli> m_cast; // none for a chart alone
    engine::VedicChart m_chartAlone; // the chart when there is no kundli
    app::ZoneClock m_chartAloneClock; // and the clock it is read on
    Loadable<engine::LalKitabYearReading> m_reading;
    int m_year;

    QWidget* m_body = nullptr;
    LalKitabHouseGrid* m_grid = nullptr;
    SectionCard* m_annual = nullptr;
    SectionCard* m_debts = nullptr;
    SectionCard* m_sevaRemedies = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_yearLabel = nullptr;
    QWidget* m_annualBody = nullptr;
    QLabel* m_annualError = nullptr;
    ErrorCard* m_errorCard = nullptr;
    CopyShareBar* m_copyShare = nullptr;
};

// The stand-alone "Lal Kitab" page over the shell. Without a cast kundli it
// first casts the profile under the preferences (the tool's entry opens it
// so).
class LalKitabPage : public AppPageScaffold {
    Q_OBJECT
public:
    LalKitabPage(const ScreenServices& services, app::KundliProfile profile,
        const app::ChartPreferences& preferences,
        std::optional<app::CastKundli> cast = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] LalKitabTab* tab() const { return m_tab; }
    [[nodiscard]] ViewStateStack* stateStack() const { return m_stack; }

private:
    void loadChart();
    void showKundli(const app::CastKundli& cast);

    ScreenServices m_services;
    app::JyotishService& m_service;
    Router& m_router;
    app::KundliProfile m_profile;
    app::ChartPreferences m_preferences;
    Loadable<app::CastKundli> m_cast;
    ViewStateStack* m_stack;
    LalKitabTab* m_tab = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeLalKitabAnalysisPage(const AnalysisPageContext& context);

} // namespace velari::screens
