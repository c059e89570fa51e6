// The transit card of the Charts tab and the Transit Analysis page over a
// stand-in source of transits: their states, the day they show, failures for
// another day, and the copy actions.

#include "screens/chart/analysis/transit_analysis_page.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/transit_chart_card.h"
#include "screens/chart/transit_day_state.h"
#include "screens/drawing/chart_view.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/state/view_state_stack.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/temporary_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/screen_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

namespace velari::screens {
namespace {

    using engine::Planet;
    using testing::india;
    using testing::settle;
    namespace fs = std::filesystem;

    // What the stand-in source answers, shared with the worker thread.
    struct Source {
        // Atomic because the test switches these flags while the worker thread may be reading
        // them.
        std::atomic<bool> fail { false };
        std::atomic<bool> withAspects { true };
        std::mutex mutex;
        // Guarded by the mutex. It holds the moments in the order of the calls, including those of
        // failed loads.
        std::vector<engine::Instant> asked;

        // The function captures this object by pointer, so the object must outlive the loads that
        // use it.
        TransitDayState::TransitSource function()
        {
            return [this](const app::CastKundli&, engine::Instant moment) {
                {
                    // The inner block releases the lock before the snapshot is built, so it covers
                    // just the push.
                    const std::lock_guard lock(mutex);
                    asked.push_back(moment);
                }
                if (fail) throw engine::CalculationException("no sky today");
                engine::TransitSnapshot snapshot;
                // The longitudes match the sign names used below: 305 lies in Aquarius (300 to
                // 330), 250 in Sagittarius (240 to 270) and 340 in Pisces (330 to 360).
                snapshot.transitChart = test::chartWith(
                    305.0, { { Planet::sun, 250.0 }, { Planet::saturn, 340.0 } }, 330.0);
                snapshot.sadeSati = { true, "peak (over Moon sign)", 1 };
                // The two numbers are the houses counted from the natal Lagna and from the natal
                // Moon. The natal chart of these tests has its Lagna at 40 (Taurus) and the Moon
                // at 100 (Cancer): Sagittarius is the 8th from Taurus and the 6th from Cancer,
                // Pisces the 11th and the 9th.
                snapshot.transits = {
                    { Planet::sun, "Sagittarius", 8, 6,
                        withAspects ? std::vector<engine::TransitAspect> { { Planet::sun, 1 } }
                                    : std::vector<engine::TransitAspect> {} },
                    { Planet::saturn, "Pisces", 11, 9, {} },
                };
                return snapshot;
            };
        }
        // Call it only after a load has reached the source, since back on an empty list is
        // undefined.
        engine::Instant last()
        {
            const std::lock_guard lock(mutex);
            return asked.back();
        }
    };

    // Fixes today at 14 December 2026 and supplies either the bare day state or the whole page,
    // both reading from m_source.
    class TransitViewsTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            m_services = std::make_unique<velari::test::TestScreenServices>(
                *m_controller, m_service, m_router);
            setToday(QDate(2026, 12, 14));
        }
        // Lets loads still under way finish before m_source and the services, which they use, are
        // destroyed.
        void TearDown() override { settle(); }

        // Noon UTC of the day falls on that day in the machine's zone.
        void setToday(const QDate& day)
        {
            m_services->setNow(
                engine::instantFromCivilUtc({ day.year(), day.month(), day.day(), 12, 0, 0, 0 }));
        }

        // Returns the state before its first load, so a test can look at the card in its opening
        // form and start the load itself.
        std::unique_ptr<TransitDayState> state()
        {
            auto made = std::make_unique<TransitDayState>(*m_services,
                test::sharedCastOf(india(), test::chartWith(40.0, { { Planet::moon, 100.0 } })));
            made->setTransitSource(m_source.function());
            return made;
        }

        std::unique_ptr<TransitAnalysisPage> page()
        {
            // The page loads as it opens; its source is set before that load runs.
            auto made = std::make_unique<TransitAnalysisPage>(*m_services,
                test::castOf(india(), test::chartWith(40.0, { { Planet::moon, 100.0 } })));
            made->state().setTransitSource(m_source.function());
            made->state().load();
            made->resize(900, 1400);
            return made;
        }

