// A full disk at start-up: the window shows the saved kundlis with a notice
// that saving is off, every save says so, and "Retry" opens the store for
// writing once space is freed. The full disk is this process's file-size
// limit, set only while the window starts and lifted to free the space.
#include "shell/app_root.h"

#include "app/controller/app_controller.h"
#include "app/errors/storage_error.h"
#include "app/errors/user_message.h"
#include "app/storage/storage_repository.h"
#include "shell/main_shell.h"
#include "shell/saving_off_notice.h"
#include "tests/app/full_disk.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_paths.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace velari::shell {
namespace {

    using testing::waitUntil;

    constexpr std::size_t StoredKundlis = 3;

    class SavingOffNoticeTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            StorageRepository stored([this] { return support(); });
            stored.initStorage();
            std::vector<app::KundliProfile> profiles;
            for (std::size_t i = 0; i < StoredKundlis; ++i)
                profiles.push_back(testing::sampleProfile("k" + std::to_string(i), "Kundli"));
            stored.putProfiles(profiles);
        }
        std::filesystem::path support() const { return m_home.path() / "support"; }
        StartupOptions options()
        {
            StartupOptions o;
            o.bootLog = { m_home.path().string(), std::nullopt, m_home.path().string() };
            o.appSupportDirectory = [this] { return support(); };
            o.fontsDir = QString::fromStdString(velari::test::testAssetsPath("fonts"));
            o.startEngine = false;
            return o;
        }
        // What the window says when a kundli is saved now.
        static std::string saveRefusal(AppController& controller)
        {
            try {
                controller.saveProfile(testing::sampleProfile("refused", "Refused"));
                return "saved";
            } catch (const StorageSavingOffError&) {
                return app::userMessageForError(
                    std::current_exception(), app::EngineStartStatus {});
            } catch (const std::exception& e) {
                return std::string("failed otherwise: ") + e.what();
            }
        }

        testing::TempFolder m_home;
    };

    TEST_F(SavingOffNoticeTest, AFullDiskShowsTheKundlisWithANoticeAndRetrySavesOnceSpaceIsFreed)
    {
        std::optional<testing::FullDisk> disk(std::in_place);
        ASSERT_TRUE(disk->full());
        AppRoot root(options());
        root.resize(1200, 800);
        root.show();
        ASSERT_TRUE(waitUntil([&] {
            return root.shell() != nullptr && root.controller()->profilesLoaded();
        })) << (root.error() ? root.error()->toStdString() : "");
        EXPECT_EQ(root.controller()->profiles().size(), StoredKundlis);
        SavingOffNotice* notice = root.savingOffNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text().toStdString(), app::SavingOffNoticeText);
        // Above the pages: it stays while another tab is shown.
        root.shell()->selectTab(3);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(saveRefusal(*root.controller()), app::SavingOffText);

        // Retry before any space is freed: still full, still shown, and says so.
        notice->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return notice->retryButton()->isEnabled(); }));
        EXPECT_EQ(root.savingOffNotice(), notice);
        EXPECT_TRUE(notice->text().endsWith(QStringLiteral(" The disk is still full.")))
            << notice->text().toStdString();
        // With VELARI_SCREENSHOT_DIR set, the window with the notice is written
        // there as a picture, once the disk has room for it.
        const QImage shown = root.grab().toImage();
        EXPECT_EQ(saveRefusal(*root.controller()), app::SavingOffText);

        disk->makeRoom();
        if (const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR"); !folder.isEmpty())
            shown.save(folder + QStringLiteral("/saving-off-notice.png"));
        notice->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return root.savingOffNotice() == nullptr; }));
        EXPECT_FALSE(root.controller()->savingOff());
        root.controller()->saveProfile(testing::sampleProfile("after", "After", 12));
        EXPECT_EQ(root.controller()->profiles().size(), StoredKundlis + 1);

        StorageRepository reopened([this] { return support(); });
        reopened.initStorage();
        EXPECT_EQ(reopened.loadProfiles().size(), StoredKundlis + 1);
    }

} // namespace
} // namespace velari::shell
