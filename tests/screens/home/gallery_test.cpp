#include "tests/screens/home/gallery_page.h"
#include "tests/screens/home/widget_test_environment.h"

#include "screens/home/blocks/app_card.h"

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
    for (const int width : {560, 1000, 1500}) {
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
            image.save(QDir(QString::fromLocal8Bit(outDir)).filePath(QString("gallery_%1.png").arg(width)));
    }
}
