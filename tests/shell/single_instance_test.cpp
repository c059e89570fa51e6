#include "shell/single_instance.h"

#include "tests/app/temp_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace velari::shell {
namespace {

    QString ownProgram()
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }

    // A lock counts only when its owner is a running Velari that holds it:
    // this test process stands in for Velari under its own program name.
    TEST(SingleInstanceLock, AnOwnerCountsOnlyWhenItIsARunningVelariHoldingTheLock)
    {
        app::testing::TempFolder folder;
        const QString held = QString::fromStdString((folder.path() / "velari.lock").string());
        QLockFile lock(held);
        ASSERT_TRUE(lock.tryLock(0));
        const QString other = QString::fromStdString((folder.path() / "other.lock").string());
        QLockFile otherLock(other);
        ASSERT_TRUE(otherLock.tryLock(0));
        otherLock.unlock();

        // A child that has ended and been reaped: its number names nobody.
        const pid_t child = fork();
        if (child == 0) _exit(0);
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        struct Case {
            const char* what;
            qint64 pid;
            QString lockFile;
            QString program;
            bool counts;
        };
        const qint64 self = getpid();
        const Case cases[] = {
            { "a running Velari that holds the lock", self, held, ownProgram(), true },
            { "a live process of another program", self, held, QStringLiteral("velari"), false },
            { "a Velari that does not hold this lock", self, other, ownProgram(), false },
            { "a process that has ended", child, held, ownProgram(), false },
            { "no process at all", 0, held, ownProgram(), false },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(lockOwnerIsRunningVelari(c.pid, QString(), c.lockFile, c.program), c.counts);
        }
    }

    // A lock named by a live process that is not Velari is taken over: this
    // start becomes the running one instead of waiting for an answer.
    TEST(SingleInstanceLock, ALockLeftUnderAnotherProgramsNumberIsTakenOver)
    {
        app::testing::TempFolder folder;
        const QString data = QString::fromStdString(folder.path().string());
        {
            // The lock as a crashed Velari left it, but naming this live
            // process under another program's name.
            QFile file(data + QStringLiteral("/velari.lock"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(static_cast<qint64>(getppid())) + "\nvelari\n\n");
        }
        SingleInstance instance(data);
        EXPECT_TRUE(instance.isPrimary());
    }

} // namespace
} // namespace velari::shell
