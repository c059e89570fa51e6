#include "app/theme/app_colors.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velari;
using namespace velari::screens;
using app::contrastRatio;

namespace {

// A translucent colour as it shows over an opaque ground.
QColor over(const QColor& top, const QColor& ground)
{
    const double a = top.alphaF();
    auto channel = [a](int t, int g) { return static_cast<int>(std::lround(t * a + g * (1 - a))); };
    return QColor(channel(top.red(), ground.red()), channel(top.green(), ground.green()),
        channel(top.blue(), ground.blue()));
}

struct Ground {
    const char* name;
    QColor color;
};

// Every light ground small text sits on in the one (light) theme: cards, the
// page gradient from its top to its deepest stop, the alternate surface and
// the light saffron of selected chips, segments and rail indicators.
std::vector<Ground> lightGrounds()
{
    const app::AppColors colors;
    const QColor white(Qt::white);
    return {
        { "surface", colors.surface },
        { "page", colors.background },
        { "surfaceAlt", colors.surfaceAlt },
        { "cardTint", colors.cardTint },
        { "page gradient middle", colors.backgroundGradient[1] },
        { "page gradient bottom", colors.backgroundGradient[2] },
        { "selected indicator (25 %)",
            over(app::withOpacity(app::BrandColor::LightSaffron, 0.25), white) },
        { "selected chip (35 %)",
            over(app::withOpacity(app::BrandColor::LightSaffron, 0.35), white) },
        { "selected drawer entry (saffron 8 %)",
            over(app::withOpacity(app::BrandColor::Saffron, 0.08), white) },
    };
}

struct TextColour {
    const char* name;
    QRgb rgb;
};

} // namespace

// Text below 18 px (or below 14 px bold) needs 4.5:1 (WCAG 2, level AA).
TEST(SmallTextContrast, EveryTextColourMeetsFourAndAHalfOnEveryLightGround)
{
    const app::AppColors colors;
    const std::vector<TextColour> texts {
        { "text primary", colors.textPrimary.rgb() },
        { "text secondary", colors.textSecondary.rgb() },
        { "maroon headings", app::BrandColor::Maroon },
        { "accent saffron", AccentText::Saffron },
        { "accent orange", AccentText::Orange },
        { "accent gold", AccentText::Gold },
        { "accent indigo", AccentText::Indigo },
        { "accent green", AccentText::Green },
    };
    for (const Ground& ground : lightGrounds()) {
        for (const TextColour& text : texts) {
            SCOPED_TRACE(std::string(text.name) + " on " + ground.name);
            EXPECT_GE(contrastRatio(QColor::fromRgb(text.rgb), ground.color), 4.5);
        }
    }
}

TEST(SmallTextContrast, ErrorTextMeetsFourAndAHalfOnCardsAndTheErrorCard)
{
    const QColor red = QColor::fromRgb(app::BrandColor::ErrorRed);
    const app::AppColors colors;
    EXPECT_GE(contrastRatio(red, colors.surface), 4.5);
    EXPECT_GE(contrastRatio(red, colors.background), 4.5);
    EXPECT_GE(
        contrastRatio(red, over(app::withOpacity(app::BrandColor::ErrorRed, 0.08), colors.surface)),
        4.5);
}

TEST(SmallTextContrast, TheSnackbarsTextsMeetFourAndAHalfOnItsDarkBar)
{
    const QColor bar(0x32, 0x32, 0x32);
    EXPECT_GE(contrastRatio(QColor(0xF5, 0xF5, 0xF5), bar), 4.5);
    EXPECT_GE(contrastRatio(QColor::fromRgb(app::BrandColor::LightSaffron), bar), 4.5);
}

// The brand's own accents are why the shades exist: they miss 4.5 on white.
TEST(SmallTextContrast, TheBrandAccentsNeedTheirShadeForSmallText)
{
    for (QRgb accent : { app::BrandColor::Saffron, app::BrandColor::Orange, QRgb(0xFFC8960C) })
        EXPECT_LT(contrastRatio(QColor::fromRgb(accent), Qt::white), 4.5);
}

// White on the filled button's saffron is large text only: the label is
// 16 px bold. Its hover and pressed fills keep 3:1 too.
TEST(LargeTextContrast, WhiteOnTheFilledButtonsMeetsThree)
{
    for (QRgb fill : { app::BrandColor::Saffron, QRgb(0xFFEF6C00), QRgb(0xFFD84315) })
        EXPECT_GE(contrastRatio(Qt::white, QColor::fromRgb(fill)), 3.0);
}

// Focus rings and input borders are non-text contrast: 3:1 (WCAG 2.1, 1.4.11).
TEST(NonTextContrast, FocusRingAndInputBordersMeetThreeOnEveryLightGround)
{
    for (const Ground& ground : lightGrounds()) {
        SCOPED_TRACE(ground.name);
        EXPECT_GE(contrastRatio(focusRingColor(), ground.color), 3.0);
    }
    const app::AppColors colors;
    for (const QColor& ground : { colors.surface, colors.background, colors.cardTint })
        EXPECT_GE(contrastRatio(QColor::fromRgb(app::BrandColor::InputBorder), ground), 3.0);
}

TEST(SmallTextShade, DarkensAccentsInTheirOwnHueUntilTheyMeetFourAndAHalf)
{
    const app::AppColors colors;
    const QColor accents[]
        = { QColor::fromRgb(app::BrandColor::Saffron), QColor::fromRgb(app::BrandColor::Orange),
              QColor(0xC8, 0x96, 0x0C), QColor(0x5C, 0x6B, 0xC0), QColor(0x00, 0x96, 0x88),
              QColor(0xFF, 0xC1, 0x07), QColor(0x8D, 0x6E, 0x63) };
    for (const QColor& accent : accents) {
        for (const Ground& ground : lightGrounds()) {
            SCOPED_TRACE(accent.name().toStdString() + " on " + ground.name);
            const QColor shade = smallTextShade(accent, ground.color);
            EXPECT_GE(contrastRatio(shade, ground.color), 4.5);
            EXPECT_LE(shade.lightnessF(), accent.lightnessF());
            EXPECT_NEAR(shade.hslHueF(), accent.hslHueF(), 0.02); // the same hue
        }
    }
}

TEST(SmallTextShade, LeavesColoursThatAlreadyPassAndKeepsTheAlpha)
{
    const QColor maroon = QColor::fromRgb(app::BrandColor::Maroon);
    EXPECT_EQ(smallTextShade(maroon), maroon);
    QColor translucent = QColor::fromRgb(app::BrandColor::Saffron);
    translucent.setAlphaF(0.5f);
    EXPECT_EQ(smallTextShade(translucent).alpha(), translucent.alpha());
    EXPECT_EQ(smallTextShade(QColor::fromRgb(app::BrandColor::Saffron)).rgb(), AccentText::Saffron);
}
