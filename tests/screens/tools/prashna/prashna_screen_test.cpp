/*
 * Tests the prashna screen from the question and place through the cast to the chart, verdict and
 * planets, along with the summary text made from a result. Fixture builds the screen over a
 * temporary store and gives it its own cast and city-list functions, so a test decides when either
 * fails and what time the clock shows. Replies arrive through the event loop, which is why tests
 * act, call settle and then check. The summary tests work on plain values and need no screen.
 */
#include "screens/tools/prashna/prashna_screen.h"

#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/planets_table.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/states.h"
#include "screens/tools/prashna/prashna_summary.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"

#include "tests/support/focus_ring_pixels.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <atomic>

#include "tests/support/screen_services.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;

namespace {

// The last number is the offset from UTC in minutes: 345 is 5:45, and Delhi's 330 is 5:30. The
// quarter hour between them shows in a formatted time which place's clock was used.
const app::Place Kathmandu { "Kathmandu, Nepal", 27.7172, 85.324, 1400, 345 };
const app::Place Delhi { "New Delhi, India", 28.6139, 77.209, 216, 330 };

using velari::test::settle;

engine::PrashnaResult resultWithAscendant(double ascendant)
{
    engine::PrashnaResult r;
    r.chart = test::chartWith(ascendant, { { engine::Planet::moon, 45.5 } });
    // The house is set by hand and not worked out from the ascendant, so it stays 2 for either
    // ascendant the fixture casts. The verdict card's factors depend on it.
    r.chart.planets[0].house = 2;
    r.verdict = "Favourable";
    r.outcome = engine::PrashnaOutcome::favourable;
    return r;
}

// Holds all that a PrashnaScreen needs and the switches its two functions read. The functions and
// the clock capture this, so the fixture must stay in place while the screen lives.
struct Fixture {
    // Declared before the controller so that the folder outlasts the store inside it.
    QTemporaryDir folder;
    std::unique_ptr<app::AppController> controller;
    velari::screens::testing::FakeRouter router;
    app::JyotishService idleEngine { std::make_unique<engine::Jyotish>(),
        velari::test::testAssetsEphemerisFolders() };
    std::unique_ptr<velari::test::TestScreenServices> services;
    // Owns the screen once the layout has taken it. It is declared after the services, so the
    // screen is destroyed before the services, router and controller it uses.
    QWidget window;
    PrashnaScreen* screen = nullptr;
    std::atomic<bool> fail { false };
    std::atomic<int> casts { 0 };
    std::atomic<bool> citiesFail { false };
    // 06:00 UTC. The services read this member at each call, so assigning to it moves the screen's
    // time.
    engine::Instant clock = engine::instantFromCivilUtc({ 2025, 3, 1, 6, 0, 0, 0 });

    explicit Fixture(const std::optional<std::string>& pendingQuestion = std::nullopt)
    {
        const std::filesystem::path dir = folder.path().toStdString();
        auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
        storage->initStorage();
        controller = std::make_unique<app::AppController>(
            std::move(storage), [](engine::InterpretationLocale) {});
        controller->loadAppState();
        // Set after the state is loaded and before the screen is built, so the question is already
        // waiting when the screen first looks. An empty string is still set, which differs from
        // passing no question.
        if (pendingQuestion) controller->setPendingPrashnaQuestion(*pendingQuestion);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // The cast is for the services' clock, which reads clock.
        services = std::make_unique<velari::test::TestScreenServices>(
            *controller, idleEngine, router, [this] { return clock; });
        screen = new PrashnaScreen(
            *services,
            [this](const engine::GeographicLocation&, engine::Instant, const engine::OffsetClock&,
                const engine::CalculationFlags&) {
                if (fail) throw engine::CalculationException("cast failed");
                // Failed casts throw above and are not counted. The first success has its
                // ascendant at 10°, in Aries, and later ones at 40°, in Taurus, so a test can tell
                // a new chart from the old one.
                return resultWithAscendant(++casts == 1 ? 10.0 : 40.0);
            },
            [this]() -> std::vector<app::Place> {
                if (citiesFail) throw app::PlaceDataError("unreadable");
                // Kathmandu comes first, and the tests rely on the screen starting with it.
                return { Kathmandu, Delhi };
            });
        column->addWidget(screen);
        // At 1000 wide the inputs and the result are stacked; tests of the wide layout resize the
        // window themselves.
        velari::screens::testing::showAtWidth(&window, 1000, 900);
        settle();
    }
};

} // namespace

