#pragma once

#include "app/controller/app_controller.h"
#include "app/profile/kundli_profile.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace velari::screens::testing {

[[nodiscard]] app::KundliProfile sampleProfile(const std::string& id, const std::string& name,
    const std::string& place, const std::string& notes = {}, int createdMinute = 0);

// An app controller over a store in a temporary folder, with a fake router
// (named navigator: it also keeps the pushed pages), an engine that is not
// started, the services over them and a top-level window for the screen
// under test.
class ScreenFixture {
public:
    ScreenFixture();
    ~ScreenFixture();

    void addProfiles(const std::vector<app::KundliProfile>& profiles);
    void setSettings(const app::AppSettings& settings);

    QTemporaryDir folder;
    std::unique_ptr<app::AppController> controller;
    FakeRouter navigator;
    std::unique_ptr<app::JyotishService> engine;
    std::unique_ptr<velari::test::TestScreenServices> services;
    std::unique_ptr<QWidget> window;
};

} // namespace velari::screens::testing

namespace velari::screens {
class ChoiceDialog;
namespace testing {
    // The newest ChoiceDialog still open.
    [[nodiscard]] ChoiceDialog* openChoiceDialog();
    // Presses the dialog's button of that label; false when there is none.
    bool answerDialog(const QString& label);
    // The message of the window's snackbar, or empty when none is showing.
    [[nodiscard]] QString snackbarText(QWidget* window);
}
}
