// The Dasha tab and its period browser as widgets, offscreen, over a started
// engine (the dasha calculators need no ephemeris, only the start check).

#include "screens/chart/dasha/dasha_tab.h"

#include "app/format/formatting.h"

#include "screens/chart/analysis/analysis_tile_grid.h"
#include "screens/chart/dasha/dasha_browser_parts.h"
#include "screens/chart/dasha/dasha_life_timeline.h"
#include "screens/chart/dasha/dasha_period_list.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/share_dialog.h"

#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/dasha/dasha_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include "tests/support/event_loop.h"
#include "tests/support/focus_ring_pixels.h"
#include "tests/support/screen_services.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <memory>

namespace velari::screens {
namespace {

    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;
    using testing::chartWithMoon;
    using testing::startedService;
    using testing::TestClock;

    // Default birth for open(), 14:20 on 15 August 1990. Several tests need a maha after the first
    // to be running by the clock's date, so moving this year changes which row carries "Now".
    const CivilDateTime Birth1990 { 1990, 8, 15, 14, 20 };
    // Pushya (93°20'..106°40'): Ashtottari does not apply.
    constexpr double PushyaMoon = 100.0;

    // Builds dasha tabs over a settable clock. Tests hold their tab as a local, so it is destroyed
    // before the services and the clock kept here, which it goes on using while it lives.
    class DashaTabTest : public ::testing::Test {
    protected:
        // The last chosen system outlives any single tab, so it is cleared on both sides of a
        // test. Left set, it would make the next test's setKundli() open a system page where the
        // tiles are expected.
        void SetUp() override { lastDashaSystem().reset(); }
        void TearDown() override { lastDashaSystem().reset(); }

        // The default Moon at 201° is 1° into Vishakha (200° to 213°20'), so 1/13.33 or 7.5% of
        // Jupiter's 16 years, about 1.2 years, has passed at birth and about 14.8 remain. Tests on
        // the first lord and the running row rest on this.
        std::unique_ptr<DashaTab> open(double moonDeg = 201.0, CivilDateTime birth = Birth1990,
            app::JyotishService& service = startedService())
        {
            auto tab = std::make_unique<DashaTab>(servicesWith(service));
            tab->resize(1000, 900);
            // The page to show is picked here from lastDashaSystem(), so a test that wants a
            // remembered system must set it before calling open().
            tab->setKundli(
                test::sharedCastOf(testing::kundliBornAt(birth), chartWithMoon(moonDeg)));
            return tab;
        }

        // Tags come back in row order, one entry for each row including the untagged, so an index
        // here is also a row number in the list.
        static std::vector<std::string> rowTags(DashaPeriodBrowser& browser)
        {
            std::vector<std::string> tags;
            for (const DashaRowData& row : browser.periodList()->periodModel()->rows())
                tags.push_back(row.tag);
            return tags;
        }

        // Gives the first row with the tag, or -1 when there is none. Callers use -1 to show that
        // nothing is running, and 0 for the birth maha at the top.
        static int taggedRow(DashaPeriodBrowser& browser, const std::string& tag)
        {
            const auto tags = rowTags(browser);
            const auto it = std::find(tags.begin(), tags.end(), tag);
            return it == tags.end() ? -1 : static_cast<int>(it - tags.begin());
        }

        const velari::test::OwnScreenServices& servicesWith(app::JyotishService& service)
        {
            // Each call adds another set of services and keeps the earlier ones. The unique_ptr
            // holds the object at a fixed address, so references handed to earlier tabs stay valid
            // when the vector grows.
            return *m_services.emplace_back(
                std::make_unique<velari::test::OwnScreenServices>(m_clock.source(), &service));
        }

        // Declared before m_services so that it is destroyed after them: they read the time
        // through source(). Tests move time by assigning to now, which is local time at the
        // kundli's place.
        TestClock m_clock;
        std::vector<std::unique_ptr<velari::test::OwnScreenServices>> m_services;
    };