TEST(PrashnaScreen, APendingQuestionFillsTheFieldOnceAndAnEmptyOneStaysPending)
{
    Fixture asked(std::string("Will this deal succeed?"));
    EXPECT_EQ(asked.screen->question(), "Will this deal succeed?");
    // Taken from the controller as well as shown, so a screen opened later would not be filled
    // with it again.
    EXPECT_FALSE(asked.controller->pendingPrashnaQuestion().has_value());

    Fixture empty(std::string(""));
    EXPECT_TRUE(empty.screen->question().isEmpty());
    EXPECT_TRUE(empty.controller->pendingPrashnaQuestion().has_value());
}

TEST(PrashnaScreen, ACastShowsTheChartAndAFailedRecastKeepsItsOwnTime)
{
    Fixture f;
    ASSERT_TRUE(f.screen->place().has_value());
    EXPECT_EQ(f.screen->place()->name, "Kathmandu, Nepal");
    f.screen->castPrashna();
    settle();
    ASSERT_TRUE(f.screen->result().has_value());
    ASSERT_TRUE(f.screen->castAt().has_value());
    EXPECT_EQ(*f.screen->castAt(), f.clock);
    // 06:00 UTC on the Kathmandu clock (UTC+5:45), not the computer's zone.
    EXPECT_EQ(f.screen->castAtText(), app::formatDateTime({ 2025, 3, 1, 11, 45, 0, 0 }, false));
    ASSERT_NE(f.screen->chartView(), nullptr);

    const auto firstAt = *f.screen->castAt();
    // One minute on, so that a failed cast which wrongly stored its time would differ from
    // firstAt.
    f.clock = engine::instantFromCivilUtc({ 2025, 3, 1, 6, 1, 0, 0 });
    f.fail = true;
    f.screen->castPrashna();
    settle();
    EXPECT_TRUE(f.screen->errorText().has_value());
    EXPECT_TRUE(f.screen->castErrorCard()->isVisible());
    // The cast threw "cast failed", but the expected text is built from an exception saying "x".
    // They match only if the message depends on the kind of error and not on the exception's own
    // words.
    EXPECT_EQ(f.screen->errorText()->toStdString(),
        app::userMessageForError(
            std::make_exception_ptr(engine::CalculationException("x")), f.idleEngine));
    ASSERT_TRUE(f.screen->result().has_value()); // the old chart stays
    EXPECT_EQ(*f.screen->castAt(), firstAt); // with its own time

    f.fail = false;
    f.screen->castErrorCard()->retryButton()->click();
    settle();
    EXPECT_FALSE(f.screen->errorText().has_value());
    // This is the second successful cast, since the failed one was not counted: ascendant 40°, and
    // 40 / 30 gives sign 1 counted from Aries as 0, which is Taurus.
    EXPECT_EQ(prashnaLagnaSign(f.screen->result()->chart), "Taurus");
    // The retry reads the clock afresh and gets 06:01, not the time of the chart it replaces.
    EXPECT_NE(*f.screen->castAt(), firstAt);
}

TEST(PrashnaScreen, TheResultShowsThePlanetsOfTheChartAsCardsUnderTheChart)
{
    Fixture f;
    // There is no table before the first cast, so callers must expect null here.
    EXPECT_EQ(f.screen->planetsTable(), nullptr);
    f.screen->castPrashna();
    settle();
    ASSERT_NE(f.screen->planetsTable(), nullptr);
    EXPECT_FALSE(f.screen->planetsTable()->cards().empty()); // card view
    EXPECT_FALSE(f.screen->planetsTable()->rows().empty());
    // The heading is found by its text among all labels, and it must be visible, so a hidden label
    // with the same text does not pass.
    bool heading = false;
    for (const QLabel* label : f.screen->findChildren<QLabel*>())
        heading = heading || (label->text() == "Planets" && label->isVisible());
    EXPECT_TRUE(heading);
}

