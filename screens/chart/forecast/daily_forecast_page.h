#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "screens/chart/forecast/kundli_reading_page.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/state/loadable.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class EmptyState;
class ErrorCard;
class LinearProgress;
class Router;

// One block of the forecast: a header or a text section.
struct ForecastBlock {
    bool header = false;
    std::string title;
    std::string subtitle;
    std::string body;
    QRgb color = 0xFFE65100;
    std::string helpKey;
    int gapAbove = 0;
    bool expanded = false; // opens expanded: the day's own summary
};

// The day column: the header with the date, "Summary", then the optional
// sections that have text.
[[nodiscard]] std::vector<ForecastBlock> dayColumnBlocks(
    const engine::DailyForecast& daily, const engine::CivilDateTime& date);
// The outlook column: today's gochar, then the week and the month when given.
[[nodiscard]] std::vector<ForecastBlock> outlookColumnBlocks(const engine::DailyForecast& daily,
    const std::optional<engine::WeeklyForecast>& weekly,
    const std::optional<engine::MonthlyForecast>& monthly);
// The widget of one block: a SectionHeader (with trailing at its end) or an
// ExpandableSection card.
[[nodiscard]] QWidget* forecastBlockWidget(
    const ForecastBlock& block, Router* router, QWidget* trailing = nullptr);
// "29 Dec 2025 – 04 Jan 2026".
[[nodiscard]] std::string weekSubtitle(const engine::CivilDateTime& weekStart);
// "March 2026".
[[nodiscard]] std::string monthSubtitle(int year, int month);

// The three forecasts of one day.
struct ForecastSet {
    engine::DailyForecast daily;
    engine::MonthlyForecast monthly;
    engine::WeeklyForecast weekly;
};
// Computes them on the engine worker (after the engine's start), under the
// preferences the kundli was cast with; `date` is on the kundli's clock.
using ForecastSource = std::function<ForecastSet(
    const app::CastKundli&, const engine::CivilDateTime& date, engine::InterpretationLocale)>;

// A kundli's forecast for a chosen day with the outlook of its week and
// month. Only the newest load stores its result or error. While a load runs
// the shown forecast stays under a thin progress bar; a failed load shows its
// error with a retry in place of the forecast, never an earlier day's.
class DailyForecastView : public KundliReadingPage {
    Q_OBJECT
public:
    // The day shown first is the services' "now" on the kundli's clock.
    DailyForecastView(
        const ScreenServices& services, app::CastKundli cast, QWidget* parent = nullptr);

    void setForecastSource(ForecastSource source) { m_source = std::move(source); }

    [[nodiscard]] const engine::CivilDateTime& date() const { return m_date; }
    [[nodiscard]] bool isLoading() const { return m_forecast.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_forecast.error(); }
    [[nodiscard]] std::optional<engine::DailyForecast> daily() const;

    void loadDailyForecast();
    // Opens the day picker; a picked day is shown and loaded.
    void pickForecastDate();
    void showDate(const QDate& date);

    // The widget standing for the state shown: progress, error, empty or content.
    [[nodiscard]] QWidget* currentPage() const;
    [[nodiscard]] QWidget* progressPage() const { return m_progressPage; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] EmptyState* emptyState() const { return m_empty; }
    [[nodiscard]] QWidget* contentPage() const { return m_content; }
    [[nodiscard]] LinearProgress* reloadBar() const { return m_reloadBar; }
    [[nodiscard]] QPushButton* pickDateButton() const { return m_pick; }

    // The day picker the view opens; tests put their own in place.
    using DayPicker = std::function<std::optional<QDate>(QWidget*, const QDate&)>;
    [[nodiscard]] static DayPicker& dayPicker();

private:
    void refresh();
    void rebuildContent();

    ForecastSource m_source;
    // Every load asks for new inputs: a failure gives way to the error,
    // never an earlier day's forecast.
    Loadable<ForecastSet> m_forecast;

    engine::CivilDateTime m_date;

    QStackedWidget* m_stack;
    QWidget* m_progressPage;
    QWidget* m_errorPage;
    ErrorCard* m_errorCard;
    EmptyState* m_empty;
    QWidget* m_contentHolder;
    QWidget* m_content = nullptr;
    LinearProgress* m_reloadBar = nullptr;
    QPushButton* m_pick = nullptr;
};

// The stand-alone "Daily Forecast" page over the shell.
class DailyForecastPage : public AppPageScaffold {
    Q_OBJECT
public:
    DailyForecastPage(
        const ScreenServices& services, app::CastKundli cast, QWidget* parent = nullptr);

    [[nodiscard]] DailyForecastView* view() const { return m_view; }

private:
    DailyForecastView* m_view;
};

} // namespace velari::screens
