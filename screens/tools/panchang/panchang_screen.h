#pragma once

#include "app/executor/engine_executor.h"
#include "app/places/city_loader.h"
#include "app/places/place.h"
#include "app/places/place_clock.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/tools/panchang/panchang_day_slot.h"
#include "screens/tools/panchang/panchang_source.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ActionCard;
class DayNavigator;
class DaySummaryCard;
class EssentialsCard;
class PositionsCard;
class ErrorCard;
class FestivalRangeList;
class LinearProgress;
class LoadingCard;
class Router;
class SectionHeader;
class SegmentedButton;
class TransitEventRangeList;
class ViewStateStack;
class VrataRangeList;
class WorkProgressBar;
template <class Item> class PlaceDropdown;

// What the screen needs from outside; each empty member takes the real one.
struct PanchangScreenDeps {
    std::shared_ptr<PanchangSource> source;
    app::CityListSource cities;
    std::function<std::optional<QDate>(QWidget* parent, const QDate& initial)> pickDate;
};

inline constexpr int PanchangTabCount = 4; // "Today", "Vratas", "Festivals", "Transits"

// The "Panchang" tab: the panchang of any civil date at any place, without a
// kundli, and the year's vratas, festivals and transit events. Day loads and
// calendar loads each keep only their newest request; a day's panchang and
// timings are stored together. A failed load for another date or place shows
// its error alone; a failed reload of the same day keeps the cards under it.
class PanchangScreen : public QWidget {
    Q_OBJECT
public:
    // Deps not given come from the services (the engine's panchang, the
    // bundled cities). Now is the services' clock's; today is its date on
    // the clock of the place on view.
    explicit PanchangScreen(
        const ScreenServices& services, PanchangScreenDeps deps = {}, QWidget* parent = nullptr);
    ~PanchangScreen() override;

    // Takes the cards of the day timeline and the muhurta finder.
    void setDaySlot(PanchangDaySlot* slot);

    // ---- state
    [[nodiscard]] const engine::CivilDate& selectedDate() const { return m_selectedDate; }
    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    [[nodiscard]] const std::vector<app::Place>& places() const { return m_places; }
    // The day on view, or nullptr.
    [[nodiscard]] const engine::Panchang* panchang() const;
    [[nodiscard]] const engine::DayTimings* dayTimings() const;
    // Loading with no day on view; refreshing keeps the day under a thin bar.
    [[nodiscard]] bool isLoading() const { return m_day.isLoading() && !m_day.hasValue(); }
    [[nodiscard]] bool isRefreshing() const { return m_day.isRefreshing(); }
    // Why the place list or the day could not be loaded.
    [[nodiscard]] std::optional<QString> errorText() const
    {
        return m_placesError ? m_placesError : m_day.error();
    }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] const std::optional<PanchangCalendars>& calendars() const
    {
        return m_calendars.value();
    }
    [[nodiscard]] bool calendarsLoading() const { return m_calendars.isLoading(); }
    [[nodiscard]] const std::optional<QString>& calendarError() const
    {
        return m_calendars.error();
    }
    [[nodiscard]] const std::optional<std::string>& overlayKundliId() const
    {
        return m_overlayKundliId;
    }
    [[nodiscard]] app::PlaceClock placeClock() const;
    [[nodiscard]] bool isSelectedDateToday() const;
    // Today on the place's clock (the UTC date before a place is known).
    [[nodiscard]] engine::CivilDate today() const;
    // The span a list shows or will show next: from its moved start, or today.
    [[nodiscard]] CalendarSpan calendarSpan(int list) const;
    // Moves one list (0 vratas, 1 festivals, 2 transits) by months, or back
    // to today with none, and loads the calendars for it.
    void moveCalendarSpan(int list, std::optional<int> months);
    // 0.55 of the window's height, within [420, 720].
    [[nodiscard]] int rangeListHeight() const;
    [[nodiscard]] bool isTwoColumnLayout() const { return m_twoColumns; }

    // ---- operations
    void loadPanchangDefaults();
    void loadPanchangDay();
    void loadPanchangCalendars();
    void applyPendingPanchangTab();
    void selectPanchangTab(int index);
    void selectPanchangPlace(const std::optional<app::Place>& place);
    void selectOverlayKundli(const std::optional<std::string>& kundliId);
    void shiftPanchangDay(int days);
    void goToPanchangToday();
    void pickPanchangDate();
    void copyPanchang();
    // The page menu: "Copy panchang", "Go to today", "Pick date".
    [[nodiscard]] std::vector<ActionMenuItem> menuItems();

    // ---- views, for tests and screenshots
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] QToolButton* copyButton() const { return m_copyButton; }
    [[nodiscard]] SegmentedButton* tabBar() const { return m_tabBar; }
    [[nodiscard]] DayNavigator* dayNavigator() const { return m_navigator; }
    [[nodiscard]] PlaceDropdown<app::Place>* placeDropdown() const { return m_placeDropdown; }
    [[nodiscard]] PlaceDropdown<std::string>* overlayDropdown() const { return m_overlayDropdown; }
    [[nodiscard]] QLabel* overlayLine() const { return m_overlayLine; }
    // Made when the day first fails to load; nullptr before.
    [[nodiscard]] ErrorCard* dayErrorCard() const { return m_dayError; }
    [[nodiscard]] QWidget* cardsHost() const { return m_cardsHost; }
    [[nodiscard]] LinearProgress* refreshBar() const { return m_refreshBar; }
    [[nodiscard]] LoadingCard* loadingOverlay() const { return m_loadingCard; }
    [[nodiscard]] ViewStateStack* calendarStack() const { return m_calendarStack; }
    [[nodiscard]] WorkProgressBar* calendarProgress() const { return m_calendarProgress; }
    [[nodiscard]] VrataRangeList* vrataList() const { return m_vrataList; }
    [[nodiscard]] FestivalRangeList* festivalList() const { return m_festivalList; }
    [[nodiscard]] TransitEventRangeList* transitList() const { return m_transitList; }
    [[nodiscard]] ActionCard* menuCard() const { return m_menuCard; }

