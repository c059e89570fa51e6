/*
 * Runs the home screen in a window with scripted data sources and a navigator that records routes
 * instead of following them. Tests set the clock and the profiles, build the screen, wait until
 * its cards have loaded, then press tiles or type a search and compare the texts shown and the
 * routes asked for. The sources answer on the engine's thread, so their call records are shared
 * under a mutex. The last tests swap in other engines: one that cannot start, to see failures and
 * retries, and a working one, to see a forecast open after the chart is cast.
 */
#include "screens/home/dashboard/home_screen.h"

#include "screens/home/dashboard/home_card_texts.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "screens/home/dashboard/dashboard_tiles.h"
#include "screens/home/dashboard/day_cards.h"
#include "screens/home/dashboard/forecast_cards.h"
#include "screens/home/dashboard/guru_tip_card.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/chips.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Sources that answer at once from what the test sets, and count and note
// their calls (they run on the engine lane).
struct ScriptedSources {
    // Guards the names, counters and city below, which the engine lane writes while a test may
    // read them. A test takes it before reading them.
    std::mutex mutex;
    std::vector<std::string> forecastFor; // profile names, in call order
    std::vector<std::string> transitsFor;
    int panchangCalls = 0;
    // Lets a test learn which place the screen chose as its city without knowing the default.
    std::optional<app::Place> panchangCity; // the city the last panchang was asked for
    int calendarCalls = 0;
    int tipCalls = 0;
    // The failure switches are atomic, so a test can flip them between loads without taking the
    // mutex.
    std::atomic<bool> failForecast { false };
    std::atomic<bool> failTransits { false };
    std::atomic<bool> failPanchang { false };
    std::atomic<bool> failCalendar { false };
    std::atomic<bool> failTip { false };
    std::vector<CalendarEntry> calendar { { { 2026, 12, 20 }, "Gita Jayanti" },
        { { 2026, 12, 30 }, "Ekadashi (Krishna)" } };

    // The functions keep a pointer to this object, so calls made long after the screen was built
    // still see the current switches and add to the same records. The object must therefore
    // outlive the loads.
    HomeSources sources()
    {
        HomeSources s;
        s.forecast = [this](const app::KundliProfile& p, const app::ChartPreferences&,
                         engine::InterpretationLocale, engine::Instant) {
            std::lock_guard lock(mutex);
            // The call is noted before the failure is thrown, so failed loads count as well.
            forecastFor.push_back(p.name);
            if (failForecast) throw std::runtime_error("forecast failed");
            return ForecastLines { "A day for " + p.name, "Career focus" };
        };
        s.transits = [this](const app::KundliProfile& p, const app::ChartPreferences&,
                         engine::InterpretationLocale, engine::Instant) {
            std::lock_guard lock(mutex);
            transitsFor.push_back(p.name);
            if (failTransits) throw std::runtime_error("transits failed");
            TransitSummary summary;
            // The profile's name is part of the answer, so a test can tell whose result a card
            // shows and catch one left over from another kundli.
            summary.highlight = "Saturn square your Moon (" + p.name + ")";
            summary.sadeSatiLine = "Sade Sati: Not active";
            summary.transitLines = { "Moon: Aries · H1", "Saturn: Pisces · H12",
                "Jupiter: Cancer · H4", "Mars: Leo · H5" };
            summary.gocharLines = { "Moon: g1", "Saturn: g2", "Jupiter: g3" };
            return summary;
        };
        s.panchang = [this](const app::Place& city, const app::ChartPreferences&, engine::Instant) {
            std::lock_guard lock(mutex);
            ++panchangCalls;
            panchangCity = city;
            if (failPanchang) throw std::runtime_error("panchang failed");
            PanchangSummary summary;
            summary.city = city;
            summary.clock = test::testPlaceZones().clockOf(city);
            summary.panchang.weekday = "Wednesday";
            summary.panchang.tithi = { 7, true, "Saptami" };
            summary.panchang.hinduMonth = "Margashirsha";
            summary.panchang.ritu = "Hemanta";
            summary.panchang.yoga = "Siddhi";
            summary.panchang.karana = "Vanija";
            summary.panchang.nakshatra = "Rohini";
            summary.panchang.pada = 2;
            // The period is handed over as already running, with empty instants; finding the
            // running one is tested with the texts.
            summary.currentChoghadiya
                = engine::DayPeriod { "Labh", "Day Choghadiya", {}, {}, true };
            return summary;
        };
        s.calendar = [this](const app::Place&, const app::ChartPreferences&, engine::Instant) {
            std::lock_guard lock(mutex);
            ++calendarCalls;
            if (failCalendar) throw std::runtime_error("calendar failed");
            return calendar;
        };
        s.tip = [this](const std::optional<app::KundliProfile>& first,
                    const std::optional<app::Place>&, const app::ChartPreferences&,
                    engine::InterpretationLocale, engine::Instant) {
            std::lock_guard lock(mutex);
            ++tipCalls;
            if (failTip) throw std::runtime_error("tip failed");
            // With a kundli the tip names it and has no Hindi text. Without one it has both
            // languages, which the Hindi check in the chips test reads.
            if (first) return engine::BilingualText { "Tip for " + first->name, "" };
            return engine::BilingualText { "Today: Shukla Saptami · Wednesday",
                "आज: Shukla Saptami · Wednesday" };
        };
        return s;
    }
};

