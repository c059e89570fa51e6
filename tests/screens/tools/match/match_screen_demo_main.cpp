// Shows the Match tab after a comparison of the two quick cards, and the
// Prashna page after a cast, over the real engine, and writes PNG files:
//   velari_match_demo --out DIR [--language en|hi|bilingual]
// writes DIR/match-1000.png, DIR/match-1500.png, DIR/match-800.png and
// DIR/prashna.png, the readings in the language given (English by default).
#include "app/controller/app_controller.h"
#include "app/places/places.h"
#include "app/storage/storage_repository.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/prashna/prashna_screen.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <exception>

using namespace velari;

namespace {

// The whole scrolling content, not only the visible part.
QImage fullPage(QWidget* page)
{
    if (auto* scroll = page->findChild<QScrollArea*>()) return scroll->widget()->grab().toImage();
    return page->grab().toImage();
}

} // namespace

int matchDemo(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "Folder of the PNG files.", "dir", "." });
    parser.addOption({ "language", "Interpretation language: en, hi or bilingual.", "code", "en" });
    parser.process(application);
    try {
        app::registerAppFonts(app::defaultFontsDir());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fonts: %s\n", error.what());
    }
    screens::applyAppTheme(application, app::fullTheme());
    const QDir out(parser.value("out"));

    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();
    app::AppSettings settings = controller.settings();
    const QString language = parser.value("language");
    settings.interpretationLanguage = language == "hi" ? app::InterpretationLanguage::hi
        : language == "bilingual"                      ? app::InterpretationLanguage::bilingual
                                                       : app::InterpretationLanguage::en;
    controller.setDisplaySettings(settings);
    screens::testing::FakeRouter router;
    router.tools.insert(screens::tool_id::marriageMuhurta);

    // The process's engine, as the program's screens use.
    const velari::test::TestScreenServices services(
        controller, app::JyotishService::instance(), router);
    auto* match = new screens::MatchScreen(services);
    match->resize(1000, 900);
    match->show();
    auto* prashna = new screens::PrashnaScreen(services);
    prashna->resize(1000, 900);
    prashna->show();

    QTimer::singleShot(1500, [&] {
        match->compareMatch();
        prashna->castPrashna();
    });
    QTimer::singleShot(9000, [&] {
        const QImage narrow = fullPage(match);
        bool ok = narrow.save(out.filePath("match-1000.png"));
        // The top of the page at full resolution, to read the details.
        narrow.copy(0, 0, narrow.width(), 1400).save(out.filePath("match-1000-top.png"));
        match->resize(1500, 900);
        QTimer::singleShot(500, [&, ok]() mutable {
            const QImage wide = fullPage(match);
            ok = wide.save(out.filePath("match-1500.png")) && ok;
            wide.copy(0, 0, wide.width(), 1000).save(out.filePath("match-1500-top.png"));
            ok = fullPage(prashna).save(out.filePath("prashna.png")) && ok;
            if (match->errorText())
                std::fprintf(stderr, "match: %s\n", qPrintable(*match->errorText()));
            if (prashna->errorText())
                std::fprintf(stderr, "prashna: %s\n", qPrintable(*prashna->errorText()));
            // And narrow, one column.
            match->resize(800, 900);
            QTimer::singleShot(500, [&, ok]() mutable {
                ok = fullPage(match).save(out.filePath("match-800.png")) && ok;
                application.exit(ok ? 0 : 1);
            });
        });
    });
    return application.exec();
}
