/*
 * Builds short English and Hindi prose from a chart and its insights, together with the small
 * longitude helpers that the prose shares with other callers. Each text is written by a lambda for
 * one language, and `composed` runs that lambda as the locale requires, so a sentence and its
 * translation sit side by side and draw on the same values. The opening lines take the front entry
 * of each insight list, which makes the order of those lists matter. The varga summaries instead
 * walk a fixed table of houses and fill in the bodies placed there.
 */
#include "engine/interpretation/narrative.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/varga/varga_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velari::engine {

namespace {

    // The Sanskrit rashi names, Aries (Mesha) first, as the Brihat Parashara
    // Hora Shastra names the signs.
    constexpr std::array<std::string_view, 12> SanskritSignNames { "Mesha", "Vrishabha", "Mithuna",
        "Karka", "Simha", "Kanya", "Tula", "Vrishchika", "Dhanu", "Makara", "Kumbha", "Meena" };

    // One examined house and what it shows. `house` is compared with VargaPlacement::house, so it
    // must use the same 1-based count.
    struct HouseNote {
        int house;
        std::string_view note;
        std::string_view hindiNote;
    };

    // The array fixes three houses per varga, and their order here is the order of the summary
    // lines.
    struct VargaSummaryRow {
        VargaType varga;
        std::string_view title;
        std::string_view hindiTitle;
        std::array<HouseNote, 3> houses;
    };

    // The houses that speak for marriage in the Navamsha and for career in
    // the Dashamsha, with what each one shows.
    constexpr std::array<VargaSummaryRow, 2> VargaSummaryRows { {
        { VargaType::d9, "Navamsha (D9) — Marriage", "नवांश (D9) — विवाह",
            { { { 1, "D9 lagna shows inner self in partnership.",
                    "D9 का लग्न साझेदारी में आपका भीतरी स्वरूप दिखाता है।" },
                { 5, "D9 5th house links romance and progeny.",
                    "D9 का पंचम भाव प्रेम और संतान को जोड़ता है।" },
                { 7, "D9 7th house is primary for spouse nature.",
                    "जीवनसाथी के स्वभाव के लिए D9 का सप्तम भाव मुख्य है।" } } } },
        { VargaType::d10, "Dashamsha (D10) — Career", "दशांश (D10) — करियर",
            { { { 1, "D10 lagna defines professional identity.",
                    "D10 का लग्न आपकी व्यावसायिक पहचान तय करता है।" },
                { 6, "D10 6th house shows service and competition at work.",
                    "D10 का षष्ठ भाव कार्यस्थल पर सेवा और प्रतिस्पर्धा दिखाता है।" },
                { 10, "D10 10th house is core for career status.",
                    "करियर में पद के लिए D10 का दशम भाव केंद्रीय है।" } } } },
    } };

    // The lunar node reads as Rahu in a sentence, whichever node was computed.
    std::string bodyName(Planet planet)
    {
        return std::string(grahaName(planet));
    }

} // namespace

// Compares exactly, including case, so "leo" is returned as it came. The index found in SignNames
// is reused for the Sanskrit table, so both must list the signs in the same order.
std::string rashiWithSanskrit(std::string_view sign)
{
    for (std::size_t i = 0; i < SignNames.size(); ++i)
        if (SignNames[i] == sign)
            return std::string(sign) + " (" + std::string(SanskritSignNames[i]) + ")";
    return std::string(sign);
}

std::string rashiDegreeWithSanskrit(double longitudeDeg)
{
    return signDegreeText(longitudeDeg) + " ("
        + std::string(
            SanskritSignNames[static_cast<std::size_t>(signIndexOfLongitude(longitudeDeg))])
        + ")";
}

// Flooring before the wrap makes longitudes outside 0..360 work: 370 gives 12 and wraps to 0, the
// first sign, and -10 gives -1 and wraps to 11, the last. Plain truncation would turn -10 into 0
// and name the wrong sign.
std::string signOfLongitude(double longitudeDeg)
{
    const int sign = posMod(static_cast<int>(std::floor(longitudeDeg / 30.0)), 12);
    return std::string(SignNames[static_cast<std::size_t>(sign)]);
}

// The chart's own rule, so that the narrative names the nakshatra and pada
// every other view shows: dividing by the rounded span would put 40° (the
// start of Rohini) in Krittika's fourth pada.
std::string nakshatraOfLongitude(double longitudeDeg)
{
    return std::string(
        NakshatraNames[static_cast<std::size_t>(nakshatraIndexOfLongitude(longitudeDeg))]);
}

// Uses the chart's own rule, as the nakshatra does, so a name and pada taken from the same
// longitude belong together.
int padaOfLongitudeDeg(double longitudeDeg)
{
    return padaOfLongitude(longitudeDeg);
}