engine::Instant localAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return engine::instantFromCivilLocal({ year, month, day, hour, minute, second, 0 });
}

// Owns the window and the scripted sources. The screen is a plain pointer because the window
// becomes its parent when build() adds it to the layout. A test that gives its screen services of
// its own deletes the screen before they go.
struct HomeScreenTest : ::testing::Test {
    wt::ScreenFixture fx;
    ScriptedSources scripted;
    HomeScreen* screen = nullptr;

    // The clock is set before a screen exists, so the first date chip reads 16 Dec 2026 and the
    // yearly tile names 2026.
    HomeScreenTest() { fx.services->setNow(localAt(2026, 12, 16, 9, 30)); }

    // Adds the screen to the window, gives it the width under test and handles the waiting events.
    // The cards may still be loading afterwards, so a test that reads results calls settleCards()
    // next.
    void build(int width = 1000)
    {
        screen = new HomeScreen(*fx.services, scripted.sources());
        fx.window->layout()->addWidget(screen);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
    }

    // The last argument rises with the number and the list shows the highest first: Person 6 leads
    // and the five rows end at Person 2. Persons 1 and 0 can then be reached by a search alone.
    void addSeven()
    {
        std::vector<app::KundliProfile> profiles;
        for (int i = 0; i < 7; ++i)
            profiles.push_back(wt::sampleProfile(
                "k" + std::to_string(i), "Person " + std::to_string(i), "Delhi, India", "", i));
        fx.addProfiles(profiles);
    }

    // Waits for every card to end its load.
    void settleCards()
    {
        // isLoading() is not enough by itself: a card that is still waiting out its delay shows
        // its loading text before the load begins. Both are checked. The texts must match the
        // cards to the letter, and the calendar's ends in a single ellipsis character, not three
        // dots.
        ASSERT_TRUE(velari::test::waitUntil([this] {
            velari::test::settle(1);
            // Without an active kundli the forecast and transit cards are hidden behind the prompt
            // tiles, so they are not waited for.
            const bool kundliCards = !screen->activeKundli()
                || (!screen->forecastCard()->load().isLoading()
                    && !screen->transitsCard()->load().isLoading()
                    && !screen->forecastCard()->lineTexts().contains("Loading...")
                    && !screen->transitsCard()->lineTexts().contains("Loading..."));
            return kundliCards && !screen->panchangCard()->load().isLoading()
                && !screen->panchangCard()->lineTexts().contains("Loading panchang...")
                && !screen->calendarCard()->load().isLoading()
                && !screen->calendarCard()->lineTexts().contains("Loading…")
                && !screen->tipCard()->load().isLoading();
        }));
    }

    // Sets the text as a whole and handles the waiting events, so the filtered list and the new
    // active kundli can be read right after the call.
    void search(const QString& text)
    {
        screen->searchField()->setText(text);
        wt::processEvents();
    }

    // Empty when no route has been asked for since the list was last cleared.
    std::optional<wt::RecordedRoute> lastRoute() const { return fx.navigator.lastRoute(); }
};

QStringList tileTitles(const QuickActionGrid& grid)
{
    QStringList titles;
    for (AppCard* tile : grid.tiles())
        titles << tile->accessibleName();
    return titles;
}

} // namespace

TEST_F(HomeScreenTest, TheGreetingTurnsAtNoonAndAtFive)
{
    struct Case {
        int hour, minute;
        const char* greeting;
    };
    // Both sides of each turn are tried: 11:59 is still morning and 12:00 afternoon, 16:59 still
    // afternoon and 17:00 evening.
    for (const Case& c : { Case { 11, 59, "Good morning" }, Case { 12, 0, "Good afternoon" },
             Case { 16, 59, "Good afternoon" }, Case { 17, 0, "Good evening" } }) {
        SCOPED_TRACE(c.greeting);
        fx.services->setNow(localAt(2026, 12, 16, c.hour, c.minute));
        // A new screen is built for each time, so the greeting comes from its first reading of the
        // clock. It has no parent, so it is deleted by hand.
        auto* home = new HomeScreen(*fx.services, scripted.sources());
        EXPECT_EQ(home->header()->greeting(), c.greeting);
        delete home;
    }
}