    // With no remembered system the tab starts on its tiles. Choosing a system swaps them for a
    // browser and remembers the index; going back to the tiles drops both.
    TEST_F(DashaTabTest, OffersFiveTilesThenOpensTheChosenSystem)
    {
        auto tab = open();
        ASSERT_EQ(tab->tiles().size(), 5u);
        EXPECT_EQ(tab->browser(), nullptr);
        EXPECT_EQ(tab->tiles()[0]->card()->actions().size(), 2u);
        EXPECT_EQ(tab->tiles()[0]->card()->actions()[0].label, "Open Vimshottari");
        EXPECT_EQ(tab->tiles()[0]->card()->actions()[1].label, "Copy maha dasha summary");

        tab->chooseSystem(1);
        ASSERT_NE(tab->browser(), nullptr);
        EXPECT_EQ(tab->browser()->state().input().title, "Yogini");
        EXPECT_EQ(lastDashaSystem(), 1);
        tab->showTiles();
        EXPECT_EQ(tab->browser(), nullptr);
        // Returning to the tiles also forgets the system, so the next chart would open on tiles
        // and not on Yogini.
        EXPECT_FALSE(lastDashaSystem().has_value());
        EXPECT_EQ(tab->tiles().size(), 5u);
    }

    // The column count depends on two widths: the window sets the class and the available width
    // narrows it. The same 700 gives 2 columns in a 1000-pixel window and 4 in a 1400-pixel one.
    TEST_F(DashaTabTest, TheTileGridFollowsTheWindowAndAvailableWidth)
    {
        auto tab = open();
        tab->resize(1000, 800);
        EXPECT_EQ(tab->tileGrid()->columnsFor(700), 2);
        EXPECT_EQ(tab->tileGrid()->columnsFor(800), 3);
        tab->resize(1400, 800);
        EXPECT_EQ(tab->tileGrid()->columnsFor(700), 4);
        // Four columns: one row of four and one of one, 10 apart, each row as
        // tall as a tile's content, however wide the tiles are.
        const QWidget* tile = tab->tiles().front();
        // A tile with wrapping text reports its height through heightForWidth(), and one without
        // through sizeHint(), so both are handled to get the true content height at 200 pixels.
        const int content
            = tile->hasHeightForWidth() ? tile->heightForWidth(200) : tile->sizeHint().height();
        // 4 * 200 + 3 * 10 = 830 pixels hold four tiles and three gaps. Five tiles then make two
        // rows, with one gap of 10 between them.
        EXPECT_EQ(tab->tileGrid()->heightForWidth(4 * 200 + 3 * 10), 2 * content + 10);
        // The bound is 200 / 1.12, about 178.6 pixels.
        EXPECT_LT(content, 200 / 1.12); // shorter than a tile drawn to a fixed ratio
    }

    TEST_F(DashaTabTest, AshtottariOutsideItsNakshatrasIsDimmedAndOpensNothing)
    {
        // The Moon at 100° lies in Pushya, so system 3 has no periods to offer. Its tile stays in
        // the grid, and each way into it is checked below: the card's actions, a tap,
        // chooseSystem() and the summary copy.
        auto tab = open(PushyaMoon);
        AnalysisHubTile* tile = tab->tiles()[3];
        const auto labels = tile->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
            [](QLabel* l) { return l->text() == "Not applicable for this chart"; }));
        // The cast gives null both for a missing effect and for one of another kind, so the
        // assertion covers the two cases before opacity() is read.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(tile->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_DOUBLE_EQ(effect->opacity(), 0.45);
        EXPECT_TRUE(tile->card()->actions().empty());
        EXPECT_FALSE(tile->card()->isTappable());
        tab->chooseSystem(3);
        EXPECT_FALSE(tab->selectedSystem().has_value());

