/*
 * Drives the panchang screen through its public calls and checks both what it shows and what it
 * asks of its source. In most tests a fake source records the day and calendar requests, and a
 * settable clock decides which day is today. Checks between an action and settle() see the loading
 * state, while those after it see the result, so moving a line across settle() changes what is
 * tested. Days and calendars load separately: the day comes when the screen is shown, the
 * calendars when one of their tabs is. One test runs on the real engine instead of the fake
 * source.
 */
#include "screens/tools/panchang/panchang_screen.h"

#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/state/view_state_stack.h"
#include "screens/tools/panchang/calendar_range_lists.h"
#include "tests/screens/tools/panchang/panchang_test_support.h"
#include "tests/support/fake_router.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <ctime>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;
using engine::CivilDate;

namespace {

const CivilDate Today { 2026, 3, 10 };

// The screen gets lambdas that read now and picked from this fixture when they are called, so a
// test can change either while a screen is open. For the same reason a screen must not outlive the
// fixture.
class PanchangScreenTest : public ::testing::Test {
protected:
    // Lets pending work finish while the fixture's members still exist.
    void TearDown() override { settle(); }

    // Builds the screen without showing it, so a test can look at the state before the first load.
    // The source is shared, which lets the test read its requests and switch on failures later.
    std::unique_ptr<PanchangScreen> open(std::vector<app::Place> cities = { delhi(), pune() })
    {
        PanchangScreenDeps deps;
        deps.source = source;
        // The list is captured by value because the screen calls this after open() has returned.
        deps.cities = [cities] { return cities; };
        // Takes the place of the date dialog and answers at once with whatever picked holds at
        // that moment.
        deps.pickDate = [this](QWidget*, const QDate&) { return picked; };
        auto screen = std::make_unique<PanchangScreen>(
            fixture.servicesFor(router, [this] { return now; }), deps);
        // 1000 is below the 1400 at which the cards go into two columns, so tests start with one
        // column.
        screen->resize(1000, 900);
        return screen;
    }

    // Shows the screen and lets the first loads arrive.
    std::unique_ptr<PanchangScreen> openLoaded(std::vector<app::Place> cities = { delhi(), pune() })
    {
        auto screen = open(std::move(cities));
        screen->show();
        settle();
        return screen;
    }

    // An unknown label is a failure of its own. Returning false alone would let an expectation of
    // a disabled entry pass when the entry is not there at all.
    static bool enabled(const std::vector<ActionMenuItem>& items, const char* label)
    {
        for (const auto& item : items)
            if (item.label == label) return item.enabled;
        ADD_FAILURE() << "no menu entry " << label;
        return false;
    }

    ControllerFixture fixture;
    FakeRouter router;
    std::shared_ptr<FakePanchangSource> source = std::make_shared<FakePanchangSource>();
    // 09:30 in India.
    engine::Instant now = engine::instantFromCivilUtc({ 2026, 3, 10, 4, 0, 0, 0 });
    std::optional<QDate> picked;
};

TEST_F(PanchangScreenTest, FirstLoadPicksTheDefaultCityAndShowsTheDay)
{
    // Pune is second in the list, so seeing it proves that the saved default was used and not
    // simply the first city. It has to be set before the first load.
    fixture.controller->setDefaultCity(pune().name);
    auto screen = open();
    // The screen counts as loading from its construction, before it is shown, so the overlay is
    // there from the start.
    EXPECT_TRUE(screen->isLoading());
    ASSERT_NE(screen->loadingOverlay(), nullptr);
    EXPECT_EQ(screen->loadingOverlay()->message(), "Loading panchang...");
    screen->show();
    settle();

    ASSERT_TRUE(screen->place());
    EXPECT_EQ(screen->place()->name, pune().name);
    EXPECT_EQ(screen->selectedDate(), Today);
    ASSERT_TRUE(screen->panchang());
    ASSERT_TRUE(screen->dayTimings());
    EXPECT_FALSE(screen->isLoading());
    EXPECT_FALSE(screen->isRefreshing());
    EXPECT_EQ(screen->loadingOverlay(), nullptr);
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), QString::fromStdString(pune().name));
    EXPECT_TRUE(screen->cardsHost()->isVisibleTo(screen.get()));
    ASSERT_NE(screen->placeDropdown(), nullptr);
    EXPECT_EQ(screen->placeDropdown()->combo()->currentText(), QString::fromStdString(pune().name));
    // One request only: neither showing the screen nor the arrival of the city list asks for the
    // day twice.
    ASSERT_EQ(source->dayRequests.size(), 1U);
    EXPECT_EQ(source->dayRequests[0], Today);
}

