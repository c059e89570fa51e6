/*
 * Builds the world a screen test runs in: a controller over a store in a temporary folder, an
 * engine service, the services that tie them together and one top-level window. Tests put profiles
 * and settings in through the controller, and event processing follows each such call so that
 * screens already built can react before the next check. The free functions look at the result
 * from outside, finding open dialogs among the application's widgets and reading the window's
 * snackbar.
 */
#include "tests/screens/home/kundli_list/screen_fixture.h"

#include "app/storage/storage_repository.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens::testing {

app::KundliProfile sampleProfile(const std::string& id, const std::string& name,
    const std::string& place, const std::string& notes, int createdMinute)
{
    app::KundliProfile profile;
    profile.id = id;
    profile.name = name;
    profile.birthDateTime = { 1990, 5, 17, 6, 3, 4, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.209;
    profile.placeLabel = place;
    profile.utcOffsetMinutes = 330;
    // The minute is the only part of the creation time that varies, so it sets the order by age: 5
    // gives 10:05 UTC, later than the default 10:00.
    profile.createdAt = engine::instantFromCivilUtc({ 2025, 1, 1, 10, createdMinute, 0, 0 });
    profile.notes = notes;
    return profile;
}

ScreenFixture::ScreenFixture()
{
    const std::filesystem::path dir = folder.path().toStdString();
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    storage->initStorage();
    controller = std::make_unique<app::AppController>(
        std::move(storage), [](engine::InterpretationLocale) {});
    controller->loadAppState();
    engine = std::make_unique<app::JyotishService>(
        std::make_unique<engine::Jyotish>(), velari::test::testAssetsEphemerisFolders());
    services = std::make_unique<velari::test::TestScreenServices>(*controller, *engine, navigator);
    window = std::make_unique<QWidget>();
    // Given a parent widget, the layout installs itself on it, so tests can reach it through
    // window->layout().
    new QVBoxLayout(window.get());
    window->layout()->setContentsMargins(0, 0, 0, 0);
}

ScreenFixture::~ScreenFixture()
{
    // Screens hold references to the services and the controller, so they must go while those
    // still exist.
    window.reset();
    processEvents();
    // A job still on a lane may read the engine: it goes only once they are idle.
    app::EngineExecutor::instance().waitForIdle();
    app::EngineExecutor::files().waitForIdle();
}

void ScreenFixture::addProfiles(const std::vector<app::KundliProfile>& profiles)
{
    for (const auto& profile : profiles)
        controller->saveProfile(profile);
    processEvents();
}

void ScreenFixture::setSettings(const app::AppSettings& settings)
{
    controller->setDisplaySettings(settings);
    processEvents();
}

} // namespace velari::screens::testing

namespace velari::screens::testing {

ChoiceDialog* openChoiceDialog()
{
    ChoiceDialog* newest = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<ChoiceDialog*>(widget);
        // A closed dialog can stay in allWidgets until it is deleted, so hidden ones are passed
        // over.
        if (dialog != nullptr && dialog->isVisible()) newest = dialog;
    }
    return newest;
}

bool answerDialog(const QString& label)
{
    ChoiceDialog* dialog = openChoiceDialog();
    if (dialog == nullptr) return false;
    QPushButton* button = dialog->button(label);
    if (button == nullptr) return false;
    button->click();
    processEvents();
    return true;
}

QString snackbarText(QWidget* window)
{
    SnackbarHost* host = SnackbarHost::of(window);
    return host->isShowing() ? host->message() : QString();
}

} // namespace velari::screens::testing
