/*
 * Checks the kit's width rules and the widgets that follow them, then the info table, the value
 * bar and the logo pictures. Plain functions are fed numbers on both sides of each bound. The
 * widget tests put a child into a window, set the window's width and read back geometry or
 * visibility, with wt::processEvents in between where a layout has to catch up first. The logo
 * tests compare whole images for equality and write their own files only into temporary
 * directories.
 */
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/info_table.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/shell_page_header.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/layout/horizontal_scroller.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;
namespace wt = velari::screens::testing;

// The answers expected at one window width. The flags are not one choice out of three: from 600 to
// 899 all are false, and at 1400 medium and wide are both true.
struct BreakpointCase {
    double width;
    bool narrow;
    bool medium;
    bool wide;
    QMargins padding;
    int maxWidth;
};

TEST(Breakpoints, SwitchExactlyAtTheirBounds)
{
    // Rows come in pairs one pixel apart around each bound. Narrow ends at 600, where the padding
    // also grows; medium starts at 900; the padding grows again at 1200; wide and the larger
    // maximum width start together at 1400.
    const BreakpointCase cases[] = {
        { 599, true, false, false, { 16, 12, 16, 12 }, 1100 },
        { 600, false, false, false, { 24, 16, 24, 16 }, 1100 },
        { 899, false, false, false, { 24, 16, 24, 16 }, 1100 },
        { 900, false, true, false, { 24, 16, 24, 16 }, 1100 },
        { 1199, false, true, false, { 24, 16, 24, 16 }, 1100 },
        { 1200, false, true, false, { 32, 20, 32, 20 }, 1100 },
        { 1399, false, true, false, { 32, 20, 32, 20 }, 1100 },
        { 1400, false, true, true, { 32, 20, 32, 20 }, 1360 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(isNarrowWidth(c.width), c.narrow);
        EXPECT_EQ(isMediumWidth(c.width), c.medium);
        EXPECT_EQ(isWideWidth(c.width), c.wide);
        EXPECT_EQ(pagePadding(c.width), c.padding);
        EXPECT_EQ(contentMaxWidth(c.width), c.maxWidth);
    }
    // The second argument goes onto the bottom margin alone: 12 + 20 = 32.
    EXPECT_EQ(pageBodyPadding(599, 20), QMargins(16, 12, 16, 32));
}

TEST(Breakpoints, WidgetsReadTheirWindowsWidth)
{
    QWidget window;
    auto* child = new QWidget(&window);
    // At 100 wide the child would never count as wide by itself, so a true answer below can only
    // come from the window around it.
    child->setFixedWidth(100);
    wt::showAtWidth(&window, 1400);
    EXPECT_TRUE(isWideWidth(child));
    EXPECT_EQ(contentMaxWidth(child), 1360);
    // No events are processed before the next check, so the new width has to count as soon as
    // resize returns.
    window.resize(1399, 700);
    EXPECT_FALSE(isWideWidth(child));
}

TEST(MaxWidthBox, LimitsTheChildAndCentresIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the box gets the full 1000 pixels, which the position checked below relies
    // on.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QLabel("content");
    auto* box = new MaxWidthBox(child, 720);
    layout->addWidget(box);
    wt::showAtWidth(&window, 1000);
    EXPECT_EQ(child->width(), 720);
    // Half of what is left over: (1000 - 720) / 2 = 140.
    EXPECT_EQ(child->x(), 140);
    EXPECT_EQ(child->y(), 0);
    window.resize(500, 700);
    wt::processEvents();
    // Below its limit the child simply fills the window.
    EXPECT_EQ(child->width(), 500);

    // This box never enters a layout or gets a parent, so the test has to delete it.
    auto* defaultBox = new MaxWidthBox(new QLabel("x"));
    EXPECT_EQ(defaultBox->effectiveMaxWidth(), 1100);
    delete defaultBox;
}

TEST(HorizontalScroller, FadesTheEdgeFrom600WhileMoreLiesToTheRight)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // One unbroken run of 300 characters, too long for either window width used here, so that the
    // width rule alone explains the missing fade at 599.
    auto* wide = new QLabel(QString(300, 'x'));
    auto* scroller = new HorizontalScroller(wide);
    auto* fitting = new HorizontalScroller(new QLabel(QStringLiteral("two chips")));
    layout->addWidget(scroller);
    layout->addWidget(fitting);
    wt::showAtWidth(&window, 599);
    EXPECT_FALSE(scroller->isEdgeFadeShown());
    window.resize(600, 700);
    wt::processEvents();
    EXPECT_TRUE(scroller->isEdgeFadeShown());
    EXPECT_FALSE(fitting->isEdgeFadeShown()) << "a row that fits needs no hint";
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    wt::processEvents();
    EXPECT_FALSE(scroller->isEdgeFadeShown()) << "the end of the row is in view";
}

