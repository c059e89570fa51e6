// Renders the chart views of two real kundlis in both styles to PNG files,
// for looking at: velari_chart_golden [output folder, default /tmp].

#include "app/jyotish_service.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/jyotish.h"
#include "engine/varga/varga_chart.h"
#include "screens/chart/chart_frame.h"
#include "screens/chart/chart_layout.h"
#include "screens/chart/chart_view.h"
#include "screens/home/theme/apply_theme.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

// Coordinates are in degrees and the offset in minutes east of UTC, so 330 means 5 h 30 min.
app::KundliProfile profile(const char* name, engine::CivilDateTime birth, double latitude,
    double longitude, int offsetMinutes)
{
    app::KundliProfile p;
    p.name = name;
    p.birthDateTime = birth;
    p.latitude = latitude;
    p.longitude = longitude;
    p.utcOffsetMinutes = offsetMinutes;
    return p;
}

// The box starts without a parent and is owned by the page once the grid takes it in. The stretch
// keeps title and chart at the top when a neighbour makes the row taller.
QWidget* card(const QString& title, QWidget* frame)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(screens::makeLabel(title, app::headingTextStyle(16)));
    column->addWidget(frame);
    column->addStretch(1);
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first. A
    // value set by the caller wins; otherwise the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::registerAppFonts(QDir(VELARI_TEST_ASSETS_DIR).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
    // Read after QApplication is built, which removes Qt's own options from argc and argv, so
    // argv[1] is the folder even when such options come before it.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");

    app::EphemerisFolders folders;
    folders.executableDir = fs::path(VELARI_TEST_ASSETS_DIR).parent_path();
    // Asking for a documents folder throws, so files from a user's own folder cannot slip into the
    // renders.
    folders.documentsDir = []() -> fs::path { throw std::runtime_error("no documents folder"); };
    app::JyotishService service(std::make_unique<engine::Jyotish>(), folders);
    service.ensureInitialized();

    // Offsets are whole minutes. At 4 minutes a degree, 69.63° gives about 278.5, entered as 278.
    const std::pair<const char*, app::KundliProfile> kundlis[] = {
        {"india", profile("India", {1947, 8, 15, 0, 0, 0, 0}, 28.6139, 77.2090, 330)},
        // Local mean time of Porbandar (69.63° E: 4 h 38.5 min east).
        {"gandhi", profile("Gandhi", {1869, 10, 2, 7, 11, 0, 0}, 21.6417, 69.6293, 278)},
    };
    for (const auto& [key, kundli] : kundlis) {
        const engine::VedicChart chart = service.chartForProfile(kundli);
        // Worked out once for each kundli, since the houses do not depend on the drawing style.
        const auto chalit = service.bhavaChalitHouses(chart, kundli);
        for (app::ChartStyle style : {app::ChartStyle::northIndian, app::ChartStyle::southIndian}) {
            // A fresh page for each image: it lives on the stack, and its end deletes the grid and
            // the cards inside it.
            QWidget page;
            screens::setAppColors(&page, std::nullopt);
            page.setAutoFillBackground(true);
            auto* grid = new QGridLayout(&page);
            // Captures by reference, which is sound because it is used only within this pass of
            // the loop. The layout is moved into a shared const object for the view.
            const auto view = [&](screens::ChartLayout layout, double side) {
                return screens::makeChartView(style,
                    std::make_shared<const screens::ChartLayout>(std::move(layout)), side, chart,
                    kundli.birthDateTime);
            };
            grid->addWidget(card("D1 · Lagna Chart",
                                new screens::ChartFrame(view(screens::chartLayoutFromChart(chart), 340), true)),
                0, 0);
            grid->addWidget(card("D9 · Navamsha",
                                new screens::ChartFrame(view(screens::chartLayoutFromVarga(
                                                             engine::vargaChart(chart, engine::VargaType::d9)),
                                                            340),
                                    false)),
                0, 1);
            grid->addWidget(card("Moon Chart",
                                new screens::ChartFrame(view(screens::moonChartLayout(chart), 280), false)),
                1, 0);
            grid->addWidget(card("Bhava Chalit",
                                new screens::ChartFrame(view(screens::bhavaChalitLayout(chart, chalit), 280), false)),
                1, 1);
            // The page takes its size from the grid, then is shown and given its pending events,
            // so that layout and styling are settled before the grab.
            page.adjustSize();
            page.show();
            QApplication::processEvents();
            // Two kundlis in two styles make four files, such as
            // /tmp/velari_golden_india_north.png. The .png ending tells save() which format to
            // write.
            const QString name = QStringLiteral("%1/velari_golden_%2_%3.png")
                                     .arg(folder, key,
                                         style == app::ChartStyle::northIndian ? "north" : "south");
            page.grab().save(name);
            std::cout << name.toStdString() << '\n';
        }
    }
    return 0;
}
