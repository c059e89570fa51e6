// The repository used from two threads at once: the file lane reads the
// kundlis while the UI thread writes settings and profiles.
#include "app/bootlog/boot_log.h"
#include "app/storage/storage_repository.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velari::app {
namespace {

    using testing::sampleProfile;
    using testing::TempFolder;

    TEST(StorageRepositoryThreads, AReadOfTheKundlisBesideWritesOfSettingsLetsAllOfThemLand)
    {
        TempFolder home;
        TempFolder logs;
        BootLog::init({ std::nullopt, logs.path().string(), "/nonexistent" });
        StorageRepository storage([&] { return home.path(); }, std::chrono::milliseconds(2000));
        storage.initStorage();
        constexpr int Saved = 2500; // more than one slice of parsing
        std::vector<KundliProfile> profiles;
        for (int i = 0; i < Saved; ++i)
            profiles.push_back(
                sampleProfile("p" + std::to_string(i), "P" + std::to_string(i), i % 24, i % 60));
        storage.putProfiles(profiles);

        // Many rounds, each a read on a thread of its own against writes here,
        // to catch a race (the sanitizer build runs it too).
        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE(round);
            std::atomic<bool> started = false;
            std::size_t read = 0;
            std::size_t readAgain = 0;
            std::thread lane([&] {
                started = true;
                read = storage.loadProfiles().size();
                readAgain = storage.loadProfiles().size();
            });
            while (!started)
                std::this_thread::yield();
            AppSettings settings = DefaultAppSettings;
            for (int write = 0; write < 10; ++write) {
                settings.use24HourTime = (round + write) % 2 == 0;
                storage.saveDisplaySettings(settings);
                storage.saveChartStyle(
                    write % 2 == 0 ? ChartStyle::southIndian : ChartStyle::northIndian);
                storage.saveDefaultCity("City " + std::to_string(write));
                storage.putProfile(sampleProfile("extra", "Extra " + std::to_string(write), 5));
                (void)storage.readDisplaySettings();
            }
            storage.removeProfile("extra");
            lane.join();
            // A read sees the store before or after a write, never a torn one.
            EXPECT_GE(read, std::size_t(Saved));
            EXPECT_LE(read, std::size_t(Saved + 1));
            EXPECT_GE(readAgain, std::size_t(Saved));
            EXPECT_EQ(storage.readDisplaySettings(), settings);
            EXPECT_EQ(storage.readChartStyle(), ChartStyle::northIndian);
            EXPECT_EQ(storage.readDefaultCity(), "City 9");
            EXPECT_EQ(storage.loadProfiles().size(), std::size_t(Saved));
        }
        BootLog::close();
    }

} // namespace
} // namespace velari::app
