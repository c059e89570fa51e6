#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/ephemeris/enums.h"
#include "engine/forecast/forecast_yearly.h"
#include "screens/chart/yearly/yearly_forecast_body.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class CircularProgress;
class Router;
class ScrollableBody;
class YearlyForecastBody;
class YearlyForecastYearRow;

// Computes the forecast of one year; runs on the engine worker and throws
// what the engine throws.
using YearlyForecastSource = std::function<engine::YearlyForecast(int year)>;

// The engine's forecast of the kundli: waits for the engine's start, then
// computes the year at the birth place, its days on the kundli's clock, under
// the preferences the kundli was cast with.
[[nodiscard]] YearlyForecastSource engineYearlyForecastSource(
    app::JyotishService& service, app::CastKundli cast, engine::InterpretationLocale locale);

struct AnalysisPageContext;
// The Analysis hub's "Yearly Forecast" tile: the view of the current year.
[[nodiscard]] QWidget* makeYearlyForecastTile(const AnalysisPageContext& context);

// The forecast of one year of a kundli, loaded on the engine worker: a
// spinner while loading (the previous year is not shown meanwhile), the
// failure's own text with the year row and "Retry", or the year itself.
// Embeddable in any page; the year row steps the year.
class YearlyForecastView : public QWidget {
    Q_OBJECT
public:
    // year: none gives the year of the services' "now" on the kundli's clock.
    // The services' engine words an engine-start failure.
    YearlyForecastView(const ScreenServices& services, const app::CastKundli& cast,
        std::optional<int> year, YearlyForecastSource source, QWidget* parent = nullptr);

    void load();
    void changeYear(int year);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] bool isLoading() const { return m_forecast.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_forecast.error(); }
    [[nodiscard]] const std::optional<engine::YearlyForecast>& forecast() const
    {
        return m_forecast.value();
    }
    [[nodiscard]] CircularProgress* spinner() const { return m_spinner; }
    [[nodiscard]] QWidget* errorPage() const { return m_errorPage; }
    [[nodiscard]] QLabel* errorLabel() const { return m_errorLabel; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    [[nodiscard]] YearlyForecastYearRow* errorYearRow() const { return m_errorYearRow; }
    [[nodiscard]] YearlyForecastBody* body() const { return m_body.data(); }
    [[nodiscard]] QWidget* currentPage() const;

signals:
    void yearChanged(int year);
    // After every change of the load state.
    void stateChanged();

private:
    void showState();

    ScreenServices m_services;
    std::string m_name; // the kundli's, in the body's heading
    YearlyForecastSource m_source;
    Router* m_router;
    Loadable<engine::YearlyForecast> m_forecast;
    int m_year;
    // The kundli's clock, for the copied text's stamp and the Mudda dates.
    app::ZoneClock m_clock;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    CircularProgress* m_spinner = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_retry = nullptr;
    QPointer<YearlyForecastYearRow> m_errorYearRow;
    QWidget* m_contentPage = nullptr;
    QPointer<ScrollableBody> m_scroll;
    QPointer<YearlyForecastBody> m_body;
};

} // namespace velari::screens