// Showing the page starts its first load at once, before any frame: the
// city list and the day come on their lanes while the page lays out and
// paints, and a day that is quick to come is the page's first frame, with no
// loading state before it.
TEST_F(PanchangScreenTest, TheFirstLoadBeginsAsThePageIsShown)
{
    // Atomic because the city list is loaded on a lane of its own, and shared so that the counter
    // lives as long as any copy of the lambda.
    auto cityLoads = std::make_shared<std::atomic<int>>(0);
    PanchangScreenDeps deps;
    deps.source = source;
    deps.cities = [cityLoads] {
        ++*cityLoads;
        return std::vector<app::Place> { delhi(), pune() };
    };
    auto screen = std::make_unique<PanchangScreen>(
        fixture.servicesFor(router, [this] { return now; }), deps);
    screen->resize(1000, 900);
    // Construction alone must not load anything. The load belongs to show().
    EXPECT_EQ(*cityLoads, 0);
    screen->show();
    // No event has been handled yet: the city list is on its lane already.
    app::EngineExecutor::files().waitForIdle();
    EXPECT_EQ(*cityLoads, 1);
    // The city list has been read, but its result has not been handled on this thread yet, so the
    // screen still waits for its day.
    EXPECT_TRUE(screen->isLoading());

    ASSERT_TRUE(velari::test::waitUntil([&] { return screen->panchang() != nullptr; }));
    EXPECT_EQ(*cityLoads, 1);
    ASSERT_EQ(source->dayRequests.size(), 1U);
    EXPECT_EQ(source->dayRequests[0], Today);
}

TEST_F(PanchangScreenTest, TodayIsTheServicesNowOnThePlacesClock)
{
    // 18:00 UTC on 21 August 2027 is 23:30 in India, and 18:40 is 00:10 on
    // the 22nd there, while UTC and London are still on the 21st.
    now = engine::instantFromCivilUtc({ 2027, 8, 21, 18, 0, 0, 0 });
    auto screen = openLoaded();
    EXPECT_EQ(screen->selectedDate(), (CivilDate { 2027, 8, 21 }));
    ASSERT_EQ(source->dayRequests.size(), 1U);
    EXPECT_EQ(source->dayRequests[0], (CivilDate { 2027, 8, 21 }));

    now = engine::instantFromCivilUtc({ 2027, 8, 21, 18, 40, 0, 0 });
    // The clock has passed midnight in India, but the screen does not follow by itself. It stays
    // on the 21st, which is no longer today, until goToPanchangToday() reads the clock again.
    EXPECT_FALSE(screen->isSelectedDateToday());
    screen->goToPanchangToday();
    settle();
    EXPECT_EQ(screen->selectedDate(), (CivilDate { 2027, 8, 22 }));
    EXPECT_EQ(source->dayRequests.back(), (CivilDate { 2027, 8, 22 }));
}

TEST_F(PanchangScreenTest, AnUnknownDefaultCityTakesTheFirstOfTheList)
{
    // A default name that matches no city must not leave the screen without a place.
    fixture.controller->setDefaultCity(std::string("Atlantis"));
    auto screen = openLoaded();
    ASSERT_TRUE(screen->place());
    EXPECT_EQ(screen->place()->name, delhi().name);
}

TEST_F(PanchangScreenTest, AnEmptyCityListEndsInTheErrorCardWithoutTheOverlay)
{
    auto screen = openLoaded({});
    // Without a city there is no place to compute for, so no day is requested. The screen must
    // still leave its loading state, or the overlay would stay for good.
    EXPECT_FALSE(screen->place());
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(screen->loadingOverlay(), nullptr);
    ASSERT_TRUE(screen->errorText());
    EXPECT_TRUE(screen->dayErrorCard()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->dayErrorCard()->message(), *screen->errorText());
    EXPECT_NE(screen->dayErrorCard()->retryButton(), nullptr);
    EXPECT_EQ(screen->placeDropdown(), nullptr);
    EXPECT_TRUE(source->dayRequests.empty());
}