// The greeting speaks to the kundli the page shows, or to no one; never to
// the app, whose name stands above it.
TEST_F(HomeScreenTest, TheGreetingNamesTheShownKundliOrNoOne)
{
    build(1000);
    // The hour is read on the default city's clock; the words follow it.
    const QString alone = screen->header()->greeting();
    EXPECT_TRUE(QStringList({ "Good morning", "Good afternoon", "Good evening" }).contains(alone))
        << alone.toStdString();
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    wt::processEvents();
    ASSERT_TRUE(screen->activeKundli().has_value());
    EXPECT_EQ(screen->header()->greeting(), alone + ", Asha");
    EXPECT_FALSE(screen->header()->greeting().contains("Velari"));

    // A name of nothing but spaces counts as no name, so no comma is left hanging.
    EXPECT_EQ(homeGreeting(17, QString("  ")), "Good evening");
    EXPECT_EQ(homeGreeting(12, std::nullopt), "Good afternoon");
}

TEST_F(HomeScreenTest, TheChipsNameTheDateTheCityAndTheCount)
{
    build(800);
    // There is no city chip until a default city has been set. Once there is one, it stands
    // between the date and the count.
    EXPECT_EQ(screen->header()->chipTexts(), (QStringList { "16 Dec 2026", "0 kundlis" }));
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    EXPECT_EQ(screen->header()->chipTexts(), (QStringList { "16 Dec 2026", "1 kundli" }));
    fx.controller->setDefaultCity(std::string("Mumbai"));
    fx.addProfiles({ wt::sampleProfile("b", "Bina", "Pune, India") });
    EXPECT_EQ(
        screen->header()->chipTexts(), (QStringList { "16 Dec 2026", "Mumbai", "2 kundlis" }));
}

TEST_F(HomeScreenTest, TheCreateCardOpensTheWizardOrTheKundliList)
{
    build();
    screen->createCard()->setFocus();
    // Return on the card does what its first action does. The second action is called directly and
    // must ask for the tab instead.
    QTest::keyClick(screen->createCard(), Qt::Key_Return);
    EXPECT_EQ(lastRoute()->name, "wizard");
    const auto& actions = screen->createCard()->actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].label, "Create kundli");
    EXPECT_EQ(actions[1].label, "Go to Kundli list");
    actions[1].onSelected();
    EXPECT_EQ(lastRoute()->name, "tab");
    EXPECT_EQ(lastRoute()->index, 2);
}

TEST_F(HomeScreenTest, WithoutKundlisTheListInvitesAndThePromptTilesCreate)
{
    build();
    // isVisibleTo asks whether the widget would show if the screen did, so the answer does not
    // depend on the window being on display.
    EXPECT_FALSE(screen->searchField()->isVisibleTo(screen));
    EXPECT_EQ(screen->recentHeading()->text(), "Recent kundlis");
    EXPECT_FALSE(screen->manageAllButton()->isVisibleTo(screen));
    ASSERT_NE(screen->recentEmptyState(), nullptr);
    EXPECT_EQ(screen->recentEmptyState()->titleLabel()->text(), "No saved kundlis yet");
    auto* create = screen->recentEmptyState()->findChild<QPushButton*>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), "Create Kundli");
    create->click();
    EXPECT_EQ(lastRoute()->name, "wizard");

    // The two prompt tiles stand where the forecast and transit cards would be, under the same
    // titles. With no kundli to open, pressing one leads to the wizard.
    ASSERT_EQ(screen->promptTiles().size(), 2u);
    EXPECT_TRUE(screen->promptTiles()[0]->isVisibleTo(screen));
    EXPECT_FALSE(screen->forecastCard()->isVisibleTo(screen));
    EXPECT_EQ(screen->promptTiles()[0]->accessibleName(), "Personal Forecast");
    EXPECT_EQ(screen->promptTiles()[1]->accessibleName(), "Today's Transits");
    // The create button above has already recorded a wizard route. Clearing the list makes sure
    // the next one comes from the tile.
    fx.navigator.routes.clear();
    screen->promptTiles()[1]->setFocus();
    QTest::keyClick(screen->promptTiles()[1], Qt::Key_Space);
    EXPECT_EQ(lastRoute()->name, "wizard");

    // Numerology and calculators open without a kundli.
    screen->quickActions()->tiles()[5]->actions()[0].onSelected();
    EXPECT_EQ(lastRoute()->id, "numerology");
    EXPECT_FALSE(lastRoute()->profile);
}

TEST_F(HomeScreenTest, TheRecentListShowsFiveOfSevenAndASearchCanMatchNothing)
{
    addSeven();
    build();
    EXPECT_EQ(screen->recentHeading()->text(), "Recent kundlis (5 of 7)");
    EXPECT_EQ(screen->recentRows().size(), 5u);
    EXPECT_TRUE(screen->manageAllButton()->isVisibleTo(screen));
    screen->manageAllButton()->click();
    EXPECT_EQ(lastRoute()->name, "tab");
    EXPECT_EQ(lastRoute()->index, 2);

    // A search without a match keeps the total in the heading and offers no create button, unlike
    // the list with nothing saved. It also leaves the page without an active kundli, so the prompt
    // tiles return although seven are saved.
    search("nobody");
    EXPECT_EQ(screen->recentHeading()->text(), "Recent kundlis (0 of 7)");
    ASSERT_NE(screen->recentEmptyState(), nullptr);
    EXPECT_EQ(screen->recentEmptyState()->titleLabel()->text(), "No matches");
    EXPECT_EQ(screen->recentEmptyState()->findChild<QPushButton*>(), nullptr);
    EXPECT_FALSE(screen->activeKundli());
    EXPECT_TRUE(screen->promptTiles()[0]->isVisibleTo(screen));

    // A search that finds only an older kundli makes it the active one.
    search("person 1");
    ASSERT_TRUE(screen->activeKundli());
    EXPECT_EQ(screen->activeKundli()->name, "Person 1");
    // The tile passes on the active kundli, which is now the one the search found and not the
    // newest.
    screen->quickActions()->tiles()[6]->actions()[0].onSelected();
    EXPECT_EQ(lastRoute()->id, "calculators");
    ASSERT_TRUE(lastRoute()->profile);
    EXPECT_EQ(lastRoute()->profile->name, "Person 1");
}