TEST(PrashnaScreen, CastAtKeepsTheClockOfThePlaceCastForWhenAnotherPlaceIsChosen)
{
    Fixture f;
    f.screen->castPrashna();
    settle();
    ASSERT_TRUE(f.screen->result().has_value());
    const std::string kathmandu = app::formatDateTime({ 2025, 3, 1, 11, 45, 0, 0 }, false);
    EXPECT_EQ(f.screen->castAtText(), kathmandu);
    // Delhi (UTC+5:30) is chosen after the cast: the chart is still Kathmandu's.
    f.screen->choosePlace(Delhi);
    settle();
    EXPECT_EQ(f.screen->castAtText(), kathmandu);
    // The summary must use the same stored clock as the label, or the copied text and the screen
    // would disagree.
    EXPECT_NE(f.screen->summaryText().find("Cast at: " + kathmandu), std::string::npos);
    // A new cast takes the new place's clock.
    f.screen->castPrashna();
    settle();
    // 06:00 UTC plus 5:30 is 11:30, against 11:45 for the first cast at the same instant.
    EXPECT_EQ(f.screen->castAtText(), app::formatDateTime({ 2025, 3, 1, 11, 30, 0, 0 }, false));
}

TEST(PrashnaScreen, AFailedCityListShowsTheLoadersErrorAndRetryReloads)
{
    Fixture f;
    // The fixture's first load has already succeeded, so the switch only takes effect through the
    // reload below.
    f.citiesFail = true;
    f.screen->reloadPlaces();
    settle();
    EXPECT_TRUE(f.screen->placesErrorCard()->isVisible());
    f.citiesFail = false;
    f.screen->placesErrorCard()->retryButton()->click();
    settle();
    EXPECT_FALSE(f.screen->placesErrorCard()->isVisible());
    EXPECT_TRUE(f.screen->castButton()->isEnabled());
}

TEST(PrashnaScreen, CastingIsDisabledWhileNoPlaceIsSet)
{
    // Fixture is not used here because its city list loads before a test can make it fail, which
    // would leave a place already set. The flag is declared before the screen, whose loader holds
    // a reference to it.
    std::atomic<bool> failing { true };
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();
    velari::screens::testing::FakeRouter router;
    app::JyotishService idleEngine(
        std::make_unique<engine::Jyotish>(), velari::test::testAssetsEphemerisFolders());
    const velari::test::TestScreenServices services(controller, idleEngine, router);
    // The cast function is left empty because no cast may start in this test.
    PrashnaScreen screen(services, {}, [&failing]() -> std::vector<app::Place> {
        if (failing) throw app::PlaceDataError("unreadable");
        return { Delhi };
    });
    screen.show();
    settle();
    EXPECT_FALSE(screen.place().has_value());
    EXPECT_FALSE(screen.castButton()->isEnabled());
    EXPECT_TRUE(screen.placesErrorCard()->isVisible());
    // Called directly, past the disabled button, so the screen itself has to refuse when no place
    // is set.
    screen.castPrashna(); // nothing happens
    EXPECT_FALSE(screen.isCasting());
    failing = false;
    screen.reloadPlaces();
    settle();
    // A successful reload also picks a place, here the only city in the list, and that is what
    // enables the button again.
    EXPECT_EQ(screen.place()->name, "New Delhi, India");
    EXPECT_TRUE(screen.castButton()->isEnabled());
}

TEST(PrashnaScreen, AStyleSwitchRedrawsTheChartWithoutANewCast)
{
    Fixture f;
    f.screen->castPrashna();
    settle();
    ASSERT_NE(f.screen->chartView(), nullptr);
    const auto before = f.screen->chartView()->style();
    // Picked as the opposite of the current style, so the switch is a real change whatever the
    // default is.
    const auto other = before == app::ChartStyle::northIndian ? app::ChartStyle::southIndian
                                                              : app::ChartStyle::northIndian;
    f.controller->setChartStyle(other);
    settle();
    ASSERT_NE(f.screen->chartView(), nullptr);
    EXPECT_EQ(f.screen->chartView()->style(), other);
    // Still one cast: the new style was drawn from the result already held.
    EXPECT_EQ(f.casts, 1);
}

