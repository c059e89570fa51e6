/*
 * Turns transit positions into readings in English, Hindi or both. GocharAnalyzer writes one line
 * per transit, joining the house reading, the house from the Moon and a label for the natal SAV
 * points of the sign being crossed; TransitInsightBuilder then wraps those lines into titled rows.
 * The wording comes from fixed text tables, with fallbacks where a table has no entry. Each text
 * is built separately per language and combined only at the end, so the two languages are never
 * mixed inside a sentence.
 */
#include "engine/timing/gochar_analyzer.h"

#include "engine/ephemeris/value_types.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar_texts.h"

#include <algorithm>

namespace velari::engine {

namespace {

    [[nodiscard]] std::string resolvedText(const GocharText& text, InterpretationLocale locale)
    {
        return bilingual(std::string(text.en), std::string(text.hi), locale);
    }

    // Returns a pointer into the table itself, or null when the key is absent, so callers can
    // choose their own fallback. The table must outlive the pointer.
    template <std::size_t N>
    [[nodiscard]] const GocharText* findText(
        const std::array<KeyedGocharText, N>& table, std::string_view key)
    {
        const auto it = std::find_if(table.begin(), table.end(),
            [key](const KeyedGocharText& row) { return row.key == key; });
        return it == table.end() ? nullptr : &it->text;
    }