TEST_F(HomeScreenTest, ARowOpensItsChartAndItsMatchGoesToTheMatchTab)
{
    addSeven();
    build();
    KundliListRow* row = screen->recentRows().front();
    row->card()->setFocus();
    QTest::keyClick(row->card(), Qt::Key_Return);
    EXPECT_EQ(lastRoute()->name, "chart");
    EXPECT_EQ(lastRoute()->profile->name, "Person 6");
    EXPECT_FALSE(lastRoute()->tab); // the settings' default tab
    // The entry is looked up by its label, so its place in the row's menu may change without
    // breaking the test.
    for (const ActionMenuItem& item : row->card()->actions())
        if (item.label == "Match") item.onSelected();
    EXPECT_EQ(lastRoute()->name, "tab");
    EXPECT_EQ(lastRoute()->index, 4);
    // The match tab is opened by its number; the kundli to match is left with the controller as
    // the first partner.
    ASSERT_TRUE(fx.controller->pendingMatchPartnerA());
    EXPECT_EQ(fx.controller->pendingMatchPartnerA()->name, "Person 6");
}

TEST_F(HomeScreenTest, QuickActionsKeepTheirOrderInTwoColumnsAndFourFrom1400)
{
    // 1399 is the last width with two columns of tiles and a single page column; one pixel more
    // gives four and two.
    build(1399);
    EXPECT_EQ(tileTitles(*screen->quickActions()),
        (QStringList { "New Kundli", "Panchang", "Match", "Prashna", "Guides", "Numerology",
            "Calculators", "Wedding dates" }));
    EXPECT_EQ(screen->quickActions()->columns(), 2);
    EXPECT_FALSE(screen->isTwoColumn());
    wt::showAtWidth(fx.window.get(), 1400, 900);
    wt::processEvents();
    EXPECT_EQ(screen->quickActions()->columns(), 4);
    EXPECT_TRUE(screen->isTwoColumn());

    // One expected route per tile. Tab routes are told apart by their index and tool routes by
    // their id; the field that a route does not use stays 0 or empty.
    struct Case {
        int tile;
        const char* route;
        int index;
        const char* id;
    };
    // Each is reached by the keyboard (Tab, then Return) and by the mouse, at
    // both widths: the drawer's Guides, Calculators, Prashna, Numerology and
    // Wedding dates are all here.
    for (const int width : { 900, 1400 }) {
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        for (const Case& c : { Case { 0, "wizard", 0, "" }, Case { 1, "tab", 3, "" },
                 Case { 2, "tab", 4, "" }, Case { 3, "tool", 0, "prashna" },
                 Case { 4, "tool", 0, "helpGuides" }, Case { 5, "tool", 0, "numerology" },
                 Case { 6, "tool", 0, "calculators" }, Case { 7, "tool", 0, "marriageMuhurta" } }) {
            SCOPED_TRACE(std::to_string(width) + " " + std::to_string(c.tile));
            AppCard* tile = screen->quickActions()->tiles()[static_cast<std::size_t>(c.tile)];
            EXPECT_TRUE(tile->focusPolicy() & Qt::TabFocus);
            tile->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tile, Qt::Key_Return);
            EXPECT_EQ(lastRoute()->name, c.route);
            EXPECT_EQ(lastRoute()->index, c.index);
            EXPECT_EQ(lastRoute()->id, c.id);
            // Cleared between the key and the click, so a click that does nothing cannot pass on
            // the route the key left behind.
            fx.navigator.routes.clear();
            QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
            ASSERT_TRUE(lastRoute());
            EXPECT_EQ(lastRoute()->name, c.route);
            // The first menu entry is built from the tile's title, as in "Open Panchang", so menu
            // and title must change together.
            EXPECT_EQ(tile->actions().front().label, "Open " + tile->accessibleName());
        }
    }
}