TEST(PrashnaSummary, NakshatraAndPadaAtTheBoundaries)
{
    struct Case {
        double longitude;
        int nakshatra;
        int pada;
    };
    // A nakshatra spans 360 / 27 = 13°20' and a pada a quarter of that, 3°20'. Nakshatras count
    // from 0 and padas from 1. For 20.0, one whole nakshatra leaves 6°40', which is two whole
    // padas, so the answer is nakshatra 1, pada 3. Exact starts such as 40.0 matter because a
    // division rounded slightly down would land in the pada before.
    const Case cases[] = {
        { 0.0, 0, 1 }, // Ashwini P1
        { 20.0, 1, 3 }, // Bharani P3
        { 29.99, 2, 1 }, // Krittika P1
        { 30.0, 2, 2 }, // Krittika P2
        { 40.0, 3, 1 }, // Rohini P1, not P4
        { 45.5, 3, 2 }, // Rohini P2
        { 80.0, 6, 1 }, // Punarvasu P1
        { 359.99, 26, 4 }, // Revati P4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(prashnaNakshatraPada(c.longitude), (NakshatraPada { c.nakshatra, c.pada }));
    }
    // Every multiple of 10° up to 350° starts a pada.
    for (int deg = 0; deg < 360; deg += 10) {
        SCOPED_TRACE(deg);
        // A pada is 10/3 degrees, so 3 * deg / 10 counts the padas passed, and whole numbers keep
        // it exact. For 350° that is 105: 105 % 4 + 1 gives pada 2, and 1050 / 40 gives nakshatra
        // 26.
        EXPECT_EQ(prashnaNakshatraPada(deg).pada, (3 * deg / 10) % 4 + 1);
        EXPECT_EQ(prashnaNakshatraPada(deg).nakshatra, (3 * deg / 40) % 27);
    }
}

TEST(PrashnaSummary, LinesForTheCastTheLagnaTheVerdictAndThePlanets)
{
    engine::PrashnaResult r;
    r.chart
        = test::chartWith(45.5, { { engine::Planet::sun, 29.99 }, { engine::Planet::moon, 45.5 } });
    // Houses are set by hand, not derived from the longitudes. Index 1 is the Moon, in the order
    // given to chartWith; the Sun keeps the house it got there, printed as H1.
    r.chart.planets[1].house = 2;
    r.verdict = "Favourable";
    r.outcome = engine::PrashnaOutcome::favourable;
    // The lagna at 45.5° is one whole sign plus 15.5°, hence Taurus 15° 30'. The Sun at 29.99° has
    // passed 8 whole padas, two nakshatras exactly, which gives Krittika P1.
    EXPECT_EQ(prashnaSummaryText(r, std::string("01 Mar 2025, 11:45 AM")),
        "Cast at: 01 Mar 2025, 11:45 AM\nLagna: Taurus 15° 30'\nVerdict: Favourable\n\n"
        "Sun: Aries H1 Krittika P1\nMoon: Taurus H2 Rohini P2\n");
    // A chart without the Moon leaves its line out.
    r.chart.planets.pop_back();
    // Without a cast time the whole "Cast at" line goes, not just its value.
    EXPECT_EQ(prashnaSummaryText(r, std::nullopt),
        "Lagna: Taurus 15° 30'\nVerdict: Favourable\n\nSun: Aries H1 Krittika P1\n");
}

TEST(PrashnaScreen, InputsAndResultStandSideBySideOnWideWindows)
{
    Fixture f;
    f.screen->castPrashna();
    settle();
    auto* columns = f.screen->findChild<ResponsiveColumns*>();
    ASSERT_NE(columns, nullptr);
    EXPECT_FALSE(columns->isSideBySide());
    // The change has to come from the resize alone: the result is already shown, and no new cast
    // is made.
    f.window.resize(1400, 900);
    settle();
    EXPECT_TRUE(columns->isSideBySide());
    EXPECT_TRUE(f.screen->resultColumn()->isVisible());
}

// After a cast the card answers on its face: the verdict and the facts it
// was counted from are shown without opening anything.
TEST(PrashnaScreen, TheVerdictCardShowsTheVerdictAndItsFactors)
{
    Fixture f;
    f.screen->castPrashna();
    settle();
    QWidget* card = f.screen->verdictCard();
    ASSERT_NE(card, nullptr);
    // The labels are looked up by object name, so renaming them in the card breaks this test even
    // if the card looks the same.
    auto* verdict = card->findChild<QLabel*>("prashnaVerdictText");
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->isVisible());
    EXPECT_EQ(verdict->text(), "Favourable");
    QStringList factors;
    for (auto* line : card->findChildren<QLabel*>("prashnaFactor")) {
        EXPECT_TRUE(line->isVisible());
        factors << line->text();
    }
    // The fixture's Moon stands in the second house with no benefic anywhere.
    EXPECT_EQ(factors,
        QStringList({ "•  Moon in house 2 (no kendra or trine) — gives no support.",
            "•  No natural benefic (Jupiter, Venus, Mercury) in a kendra." }));
}

