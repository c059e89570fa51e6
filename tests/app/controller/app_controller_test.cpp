/*
 * Drives the controller against a real store in a temporary folder and compares what it holds in
 * memory, what the store holds and what its listeners heard. Tests that need earlier data write it
 * through the repository, which the controller does not notice until it loads; the others go
 * through the controller's own setters. Signals reach their slots directly, within the call that
 * emits them, so a test can read its counters on the next line without running an event loop.
 */
#include "app/controller/app_controller.h"

#include "app/bootlog/boot_log.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/store_lock.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using testing::idsOf;
    using testing::sampleProfile;
    using testing::StoreLock;
    using testing::TempFolder;
    using Json = nlohmann::ordered_json;

    class AppControllerTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
            auto storage = std::make_unique<StorageRepository>(
                [this] { return m_appSupport.path(); }, std::chrono::milliseconds(200));
            storage->initStorage();
            m_storeFile = storage->storeFile();
            m_controller = std::make_unique<AppController>(std::move(storage),
                [this](engine::InterpretationLocale locale) { m_locales.push_back(locale); });
            QObject::connect(m_controller.get(), &AppController::changed, [this] {
                ++m_notifications;
                // The hook runs inside the notification, so it sees the store as it is at that
                // moment; it stays empty unless a test sets it.
                if (m_onChanged) m_onChanged();
            });
        }
        void TearDown() override { BootLog::close(); }
        AppController& controller() { return *m_controller; }
        StorageRepository& storage() { return m_controller->storage(); }

        // Declared before the controller so that it is destroyed after it: the open store lies in
        // this folder.
        TempFolder m_appSupport;
        TempFolder m_logHome;
        std::filesystem::path m_storeFile;
        std::unique_ptr<AppController> m_controller;
        std::vector<engine::InterpretationLocale> m_locales;
        int m_notifications = 0;
        std::function<void()> m_onChanged;
    };

    TEST_F(AppControllerTest, LoadReadsEverythingPublishesTheSettingsAndNotifiesOnce)
    {
        AppSettings settings = DefaultAppSettings;
        settings.interpretationLanguage = InterpretationLanguage::bilingual;
        storage().saveDisplaySettings(settings);
        storage().saveChartStyle(ChartStyle::southIndian);
        storage().saveDefaultCity("Varanasi");
        // Stored oldest first, so the expected order cannot come from the order of insertion.
        storage().putProfile(sampleProfile("old", "Old", 9));
        storage().putProfile(sampleProfile("new", "New", 11));

        controller().loadAppState();
        // One notification for the whole load, though profiles, chart style, settings and city all
        // arrive with it.
        EXPECT_EQ(m_notifications, 1);
        EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "new", "old" }));
        EXPECT_EQ(controller().chartStyle(), ChartStyle::southIndian);
        EXPECT_EQ(controller().settings(), settings);
        EXPECT_EQ(controller().interpretationLocale(), engine::InterpretationLocale::bilingual);
        // A list of exactly one: the locale follows from the stored language and is published a
        // single time.
        EXPECT_EQ(m_locales, std::vector { engine::InterpretationLocale::bilingual });
        EXPECT_EQ(controller().defaultCity(), "Varanasi");
    }

    // The controller is the one owner of the settings: it announces each
    // change with the new values, and no process-wide copy exists to go stale.
    TEST_F(AppControllerTest, SettingsChangesAreAnnouncedWithTheirValues)
    {
        std::vector<AppSettings> announced;
        QObject::connect(&controller(), &AppController::settingsChanged,
            [&](const AppSettings& s) { announced.push_back(s); });
        AppSettings settings = DefaultAppSettings;
        settings.use24HourTime = !settings.use24HourTime;
        controller().setDisplaySettings(settings);
        controller().setChartStyle(ChartStyle::southIndian); // not a display setting
        controller().resetDisplaySettings();
        // Three calls but two entries: the changed settings, then the defaults from the reset.
        EXPECT_EQ(announced, (std::vector { settings, DefaultAppSettings }));
    }

    TEST_F(AppControllerTest, ASetterNotifiesOnceAfterItsWrite)
    {
        std::optional<ChartStyle> storedWhenNotified;
        // Reads the store from within the notification; finding the new style there proves that
        // the write comes first.
        m_onChanged
            = [this, &storedWhenNotified] { storedWhenNotified = storage().readChartStyle(); };
        controller().setChartStyle(ChartStyle::southIndian);
        EXPECT_EQ(m_notifications, 1);
        EXPECT_EQ(storedWhenNotified, ChartStyle::southIndian);
        // The store keeps the style as the text "south", not under the enum's name southIndian.
        EXPECT_EQ(storage().readSettingsValue("chartStyle"), Json("south"));
    }

    // A write that fails leaves memory, store and listeners as they were, and
    // the caller learns of it.
    TEST_F(AppControllerTest, AFailedWriteChangesNothingAndReachesTheCaller)
    {
        // Gives memory and store a known value before the lock, so both can be seen to keep it.
        controller().setDefaultCity("Pune");
        AppSettings settings = DefaultAppSettings;
        settings.use24HourTime = true;
        // A new language as well, so a locale published ahead of the failed write would show up in
        // m_locales.
        settings.interpretationLanguage = InterpretationLanguage::hi;
        const int before = m_notifications;
        const auto localesBefore = m_locales.size();

        // Held to the end of the test. It stops the writes only: the city is still read from the
        // store below while it is in force.
        StoreLock lock(m_storeFile);
        ASSERT_TRUE(lock.held());
        // This line pins the failure down to a timeout; the later ones accept StorageError and
        // whatever derives from it, as EXPECT_THROW catches by base type too.
        EXPECT_THROW(controller().setChartStyle(ChartStyle::southIndian), StorageTimeoutError);
        EXPECT_THROW(controller().setDisplaySettings(settings), StorageError);
        EXPECT_THROW(controller().setDefaultCity("Delhi"), StorageError);
        EXPECT_THROW(controller().resetChartPreferences(), StorageError);
        EXPECT_THROW(controller().saveProfile(sampleProfile("p", "P")), StorageError);

        EXPECT_EQ(m_notifications, before);
        EXPECT_EQ(m_locales.size(), localesBefore);
        EXPECT_EQ(controller().chartStyle(), ChartStyle::northIndian);
        EXPECT_EQ(controller().settings(), DefaultAppSettings);
        EXPECT_EQ(controller().defaultCity(), "Pune");
        EXPECT_TRUE(controller().profiles().empty());
        EXPECT_EQ(storage().readDefaultCity(), "Pune");
    }

    TEST_F(AppControllerTest, ResettingDisplaySettingsRemovesThemAndReturnsToEnglish)
    {
        AppSettings settings = DefaultAppSettings;
        settings.interpretationLanguage = InterpretationLanguage::hi;
        controller().setDisplaySettings(settings);
        EXPECT_EQ(controller().interpretationLocale(), engine::InterpretationLocale::hi);
        controller().resetDisplaySettings();
        EXPECT_EQ(controller().settings().interpretationLanguage, InterpretationLanguage::en);
        EXPECT_EQ(controller().interpretationLocale(), engine::InterpretationLocale::en);
        // The reset publishes the locale again; without that, whoever receives it would stay on
        // hi.
        EXPECT_EQ(m_locales.back(), engine::InterpretationLocale::en);
        // A reset removes the key instead of writing the defaults out, so the store shows that no
        // choice is saved.
        EXPECT_EQ(storage().readSettingsValue("displaySettings"), std::nullopt);

        ChartPreferences preferences = DefaultChartPreferences;
        preferences.nodeType = engine::NodeType::trueNode;
        controller().setChartPreferences(preferences);
        // Shows that the preferences were stored, so the missing key after the reset is the
        // reset's doing.
        EXPECT_EQ(storage().readChartPreferences(), preferences);
        controller().resetChartPreferences();
        EXPECT_EQ(controller().chartPreferences(), DefaultChartPreferences);
        EXPECT_EQ(storage().readSettingsValue("chartPreferences"), std::nullopt);
    }

    TEST_F(AppControllerTest, SavingAndDeletingProfilesReloadsNewestFirst)
    {
        controller().saveProfile(sampleProfile("a", "Ten", 10));
        controller().saveProfile(sampleProfile("b", "Eleven", 11));
        // Same id and creation time, so this replaces the first entry in its place and does not
        // add a third.
        controller().saveProfile(sampleProfile("a", "Ten renamed", 10));
        EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "b", "a" }));
        EXPECT_EQ(controller().profiles()[1].name, "Ten renamed");
        controller().deleteProfile("b");
        EXPECT_EQ(idsOf(controller().profiles()), std::vector<std::string> { "a" });
        EXPECT_EQ(m_notifications, 4);
    }

    // A write changes in memory what it wrote: the store is not read again, so
    // a row written behind the controller's back stays unseen, and listeners
    // hear of the one profile, never of a whole new list.
    TEST_F(AppControllerTest, SavingAndDeletingChangeMemoryWithoutReadingTheStoreAgain)
    {
        controller().saveProfile(sampleProfile("a", "Ten", 10));
        // Goes past the controller. At 12 it would head the list if a later call read the store
        // again.
        storage().putProfile(sampleProfile("behind", "Behind", 12));
        std::vector<std::string> stored, removed;
        int replaced = 0;
        QObject::connect(&controller(), &AppController::profileStored,
            [&](const KundliProfile& p) { stored.push_back(p.id); });
        QObject::connect(&controller(), &AppController::profileRemoved,
            [&](const std::string& id) { removed.push_back(id); });
        QObject::connect(&controller(), &AppController::profilesReplaced, [&] { ++replaced; });

        controller().saveProfile(sampleProfile("b", "Nine", 9));
        controller().saveProfile(sampleProfile("c", "Eleven", 11));
        controller().saveProfile(sampleProfile("d", "Ten too", 10)); // after the other of 10
        controller().saveProfile(sampleProfile("a", "Ten moved", 8)); // a new creation time
        // The list grows from a to a, b, then c, a, b, then c, a, d, b; moving a to 8 puts it
        // last: c 11, d 10, b 9, a 8.
        EXPECT_EQ(
            idsOf(controller().profiles()), (std::vector<std::string> { "c", "d", "b", "a" }));
        controller().deleteProfile("d");
        EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "c", "b", "a" }));
        // An edit is announced as stored just like a new profile, so a ends the list; its first
        // save came before the connection.
        EXPECT_EQ(stored, (std::vector<std::string> { "b", "c", "d", "a" }));
        EXPECT_EQ(removed, std::vector<std::string> { "d" });
        EXPECT_EQ(replaced, 0);

        // What memory holds is what a reload reads, less the row it never saw.
        std::vector<KundliProfile> reread = storage().loadProfiles();
        std::erase_if(reread, [](const KundliProfile& p) { return p.id == "behind"; });
        // Compares whole profiles and their order, so the place the controller picks on each save
        // must match the order the store reads in.
        EXPECT_EQ(controller().profiles(), reread);
    }

    TEST_F(AppControllerTest, SortedProfilesFollowTheSortSetting)
    {
        // Names and times are chosen so that the three orders differ: by name 2, 1, 3, newest
        // first 1, 3, 2, oldest first 2, 3, 1.
        controller().saveProfile(sampleProfile("1", "bob", 11));
        controller().saveProfile(sampleProfile("2", "Alice", 9));
        controller().saveProfile(sampleProfile("3", "carol", 10));
        AppSettings settings = DefaultAppSettings;
        settings.profileSort = ProfileSortOrder::nameAsc;
        controller().setDisplaySettings(settings);
        EXPECT_EQ(
            idsOf(controller().sortedProfiles()), (std::vector<std::string> { "2", "1", "3" }));
        EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "1", "3", "2" }));
        settings.profileSort = ProfileSortOrder::oldest;
        controller().setDisplaySettings(settings);
        EXPECT_EQ(
            idsOf(controller().sortedProfiles()), (std::vector<std::string> { "2", "3", "1" }));
    }

    TEST_F(AppControllerTest, HandOffsNotifyWhenSetAndStayQuietWhenCleared)
    {
        const KundliProfile a = sampleProfile("a", "A");
        const KundliProfile b = sampleProfile("b", "B");
        const KundliProfile p = sampleProfile("p", "P");
        controller().setPendingMatchPair(a, b);
        // Replaces partner A only and leaves B from the pair in place.
        controller().setPendingMatchPartner(p);
        EXPECT_EQ(controller().pendingMatchPartnerA(), p);
        EXPECT_EQ(controller().pendingMatchPartnerB(), b);
        controller().setPendingPanchangTab(1);
        controller().setPendingPrashnaQuestion("Will I travel?");
        controller().setPendingGuruQuestion("What is my dasha?");
        // The pair counts once although it sets two partners; with the partner, the tab and the
        // two questions that makes 5.
        EXPECT_EQ(m_notifications, 5);

        // Clearing is silent, so a listener that takes a hand-off and clears it does not set off
        // another round of notifications.
        controller().clearPendingMatch();
        controller().clearPendingPanchangTab();
        controller().clearPendingPrashnaQuestion();
        controller().clearPendingGuruQuestion();
        EXPECT_EQ(m_notifications, 5);
        EXPECT_EQ(controller().pendingMatchPartnerA(), std::nullopt);
        EXPECT_EQ(controller().pendingMatchPartnerB(), std::nullopt);
        EXPECT_EQ(controller().pendingPanchangTab(), std::nullopt);
        EXPECT_EQ(controller().pendingPrashnaQuestion(), std::nullopt);
        EXPECT_EQ(controller().pendingGuruQuestion(), std::nullopt);
    }

} // namespace
} // namespace velari::app