TEST_F(HomeScreenTest, TheHeaderShowsBelow900AndAgainFrom1400)
{
    build(899);
    EXPECT_TRUE(screen->headerRow()->isVisibleTo(screen));
    // The header is hidden from 900 to 1399 and shown on either side. The last step goes from 1400
    // straight down to 899, so it also checks that the row survives a jump across the hidden
    // range.
    for (const auto& [width, shown] : { std::pair { 900, false }, std::pair { 1399, false },
             std::pair { 1400, true }, std::pair { 899, true } }) {
        SCOPED_TRACE(width);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        EXPECT_EQ(screen->headerRow()->isVisibleTo(screen), shown);
    }
}

TEST_F(HomeScreenTest, EachCardShowsItsResult)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    // Looked at before the event loop runs, so the card's delay cannot have
    // passed however long the build took.
    screen = new HomeScreen(*fx.services, scripted.sources());
    fx.window->layout()->addWidget(screen);
    fx.window->resize(1000, 900);
    fx.window->show();
    // The loading text must stand there from the start, before the sources have been asked for
    // anything.
    EXPECT_EQ(screen->forecastCard()->lineTexts(), QStringList { "Loading..." });
    settleCards();
    EXPECT_EQ(
        screen->forecastCard()->lineTexts(), (QStringList { "A day for Asha", "Career focus" }));
    // The card shows a selection: the highlight, the Sade Sati line, the first two of four transit
    // lines and the first two of three gochar lines. The copied text is where the full lists go.
    EXPECT_EQ(screen->transitsCard()->lineTexts(),
        (QStringList { "Saturn square your Moon (Asha)", "Sade Sati: Not active",
            "Moon: Aries · H1", "Saturn: Pisces · H12", "Moon: g1", "Saturn: g2" }));
    const QStringList panchang = screen->panchangCard()->lineTexts();
    // The five lines checked come first; the card may add more after them, so the size is a lower
    // bound.
    ASSERT_GE(panchang.size(), 5);
    EXPECT_EQ(panchang[0], "Wednesday · Shukla Saptami");
    EXPECT_EQ(panchang[1], "Margashirsha · Hemanta");
    EXPECT_EQ(panchang[2], "Siddhi · Vanija · Rohini P2");
    // This line is made from the tithi's number and its half of the month: 7 in the bright half
    // reads 7/15.
    EXPECT_EQ(panchang[3], "Shukla Paksha · Tithi 7/15");
    EXPECT_EQ(panchang[4], "Now: Labh (Day Choghadiya)");
    EXPECT_EQ(screen->calendarCard()->lineTexts(),
        (QStringList { "20 Dec 2026 · Gita Jayanti", "30 Dec 2026 · Ekadashi (Krishna)" }));
    EXPECT_EQ(screen->tipCard()->tipText(), "Tip for Asha");
    // The year comes from the clock set by the fixture, not from the computer's date.
    EXPECT_EQ(screen->teaserTile()->accessibleName(), "Yearly forecast 2026");

    // The copy entries appear once there is something to copy.
    QStringList transitActions;
    // The label list is compared as a whole, so an extra or missing entry fails as well.
    for (const ActionMenuItem& item : screen->transitsCard()->card()->actions())
        transitActions << item.label;
    EXPECT_EQ(transitActions, (QStringList { "Open Transits", "Copy transit summary" }));

    // The transits card opens the chart's Analysis tab on its Transits page.
    screen->transitsCard()->tap();
    EXPECT_EQ(lastRoute()->name, "chart");
    EXPECT_EQ(lastRoute()->tab, app::DefaultChartTab::analysis);
    // Index 3 picks the Transits page inside the Analysis tab; without it the route would name the
    // tab alone.
    EXPECT_EQ(lastRoute()->index, 3);
}

TEST_F(HomeScreenTest, FailuresShowEachCardsTextAndTheRetryingCardsLoadAgain)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    // The switches are set before the screen is built, so the very first loads fail.
    scripted.failForecast = scripted.failTransits = scripted.failPanchang = true;
    scripted.failCalendar = scripted.failTip = true;
    build();
    settleCards();
    const QString generic = "Something went wrong. Please try again.";
    // The cards differ on purpose. Transits and panchang retry on a tap and say so; the forecast
    // shows the reason without a hint; the calendar has a fixed text of its own; the tip hides the
    // failure behind the general invitation.
    EXPECT_EQ(screen->forecastCard()->lineTexts(), QStringList { generic });
    EXPECT_EQ(screen->transitsCard()->lineTexts(), QStringList { generic + " Click to retry." });
    EXPECT_EQ(screen->panchangCard()->lineTexts(), QStringList { generic + " Click to retry." });
    EXPECT_EQ(screen->calendarCard()->lineTexts(), QStringList { "Could not load calendar" });
    EXPECT_EQ(screen->tipCard()->tipText(), "Ask Velari Guru for personalized daily guidance.");

    scripted.failTransits = scripted.failPanchang = false;
    // The same tap opens a route on a loaded card, so the number of routes is kept to show that on
    // a failed card it loads again and goes nowhere.
    const std::size_t before = fx.navigator.routes.size();
    screen->transitsCard()->tap();
    screen->panchangCard()->tap();
    settleCards();
    EXPECT_EQ(fx.navigator.routes.size(), before); // a retry, not a route
    EXPECT_EQ(screen->transitsCard()->lineTexts().front(), "Saturn square your Moon (Asha)");
    EXPECT_EQ(screen->panchangCard()->lineTexts().front(), "Wednesday · Shukla Saptami");
}

