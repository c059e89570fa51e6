/*
 * Finds interpretation prose for houses, nakshatras, planets and dasha lords in fixed tables and
 * returns it in the language asked for. Single-row lookups go through `findRow`; where no row
 * matches, most functions compose a generic sentence from the name or number, while planet nature
 * and advice come back empty. Planet-in-sign texts are not stored whole but composed from a planet
 * template and a sign phrase into a map that later calls share.
 */
#include "engine/interpretation/theme_tables.h"

#include "engine/interpretation/interpretation_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <string>

namespace velari::engine {

namespace {

    // The member pointer names the column to search, so one function serves tables with different
    // row types. The first match wins, and the result points into the table itself, or is null
    // when nothing matches. `key` must have exactly the column's type, or the template does not
    // deduce.
    template <typename Rows, typename Key>
    auto findRow(const Rows& rows, Key Rows::value_type::*field, const Key& key) -> const
        typename Rows::value_type*
    {
        const auto it = std::find_if(
            rows.begin(), rows.end(), [&](const auto& row) { return row.*field == key; });
        return it == rows.end() ? nullptr : &*it;
    }

    const PlanetTextRow* planetRow(Planet planet)
    {
        return findRow(PlanetTexts, &PlanetTextRow::planet, planet);
    }

    // Fills only the first marker: "Sun in {sign}" with "Leo" gives "Sun in Leo". A text without
    // the marker comes back unchanged.
    std::string replaceSign(std::string_view text, std::string_view sign)
    {
        std::string out(text);
        const std::string marker = "{sign}";
        if (const auto at = out.find(marker); at != std::string::npos)
            out.replace(at, marker.size(), sign);
        return out;
    }

    // The 84 planet-in-sign pairs: the planet's template filled with the sign,
    // then the sign's own phrase. Built on first use and never changed after.
    const std::map<std::string, BilingualText>& planetInSignPairs()
    {
        // A local static is initialised once even when several threads arrive together, and the
        // finished map is const, so it can be read without a lock.
        static const std::map<std::string, BilingualText> pairs = [] {
            std::map<std::string, BilingualText> built;
            for (const auto& planet : PlanetTexts) {
                for (const auto& sign : SignPhrases) {
                    // The key uses the sign name as the table spells it, for both languages;
                    // `planetInSignText` must build its key in the same form or its lookups miss.
                    std::string key
                        = std::string(enumName(planet.planet)) + "_" + std::string(sign.sign);
                    built.emplace(std::move(key),
                        BilingualText {
                            replaceSign(planet.signTemplate.en, sign.sign) + " "
                                + std::string(sign.phrase.en) + ".",
                            replaceSign(planet.signTemplate.hi, hindiSignName(sign.sign)) + " "
                                + std::string(sign.phrase.hi) + "।",
                        });
                }
            }
            return built;
        }();
        return pairs;
    }

} // namespace

std::string houseTheme(int house, InterpretationLocale locale)
{
    if (const auto* row = findRow(HouseThemes, &HouseThemeRow::house, house))
        return row->theme.resolve(locale);
    // A number without a row still gets a line: if 13 had none, the text would be "House 13
    // themes."
    return "House " + std::to_string(house) + " themes.";
}

std::string nakshatraTheme(std::string_view nakshatra, InterpretationLocale locale)
{
    if (const auto* row = findRow(NakshatraThemes, &NakshatraThemeRow::nakshatra, nakshatra))
        return row->theme.resolve(locale);
    const std::string name(nakshatra);
    return bilingual("Nakshatra themes of " + name + " colour expression.",
        std::string(hindiNakshatraName(name)) + " नक्षत्र के विषय अभिव्यक्ति को रंग देते हैं।", locale);
}

std::string planetNature(Planet planet, InterpretationLocale locale)
{
    const auto* row = planetRow(planet);
    // An empty string means that the planet has no row, so callers can leave the passage out.
    return row ? row->nature.resolve(locale) : std::string();
}

std::string planetLifeAdvice(Planet planet, InterpretationLocale locale)
{
    const auto* row = planetRow(planet);
    return row ? row->lifeAdvice.resolve(locale) : std::string();
}

std::string planetInSignText(Planet planet, std::string_view sign, InterpretationLocale locale)
{
    const auto& pairs = planetInSignPairs();
    const std::string key = std::string(enumName(planet)) + "_" + std::string(sign);
    // The sign must be spelled as in the table. Any pair not in the map, such as one with a node,
    // falls through to the generic sentence below.
    if (const auto it = pairs.find(key); it != pairs.end()) return it->second.resolve(locale);

    // The node reads as Rahu (राहु) whichever node was computed.
    const std::string english(grahaName(planet));
    const std::string hindiPlanet(hindiPlanetName(planet));
    return bilingual(
        english + " in " + std::string(sign) + " shapes temperament and life expression.",
        std::string(hindiSignName(sign)) + " में " + hindiPlanet
            + " स्वभाव और जीवन अभिव्यक्ति को आकार देता है।",
        locale);
}

// Returns both languages together; `dashaLordTheme` picks one from this pair, so the two share the
// same fallback.
BilingualText dashaLordThemePair(std::string_view lord)
{
    if (const auto* row = findRow(DashaLordThemes, &DashaLordThemeRow::lord, lord))
        return row->theme.text();
    const std::string name(lord);
    return { "General karmic themes of " + name + " period.",
        hindiName(name) + " अवधि के सामान्य कर्म विषय।" };
}

std::string dashaLordTheme(std::string_view lord, InterpretationLocale locale)
{
    return dashaLordThemePair(lord).resolve(locale);
}

std::map<LifeArea, std::string> dashaLordAreaEffects(
    std::string_view lord, InterpretationLocale locale)
{
    std::map<LifeArea, std::string> effects;
    // A lord can have one row per life area, so the whole table is scanned instead of stopping at
    // the first match. Areas without a row are absent from the map, an unknown lord gives an empty
    // one, and `emplace` keeps the first of two rows for the same area.
    for (const auto& row : DashaLordEffects)
        if (row.lord == lord) effects.emplace(row.area, row.effect.resolve(locale));
    return effects;
}

} // namespace velari::engine
