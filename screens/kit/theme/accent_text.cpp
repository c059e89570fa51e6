#include "screens/kit/theme/accent_text.h"

#include "app/theme/app_colors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velari::screens {

namespace {

    constexpr double SmallTextRatio = 4.5;

    // Brand accents with a fixed shade, so one hue reads the same everywhere.
    constexpr std::array<std::pair<QRgb, QRgb>, 6> KnownShades { {
        { app::BrandColor::Saffron, AccentText::Saffron },
        { app::BrandColor::SaffronText, AccentText::Saffron },
        { app::BrandColor::Orange, AccentText::Orange },
        { 0xFFC8960C, AccentText::Gold }, // the gold of nakshatras, timelines and gems
        { 0xFF5C6BC0, AccentText::Indigo }, // the indigo of the Moon and of guides
        { app::BrandColor::Green, AccentText::Green },
    } };

    QColor opaque(const QColor& color)
    {
        QColor c = color;
        c.setAlpha(255);
        return c;
    }

} // namespace

QColor accentTextColor(const QColor& accent, double pixelSize, int weight, const QColor& background)
{
    return isLargeText(pixelSize, weight) ? accent : smallTextShade(accent, background);
}

QColor flattenedOver(const QColor& top, const QColor& ground)
{
    const double a = top.alphaF();
    auto channel = [a](int t, int g) { return static_cast<int>(t * a + g * (1 - a) + 0.5); };
    return QColor(channel(top.red(), ground.red()), channel(top.green(), ground.green()),
        channel(top.blue(), ground.blue()));
}

QColor smallTextShade(const QColor& accent, const QColor& background)
{
    const QColor ground = opaque(background);
    for (const auto& [brand, shade] : KnownShades) {
        if (opaque(accent).rgb() != brand) continue;
        QColor known = QColor::fromRgb(shade);
        if (app::contrastRatio(known, ground) < SmallTextRatio) break; // a darker ground
        known.setAlpha(accent.alpha());
        return known;
    }
    QColor shade = opaque(accent);
    float h = 0, s = 0, l = 0;
    shade.getHslF(&h, &s, &l);
    // Half-percent steps of lightness: the first shade that passes, not a
    // needlessly dark one. Black passes on any ground the first test missed.
    while (app::contrastRatio(shade, ground) < SmallTextRatio && l > 0.0f) {
        l = std::max(0.0f, l - 0.005f);
        shade = QColor::fromHslF(h < 0 ? 0 : h, s, l);
    }
    shade.setAlpha(accent.alpha());
    return shade;
}

} // namespace velari::screens
