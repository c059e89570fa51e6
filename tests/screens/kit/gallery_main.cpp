// Renders the widget gallery to a PNG, or draws the app icon asset:
//   velari_widget_gallery --out gallery.png [--width 1500] [--height 1100]
//   velari_widget_gallery --make-app-icon assets/branding/app_icon.png
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/screens/kit/app_icon_painter.h"
#include "tests/screens/kit/gallery_page.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>

// One application object serves both modes: --make-app-icon writes the icon and returns, otherwise
// the gallery opens and stays open unless --out is given. The exit code is 1 when an image could
// not be saved.
int widgetGallery(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG file of the gallery.", "file" });
    parser.addOption({ "width", "Window width.", "px", "1500" });
    parser.addOption({ "height", "Window height.", "px", "1100" });
    parser.addOption({ "make-app-icon", "Write the 512-pixel app icon.", "file" });
    parser.process(application);

    if (parser.isSet("make-app-icon")) {
        const bool saved
            = velari::screens::gallery::paintAppIcon(512).save(parser.value("make-app-icon"));
        return saved ? 0 : 1;
    }
    // A failure to register the fonts is reported on stderr, and the gallery still opens.
    try {
        velari::app::registerAppFonts(velari::app::defaultFontsDir());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fonts: %s\n", error.what());
    }
    velari::screens::applyAppTheme(application, velari::app::fullTheme());
    QWidget* page = velari::screens::gallery::buildGalleryPage();
    page->resize(parser.value("width").toInt(), parser.value("height").toInt());
    page->show();
    if (!parser.isSet("out")) return application.exec();
    // The timer fires inside exec(), which gives the shown page 300 ms to be laid out and painted
    // before the grab. Capturing by reference holds because exec() keeps this frame alive until
    // exit() ends the loop.
    QTimer::singleShot(300, [&] {
        const bool saved = page->grab().save(parser.value("out"));
        application.exit(saved ? 0 : 1);
    });
    return application.exec();
}
