// Starts the real program in a temporary home, waits for its shell through the
// boot log, and closes it.
#include "app/storage/storage_repository.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_paths.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace velari::shell {
namespace {

    using testing::bootLogMessages;
    using testing::findMessage;

    class VelariProcess : public ::testing::Test {
    protected:
        ~VelariProcess() override
        {
            if (m_process.state() != QProcess::NotRunning) {
                m_process.terminate();
                if (!m_process.waitForFinished(5000)) m_process.kill();
                m_process.waitForFinished(2000);
            }
        }

        std::filesystem::path home() const { return m_home.path(); }
        std::filesystem::path support() const { return home() / "support"; }
        std::filesystem::path logFile() const { return home() / "local" / "Velari" / "boot.log"; }

        void start(const std::vector<std::pair<QString, QString>>& extra = {})
        {
            m_process.setProcessEnvironment(environment(extra));
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_clock.start();
            m_process.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
            ASSERT_TRUE(m_process.waitForStarted(5000));
        }

        QProcessEnvironment environment(const std::vector<std::pair<QString, QString>>& extra = {})
        {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            const QString base = QString::fromStdString(home().string());
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("HOME", base);
            env.insert("LOCALAPPDATA", base + "/local");
            env.insert("XDG_DATA_HOME", base + "/data");
            env.insert("XDG_CONFIG_HOME", base + "/config");
            env.insert("XDG_CACHE_HOME", base + "/cache");
            env.insert("XDG_DOCUMENTS_DIR", base + "/documents");
            env.insert("XDG_RUNTIME_DIR", base + "/runtime");
            env.insert("TMPDIR", base + "/tmp");
            env.insert("VELARI_APP_SUPPORT_DIR", QString::fromStdString(support().string()));
            for (const char* dir : { "/local", "/runtime", "/tmp" })
                std::filesystem::create_directories((base + dir).toStdString());
            std::filesystem::permissions((base + "/runtime").toStdString(),
                std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
            for (const auto& [name, value] : extra)
                env.insert(name, value);
            return env;
        }

        // Waits until the boot log holds a message starting with prefix.
        bool waitForMessage(const std::string& prefix, int timeoutMs = 20000)
        {
            return testing::waitUntil(
                       [&] {
                           return findMessage(bootLogMessages(logFile()), prefix) >= 0
                               || m_process.state() == QProcess::NotRunning;
                       },
                       timeoutMs)
                && findMessage(bootLogMessages(logFile()), prefix) >= 0;
        }

        testing::TempFolder m_home;
        QProcess m_process;
        QElapsedTimer m_clock;
    };

    TEST_F(VelariProcess, StartsToTheShellWithTheEngineAndWritesTheBootLog)
    {
        start();
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        ASSERT_TRUE(waitForMessage("jyotish: init done"));
        EXPECT_EQ(m_process.state(), QProcess::Running);
        const auto messages = bootLogMessages(logFile());
        int at = -1;
        for (const char* step :
            { "session start (pid ", "bootstrap: begin", "storage: resolving directory",
                "storage: opening boxes", "storage: ready", "bootstrap: storage ready",
                "bootstrap: showing main shell", "jyotish: init start", "jyotish: init done" }) {
            SCOPED_TRACE(step);
            const int next = findMessage(messages, step, at + 1);
            ASSERT_GT(next, at);
            at = next;
        }
        EXPECT_GE(findMessage(messages, "fonts: preload done"), 0);
        EXPECT_EQ(findMessage(messages, "fonts: preload failed"), -1);
        EXPECT_EQ(findMessage(messages, "bootstrap: failed"), -1);
        EXPECT_TRUE(std::filesystem::exists(support() / "storage" / "velari_boxes.sqlite3"));
        // The pid of the session line is the program's.
        EXPECT_EQ(messages[static_cast<std::size_t>(findMessage(messages, "session start"))],
            "session start (pid " + std::to_string(m_process.processId()) + ")");
    }

    TEST_F(VelariProcess, MissingFontsOnlyGetLoggedAndTheShellStillShows)
    {
        const auto assets = home() / "empty-assets";
        std::filesystem::create_directories(assets);
        start({ { "VELARI_ASSETS_DIR", QString::fromStdString(assets.string()) } });
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        const auto messages = bootLogMessages(logFile());
        const int failed = findMessage(messages, "fonts: preload failed (");
        EXPECT_GE(failed, 0);
        EXPECT_EQ(findMessage(messages, "fonts: preload done"), -1);
        EXPECT_GT(findMessage(messages, "bootstrap: storage ready"), failed);
    }