        // The moment the source should be asked for when that day is selected. The cast is there
        // for India's profile; its chart has no planets, as none matter here.
        static engine::Instant noonOf(const QDate& day)
        {
            return selectedDateNoonUtc({ day.year(), day.month(), day.day() },
                test::castOf(india(), test::chartWith(40.0, {})));
        }

        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        app::JyotishService m_service { std::make_unique<engine::Jyotish>(),
            app::EphemerisFolders {} };
        screens::testing::FakeRouter m_router;
        std::unique_ptr<velari::test::TestScreenServices> m_services;
        // Declared last and therefore destroyed first, which is fine only because TearDown has
        // already let the loads end.
        Source m_source;
    };

    TEST_F(TransitViewsTest, TheTransitCardShowsEachOfItsFiveStates)
    {
        auto transits = state();
        TransitChartCard card(*transits, ChartCardFields {});
        EXPECT_EQ(card.card()->subtitleLabel()->text(), "Loading transit positions…");
        ASSERT_NE(card.emptyState(), nullptr);
        EXPECT_EQ(card.emptyState()->titleLabel()->text(), "Loading transits");

        // Ends the opening "loading" look without asking the source, which leaves the card with
        // neither a chart nor an error.
        transits->stayIdle();
        EXPECT_EQ(card.card()->subtitleLabel()->text(), "Transit chart");
        ASSERT_NE(card.emptyState(), nullptr);
        EXPECT_EQ(card.emptyState()->titleLabel()->text(), "No transit data");
        EXPECT_EQ(card.todayButton(), nullptr) << "the day is today";
        EXPECT_TRUE(card.card()->actions().empty());

        transits->load();
        settle();
        EXPECT_EQ(
            card.card()->subtitleLabel()->text(), "Today · 14 Dec 2026, 12:00 PM · Lagna Aquarius");
        ASSERT_NE(card.card()->chartView(), nullptr);
        EXPECT_EQ(card.card()->chartView()->chartLayout()->lagnaSign, "Aquarius");
        ASSERT_NE(card.sadeSatiLabel(), nullptr);
        EXPECT_EQ(card.sadeSatiLabel()->text(), "Sade Sati: active — peak (over Moon sign)");
        ASSERT_EQ(card.card()->actions().size(), 1u);
        EXPECT_EQ(card.card()->actions()[0].label, "Copy Transit Chart planets");

        // A second load while a chart is held. The checks come before settle, because this state
        // lasts just until the result arrives.
        transits->load();
        EXPECT_EQ(card.card()->subtitleLabel()->text(), "Updating transit positions…");
        EXPECT_NE(card.card()->progressBar(), nullptr);
        EXPECT_FALSE(card.pickButton()->isEnabled());
        settle();

        // Set before showDay, which starts the load for the new day at once.
        m_source.fail = true;
        transits->showDay(QDate(2026, 12, 20));
        settle();
        EXPECT_EQ(card.card()->subtitleLabel()->text(), "Transit chart unavailable");
        ASSERT_NE(card.errorCard(), nullptr);
        EXPECT_EQ(card.card()->chartView(), nullptr) << "the 14th's sky under the 20th";
        EXPECT_EQ(card.sadeSatiLabel(), nullptr);
        // The button back to today appears now because the selected day is the 20th and today is
        // the 14th. It must work even after a failure.
        ASSERT_NE(card.todayButton(), nullptr);
        EXPECT_TRUE(card.todayButton()->isEnabled());

        // Retry loads the selected day, not today.
        m_source.fail = false;
        card.errorCard()->retryButton()->click();
        settle();
        EXPECT_EQ(m_source.last(), noonOf(QDate(2026, 12, 20)));
        // The prefix "Today ·" is missing, as the day shown isn't today.
        EXPECT_EQ(card.card()->subtitleLabel()->text(), "20 Dec 2026, 12:00 PM · Lagna Aquarius");
    }

    TEST_F(TransitViewsTest, AFailedReloadOfTheSameDayKeepsItsChart)
    {
        auto transits = state();
        TransitChartCard card(*transits, ChartCardFields {});
        transits->load();
        settle();
        m_source.fail = true;
        // The held chart belongs to the day that failed to reload, so it is still correct and
        // stays, with its subtitle, beside the error.
        transits->load();
        settle();
        EXPECT_TRUE(transits->error());
        EXPECT_NE(card.card()->chartView(), nullptr);
        EXPECT_EQ(
            card.card()->subtitleLabel()->text(), "Today · 14 Dec 2026, 12:00 PM · Lagna Aquarius");
    }

    TEST_F(TransitViewsTest, OnlyTheNewestLoadStoresItsResult)
    {
        auto transits = state();
        transits->load();
        m_source.fail = true;
        // Started without a settle in between, so two loads are under way at once and the order in
        // which they finish isn't fixed.
        transits->showDay(QDate(2026, 12, 15));
        EXPECT_TRUE(transits->isLoading());
        settle();
        // The first load's success never lands: the newest failed.
        EXPECT_FALSE(transits->isLoading());
        EXPECT_TRUE(transits->error());
        // Nothing is held for the 15th, and the sky of the 14th must not be passed off as its
        // snapshot.
        EXPECT_EQ(transits->snapshotOfSelectedDay(), nullptr);
    }

    TEST_F(TransitViewsTest, ThePagesDayNavigatorStepsCalendarDaysAcrossAClockChange)
    {
        // Brazil left daylight saving at midnight of 17 February 2019: that
        // local day has 25 hours, and 1 March follows the end of February.
        setenv("TZ", "America/Sao_Paulo", 1);
        // Makes the C library take up the new TZ value. It has to run before dates are turned into
        // local time.
        tzset();
        // Noon UTC is 09:00 in São Paulo, still 1 March. 2026 isn't a leap year, so one day back
        // is 28 February.
        setToday(QDate(2026, 3, 1));
        auto shown = page();
        settle();
        shown->state().stepDays(-1);
        settle();
        EXPECT_EQ(shown->state().date(), QDate(2026, 2, 28));
        EXPECT_EQ(m_source.last(), noonOf(QDate(2026, 2, 28)));
        EXPECT_EQ(shown->header()->subtitleLabel()->text(), "Positions on 28 Feb 2026");
        ASSERT_NE(shown->dayNavigator()->todayButton(), nullptr);

        shown->state().showDay(QDate(2019, 2, 17));
        // Steps must count dates and not hours: the clock went back from midnight to 23:00, so 24
        // hours after the start of the 16th it is still the 16th.
        shown->state().stepDays(-1);
        settle();
        EXPECT_EQ(shown->state().date(), QDate(2019, 2, 16));
        // Two steps without waiting in between: the second starts from the date the first has
        // already set, 16 to 17 to 18, not from the day last loaded.
        shown->state().stepDays(1);
        shown->state().stepDays(1);
        settle();
        EXPECT_EQ(shown->state().date(), QDate(2019, 2, 18));

        shown->state().showToday();
        settle();
        EXPECT_EQ(shown->header()->subtitleLabel()->text(), "Positions vs your natal chart today");
        // The zone belongs to the whole process, so it is cleared for the tests that follow.
        unsetenv("TZ");
        tzset();
    }

    TEST_F(TransitViewsTest, ThePageShowsItsCardsAndNoDrishtiWhenThereIsNone)
    {
        auto shown = page();
        settle();
        ASSERT_EQ(shown->stateStack()->state(), ViewState::content);
        ASSERT_NE(shown->overlayChart(), nullptr);
        ASSERT_NE(shown->sadeSatiCard(), nullptr);
        EXPECT_EQ(shown->sadeSatiCard()->titleLabel()->text(), "Sade Sati");
        // The source reports one aspect of the Sun, so the card has chips and no empty state.
        EXPECT_EQ(shown->aspectsCard()->findChildren<EmptyState*>().size(), 0u);

        // The source reads this flag when it is called, so the page changes only after another
        // load.
        m_source.withAspects = false;
        shown->state().load();
        settle();
        const auto empty = shown->aspectsCard()->findChildren<EmptyState*>();
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_EQ(empty[0]->titleLabel()->text(), "No drishti on your chart today");
    }

    // The tab's readings follow the reader's language; its labels stay.
    TEST_F(TransitViewsTest, AHindiReaderReadsTheDrishtiAndTheSadeSatiInHindi)
    {
        struct LanguageCase {
            app::InterpretationLanguage language;
            QString chip;
            QString status;
        };
        // The same canned snapshot is read in two languages, so any difference between the cases
        // comes from the reader's setting.
        const LanguageCase cases[] = {
            { app::InterpretationLanguage::en, "Sun conjoins your Sun",
                "Active · Saturn 1 signs from Moon" },
            { app::InterpretationLanguage::hi, "सूर्य की आपके सूर्य से युति",
                "सक्रिय · शनि चंद्र से पहले भाव में" },
        };
        for (const LanguageCase& c : cases) {
            SCOPED_TRACE(c.chip.toStdString());
            // Changed before the page is made, so its first reading is already in this language.
            m_controller->setDisplaySettings(
                m_controller->settings().copyWith({ .interpretationLanguage = c.language }));
            auto shown = page();
            settle();
            ASSERT_EQ(shown->stateStack()->state(), ViewState::content);
            QStringList chips;
            // The card also holds labels such as its title; the chips are told apart by the
            // aspectColor property they carry.
            for (const QLabel* label : shown->aspectsCard()->findChildren<QLabel*>())
                if (label->property("aspectColor").isValid()) chips << label->text();
            EXPECT_EQ(chips, QStringList { c.chip });
            QStringList rows;
            for (const QLabel* label : shown->sadeSatiCard()->findChildren<QLabel*>())
                rows << label->text();
            EXPECT_TRUE(rows.contains(c.status)) << rows.join(" | ").toStdString();
            // Checked in both cases: the row's label and the card's title stay English while the
            // reading beside them changes.
            EXPECT_TRUE(rows.contains("Status")) << rows.join(" | ").toStdString();
            EXPECT_EQ(shown->aspectsCard()->titleLabel()->text(), "Highlights for you");
        }
    }

    TEST_F(TransitViewsTest, CopyingTheTransitsListWithNoTransitsCopiesNothing)
    {
        // A known text in the clipboard shows that a copy without data leaves it alone, instead of
        // replacing it with an empty list.
        QApplication::clipboard()->setText("untouched");
        auto shown = page(); // still loading: no transits held
        shown->copyTransitsList();
        EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
        settle();
        shown->copyTransitsList();
        // The 8 is the Sun's house from the natal Lagna, as the source gives it. Only the start is
        // compared, so later rows are free to change.
        EXPECT_TRUE(
            QApplication::clipboard()->text().startsWith("Planet transits\nSun: Sagittarius · H8"));
    }

    TEST_F(TransitViewsTest, AFailedLoadForANewDayShowsTheErrorAloneAndASameDayFailureKeepsTheData)
    {
        auto shown = page();
        settle();
        m_source.fail = true;
        // The page already holds this day's data, so the error is placed beside the content and
        // doesn't replace it.
        shown->state().load(); // the same day
        settle();
        EXPECT_EQ(shown->stateStack()->state(), ViewState::content);
        EXPECT_NE(shown->inlineError(), nullptr);
        EXPECT_NE(shown->overlayChart(), nullptr);

        // The source still fails, and nothing is held for the next day, so the whole page turns
        // into the error state with a message.
        shown->state().stepDays(1);
        settle();
        EXPECT_EQ(shown->stateStack()->state(), ViewState::error);
        EXPECT_FALSE(shown->stateStack()->errorMessage().isEmpty());
    }

} // namespace
} // namespace velari::screens
