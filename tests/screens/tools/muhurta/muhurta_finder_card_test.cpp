/*
 * Tests the card that searches for auspicious windows, together with the text and grouping helpers
 * it is checked with. The card needs a place before it can search; a run then asks the source for
 * seven days of windows from today, and the results, count line or error appear once settle() has
 * let the scan end. Most tests use a fake source that answers by itself. One uses a source that
 * waits for the test, so that focus and scrolling can be checked in the middle of a scan. Changing
 * the place discards the results, while changing only the clock's form keeps them.
 */
#include "screens/tools/muhurta/muhurta_finder_card.h"

#include "screens/kit/blocks/states.h"
#include "tests/screens/tools/muhurta/muhurta_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <future>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;
using engine::CivilDate;

namespace {

// A UTC time in March 2026. Tests shift it by 330 minutes to get the local time that is shown.
engine::Instant at(int d, int h, int m)
{
    return utc(2026, 3, d, h, m);
}

// The card is built from the services and the source, so it must stay the last member; it is then
// also the first to be destroyed.
struct FinderFixture {
    FakeRouter router;
    std::shared_ptr<FakeMuhurtaSource> source = std::make_shared<FakeMuhurtaSource>();
    velari::test::OwnScreenServices services { [] { return at(10, 4, 0); } };
    MuhurtaFinderCard card { services, source };

    // The windows are set before the scan starts, and settle() lets it end, so results can be read
    // on return. A place must have been set on the card before the first call.
    void run(std::vector<engine::MuhurtaWindow> windows)
    {
        source->windows = std::move(windows);
        card.runMuhurtaFinder();
        settle();
    }
};

std::vector<engine::MuhurtaWindow> manyWindows(int count)
{
    std::vector<engine::MuhurtaWindow> windows;
    for (int i = 0; i < count; ++i) {
        // A start every three hours puts eight windows on each UTC day. Window 8 starts at
        // midnight on 11 March, and the last of 55, number 54, starts 162 hours in, at 18:00 on 16
        // March, still within seven days.
        const auto start = at(10, 0, 0) + std::chrono::hours(3 * i);
        windows.push_back(window(
            engine::civilUtcOf(start).date(), "Amrit", start, start + std::chrono::minutes(90)));
    }
    return windows;
}

} // namespace

TEST(MuhurtaFinderTexts, DurationsCountWholeMinutes)
{
    const auto start = at(10, 6, 0);
    EXPECT_EQ(windowDurationText(start, start + std::chrono::minutes(59)), "59m");
    EXPECT_EQ(windowDurationText(start, start + std::chrono::minutes(60)), "1h 0m");
    EXPECT_EQ(windowDurationText(start, start + std::chrono::minutes(96)), "1h 36m");
    // 59 minutes and 59 seconds is still 59m: seconds are dropped, not rounded up.
    EXPECT_EQ(windowDurationText(start, start + std::chrono::seconds(59 * 60 + 59)), "59m");
    EXPECT_EQ(windowCountText(1), "1 auspicious window");
    EXPECT_EQ(windowCountText(2), "2 auspicious windows");
    EXPECT_EQ(slotCountText(1), "1 slot");
    EXPECT_EQ(slotCountText(2), "2 slots");
    const auto w = window({ 2026, 3, 10 }, "Labh", at(10, 3, 30), at(10, 5, 0));
    EXPECT_EQ(windowCopyText({ 2026, 3, 10 }, w, app::PlaceClock(pune(), 330, true)),
        "10 Mar 2026 · Labh (Day Choghadiya)\n09:00 – 10:30");
}

TEST(MuhurtaFinderTexts, GroupsByDayAscendingAndSortsEachDay)
{
    // The input is out of order both by day and within 10 March, so each of the two sorts has
    // something to do.
    const std::vector<engine::MuhurtaWindow> windows {
        window({ 2026, 3, 11 }, "Labh", at(11, 8, 0), at(11, 9, 0)),
        window({ 2026, 3, 10 }, "Shubh", at(10, 9, 0), at(10, 10, 0)),
        window({ 2026, 3, 10 }, "Amrit", at(10, 5, 0), at(10, 6, 0)),
    };
    const auto groups = groupWindowsByDay(windows);
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].day, (CivilDate { 2026, 3, 10 }));
    ASSERT_EQ(groups[0].windows.size(), 2U);
    EXPECT_EQ(groups[0].windows[0].period.name, "Amrit");
    EXPECT_EQ(groups[0].windows[1].period.name, "Shubh");
    EXPECT_EQ(groups[1].windows[0].period.name, "Labh");
}