        // The clipboard is shared by the whole process. Putting a known text there first tells
        // "nothing was copied" apart from leftovers of another test.
        QApplication::clipboard()->setText("before");
        tab->copyMahaSummary(3);
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
    }

    TEST_F(DashaTabTest, AshtottariChosenLastOpensOnItsMessageForAChartItSkips)
    {
        // Set before open(), since chooseSystem(3) would refuse this chart. The remembered choice
        // is the one route that reaches the message page, and it shows that page in place of a
        // browser.
        lastDashaSystem() = 3;
        auto tab = open(PushyaMoon);
        ASSERT_NE(tab->notApplicablePage(), nullptr);
        const auto labels = tab->notApplicablePage()->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->text() == "Ashtottari dasha does not apply to this Moon nakshatra.";
        }));
        EXPECT_EQ(tab->browser(), nullptr);
    }

    TEST_F(DashaTabTest, TheLastSystemCarriesToTheNextChartScreen)
    {
        {
            // The first tab is destroyed at the end of this block, so what the second one opens on
            // can come only from lastDashaSystem().
            auto first = open();
            first->chooseSystem(1);
        }
        // A different Moon and birth are used so that the check on birthDateTime below shows the
        // page was built from the new chart and not carried over with the system.
        auto second = open(50.0, { 1984, 2, 2, 8, 0 });
        ASSERT_NE(second->browser(), nullptr);
        EXPECT_EQ(second->browser()->state().input().title, "Yogini");
        EXPECT_EQ(
            second->browser()->state().input().birthDateTime, (CivilDateTime { 1984, 2, 2, 8, 0 }));
    }

    TEST_F(DashaTabTest, TheMahaSummaryIsCopiedLordByLord)
    {
        auto tab = open();
        tab->copyMahaSummary(0);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        // Ten lines are the heading and nine mahas. A line break at the end would split off an
        // eleventh, empty entry, so the count also rules that out.
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], "Vimshottari maha dasha");
        // Moon at 201° is in Vishakha, ruled by Jupiter: its maha comes first.
        EXPECT_TRUE(lines[1].startsWith("Jupiter: ")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(" – "));
    }

    TEST_F(DashaTabTest, AFailedSystemPageShowsTheFriendlyErrorWithRetry)
    {
        // The idle service lets the chart be set but cannot compute periods, so the failure
        // appears when a system is chosen. The tab then holds an error card and no browser.
        auto tab = open(201.0, Birth1990, testing::idleService());
        tab->chooseSystem(0);
        EXPECT_EQ(tab->browser(), nullptr);
        ASSERT_NE(tab->errorCard(), nullptr);
        EXPECT_EQ(tab->errorCard()->message(),
            "The astrology engine is still starting. Please wait a moment and try again.");
        ASSERT_NE(tab->errorCard()->retryButton(), nullptr);
        tab->errorCard()->retryButton()->click(); // fails again, still in place
        // The card is asked for again after the click, as a retry may replace the widget; the test
        // needs an error card in place, not the same one.
        ASSERT_NE(tab->errorCard(), nullptr);
    }

    TEST_F(DashaTabTest, TheBrowserShowsBalanceRunningCardAndMahaRows)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        EXPECT_TRUE(browser.balanceLabel()->text().startsWith("Balance at birth · Jup "));
        EXPECT_FALSE(browser.runningCard()->isHidden());
        // One chip for each level of the running chain, from maha down to praana.
        EXPECT_EQ(browser.runningCard()->chipTexts().size(), 5);
        EXPECT_TRUE(browser.breadcrumb()->isHidden());
        EXPECT_FALSE(browser.timeline()->isHidden());
        // At the top level the path is empty, so there is nothing to go back to, and both the
        // crumbs and the back button are hidden.
        EXPECT_TRUE(browser.backButton()->isHidden());
        EXPECT_EQ(browser.levelTitle()->text(), "Maha Dasha");
        EXPECT_EQ(browser.levelLine()->text(), "Level 1 of 5 · click a row to go deeper");
        // Nine rows are one full Vimshottari cycle, one maha for each lord.
        EXPECT_EQ(browser.periodList()->periodModel()->rowCount(), 9);
        // The birth maha began before birth and carries the tag; the running one "Now".
        EXPECT_EQ(taggedRow(browser, "Birth"), 0);
        // The birth maha has about 14.8 years left, so it ends around 2005 and a later clock falls
        // in row 1 or beyond. The exact row depends on the clock's date, hence a lower bound.
        EXPECT_GE(taggedRow(browser, "Now"), 1);
        EXPECT_EQ(browser.timeline()->focusText().left(10), "Running · ");
    }

    // The period rows open from the keyboard as from a click: Return, Enter
    // and Space on the current row drill into it.
    TEST_F(DashaTabTest, ReturnEnterAndSpaceOpenTheCurrentRow)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        DashaPeriodListView* list = browser.periodList();
        std::vector<int> opened;
        // The signal is recorded beside the browser's own handling of it, so one key press can be
        // checked both for the row it names and for the drill it causes.
        QObject::connect(
            list, &DashaPeriodListView::rowActivated, [&](int row) { opened.push_back(row); });
        // The current row is set again before each key, because opening a row replaces the list's
        // rows with those of the next level.
        list->setCurrentIndex(list->model()->index(2, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() delivers straight to the list and returns when it is handled, so this test
        // needs neither a shown window nor keyboard focus.
        QApplication::sendEvent(list, &enter);
        ASSERT_EQ(opened, (std::vector<int> { 2 }));
        EXPECT_EQ(browser.state().path().size(), 1u);
        list->setCurrentIndex(list->model()->index(0, 0));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(list, &space);
        list->setCurrentIndex(list->model()->index(0, 0)); // the deeper level's rows
        QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
        QApplication::sendEvent(list, &keypadEnter);
        // Three keys give three activations; a key left unhandled would show as a smaller count.
        EXPECT_EQ(opened.size(), 3u);
    }

    // Follows the path's length through each way of moving: 0 to 3 by row, timeline and menu, then
    // back to 0 by button, crumb and Alt+Left, then one row down and up again by Escape. The level
    // shown is the path's length plus one.
    TEST_F(DashaTabTest, DrillingByRowTimelineAndMenuThenBackByButtonCrumbAndKeys)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        DashaPeriodListView* list = browser.periodList();

        emit list->rowActivated(0); // by row
        EXPECT_EQ(browser.state().path().size(), 1u);
        EXPECT_EQ(browser.levelTitle()->text(), "Antar Dasha");
        EXPECT_FALSE(browser.backButton()->isHidden());
        EXPECT_TRUE(browser.parentLabel()->text().startsWith("Inside Jupiter Maha · "));
        EXPECT_EQ(browser.breadcrumb()->crumbs().size(), 2u);
        EXPECT_EQ(browser.breadcrumb()->crumbs()[1]->text(), "Jupiter · Maha");

        // Copied before the tap, since drilling into it makes the timeline show another level's
        // segments.
        const DashaPeriod antar = browser.timeline()->segments().front().period;
        emit browser.timeline()->periodTapped(antar); // by timeline
        EXPECT_EQ(browser.state().path().size(), 2u);
        EXPECT_EQ(browser.levelTitle()->text(), "Pratyantar Dasha");

        const DashaPeriod pratyantar = list->periodModel()->rowAt(0).period;
        auto actions = browser.periodActions(pratyantar); // by menu
        // A period above the deepest level has three actions, with drilling first and export last.
        // Other tests pick actions by these positions.
        ASSERT_EQ(actions.size(), 3u);
        EXPECT_EQ(actions[0].label, "Drill deeper");
        EXPECT_EQ(actions[2].label, "Export dasha CSV");
        actions[0].onSelected();
        EXPECT_EQ(browser.state().path().size(), 3u);

        browser.backButton()->click();
        EXPECT_EQ(browser.state().path().size(), 2u);
        // The crumb at index i keeps the first i periods of the path: crumb 1 keeps the maha
        // alone, and crumb 0 would empty it.
        browser.breadcrumb()->crumbs()[1]->click(); // keeps Jupiter Maha
        EXPECT_EQ(browser.state().path().size(), 1u);

        QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        // Alt+Left goes to the list, where the keyboard focus rests in use, while Escape below
        // goes to the browser itself; both must step back one level.
        QApplication::sendEvent(list, &altLeft);
        EXPECT_TRUE(browser.state().path().empty());
        emit list->rowActivated(0);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&browser, &escape);
        EXPECT_TRUE(browser.state().path().empty());
        EXPECT_TRUE(browser.breadcrumb()->isHidden());
    }

    TEST_F(DashaTabTest, GoDeeperShowsPraanaRowsThatOpenNothing)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        // Counted before the jump so that the check below proves one switch of the list for all
        // four levels, and not one for each level passed.
        const int switches = browser.periodList()->switchCount();
        emit browser.runningCard()->goDeeperRequested();
        // The path holds the running maha, antar, pratyantar and sookshma. The rows beneath are
        // the praanas of that sookshma, at level 4 + 1 = 5.
        EXPECT_EQ(browser.state().path().size(), 4u);
        EXPECT_EQ(browser.levelTitle()->text(), "Praana Dasha");
        EXPECT_EQ(browser.levelLine()->text(), "Level 5 of 5");
        EXPECT_EQ(browser.periodList()->switchCount(), switches + 1);

        const DashaRowData row = browser.periodList()->periodModel()->rowAt(0);
        // A praana has nothing below it, so its row has no pill, its menu has no drilling action,
        // and activating it leaves the path at four.
        EXPECT_FALSE(row.below.has_value()); // no pill
        const auto actions = browser.periodActions(row.period);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].label, "Copy period dates");
        EXPECT_EQ(actions[1].label, "Export dasha CSV");
        emit browser.periodList()->rowActivated(0);
        EXPECT_EQ(browser.state().path().size(), 4u);
    }

    // The scroll areas around a widget, innermost first.
    std::vector<QScrollArea*> scrollAreasAround(QWidget* widget)
    {
        // The walk starts at the parent, so the widget itself is not counted. A page inside a
        // QScrollArea has the area's viewport as its parent, and the area comes one step further
        // up.
        std::vector<QScrollArea*> areas;
        for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) areas.push_back(area);
        return areas;
    }

    TEST_F(DashaTabTest, TheSystemPageScrollsAsOnePageWithEveryRowShown)
    {
        // A 900-pixel window: the running card, crumbs, timeline and header
        // take most of the height, and the rows still all show, in the one
        // scroll bar of the page, not a list of two rows scrolling inside it.
        for (int width : { 900, 800 }) {
            SCOPED_TRACE(width);
            auto tab = open();
            tab->resize(width, 900);
            tab->show();
            tab->chooseSystem(0);
            DashaPeriodBrowser& browser = *tab->browser();
            browser.goDeeper(); // Praana: the tallest header above the rows
            // Lets the pending layout run first; the heights and scroll ranges read below would
            // otherwise be those from before the rows were changed.
            QCoreApplication::processEvents();
            DashaPeriodListView* list = browser.periodList();
            const int rows = list->periodModel()->rowCount();
            ASSERT_EQ(rows, 9);
            // Room for all nine rows, each with its gap. Together with a scroll range of 0 on the
            // list's own bar, it shows that no row is hidden inside the list.
            EXPECT_GE(list->viewport()->height(),
                rows * (DashaPeriodDelegate::RowHeight + DashaPeriodDelegate::RowGap));
            EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
            const std::vector<QScrollArea*> areas = scrollAreasAround(list);
            // Exactly one area around the list means one scroll bar for the page. A second, nested
            // one would take the wheel from the page.
            ASSERT_EQ(areas.size(), 1u);
            EXPECT_GT(areas.front()->verticalScrollBar()->maximum(), 0); // the page scrolls
            EXPECT_EQ(areas.front()->horizontalScrollBar()->maximum(), 0);
            // The content must fit the viewport's width as well, because a range of 0 on the
            // horizontal bar alone would not show content that is cut off.
            EXPECT_LE(areas.front()->widget()->width(), areas.front()->viewport()->width());
        }
    }

    TEST_F(DashaTabTest, EachStepDownOrUpLeavesTheFocusRingOnARowOfTheNewLevel)
    {
        auto tab = open();
        tab->show();
        // QApplication::focusWidget() reports a widget only in the active window, so the tab is
        // made active before the focus is checked.
        QApplication::setActiveWindow(tab.get());
        tab->chooseSystem(0);
        QCoreApplication::processEvents();
        DashaPeriodBrowser& browser = *tab->browser();
        DashaPeriodListView* list = browser.periodList();
        // Opening the system puts the keyboard on the first maha.
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->currentIndex().row(), 0);

        // Grabs the current row as painted and counts the focus ring's pixels within 4 of its
        // edge. The index is read at each call, so the same helper follows the focus from level to
        // level.
        const auto ringOnCurrentRow = [list] {
            const QRect row = list->visualRect(list->currentIndex());
            return velari::test::ringPixelsNearEdge(list->viewport()->grab(row).toImage(), 4);
        };
        for (int level = 2; level <= 5; ++level) {
            SCOPED_TRACE(level);
            // Through the window, as a user's keys come: to its focus widget.
            QTest::keyClick(tab->windowHandle(), Qt::Key_Down);
            // Down moves from row 0 to row 1 and Return opens it. Each new level starts again on
            // row 0, which is why the same two keys work at all four steps.
            QTest::keyClick(tab->windowHandle(), Qt::Key_Return);
            // The rows change through an animated switch, and a grab taken during it could catch
            // the ring half drawn or missing.
            ASSERT_TRUE(velari::test::waitUntil([list] { return !list->isSwitching(); }));
            EXPECT_EQ(browser.state().path().size(), static_cast<std::size_t>(level - 1));
            EXPECT_EQ(QApplication::focusWidget(), list);
            EXPECT_EQ(list->currentIndex().row(), 0);
            EXPECT_GT(ringOnCurrentRow(), 40);
        }
        // Back up: the row of the period just left takes the focus.
        const DashaPeriod left = browser.state().path().back();
        // The period was copied just above because this click takes it off the path; the copy is
        // then compared with the row that gets the focus.
        browser.backButton()->click();
        ASSERT_TRUE(velari::test::waitUntil([list] { return !list->isSwitching(); }));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->periodModel()->rowAt(list->currentIndex().row()).period, left);
        EXPECT_GT(ringOnCurrentRow(), 40);
        // A crumb, clicked, is rebuilt away: the focus stays on the rows.
        browser.breadcrumb()->crumbs()[0]->click();
        ASSERT_TRUE(velari::test::waitUntil([list] { return !list->isSwitching(); }));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(browser.state().path().size(), 0u);
    }

    // The first maha began about 1.2 years before the birth, near the end of 1848, so the first
    // cycle of 120 years runs out around the end of 1968. The running maha is therefore in row 9
    // or later, counting from 0, and the list must go on past one cycle.
    TEST_F(DashaTabTest, ABirthIn1850ShowsItsRunningPeriodInTheSecondCycle)
    {
        auto tab = open(201.0, { 1850, 3, 1, 6, 0 });
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        EXPECT_FALSE(browser.runningCard()->isHidden());
        EXPECT_GE(taggedRow(browser, "Now"), 9);
    }

    TEST_F(DashaTabTest, ABirthAfterTodayShowsNoRunningCardAndGoDeeperDoesNothing)
    {
        // With the birth still ahead of the clock, no period contains the present. The running
        // chain is empty, and goDeeper(), which follows that chain, has nowhere to go.
        auto tab = open(201.0, { 2100, 3, 1, 6, 0 });
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        EXPECT_TRUE(browser.runningCard()->isHidden());
        EXPECT_EQ(taggedRow(browser, "Now"), -1);
        browser.goDeeper();
        EXPECT_TRUE(browser.state().path().empty());
        EXPECT_TRUE(browser.timeline()->focusText().isEmpty());
    }

    // A route asks before the chart is cast; the kundli comes later. With a
    // period running the Antardashas of its Mahadasha show with the keys on
    // the running one; with none (a birth after today) the maha list does.
    TEST_F(DashaTabTest, TheRunningPeriodRouteOpensVimshottariOnceTheKundliComes)
    {
        struct Case {
            CivilDateTime birth;
            bool running;
        };
        const Case cases[] = { { Birth1990, true }, { { 1850, 3, 1, 6, 0 }, true },
            { { 2100, 3, 1, 6, 0 }, false } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.birth.year);
            // Set inside the loop because each round opens Vimshottari, which must win over the
            // remembered system every time.
            lastDashaSystem() = 1; // Yogini chosen last: the route still opens Vimshottari
            // open() is not used here, as it sets the kundli at once. The route's request has to
            // come first and wait for the chart.
            auto tab = std::make_unique<DashaTab>(servicesWith(startedService()));
            tab->resize(800, 600);
            tab->openRunningPeriod();
            tab->show();
            QApplication::setActiveWindow(tab.get());
            tab->setKundli(
                test::sharedCastOf(testing::kundliBornAt(c.birth), chartWithMoon(201.0)));
            ASSERT_NE(tab->browser(), nullptr);
            EXPECT_EQ(tab->selectedSystem(), 0);
            DashaPeriodListView* list = tab->browser()->periodList();
            // The focus may settle only after further events have run, so it is awaited. The
            // assertion also stops the test before the row checks if it does not come.
            ASSERT_TRUE(
                velari::test::waitUntil([list] { return QApplication::focusWidget() == list; }));
            const auto& path = tab->browser()->state().path();
            if (!c.running) {
                EXPECT_TRUE(path.empty());
                EXPECT_EQ(list->currentIndex().row(), 0);
                continue;
            }
            ASSERT_EQ(path.size(), 1u);
            // The running chain is ordered from maha downwards: entry 0 is the maha on the path,
            // and entry 1 is the antar whose row must hold the focus and the "Now" tag.
            EXPECT_EQ(path[0], tab->browser()->state().running().at(0));
            const DashaRowData& row = list->periodModel()->rowAt(list->currentIndex().row());
            EXPECT_EQ(row.period, tab->browser()->state().running().at(1));
            EXPECT_EQ(row.tag, "Now");
        }
    }

    TEST_F(DashaTabTest, AChartWithoutMoonHasNoDashaPeriods)
    {
        auto tab = std::make_unique<DashaTab>(servicesWith(startedService()));
        // The chart is cast without any positions, so the calculator has no Moon to start from.
        // That counts as an empty result and not as a failure: a browser opens with its message
        // and no error card is shown.
        tab->setKundli(test::sharedCastOf(
            testing::kundliBornAt(Birth1990), velari::test::chartWith(125.0, {})));
        tab->chooseSystem(0);
        ASSERT_NE(tab->browser(), nullptr);
        EXPECT_FALSE(tab->browser()->emptyLabel()->isHidden());
        EXPECT_EQ(tab->browser()->emptyLabel()->text(), "No dasha periods for this chart.");
        EXPECT_TRUE(tab->browser()->periodList()->isHidden());
    }

    TEST_F(DashaTabTest, CharRowsAndTheRunningCardReadTheSignTexts)
    {
        auto tab = open();
        tab->chooseSystem(2);
        DashaPeriodBrowser& browser = *tab->browser();
        // Char has no balance at birth, so the line that Vimshottari shows here is hidden.
        EXPECT_TRUE(browser.balanceLabel()->isHidden());
        const auto& running = browser.state().running();
        // Stops the test when nothing is running, since front() on an empty chain would be
        // undefined.
        ASSERT_FALSE(running.empty());
        const QStringList lines = browser.runningCard()->systemLines();
        // The first line is the sign's text by itself; the second names the running sign and
        // repeats that text after it.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].toStdString(), charSignText(running.front().lord));
        // The sign by its name, not its code.
        const std::string name = engine::dashaLordName(running.front().lord);
        // Makes sure the name and the code differ; if they were equal, the checks that follow
        // could not tell which of the two is shown.
        EXPECT_NE(name, running.front().lord);
        EXPECT_EQ(lines[1].toStdString(),
            "Running Char: " + name + ". " + charSignText(running.front().lord));
        EXPECT_EQ(browser.runningCard()->chipTexts().front().toStdString(), name);
    }

    TEST_F(DashaTabTest, TheRunningChainMovesOnWhenAPraanaEnds)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        browser.goDeeper();
        // Stand in the first praana of its sookshma, so the next one is the
        // next row of the same list.
        const DashaPeriod first = browser.periodList()->periodModel()->rowAt(0).period;
        // A period includes its start and excludes its end: at first.start this praana is running,
        // and at first.end the one after it is.
        m_clock.now = first.start;
        browser.refreshRunning();
        ASSERT_EQ(browser.state().running().back(), first);
        EXPECT_EQ(taggedRow(browser, "Now"), 0);
        // The timer is what calls for the next refresh when the deepest period ends, so it must be
        // running as long as a chain is shown.
        ASSERT_TRUE(browser.runningTimer()->isActive());

        m_clock.now = first.end;
        browser.refreshRunning(); // what the timer does when it fires
        const DashaPeriod next = browser.state().running().back();
        EXPECT_EQ(next.start, first.end);
        EXPECT_EQ(next.level, DashaLevel::praana);
        // Only the running chain moves on. The level the user had drilled to stays, and the "Now"
        // tag goes from row 0 to row 1 of the same list.
        EXPECT_EQ(browser.state().path().size(), 4u); // the path drilled stays
        EXPECT_EQ(browser.runningCard()->chipTexts().back().toStdString(), next.lord);
        // A praana ends at a time of day, and the card says it.
        EXPECT_TRUE(browser.runningCard()->untilText().endsWith(
            QString::fromStdString(app::formatDateTime(next.end, false))))
            << browser.runningCard()->untilText().toStdString();
        EXPECT_EQ(taggedRow(browser, "Now"), 1);
    }

    TEST_F(DashaTabTest, ARebuildPastTheDeepestPeriodRecomputesTheChain)
    {
        auto tab = open();
        tab->chooseSystem(0);
        DashaPeriodBrowser& browser = *tab->browser();
        const DashaPeriod praana = browser.state().running().back();
        // The clock is moved to the end of the deepest period, where the chain held so far no
        // longer contains the present, and refreshRunning() is left uncalled.
        m_clock.now = praana.end;
        // The path is already empty, so this changes no level and serves only to rebuild the page.
        // The rebuild has to notice the outdated chain by itself.
        browser.jumpToDepth(0); // a rebuild without the timer
        EXPECT_EQ(browser.state().running().back().start, praana.end);
    }

    TEST_F(DashaTabTest, EverySystemShowsExportDashaCsvBesideItsBalanceLine)
    {
        auto tab = open();
        // isVisible() is true only when all the parents are shown too, so the tab must be shown
        // for the button check below.
        tab->show();
        // Vimshottari, Yogini and Ashtottari have a balance at birth; Char
        // and Kalachakra none.
        for (const int system : { 0, 1, 2, 3, 4 }) {
            SCOPED_TRACE(system);
            // Goes straight from one system to the next without returning to the tiles. System 3
            // has a browser here because the default Moon at 201° is one that Ashtottari accepts.
            tab->chooseSystem(system);
            ASSERT_NE(tab->browser()->exportButton(), nullptr);
            EXPECT_EQ(tab->browser()->exportButton()->text(), "Export dasha CSV");
            EXPECT_TRUE(tab->browser()->exportButton()->isVisible());
            EXPECT_EQ(tab->browser()->balanceLabel()->isHidden(), system == 2 || system == 4);
        }
    }

    TEST_F(DashaTabTest, ExportDashaCsvWritesTheNamedFileAndOpensTheShare)
    {
        // Gives the test its own temporary folder, so the file list below holds just what this
        // export writes. It is declared before the tab and so outlives it.
        velari::test::TemporaryTempPath temp;
        auto tab = open();
        tab->show();
        // 19:50 UTC on 31 May is 01:20 on 1 June at the New Delhi kundli's
        // place (+05:30): the file takes the place's date.
        m_clock.now = { 2026, 6, 1, 1, 20 };
        // Checks the clock's own conversion first: 01:20 less 5:30 is 19:50 on the day before.
        // Without this the file name could pass for the wrong reason.
        ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(
                      engine::millisSinceEpoch(m_clock.instant()), QTimeZone::utc()),
            QDateTime(QDate(2026, 5, 31), QTime(19, 50), QTimeZone::utc()));
        tab->chooseSystem(2);
        tab->browser()->exportButton()->click();
        const QString name = QString("Asha - Char dasha - 2026-06-01.csv");
        ASSERT_EQ(temp.files(), QStringList { name });
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the UTF-8 byte order mark, and its lines end in CR LF. The P of
        // "Profile" is no hex digit, so it ends the last escape and the literal reads as meant.
        EXPECT_TRUE(
            bytes.startsWith("\xEF\xBB\xBFProfile,\"Asha\"\r\nSystem,Char\r\nRunning path,"))
            << bytes.toStdString();
        const QString text = QString::fromUtf8(bytes);
        EXPECT_FALSE(text.contains("Balance at birth"));
        // The share dialog is a child of the tab, so finding exactly one there shows that the
        // click opened it once.
        const auto dialogs = tab->findChildren<ShareDialog*>();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0]->request().subject, QString("Asha — Char Dasha"));
        EXPECT_EQ(dialogs[0]->request().message, QString("Dasha periods exported from Velari"));
        dialogs[0]->close();
    }

    TEST_F(DashaTabTest, AFailedDashaCsvWriteSaysWhyForFourSeconds)
    {
        velari::test::TemporaryTempPath temp;
        auto tab = open();
        tab->show();
        tab->chooseSystem(0);
        // Made unwritable after the page is built, so only the export can meet the failure.
        temp.makeUnwritable();
        const DashaPeriod maha = tab->browser()->state().input().mahas.front();
        auto actions = tab->browser()->periodActions(maha);
        // Export is the last action at any level, so back() reaches it whether or not the period
        // can be drilled into.
        actions.back().onSelected();
        SnackbarHost* snackbar = SnackbarHost::of(tab.get());
        EXPECT_TRUE(snackbar->isShowing());
        EXPECT_EQ(snackbar->message(), "Export failed: Unable to get temporary directory");
        // The share must not open when there is no file to hand over.
        EXPECT_TRUE(tab->findChildren<ShareDialog*>().isEmpty());
    }

    // On a narrow window the path's crumbs scroll sideways; the current one,
    // the last, stands whole in view, not cut at the strip's edge.
    TEST(DashaBreadcrumbStrip, TheCurrentCrumbStandsWholeInViewOnANarrowStrip)
    {
        DashaBreadcrumb breadcrumb;
        breadcrumb.resize(300, 44);
        breadcrumb.show();
        std::vector<engine::DashaPeriod> path;
        const engine::DashaLevel levels[] = { engine::DashaLevel::maha, engine::DashaLevel::antar,
            engine::DashaLevel::pratyantar, engine::DashaLevel::sookshma };
        for (const engine::DashaLevel level : levels) {
            // Only the lord and the level are filled in, which is what a crumb's label is made of;
            // the dates keep their defaults.
            engine::DashaPeriod period;
            period.lord = "Jupiter";
            period.level = level;
            path.push_back(period);
            breadcrumb.setPath(path);
            // Fetched anew after each setPath(), since the crumbs are rebuilt and an earlier
            // pointer may no longer be valid.
            QPushButton* current = breadcrumb.crumbs().back();
            // visibleRegion() is clipped by the parents, so it equals the button's full rectangle
            // only when no edge is cut off by the strip. The wait gives layout and scrolling time
            // to finish, and the path grows one level at a time so that each length is tried.
            ASSERT_TRUE(velari::test::waitUntil([current] {
                return current->isVisible()
                    && current->visibleRegion().boundingRect() == current->rect();
            })) << breadcrumb.crumbs().size()
                << " crumbs: " << current->visibleRegion().boundingRect().width() << " of "
                << current->width() << " px wide, "
                << current->visibleRegion().boundingRect().height() << " of " << current->height()
                << " px high in view";
        }
    }

} // namespace
} // namespace velari::screens
