#include "app/errors/user_message.h"
#include "app/storage/storage_repository.h"

#include "tests/app/temp_folder.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <optional>

namespace velari::app {
namespace {

    // A program that holds the store file in SQLite's exclusive locking mode:
    // no other connection can even read it until it lets go.
    class ExclusiveHolder {
    public:
        explicit ExclusiveHolder(const std::filesystem::path& file)
        {
            sqlite3_open(file.c_str(), &m_db);
            sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
            m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_exec(
                       m_db, "CREATE TABLE IF NOT EXISTS held (x)", nullptr, nullptr, nullptr)
                    == SQLITE_OK;
        }
        ~ExclusiveHolder()
        {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(m_db);
        }
        ExclusiveHolder(const ExclusiveHolder&) = delete;
        ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
        [[nodiscard]] bool held() const { return m_held; }

    private:
        sqlite3* m_db = nullptr;
        bool m_held = false;
    };

    // Another process holding the data folder's lock, as a second Velari
    // does: a child of this test that takes the lock, says so through a
    // pipe and holds it until the pipe back to it closes.
    class OtherProcessLock {
    public:
        explicit OtherProcessLock(const QString& lockFile)
        {
            int ready[2];
            int release[2];
            if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
            m_child = ::fork();
            if (m_child == 0) {
                ::close(ready[0]);
                ::close(release[1]);
                QLockFile lock(lockFile);
                const char taken = lock.tryLock(0) ? 'y' : 'n';
                (void)!::write(ready[1], &taken, 1);
                char ignored;
                (void)!::read(release[0], &ignored, 1); // returns once the parent closes
                lock.unlock();
                ::_exit(0);
            }
            ::close(ready[1]);
            ::close(release[0]);
            m_release = release[1];
            char taken = 'n';
            m_held = m_child > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
            ::close(ready[0]);
        }
        ~OtherProcessLock()
        {
            if (m_release >= 0) ::close(m_release);
            if (m_child > 0) ::waitpid(m_child, nullptr, 0);
        }
        OtherProcessLock(const OtherProcessLock&) = delete;
        OtherProcessLock& operator=(const OtherProcessLock&) = delete;
        [[nodiscard]] bool held() const { return m_held; }
        [[nodiscard]] long long process() const { return m_child; }

    private:
        pid_t m_child = -1;
        int m_release = -1;
        bool m_held = false;
    };

    enum class FolderHolder { nobody, thisProcess, anotherVelari };

    struct Refusal {
        std::optional<long long> process;
        std::optional<std::string> text;
    };

    // Opens the store of a data folder that another program holds.
    Refusal refusalOfHeldStore(const testing::TempFolder& appSupport, FolderHolder folderHolder,
        long long* folderHolderProcess = nullptr)
    {
        std::filesystem::path file;
        {
            StorageRepository first([&] { return appSupport.path(); });
            first.initStorage();
            file = first.storeFile();
        }
        const QString lockFile
            = QString::fromStdU16String((appSupport.path() / "velari.lock").u16string());
        // The window's one-instance guard takes this lock before the store
        // opens; another Velari's guard, from its own process.
        QLockFile guard(lockFile);
        std::optional<OtherProcessLock> otherVelari;
        if (folderHolder == FolderHolder::thisProcess) {
            EXPECT_TRUE(guard.tryLock(0));
        }
        if (folderHolder == FolderHolder::anotherVelari) {
            otherVelari.emplace(lockFile);
            EXPECT_TRUE(otherVelari->held());
            if (folderHolderProcess != nullptr) *folderHolderProcess = otherVelari->process();
        }
        const ExclusiveHolder holder(file);
        EXPECT_TRUE(holder.held());
        StorageRepository second([&] { return appSupport.path(); }, std::chrono::milliseconds(50));
        try {
            second.initStorage();
        } catch (const StoreInUseError& e) {
            return { e.velariProcess(), storageFailureText(std::current_exception()) };
        }
        ADD_FAILURE() << "the store opened while it was held";
        return {};
    }

    TEST(StoreInUse, AStoreHeldByAnotherVelariNamesItsProcess)
    {
        const testing::TempFolder appSupport;
        long long other = 0;
        const Refusal refusal = refusalOfHeldStore(appSupport, FolderHolder::anotherVelari, &other);
        ASSERT_GT(other, 0);
        EXPECT_NE(other, QCoreApplication::applicationPid());
        EXPECT_EQ(refusal.process, other);
        EXPECT_EQ(refusal.text,
            "Velari is already open for this data folder (process " + std::to_string(other)
                + "). Close it, then press Retry.");
    }

    // Nobody holding the folder, or only this process's own guard: the
    // store is held by some other program, and no Velari is named (least
    // of all this one).
    TEST(StoreInUse, AStoreHeldByAnyOtherProgramSaysSoInPlainWords)
    {
        for (const FolderHolder holder : { FolderHolder::nobody, FolderHolder::thisProcess }) {
            SCOPED_TRACE(static_cast<int>(holder));
            const testing::TempFolder appSupport;
            const Refusal refusal = refusalOfHeldStore(appSupport, holder);
            EXPECT_EQ(refusal.process, std::nullopt);
            EXPECT_EQ(refusal.text,
                "Another program is using Velari's saved data, so it cannot be opened now. Close "
                "that program, then press Retry.");
        }
    }

} // namespace
} // namespace velari::app