TEST_F(HomeScreenTest, ASearchThatChangesTheActiveKundliReloadsItsCards)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India", "", 1),
        wt::sampleProfile("b", "Bina", "Pune, India", "", 2) });
    build();
    settleCards();
    // Bina has the higher last argument and so is the active kundli before the search.
    EXPECT_EQ(screen->forecastCard()->lineTexts().front(), "A day for Bina");
    search("asha");
    // The old result goes at once; the new one follows.
    EXPECT_EQ(screen->forecastCard()->lineTexts(), QStringList { "Loading..." });
    EXPECT_EQ(screen->transitsCard()->lineTexts(), QStringList { "Loading..." });
    settleCards();
    EXPECT_EQ(screen->forecastCard()->lineTexts().front(), "A day for Asha");
    EXPECT_EQ(screen->transitsCard()->lineTexts().front(), "Saturn square your Moon (Asha)");
    // The search itself does not reload the city cards.
    std::lock_guard lock(scripted.mutex);
    EXPECT_EQ(scripted.panchangCalls, 1);
    // One call for each kundli in this order: the search asked again for the new one and did not
    // repeat the old one.
    EXPECT_EQ(scripted.forecastFor, (std::vector<std::string> { "Bina", "Asha" }));
}

// Every widget inside the given cards, watched for deletion.
std::vector<QPointer<QWidget>> widgetsOf(const std::vector<QWidget*>& cards)
{
    // The cards themselves are not in the list, just what is inside them at any depth. A QPointer
    // turns null when its widget is deleted, which is how the test below notices a rebuilt card.
    std::vector<QPointer<QWidget>> widgets;
    for (QWidget* card : cards)
        for (QWidget* widget : card->findChildren<QWidget*>())
            widgets.emplace_back(widget);
    return widgets;
}

TEST_F(HomeScreenTest, NewDataFillsTheCardsWidgetsInPlace)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India", "", 1),
        wt::sampleProfile("b", "Bina", "Pune, India", "", 2) });
    build();
    settleCards();
    const std::vector<QWidget*> cards { screen->panchangCard(), screen->calendarCard(),
        screen->forecastCard(), screen->transitsCard(), screen->teaserTile() };
    // Taken after the first load, when the cards hold the widgets they need for a result. The
    // failure, the retry and the new kundli must all make do with these.
    const std::vector<QPointer<QWidget>> before = widgetsOf(cards);
    const QStringList panchangLines = screen->panchangCard()->lineTexts();

    // Other preferences load every card again; the city's day fails, then
    // loads on its retry, and another kundli's forecasts follow a search.
    scripted.failPanchang = true;
    app::ChartPreferences raman = app::DefaultChartPreferences;
    // A different sidereal mode changes the results, so the cards have to load again though the
    // kundli and the city stay the same.
    raman.siderealMode = engine::SiderealMode::raman;
    fx.controller->setChartPreferences(raman);
    settleCards();
    EXPECT_EQ(screen->panchangCard()->lineTexts(),
        QStringList { "Something went wrong. Please try again. Click to retry." });
    scripted.failPanchang = false;
    // The tap retries the panchang while the search starts new forecasts, so both kinds of reload
    // are under way together before the wait.
    screen->panchangCard()->tap();
    search("asha");
    settleCards();

    EXPECT_EQ(screen->panchangCard()->lineTexts(), panchangLines);
    EXPECT_EQ(screen->forecastCard()->lineTexts().front(), "A day for Asha");
    EXPECT_EQ(screen->teaserTile()->accessibleName(), "Yearly forecast 2026");
    // No widget of a card was taken down, and none was added.
    for (const QPointer<QWidget>& widget : before)
        EXPECT_FALSE(widget.isNull());
    // None of the old widgets is gone and the number is unchanged, so together the two checks mean
    // that these are the same widgets.
    EXPECT_EQ(widgetsOf(cards).size(), before.size());
}

TEST_F(HomeScreenTest, ADeletedKundlisForecastGoesWithIt)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India", "", 1),
        wt::sampleProfile("b", "Bina", "Pune, India", "", 2) });
    build();
    settleCards();
    // The active kundli is deleted. Its result must leave the card at once, before the next
    // kundli's has arrived, so the first check runs before settleCards().
    fx.controller->deleteProfile("b");
    wt::processEvents();
    EXPECT_NE(screen->forecastCard()->lineTexts().front(), "A day for Bina");
    settleCards();
    EXPECT_EQ(screen->forecastCard()->lineTexts().front(), "A day for Asha");
    // With the last kundli gone the card gives way to the prompt tile, as on a page that never had
    // one.
    fx.controller->deleteProfile("a");
    wt::processEvents();
    EXPECT_FALSE(screen->forecastCard()->isVisibleTo(screen));
    EXPECT_TRUE(screen->promptTiles()[0]->isVisibleTo(screen));
}