// On a wide window the verdict stands under the question beside the chart,
// and the planets run across the page under both.
TEST(PrashnaScreen, OnWideWindowsThePlanetsRunUnderBothColumns)
{
    Fixture f;
    // Widened before the cast, so the result is laid out in the wide arrangement from the start.
    f.window.resize(1400, 900);
    f.screen->castPrashna();
    settle();
    QWidget* card = f.screen->verdictCard();
    QWidget* chart = f.screen->resultColumn();
    QWidget* planets = f.screen->planetsTable();
    ASSERT_TRUE(card && chart && planets);
    QWidget* page = f.screen;
    // The widgets may have different parents, so each box is mapped to the screen's coordinates
    // before they are compared.
    const QRect cardBox(card->mapTo(page, QPoint(0, 0)), card->size());
    const QRect chartBox(chart->mapTo(page, QPoint(0, 0)), chart->size());
    const QRect planetsBox(planets->mapTo(page, QPoint(0, 0)), planets->size());
    EXPECT_LT(cardBox.right(), chartBox.left());
    // Measured against the lower of the two, since either the card or the chart may be the taller
    // column.
    EXPECT_GE(planetsBox.top(), std::max(cardBox.bottom(), chartBox.bottom()));
    EXPECT_LE(planetsBox.left(), cardBox.left());
    // One pixel of slack on the right edge.
    EXPECT_GE(planetsBox.right(), chartBox.right() - 1);
}

// By keyboard alone: Tab leaves the question box, Cast leaves the keys on the
// verdict, and Escape with a question typed but not cast asks first.
TEST(PrashnaScreen, TheKeyboardMovesOnCastsAndAsksBeforeDroppingATypedQuestion)
{
    Fixture f;
    // Qt reports an application focus widget only for an active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&f.window);
    auto* question = f.screen->findChild<QTextEdit*>(QStringLiteral("prashnaQuestion"));
    ASSERT_NE(question, nullptr);
    question->setFocus();
    settle();
    QTest::keyClick(question, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(question->toPlainText().isEmpty()) << "a Tab typed into the question";
    EXPECT_NE(QApplication::focusWidget(), question);

    auto* cast = f.screen->findChild<QPushButton*>(QStringLiteral("castPrashna"));
    ASSERT_NE(cast, nullptr);
    cast->setFocus();
    // Space presses the focused button, so the cast starts without the mouse.
    QTest::keyClick(cast, Qt::Key_Space);
    // The busy overlay leaves the page with the result, not when the event
    // loop next deletes what waits for it.
    bool overlaid = false;
    // The cards are examined in the same check that first sees the result. Calling settle first
    // would let pending deletions run and hide an overlay that had stayed too long.
    ASSERT_TRUE(velari::test::waitUntil([&] {
        if (!f.screen->result()) return false;
        for (LoadingCard* card : f.screen->findChildren<LoadingCard*>())
            overlaid = overlaid || card->isVisible();
        return true;
    }));
    EXPECT_FALSE(overlaid);
    settle();
    // Focus goes to the verdict once the cast is done, so a keyboard user lands on the answer.
    EXPECT_EQ(QApplication::focusWidget(), f.screen->verdictCard());
    // The ring shows where the keys rest.
    EXPECT_GT(velari::test::ringPixelsNearEdge(f.screen->verdictCard()->grab().toImage(), 4), 40);

    question->setFocus();
    // Typed after the cast and not cast itself, which is the state in which Escape has to ask.
    QTest::keyClicks(question, "Will the move go well?");
    QTest::keyClick(question, Qt::Key_Escape);
    settle();
    auto* ask = f.window.findChild<ChoiceDialog*>(QStringLiteral("prashnaDiscardDialog"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->titleLabel()->text(), "Discard your question?");
    ask->button(QStringLiteral("Cancel"))->click();
    settle();
    // Cancelling must leave both the router and the typed text untouched.
    EXPECT_EQ(f.router.depth(), 0);
    EXPECT_EQ(question->toPlainText(), "Will the move go well?");
    // Asks the window rather than the application, so the answer does not depend on which window
    // is active after the dialog closes.
    EXPECT_EQ(f.window.focusWidget(), question) << "the keys go back to the question";
}