TEST_F(PanchangScreenTest, ChoosingAPlaceMakesItTheDefaultCity)
{
    auto screen = openLoaded();
    // A choice does two things: it is saved as the default city and it loads the day again for the
    // new place.
    screen->selectPanchangPlace(pune());
    settle();
    EXPECT_EQ(fixture.controller->defaultCity(), pune().name);
    EXPECT_EQ(source->dayPlaces.back(), pune().name);
    screen->selectPanchangPlace(std::nullopt); // ignored
    EXPECT_EQ(screen->place()->name, pune().name);
}

TEST_F(PanchangScreenTest, DayStepsAcrossADaylightSavingChangeMoveOneCalendarDay)
{
    const char* old = std::getenv("TZ");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    // 8 March has only 23 hours in New York. Taking 24 hours off midnight on the 9th would give
    // 23:00 on the 7th and skip the 8th, so a step has to count calendar days, not hours.
    setenv("TZ", "America/New_York", 1);
    tzset();
    {
        // The inner block destroys the screen before the time zone is put back.
        auto screen = openLoaded();
        picked = QDate(2026, 3, 7); // US clocks go forward on 8 March 2026
        screen->pickPanchangDate();
        screen->shiftPanchangDay(1);
        screen->shiftPanchangDay(1);
        settle();
        EXPECT_EQ(screen->selectedDate(), (CivilDate { 2026, 3, 9 }));
        // Two steps back without settling in between, so the second request is made before the
        // first has been answered.
        screen->shiftPanchangDay(-1);
        screen->shiftPanchangDay(-1);
        settle();
        // Every step sends its request, even one that is overtaken: the first load, the picked
        // 7th, then 8, 9 and back over 8 to 7.
        const std::vector<CivilDate> expected { Today, { 2026, 3, 7 }, { 2026, 3, 8 },
            { 2026, 3, 9 }, { 2026, 3, 8 }, { 2026, 3, 7 } };
        EXPECT_EQ(source->dayRequests, expected);
        // Only the newest of the quick steps is shown.
        ASSERT_TRUE(screen->panchang());
        EXPECT_EQ(screen->panchang()->date, (CivilDate { 2026, 3, 7 }));
        EXPECT_FALSE(screen->isRefreshing());
    }
    // A variable that was not set is removed again and not set to "", because an empty TZ is not
    // the same as none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(PanchangScreenTest, AFailedLoadForAnotherDateShowsTheErrorAlone)
{
    auto screen = openLoaded();
    // Only the 11th fails, so the first load of the 10th succeeds and leaves cards that could
    // wrongly stay on view.
    source->failDates.insert({ 2026, 3, 11 });
    screen->shiftPanchangDay(1);
    settle();
    ASSERT_TRUE(screen->errorText());
    EXPECT_EQ(screen->errorText()->toStdString(),
        "Could not complete the calculation. Please check the details and retry.");
    EXPECT_TRUE(screen->dayErrorCard()->isVisibleTo(screen.get()));
    // The old day's data must go, since the selected date is now the 11th and the cards would show
    // the 10th under it.
    EXPECT_FALSE(screen->panchang());
    EXPECT_FALSE(screen->dayTimings());
    EXPECT_FALSE(screen->cardsHost()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->isLoading());
    EXPECT_FALSE(screen->isRefreshing());

    // Retry after the engine recovers shows the day.
    source->failDates.clear();
    // Retry loads the selected date, the 11th, and does not go back to the last day that worked.
    screen->dayErrorCard()->retryButton()->click();
    settle();
    EXPECT_FALSE(screen->errorText());
    ASSERT_TRUE(screen->panchang());
    EXPECT_EQ(screen->panchang()->date, (CivilDate { 2026, 3, 11 }));
}

TEST_F(PanchangScreenTest, AFailedReloadOfTheSameDayKeepsTheCardsUnderTheError)
{
    auto screen = openLoaded();
    source->failAllDays = true;
    // Loading the same day again is a refresh, not a first load: the cards stay up meanwhile and
    // the overlay does not return.
    screen->loadPanchangDay();
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_FALSE(screen->isLoading());
    settle();
    EXPECT_TRUE(screen->errorText());
    // The cards still belong to the selected date, so a failed refresh adds the error and takes
    // nothing away. This is the difference from a failure on another date.
    ASSERT_TRUE(screen->panchang());
    EXPECT_EQ(screen->panchang()->date, Today);
    EXPECT_TRUE(screen->dayTimings());
    EXPECT_TRUE(screen->cardsHost()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->isRefreshing());
}

TEST_F(PanchangScreenTest, APendingTabOnTheFirstBuildOpensItAndLoadsTheCalendars)
{
    fixture.controller->setPendingPanchangTab(2);
    auto screen = open();
    // The pending tab is taken up during construction and cleared at once, so it cannot be applied
    // a second time.
    EXPECT_EQ(screen->tabIndex(), 2);
    EXPECT_FALSE(fixture.controller->pendingPanchangTab());
    screen->show();
    settle();
    ASSERT_TRUE(screen->calendars());
    // Opening on a calendar tab loads the calendars once, though both the pending tab and the
    // showing of the screen could ask for them.
    EXPECT_EQ(source->calendarCount(), 1U);
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::content);
    EXPECT_EQ(screen->festivalList()->model()->rowCount(), 1);
    // Each list opens on today.
    EXPECT_EQ(source->calendarRequests[0].festivals.first, Today);
    EXPECT_EQ(source->calendarRequests[0].vratas.first, Today);
}