TEST_F(HomeScreenTest, ANewDayRebuildsTheHeaderAndReloadsEveryCard)
{
    // The day turns at the default city's midnight, not at the computer's.
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    build();
    settleCards();
    std::optional<app::Place> city;
    {
        std::lock_guard lock(scripted.mutex);
        // Copied out under the lock, as the source writes it on the engine lane.
        city = scripted.panchangCity;
    }
    ASSERT_TRUE(city);
    const engine::CivilDateTime cityMidnight { 2026, 12, 17, 0, 0, 0, 0 };
    // Midnight of 17 December is worked out on the clock of the city the screen really used, so
    // the test passes in whatever time zone the computer is set to.
    const engine::Instant midnight
        = velari::test::testPlaceZones().clockOf(*city).instantOf(cityMidnight);
    fx.services->setNow(midnight - std::chrono::seconds(30));
    // Half a minute before midnight the check must leave the date alone. Settling afterwards lets
    // any load it may have started end before the counts are taken.
    screen->checkDay();
    settleCards();
    EXPECT_EQ(screen->header()->chipTexts().front(), "16 Dec 2026");
    struct Counts {
        int panchang, calendar, tip;
        std::size_t forecast, transits;
    };
    // Takes all five counts under one lock, so they belong to the same moment.
    const auto counts = [&] {
        std::lock_guard lock(scripted.mutex);
        return Counts { scripted.panchangCalls, scripted.calendarCalls, scripted.tipCalls,
            scripted.forecastFor.size(), scripted.transitsFor.size() };
    };
    const Counts before = counts();

    fx.services->setNow(midnight + std::chrono::seconds(1));
    screen->checkDay();
    // The date chip changes within the call itself; the cards follow once their loads have ended.
    EXPECT_EQ(screen->header()->chipTexts().front(), "17 Dec 2026");
    settleCards();
    const Counts after = counts();
    // Exactly one more call per source: a card that missed the new day gives 0 more, one that
    // loads twice gives 2.
    EXPECT_EQ(after.panchang, before.panchang + 1);
    EXPECT_EQ(after.calendar, before.calendar + 1);
    EXPECT_EQ(after.tip, before.tip + 1);
    EXPECT_EQ(after.forecast, before.forecast + 1);
    EXPECT_EQ(after.transits, before.transits + 1);
}

TEST_F(HomeScreenTest, TheGuruChipsAskInEnglishInEveryLocale)
{
    for (const app::InterpretationLanguage language : { app::InterpretationLanguage::en,
             app::InterpretationLanguage::hi, app::InterpretationLanguage::bilingual }) {
        app::AppSettings settings = fx.controller->settings();
        settings.interpretationLanguage = language;
        fx.setSettings(settings);
        // The screen is built in the first turn and kept, so Hindi and bilingual reach a page that
        // is already open through the settings change.
        if (screen == nullptr) build();
        fx.navigator.routes.clear();
        // The labels follow the language, but the questions sent must not: the routes below expect
        // the English words in all three turns.
        const auto& chips = screen->tipCard()->chips();
        ASSERT_EQ(chips.size(), 3u);
        chips[0]->click();
        EXPECT_EQ(lastRoute()->name, "guru");
        EXPECT_EQ(lastRoute()->id, "How is my day today?");
        chips[1]->click();
        EXPECT_EQ(lastRoute()->id, "Today's panchang");
        // This chip has no question, so it opens the Guru's tab instead of sending one.
        chips[2]->click();
        EXPECT_EQ(lastRoute()->name, "tab");
        EXPECT_EQ(lastRoute()->index, 1);
    }
    // In Hindi, without a kundli, the tip reads the Hindi form.
    app::AppSettings settings = fx.controller->settings();
    settings.interpretationLanguage = app::InterpretationLanguage::hi;
    fx.setSettings(settings);
    settleCards();
    EXPECT_EQ(screen->tipCard()->tipText(), "आज: Shukla Saptami · Wednesday");
    EXPECT_EQ(screen->tipCard()->chips()[0]->text(), "आज मेरा दिन कैसा रहेगा?");
}

TEST_F(HomeScreenTest, AFailedForecastOpenerSaysWhyInASnackbar)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    // The fixture's engine has never started and cannot find a documents
    // folder: its start fails.
    app::JyotishService broken(std::make_unique<engine::Jyotish>(),
        app::EphemerisFolders { "/nonexistent",
            []() -> std::filesystem::path { throw std::runtime_error("no documents folder"); },
            "/nonexistent" });
    velari::test::TestScreenServices services(*fx.controller, broken, fx.navigator);
    // The scripted sources still answer, so the cards load; it is opening the daily forecast that
    // needs the broken engine.
    auto* home = new HomeScreen(services, scripted.sources());
    fx.window->layout()->addWidget(home);
    wt::showAtWidth(fx.window.get(), 1000, 900);
    home->openDailyForecast(fx.controller->profiles().front());
    // The failure comes back from the engine's thread, so the events have to run until the
    // snackbar has a text.
    ASSERT_TRUE(velari::test::waitUntil([&] {
        velari::test::settle(1);
        return !wt::snackbarText(fx.window.get()).isEmpty();
    }));
    EXPECT_TRUE(wt::snackbarText(fx.window.get()).startsWith("Jyotish init failed: "));
    // A failed start must not open the page: the message is all that the user gets.
    EXPECT_EQ(fx.navigator.routes.size(), 0u);
    // Deleted here because the services and the engine it uses are locals of this test and would
    // otherwise go before the window does.
    delete home;
}

