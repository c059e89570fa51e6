#pragma once

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/places/city_loader.h"
#include "app/places/place.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/prashna.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace velari::screens {

class ChartView;
class PlanetsTable;
class ErrorCard;
class LoadingCard;
class Router;

// The horary page: the chart of the present moment at a chosen place, its
// verdict, the chart drawn in the user's style and a copyable summary.
class PrashnaScreen : public AppPageScaffold {
    Q_OBJECT
public:
    // Casts the chart on the engine lane; the default first starts the engine.
    // The clock is the place's own.
    using Caster = std::function<engine::PrashnaResult(const engine::GeographicLocation&,
        engine::Instant, const engine::OffsetClock&, const engine::CalculationFlags&)>;
    // The cast is for the present moment on the services' clock.
    explicit PrashnaScreen(const ScreenServices& services, Caster caster = {},
        app::CityListSource cities = app::bundledCities(), QWidget* parent = nullptr);
    ~PrashnaScreen() override;

    void castPrashna();
    void applyPendingPrashnaQuestion();
    void choosePlace(const app::Place& place);
    void reloadPlaces();
    void copyPrashnaSummary();

    [[nodiscard]] QString question() const;
    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    [[nodiscard]] bool isCasting() const { return m_cast.isLoading(); }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_cast.error(); }
    [[nodiscard]] const std::optional<engine::PrashnaResult>& result() const
    {
        return m_cast.value();
    }
    [[nodiscard]] const std::optional<engine::Instant>& castAt() const { return m_castAt; }
    // "Cast at" on the clock of the place the chart was cast for, or none
    // before a cast.
    [[nodiscard]] std::optional<std::string> castAtText() const;
    [[nodiscard]] std::string summaryText() const;
    [[nodiscard]] QPushButton* castButton() const { return m_castButton; }
    [[nodiscard]] ErrorCard* castErrorCard() const { return m_castError; }
    [[nodiscard]] ErrorCard* placesErrorCard() const { return m_placesError; }
    [[nodiscard]] ChartView* chartView() const { return m_chartView; }
    // The planets of the chart shown, under the chart; nullptr before a cast.
    [[nodiscard]] PlanetsTable* planetsTable() const { return m_planets; }
    [[nodiscard]] QWidget* resultColumn() const { return m_resultColumn; }
    // The verdict with the facts it was counted from; nullptr before a cast.
    [[nodiscard]] QWidget* verdictCard() const { return m_verdictCard; }

private:
    void buildUi();
    void refresh();
    void rebuildResult();
    void takeKeysAfterCast();
    void leavePage();

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    Caster m_caster;
    app::CityLoader m_cities;
    Loadable<engine::PrashnaResult> m_cast;

    std::vector<app::Place> m_places;
    std::optional<app::Place> m_place;
    std::optional<engine::Instant> m_castAt;
    std::optional<app::Place> m_castPlace; // the place of the chart shown
    engine::Instant m_castingAt {};
    std::optional<app::Place> m_castingPlace;
    app::ChartStyle m_drawnStyle = app::ChartStyle::northIndian;

    QTextEdit* m_question = nullptr;
    QVBoxLayout* m_placeSlot = nullptr;
    QWidget* m_placeField = nullptr;
    ErrorCard* m_placesError = nullptr;
    QPushButton* m_castButton = nullptr;
    ErrorCard* m_castError = nullptr;
    QWidget* m_resultColumn = nullptr;
    QVBoxLayout* m_resultLayout = nullptr;
    QVBoxLayout* m_verdictSlot = nullptr; // under the inputs
    QVBoxLayout* m_planetsSlot = nullptr; // across the page, under both columns
    QWidget* m_verdictCard = nullptr;
    QString m_castingQuestion; // the question of the cast running
    QString m_castQuestion; // the question of the chart on view
    bool m_askingToLeave = false;
    ChartView* m_chartView = nullptr;
    PlanetsTable* m_planets = nullptr;
    LoadingCard* m_loading = nullptr;
};

} // namespace velari::screens
