// The chart screen's copy and share of all calculations, with the text's
// builder replaced so the tests hold it at a gate; the chart itself comes
// from the real engine.

#include "screens/chart/chart_text_share.h"

#include "app/controller/app_controller.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/summary/summary_tab.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/share_dialog.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "tests/support/event_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace velari::screens {
namespace {

    using testing::india;
    using testing::settle;

    // 14 November 2023 22:13:20 UTC, when every share here happens.
    const engine::Instant SharedAt = engine::instantFromMillis(1'700'000'000'000);

    // Points the temporary folder somewhere else for one test.
    class TempFolderOverride {
    public:
        // The member initializer runs before the body, so the old value is kept before it is
        // overwritten. On Unix Qt takes its temporary path from TMPDIR, so folders asked for while
        // this object lives land under the given path.
        explicit TempFolderOverride(const QString& path)
            : m_saved(qgetenv("TMPDIR"))
        {
            qputenv("TMPDIR", path.toUtf8());
        }
        // Runs on scope exit, so the variable is put back even when an ASSERT returns early from
        // the test.
        ~TempFolderOverride() { qputenv("TMPDIR", m_saved); }

    private:
        QByteArray m_saved;
    };

    // A builder that waits on the engine lane until the test opens the gate.
    struct GatedBuilder {
        // Only this struct holds the promise, while the lambda holds the future. If a test stops
        // before open(), destroying the promise also makes the future ready, so wait() returns and
        // the engine lane is not held forever. In the tests the builder is declared after the
        // screen, so it goes first.
        std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
        // Raised on the engine lane and read by the test, hence atomic. Shared, because the copy
        // kept by the screen may outlive this struct.
        std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
        // Copied into the lambda when builder() is called, like the flag below, so both must be
        // set before that; a later change has no effect on a builder already handed out.
        std::string text;
        bool fail = false;

        // Call this once per object: a promise gives out its future only once, and a second
        // get_future() throws. Tests that run several rounds therefore make a new GatedBuilder for
        // each.
        ChartTextShare::Builder builder() const
        {
            // A shared future can be copied, which lets the lambda be copied too and every call of
            // it wait on the same gate.
            auto opened = gate->get_future().share();
            return [opened, calls = calls, text = text, fail = fail](
                       const app::CastKundli&, const reports::FullCalculationsRequest&) {
                // Counted before the wait, so a build still held at the gate already shows in the
                // count.
                ++*calls;
                opened.wait();
                // The nested cause stands for the technical detail. The test of failures expects
                // neither "no ephemeris" nor "file missing" in the message, only the general
                // sentence for the user.
                if (fail)
                    throw engine::CalculationException("no ephemeris",
                        std::make_exception_ptr(std::runtime_error("file missing")));
                return text;
            };
        }
        // To be called once: a second set_value() on the same promise throws.
        void open() const { gate->set_value(); }
    };