TEST_F(PanchangScreenTest, APendingTabEqualToTheShownOneIsClearedToo)
{
    auto screen = openLoaded();
    // Tab 0 is already shown, so nothing moves, but the request must still be used up. If it
    // stayed, the next notification from the controller would pull the user from tab 1 back to 0.
    fixture.controller->setPendingPanchangTab(0);
    EXPECT_FALSE(fixture.controller->pendingPanchangTab());
    screen->selectPanchangTab(1);
    settle();
    // A later notification (here the screen's own place change) keeps the tab.
    screen->selectPanchangPlace(pune());
    settle();
    EXPECT_EQ(screen->tabIndex(), 1);
}

// The "Today" view is all a first visit builds: the calendar tabs' page, its
// lists and the overlay's choice of every saved kundli wait for their tab.
TEST_F(PanchangScreenTest, TheDayViewComesFirstAndTheCalendarPageWaitsForItsTab)
{
    app::KundliProfile k;
    k.id = "k-1";
    k.name = "K";
    k.birthDateTime = { 1990, 5, 1, 10, 0, 0, 0 };
    // Saved before the screen opens, so a missing dropdown below means that it has not been built
    // yet, not that there is nothing to choose.
    fixture.controller->saveProfile(k);
    auto screen = openLoaded();
    ASSERT_NE(screen->panchang(), nullptr);
    EXPECT_TRUE(screen->cardsHost()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->calendarStack(), nullptr);
    EXPECT_EQ(screen->vrataList(), nullptr);
    EXPECT_EQ(screen->overlayDropdown(), nullptr);
    EXPECT_EQ(source->calendarCount(), 0U);

    screen->selectPanchangTab(3);
    // The page is there as soon as the tab is selected, in its loading state, before any result
    // has arrived.
    ASSERT_NE(screen->calendarStack(), nullptr);
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::loading);
    ASSERT_NE(screen->overlayDropdown(), nullptr);
    // Entry 0 is the choice of no overlay, so the first kundli is at 1.
    EXPECT_EQ(screen->overlayDropdown()->combo()->itemText(1), "K");
    settle();
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::content);
    EXPECT_EQ(source->calendarCount(), 1U);
}

