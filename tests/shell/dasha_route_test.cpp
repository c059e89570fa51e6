// "Open dasha view" under a dasha answer, over the application's own router
// and the real engine: the chart screen it pushes opens Vimshottari on the
// running Mahadasha with the keys on the running Antardasha, read on the
// screen's clock and checked against the engine's own Vimshottari timeline.

#include "shell/shell_router.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "assistant/guru_chat_controller.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_period_list.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/guru/guru_reply_cards.h"
#include "screens/kit/layout/page_scroll.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/event_loop.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velari::shell {
namespace {

    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;

    // Fixture that puts a chat screen on page 0 of a stack and runs the router over the same
    // stack, so a page pushed from a chat reply lands above the chat. The clock reads m_now on
    // each call, which lets a test move time by assigning m_now before it asks.
    class DashaRouteTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            app::JyotishService::instance().ensureInitialized();
            m_controller = velari::test::temporaryController(m_dir.path());
            m_controller->saveProfile(m_asha);
            // This page must go in first: the chat screen is later placed on widget(0), and depth
            // 0 of the router stands for it.
            m_stack.addWidget(new QWidget); // the shell
            m_router = std::make_unique<ShellRouter>(*m_controller, m_stack,
                app::JyotishService::instance(), app::EngineExecutor::instance(),
                app::EngineExecutor::files(), m_clock, velari::test::testPlaceZones());
            // The chat works on the fixture's own m_worker, while the router takes the shared
            // executors. That is why the worker has to be settled separately here and in TearDown.
            m_chat = std::make_unique<assistant::GuruChatController>(
                app::JyotishService::instance(), m_worker, m_clock, velari::test::testPlaceZones());
            m_chat->syncChatWithAppState(*m_controller);
            m_screen = new screens::GuruChatScreen(m_router->services(), *m_chat);
            m_stack.widget(0)->setLayout(new QVBoxLayout);
            // Adding the screen to the layout gives it to page 0, which then owns it; m_screen is
            // only a borrowed pointer.
            m_stack.widget(0)->layout()->addWidget(m_screen);
        }
        void TearDown() override
        {
            // The top page is read afresh on each turn because a pop changes it. Pages go first,
            // then pending work is drained while the controller, router and chat still exist.
            while (m_router->depth() > 0)
                m_router->popPage(m_router->topPage());
            velari::test::settle(m_worker, 3);
            velari::test::settle();
        }

        // The engine's own Vimshottari timeline of the kundli (mahas, then
        // the antardashas of each) and now on the kundli's clock.
        struct Reference {
            std::vector<DashaPeriod> timeline;
            CivilDateTime now;
        };
        // Casts the same profile with the same preferences and place zones as the application, so
        // the periods can be compared for exact equality. The clock's instant is turned into the
        // kundli's wall time first, since the timeline is in civil time: 18:30 UTC on 20 November
        // 2003 is already 00:00 on the 21st in New Delhi.
        Reference reference() const
        {
            app::JyotishService& service = app::JyotishService::instance();
            const app::CastKundli cast = service.castKundli(
                velari::test::testPlaceZones(), m_asha, m_controller->chartPreferences());
            const CivilDateTime now = cast.wallClock(m_now);
            return { service.engine().vimshottariDashaCalculator().dashaTimeline(
                         cast.chart, m_asha.birthDateTime, now),
                now };
        }

        // Returns a reference into ref.timeline, so ref must outlive the result. The maha argument
        // is read only at the antar level.
        static const DashaPeriod& containing(
            const Reference& ref, DashaLevel level, const std::string& maha = {})
        {
            for (const DashaPeriod& period : ref.timeline) {
                // A period includes its start and excludes its end, so a moment on the boundary of
                // two periods belongs to the later one alone.
                if (period.level != level || !(period.start <= ref.now && ref.now < period.end))
                    continue;
                if (level == DashaLevel::antar && period.mahaLord != maha) continue;
                return period;
            }
            // A reference return has no way to say "none", so a miss throws, which the test
            // framework reports as a failure.
            throw std::runtime_error("no running period in the engine's timeline");
        }

        // Asks a dasha question and presses the reply's "Open dasha view".
        void pressOpenDashaView()
        {
            // Each case asks the same question, so old messages are cleared before the new reply
            // is looked up as the last one.
            m_chat->clearChat();
            m_screen->sendFromInput(QStringLiteral("What is my current dasha?"));
            // A fatal assertion leaves only this helper, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(velari::test::waitUntil([this] { return !m_chat->busy(); }));
            velari::test::settle(m_worker, 3);
            screens::GuruReplyExtras* extras = m_screen->replyExtras(m_chat->messages().back().id);
            ASSERT_NE(extras, nullptr);
            // The first matching button is clicked and the helper returns at once; FAIL is reached
            // only when no button has that text.
            for (QPushButton* button : extras->linkButtons())
                if (button->text() == "Open dasha view") return button->click();
            FAIL() << "the dasha answer offers no \"Open dasha view\"";
        }

        QTemporaryDir m_dir;
        const app::KundliProfile m_asha = app::testing::sampleProfile("asha", "Asha");
        std::unique_ptr<app::AppController> m_controller;
        QStackedWidget m_stack;
        engine::Instant m_now = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
        // The lambda captures the fixture and not the instant, so a later change of m_now is seen
        // by everything that reads this clock.
        const app::Clock m_clock { [this] { return m_now; } };
        std::unique_ptr<ShellRouter> m_router;
        app::EngineExecutor m_worker;
        std::unique_ptr<assistant::GuruChatController> m_chat;
        screens::GuruChatScreen* m_screen = nullptr;
    };

    TEST_F(DashaRouteTest, OpenDashaViewLandsOnTheRunningAntardashaWithTheKeysOnIt)
    {
        struct Case {
            CivilDateTime nowUtc;
            QSize window;
            // Compared for equality below, so false asserts that the title is not wholly in view.
            bool headingInSight; // the level's title fits above the row
        };
        // Three moments in three Mahadashas of a 1990 New Delhi birth, whose
        // running Antardashas stand sixth, third and last of their nine: in
        // a wide window, and in the small one where the row lies below the
        // fold, the last too far below the level's title to show both.
        const std::vector<Case> cases {
            { { 2026, 3, 10, 6, 0, 0, 0 }, { 1400, 900 }, true },
            { { 2003, 11, 20, 18, 30, 0, 0 }, { 800, 700 }, true },
            { { 2066, 6, 1, 0, 0, 0, 0 }, { 800, 700 }, false },
        };
        m_stack.show();
        QApplication::setActiveWindow(&m_stack);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.nowUtc.year << "-" << c.nowUtc.month);
            // Time and window size are set before the question is asked, so the answer, the chart
            // and the reference all use this case's moment and the page opens at its final size.
            m_now = engine::instantFromCivilUtc(c.nowUtc);
            m_stack.resize(c.window);
            // Removes the chart left by the previous case, so the top page checked below is the
            // one this click pushed.
            while (m_router->depth() > 0)
                m_router->popPage(m_router->topPage());
            ASSERT_NO_FATAL_FAILURE(pressOpenDashaView());

            auto* chart = qobject_cast<screens::ChartResultScreen*>(m_router->topPage());
            ASSERT_NE(chart, nullptr);
            screens::DashaTab* tab = chart->dashaTab();
            ASSERT_NE(tab, nullptr);
            // The browser may not exist yet when the chart is pushed, hence the null check before
            // its list is compared. Focus on the list is the sign that the landing is complete.
            ASSERT_TRUE(velari::test::waitUntil([tab] {
                return tab->browser() != nullptr
                    && QApplication::focusWidget() == tab->browser()->periodList();
            }));
            EXPECT_EQ(chart->currentTab(), screens::ChartResultTab::dasha);
            EXPECT_EQ(tab->selectedSystem(), 0); // Vimshottari

            const Reference ref = reference();
            const DashaPeriod& maha = containing(ref, DashaLevel::maha);
            const DashaPeriod& antar = containing(ref, DashaLevel::antar, maha.lord);
            screens::DashaPeriodBrowser& browser = *tab->browser();
            // The path holds the periods opened so far. One entry means the Mahadasha is open and
            // its Antardashas are listed; the running Antardasha is the current row and not part
            // of the path.
            ASSERT_EQ(browser.state().path().size(), 1u);
            EXPECT_EQ(browser.state().path()[0].lord, maha.lord);
            EXPECT_EQ(browser.state().path()[0].start, maha.start);
            EXPECT_EQ(browser.state().path()[0].end, maha.end);

            screens::DashaPeriodListView* list = browser.periodList();
            ASSERT_TRUE(list->currentIndex().isValid());
            const DashaPeriod& current
                = list->periodModel()->rowAt(list->currentIndex().row()).period;
            EXPECT_EQ(current.level, DashaLevel::antar);
            // The lord alone would not identify the period, because each lord has an Antardasha in
            // every Mahadasha; start and end pin it to this one.
            EXPECT_EQ(current.lord, antar.lord);
            EXPECT_EQ(current.start, antar.start);
            EXPECT_EQ(current.end, antar.end);

            // The row stands whole inside the page's view.
            QScrollArea* page = screens::enclosingPageScroll(list);
            ASSERT_NE(page, nullptr);
            const QRect row = list->visualRect(list->currentIndex());
            // visualRect is in the list viewport's coordinates, so its corner is mapped to the
            // page's viewport before the two rectangles are compared. Containment requires the
            // whole row, where an overlap would accept a clipped one.
            const QRect shown(list->viewport()->mapTo(page->viewport(), row.topLeft()), row.size());
            EXPECT_TRUE(page->viewport()->rect().contains(shown))
                << shown.y() << ".." << shown.bottom() << " in " << page->viewport()->height();
            const QLabel* title = browser.levelTitle();
            const QRect titleShown(title->mapTo(page->viewport(), QPoint(0, 0)), title->size());
            EXPECT_EQ(page->viewport()->rect().contains(titleShown), c.headingInSight)
                << "title at " << titleShown.y();
        }
    }

} // namespace
} // namespace velari::shell