    // Each test gets its own folder, controller and stored profile, and opens the real result
    // screen on them. Only the text's builder, the router and the clock are replaced.
    class ChartTextShareTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            m_controller->saveProfile(india());
        }
        // The test's own locals, the screen among them, are gone by now, but the fixture's members
        // are not. Work still pending can finish while the controller and services exist.
        void TearDown() override { settle(); }

        // Returns before the chart has loaded: chart() is still empty until settle() has run. Each
        // call replaces m_services, so a test opens one screen only; a second call would destroy
        // the services handed to the first.
        std::unique_ptr<ChartResultScreen> open(int width = 1000)
        {
            m_services = std::make_unique<velari::test::TestScreenServices>(*m_controller,
                velari::test::sharedTestAssetsService(), m_router, [] { return SharedAt; });
            auto screen = std::make_unique<ChartResultScreen>(*m_services, india());
            screen->resize(width, 900);
            screen->show();
            return screen;
        }

        static QString snackbarOf(QWidget* screen) { return SnackbarHost::of(screen)->message(); }

        // Finds the entry by its label and gives false both for a disabled entry and for none. The
        // test that expects false while busy also expects true afterwards, which proves that the
        // entry is there.
        static bool copyAllEnabledInTabMenu(ChartResultScreen& screen)
        {
            for (const ActionMenuItem& item : screen.tabActions(ChartResultTab::dasha))
                if (item.label == "Copy all calculations") return item.enabled;
            return false;
        }

        // Declared first and so destroyed last: the folder outlives the controller that was opened
        // on it.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        std::unique_ptr<velari::test::TestScreenServices> m_services;
        velari::screens::testing::FakeRouter m_router;
    };

    TEST_F(ChartTextShareTest, BeforeTheChartLoadsCopyAndShareDoNothing)
    {
        auto screen = open();
        ASSERT_FALSE(screen->chart().has_value());
        GatedBuilder gated;
        screen->textShare()->setBuilder(gated.builder());
        screen->chartMenuAction("copy");
        screen->chartMenuAction("share_text");
        EXPECT_FALSE(screen->preparingCalculations());
        EXPECT_EQ(screen->textShare()->overlay(), nullptr);
        EXPECT_FALSE(screen->copyAllButton()->isEnabled());
        // The gate opens before the events run, so a build started by mistake would get through
        // and be counted. Zero calls then means that none began.
        gated.open();
        settle();
        EXPECT_EQ(*gated.calls, 0);
        EXPECT_FALSE(SnackbarHost::of(screen.get())->isShowing());
    }

    TEST_F(ChartTextShareTest, ACopyShowsTheBusyCardAndASecondOneWhileBusyDoesNothing)
    {
        auto screen = open();
        settle();
        ASSERT_TRUE(screen->chart().has_value());
        EXPECT_TRUE(screen->copyAllButton()->isEnabled());
        // The Summary builds when first shown.
        screen->selectTab(ChartResultTab::summary);
        // The button pointer stays null until the tab has been built, so the test waits for it
        // before asking whether it is enabled.
        ASSERT_TRUE(velari::test::waitUntil(
            [&] { return screen->summaryTab()->copyAllButton() != nullptr; }));
        GatedBuilder gated;
        // "कुंडली" is six UTF-16 units, the line feed one more.
        gated.text = "कुंडली\n";
        screen->textShare()->setBuilder(gated.builder());

        // The gate is still shut, so the checks that follow look at a busy state that cannot end
        // between two of them.
        screen->copyAllButton()->click();
        EXPECT_TRUE(screen->preparingCalculations());
        ASSERT_NE(screen->textShare()->overlay(), nullptr);
        EXPECT_EQ(screen->textShare()->overlay()->message(), QString("Preparing calculations…"));
        EXPECT_FALSE(screen->copyAllButton()->isEnabled());
        EXPECT_FALSE(copyAllEnabledInTabMenu(*screen));
        ASSERT_NE(screen->summaryTab()->copyAllButton(), nullptr);
        EXPECT_FALSE(screen->summaryTab()->copyAllButton()->isEnabled());

        screen->copyFullCalculations(); // a second choice while the first runs
        screen->chartMenuAction("share_text");
        gated.open();
        // The end of the work reaches the screen through the event loop, so opening the gate is
        // not enough; the loop has to run until the flag clears.
        ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
        EXPECT_TRUE(velari::test::waitUntil([&] {
            return snackbarOf(screen.get()) == QString("Copied all calculations (7 characters)");
        }));
        EXPECT_EQ(snackbarOf(screen.get()), QString("Copied all calculations (7 characters)"));
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("कुंडली\n"));
        // Three choices, one build: the copy and the share made while busy were dropped, not
        // queued behind the first.
        EXPECT_EQ(*gated.calls, 1);
        EXPECT_EQ(screen->textShare()->overlay(), nullptr);
        EXPECT_TRUE(screen->copyAllButton()->isEnabled());
        EXPECT_TRUE(copyAllEnabledInTabMenu(*screen));
        EXPECT_TRUE(screen->summaryTab()->copyAllButton()->isEnabled());
    }

    TEST_F(ChartTextShareTest, TheChartCardsEntryIsOffWhilePreparing)
    {
        auto screen = open();
        settle();
        ChartViewsPanel* panel = screen->chartsTab()->findChild<ChartViewsPanel*>();
        ASSERT_NE(panel, nullptr);
        GatedBuilder gated;
        screen->textShare()->setBuilder(gated.builder());
        screen->copyFullCalculations();
        // The copy entry is the last one of the card's menu. The actions are asked for again after
        // the gate opens, so the test sees the current state and not an earlier one.
        EXPECT_FALSE(panel->lagnaCard()->actions().back().enabled);
        gated.open();
        ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
        EXPECT_TRUE(panel->lagnaCard()->actions().back().enabled);
    }

    TEST_F(ChartTextShareTest, AFailedTextSaysCopyFailedOrShareFailedWithTheUsersText)
    {
        auto screen = open();
        settle();
        const QString reason
            = "Could not complete the calculation. Please check the details and retry.";
        // Both rounds use one screen, so the second also shows that a failure leaves it able to
        // start again.
        for (const bool share : { false, true }) {
            SCOPED_TRACE(share);
            GatedBuilder gated;
            gated.fail = true;
            screen->textShare()->setBuilder(gated.builder());
            screen->chartMenuAction(share ? "share_text" : "copy");
            ASSERT_TRUE(screen->preparingCalculations());
            gated.open();
            ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
            EXPECT_EQ(snackbarOf(screen.get()),
                (share ? QString("Share failed: ") : QString("Copy failed: ")) + reason);
        }
    }

    TEST_F(ChartTextShareTest, AShareWritesTheTextUnderTheCleanedSubjectAndOffersIt)
    {
        // Made before the override, so it lies in the ordinary temporary folder. The override is
        // declared after it and ends first, which restores TMPDIR before the folder is removed.
        QTemporaryDir folder;
        const TempFolderOverride at(folder.path());
        auto screen = open();
        settle();
        GatedBuilder gated;
        gated.text = "VELARI — FULL CALCULATIONS\n";
        screen->textShare()->setBuilder(gated.builder());
        screen->shareFullCalculations();
        gated.open();
        ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
        // The dialog is looked up among the screen's children; exactly one means that the share
        // offered its file once.
        const auto dialogs = screen->findChildren<ShareDialog*>();
        ASSERT_EQ(dialogs.size(), 1);
        // This refers into the dialog, so everything is read from it before the dialog is closed
        // below.
        const ShareRequest& request = dialogs.front()->request();
        // Named as a person reads it, on the kundli's own day: 14 November 2023
        // 22:13:20 UTC is already the 15th in India (UTC+5:30).
        EXPECT_EQ(QFileInfo(request.filePath).fileName(),
            QString("India - all calculations - 2023-11-15.txt"));
        // The inner step drops the file name and the outer one drops one more folder. The file
        // thus sits in a subfolder of its own, directly below the temporary folder.
        EXPECT_EQ(QFileInfo(QFileInfo(request.filePath).absolutePath()).absolutePath(),
            QFileInfo(folder.path()).absoluteFilePath());
        // The subject keeps its long dash, while the file name above has a plain hyphen in its
        // place.
        EXPECT_EQ(request.subject, QString::fromUtf8("India — all calculations"));
        EXPECT_EQ(request.message, QString::fromUtf8("VELARI — FULL CALCULATIONS\n"));
        QFile file(request.filePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(
            QString::fromUtf8(file.readAll()), QString::fromUtf8("VELARI — FULL CALCULATIONS\n"));
        dialogs.front()->close();
        EXPECT_FALSE(SnackbarHost::of(screen.get())->isShowing()); // the dialog is the feedback
    }

    TEST_F(ChartTextShareTest, AShareThatCannotWriteSaysWhy)
    {
        // A temporary folder where nothing can be made.
        const TempFolderOverride at(QStringLiteral("/proc"));
        // Not even root can create a folder in /proc. The probe fails the same way the share will,
        // and its error string supplies the expected reason, so the test does not depend on the
        // system's wording.
        QTemporaryDir probe(QStringLiteral("/proc/velari-share-XXXXXX"));
        ASSERT_FALSE(probe.isValid());
        auto screen = open();
        settle();
        GatedBuilder gated;
        gated.text = "text";
        screen->textShare()->setBuilder(gated.builder());
        screen->shareFullCalculations();
        gated.open();
        ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
        EXPECT_EQ(snackbarOf(screen.get()), "Share failed: " + probe.errorString());
        // With no file written there is nothing to offer, so the snackbar is the only feedback.
        EXPECT_TRUE(screen->findChildren<ShareDialog*>().empty());
    }

    TEST_F(ChartTextShareTest, FromSixHundredPixelsTheAppBarCarriesTheCopyButton)
    {
        // 600 is the first width with the button and 599 the last without it. Going from one to
        // the other moves the copy entry to the front of the overflow menu, so the action can be
        // reached at either width.
        auto screen = open(600);
        settle();
        EXPECT_FALSE(screen->copyAllButton()->isHidden());
        EXPECT_EQ(screen->copyAllButton()->toolTip(), QString("Copy all calculations"));
        EXPECT_EQ(screen->overflowMenuItems().front().label, QString("Share as text file"));
        screen->resize(599, 900);
        // The new layout may only arrive with later events, so the test waits for the button to
        // hide before it reads the menu.
        ASSERT_TRUE(velari::test::waitUntil([&] { return screen->copyAllButton()->isHidden(); }));
        const auto items = screen->overflowMenuItems();
        EXPECT_EQ(items[0].label, QString("Copy all calculations"));
        EXPECT_EQ(items[1].label, QString("Export report…"));
        EXPECT_EQ(items[2].label, QString("Share chart image"));
        EXPECT_EQ(items[3].label, QString("Share as text file"));
        EXPECT_TRUE(items[0].enabled);
    }

    TEST_F(ChartTextShareTest, TheChartCardsAndTheSummaryCopyAllCalculations)
    {
        auto screen = open();
        settle();
        ChartViewsPanel* panel = screen->chartsTab()->findChild<ChartViewsPanel*>();
        ASSERT_NE(panel, nullptr);
        const auto& actions = panel->lagnaCard()->actions();
        ASSERT_EQ(actions.size(), 4u);
        EXPECT_EQ(actions[1].label, QString("Share chart image"));
        EXPECT_TRUE(actions[2].divider);
        EXPECT_EQ(actions[3].label, QString("Copy all calculations"));

        // Way 0 picks the card's menu entry, way 1 presses the Summary's button. Both must end in
        // the same copy.
        for (const int way : { 0, 1 }) {
            SCOPED_TRACE(way);
            GatedBuilder gated;
            gated.text = "all";
            screen->textShare()->setBuilder(gated.builder());
            if (way == 0) {
                actions[3].onSelected();
            } else {
                screen->selectTab(ChartResultTab::summary);
                ASSERT_TRUE(velari::test::waitUntil(
                    [&] { return screen->summaryTab()->copyAllButton() != nullptr; }));
                screen->summaryTab()->copyAllButton()->click();
            }
            EXPECT_TRUE(screen->preparingCalculations());
            gated.open();
            ASSERT_TRUE(velari::test::waitUntil([&] { return !screen->preparingCalculations(); }));
            // Both rounds expect the same snackbar text, so the count on this round's own builder
            // is what proves that the second one ran.
            EXPECT_EQ(*gated.calls, 1);
            EXPECT_TRUE(velari::test::waitUntil([&] {
                return snackbarOf(screen.get()) == "Copied all calculations (3 characters)";
            }));
        }
    }

} // namespace
} // namespace velari::screens