    TEST_F(VelariProcess, AMissingNativeLibraryFailsOnlyTheEngine)
    {
        start({ { "SWISSEPH_LIB_PATH", "/nonexistent/libswe.so.2" } });
        ASSERT_TRUE(waitForMessage("jyotish: init failed ("));
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        EXPECT_EQ(m_process.state(), QProcess::Running);
        const auto messages = bootLogMessages(logFile());
        const std::string line
            = messages[static_cast<std::size_t>(findMessage(messages, "jyotish: init failed ("))];
        EXPECT_NE(line.find("/nonexistent/libswe.so.2"), std::string::npos) << line;
        EXPECT_EQ(findMessage(messages, "jyotish: init done"), -1);
        EXPECT_EQ(findMessage(messages, "bootstrap: failed"), -1);
    }

    // A second start for the same data folder opens no second window on the
    // store: it hands over to the running one and exits.
    TEST_F(VelariProcess, ASecondStartBringsTheRunningWindowToTheFrontAndExits)
    {
        start();
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
        ASSERT_TRUE(second.waitForStarted(5000));
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.readAllStandardOutput().contains("already running"));
        ASSERT_TRUE(waitForMessage("instance: a second start brought the window to the front"));
        EXPECT_EQ(m_process.state(), QProcess::Running);
        // One session in the log: the second start never opened the store.
        const auto messages = bootLogMessages(logFile());
        EXPECT_EQ(
            findMessage(messages, "session start", findMessage(messages, "session start") + 1), -1);

        // Another data folder is another store: that start runs on its own.
        QProcess other;
        QProcessEnvironment env = environment();
        env.insert("VELARI_APP_SUPPORT_DIR", QString::fromStdString((home() / "other").string()));
        other.setProcessEnvironment(env);
        other.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
        ASSERT_TRUE(other.waitForStarted(5000));
        // It opens a session of its own and shows its shell, and stays.
        const int firstSession = findMessage(bootLogMessages(logFile()), "session start");
        const auto ownShellShown = [&] {
            const auto log = bootLogMessages(logFile());
            const int session = findMessage(log, "session start", firstSession + 1);
            return session >= 0 && findMessage(log, "bootstrap: showing main shell", session) >= 0;
        };
        EXPECT_TRUE(testing::waitUntil(
            [&] { return ownShellShown() || other.state() == QProcess::NotRunning; }));
        EXPECT_TRUE(ownShellShown());
        EXPECT_EQ(other.state(), QProcess::Running);
        other.terminate();
        if (!other.waitForFinished(5000)) other.kill();
        other.waitForFinished(2000);
    }