TEST(MuhurtaFinderCard, CountsOneTwoAndAtMostFortyWindows)
{
    FinderFixture f;
    // Without a place the button is off and the hint is hidden. Setting a place turns both on, and
    // the hint goes away again once there are results.
    EXPECT_FALSE(f.card.findButton()->isEnabled()); // no place yet
    EXPECT_FALSE(f.card.hint()->isVisibleTo(&f.card));
    f.card.setPlaceClock(app::PlaceClock(pune(), 330, true));
    EXPECT_TRUE(f.card.findButton()->isEnabled());
    EXPECT_TRUE(f.card.hint()->isVisibleTo(&f.card));

    f.run(manyWindows(1));
    EXPECT_EQ(f.card.countLine()->text(), "✓ 1 auspicious window");
    auto pills = f.card.results()->findChildren<QLabel*>("daySlotCount");
    ASSERT_EQ(pills.size(), 1U);
    EXPECT_EQ(pills[0]->text(), "1 slot");
    EXPECT_FALSE(f.card.hint()->isVisibleTo(&f.card));

    // Two windows on the same day share one group, so there is a single pill that counts two
    // slots.
    f.run({ window({ 2026, 3, 10 }, "Amrit", at(10, 5, 0), at(10, 6, 0)),
        window({ 2026, 3, 10 }, "Shubh", at(10, 9, 0), at(10, 10, 36)) });
    EXPECT_EQ(f.card.countLine()->text(), "✓ 2 auspicious windows");
    // The labels are fetched again after each run, since pointers into the previous results may no
    // longer be valid.
    pills = f.card.results()->findChildren<QLabel*>("daySlotCount");
    ASSERT_EQ(pills.size(), 1U);
    EXPECT_EQ(pills[0]->text(), "2 slots");
    const auto connectors = f.card.results()->findChildren<QWidget*>("windowConnector");
    // Each tile has a connector to the next one. The last tile's connector exists too but is
    // hidden, because nothing follows it.
    ASSERT_EQ(connectors.size(), 2U);
    EXPECT_FALSE(connectors.back()->isVisibleTo(&f.card)); // the very last tile

    f.run(manyWindows(55));
    // Of the 55 windows the first 40 are kept: the list still begins at the earliest start, and
    // the count line gives the number kept, not the number found.
    EXPECT_EQ(f.card.finderWindows().size(), 40U);
    EXPECT_EQ(f.card.countLine()->text(), "✓ 40 auspicious windows");
    EXPECT_EQ(f.card.finderWindows().front().period.start, at(10, 0, 0));
    EXPECT_EQ(f.source->lastStart, (CivilDate { 2026, 3, 10 }));
    EXPECT_EQ(f.source->lastDays, 7);
}

// Windows that wait for the test to open the gate: the scan is still running
// while the test looks at the page.
class GatedSource final : public MuhurtaSource {
public:
    std::vector<engine::MuhurtaWindow> findWindows(int, engine::MuhurtaFinderFilter,
        const app::Place&, engine::Instant, const engine::CivilDate&) override
    {
        // This blocks its thread until the gate opens. The test opens the gate itself later on, so
        // the card has to scan on another thread, or the test would wait for itself.
        gate.wait();
        return windows;
    }
    engine::MarriageDayRanking rankDays(const MarriageCouple&, int, const app::Place&,
        engine::Instant, const engine::CivilDate&, const app::ChartPreferences&) override
    {
        return {};
    }
    std::promise<void> opener;
    // Made from opener, so it has to be declared after it. Once opened the gate stays open, and
    // further scans would pass without waiting.
    std::shared_future<void> gate = opener.get_future().share();
    std::vector<engine::MuhurtaWindow> windows;
};