TEST(ResponsiveColumns, SideBySideFrom1400)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* primary = new QLabel("primary");
    auto* secondary = new QLabel("secondary");
    // Shares of 3 to 2 with a gap of 24. At 1400 that leaves 1376 to split, about 826 and 550,
    // hence the ratio of 1.5 with some tolerance for whole pixels.
    auto* columns = new ResponsiveColumns(primary, secondary, 3, 2, 24);
    layout->addWidget(columns);
    wt::showAtWidth(&window, 1400);
    EXPECT_TRUE(columns->isSideBySide());
    EXPECT_EQ(primary->y(), secondary->y());
    EXPECT_NEAR(primary->width() / double(secondary->width()), 1.5, 0.02);
    EXPECT_EQ(secondary->x() - (primary->x() + primary->width()), 24);

    window.resize(1399, 700);
    wt::processEvents();
    EXPECT_FALSE(columns->isSideBySide());
    // Stacked, each part has the full width and the same gap of 24 now lies between them
    // vertically.
    EXPECT_EQ(primary->width(), 1399);
    EXPECT_EQ(secondary->y() - (primary->y() + primary->height()), 24);
}

TEST(ShellPageHeader, ShownFrom900AndTakesNoSpaceBelow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* header = new ShellPageHeader("Home", "Dashboard & quick actions");
    layout->addWidget(header);
    wt::showAtWidth(&window, 900);
    EXPECT_TRUE(header->isVisible());
    window.resize(899, 700);
    wt::processEvents();
    EXPECT_FALSE(header->isVisible());
    // Growing again matters as a separate step: a layout passes over a hidden widget, so the
    // header must learn of the new width in some other way than by its own resizing.
    window.resize(1000, 700);
    wt::processEvents();
    EXPECT_TRUE(header->isVisible());
}

TEST(InfoTable, TwoColumnsFrom400AndNoHeightWithoutRows)
{
    EXPECT_EQ(infoTableColumns(400.0), 2);
    EXPECT_EQ(infoTableColumns(399.9), 1);
    // Gaps number one less than the rows of tiles, which would give -8 here; no rows must give
    // exactly 0.
    EXPECT_EQ(infoTableHeight(500.0, 0), 0.0);
    // Two columns: tiles of (400 - 8) / 2 = 196 wide and 196 / 2.4 high.
    EXPECT_NEAR(infoTableHeight(400.0, 3), 2 * (196 / 2.4) + 8, 1e-9);
    // One column: 399.9 / 3.2 each.
    EXPECT_NEAR(infoTableHeight(399.9, 2), 2 * (399.9 / 3.2) + 8, 1e-9);

    InfoTable empty({});
    EXPECT_EQ(empty.heightForWidth(600), 0);
    InfoTable table(
        { { Icons::today, "Date", "5 Jan 2026" }, { Icons::schedule, "Time", "14:30" } });
    // The table stands in no window of another width, so its own width decides the columns, on
    // either side of 400.
    table.resize(400, table.heightForWidth(400));
    EXPECT_EQ(table.columnCount(), 2);
    table.resize(399, table.heightForWidth(399));
    EXPECT_EQ(table.columnCount(), 1);
}