    // A folder that cannot be written, holding the lock of a start that crashed:
    // the lock cannot be taken over, but nobody holds it, so start-up goes on
    // to the window that names the folder, with Retry.
    TEST_F(VelariProcess, AReadOnlyFolderWithACrashedStartsLockShowsCannotWriteWithRetry)
    {
        namespace fs = std::filesystem;
        if (geteuid() != 0) GTEST_SKIP() << "needs root to start the program as another user";
        const fs::path storage = support() / "storage";
        fs::create_directories(storage);
        // The lock of a process that has ended, left as a crash leaves it.
        const pid_t crashed = fork();
        if (crashed == 0) {
            QLockFile lock(QString::fromStdString((support() / "velari.lock").string()));
            _exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(crashed, &status, 0), crashed);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(fs::exists(support() / "velari.lock"));

        // The program runs as a user without root's right to write anywhere;
        // its own folders are its, the data folder is read-only to it.
        const QProcessEnvironment env = environment();
        constexpr unsigned Nobody = 65534;
        for (const char* dir : { "local", "runtime", "tmp", "data", "config", "cache" }) {
            fs::create_directories(home() / dir);
            ASSERT_EQ(chown((home() / dir).c_str(), Nobody, Nobody), 0);
        }
        fs::permissions(home(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
        for (const fs::path& dir : { support(), storage })
            fs::permissions(dir,
                fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                    | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                fs::perm_options::replace);
        m_process.setChildProcessModifier([] {
            if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(97);
        });
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
        ASSERT_TRUE(m_process.waitForStarted(5000));
        ASSERT_TRUE(waitForMessage("bootstrap: failed (")) << "no failure window";
        const auto messages = bootLogMessages(logFile());
        const std::string line
            = messages[static_cast<std::size_t>(findMessage(messages, "bootstrap: failed ("))];
        // In the words the running app uses for a folder it cannot write.
        EXPECT_NE(line.find("Velari cannot write to its data folder (" + storage.string() + ")."),
            std::string::npos)
            << line;
        // The window stays, with its Retry, until the user closes it.
        EXPECT_EQ(m_process.state(), QProcess::Running);
        fs::permissions(support(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(storage, fs::perms::owner_all, fs::perm_options::add);
    }

    // A running Velari that holds the folder but never answers: after its wait,
    // the second start shows a window that names the folder.
    TEST_F(VelariProcess, ARunningOneThatDoesNotAnswerGetsAWindowNamingTheFolder)
    {
        // The running one holds the lock and is stopped, so it answers nobody.
        start();
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        const auto stoppedPid = static_cast<pid_t>(m_process.processId());
        ASSERT_EQ(::kill(stoppedPid, SIGSTOP), 0);
        const auto sessionsBefore = bootLogMessages(logFile()).size();
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
        ASSERT_TRUE(second.waitForStarted(5000));
        QByteArray errors;
        const auto windowShown = [&] {
            errors += second.readAllStandardError();
            return errors.contains("instance: told the user the running one does not answer");
        };
        EXPECT_TRUE(testing::waitUntil(
            [&] { return windowShown() || second.state() == QProcess::NotRunning; }, 30000));
        EXPECT_TRUE(windowShown()) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromStdString(
            "Velari is already running for " + support().string() + " but does not answer.")
                                        .toLocal8Bit()))
            << errors.toStdString();
        // The window waits for the user; no store was opened meanwhile.
        EXPECT_EQ(second.state(), QProcess::Running);
        EXPECT_EQ(bootLogMessages(logFile()).size(), sessionsBefore);
        second.kill();
        second.waitForFinished(5000);
        ::kill(stoppedPid, SIGCONT);
    }

    // A lock whose owner is alive but no Velari (its number now belongs to
    // another program) holds nothing: the start goes on to its shell.
    TEST_F(VelariProcess, ALockOfAProcessThatIsNoVelariIsTakenOver)
    {
        std::filesystem::create_directories(support());
        // This test process is alive and holds the lock, but is not Velari.
        QLockFile lock(QString::fromStdString((support() / "velari.lock").string()));
        ASSERT_TRUE(lock.tryLock(0));
        start();
        EXPECT_TRUE(waitForMessage("bootstrap: showing main shell"));
    }

    TEST_F(VelariProcess, WithoutADisplayItSaysSoInOneLineAndExitsWithStatusOne)
    {
        QProcessEnvironment env = environment();
        for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            env.remove(name);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(velari::test::buildProgram("velari")), {});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        const QString output = QString::fromLocal8Bit(
            process.readAllStandardError() + process.readAllStandardOutput())
                                   .trimmed();
        EXPECT_EQ(output,
            "Velari needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    }

    // Measured, not judged: the time from starting the process to the shell's
    // first frame under the full theme, with 50 kundlis stored.
    TEST_F(VelariProcess, PrintsTheStartUpTimeWithFiftyStoredKundlis)
    {
        {
            StorageRepository repository([dir = support()] { return dir; });
            repository.initStorage();
            for (int i = 0; i < 50; ++i)
                repository.putProfile(testing::sampleProfile(
                    "00000000-0000-4000-8000-" + std::to_string(100000000000LL + i),
                    "Kundli " + std::to_string(i), i % 24, i % 60));
        }
        start();
        ASSERT_TRUE(waitForMessage("bootstrap: showing main shell"));
        const qint64 shellMs = m_clock.elapsed();
        ASSERT_TRUE(waitForMessage("bootstrap: full theme applied"));
        const qint64 themedMs = m_clock.elapsed();
        ASSERT_TRUE(waitForMessage("jyotish: init done"));
        const qint64 engineMs = m_clock.elapsed();
        std::printf("[ measured ] start-up with 50 kundlis: shell shown after %lld ms, first "
                    "frame under the full theme after %lld ms, engine ready after %lld ms\n",
            static_cast<long long>(shellMs), static_cast<long long>(themedMs),
            static_cast<long long>(engineMs));
        const auto messages = bootLogMessages(logFile());
        EXPECT_EQ(findMessage(messages, "storage: skipped"), -1);
    }

} // namespace
} // namespace velari::shell
