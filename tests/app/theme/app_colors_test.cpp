/*
 * Pins the values of the colour palette, the text styles and the two themes, and how they fall
 * back when something is unset. The expected colours are written out as literals, so a change of a
 * brand colour must be made here as well. The cases build their objects afresh and share no state,
 * so their order does not matter. The last group computes contrast ratios instead of comparing
 * colours, which lets a shade change as long as it keeps its ratio.
 */
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/text_styles.h"

#include <gtest/gtest.h>

using namespace velari::app;

TEST(AppColors, DefaultsAreTheBrandPalette)
{
    const AppColors colors;
    EXPECT_EQ(colors.background, QColor(0xFF, 0xF8, 0xF0));
    EXPECT_EQ(colors.surface, QColor(Qt::white));
    EXPECT_EQ(colors.surfaceAlt, QColor(0xFF, 0xF3, 0xE6));
    EXPECT_EQ(colors.border, QColor(0xE8, 0xD5, 0xC4));
    EXPECT_EQ(colors.cardTint, QColor(0xFF, 0xFB, 0xF5));
    EXPECT_EQ(colors.textPrimary, QColor(0x1A, 0x1A, 0x2E));
    EXPECT_EQ(colors.textSecondary, QColor(0x5C, 0x5C, 0x6F));
    EXPECT_EQ(colors.backgroundGradient[2], QColor(0xFF, 0xE8, 0xCC));
}

TEST(AppColors, ThemeWithoutExtensionReadsAsDefaultPalette)
{
    AppTheme theme = fullTheme();
    // With no palette attached, appColorsOf must return the default one rather than fail; an
    // attached palette wins, as the custom surface below shows.
    theme.colors.reset();
    EXPECT_EQ(appColorsOf(theme), AppColors {});

    AppColors custom;
    custom.surface = QColor(1, 2, 3);
    theme.colors = custom;
    EXPECT_EQ(appColorsOf(theme).surface, QColor(1, 2, 3));
}

TEST(AppColors, LerpIsChannelWiseAndKeepsTheDefaultGradient)
{
    AppColors a;
    AppColors b;
    a.background = QColor(0, 0, 0);
    b.background = QColor(200, 100, 50);
    a.textPrimary = QColor(10, 20, 30);
    b.textPrimary = QColor(30, 40, 50);
    b.backgroundGradient = { QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3) };
    // Both sides hold the same custom gradient, so a blend or a copy would give that gradient
    // back. The result holds the default one, which shows that lerp takes the gradient from
    // neither side.
    a.backgroundGradient = b.backgroundGradient;

    const AppColors mid = a.lerp(b, 0.5);
    EXPECT_EQ(mid.background, QColor(100, 50, 25));
    EXPECT_EQ(mid.textPrimary, QColor(20, 30, 40));
    EXPECT_EQ(mid.surface, QColor(Qt::white));
    EXPECT_EQ(mid.backgroundGradient, AppColors {}.backgroundGradient);

    // Without a second palette there is nothing to blend towards, and a comes back unchanged.
    EXPECT_EQ(a.lerp(std::nullopt, 0.5), a);
}

TEST(TextStyles, HeadingIsCinzelSemiBoldMaroon)
{
    const TextStyle heading = headingTextStyle(20);
    EXPECT_EQ(heading.family, QString("Cinzel"));
    EXPECT_EQ(heading.fontSize, 20.0);
    EXPECT_EQ(heading.fontWeight, 600);
    EXPECT_EQ(heading.color, QColor(0x7B, 0x1E, 0x1E));
}

TEST(TextStyles, BodyWithoutArgumentsSetsOnlyTheFamily)
{
    const TextStyle body = bodyTextStyle();
    EXPECT_EQ(body.family, QString("Inter"));
    // Unset is not zero: an empty value lets fontOf keep the base font's size and weight.
    EXPECT_FALSE(body.color);
    EXPECT_FALSE(body.fontSize);
    EXPECT_FALSE(body.fontWeight);

    const TextStyle set = bodyTextStyle(QColor(Qt::red), 13, QFont::Medium);
    EXPECT_EQ(set.color, QColor(Qt::red));
    EXPECT_EQ(set.fontSize, 13.0);
    EXPECT_EQ(set.fontWeight, 500);
}

TEST(TextStyles, FontOfInheritsUnsetValuesAndFallsBackToDevanagari)
{
    QFont base;
    base.setPixelSize(21);
    base.setWeight(QFont::Bold);
    const QFont inherited = fontOf(bodyTextStyle(), base);
    EXPECT_EQ(inherited.pixelSize(), 21);
    EXPECT_EQ(inherited.weight(), QFont::Bold);
    EXPECT_TRUE(inherited.families().contains("Inter"));
    // Qt tries families in order, so the Devanagari face must come last to serve only characters
    // the earlier faces lack.
    EXPECT_EQ(inherited.families().last(), QString("Noto Sans Devanagari"));

    const QFont heading = fontOf(headingTextStyle(18), base);
    EXPECT_EQ(heading.pixelSize(), 18);
    EXPECT_EQ(heading.weight(), QFont::DemiBold);
    EXPECT_TRUE(heading.families().contains("Cinzel"));
}

TEST(AppThemes, BootThemeUsesThePlatformFontAndTheFullThemeInter)
{
    const AppTheme boot = bootTheme();
    EXPECT_TRUE(boot.fontFamily.isEmpty());
    EXPECT_FALSE(boot.headlineMedium.family);
    EXPECT_EQ(boot.headlineMedium.fontSize, 36.0);
    EXPECT_EQ(boot.headlineMedium.color, QColor(0x7B, 0x1E, 0x1E));
    EXPECT_EQ(boot.bodyMedium.fontSize, 16.0);
    EXPECT_EQ(boot.bodySmall.fontSize, 13.0);
    EXPECT_EQ(boot.bodySmall.color, QColor(0x5C, 0x5C, 0x6F));

    const AppTheme full = fullTheme();
    EXPECT_EQ(full.fontFamily, QString("Inter"));
    EXPECT_EQ(full.palette.color(QPalette::Window), QColor(0xFF, 0xF8, 0xF0));
    EXPECT_EQ(full.palette.color(QPalette::Highlight), QColor(0xE6, 0x51, 0x00));
    EXPECT_EQ(full.palette.color(QPalette::Text), QColor(0x1A, 0x1A, 0x2E));
}

namespace {

// Contrast by the WCAG 2 formula: small text 4.5:1, large text, icons and
// input borders 3:1.
TEST(BrandContrast, AccentShadesMeetTheirRatios)
{
    using namespace velari::app;
    const QColor white(Qt::white);
    const QColor page = AppColors {}.background;
    // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05): black on white gives
    // 1.05 / 0.05 = 21, and a colour on itself gives 1. These two fix the formula before the
    // shades are judged by it.
    EXPECT_NEAR(contrastRatio(Qt::black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(white, white), 1.0, 1e-9);
    EXPECT_LT(contrastRatio(QColor(BrandColor::Saffron), white), 4.5); // why the shade exists
    EXPECT_GE(contrastRatio(QColor(BrandColor::SaffronText), white), 4.5);
    EXPECT_GE(contrastRatio(QColor(BrandColor::SaffronText), page), 4.5);
    EXPECT_GE(contrastRatio(QColor(BrandColor::Saffron), white), 3.0);
    // Sand stays below the 3:1 an input border needs on white, which is what InputBorder has to
    // reach.
    EXPECT_LT(contrastRatio(QColor(BrandColor::Sand), white), 3.0);
    EXPECT_GE(contrastRatio(QColor(BrandColor::InputBorder), white), 3.0);
}

} // namespace
