// The calculator page over a fake birth-details card and a fake runner on
// the engine worker: its idle, busy, result and error states, a result that
// belongs to its inputs, and the routes it takes; and over the shared card,
// what a picked kundli computes with.

#include "screens/tools/calculators/calculator_tool_screen.h"

#include "app/clock/clock.h"
#include "engine/calculators/biorhythm.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/tools/calculators/calculator_result_cards.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeZone>

#include "tests/support/screen_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace velari::screens {
namespace {

    using velari::test::settle;

    // A complete input at a fixed place and date. Tests vary the hour to get inputs that count as
    // different, and adjust single fields from there.
    app::KundliProfile delhiAt(int hour, int minute)
    {
        app::KundliProfile profile;
        profile.id = "card-1";
        profile.name = "Guest";
        profile.birthDateTime = { 1995, 6, 15, hour, minute, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.placeLabel = "New Delhi";
        profile.utcOffsetMinutes = 330;
        return profile;
    }

    // The card the page is given: the test reports through it.
    struct FakeCard {
        // Empty until a page calls the factory, so a test can report only after it has built its
        // page.
        std::shared_ptr<CalculatorInputChanged> report = std::make_shared<CalculatorInputChanged>();
        // Filled by the factory with the options the page asked for, which lets a test check them
        // without a real card.
        std::shared_ptr<CalculatorInputOptions> options
            = std::make_shared<CalculatorInputOptions>();

        // The lambda copies the struct, and the copies share their pointers. What the page stores
        // through the factory is therefore visible in the test's own FakeCard, and the factory
        // outlives a temporary one.
        CalculatorInputCardFactory factory() const
        {
            return [*this](const CalculatorInputOptions& given, CalculatorInputChanged onChanged) {
                *options = given;
                *report = std::move(onChanged);
                return new QWidget;
            };
        }
    };

    // Answers an ascendant, or throws while `fail` is set.
    struct FakeRunner {
        // Atomic because the runner reads it on the engine worker while the test sets it from its
        // own thread.
        std::shared_ptr<std::atomic<bool>> fail = std::make_shared<std::atomic<bool>>(false);
        // Counts each call, failed ones included, since it is raised before the flag is looked at.
        std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);

        CalculatorRunner runner() const
        {
            return [*this](const std::string& id, const app::KundliProfile& input) {
                ++*runs;
                // The exception wraps a second one as its cause, so the error test can check that
                // only the outer message reaches the page.
                if (*fail)
                    throw engine::CalculationException("The Moon's position could not be read",
                        std::make_exception_ptr(std::runtime_error("swe")));
                EXPECT_EQ(id, "ascendant");
                // The sign depends on the hour, so inputs at 10:30 and 16:30 have different
                // answers, Cancer and Libra.
                return engine::CalculatorResult(engine::AscendantResult {
                    input.birthDateTime.hour < 12 ? "Cancer" : "Libra", "4.10°", "Moon" });
            };
        }
    };

    // The id has to be one that calculatorById knows, because the lookup's result is dereferenced
    // at once.
    const engine::CalculatorEntry& entry(std::string_view id)
    {
        return *engine::calculatorById(id);
    }

    // Walks the page through its states in order. Each placeholder is checked both when it should
    // be there and when it should have gone, so two states showing together would fail.
    TEST(CalculatorToolScreen, GoesFromIdleThroughBusyToTheResult)
    {
        testing::FakeRouter router;
        FakeCard card;
        FakeRunner runner;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        CalculatorToolScreen page(
            services, entry("ascendant"), std::nullopt, nullptr, runner.runner(), card.factory());
        // The page calls the factory while it is being constructed, so the options are already
        // recorded here.
        EXPECT_TRUE(card.options->requiresPlace);
        EXPECT_EQ(card.options->accentColour, QColor(0xE6, 0x51, 0x00));
        EXPECT_NE(page.idlePlaceholder(), nullptr);
        // No input has been reported yet, so there is nothing the button could run with.
        EXPECT_FALSE(page.calculateButton()->isEnabled());
        EXPECT_EQ(page.copyBar(), nullptr);

        (*card.report)(delhiAt(10, 30));
        EXPECT_TRUE(page.calculateButton()->isEnabled());
        EXPECT_EQ(*runner.runs, 0); // the page never calculates by itself

        page.calculateButton()->click();
        // The busy state is entered within the click itself. It has to be checked before settle(),
        // which lets the reply arrive and end it.
        EXPECT_TRUE(page.isBusy());
        EXPECT_NE(page.busyPlaceholder(), nullptr);
        EXPECT_EQ(page.idlePlaceholder(), nullptr);
        EXPECT_FALSE(page.calculateButton()->isEnabled());
        EXPECT_TRUE(page.calculateButton()->text().isEmpty()); // a spinner instead
        settle();
        EXPECT_FALSE(page.isBusy());
        ASSERT_TRUE(page.result().has_value());
        ASSERT_NE(page.resultView(), nullptr);
        EXPECT_EQ(page.busyPlaceholder(), nullptr);
        EXPECT_NE(page.copyBar(), nullptr);
        EXPECT_EQ(page.calculateButton()->text(), "Calculate");
        // The title comes from the calculator's entry, not from its result.
        EXPECT_EQ(page.header()->titleLabel()->text(), "Ascendant Calculator");
    }