signals:
    // After every change of what the screen shows.
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The preferences count: a day cast under another ayanamsa or node has
    // other limbs and end times.
    struct DayKey {
        engine::CivilDate date;
        app::Place place;
        app::EngineArguments arguments;
        friend bool operator==(const DayKey&, const DayKey&) = default;
    };

    void buildUi();
    [[nodiscard]] QWidget* buildTodayPage(QWidget* parent);
    [[nodiscard]] QWidget* buildCalendarPage();
    void onControllerChanged();
    void reconcileOverlay();
    void setSelectedDate(const engine::CivilDate& date);
    void dropCalendars();
    void applyCalendars();
    void refreshView();
    void rebuildPlaceDropdown();
    void rebuildOverlayDropdown();
    // The day's cards are built once and filled with each day shown.
    void buildCards(QWidget* page);
    // While the first day loads: the slot's cards made and the hidden cards
    // polished in their window, so that the day's arrival only fills them.
    void prepareDayCards();
    void fillCards();
    // One column, or two from the wide breakpoint: moves the slot, never a card.
    void arrangeCards();
    // The cards placed in one column or two (left as they are when placed so).
    void placeCards(bool twoColumns);
    // The hidden cards as wide as the column that shows them.
    void fitCardsToColumn();
    // The calendar tabs' page, built on the first visit to one of them.
    void ensureCalendarPage();
    void refreshCalendarPage();
    void ensureDayErrorCard();
    void updateLoadingOverlay();
    void updateListHeights();
    void notify();

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    PanchangScreenDeps m_deps;
    app::CityLoader m_cityLoader;
    struct ShownDay {
        DayKey key;
        PanchangDay day;
    };
    Loadable<ShownDay> m_day;
    Loadable<PanchangCalendars> m_calendars;
    bool m_started = false;
    bool m_calendarsInterrupted = false;

    engine::CivilDate m_selectedDate;
    std::optional<app::Place> m_place;
    std::vector<app::Place> m_places;
    std::optional<QString> m_placesError;
    int m_tabIndex = 0;
    std::optional<std::string> m_overlayKundliId;
    std::optional<app::KundliProfile> m_overlayProfile; // as the calendars were computed for it
    std::optional<app::KundliProfile> m_scanOverlay; // the one the running scan computes for
    // Each list's first date once the user moved it (vratas, festivals,
    // transits); none opens it on today.
    std::array<std::optional<engine::CivilDate>, 3> m_spanStarts;
    CalendarRequest m_scanRequest; // the spans the running scan computes
    CalendarRequest m_shownRequest; // the spans of the calendars on view
    std::vector<std::pair<std::string, std::string>> m_overlayEntries; // id, name
    bool m_use24HourTime = false;
    app::ChartPreferences m_preferences; // as the day and calendars on view were asked for
    bool m_twoColumns = false;

    SectionHeader* m_header = nullptr;
    QToolButton* m_copyButton = nullptr;
    SegmentedButton* m_tabBar = nullptr;
    QStackedWidget* m_tabPages = nullptr;
    DayNavigator* m_navigator = nullptr;
    QVBoxLayout* m_placeHost = nullptr;
    PlaceDropdown<app::Place>* m_placeDropdown = nullptr;
    ErrorCard* m_dayError = nullptr;
    QVBoxLayout* m_todayColumn = nullptr;
    QWidget* m_cardsHost = nullptr;
    QGridLayout* m_cardsGrid = nullptr;
    bool m_cardsArranged = false;
    DaySummaryCard* m_summaryCard = nullptr;
    EssentialsCard* m_essentialsCard = nullptr;
    PositionsCard* m_positionsCard = nullptr;
    QPointer<PanchangDaySlot> m_slot;
    LinearProgress* m_refreshBar = nullptr;
    QPointer<LoadingCard> m_loadingCard;
    ViewStateStack* m_calendarStack = nullptr;
    WorkProgressBar* m_calendarProgress = nullptr;
    QStackedWidget* m_calendarPages = nullptr;
    VrataRangeList* m_vrataList = nullptr;
    FestivalRangeList* m_festivalList = nullptr;
    TransitEventRangeList* m_transitList = nullptr;
    QVBoxLayout* m_overlayHost = nullptr;
    PlaceDropdown<std::string>* m_overlayDropdown = nullptr;
    QLabel* m_overlayLine = nullptr;
    ActionCard* m_menuCard = nullptr;
};

} // namespace velari::screens
