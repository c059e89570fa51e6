#include "app/errors/user_message.h"
#include "app/storage/storage_repository.h"

#include "tests/app/temp_folder.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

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

    struct Refusal {
        std::optional<long long> process;
        std::optional<std::string> text;
    };

    // Opens the store of a data folder that another program holds.
    Refusal refusalOfHeldStore(const testing::TempFolder& appSupport, bool velariHoldsTheFolder)
    {
        std::filesystem::path file;
        {
            StorageRepository first([&] { return appSupport.path(); });
            first.initStorage();
            file = first.storeFile();
        }
        QLockFile otherVelari(
            QString::fromStdU16String((appSupport.path() / "velari.lock").u16string()));
        if (velariHoldsTheFolder) {
            EXPECT_TRUE(otherVelari.tryLock(0));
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
        const Refusal refusal = refusalOfHeldStore(appSupport, true);
        const long long self = QCoreApplication::applicationPid();
        EXPECT_EQ(refusal.process, self);
        EXPECT_EQ(refusal.text,
            "Velari is already open for this data folder (process " + std::to_string(self)
                + "). Close it, then press Retry.");
    }

    TEST(StoreInUse, AStoreHeldByAnyOtherProgramSaysSoInPlainWords)
    {
        const testing::TempFolder appSupport;
        const Refusal refusal = refusalOfHeldStore(appSupport, false);
        EXPECT_EQ(refusal.process, std::nullopt);
        EXPECT_EQ(refusal.text,
            "Another program is using Velari's saved data, so it cannot be opened now. Close "
            "that program, then press Retry.");
    }

} // namespace
} // namespace velari::app
