/*
 * Makes text styles as plain data and lays them over a base font. Colour and line height have no
 * place in a QFont, so whoever draws the text must apply them from the style.
 */
#include "app/theme/text_styles.h"

#include "app/theme/app_colors.h"
#include "app/theme/app_fonts.h"

#include <QStringList>

#include <cmath>

namespace velari::app {

TextStyle bodyTextStyle(
    std::optional<QColor> color, std::optional<double> fontSize, std::optional<int> fontWeight)
{
    return TextStyle { QString::fromLatin1(BodyFamily), color, fontSize, fontWeight, std::nullopt };
}

TextStyle headingTextStyle(double fontSize)
{
    return TextStyle { QString::fromLatin1(HeadingFamily), QColor::fromRgb(BrandColor::Maroon),
        fontSize, QFont::DemiBold, std::nullopt };
}

QFont fontOf(const TextStyle& style, const QFont& base)
{
    QFont font = base;
    if (style.fontWeight) font.setWeight(static_cast<QFont::Weight>(*style.fontWeight));
    if (style.fontSize)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(*style.fontSize))));
    if (style.family) {
        // Read after the weight is set above; a style without one looks up its family at the base
        // font's weight.
        const int weight = style.fontWeight.value_or(font.weight());
        QStringList families;
        const QString exact = registeredFamilyFor(*style.family, weight);
        if (*style.family == QLatin1String(HeadingFamily))
            families << QString::fromLatin1(HeadingDigitsFamily);
        if (!exact.isEmpty() && exact != *style.family) families << exact;
        // Order is preference: "Inter" filed as "Inter SemiBold" gives that name, then "Inter",
        // then the Hindi fallback.
        families << *style.family << QString::fromLatin1(HindiFallbackFamily);
        font.setFamilies(families);
    }
    return font;
}

} // namespace velari::app