    // A result is shown only as long as it belongs to the current inputs. The test covers a change
    // that does not matter, one made after the result arrived and one made while a run is still
    // under way.
    TEST(CalculatorToolScreen, AResultGivesWayWhenItsInputsChange)
    {
        testing::FakeRouter router;
        FakeCard card;
        FakeRunner runner;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        CalculatorToolScreen page(
            services, entry("ascendant"), std::nullopt, nullptr, runner.runner(), card.factory());
        (*card.report)(delhiAt(10, 30));
        // Calls the calculation directly, the same step the button takes in the test above.
        page.runCalculator();
        settle();
        ASSERT_TRUE(page.result().has_value());

        // A new name alone keeps the result.
        app::KundliProfile renamed = delhiAt(10, 30);
        renamed.name = "Asha";
        (*card.report)(renamed);
        EXPECT_TRUE(page.result().has_value());
        EXPECT_NE(page.copyBar(), nullptr);

        (*card.report)(delhiAt(16, 30));
        // The old result goes as soon as the new input is reported, without waiting for events, so
        // a stale one is never left beside changed inputs.
        EXPECT_FALSE(page.result().has_value());
        EXPECT_EQ(page.resultView(), nullptr);
        EXPECT_EQ(page.copyBar(), nullptr);
        EXPECT_NE(page.idlePlaceholder(), nullptr);

        // A reply for inputs changed while it ran is not shown.
        page.runCalculator();
        app::KundliProfile moved = delhiAt(16, 30);
        // Only the offset differs, 345 minutes where the run started with 330. That is enough to
        // make the pending reply belong to other inputs.
        moved.utcOffsetMinutes = 345;
        (*card.report)(moved);
        // The page stops waiting as soon as the inputs change, although the run may still be going
        // on the worker.
        EXPECT_FALSE(page.isBusy());
        // Gives the late reply time to arrive. Without this the next check would pass simply
        // because nothing had come back yet.
        settle();
        EXPECT_FALSE(page.result().has_value());
        EXPECT_NE(page.idlePlaceholder(), nullptr);
    }

    // Runs three times on the same inputs: a failure with nothing to keep, a retry that succeeds,
    // and a failure that has to leave that result in place.
    TEST(CalculatorToolScreen, AFailedRetryKeepsTheEarlierResultBelowTheError)
    {
        testing::FakeRouter router;
        FakeCard card;
        FakeRunner runner;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        CalculatorToolScreen page(
            services, entry("ascendant"), std::nullopt, nullptr, runner.runner(), card.factory());
        (*card.report)(delhiAt(10, 30));
        *runner.fail = true;
        page.runCalculator();
        settle();
        ASSERT_NE(page.errorCard(), nullptr);
        // The failure's own words, without the exception's name or its cause.
        EXPECT_EQ(page.errorCard()->message(), "The Moon's position could not be read");
        // The error takes the place of the idle hint, while the button stays enabled because the
        // inputs are still valid.
        EXPECT_EQ(page.idlePlaceholder(), nullptr);
        EXPECT_TRUE(page.calculateButton()->isEnabled());

        *runner.fail = false;
        // Retry runs again with the inputs the page already holds, so the card does not have to
        // report them a second time.
        page.errorCard()->retryButton()->click();
        settle();
        EXPECT_EQ(page.errorCard(), nullptr);
        ASSERT_TRUE(page.result().has_value());

        *runner.fail = true;
        page.runCalculator();
        settle();
        ASSERT_NE(page.errorCard(), nullptr);
        // The inputs have not changed since the successful run, so its result is still right for
        // them and can stay, with its copy bar, next to the new error.
        EXPECT_TRUE(page.result().has_value());
        EXPECT_NE(page.resultView(), nullptr);
        EXPECT_NE(page.copyBar(), nullptr);
    }

