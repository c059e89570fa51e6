/*
 * Checks the theme put on the application and the icons drawn with it: style sheet, font and
 * palette, the colours a widget finds, the table from icon numbers to glyphs, and the pixmaps
 * painted from those glyphs. Colours are looked up from a widget through its ancestors to the
 * application, so a value set on one widget reaches those below it. The theme is shared by the
 * whole process, and several tests expect the full one to be in place already. A test that applies
 * another must therefore put the full theme back before it ends.
 */
#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QStyle>

#include <gtest/gtest.h>

#include <set>

using namespace velari;
using namespace velari::screens;

TEST(WidgetTheme, AppliedThemeIsFusionWithThePaletteAndColors)
{
    EXPECT_TRUE(qApp->styleSheet().contains("QPushButton"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFF, 0xF8, 0xF0));
    // With no widget to start from, the lookup goes straight to the application's colours, which
    // equal the default ones.
    EXPECT_EQ(appColorsOf(nullptr), app::AppColors {});
    EXPECT_TRUE(QApplication::font().families().contains("Inter"));
}

TEST(WidgetTheme, AppColorsComeFromTheNearestAncestorThenTheApplication)
{
    QWidget outer;
    auto* inner = new QWidget(&outer);
    auto* leaf = new QLabel(inner);
    EXPECT_EQ(appColorsOf(leaf), app::AppColors {});

    app::AppColors custom;
    custom.surface = QColor(10, 20, 30);
    // Set on the middle widget, the colours must reach the leaf below it and leave the outer
    // widget above it alone.
    setAppColors(inner, custom);
    EXPECT_EQ(appColorsOf(leaf).surface, QColor(10, 20, 30));
    EXPECT_EQ(appColorsOf(&outer), app::AppColors {});

    // Passing nullopt takes the widget's own colours away, so the leaf finds the application's
    // again.
    setAppColors(inner, std::nullopt);
    EXPECT_EQ(appColorsOf(leaf), app::AppColors {});
}

TEST(WidgetTheme, LabelsShowTextPlainly)
{
    std::unique_ptr<QLabel> label(makeLabel("<b>Ravi</b>", app::bodyTextStyle()));
    // QLabel guesses the format by default and would show this name in bold, so the label has to
    // be set to plain text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QString("<b>Ravi</b>"));
}

TEST(IconTable, EveryNumberMapsToAGlyphTheFontHas)
{
    const QRawFont raw = QRawFont::fromFont(iconFont(24));
    ASSERT_TRUE(raw.isValid());
    // Qt silently substitutes another font when one is missing, and the glyph checks below would
    // then test the wrong font.
    EXPECT_EQ(raw.familyName(), QString("Material Icons"));
    std::set<std::uint32_t> codes;
    for (const IconCodeGlyph& entry : IconCodeTable) {
        SCOPED_TRACE(entry.name);
        // insert reports false in second when the number is already in the set.
        EXPECT_TRUE(codes.insert(entry.code).second) << "number listed twice";
        EXPECT_TRUE(raw.supportsCharacter(QChar(entry.glyph)));
        EXPECT_EQ(iconForCode(entry.code).glyph, entry.glyph);
    }
    // A number the table does not hold gives a null icon.
    EXPECT_TRUE(iconForCode(0x1234).isNull());
    // The expandable tile's pair: 0xE246 expands, 0xE245 collapses.
    EXPECT_EQ(iconForCode(0xE246), Icons::expandMore);
    EXPECT_EQ(iconForCode(0xE245), Icons::expandLess);
    // The loop compares the table with itself, so two swapped glyphs would pass there. Pairs
    // written out by hand catch that.
    EXPECT_EQ(iconForCode(0xE3DC), Icons::menu);
    EXPECT_EQ(iconForCode(0xE047), Icons::add);
}

// The named icons are constants apart from the table's entries, so the loop over the table does
// not vouch for them.
TEST(IconTable, NamedIconsExistInTheFont)
{
    const QRawFont raw = QRawFont::fromFont(iconFont(24));
    for (Icon icon : { Icons::add, Icons::arrowForward, Icons::book, Icons::chevronLeft,
             Icons::chevronRight, Icons::close, Icons::copy, Icons::errorOutline, Icons::folderOpen,
             Icons::helpOutline, Icons::menu, Icons::save, Icons::share, Icons::wbSunny }) {
        EXPECT_TRUE(raw.supportsCharacter(QChar(icon.glyph))) << std::hex << int(icon.glyph);
    }
}

TEST(WidgetTheme, BootThemeKeepsThePlatformFont)
{
    applyAppTheme(*qApp, app::bootTheme());
    EXPECT_FALSE(qApp->styleSheet().contains("Inter"));
    EXPECT_FALSE(QApplication::font().families().contains("Inter"));
    EXPECT_EQ(appColorsOf(nullptr), app::AppColors {});
    // Puts the full theme back for the tests that follow. The checks above are EXPECT, not ASSERT,
    // so a failing one does not skip this step.
    applyAppTheme(*qApp, app::fullTheme());
    EXPECT_TRUE(qApp->styleSheet().contains("Inter"));
    EXPECT_TRUE(QApplication::font().families().contains("Inter"));
}

// An icon's pixmap is the glyph painted in its colour, painted once for a
// colour and size and shared after: each colour, size and mode its own.
TEST(GlyphIcon, PixmapsArePaintedOnceAColourAndSizeAndShowTheGlyph)
{
    const QColor maroon(app::BrandColor::Maroon);
    // Paints the glyph directly on a transparent image, as the reference for what the icon's
    // pixmap must show.
    const auto painted = [](const QColor& colour, int size) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintIcon(painter, QRectF(0, 0, size, size), Icons::copy, colour);
        return image;
    };
    struct Case {
        QColor colour;
        int size;
    };
    for (const Case c :
        { Case { maroon, 18 }, Case { maroon, 16 }, Case { QColor(Qt::red), 18 } }) {
        SCOPED_TRACE(c.size);
        const QPixmap first = toQIcon(Icons::copy, c.colour).pixmap(QSize(c.size, c.size));
        const QPixmap again = toQIcon(Icons::copy, c.colour).pixmap(QSize(c.size, c.size));
        // Two separate QIcon objects yield the same cache key, so the painted pixmap is shared
        // between icons rather than kept inside one.
        EXPECT_EQ(again.cacheKey(), first.cacheKey());
        // Images in different formats do not compare equal, so the pixmap is first brought to the
        // reference's format.
        EXPECT_EQ(first.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            painted(c.colour, c.size));
    }
    const QIcon icon = toQIcon(Icons::copy, maroon);
    EXPECT_NE(icon.pixmap(QSize(18, 18)).cacheKey(), icon.pixmap(QSize(16, 16)).cacheKey());
    // Compares pixels rather than keys: a disabled icon must look different, not merely be cached
    // apart.
    EXPECT_NE(icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage(),
        icon.pixmap(QSize(18, 18)).toImage());
    EXPECT_NE(toQIcon(Icons::copy, QColor(Qt::red)).pixmap(QSize(18, 18)).cacheKey(),
        icon.pixmap(QSize(18, 18)).cacheKey());
}
