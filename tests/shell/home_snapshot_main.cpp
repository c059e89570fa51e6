// Starts the application window on its Home tab and writes a PNG of it once
// the cards have had time to load:
//   velari_home_snapshot --out file.png [--width 1400] [--height 900]
//       [--kundlis 3] [--hindi] [--fail-engine] [--full-disk]
// --fail-engine gives an engine whose start fails, so the cards show it;
// --full-disk starts on a disk with no room left, so saving is off.
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "tests/app/full_disk.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A few kundlis in the store of folder, the newest last.
void seedStore(const std::filesystem::path& folder, int count, bool hindi)
{
    // The callback holds its own copy of the folder path, so the repository does not lean on the
    // caller's argument.
    auto storage = std::make_unique<velari::app::StorageRepository>([folder] { return folder; });
    storage->initStorage();
    // This controller lives for the seeding alone. The window later reads the same folder through
    // appSupportDirectory and finds what was saved here.
    velari::app::AppController controller(
        std::move(storage), [](velari::engine::InterpretationLocale) {});
    controller.loadAppState();
    const char* names[] = { "Aarav Sharma", "Meera Iyer", "Kabir Singh", "Ananya Rao", "Rohan Das",
        "Priya Nair", "Vikram Joshi" };
    // The second bound is the number of names: a count of 10 saves seven kundlis. Zero, a negative
    // count or text that toInt cannot read saves none.
    for (int i = 0; i < count && i < 7; ++i) {
        velari::app::KundliProfile profile;
        profile.id = "snapshot-" + std::to_string(i);
        profile.name = names[i];
        // The index shifts year, month, day and hour together and stays within the calendar:
        // kundli 2 is born on 12 March 1991 at 8:15, kundli 6 on 16 July 2003 at 12:15.
        profile.birthDateTime = { 1985 + i * 3, 1 + i, 10 + i, 6 + i, 15, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.209;
        profile.placeLabel = "New Delhi, India";
        profile.utcOffsetMinutes = 330;
        // Creation times lie one minute apart, 10:00 for the first and 10:02 for the third, which
        // gives the store a definite order.
        profile.createdAt = velari::engine::instantFromCivilUtc({ 2025, 1, 1, 10, i, 0, 0 });
        controller.saveProfile(profile);
    }
    if (hindi) {
        velari::app::AppSettings settings = controller.settings();
        settings.interpretationLanguage = velari::app::InterpretationLanguage::hi;
        controller.setDisplaySettings(settings);
    }
}

} // namespace

int homeSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG file.", "file" });
    parser.addOption({ "width", "Window width.", "px", "1400" });
    parser.addOption({ "height", "Window height.", "px", "900" });
    parser.addOption({ "kundlis", "Saved kundlis.", "count", "0" });
    parser.addOption({ "hindi", "Interpretations in Hindi." });
    parser.addOption({ "fail-engine", "An engine whose start fails." });
    parser.addOption({ "full-disk", "A disk with no room left once the kundlis are saved." });
    parser.process(application);

    // Declared ahead of the window and so destroyed after it; the folder and its contents are
    // removed on return.
    QTemporaryDir home;
    const std::filesystem::path support(home.path().toStdString());
    seedStore(support, parser.value("kundlis").toInt(), parser.isSet("hindi"));
    // options.engine takes a bare pointer, so the owner is declared before root and outlives it.
    std::unique_ptr<velari::app::JyotishService> broken;
    velari::shell::StartupOptions options;
    if (parser.isSet("fail-engine")) {
        broken = std::make_unique<velari::app::JyotishService>(
            std::make_unique<velari::engine::Jyotish>(),
            velari::app::EphemerisFolders { "/nonexistent",
                []() -> std::filesystem::path { throw std::runtime_error("no documents folder"); },
                "/nonexistent" });
        options.engine = broken.get();
    }
    options.bootLog = { home.path().toStdString(), std::nullopt, home.path().toStdString() };
    options.appSupportDirectory = [support] { return support; };
    options.startEngine = false;
    options.pages = velari::shell::applicationPages;
    std::optional<velari::app::testing::FullDisk> fullDisk;
    // The disk fills up after seedStore has run, otherwise the kundlis could not be saved.
    if (parser.isSet("full-disk")) fullDisk.emplace();
    velari::shell::AppRoot root(std::move(options));
    root.resize(parser.value("width").toInt(), parser.value("height").toInt());
    root.show();
    // The theme signal starts the four-second wait, and the picture ends the event loop. The
    // captures by reference hold because exec() runs while these locals are still in scope.
    QObject::connect(&root, &velari::shell::AppRoot::fullThemeChanged, [&] {
        QTimer::singleShot(4000, [&] {
            if (fullDisk) fullDisk->makeRoom(); // for the picture's own file
            // save() picks the image format from the suffix of the file name.
            root.grab().save(parser.value("out"));
            application.exit(0);
        });
    });
    return application.exec();
}
