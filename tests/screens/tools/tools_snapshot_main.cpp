// Renders the numerology page, the yearly forecast page and the calculator
// screens to PNG files, for looking at:
//   velari_tools_snapshot --out DIR [--width 1000] [--height 900]
// Pages that scroll are also drawn at their full height ("-full" files).
#include "app/jyotish_service.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/chart/yearly/yearly_forecast_page.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/numerology/numerology_page.h"
#include "screens/tools/numerology/numerology_screen.h"
#include "tests/screens/tools/tools_snapshot_pages.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QThread>

#include <cstdio>
#include <exception>

namespace {

using namespace velari;

// Waiting for the engine lane and handling events take turns, because a finished job may hand its
// result over as an event, and that event may start another job. The time is a lower bound: it is
// checked once per round, so a long engine job stretches the last round past ms.
void pumpEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        app::EngineExecutor::instance().waitForIdle();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The widget at the window size, and stretched to its content's full height.
void shootPage(QWidget& page, const QString& file, int width, int height)
{
    page.resize(width, height);
    page.show();
    pumpEvents(400);
    page.grab().save(file + ".png");
    int full = height;
    // The extra height is what the viewport cannot show, plus a margin of 40. With a window of
    // 900, a viewport of 800 and content of 2000, full becomes 900 - 800 + 2000 + 40 = 2140. The
    // tallest visible scroll area decides, and height is the floor.
    for (QScrollArea* scroll : page.findChildren<QScrollArea*>())
        if (scroll->isVisible() && scroll->widget() != nullptr)
            full = std::max(full,
                height - scroll->viewport()->height() + scroll->widget()->sizeHint().height() + 40);
    if (full > height) {
        // The cap of 6000 bounds the picture's size, so content taller than that is cut off in the
        // "-full" file.
        page.resize(width, std::min(full, 6000));
        pumpEvents(300);
        page.grab().save(file + "-full.png");
    }
    page.hide();
}

// Sections that are already open count towards the limit too: with limit 3 and the first one open,
// two are toggled. The list is taken once, so sections created by a toggle are not visited.
void expandAll(QWidget& page, int limit)
{
    int opened = 0;
    for (auto* section : page.findChildren<screens::ExpandableSection*>()) {
        if (opened++ >= limit) break;
        if (!section->isExpanded()) section->toggle();
    }
}

} // namespace

int toolsSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "Folder of the PNG files.", "dir", "." });
    parser.addOption({ "width", "Window width.", "px", "1000" });
    parser.addOption({ "height", "Window height.", "px", "900" });
    parser.process(application);
    const QDir out(parser.value("out"));
    // Saving a pixmap does not create folders, so the output path, parents included, has to exist
    // before the first picture.
    QDir().mkpath(out.path());
    const int width = parser.value("width").toInt();
    const int height = parser.value("height").toInt();
    // A font failure is only reported: the pages are still drawn, with whatever fonts Qt finds.
    try {
        app::registerAppFonts(app::defaultFontsDir());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fonts: %s\n", error.what());
    }
    screens::applyAppTheme(application, app::fullTheme());
    screens::testing::FakeRouter router;
    // The process's engine, as the program's screens use.
    const test::OwnScreenServices services({}, &app::JyotishService::instance(), &router);

    app::KundliProfile asha;
    asha.id = "snapshot";
    asha.name = "Asha Rao";
    asha.birthDateTime = { 1990, 5, 17, 10, 30, 0, 0 };
    asha.latitude = 28.6139;
    asha.longitude = 77.2090;
    asha.placeLabel = "New Delhi";
    // 330 minutes is 5 h 30 min east of UTC, the offset of New Delhi.
    asha.utcOffsetMinutes = 330;

    {
        screens::NumerologyPage empty(services, std::nullopt);
        shootPage(empty, out.filePath("numerology-empty"), width, height);
        screens::NumerologyPage page(services, asha);
        // Shown and given time before expandAll(), which can only open sections that exist by
        // then.
        page.show();
        pumpEvents(200);
        expandAll(page, 3);
        shootPage(page, out.filePath("numerology"), width, height);
    }
    // A failure in here costs the yearly pictures only; the calculator pages below are still drawn
    // and the exit code stays 0.
    try {
        app::JyotishService& service = app::JyotishService::instance();
        service.ensureInitialized();
        const app::CastKundli cast = service.castKundli(
            velari::test::testPlaceZones(), asha, app::DefaultChartPreferences);
        screens::YearlyForecastPage page(services, cast, std::nullopt,
            screens::engineYearlyForecastSource(service, cast, engine::InterpretationLocale::en));
        page.show();
        pumpEvents(3000);
        expandAll(page, 2);
        shootPage(page, out.filePath("yearly"), width, height);
        // The source throws for whatever year is asked, so the error state is drawn without
        // relying on the engine to refuse.
        screens::YearlyForecastPage failing(
            services, cast, 12000, [](int) -> engine::YearlyForecast {
                throw engine::CalculationException("Year 12000 is outside the ephemeris range");
            });
        shootPage(failing, out.filePath("yearly-error"), width, height);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "yearly: %s\n", error.what());
    }
    screens::snapshot::shootCalculatorPages(services, asha, out, width, height, shootPage);
    return 0;
}
