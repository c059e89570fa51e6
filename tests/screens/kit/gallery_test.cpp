#include "tests/screens/kit/gallery_page.h"
#include "tests/screens/kit/widget_test_environment.h"

#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/share_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVariantAnimation>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace wt = velari::screens::testing;

// Builds every block on one page at the three layout widths and renders it.
// With VELARI_GALLERY_DIR set, the renders are written there to be looked at.
TEST(Gallery, RendersEveryBlockAtEachWidth)
{
    const QByteArray outDir = qgetenv("VELARI_GALLERY_DIR");
    for (const int width : { 560, 1000, 1500 }) {
        SCOPED_TRACE(width);
        std::unique_ptr<QWidget> page(velari::screens::gallery::buildGalleryPage());
        wt::showAtWidth(page.get(), width, 1100);
        EXPECT_GT(page->findChildren<velari::screens::AppCard*>().size(), 5);
        const QImage image = page->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width() / image.devicePixelRatio(), width);
        // The page is painted (the background gradient), not left blank.
        EXPECT_NE(image.pixelColor(2, 2), QColor(Qt::black));
        if (!outDir.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(outDir))
                           .filePath(QString("gallery_%1.png").arg(width)));
    }
}

// The overlays of the kit, each rendered on its own: the action menu, the
// snackbar over a page, the busy card, a bottom sheet and the share dialog.
TEST(Gallery, RendersTheOverlays)
{
    using namespace velari::screens;
    const QByteArray outDir = qgetenv("VELARI_GALLERY_DIR");
    auto save = [&](const QImage& image, const char* name) {
        ASSERT_FALSE(image.isNull()) << name;
        if (!outDir.isEmpty())
            image.save(
                QDir(QString::fromLocal8Bit(outDir)).filePath(QString("overlay_%1.png").arg(name)));
    };

    std::unique_ptr<QWidget> page(velari::screens::gallery::buildGalleryPage());
    wt::showAtWidth(page.get(), 1000, 800);

    QMenu* menu = showActionMenu(page.get(), page->mapToGlobal(QPoint(300, 200)),
        { { "Edit kundli", Icons::edit, [] {} }, { "Share", Icons::share, [] {} },
            { "Disabled entry", std::nullopt, [] {}, false }, ActionMenuItem::separator(),
            { "Delete", Icons::deleteOutline, [] {}, true, true } });
    ASSERT_NE(menu, nullptr);
    wt::processEvents();
    save(menu->grab().toImage(), "menu");
    menu->close();

    showSnackbar(page.get(), "Copied to clipboard", 4000, SnackbarAction { "Undo", [] {} });
    wt::processEvents();
    // The picture shows the snackbar once it has faded in.
    const auto* fade = SnackbarHost::of(page.get())->findChild<QVariantAnimation*>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([fade] { return fade->state() == QAbstractAnimation::Stopped; }, 20000));
    save(page->grab().toImage(), "snackbar");
    SnackbarHost::of(page.get())->dismiss();

    auto* loading = new LoadingCard("Calculating your kundli...", page.get());
    wt::processEvents();
    save(page->grab().toImage(), "loading");
    delete loading;

    auto* sheetContent = new QLabel("  Tithi: the lunar day, one of thirty in a month.");
    sheetContent->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    BottomSheet* sheet = showBottomSheet(page.get(), sheetContent);
    wt::processEvents();
    save(page->grab().toImage(), "sheet");
    sheet->dismiss();

    ShareDialog dialog(
        ShareRequest { "/tmp/numerology_Life path_1.txt", "Life path", "Seven", "Seven" });
    dialog.show();
    wt::processEvents();
    save(dialog.grab().toImage(), "share");
}
