// Renders crowded charts in both styles at a small and a large size, at device
// pixel ratios 1 and 2, to PNG files, for looking at the label placement:
// velari_chart_crowded_gallery [output folder, default /tmp].

#include "app/settings/app_settings.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/ephemeris/value_types.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <iostream>
#include <memory>

namespace {

using namespace velari;
using screens::ChartCell;
using screens::ChartLayout;

constexpr const char* Bodies[] = { "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke" };

// Lagna Aries, so house h holds sign h - 1 in both styles.
std::shared_ptr<const ChartLayout> layoutOf(const std::vector<std::pair<int, int>>& housesAndCounts)
{
    ChartLayout layout;
    layout.lagnaIndex = 0;
    layout.lagnaSign = "Aries";
    for (int h = 1; h <= 12; ++h)
        layout.planetsByHouse[h];
    for (int s = 0; s < 12; ++s)
        layout.planetsBySign[s];
    for (const auto& [house, count] : housesAndCounts) {
        for (int k = 0; k < count; ++k) {
            const ChartCell cell { Bodies[k % 9],
                std::string(engine::SignNames[static_cast<std::size_t>(house - 1)]), house,
                k % 2 == 0 || k >= 7, false };
            layout.planetsByHouse[house].push_back(cell);
            layout.planetsBySign[house - 1].push_back(cell);
        }
    }
    return std::make_shared<const ChartLayout>(layout);
}

template <typename Painter> QImage render(const Painter& painter, int side, double dpr)
{
    QImage image(static_cast<int>(side * dpr), static_cast<int>(side * dpr),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, QSizeF(side, side), app::DefaultAppSettings.chartFontSize);
    p.end();
    return image;
}

} // namespace

int chartCrowdedGallery(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::registerAppFonts(QDir(velari::test::testAssetsDir()).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");

    const std::pair<const char*, std::vector<std::pair<int, int>>> cases[] = {
        // All nine bodies in the lagna, the rest empty.
        { "nine_in_lagna", { { 1, 9 } } },
        // Crowded narrow triangles beside crowded neighbours.
        { "triangles", { { 2, 6 }, { 3, 4 }, { 4, 3 }, { 5, 9 }, { 12, 4 }, { 11, 3 } } },
        // The common case: a few bodies spread over the houses.
        { "common", { { 1, 1 }, { 3, 2 }, { 5, 1 }, { 7, 3 }, { 10, 1 }, { 12, 1 } } },
    };
    for (const auto& [name, spread] : cases) {
        const auto layout = layoutOf(spread);
        for (int side : { 220, 800 }) {
            for (double dpr : { 1.0, 2.0 }) {
                const QString suffix = QStringLiteral("%1_%2_x%3").arg(name).arg(side).arg(dpr);
                const QString north = QStringLiteral("%1/crowded_north_%2.png").arg(folder, suffix);
                const QString south = QStringLiteral("%1/crowded_south_%2.png").arg(folder, suffix);
                const QImage northImage
                    = render(screens::NorthIndianChartPainter(layout), side, dpr);
                const QImage southImage
                    = render(screens::SouthIndianChartPainter(layout), side, dpr);
                northImage.save(north);
                southImage.save(south);
                // Small charts at ratio 1 also enlarged pixel for pixel, to
                // judge single pixels.
                if (side < 400 && dpr == 1.0) {
                    northImage
                        .scaled(side * 3, side * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QStringLiteral("%1/crowded_north_%2_zoom.png").arg(folder, suffix));
                    southImage
                        .scaled(side * 3, side * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QStringLiteral("%1/crowded_south_%2_zoom.png").arg(folder, suffix));
                }
                std::cout << north.toStdString() << '\n' << south.toStdString() << '\n';
            }
        }
    }
    return 0;
}