TEST_F(HomeScreenTest, AfterAFailedEngineStartTheCardsSayWhyAndARetryStartsAgain)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    app::JyotishService broken(std::make_unique<engine::Jyotish>(),
        app::EphemerisFolders { "/nonexistent",
            []() -> std::filesystem::path { throw std::runtime_error("no documents folder"); },
            "/nonexistent" });
    velari::test::TestScreenServices services(*fx.controller, broken, fx.navigator);
    // Uses the sources that the real engine feeds, not the scripted ones, so the reason in the
    // cards has come all the way from the failed start.
    screen = new HomeScreen(services, engineHomeSources(broken, velari::test::testPlaceZones()));
    fx.window->layout()->addWidget(screen);
    wt::showAtWidth(fx.window.get(), 1000, 900);
    settleCards();
    const QStringList forecast = screen->forecastCard()->lineTexts();
    ASSERT_EQ(forecast.size(), 1);
    EXPECT_TRUE(forecast.front().startsWith("Jyotish init failed: "));
    // The forecast card does not load again on a tap, so it must not promise to.
    EXPECT_FALSE(forecast.front().contains("Click to retry"));
    for (const QStringList& lines :
        { screen->transitsCard()->lineTexts(), screen->panchangCard()->lineTexts() }) {
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.front().startsWith("Jyotish init failed: "));
        EXPECT_TRUE(lines.front().endsWith(" Click to retry."));
        // The reason reads as a sentence before the hint.
        const QString reason = lines.front().chopped(QStringLiteral(" Click to retry.").size());
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_TRUE(QStringLiteral(".!?").contains(reason.back())) << reason.toStdString();
        EXPECT_TRUE(reason.startsWith(forecast.front().trimmed())) << reason.toStdString();
    }
    const int startsBefore = broken.startWaiters();
    static_cast<void>(startsBefore);
    screen->panchangCard()->tap();
    // Checked straight after the tap, before events run: the retry has begun even though the
    // earlier start failed.
    EXPECT_TRUE(screen->panchangCard()->load().isLoading());
    settleCards();
    // The folder is still missing, so the second start ends in the error state as well, and the
    // cards settle instead of loading for good.
    EXPECT_EQ(broken.state(), app::JyotishInitState::error);
    // The screen goes before the local services and engine. The pointer is cleared so that nothing
    // can reach the deleted screen through the fixture.
    delete screen;
    screen = nullptr;
}

TEST_F(HomeScreenTest, TheForecastTilesOpenTheDayAndTheCurrentYearOnceTheChartIsCast)
{
    fx.addProfiles({ wt::sampleProfile("a", "Asha", "Delhi, India") });
    // Opening a forecast casts the chart first, so this test needs an engine that can start; the
    // cards still use the scripted sources.
    velari::test::TestScreenServices services(
        *fx.controller, velari::test::sharedTestAssetsService(), fx.navigator);
    // These services have a clock of their own, which the fixture's constructor did not set. The
    // year in the route below depends on it.
    services.setNow(localAt(2026, 12, 16, 9, 30));
    screen = new HomeScreen(services, scripted.sources());
    fx.window->layout()->addWidget(screen);
    wt::showAtWidth(fx.window.get(), 1000, 900);
    screen->teaserTile()->setFocus();
    QTest::keyClick(screen->teaserTile(), Qt::Key_Return);
    // The route is recorded after the chart has been cast on the engine's thread, so it is not
    // there yet when the key press returns.
    ASSERT_TRUE(velari::test::waitUntil([&] {
        velari::test::settle(1);
        return lastRoute().has_value();
    }));
    EXPECT_EQ(lastRoute()->name, "yearly");
    EXPECT_EQ(lastRoute()->year, 2026);
    EXPECT_EQ(lastRoute()->profile->name, "Asha");
    screen->forecastCard()->card()->setFocus();
    QTest::keyClick(screen->forecastCard()->card(), Qt::Key_Return);
    ASSERT_TRUE(velari::test::waitUntil([&] {
        velari::test::settle(1);
        // The yearly route is still in the list, so the daily one makes two. Waiting for
        // lastRoute() to hold a value would pass at once on the old route.
        return fx.navigator.routes.size() == 2;
    }));
    EXPECT_EQ(lastRoute()->name, "daily");
    // Deleted before the local services it was built on, as in the tests with the broken engine.
    delete screen;
    screen = nullptr;
}