    // Both texts begin with a space because the result is appended directly to the house reading.
    // The empty result leaves that reading unchanged.
    [[nodiscard]] std::string moonPart(int houseFromMoon, InterpretationLocale locale)
    {
        // Without a natal Moon there is no house to count; say nothing.
        if (houseFromMoon < 1) return {};
        const std::string h = std::to_string(houseFromMoon);
        return bilingual(" From Moon: H" + h + ".",
            " चंद्र से यह गोचर " + hindiHouseOrdinal(houseFromMoon) + " भाव में है।", locale);
    }

} // namespace

bool gocharHindiLineOpensWithPlanet(const std::string& bodyName, int houseFromLagna)
{
    // The key must be built exactly as in gocharHouseLine, for example "Rahu_8". If the two drift
    // apart, this flag no longer matches the sentence that was actually chosen.
    return findText(GocharSpecialLines, bodyName + "_" + std::to_string(houseFromLagna)) == nullptr;
}

std::string gocharHouseLine(
    const std::string& bodyName, int houseFromLagna, InterpretationLocale locale)
{
    const std::string h = std::to_string(houseFromLagna);
    // A line written for this very body and house replaces the composed sentence entirely, so
    // neither the planet's themes nor the house's are looked up.
    if (const GocharText* special = findText(GocharSpecialLines, bodyName + "_" + h))
        return resolvedText(*special, locale);

    // Each half is built from its own language's pieces, so a bilingual line
    // holds each text once.
    const GocharText* planetTheme = findText(GocharPlanetThemes, bodyName);
    // The range test guards the array index below: house 1 reads element 0 and house 12 element
    // 11. A house outside the range gets the general wording instead.
    const bool knownHouse = houseFromLagna >= 1 && houseFromLagna <= 12;
    const GocharText* houseTheme
        = knownHouse ? &GocharHouseThemes[static_cast<std::size_t>(houseFromLagna - 1)] : nullptr;
    const std::string themeEn = planetTheme ? std::string(planetTheme->en) : bodyName;
    // An empty Hindi theme counts as missing, so the planet's Hindi name stands in for it and the
    // English theme does not leak into the Hindi sentence.
    const std::string themeHi = planetTheme && !planetTheme->hi.empty()
        ? std::string(planetTheme->hi)
        : hindiName(bodyName);
    const std::string houseEn
        = houseTheme ? std::string(houseTheme->en) : std::string("General life themes.");
    const std::string houseHi = houseTheme && !houseTheme->hi.empty()
        ? std::string(houseTheme->hi)
        : std::string("सामान्य जीवन विषय।");
    // The Hindi sentence names its planet before the planet's themes.
    const std::string hindiPlanet = hindiName(bodyName);
    // When the theme has fallen back to the planet's name, the brackets are dropped; otherwise the
    // name would appear twice, as in "name (name)".
    const std::string hindiSubject
        = themeHi == hindiPlanet ? hindiPlanet : hindiPlanet + " (" + themeHi + ")";
    // The ordinal is asked for only when the house is 1 to 12. Any other number is printed as a
    // plain figure after the word for house.
    const std::string hindiHouse
        = knownHouse ? hindiHouseOrdinal(houseFromLagna) + " भाव" : "भाव " + h;
    return bilingual(themeEn + " transiting house " + h + " from Lagna activates: " + houseEn,
        hindiSubject + " लग्न से " + hindiHouse
            + " में गोचर करते हुए इन विषयों को सक्रिय करता है: " + houseHi,
        locale);
}

std::string savStrengthLabel(int points, InterpretationLocale locale)
{
    const std::string n = std::to_string(points);
    // Both comparisons are strict: a count equal to StrongSavAbove is not strong, and one equal to
    // WeakSavBelow is not weak.
    if (points > StrongSavAbove)
        return bilingual("Strong SAV (" + n + ") — transit results manifest readily.",
            "सर्वाष्टकवर्ग में " + n + " बिंदु (बलवान) — गोचर के फल सहज ही प्रकट होते हैं।", locale);
    if (points < WeakSavBelow)
        return bilingual(
            "Weak SAV (" + n + ") — transit may feel blocked; remedies and patience help.",
            "सर्वाष्टकवर्ग में " + n
                + " बिंदु (निर्बल) — गोचर का फल रुका हुआ लग सकता है; उपाय और धैर्य सहायक हैं।",
            locale);
    return bilingual("Average SAV (" + n + ") — mixed but workable transit period.",
        "सर्वाष्टकवर्ग में " + n + " बिंदु (औसत) — गोचर के फल मिले-जुले रहेंगे, पर प्रयास से काम बनेगा।", locale);
}

std::vector<GocharLine> GocharAnalyzer::transitsFromMoon(const VedicChart& natal,
    const std::vector<TransitPosition>& transits, InterpretationLocale locale) const
{
    // The points depend on the natal chart alone, so they are calculated once here and looked up
    // by sign for every transit.
    const BinduCounts sav = AshtakavargaCalculator().calculateAshtakavarga(natal).sav;
    std::vector<GocharLine> lines;
    lines.reserve(transits.size());
    for (const TransitPosition& t : transits) {
        const int sign = signIndexOf(t.sign).value_or(0);
        GocharLine line;
        line.planet = t.planet;
        line.houseFromLagna = t.houseFromLagna;
        line.houseFromMoon = t.houseFromMoon;
        // Each half joins its own language's sentences.
        const auto text = [&](InterpretationLocale l) {
            return gocharHouseLine(transitBodyName(t.planet), t.houseFromLagna, l)
                + moonPart(t.houseFromMoon, l);
        };
        const int points = sav[static_cast<std::size_t>(sign)];
        // The same lambda serves the requested locale and the stored pair, so the resolved text
        // and its two halves cannot differ in wording.
        line.text = composed(locale, text);
        line.savLabel = savStrengthLabel(points, locale);
        // Both languages are kept whatever the locale, which lets a caller resolve the line again
        // without repeating the analysis.
        line.textPair = { text(InterpretationLocale::en), text(InterpretationLocale::hi) };
        line.hindiOpensWithPlanet
            = gocharHindiLineOpensWithPlanet(transitBodyName(t.planet), t.houseFromLagna);
        line.savPair = { savStrengthLabel(points, InterpretationLocale::en),
            savStrengthLabel(points, InterpretationLocale::hi) };
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TransitInsight> TransitInsightBuilder::rows(
    const std::vector<TransitPosition>& transits, InterpretationLocale locale,
    const VedicChart& natal) const
{
    // The lines come back one per transit and in the same order, so the index i below joins a row
    // to its reading. Filtering or sorting in transitsFromMoon would attach readings to the wrong
    // planets.
    const std::vector<GocharLine> lines
        = GocharAnalyzer().transitsFromMoon(natal, transits, locale);
    std::vector<TransitInsight> rows;
    rows.reserve(transits.size());
    for (std::size_t i = 0; i < transits.size(); ++i) {
        const TransitPosition& t = transits[i];
        const std::string name = transitBodyName(t.planet);
        const std::string hindiTitle
            = std::string(hindiPlanetName(t.planet)) + " " + hindiName(t.sign) + " राशि में";
        TransitInsight row { t.planet, t.sign, t.houseFromLagna, t.houseFromMoon,
            bilingual(name + " in " + t.sign, hindiTitle, locale), {} };
        const std::string house = std::to_string(t.houseFromLagna);
        if (i < lines.size()) {
            // The reading and its SAV line, each half in its own language.
            const GocharLine& line = lines[i];
            // The line break goes inside each half, keeping a reading and its SAV label together
            // in one language. Resolving two separate pairs and joining them afterwards would
            // interleave the languages in a bilingual text.
            row.detailPair = { line.textPair.en + "\n" + line.savPair.en,
                line.textPair.hi + "\n" + line.savPair.hi };
        } else {
            row.detailPair
                = { name + " in " + t.sign + " · H" + house, hindiTitle + " · भाव " + house };
        }
        row.detail = row.detailPair.resolve(locale);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace velari::engine
