#include "shell/local_socket.h"

#include "tests/app/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velari::shell {
namespace {

    // The listener answers through this thread's event loop, so the asking
    // runs on another thread while the loop turns until it is done.
    template <typename Ask> auto whileListening(Ask ask)
    {
        auto result = std::async(std::launch::async, ask);
        while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return result.get();
    }

    struct Listening {
        app::testing::TempFolder folder;
        QString path = QString::fromStdString((folder.path() / "velari-test.sock").string());
        int asked = 0;
        LocalListener listener { path, [this](const QByteArray& line) {
                                    ++asked;
                                    return line == "activate" ? QByteArray("ok") : QByteArray();
                                } };
    };

    TEST(LocalListener, AnswersAKnownRequestAndClosesOnAnyOther)
    {
        Listening l;
        ASSERT_TRUE(l.listener.listen());
        EXPECT_EQ(whileListening([&] { return askLocalSocket(l.path, "activate\n", 5000); }),
            std::optional<QByteArray>("ok"));
        // No answer to another line: the asker tries again until its time is up.
        EXPECT_EQ(
            whileListening([&] { return askLocalSocket(l.path, "open\n", 300); }), std::nullopt);
        EXPECT_GE(l.asked, 2);
        // A line that never ends is dropped unread; the listener goes on.
        const QByteArray endless(4096, 'x');
        EXPECT_EQ(
            whileListening([&] { return askLocalSocket(l.path, endless, 300); }), std::nullopt);
        EXPECT_EQ(whileListening([&] { return askLocalSocket(l.path, "activate\n", 5000); }),
            std::optional<QByteArray>("ok"));
    }

    TEST(LocalListener, TheSocketIsTheUsersAloneAndGoesWithTheListener)
    {
        app::testing::TempFolder folder;
        const QString path = QString::fromStdString((folder.path() / "velari-test.sock").string());
        {
            // What a process that died left at the path is replaced.
            QFile left(path);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        }
        {
            LocalListener listener(path, [](const QByteArray&) { return QByteArray("ok"); });
            ASSERT_TRUE(listener.listen());
            struct stat info { };
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
            EXPECT_TRUE(S_ISSOCK(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0600);
        }
        EXPECT_FALSE(QFileInfo::exists(path));
        // Nobody listens: no answer, within the time.
        EXPECT_EQ(askLocalSocket(path, "activate\n", 200), std::nullopt);
    }

    TEST(LocalListener, APathTooLongForASocketIsRefused)
    {
        const QString path = QDir::tempPath() + QLatin1Char('/') + QString(200, QLatin1Char('v'));
        LocalListener listener(path, [](const QByteArray&) { return QByteArray("ok"); });
        EXPECT_FALSE(listener.listen());
        EXPECT_EQ(askLocalSocket(path, "activate\n", 100), std::nullopt);
    }

    // Another user's process gets no answer, even where it may connect.
    TEST(LocalListener, AnotherUsersRequestIsNotAnswered)
    {
        if (getuid() != 0) GTEST_SKIP() << "needs root to ask as another user";
        Listening l;
        ASSERT_TRUE(l.listener.listen());
        // Let anyone connect, so that only the check of the peer stands.
        ASSERT_EQ(::chmod(QFile::encodeName(l.path).constData(), 0777), 0);
        ASSERT_EQ(
            ::chmod(QFile::encodeName(QString::fromStdString(l.folder.path().string())).constData(),
                0777),
            0);
        const QByteArray file = QFile::encodeName(l.path);
        const int status = whileListening([&] {
            const pid_t child = fork();
            if (child == 0) {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                std::memcpy(address.sun_path, file.constData(), std::size_t(file.size()));
                if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                    _exit(2);
                // The listener may have closed already: no signal for that.
                (void)::send(fd, "activate\n", 9, MSG_NOSIGNAL);
                char answer[8];
                // The listener closes without a word: the read sees the end,
                // or a reset when the request was left unread.
                _exit(::read(fd, answer, sizeof answer) <= 0 ? 0 : 1);
            }
            int code = -1;
            waitpid(child, &code, 0);
            return WIFEXITED(code) ? WEXITSTATUS(code) : -1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(l.asked, 0);
    }

} // namespace
} // namespace velari::shell