// Another day, and a narrow window after a wide one, change the cards'
// texts and places, not the cards.
TEST_F(PanchangScreenTest, AnotherDayFillsTheSameCards)
{
    auto screen = openLoaded();
    screen->resize(1400, 900);
    settle();
    ASSERT_TRUE(screen->isTwoColumnLayout());
    // A QPointer turns null when its widget is deleted. Together with the equal count at the end,
    // this shows that no widget was replaced, removed or added.
    std::vector<QPointer<QWidget>> before;
    for (QWidget* widget : screen->cardsHost()->findChildren<QWidget*>())
        before.emplace_back(widget);
    const auto heading = [&screen] {
        return screen->cardsHost()->findChild<QLabel*>("daySummaryHeading")->text();
    };
    const QString shown = heading();
    EXPECT_FALSE(shown.isEmpty());

    // Day and layout both change before the check, so neither path may rebuild the cards.
    screen->shiftPanchangDay(1);
    settle();
    screen->resize(1000, 900);
    settle();
    EXPECT_FALSE(screen->isTwoColumnLayout());
    EXPECT_EQ(source->dayRequests.back(), (CivilDate { 2026, 3, 11 }));
    EXPECT_EQ(heading(), shown); // the fixture's every day is a Tuesday's Chaturthi
    for (const QPointer<QWidget>& widget : before)
        EXPECT_FALSE(widget.isNull());
    EXPECT_EQ(screen->cardsHost()->findChildren<QWidget*>().size(), before.size());
}

TEST_F(PanchangScreenTest, CalendarsLoadOnceAndFollowAPlaceChange)
{
    auto screen = openLoaded();
    screen->selectPanchangTab(1);
    settle();
    // Leaves the calendars and comes back with nothing changed, which must use the loaded result
    // again.
    screen->selectPanchangTab(0);
    screen->selectPanchangTab(1);
    settle();
    EXPECT_EQ(source->calendarCount(), 1U); // a second visit does not recompute

    // On a calendar tab another place recomputes at once.
    screen->selectPanchangPlace(pune());
    settle();
    ASSERT_EQ(source->calendarCount(), 2U);
    EXPECT_EQ(source->calendarRequests[1].place.name, pune().name);
    EXPECT_EQ(screen->festivalList()->model()->rows()[0].title,
        QString::fromStdString("Festival of " + pune().name));

    // On "Today" the calendars go and wait for the next visit.
    screen->selectPanchangTab(0);
    screen->selectPanchangPlace(delhi());
    settle();
    EXPECT_FALSE(screen->calendars());
    EXPECT_EQ(source->calendarCount(), 2U);
    screen->selectPanchangTab(3);
    settle();
    EXPECT_EQ(source->calendarCount(), 3U);
    EXPECT_EQ(source->calendarRequests[2].place.name, delhi().name);
}

TEST_F(PanchangScreenTest, LeavingThePageStopsTheYearScanAndTheNextVisitRestartsIt)
{
    auto screen = openLoaded();
    screen->selectPanchangTab(2);
    // Checked without settling, because the scan has to be still running when the screen is
    // hidden.
    EXPECT_TRUE(screen->calendarsLoading());
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::loading);
    screen->hide();
    // Hiding cancels at once, without waiting for the scan to end.
    EXPECT_FALSE(screen->calendarsLoading());
    settle();
    EXPECT_FALSE(screen->calendars()); // the cancelled scan delivers nothing
    screen->show();
    settle();
    EXPECT_TRUE(screen->calendars());
    // Two requests: the cancelled one and the one that showing the screen again started.
    EXPECT_EQ(source->calendarCount(), 2U);
}

TEST_F(PanchangScreenTest, AFailedCalendarLoadShowsTheErrorWithRetry)
{
    auto screen = openLoaded();
    source->failCalendars = true;
    screen->selectPanchangTab(1);
    settle();
    EXPECT_FALSE(screen->calendarsLoading());
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::error);
    ASSERT_NE(screen->calendarStack()->errorCard(), nullptr);
    EXPECT_EQ(screen->calendarStack()->errorCard()->message().toStdString(),
        "Could not complete the calculation. Please check the details and retry.");
    // The source has to work again before the click, since retry sends a new request straight
    // away.
    source->failCalendars = false;
    screen->calendarStack()->errorCard()->retryButton()->click();
    settle();
    EXPECT_EQ(screen->calendarStack()->state(), ViewState::content);
    EXPECT_TRUE(screen->calendars());
}