TEST(ValueBar, RatioAndColourBands)
{
    struct Case {
        double value;
        double max;
        double ratio;
        QRgb color;
    };
    // The bands start at 0.75, 0.5 and 0.35, each bound belonging to the band above it. The last
    // four rows leave the normal range: a value over the maximum is held at 1, and a negative
    // value or a maximum of zero or less gives 0.
    const Case cases[] = {
        { 7.5, 10, 0.75, 0xFF2E7D32 },
        { 7.4999, 10, 0.74999, 0xFFE65100 },
        { 5, 10, 0.5, 0xFFE65100 },
        { 3.5, 10, 0.35, 0xFFF57C00 },
        { 3.4, 10, 0.34, 0xFFC62828 },
        { 12, 10, 1.0, 0xFF2E7D32 },
        { 5, 0, 0.0, 0xFFC62828 },
        { 5, -3, 0.0, 0xFFC62828 },
        { -2, 10, 0.0, 0xFFC62828 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value alone does not name the row: 5 occurs with the maxima 10, 0 and -3.
        SCOPED_TRACE(c.max);
        EXPECT_NEAR(valueBarRatio(c.value, c.max), c.ratio, 1e-12);
        EXPECT_EQ(valueBarColor(valueBarRatio(c.value, c.max)).rgba(), c.color);
    }
    // A colour passed in wins over the band, which would be the lowest one at 0.1.
    EXPECT_EQ(valueBarColor(0.1, QColor(Qt::blue)), QColor(Qt::blue));
    EXPECT_EQ(valueBarText(12, std::nullopt), QString("12.0"));
    EXPECT_EQ(valueBarText(3.46, std::nullopt), QString("3.5"));
    EXPECT_EQ(valueBarText(3.46, QString("3/5")), QString("3/5"));

    // Only the ratio is held at 1; the text still shows the real value.
    ValueBar over("Jupiter", 12.0, 10.0);
    EXPECT_EQ(over.ratio(), 1.0);
    EXPECT_EQ(over.valueText(), QString("12.0"));
    ValueBar empty("Saturn", 4.0, 0.0);
    EXPECT_EQ(empty.ratio(), 0.0);
    EXPECT_EQ(empty.barColor(), QColor(0xC6, 0x28, 0x28));
}

TEST(BrandLogo, MissingIconShowsTheFallback)
{
    BrandLogo shipped(52, {});
    EXPECT_FALSE(shipped.showsFallback()) << appIconPath().toStdString();
    BrandLogo missing(52, {}, "/nonexistent/app_icon.png");
    EXPECT_TRUE(missing.showsFallback());
    const QImage image = missing.grab().toImage();
    EXPECT_FALSE(image.isNull()); // paints without failing
    std::unique_ptr<BrandLogo> logo(makeAppLogo(104));
    EXPECT_EQ(logo->size(), QSize(104, 104));
}

TEST(BrandLogo, PicturesTheBuildScaledMatchTheIconScaledAtTheirSize)
{
    const QImage source = QImageReader(appIconPath()).read();
    ASSERT_FALSE(source.isNull());
    for (const int side : { 28, 35, 42, 56 }) {
        const QSize size(side, side);
        const QImage presized = readPresizedLogo(appIconPath(), size);
        ASSERT_FALSE(presized.isNull()) << presizedLogoPath(appIconPath(), size).toStdString();
        // Images of different formats never compare equal, so the stored picture is first brought
        // to the icon's format.
        EXPECT_EQ(presized.convertToFormat(source.format()),
            source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            << side;
    }
}

TEST(BrandLogo, KeptPicturesReadBackWholeAndDamagedOnesAreRefused)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("icon.png"));
    QImage picture(20, 28, QImage::Format_ARGB32);
    // Every pixel is different and no channel passes 255: the last one has 19 * 12 = 228, 27 * 9 =
    // 243 and an alpha of (19 + 27) * 5 = 230.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 12, y * 9, 200, (x + y) * 5));
    const QSize box(28, 28);
    const QString path = presizedLogoPath(source, box);
    // The name carries the box, not the picture's own 20 by 28.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("icon_28x28.pixels"));
    ASSERT_TRUE(writePresizedLogo(picture, path));
    // No icon.png exists in the directory, so the picture can only come from the kept file.
    EXPECT_EQ(readPresizedLogo(source, box), picture);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    struct Damage {
        const char* what;
        QByteArray bytes;
        QSize box;
    };
    // Each row starts from the whole bytes, so damages do not add up. The replaced magic keeps the
    // length unchanged. The last row's bytes are intact but are filed under a box of height 27,
    // too low for a picture 28 high.
    const Damage damages[] = {
        { "cut short", whole.left(whole.size() - 1), box },
        { "one byte too many", whole + '\0', box },
        { "another magic", QByteArray("XXXXXXXX") + whole.mid(8), box },
        { "larger than its box", whole, QSize(28, 27) },
    };
    for (const Damage& damage : damages) {
        const QString damaged = presizedLogoPath(source, damage.box);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damage.bytes);
        // Closing flushes the bytes to disk before they are read back.
        out.close();
        EXPECT_TRUE(readPresizedLogo(source, damage.box).isNull()) << damage.what;
    }
}

TEST(BrandLogo, DrawsTheSamePixelsFromTheScaledPictureAsFromTheIcon)
{
    // The rail's logo: 36 wide with 4 of padding, a 28-pixel picture at ratio 1.
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
    // Without this picture both logos would be drawn from the icon and their equality would show
    // nothing.
    ASSERT_FALSE(readPresizedLogo(appIconPath(), QSize(28, 28)).isNull());
    QTemporaryDir bare; // the icon alone, as a build without the scaled pictures has it
    const QString iconOnly = bare.filePath(QStringLiteral("app_icon.png"));
    ASSERT_TRUE(QFile::copy(appIconPath(), iconOnly));
    const BrandLogo::Look look { QColor(0xFF, 0x99, 0x33, 60), 1.0, QColor(0xFF, 0xCC, 0x80, 30),
        QMarginsF(4, 4, 4, 4) };
    BrandLogo fromPicture(36, look);
    BrandLogo fromIcon(36, look, iconOnly);
    // Two fallbacks could also look alike, so that case is ruled out before the images are
    // compared.
    EXPECT_FALSE(fromPicture.showsFallback());
    EXPECT_EQ(fromPicture.grab().toImage(), fromIcon.grab().toImage());
}
