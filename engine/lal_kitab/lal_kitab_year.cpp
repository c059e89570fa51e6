/*
 * Words the annual reading from a Varshaphal year that has already been cast. The lord of the
 * annual Lagna is looked up by name and placed in a Lal Kitab house counted from the annual
 * ascendant, and the slow grahas are placed the same way, each with an excerpt of its house theme.
 * The natal chart gives only the Lagna sign named in the two summaries. A lord that cannot be
 * placed changes the wording instead of stopping the reading, while a natal ascendant that is not
 * finite throws.
 */
#include "engine/lal_kitab/lal_kitab_year.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_tables.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velari::engine {

namespace {

    constexpr std::array<Planet, 7> VarsheshCandidates { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // In UTF-8 every byte of a character after its first has the top bits 10, and the mask keeps
    // just those two bits. The dash "—" is E2 80 94: E2 is not a continuation byte, 80 and 94 are.
    bool isContinuationByte(char c)
    {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }

    // The Varshesh's Lal Kitab house in the annual chart; none when the name is
    // no graha or the annual chart lacks it.
    std::optional<int> varsheshHouse(std::string_view varshesh, const VedicChart& annual)
    {
        for (Planet planet : VarsheshCandidates) {
            // The lord arrives as text, so it must be spelled exactly as the display name. The
            // candidates end at Saturn, so "Rahu" or "Ketu" finds no house either.
            if (displayName(planet) != varshesh) continue;
            const ChartPlanet* entry = annual.planetEntry(planet);
            if (!entry) return std::nullopt;
            return lalKitabHouse(entry->longitude(), annual.houses.ascendant);
        }
        return std::nullopt;
    }

    LalKitabTransit transitOf(
        std::string_view planet, double longitudeDeg, const VedicChart& annual)
    {
        const int house = lalKitabHouse(longitudeDeg, annual.houses.ascendant);
        return { std::string(planet), house, std::string(lalKitabHouseSign(house)),
            "Transiting " + std::string(planet) + " in LK house " + std::to_string(house) + ": "
                + lalKitabThemeExcerpt(lalKitabHouseTheme(planet, house)) };
    }

} // namespace

std::string lalKitabYearTheme(int munthaHouse)
{
    // The clamp serves this lookup alone: a house of 0 reads the theme of house 1 and 15 that of
    // house 12, while `read` stores and prints the number as it came.
    const int house = std::clamp(munthaHouse, 1, 12);
    for (const auto& row : LalKitabYearThemes)
        if (row.house == house) return std::string(row.theme.en);
    return {};
}

std::string varsheshLine(std::string_view varshesh, int house)
{
    const std::string name(varshesh);
    return "Varshesh " + name + " activates Lal Kitab house " + std::to_string(house)
        + " this year — honour the house themes and follow planet-specific Lal Kitab remedies for "
        + name + ".";
}

std::string lalKitabThemeExcerpt(std::string_view theme, std::size_t limit)
{
    // Characters, not bytes: the themes carry dashes and other multi-byte
    // letters, and a cut must not split one.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < theme.size(); ++i) {
        if (isContinuationByte(theme[i])) continue;
        // The cut waits for the first byte of the character after the limit, so a text of exactly
        // `limit` characters comes back whole. With a limit of 3, "abcd" becomes "abc…" and "abc"
        // stays as it is.
        if (characters == limit) return std::string(theme.substr(0, i)) + "…";
        ++characters;
    }
    return std::string(theme);
}

LalKitabYearReading LalKitabYearEngine::read(
    const VedicChart& natal, const VarshaphalYear& varsha, int year) const
{
    // This ascendant never passes through lalKitabHouse, which rejects such values for the annual
    // chart, so it needs its own check before its sign is named.
    if (!std::isfinite(natal.houses.ascendant))
        throw CalculationException("The natal ascendant is not a finite number");
    const VedicChart& annual = varsha.annualChart;
    LalKitabYearReading reading;
    reading.munthaHouse = varsha.munthaHouse;
    reading.varshesh = varsha.lagnaLord;
    reading.yearTheme = lalKitabYearTheme(varsha.munthaHouse);

    const std::optional<int> house = varsheshHouse(varsha.lagnaLord, annual);
    // An unknown lord is said plainly rather than placed in house 1.
    reading.varsheshLine = house ? varsheshLine(varsha.lagnaLord, *house)
                                 : "Varshesh not available: the annual Lagna lord"
            + (varsha.lagnaLord.empty() ? std::string() : " (" + varsha.lagnaLord + ")")
            + " is not found in the varsha chart.";

    // A chart without Jupiter or Saturn simply gets fewer entries, so a transit should be found by
    // its planet name and not by its index.
    for (Planet planet : { Planet::jupiter, Planet::saturn })
        if (const ChartPlanet* entry = annual.planetEntry(planet))
            reading.transits.push_back(transitOf(displayName(planet), entry->longitude(), annual));
    const double rahu = annual.rahu.position.longitude;
    reading.transits.push_back(transitOf("Rahu", rahu, annual));
    // Ketu stands opposite Rahu and is derived from it. The sum is brought back into the circle:
    // Rahu at 200 gives 380, which becomes 20.
    reading.transits.push_back(transitOf("Ketu", fposMod(rahu + 180.0, 360.0), annual));

    reading.summary = "Lal Kitab year " + std::to_string(year) + " for "
        + std::string(natal.ascendantSign()) + " lagna: Muntha sits in house "
        + std::to_string(varsha.munthaHouse) + ". "
        + (house ? "Varshesh " + varsha.lagnaLord + " rules the annual tone from LK house "
                    + std::to_string(*house) + ". "
                 : std::string("The Varshesh is not available for this year. "))
        + "Slow planets in the varsha chart colour finances, karma, and sudden events — follow "
          "remedies consistently.";
    // Built from the same `house` as the English summary, so both agree on whether the Varshesh
    // could be placed.
    reading.summaryHi = "लाल किताब वर्ष " + std::to_string(year) + ", "
        + hindiName(natal.ascendantSign()) + " लग्न: मुंथा " + hindiHouseOrdinal(varsha.munthaHouse)
        + " भाव में है। "
        + (house ? "वर्षेश " + hindiName(varsha.lagnaLord) + " लाल किताब के "
                    + hindiHouseOrdinal(*house) + " भाव से वर्ष का स्वर तय करता है। "
                 : std::string("इस वर्ष का वर्षेश उपलब्ध नहीं है। "))
        + "वर्ष कुंडली के धीमे ग्रह धन, कर्म और अचानक घटनाओं पर असर डालते हैं — उपाय नियम से "
          "करते रहें।";
    return reading;
}

} // namespace velari::engine
