/*
 * Turns engine results into what the transit page shows and copies: the overlay's chart cells,
 * aspect colours and lines of text. The functions keep no state and do not change their inputs, so
 * they can be called in any order. The copied list is built from the same transitLine() that
 * serves a single row, which keeps both copies worded alike.
 */
#include "screens/chart/analysis/transit_analysis_rows.h"

#include "app/format/formatting.h"
#include "app/theme/app_colors.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar_aspects.h"

#include <QString>

#include <array>

namespace velari::screens {

namespace {
    struct OverlayPlanet {
        engine::Planet planet;
        const char* abbreviation;
    };
    // The order here is the order in which transit planets are appended to a house or sign that
    // several share.
    constexpr std::array<OverlayPlanet, 7> WeekdayOrder { {
        { engine::Planet::sun, "Su" },
        { engine::Planet::moon, "Mo" },
        { engine::Planet::mars, "Ma" },
        { engine::Planet::mercury, "Me" },
        { engine::Planet::jupiter, "Ju" },
        { engine::Planet::venus, "Ve" },
        { engine::Planet::saturn, "Sa" },
    } };

} // namespace

ChartLayout transitOverlayLayout(
    const engine::VedicChart& natal, const engine::VedicChart& transitChart)
{
    ChartLayout layout = chartLayoutFromChart(natal); // a copy: the natal layout stays
    // Files one cell under both its house and its sign, so either way of drawing finds it. Houses
    // count from the natal lagna: with sign index 3 and lagna index 9, posMod(-6, 12) is 6, so the
    // house is 7. The same sign as the lagna gives house 1.
    auto add = [&layout](const char* abbreviation, double longitude, bool retrograde) {
        const int sign = engine::signIndexOfLongitude(longitude);
        ChartCell cell { abbreviation, std::string(engine::SignNames[sign]),
            engine::posMod(sign - layout.lagnaIndex, 12) + 1, retrograde, true };
        layout.planetsByHouse[cell.house].push_back(cell);
        layout.planetsBySign[sign].push_back(cell);
    };
    for (const OverlayPlanet& drawn : WeekdayOrder) {
        // A planet the transit chart lacks is skipped rather than drawn at a made-up place.
        if (const engine::ChartPlanet* entry = transitChart.planetEntry(drawn.planet))
            add(drawn.abbreviation, entry->longitude(), entry->position.isRetrograde);
    }
    const double rahu = transitChart.rahu.longitude();
    add("Ra", rahu, transitChart.rahu.position.isRetrograde);
    // Ketu is derived as the point opposite Rahu, wrapped into the circle: Rahu at 200 gives 380,
    // hence 20. It is marked retrograde regardless of Rahu's flag.
    add("Ke", engine::fposMod(rahu + 180.0, 360.0), true);
    return layout;
}

QRgb aspectColor(engine::Planet transiting)
{
    return engine::isNaturalBenefic(transiting) ? app::BrandColor::Green : app::BrandColor::Orange;
}

std::string transitLine(const engine::TransitPosition& transit, engine::InterpretationLocale locale)
{
    using engine::InterpretationLocale;
    // Both languages: the English line, then the same line with Hindi readings.
    if (locale == InterpretationLocale::bilingual && !transit.aspects.empty())
        return transitLine(transit, InterpretationLocale::en) + "\n"
            + transitLine(transit, InterpretationLocale::hi);
    std::string line = std::string(engine::grahaName(transit.planet)) + ": " + transit.sign + " · H"
        + std::to_string(transit.houseFromLagna);
    // Aspects A and B for Leo in house 5 end the line as "Leo · H5 · A; B".
    for (std::size_t i = 0; i < transit.aspects.size(); ++i)
        line += (i == 0 ? " · " : "; ")
            + engine::aspectLabel(transit.planet, transit.aspects[i], locale);
    return line;
}

std::optional<std::string> transitsListCopyText(
    const std::vector<engine::TransitPosition>& transits, engine::InterpretationLocale locale)
{
    // Nothing to list gives no text, so the caller never copies a bare heading.
    if (transits.empty()) return std::nullopt;
    std::string text = "Planet transits\n";
    for (std::size_t i = 0; i < transits.size(); ++i)
        text += (i == 0 ? "" : "\n") + transitLine(transits[i], locale);
    return text;
}

std::string overlayLegendCopyText()
{
    return "Natal + transit overlay\nSolid = natal · (parentheses) = transit";
}

std::string transitAnalysisSubtitle(const engine::CivilDate& day, bool isToday)
{
    if (isToday) return "Positions vs your natal chart today";
    return "Positions on " + app::formatDisplayDate(day);
}

std::string sadeSatiStatusText(int saturnHouseFromMoon, engine::InterpretationLocale locale)
{
    return engine::bilingual(
        "Active · Saturn " + std::to_string(saturnHouseFromMoon) + " signs from Moon",
        "सक्रिय · शनि चंद्र से " + engine::hindiHouseOrdinal(saturnHouseFromMoon) + " भाव में", locale);
}

std::string gocharLineTitle(const engine::GocharLine& line)
{
    return std::string(engine::grahaName(line.planet)) + " · H"
        + std::to_string(line.houseFromLagna) + " (Moon H" + std::to_string(line.houseFromMoon)
        + ")";
}

std::string gocharLineBody(const engine::GocharLine& line)
{
    return line.text + "\n\n" + line.savLabel;
}

std::string transitInitials(engine::Planet planet)
{
    // Decoding first makes left(2) count characters instead of UTF-8 bytes, so "Sun" gives "Su"
    // and a multi-byte letter is not cut apart.
    return QString::fromUtf8(std::string(engine::grahaName(planet))).left(2).toStdString();
}

} // namespace velari::screens
