#pragma once

#include "app/controller/app_controller.h"
#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/page_navigator.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace velari::screens::testing {

// A navigator that keeps what was pushed, for the flows to push into.
class RecordingNavigator : public PageNavigator {
public:
    ~RecordingNavigator() override;
    void pushPage(QWidget* page) override;
    void popPage(QWidget* page) override;
    [[nodiscard]] QWidget* topPage() const override;
    [[nodiscard]] int depth() const override { return static_cast<int>(pages.size()); }

    std::vector<QWidget*> pages;
};

[[nodiscard]] app::KundliProfile sampleProfile(const std::string& id, const std::string& name,
    const std::string& place, const std::string& notes = {}, int createdMinute = 0);

// An app controller over a store in a temporary folder, with a navigator and
// a top-level window for the screen under test.
class ScreenFixture {
public:
    ScreenFixture();
    ~ScreenFixture();

    void addProfiles(const std::vector<app::KundliProfile>& profiles);
    void setSettings(const app::AppSettings& settings);

    QTemporaryDir folder;
    std::unique_ptr<app::AppController> controller;
    RecordingNavigator navigator;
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