    // Zero is a real coordinate. A missing place is told by an empty report and not by a latitude
    // or longitude of 0, so a check for nonzero values would wrongly block these births.
    TEST(CalculatorToolScreen, APlaceOnTheEquatorOrThePrimeMeridianCanRun)
    {
        testing::FakeRouter router;
        FakeCard card;
        FakeRunner runner;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        CalculatorToolScreen page(
            services, entry("ascendant"), std::nullopt, nullptr, runner.runner(), card.factory());
        app::KundliProfile accra = delhiAt(10, 30);
        accra.latitude = 5.6037;
        accra.longitude = 0.0;
        (*card.report)(accra);
        EXPECT_TRUE(page.canCalculate());
        // Both coordinates are now 0, the case most easily mistaken for a profile that was never
        // filled in.
        accra.latitude = 0.0;
        (*card.report)(accra);
        EXPECT_TRUE(page.calculateButton()->isEnabled());
        (*card.report)(std::nullopt); // no place chosen
        EXPECT_FALSE(page.canCalculate());
    }

    // An input without coordinates or a label has to be enough for a calculator that does not ask
    // for a place.
    TEST(CalculatorToolScreen, BiorhythmAsksForADateOnly)
    {
        testing::FakeRouter router;
        FakeCard card;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        // Uses a runner of its own, because FakeRunner expects the id "ascendant" and answers with
        // an ascendant.
        CalculatorToolScreen page(
            services, entry("biorhythm"), std::nullopt, nullptr,
            [](const std::string&, const app::KundliProfile&) {
                return engine::CalculatorResult(engine::BiorhythmResult {});
            },
            card.factory());
        EXPECT_FALSE(card.options->requiresPlace);
        EXPECT_EQ(card.options->accentColour, QColor(0xC8, 0x96, 0x0C));
        app::KundliProfile dateOnly;
        // Noon is the time the date-only card puts in its reports, so this input looks like a real
        // one.
        dateOnly.birthDateTime = { 1995, 6, 15, 12, 0, 0, 0 };
        (*card.report)(dateOnly);
        EXPECT_TRUE(page.canCalculate());
    }

    // Uses the real card and records what reaches the runner, so that rounding, snapping to a city
    // or dropping seconds anywhere between the picked kundli and the engine would show.
    TEST(CalculatorToolScreen, AKundliPickedOnThePageComputesWithItsExactSecondsAndCoordinates)
    {
        // Two saved kundlis, neither at a city of the list: one the page is
        // opened for, one picked from its prefill list.
        app::KundliProfile ridge = delhiAt(4, 45);
        ridge.id = "ridge";
        // Nonzero seconds, which the card's own time entry would not keep. The station below has
        // 59 for the same reason.
        ridge.birthDateTime.second = 37;
        ridge.latitude = 0.0;
        ridge.longitude = -30.25;
        ridge.altitude = 42;
        ridge.placeLabel = "Mid-Atlantic Ridge";
        ridge.utcOffsetMinutes = -120;
        // Differs from the ridge in time, coordinates and offset, so data left over from the first
        // kundli cannot pass for the second.
        app::KundliProfile station = delhiAt(22, 5);
        station.id = "station";
        station.birthDateTime.second = 59;
        station.latitude = -77.8419;
        station.longitude = 166.6863;
        station.placeLabel = "McMurdo Station";
        station.utcOffsetMinutes = 780;

        // Shared with the runner, which appends each input it is given. The test reads it only
        // after settle() has let the runs finish.
        auto computed = std::make_shared<std::vector<app::KundliProfile>>();
        const CalculatorRunner record = [computed](
                                            const std::string&, const app::KundliProfile& input) {
            computed->push_back(input);
            return engine::CalculatorResult(engine::AscendantResult { "Cancer", "4.10°", "Moon" });
        };
        testing::FakeRouter router;
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        // The empty factory makes the page build its own card. The ridge is the kundli it is
        // opened for, and the last argument holds the saved ones its prefill list offers.
        CalculatorToolScreen page(
            services, entry("ascendant"), ridge, nullptr, record, {}, { ridge, station });
        // Fails here if the page built some other kind of card, since choosePrefill below needs
        // this one.
        auto* card = qobject_cast<BirthDetailsCard*>(page.inputCard());
        ASSERT_NE(card, nullptr);
        // The card reports its first input through the event loop, so the page cannot calculate
        // before this.
        settle();
        ASSERT_TRUE(page.canCalculate());
        page.runCalculator();
        settle();

        card->choosePrefill(std::string("station"));
        settle();
        page.runCalculator();
        settle();

        ASSERT_EQ(computed->size(), 2u);
        // The runs were recorded in order: index 0 is the kundli the page was opened with and
        // index 1 the one picked afterwards.
        for (std::size_t i = 0; i < 2; ++i) {
            const app::KundliProfile& saved = i == 0 ? ridge : station;
            const app::KundliProfile& input = (*computed)[i];
            // Adds the kundli's id to failure messages, as the expectations in this loop are the
            // same for both.
            SCOPED_TRACE(saved.id);
            EXPECT_EQ(input.birthDateTime, saved.birthDateTime);
            EXPECT_EQ(input.latitude, saved.latitude);
            EXPECT_EQ(input.longitude, saved.longitude);
            EXPECT_EQ(input.altitude, saved.altitude);
            EXPECT_EQ(input.utcOffsetMinutes, saved.utcOffsetMinutes);
        }
    }