TEST_F(PanchangScreenTest, TheOverlayLineNamesTheKundlisLagnaAndFollowsItsDeletion)
{
    app::KundliProfile k;
    k.id = "k-1";
    k.name = "K";
    k.birthDateTime = { 1990, 5, 1, 10, 0, 0, 0 };
    k.latitude = 18.52;
    k.longitude = 73.85;
    k.utcOffsetMinutes = 330;
    fixture.controller->saveProfile(k);
    // The overlay chart is cast under the user's preferences.
    app::ChartPreferences raman = app::DefaultChartPreferences;
    // Differs from the default on purpose, so the request below shows whether the saved
    // preferences reached it.
    raman.siderealMode = engine::SiderealMode::raman;
    fixture.controller->setChartPreferences(raman);

    auto screen = openLoaded();
    screen->selectPanchangTab(3);
    settle();
    ASSERT_NE(screen->overlayDropdown(), nullptr);
    EXPECT_EQ(screen->overlayDropdown()->combo()->itemText(0), "No natal overlay");
    // Without a chosen kundli there is no lagna to name, so the line is hidden.
    EXPECT_FALSE(screen->overlayLine()->isVisibleTo(screen.get()));
    screen->selectOverlayKundli(std::string("k-1"));
    settle();
    // The first request came with the tab, without an overlay. Choosing a kundli makes a second
    // one that carries it.
    EXPECT_EQ(source->calendarCount(), 2U);
    ASSERT_TRUE(source->calendarRequests[1].overlay);
    EXPECT_EQ(source->calendarRequests[1].preferences, raman);
    EXPECT_TRUE(screen->overlayLine()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->overlayLine()->text(), "Showing transits vs Taurus lagna");

    // The kundli is deleted while the day is on view, so the calendars find out only at the next
    // visit. That visit must ask without an overlay instead of using the deleted id.
    screen->selectPanchangTab(0);
    fixture.controller->deleteProfile("k-1");
    settle();
    screen->selectPanchangTab(3);
    settle();
    EXPECT_FALSE(screen->overlayKundliId());
    EXPECT_EQ(screen->overlayDropdown(), nullptr); // no kundli left to choose
    EXPECT_FALSE(screen->overlayLine()->isVisibleTo(screen.get()));
    EXPECT_FALSE(source->calendarRequests.back().overlay);
}

TEST_F(PanchangScreenTest, ADeletedOverlayKundliFallsBackToNoOverlay)
{
    // Two kundlis, so one is left after the deletion and the dropdown stays. This time the
    // calendar tab is open when its chosen kundli goes.
    for (const char* id : { "k-1", "k-2" }) {
        app::KundliProfile k;
        k.id = id;
        k.name = id;
        k.birthDateTime = { 1990, 5, 1, 10, 0, 0, 0 };
        fixture.controller->saveProfile(k);
    }
    auto screen = openLoaded();
    screen->selectPanchangTab(3);
    settle();
    screen->selectOverlayKundli(std::string("k-1"));
    settle();
    fixture.controller->deleteProfile("k-1");
    settle();
    ASSERT_NE(screen->overlayDropdown(), nullptr);
    // The choice falls back to no overlay and not to the remaining kundli, and the calendars are
    // asked for again to match.
    EXPECT_EQ(screen->overlayDropdown()->combo()->currentText(), "No natal overlay");
    EXPECT_FALSE(screen->overlayKundliId());
    EXPECT_FALSE(source->calendarRequests.back().overlay);
}

TEST_F(PanchangScreenTest, TwoColumnsFromTheWideBreakpointWithTimings)
{
    auto screen = openLoaded();
    // One pixel below the breakpoint and then exactly on it: 1399 keeps one column, 1400 gives
    // two.
    screen->resize(1399, 900);
    settle();
    EXPECT_FALSE(screen->isTwoColumnLayout());
    screen->resize(1400, 900);
    settle();
    EXPECT_TRUE(screen->isTwoColumnLayout());
}

