#include "shell/app_root.h"

#include "app/controller/app_controller.h"
#include "app/errors/storage_error.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "screens/kit/blocks/brand.h"
#include "shell/boot_screen.h"
#include "shell/exit_confirmation.h"
#include "shell/first_frame_cache.h"
#include "shell/first_frame_hold.h"
#include "shell/main_shell.h"
#include "shell/recovery_notice.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/store_lock.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_paths.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <regex>
#include <stdexcept>
#include <utility>

namespace velari::shell {
namespace {

    using testing::bootLogMessages;
    using testing::findMessage;
    using testing::waitUntil;

    // An engine whose start always fails: no data folder can be found.
    std::unique_ptr<JyotishService> failingEngine()
    {
        EphemerisFolders folders;
        folders.executableDir = "/nonexistent/velari";
        folders.documentsDir = []() -> std::filesystem::path {
            throw std::runtime_error("The documents directory could not be found");
        };
        return std::make_unique<JyotishService>(std::make_unique<engine::Jyotish>(), folders);
    }

    class AppRootTest : public ::testing::Test {
    protected:
        StartupOptions options(bool startEngine = false)
        {
            StartupOptions o;
            o.bootLog = { m_home.path().string(), std::nullopt, m_home.path().string() };
            const auto support = m_home.path() / "support";
            o.appSupportDirectory = [support] { return support; };
            o.fontsDir = QString::fromStdString(velari::test::testAssetsPath("fonts"));
            o.startEngine = startEngine;
            return o;
        }
        std::filesystem::path logFile() const { return m_home.path() / "Velari" / "boot.log"; }

        testing::TempFolder m_home;
    };