TEST(MuhurtaFinderCard, FindKeepsThePageAtTheCardAndThenShowsTheResults)
{
    // The card low on a long page, a field at the page's top: a disabled
    // button must not hand the focus to that field and scroll the page up.
    FakeRouter router;
    auto source = std::make_shared<GatedSource>();
    velari::test::OwnScreenServices services { [] { return at(10, 4, 0); } };
    // Declared after the services and the source, so the page and its card are destroyed while
    // both still exist. The scroll area owns the page, and the page owns what its layout holds.
    QScrollArea window;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* field = new QLineEdit;
    column->addWidget(field);
    auto* spacer = new QWidget;
    // With a view 500 pixels high this spacer puts the field and the card out of sight of each
    // other, so a jump to the field would show in the scroll bar's value.
    spacer->setFixedHeight(1500);
    column->addWidget(spacer);
    auto* card = new MuhurtaFinderCard(services, source);
    column->addWidget(card);
    auto* tail = new QWidget;
    // Leaves page below the card, so the card is not held in place merely by being at the end of
    // the scroll range.
    tail->setFixedHeight(600);
    column->addWidget(tail);
    window.setWidgetResizable(true);
    window.setWidget(page);
    window.resize(800, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    card->setPlaceClock(app::PlaceClock(pune(), 330, true));
    // Filled before the scan starts, because the scanning thread reads it without a lock.
    source->windows = manyWindows(6);
    card->findButton()->setFocus(Qt::TabFocusReason);
    window.ensureWidgetVisible(card->findButton());
    QCoreApplication::processEvents();
    const int before = window.verticalScrollBar()->value();
    // Makes sure the page really is scrolled down; near the top the later comparison would prove
    // little.
    ASSERT_GT(before, 1000);

    // Sent to the window rather than to the button, so Qt delivers the key to whichever widget has
    // the focus, as it does for a real key press.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return); // through the window
    ASSERT_TRUE(card->isScanning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(field->hasFocus());
    // The window's own focus widget: the one that has the keys whenever the
    // window is active.
    EXPECT_TRUE(card == window.focusWidget() || card->isAncestorOf(window.focusWidget()));
    // A shift of up to 50 pixels is allowed for changes in the card's own layout, far less than
    // the jump to the field would be.
    EXPECT_GE(window.verticalScrollBar()->value(), before - 50);

    source->opener.set_value();
    settle();
    QCoreApplication::processEvents();
    ASSERT_FALSE(card->isScanning());
    // The button is enabled again after the scan and has the focus back, so another Return would
    // search again.
    EXPECT_EQ(window.focusWidget(), card->findButton());
    // The count line and the first results stand in the view.
    const QPoint count = card->countLine()->mapTo(window.viewport(), QPoint(0, 0));
    EXPECT_GE(count.y(), 0);
    EXPECT_LE(count.y() + card->countLine()->height(), window.viewport()->height());
}

TEST(MuhurtaFinderCard, APlaceChangeEmptiesTheWindows)
{
    FinderFixture f;
    f.card.setPlaceClock(app::PlaceClock(pune(), 330, true));
    f.run(manyWindows(3));
    ASSERT_EQ(f.card.finderWindows().size(), 3U);
    f.card.setPlaceClock(app::PlaceClock(pune(), 330, false)); // the same place, a new clock form
    EXPECT_EQ(f.card.finderWindows().size(), 3U);
    // The windows were found for the old city, so they are dropped at once, without a new scan and
    // without counting as an error.
    f.card.setPlaceClock(app::PlaceClock(delhi(), 330, true));
    EXPECT_TRUE(f.card.finderWindows().empty());
    EXPECT_FALSE(f.card.finderError());
    EXPECT_FALSE(f.card.countLine()->isVisibleTo(&f.card));
}

TEST(MuhurtaFinderCard, AnEngineFailureShowsItsTextAndRetryRunsAgain)
{
    FinderFixture f;
    f.card.setPlaceClock(app::PlaceClock(pune(), 330, true));
    f.source->failFinder = true;
    f.card.runMuhurtaFinder();
    // Checked before settle(): the button is renamed and disabled while the scan runs, so a second
    // search cannot be started from it.
    EXPECT_TRUE(f.card.isScanning());
    EXPECT_EQ(f.card.findButton()->text(), "Scanning...");
    EXPECT_FALSE(f.card.findButton()->isEnabled());
    settle();
    EXPECT_FALSE(f.card.isScanning());
    ASSERT_TRUE(f.card.finderError());
    EXPECT_EQ(f.card.finderError()->toStdString(),
        "The astrology engine is still starting. Please wait a moment and try again.");
    EXPECT_TRUE(f.card.errorCard()->isVisibleTo(&f.card));
    EXPECT_TRUE(f.card.finderWindows().empty());
    // The source is changed only after the failed scan has ended, then Retry goes through the same
    // search again.
    f.source->failFinder = false;
    f.source->windows = manyWindows(2);
    f.card.errorCard()->retryButton()->click();
    settle();
    // The failed run counts too, so two means one search from the call above and one from Retry.
    EXPECT_EQ(f.source->finderRuns, 2);
    EXPECT_FALSE(f.card.finderError());
    EXPECT_EQ(f.card.finderWindows().size(), 2U);
}