    // This entry has a page of its own, so the calculator page only passes the visitor on. It
    // opens the numerology route with the same kundli and then deletes itself.
    TEST(CalculatorToolScreen, TheNumerologyEntryOpensTheNumerologyPage)
    {
        QStackedWidget stack;
        testing::FakeRouter router(stack);
        app::KundliProfile asha = delhiAt(10, 30);
        asha.id = "k9";
        const velari::test::OwnScreenServices services({}, nullptr, &router);
        // Created with new because the page goes away by itself. On the stack it would be
        // destroyed a second time at the end of the test.
        auto* page = new CalculatorToolScreen(services, entry("numerology"), asha, nullptr,
            FakeRunner().runner(), FakeCard().factory());
        router.pushPage(page);
        // Turns null when the page is destroyed, which makes the deletion visible without touching
        // a dead pointer.
        QPointer<CalculatorToolScreen> guard(page);
        settle();
        // The route was opened with no click, and there must be exactly one before routes[0] is
        // read.
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].id, tool_id::numerology);
        ASSERT_TRUE(router.routes[0].profile.has_value());
        EXPECT_EQ(router.routes[0].profile->id, "k9");
        // deleteLater() only posts an event. Sending the deferred deletions here carries them out
        // before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }

    // 20:00 UTC on 1 July 2026 is already 2 July in Sydney: the biorhythm of a
    // birth typed there counts its days to Sydney's date, as the time-zone
    // database gives it, not to the UTC date.
    TEST(EngineCalculatorRunner, BiorhythmCountsToTheBirthPlacesToday)
    {
        // Sydney is ten hours ahead of UTC in July, so 20:00 on the 1st is 06:00 on the 2nd there.
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 7, 1, 20, 0, 0, 0 });
        const QDate sydneyToday = QDateTime::fromMSecsSinceEpoch(
            engine::millisSinceEpoch(now), QTimeZone("Australia/Sydney"))
                                      .date();
        // Checks the premise first: without time-zone data for Sydney the comparison below would
        // say nothing about the runner.
        ASSERT_EQ(sydneyToday, QDate(2026, 7, 2));
        // Sets coordinates but no utcOffsetMinutes, so the test does not hand the runner the
        // offset it is expected to work with.
        app::KundliProfile sydney;
        sydney.name = "Guest";
        sydney.birthDateTime = { 1995, 6, 15, 9, 0, 0, 0 };
        sydney.latitude = -33.8688;
        sydney.longitude = 151.2093;
        sydney.placeLabel = "Sydney";
        // Holds the time still, so the day count does not depend on when the test runs.
        const app::Clock clock = app::Clock::fixedAt(now);
        // Builds the real runner and calls it straight away in the same expression, so there is no
        // page or event loop to wait for.
        const engine::CalculatorResult result = engineCalculatorRunner(
            velari::test::sharedTestAssetsService(), velari::test::testPlaceZones(),
            app::DefaultChartPreferences, clock)("biorhythm", sydney);
        ASSERT_TRUE(std::holds_alternative<engine::BiorhythmResult>(result));
        // The expected reading is computed for 2 July from the birth date alone. A runner that
        // counted to the UTC date would be one day short and give other values.
        EXPECT_EQ(std::get<engine::BiorhythmResult>(result).reading,
            engine::BiorhythmCalculator().compute(sydney.birthDateTime.date(),
                { sydneyToday.year(), sydneyToday.month(), sydneyToday.day() }));
    }

} // namespace
} // namespace velari::screens