TEST_F(PanchangScreenTest, TheMenuFollowsTheLoadAndTheDate)
{
    auto screen = open();
    screen->show();
    // Nothing has arrived yet, so there is no day to copy.
    EXPECT_FALSE(enabled(screen->menuItems(), "Copy panchang"));
    settle();
    EXPECT_TRUE(enabled(screen->menuItems(), "Copy panchang"));
    EXPECT_FALSE(enabled(screen->menuItems(), "Go to today"));
    EXPECT_TRUE(enabled(screen->menuItems(), "Pick date"));
    screen->shiftPanchangDay(1);
    EXPECT_FALSE(enabled(screen->menuItems(), "Copy panchang")); // refreshing
    // This entry depends on the selected date alone, so it changes with the step itself and does
    // not wait for the load.
    EXPECT_TRUE(enabled(screen->menuItems(), "Go to today"));
    settle();
    screen->shiftPanchangDay(-1);
    EXPECT_FALSE(enabled(screen->menuItems(), "Go to today"));
    settle();
    screen->shiftPanchangDay(-1);
    // Called while the step back is still loading. The return to today has to win over it.
    screen->goToPanchangToday();
    settle();
    EXPECT_EQ(screen->selectedDate(), Today);
    EXPECT_FALSE(enabled(screen->menuItems(), "Go to today"));
}

TEST_F(PanchangScreenTest, CopyPutsTheDayOnTheClipboard)
{
    auto screen = openLoaded();
    // Cleared first, so the text read below can only come from this copy.
    QApplication::clipboard()->clear();
    screen->copyPanchang();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("JYOTISH PANCHANG\n"));
    EXPECT_TRUE(copied.contains("Location: " + QString::fromStdString(delhi().name) + "\n"));
    // Only the date is compared. It comes from the fixture's now and not from the machine's clock.
    EXPECT_TRUE(copied.contains("Generated: 10 Mar 2026, "));
}

} // namespace

TEST_F(PanchangScreenTest, AnotherAyanamsaReplacesTheDayOnViewAndResetBringsLahiriBack)
{
    // The real engine: Raman's ayanamsa stands about 1.5° from Lahiri's, so
    // the day's yoga and nakshatra end at other times under it.
    const ScreenServices& services = fixture.servicesFor(router, [this] { return now; });
    // No source is set here, and the screen then computes its days with the engine from the
    // services.
    PanchangScreenDeps deps;
    deps.cities = [] { return std::vector<app::Place> { delhi() }; };
    PanchangScreen screen(services, deps);
    screen.resize(1000, 900);
    screen.show();
    ASSERT_TRUE(velari::test::waitUntil(
        [&] { return screen.panchang() != nullptr && !screen.isRefreshing(); }));

    // Asks the engine directly for the same day and place, turning the preferences into flags, and
    // so gives the expected result independently of the screen.
    const auto dayUnder = [&](engine::SiderealMode mode) {
        const app::ChartPreferences preferences
            = app::DefaultChartPreferences.copyWith({ .siderealMode = mode });
        return services.engine.engine().panchangOfDate(
            Today, locationOf(delhi()), app::engineArguments(preferences).flags);
    };
    const engine::Panchang lahiri = dayUnder(engine::SiderealMode::lahiri);
    const engine::Panchang raman = dayUnder(engine::SiderealMode::raman);
    // If the two days were equal, the waits below would be met without any reload and prove
    // nothing.
    ASSERT_NE(lahiri, raman);
    EXPECT_EQ(*screen.panchang(), lahiri);

    // No call is made on the screen itself: the change of preferences must reach it through the
    // controller and reload the day.
    fixture.controller->setChartPreferences(
        app::DefaultChartPreferences.copyWith({ .siderealMode = engine::SiderealMode::raman }));
    ASSERT_TRUE(
        velari::test::waitUntil([&] { return screen.panchang() && *screen.panchang() == raman; }));

    fixture.controller->resetChartPreferences();
    ASSERT_TRUE(
        velari::test::waitUntil([&] { return screen.panchang() && *screen.panchang() == lahiri; }));
}