std::string chartOpeningLines(
    const VedicChart& chart, const ChartInsights& insights, InterpretationLocale locale)
{
    // In the bilingual locale each half of the story reads each insight text
    // in its own language.
    const auto story = [&](InterpretationLocale l) {
        // `l` is the language of the half being written, while the outer `locale` may be
        // bilingual; inside the lambda only `l` may choose wording.
        const bool hindi = l == InterpretationLocale::hi;
        const auto part = [&](const BilingualText& text) { return text.resolve(l); };
        const std::string lagna = signOfLongitude(chart.houses.ascendant);
        std::string out = hindi ? "आपका लग्न " + hindiName(lagna)
                + " है — यही बताता है कि आप संसार से कैसे मिलते हैं और अपना मार्ग कैसे चुनते हैं।\n"
                                : "Your Lagna is " + lagna
                + " — this colours how you meet the world and pursue your path.\n";
        // The Moon's sign, nakshatra and pada all come from this one longitude. A chart without a
        // Moon entry simply has no such line.
        if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
            const double lon = moon->longitude();
            const std::string sign = signOfLongitude(lon);
            const std::string nakshatra = nakshatraOfLongitude(lon);
            const std::string pada = std::to_string(padaOfLongitudeDeg(lon));
            out += hindi
                ? "चंद्र " + hindiName(sign) + " राशि में (" + hindiName(nakshatra) + " नक्षत्र, पद "
                    + pada + ") है — यह आपके मन, आदतों और भावनात्मक आवश्यकताओं को आकार देता है।\n"
                : "Moon in " + sign + " (" + nakshatra + ", Pada " + pada
                    + ") shapes your mind, habits, and emotional needs.\n";
        }
        // The English half decides for both languages, so the two stories leave this line out
        // together.
        if (!insights.dashaSummaryPair.en.empty()) out += part(insights.dashaSummaryPair) + "\n";
        if (!insights.yogas.empty()) {
            // The yoga's name goes through hindiName for the Hindi story, but its condition
            // already exists in both languages and is picked from the pair.
            const YogaInsight& yoga = insights.yogas.front();
            out += hindi
                ? "प्रमुख योग: " + hindiName(yoga.result.name) + " — " + part(yoga.conditionPair)
                    + "\n"
                : "Notable yoga: " + yoga.result.name + " — " + part(yoga.conditionPair) + "\n";
        }
        if (!insights.transitRows.empty()) {
            // Names only the first row, so the caller's transit order chooses the body mentioned.
            const TransitInsight& first = insights.transitRows.front();
            const std::string house = std::to_string(first.houseFromLagna);
            out += hindi
                ? "आज का आकाश: " + std::string(hindiPlanetName(first.planet)) + " आपके लग्न से "
                    + hindiHouseOrdinal(first.houseFromLagna) + " भाव में गोचर कर रहा है।\n"
                : "Current sky: " + bodyName(first.planet) + " transiting house " + house
                    + " from your Lagna.\n";
        }
        // Takes the front entry without looking at scores; the order of insights.lifeAreas decides
        // which area is named.
        if (!insights.lifeAreas.empty()) {
            const LifeAreaInsight& area = insights.lifeAreas.front();
            // The brackets around the choice of heading are needed: + binds tighter than ?:, so
            // without them the title and basis would be added to the English branch only.
            out += (hindi ? "इस समय का जीवन विषय: " : "Life theme now: ") + part(area.titlePair)
                + " — " + part(area.basisPair) + "\n";
        }
        // Every line above ends in a line break, and trimming drops the last one so that the story
        // ends with text.
        return trimmed(out);
    };
    return composed(locale, story);
}

std::vector<VargaSummary> vargaSummaries(const VedicChart& chart, InterpretationLocale locale)
{
    std::vector<VargaSummary> out;
    for (const VargaSummaryRow& row : VargaSummaryRows) {
        // Computed once per table row and shared by its three house lines in either language.
        const VargaChart varga = vargaChart(chart, row.varga);
        VargaSummary summary { row.varga,
            bilingual(std::string(row.title), std::string(row.hindiTitle), locale), {} };
        for (const HouseNote& house : row.houses) {
            // For a D9 chart with Venus and then Mars in house 7, the English line reads "House 7
            // (Venus, Mars): D9 7th house is primary for spouse nature." The names follow the
            // order of varga.placements.
            summary.lines.push_back(composed(locale, [&](InterpretationLocale l) {
                const bool hindi = l == InterpretationLocale::hi;
                std::string planets;
                for (const VargaPlacement& placement : varga.placements) {
                    if (placement.house != house.house) continue;
                    if (!planets.empty()) planets += ", ";
                    planets += hindi ? hindiName(placement.bodyName) : placement.bodyName;
                }
                // An empty house keeps its line and says so, which is why each summary has three
                // lines for any chart.
                if (planets.empty()) planets = hindi ? "कोई ग्रह नहीं" : "No grahas";
                return (hindi ? "भाव " : "House ") + std::to_string(house.house) + " (" + planets
                    + "): " + std::string(hindi ? house.hindiNote : house.note);
            }));
        }
        out.push_back(std::move(summary));
    }
    return out;
}

} // namespace velari::engine
