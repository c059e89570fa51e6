#pragma once

#include "app/places/city_loader.h"
#include "app/places/place.h"
#include "app/places/place_clock.h"
#include "engine/timing/marriage_muhurta.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/tools/muhurta/muhurta_source.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class MarriageDayModel;
class Router;

struct MarriageMuhurtaDeps {
    std::shared_ptr<MuhurtaSource> source;
    app::CityListSource cities;
    std::function<engine::Instant()> clock;
};

// One ranking as it was computed: its city, its span, its first date, its
// days and the days left out. Texts and times always use these, whatever the
// user picks afterwards.
struct MarriageRanking {
    app::Place place;
    int spanDays = 30;
    engine::CivilDate firstDay;
    std::vector<engine::MarriageMuhurtaDay> days;
    std::vector<engine::ExcludedWeddingDays> excluded;
    bool chosenRange = false; // a range the user chose rather than "Next N days"
};

// The wedding-date wizard: 1 the ceremony city, 2 the span (30 or 60 days
// from today), 3 the days ranked by their auspicious windows (and, for a
// couple, the tithi and their Taras) in a list, each to expand, copy or share.
class MarriageMuhurtaScreen : public AppPageScaffold {
    Q_OBJECT
public:
    // Deps not given come from the services: the engine's muhurta source,
    // the bundled cities and the services' clock.
    explicit MarriageMuhurtaScreen(const ScreenServices& services, MarriageCouple couple = {},
        QString hint = {}, MarriageMuhurtaDeps deps = {}, QWidget* parent = nullptr);

    [[nodiscard]] int step() const { return m_step; }
    void setStep(int step);
    [[nodiscard]] int spanDays() const { return m_spanDays; }
    void setSpanDays(int days);
    void chooseRange();
    // A chosen range of days, both ends included, instead of "Next N days".
    void setChosenRange(const engine::CivilDate& first, const engine::CivilDate& last);
    [[nodiscard]] const std::optional<engine::CivilDate>& chosenRangeStart() const
    {
        return m_rangeStart;
    }
    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    void setPlace(const app::Place& place);
    [[nodiscard]] const std::vector<app::Place>& places() const { return m_places; }
    [[nodiscard]] bool isScanning() const { return m_scan.isLoading(); }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_scan.error(); }
    [[nodiscard]] const std::optional<QString>& cityError() const { return m_cityError; }
    [[nodiscard]] const std::optional<MarriageRanking>& ranking() const { return m_scan.value(); }
    [[nodiscard]] const std::set<int>& expandedDays() const { return m_expanded; }
    void toggleDay(int index);

    void loadMarriageMuhurtaDefaults();
    void scanMarriageDays();
    [[nodiscard]] app::PlaceClock rankingClock() const;
    [[nodiscard]] std::string dayText(int index) const;
    [[nodiscard]] std::string allDatesText() const;
    void copyMarriageDay(int index);
    void shareMarriageDay(int index);
    void shareAllMarriageDays();

    [[nodiscard]] QToolButton* shareAllButton() const { return m_shareAll; }
    [[nodiscard]] QWidget* stepCard() const { return m_stepCard; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    // The ranked days as the list shows them.
    [[nodiscard]] MarriageDayModel* dayModel() const { return m_dayModel; }

signals:
    void stateChanged();

private:
    void buildUi();
    void refresh();
    [[nodiscard]] QWidget* buildCityStep();
    [[nodiscard]] QWidget* buildSpanStep();
    [[nodiscard]] QWidget* buildResultsStep();
    void updateDayRows();

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    MarriageCouple m_couple;
    QString m_hint;
    MarriageMuhurtaDeps m_deps;
    app::CityLoader m_cityLoader;
    // The ranked days of the last scan, with the place and span they are for.
    Loadable<MarriageRanking> m_scan { m_services.engineLane, m_services.engine };

    int m_step = 0;
    int m_spanDays = 30;
    std::optional<engine::CivilDate> m_rangeStart; // a chosen range's first day; none: today
    std::optional<QString> m_cityError;
    std::vector<app::Place> m_places;
    std::optional<app::Place> m_place;
    std::set<int> m_expanded;
    MarriageDayModel* m_dayModel;

    QToolButton* m_shareAll = nullptr;
    QLabel* m_subtitle = nullptr;
    std::vector<QLabel*> m_stepLabels;
    QVBoxLayout* m_stepHost = nullptr;
    QWidget* m_stepCard = nullptr;
};

} // namespace velari::screens