// On a fixed clock of 17 December 2026 each list looks ahead from today:
// thirty days of vratas, twelve months of festivals and transit events; the
// bar moves a list by a month or a year and back to today.
TEST_F(PanchangScreenTest, TheListsOpenOnTodayAndLookAhead)
{
    now = engine::instantFromCivilUtc({ 2026, 12, 17, 4, 0, 0, 0 });
    auto screen = openLoaded();
    screen->selectPanchangTab(1);
    settle();
    ASSERT_TRUE(screen->calendars());
    ASSERT_EQ(source->calendarCount(), 1U);
    const CalendarRequest first = source->calendarRequests.back();
    // Both ends of a span count: 17 to 31 December is 15 days and 1 to 15 January another 15,
    // thirty in all.
    EXPECT_EQ(first.vratas, (CalendarSpan { { 2026, 12, 17 }, { 2027, 1, 15 } }));
    // Twelve months end on the day before the same date a year later, so 17 December 2026 runs to
    // 16 December 2027.
    EXPECT_EQ(first.festivals, (CalendarSpan { { 2026, 12, 17 }, { 2027, 12, 16 } }));
    EXPECT_EQ(first.transits, (CalendarSpan { { 2026, 12, 17 }, { 2027, 12, 16 } }));
    EXPECT_EQ(screen->vrataList()->spanLabel()->text(), "17 Dec 2026 – 15 Jan 2027");
    EXPECT_EQ(screen->transitList()->spanLabel()->text(), "17 Dec 2026 – 16 Dec 2027");
    // The button back to today is hidden while the list already starts there.
    EXPECT_FALSE(screen->vrataList()->stepButton("Today")->isVisibleTo(screen->vrataList()));

    // list is 0 for vratas, 1 for festivals and 2 for transits. The tab is one higher, because tab
    // 0 is the day view.
    struct Step {
        int list;
        const char* button;
        CalendarSpan span;
    };
    // The steps build on each other, and each list keeps its own start. The vratas go from 17
    // December 2026 to 17 January 2027, back a year to 17 January 2026 and then to today, while
    // the festivals and transits move from their own first spans.
    const Step steps[] = {
        { 0, "Next month", { { 2027, 1, 17 }, { 2027, 2, 15 } } },
        { 0, "Previous year", { { 2026, 1, 17 }, { 2026, 2, 15 } } },
        { 1, "Next year", { { 2027, 12, 17 }, { 2028, 12, 16 } } },
        { 2, "Previous month", { { 2026, 11, 17 }, { 2027, 11, 16 } } },
        { 0, "Today", { { 2026, 12, 17 }, { 2027, 1, 15 } } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        const std::array<CalendarRangeList*, 3> lists { screen->vrataList(), screen->festivalList(),
            screen->transitList() };
        CalendarRangeList* list = lists[static_cast<std::size_t>(step.list)];
        screen->selectPanchangTab(step.list + 1);
        settle();
        list->stepButton(step.button)->click();
        settle();
        ASSERT_TRUE(screen->calendars());
        const CalendarRequest& request = source->calendarRequests.back();
        // In the same order as lists, so that one index picks the list and its span in the
        // request.
        const CalendarSpan spans[] = { request.vratas, request.festivals, request.transits };
        EXPECT_EQ(spans[step.list], step.span);
        EXPECT_EQ(list->spanLabel()->text(), calendarSpanText(step.span));
    }
}

// An empty list names its span and the next event after it.
TEST_F(PanchangScreenTest, AnEmptyListNamesItsSpanAndTheNextEvent)
{
    now = engine::instantFromCivilUtc({ 2026, 12, 17, 4, 0, 0, 0 });
    // Set before the tab is opened, so the first calendars to arrive are already empty.
    source->emptyCalendars = true;
    auto screen = openLoaded();
    screen->selectPanchangTab(2);
    settle();
    ASSERT_TRUE(screen->calendars());
    EXPECT_TRUE(screen->festivalList()->isEmptyShown());
    // The next festival lies after the span's last day, 16 December 2027, so it can be named
    // without belonging to the list.
    EXPECT_EQ(screen->festivalList()->emptyLabel()->text(),
        "No festivals from 17 Dec 2026 to 16 Dec 2027.\nNext: Makar Sankranti on 05 Jan 2028.");
    // The vratas have no next event here, so the text ends after the span, with no second line.
    EXPECT_EQ(
        screen->vrataList()->emptyLabel()->text(), "No vratas from 17 Dec 2026 to 15 Jan 2027.");
}