    TEST_F(AppRootTest, BootLogFollowsTheStartUpOrderAndAFailedEngineLeavesTheShellUsable)
    {
        auto engine = failingEngine();
        StartupOptions o = options(true);
        o.engine = engine.get();
        bool engineDone = false;
        AppRoot root(std::move(o));
        QObject::connect(&root, &AppRoot::engineStartFinished, [&](bool) { engineDone = true; });
        root.resize(1200, 800);
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.fullThemeApplied() && engineDone; }));
        ASSERT_NE(root.shell(), nullptr);
        EXPECT_TRUE(root.shell()->isVisible());
        EXPECT_EQ(engine->state(), JyotishInitState::error);

        const auto messages = bootLogMessages(logFile());
        int at = findMessage(messages, "session start (pid ");
        for (const char* step : { "bootstrap: begin", "storage: resolving directory",
                 "storage: opening boxes", "storage: ready", "bootstrap: storage ready",
                 "bootstrap: showing main shell", "jyotish: init start" }) {
            SCOPED_TRACE(step);
            const int next = findMessage(messages, step, at);
            ASSERT_GT(next, at);
            at = next;
        }
        const int fontsStart = findMessage(messages, "fonts: preload start");
        const int fontsDone = findMessage(messages, "fonts: preload done");
        EXPECT_GT(fontsStart, findMessage(messages, "bootstrap: begin"));
        EXPECT_GT(fontsDone, fontsStart);
        EXPECT_LT(fontsDone, findMessage(messages, "bootstrap: storage ready"));
        EXPECT_GT(findMessage(messages, "bootstrap: full theme applied"),
            findMessage(messages, "bootstrap: showing main shell"));
        EXPECT_GT(findMessage(messages, "jyotish: init failed ("), at);
        EXPECT_EQ(findMessage(messages, "jyotish: init done"), -1);
        EXPECT_EQ(findMessage(messages, "bootstrap: failed"), -1);
        // Screens then report the failed start in the user's terms.
        std::string shown;
        try {
            engine->ensureReady();
        } catch (...) {
            shown = userMessageForError(std::current_exception(), *engine);
        }
        EXPECT_EQ(shown.rfind("Jyotish init failed: ", 0), 0u) << shown;
    }

    // The program leaves its font configuration for after a kept frame: the
    // start-up makes it ready before it loads fonts, and before the start-up
    // screen when that shows first.
    TEST_F(AppRootTest, MakesTheFontsReadyBeforeLoadingThemAndBeforeTheStartUpScreen)
    {
        struct Case {
            const char* name;
            std::chrono::milliseconds startupScreenDelay;
        };
        for (const Case& c : { Case { "quick start", std::chrono::milliseconds(400) },
                 Case { "start-up screen at once", std::chrono::milliseconds(0) } }) {
            SCOPED_TRACE(c.name);
            StartupOptions o = options();
            o.startupScreenDelay = c.startupScreenDelay;
            int calls = 0;
            o.prepareFonts = [&calls] {
                ++calls; // the worker's call and the start-up screen's never overlap here
                BootLog::write("test: fonts made ready");
            };
            AppRoot root(std::move(o));
            root.resize(1200, 800);
            root.show();
            ASSERT_TRUE(waitUntil([&] { return root.fullThemeApplied(); }));
            const auto messages = bootLogMessages(logFile());
            const int begun = findMessage(messages, "bootstrap: begin");
            const int ready = findMessage(messages, "test: fonts made ready", begun);
            ASSERT_GT(ready, begun);
            EXPECT_LT(ready, findMessage(messages, "fonts: preload start", begun));
            EXPECT_EQ(calls, root.bootScreen() != nullptr ? 2 : 1);
            BootLog::close();
            std::filesystem::remove(logFile());
        }
    }

    // A store recovered at start-up is told above the first page shown, with
    // the counts and the damaged file's place, at every start until dismissed.
    TEST_F(AppRootTest, ARecoveredStoreIsToldAboveThePagesUntilDismissedAlsoAfterARestart)
    {
        const auto support = m_home.path() / "support";
        const auto file = support / "storage" / "velari_boxes.sqlite3";
        {
            StorageRepository stored([support] { return support; });
            stored.initStorage();
            stored.putProfile(testing::sampleProfile("a", "Asha"));
        }
        // Its first page overwritten: SQLite cannot read the file at all, yet
        // the kundli's own page still holds it, and it comes back.
        {
            std::fstream store(file, std::ios::in | std::ios::out | std::ios::binary);
            store.write(std::string(4096, 'Z').data(), 4096);
        }
        const auto startAndRead = [&](bool dismiss) -> std::optional<QString> {
            AppRoot root(options());
            root.resize(1200, 800);
            root.show();
            EXPECT_TRUE(waitUntil([&] { return root.shell() != nullptr; }));
            RecoveryNotice* notice = root.recoveryNotice();
            if (notice == nullptr) return std::nullopt;
            EXPECT_TRUE(notice->isVisible());
            // Above the pages: it stays while another tab is shown.
            root.shell()->selectTab(3);
            EXPECT_TRUE(notice->isVisible());
            const QString text = notice->text();
            if (dismiss) {
                notice->dismissButton()->click();
                EXPECT_TRUE(waitUntil([&] { return root.recoveryNotice() == nullptr; }));
            }
            return text;
        };
        const auto first = startAndRead(false);
        ASSERT_TRUE(first.has_value());
        EXPECT_TRUE(first->startsWith("Your saved data was damaged. Velari recovered 1 kundli."))
            << first->toStdString();
        EXPECT_TRUE(first->contains(" The damaged file was kept as "
            + QString::fromStdString((support / "storage").string()) + "/velari_boxes.damaged-"))
            << first->toStdString();
        // A restart before it was dismissed tells it again; once dismissed, no more.
        EXPECT_EQ(startAndRead(true), first);
        EXPECT_EQ(startAndRead(false), std::nullopt);
        EXPECT_GE(findMessage(bootLogMessages(logFile()),
                      "storage: the recovery notice was "
                      "dismissed"),
            0);
    }

    // A quick start goes from a plain page straight to the shell: the
    // start-up screen is neither built nor shown.
    TEST_F(AppRootTest, AQuickStartNeverShowsTheStartUpScreen)
    {
        StartupOptions o = options();
        o.startupScreenDelay = std::chrono::hours(1);
        AppRoot root(std::move(o));
        root.resize(1200, 800);
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.isReady() && root.shell() != nullptr; }));
        EXPECT_TRUE(root.shell()->isVisible());
        EXPECT_EQ(root.bootScreen(), nullptr);
        EXPECT_TRUE(root.findChildren<BootScreen*>().isEmpty());
    }

    // A start that takes longer than the delay shows the start-up screen
    // with its spinner and progress text until the shell is ready.
    TEST_F(AppRootTest, ASlowStartShowsTheStartUpScreenUntilTheShellIsReady)
    {
        StartupOptions o = options();
        o.startupScreenDelay = std::chrono::milliseconds(0);
        const auto support = m_home.path() / "support";
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> released = release->get_future().share();
        // Released however the test ends, so the worker never waits forever.
        const std::shared_ptr<void> releaseAtEnd(nullptr, [release](void*) {
            try {
                release->set_value();
            } catch (const std::future_error&) {
            }
        });
        o.appSupportDirectory = [support, released] {
            released.wait(); // the store's folder comes when the test says so
            return support;
        };
        AppRoot root(std::move(o));
        root.resize(1200, 800);
        root.show();
        ASSERT_TRUE(waitUntil(
            [&] { return root.bootScreen() != nullptr && root.bootScreen()->isVisible(); }));
        EXPECT_TRUE(root.bootScreen()->isLoading());
        EXPECT_EQ(root.bootScreen()->status(), "Loading your data...");
        EXPECT_EQ(root.shell(), nullptr);
        release->set_value();
        ASSERT_TRUE(waitUntil([&] { return root.isReady() && root.shell() != nullptr; }));
        EXPECT_TRUE(root.shell()->isVisible());
        EXPECT_FALSE(root.bootScreen()->isVisible());
    }

    TEST_F(AppRootTest, StorageFailureShowsItsTextWithRetryAndRetryStartsAfresh)
    {
        StartupOptions o = options();
        const auto support = m_home.path() / "support";
        int calls = 0;
        o.appSupportDirectory = [support, &calls]() -> std::filesystem::path {
            if (calls++ == 0)
                throw StorageError("The application-support directory is not available");
            return support;
        };
        AppRoot root(std::move(o));
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.error().has_value(); }));
        EXPECT_FALSE(root.isReady());
        EXPECT_EQ(root.shell(), nullptr);
        BootScreen* boot = root.bootScreen();
        EXPECT_TRUE(boot->isVisible());
        EXPECT_FALSE(boot->isLoading());
        EXPECT_TRUE(boot->errorText().contains("application-support directory is not available"));
        EXPECT_TRUE(boot->retryButton()->isVisible());
        auto messages = bootLogMessages(logFile());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().rfind("bootstrap: failed (", 0), 0u) << messages.back();

        boot->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return root.isReady() && root.shell() != nullptr; }));
        EXPECT_FALSE(root.error().has_value());
        messages = bootLogMessages(logFile());
        const int failed = findMessage(messages, "bootstrap: failed (");
        // The retry reopened the log: a new session line, then the whole sequence.
        const int secondSession = findMessage(messages, "session start", failed);
        EXPECT_GT(secondSession, failed);
        EXPECT_GT(
            findMessage(messages, "bootstrap: showing main shell", secondSession), secondSession);
    }

    // A full disk, a folder that cannot be written and a store that cannot
    // be read read at start-up as they read while the app runs, never as the
    // store's own words, and Retry is offered.
    TEST_F(AppRootTest, AFullDiskOrAnUnwritableFolderIsToldInTheUsersWords)
    {
        const std::filesystem::path folder = m_home.path() / "support";
        struct Case {
            std::function<void()> fault;
            std::string shown;
        };
        const Case cases[] = {
            { [] {
                 throw StorageFullError("Box store error while opening x: database or disk is "
                                        "full",
                     13);
             },
                "There is not enough disk space to save. Free some space and try again." },
            { [folder] {
                 throw StorageReadOnlyError("attempt to write a readonly database", folder, 8);
             },
                "Velari cannot write to its data folder (" + folder.string() + ")." },
            // A left-over "-shm" file that SQLite cannot map.
            { [] { throw StorageError("Box store error while opening x: disk I/O error", 4874); },
                "Velari could not read or save its data. Please try again." },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            StartupOptions o = options();
            o.appSupportDirectory = [fault = c.fault]() -> std::filesystem::path {
                fault();
                return {};
            };
            AppRoot root(std::move(o));
            root.show();
            ASSERT_TRUE(waitUntil([&] { return root.error().has_value(); }));
            EXPECT_EQ(root.bootScreen()->errorText().toStdString(), c.shown);
            EXPECT_TRUE(root.bootScreen()->retryButton()->isVisible());
            EXPECT_FALSE(root.bootScreen()->errorText().contains("database"));
        }
    }

    TEST_F(AppRootTest, AStoreThatStaysLockedTimesOutWithItsText)
    {
        const auto support = m_home.path() / "support";
        // Another process holds the fresh store's lock before it is set up.
        std::filesystem::create_directories(support / "storage");
        testing::StoreLock lock(support / "storage" / "velari_boxes.sqlite3");
        ASSERT_TRUE(lock.held());
        StartupOptions o = options();
        o.storageTimeout = std::chrono::milliseconds(200);
        AppRoot root(std::move(o));
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.error().has_value(); }, 15000));
        const auto messages = bootLogMessages(logFile());
        EXPECT_EQ(messages.back().rfind("bootstrap: failed (", 0), 0u) << messages.back();
        // The card shows the same text the log holds.
        const std::string logged
            = messages.back().substr(std::string("bootstrap: failed (").size());
        EXPECT_EQ(root.bootScreen()->errorText().toStdString() + ")", logged);
        EXPECT_TRUE(root.bootScreen()->retryButton() != nullptr);
    }

    TEST_F(AppRootTest, ClosingAsksAndStayKeepsTheWindowOpen)
    {
        AppRoot root(options());
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.isReady(); }));
        root.close();
        ASSERT_TRUE(waitUntil([&] { return root.exitDialog() != nullptr; }));
        ExitConfirmationDialog* dialog = root.exitDialog();
        EXPECT_EQ(dialog->windowTitle(), "Exit Velari?");
        EXPECT_EQ(dialog->stayButton()->text(), "Stay");
        EXPECT_EQ(dialog->exitButton()->text(), "Exit");
        dialog->stayButton()->click();
        testing::settle();
        EXPECT_TRUE(root.isVisible());

        root.close();
        ASSERT_TRUE(waitUntil([&] { return root.exitDialog() != nullptr; }));
        root.exitDialog()->reject(); // Escape or a click outside
        testing::settle();
        EXPECT_TRUE(root.isVisible());

        root.close();
        ASSERT_TRUE(waitUntil([&] { return root.exitDialog() != nullptr; }));
        root.exitDialog()->exitButton()->click();
        EXPECT_TRUE(waitUntil([&] { return !root.isVisible(); }));
    }

    TEST_F(AppRootTest, CtrlQAsksAsTheCloseButtonDoes)
    {
        AppRoot root(options());
        root.show();
        root.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
        ASSERT_TRUE(waitUntil([&] { return root.isReady(); }));
        QTest::keyClick(&root, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return root.exitDialog() != nullptr; }));
        root.exitDialog()->stayButton()->click();
        testing::settle();
        EXPECT_TRUE(root.isVisible());
    }

    // The version shown is the one project() declares in CMakeLists.txt.
    TEST(BootScreenVersion, IsTheProjectVersionFromCMake)
    {
        std::ifstream in(velari::test::sourceDir() / "CMakeLists.txt");
        const std::string text(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch match;
        ASSERT_TRUE(
            std::regex_search(text, match, std::regex(R"(project\(Velari VERSION ([0-9.]+))")));
        EXPECT_EQ(versionText().toStdString(), "v" + match[1].str());
        BootScreen screen(bootTheme());
        bool shown = false;
        for (QLabel* label : screen.findChildren<QLabel*>())
            shown = shown || label->text() == versionText();
        EXPECT_TRUE(shown);
    }

    TEST_F(AppRootTest, ClosingTheStartUpScreenAsksToo)
    {
        StartupOptions o = options();
        o.appSupportDirectory = []() -> std::filesystem::path { throw StorageError("no disk"); };
        AppRoot root(std::move(o));
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.error().has_value(); }));
        root.close();
        ASSERT_TRUE(waitUntil([&] { return root.exitDialog() != nullptr; }));
        root.exitDialog()->stayButton()->click();
        testing::settle();
        EXPECT_TRUE(root.isVisible());
    }

    TEST_F(AppRootTest, SessionEndClosesWithoutAsking)
    {
        AppRoot root(options());
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.isReady(); }));
        root.prepareForSessionEnd();
        root.close();
        testing::settle();
        EXPECT_EQ(root.exitDialog(), nullptr);
        EXPECT_FALSE(root.isVisible());
    }

    // A start keeps its shell's first frame; the next start with a window of
    // the same size shows that picture until its own shell is in, and keeps
    // nothing more; a window of another size draws and keeps its own.
    TEST_F(
        AppRootTest, TheShellsFirstFrameIsKeptShownByTheNextStartOfThatSizeAndRenewedWhenItChanges)
    {
        const QString file = QString::fromStdString((m_home.path() / "first_frame.cache").string());
        const auto linesSaying = [&](const std::string& line) {
            const auto log = bootLogMessages(logFile());
            return std::count(log.begin(), log.end(), line);
        };
        const auto keptLines = [&] { return linesSaying("first frame: kept for the next start"); };
        const auto currentLines
            = [&] { return linesSaying("first frame: the kept one is current"); };
        {
            AppRoot root(options());
            root.resize(1000, 700);
            root.keepFirstFrameIn(file);
            EXPECT_FALSE(root.showsKeptFirstFrame());
            root.show();
            ASSERT_TRUE(waitUntil([&] { return keptLines() == 1; }));
            EXPECT_TRUE(root.isReady());
        }
        {
            AppRoot root(options());
            root.resize(1000, 700);
            root.keepFirstFrameIn(file);
            ASSERT_TRUE(root.showsKeptFirstFrame());
            const QImage kept
                = readFirstFrame(file, firstFrameKey(QSize(1000, 700) * root.devicePixelRatioF()));
            ASSERT_FALSE(kept.isNull());
            // The navigation the shell draws first is in the picture.
            EXPECT_FALSE(testing::isBlank(kept.copy(0, 0, 200, 700)));
            root.show();
            ASSERT_TRUE(waitUntil([&] { return currentLines() == 1; }));
            EXPECT_TRUE(root.shell()->isVisible());
            EXPECT_EQ(keptLines(), 1);
            // The wordmark and the tagline, which the shell's first frame
            // holds back, are in the picture as the settled window shows them.
            ASSERT_TRUE(waitUntil([&] { return root.shell()->firstFrameHold().isReleased(); }));
            const auto brands = root.shell()->findChildren<screens::BrandHeader*>();
            ASSERT_FALSE(brands.isEmpty());
            const QImage settled = root.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage picture = kept.convertToFormat(QImage::Format_RGB32);
            const qreal ratio = root.devicePixelRatioF();
            for (const QLabel* text : brands.front()->findChildren<QLabel*>()) {
                if (!text->isVisible() || text->text().isEmpty()) continue;
                SCOPED_TRACE(text->text().toStdString());
                const QRect at = QRectF(
                    QPointF(text->mapTo(&root, QPoint())) * ratio, QSizeF(text->size()) * ratio)
                                     .toRect();
                EXPECT_FALSE(testing::isBlank(picture.copy(at)));
                EXPECT_EQ(picture.copy(at), settled.copy(at));
            }
        }
        {
            // A frame that is no longer what the shell draws first (another
            // theme, another language) is shown once, then replaced.
            const FirstFrameKey key = firstFrameKey(QSize(1000, 700) * qApp->devicePixelRatio());
            QImage stale(key.pixels, QImage::Format_RGB32);
            stale.fill(Qt::darkBlue);
            ASSERT_TRUE(writeFirstFrame(file, key, stale));
            AppRoot root(options());
            root.resize(1000, 700);
            root.keepFirstFrameIn(file);
            ASSERT_TRUE(root.showsKeptFirstFrame());
            root.show();
            ASSERT_TRUE(waitUntil([&] { return keptLines() == 2; }));
            const QImage kept = readFirstFrame(file, key);
            ASSERT_FALSE(kept.isNull());
            EXPECT_NE(kept.convertToFormat(QImage::Format_RGB32), stale);
            EXPECT_EQ(currentLines(), 1);
        }
        {
            // Read ahead, as a start reads it while Qt starts, before the
            // window's size is known: the picture is for another size.
            const KeptFrameFile readAhead = readKeptFrameFile(file);
            AppRoot root(options());
            root.resize(800, 700);
            root.keepFirstFrameIn(file, readAhead);
            EXPECT_FALSE(root.showsKeptFirstFrame());
            root.show();
            ASSERT_TRUE(waitUntil([&] { return keptLines() == 3; }));
        }
        EXPECT_FALSE(readFirstFrame(file, firstFrameKey(QSize(800, 700) * qApp->devicePixelRatio()))
                         .isNull());
    }

    // Records whether a widget has been painted.
    class PaintSeen final : public QObject {
    public:
        explicit PaintSeen(std::function<void()> atFirst)
            : m_atFirst(std::move(atFirst))
        {
        }
        bool painted = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !std::exchange(painted, true)) m_atFirst();
            return false;
        }

    private:
        std::function<void()> m_atFirst;
    };

    // A start that shows a kept frame paints it before its store is opened
    // and its fonts are loaded: on a machine with one free core they would
    // hold that frame up. The shell still comes once both are in.
    TEST_F(AppRootTest, AKeptFrameIsPaintedBeforeTheStoreAndTheFontsAreBegun)
    {
        const QString file = QString::fromStdString((m_home.path() / "first_frame.cache").string());
        const auto logSays = [&](const std::string& line) {
            return findMessage(bootLogMessages(logFile()), line) >= 0;
        };
        {
            AppRoot root(options());
            root.resize(1000, 700);
            root.keepFirstFrameIn(file);
            root.show();
            ASSERT_TRUE(waitUntil([&] { return logSays("first frame: kept for the next start"); }));
        }
        std::filesystem::remove(logFile());
        AppRoot root(options());
        root.resize(1000, 700);
        root.keepFirstFrameIn(file);
        ASSERT_TRUE(root.showsKeptFirstFrame());
        bool begunBeforeThePaint = true;
        PaintSeen seen([&] {
            begunBeforeThePaint
                = logSays("storage: resolving directory") || logSays("fonts: preload start");
        });
        root.startPage()->installEventFilter(&seen);
        root.show();
        ASSERT_TRUE(waitUntil([&] { return root.isReady(); }));
        EXPECT_TRUE(seen.painted);
        EXPECT_FALSE(begunBeforeThePaint);
        EXPECT_TRUE(logSays("fonts: preload done"));
        EXPECT_TRUE(root.shell()->isVisible());
    }

} // namespace
} // namespace velari::shell
