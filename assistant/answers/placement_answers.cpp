/*
 * Answers where a planet, the Moon's nakshatra or a life area stands in the selected chart.
 * Positions come from the chart itself, while the longer readings come from insights prepared in
 * the context, with theme tables as the fallback for a planet. Small helpers turn a longitude into
 * nakshatra and pada, so the planet, node and Moon answers count them in the same way. Each answer
 * is built from titled sections and joined by composeReply; when the needed data is absent, a
 * short plain sentence is returned instead.
 */
#include "assistant/answers/placement_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/text/hindi_names.h"

#include <array>
#include <cmath>

namespace velari::assistant {

namespace {

    using answer_text::pair;
    using engine::Planet;

    // A planet's closing advice in both languages, looked up by planetAdvice.
    struct Advice {
        Planet planet;
        std::string_view en;
        std::string_view hi;
    };

    // Rahu and Ketu have no row, so replies about them carry no advice.
    constexpr std::array<Advice, 7> PlanetAdvice { {
        { Planet::sun, "Shine through integrity; let your work be seen without arrogance.",
            "ईमानदारी से चमकें; अहंकार के बिना अपना कर्म दिखने दें।" },
        { Planet::moon, "Tend your inner world first — calm mind, steady habits.",
            "पहले अंतर जगत की देखभाल करें — शांत मन, स्थिर आदतें।" },
        { Planet::mars, "Act with courage but measure your words; energy is a tool, not a weapon.",
            "साहस से कार्य करें पर वाणी संयत रखें; ऊर्जा उपकरण है, हथियार नहीं।" },
        { Planet::mercury, "Learn something small today; clarity in speech opens doors.",
            "आज कुछ छोटा सीखें; स्पष्ट वाणी द्वार खोलती है।" },
        { Planet::jupiter, "Grow by giving wisdom, not only seeking it.",
            "केवल खोजने से नहीं, ज्ञान देकर बढ़ें।" },
        { Planet::venus, "Beautify one relationship and one space you inhabit.",
            "एक संबंध और एक स्थान को सुंदर बनाएं।" },
        { Planet::saturn, "Do the duty you have been avoiding; Saturn rewards persistence.",
            "जो कर्तव्य टाल रहे हैं वह करें; शनि धैर्य को फल देता है।" },
    } };

    // The circle divides into 27 nakshatras of 360 / 27 = 13.33 degrees, each with four padas of
    // 3.33 degrees.
    constexpr double NakshatraDeg = 40.0 / 3.0;
    constexpr double PadaDeg = 10.0 / 3.0;

    // Gives an index from 0 to 26. A longitude of 98 divides to 7.35 and gives 7; 360 gives 27 and
    // wraps to 0. The remainder of a negative number is negative in C++, so -5 first gives -1 and
    // the correction turns it into 26.
    int nakshatraIndex(double longitude)
    {
        const int index = static_cast<int>(std::floor(longitude / NakshatraDeg)) % 27;
        return index < 0 ? index + 27 : index;
    }

    // Counts from 1 within the nakshatra. For 98 degrees the remainder is 4.67, which is 1.4
    // padas, so the result is 2. fmod keeps the sign of its argument, so the longitude must not be
    // negative.
    int padaOf(double longitude)
    {
        return static_cast<int>(std::floor(std::fmod(longitude, NakshatraDeg) / PadaDeg)) + 1;
    }

    // The text begins with a line break because it is appended straight to the line giving sign
    // and house; dignityLine does the same.
    std::string nakshatraFacts(double longitude)
    {
        return "\nNakshatra: " + std::string(engine::NakshatraNames[nakshatraIndex(longitude)])
            + ", pada " + std::to_string(padaOf(longitude));
    }

    std::string dignityLine(engine::PlanetaryDignity dignity)
    {
        return "\nDignity: " + std::string(engine::label(dignity));
    }

    // Rahu from the chart's node; Ketu opposite it, in the house six on.
    std::string answerNode(
        const GuruChartContext& context, bool ketu, engine::InterpretationLocale locale)
    {
        const engine::ChartPlanet& rahu = context.chart.rahu;
        const double longitude
            = ketu ? context.chart.nodes.ketuLongitude() : rahu.position.longitude;
        // Adds six houses and wraps within 1 to 12: Rahu in 3 puts Ketu in 9, and Rahu in 10 gives
        // 15 % 12 + 1 = 4.
        const int house = ketu ? (rahu.house + 5) % 12 + 1 : rahu.house;
        const std::string sign = answer_text::signOf(longitude);
        std::string fact = std::string(ketu ? "Ketu" : "Rahu") + " in " + sign + ", house "
            + std::to_string(house) + nakshatraFacts(longitude);
        // The dignity in hand belongs to Rahu, so it is not shown for Ketu.
        if (!ketu) fact += dignityLine(rahu.dignity);
        return composeReply(chartIntro(context.profile.name, locale),
            { section("Chart fact", fact, locale),
                section("Meaning", answer_text::nodeInSignText(ketu, sign, locale), locale) });
    }

    // The house a question names, read as asked: its sign, its lord and the
    // planets in it, whether or not the planet asked about stands there.
    std::string namedHouseReading(const GuruChartContext& context, engine::Planet planet,
        int occupied, int named, engine::InterpretationLocale locale)
    {
        const std::string name(engine::displayName(planet));
        const std::string hiName(engine::hindiPlanetName(planet));
        // Signs follow the houses one for one from the ascendant. With ascendant index 9, house 5
        // is (9 + 5 - 1) % 12 = 1. The house must lie within 1 to 12, which the caller checks.
        const int signIndex = (context.chart.ascendantSignIndex() + named - 1) % 12;
        const std::string sign(engine::SignNames[static_cast<std::size_t>(signIndex)]);
        const std::string lord(engine::displayName(answer_text::signLord(signIndex)));
        std::vector<std::string> residents;
        for (const engine::ChartPlanet& p : context.chart.planetsInHouse(named))
            residents.push_back(std::string(engine::displayName(p.planet())));
        const std::string house = std::to_string(named);
        // Both wordings name the house the planet really occupies, so a question built on a wrong
        // house is corrected before that house is described.
        const std::string where = occupied == named
            ? pair(name + " stands in house " + house + " in this chart.",
                hiName + " इस कुंडली में भाव " + house + " में है।", locale)
            : pair(name + " is not in house " + house + " in this chart; it stands in house "
                    + std::to_string(occupied) + ".",
                hiName + " इस कुंडली में भाव " + house + " में नहीं, भाव " + std::to_string(occupied)
                    + " में है।",
                locale);
        const std::string fact = "House " + house + ": " + sign + ", lord " + lord
            + (residents.empty() ? std::string("; no planets in it")
                                 : "; planets in it: " + answer_text::join(residents, ", "));
        // Two finished sections are joined into one string, so the caller can pass them to
        // composeReply as a single entry.
        return section("Chart fact", where + "\n" + fact, locale) + "\n\n"
            + section("Meaning", engine::houseTheme(named, locale), locale);
    }

} // namespace

// Gives other code the same pada count that the replies here print.
int nakshatraPada(const engine::ChartPlanet& planet)
{
    return padaOf(planet.longitude());
}

// A missing slot gives no area, which answerLifeArea treats as a question about all areas.
std::optional<engine::LifeArea> lifeAreaFromSlot(const std::optional<std::string>& slot)
{
    if (!slot) return std::nullopt;
    return engine::enumFromName<engine::LifeArea>(*slot);
}

// A planet without a row gives an empty string, not an error.
std::string planetAdvice(Planet planet, engine::InterpretationLocale locale)
{
    for (const auto& row : PlanetAdvice)
        if (row.planet == planet) return pair(row.en, row.hi, locale);
    return {};
}

// The sources are tried from the most specific to the plainest: the nodes, then a house named in
// the question, then the prepared insight, then the bare chart position. Reordering them would let
// a general reading hide the house that was asked about.
std::string answerPlanetPlacement(
    const GuruChartContext& context, const IntentMatch& match, engine::InterpretationLocale locale)
{
    const auto word = match.slot(slot_name::planet);
    // Comparing an empty optional with a string is false, so the word is dereferenced only when it
    // holds a value.
    if (word == "rahu" || word == "ketu") return answerNode(context, *word == "ketu", locale);
    const auto planet = planetFromWord(word);
    if (!planet) {
        return pair("Which planet? Try \"Where is my Moon?\" or \"Jupiter in my chart.\"",
            "कौन सा ग्रह? \"मेरा चंद्र कहाँ है?\" या \"मेरे चार्ट में गुरु\" पूछें।", locale);
    }
    // Points into the context's own list, so it stays valid only as long as the context does.
    const engine::PlacementInsight* insight = nullptr;
    for (const auto& row : context.insights.placements) {
        if (row.planet == *planet) {
            insight = &row;
            break;
        }
    }
    const engine::ChartPlanet* entry = context.chart.planetEntry(*planet);
    const std::string name(engine::displayName(*planet));
    const std::string intro = chartIntro(context.profile.name, locale);
    const std::optional<int> namedHouse = answer_text::slotNumber(match.slotMap, slot_name::house);
    // A house number outside 1 to 12 is ignored and the question gets the ordinary placement
    // answer. The same happens when the chart has no entry for the planet.
    if (entry != nullptr && namedHouse && *namedHouse >= 1 && *namedHouse <= 12) {
        // Where the planet is, then the house the question names.
        const std::string sign = answer_text::signOf(entry->longitude());
        return composeReply(intro,
            { section("Chart fact",
                  name + " in " + sign + ", house " + std::to_string(entry->house)
                      + nakshatraFacts(entry->longitude()) + dignityLine(entry->dignity),
                  locale),
                namedHouseReading(context, *planet, entry->house, *namedHouse, locale) },
            planetAdvice(*planet, locale));
    }
    if (insight != nullptr) {
        std::string fact
            = name + " in " + insight->signName + ", house " + std::to_string(insight->house);
        // The insight can be shown without a chart entry; only the nakshatra and dignity lines
        // depend on one.
        if (entry != nullptr)
            fact += nakshatraFacts(entry->longitude()) + dignityLine(entry->dignity);
        return composeReply(intro,
            { section("Chart fact", fact, locale),
                section("Meaning", insight->heading + "\n\n" + insight->text, locale) },
            planetAdvice(*planet, locale));
    }
    // Reached only when there is no insight, so with no chart entry either there is nothing left
    // to report.
    if (entry == nullptr) return pair("Planet position not found.", "ग्रह स्थिति नहीं मिली।", locale);
    const std::string sign = answer_text::signOf(entry->longitude());
    // The fallback reading comes from the planet and sign alone, without nakshatra, dignity or
    // advice.
    return composeReply(intro,
        { section("Chart fact", name + " in " + sign + ", house " + std::to_string(entry->house),
              locale),
            section("Meaning", engine::planetInSignText(*planet, sign, locale), locale) });
}

// The birth nakshatra is read from the Moon's longitude, so without a Moon entry the answer stops
// at a short notice.
std::string answerNakshatra(const GuruChartContext& context, engine::InterpretationLocale locale)
{
    const engine::ChartPlanet* moon = context.chart.planetEntry(Planet::moon);
    if (moon == nullptr)
        return pair("Moon position not available.", "चंद्र स्थिति उपलब्ध नहीं।", locale);
    const std::string nakshatra(engine::NakshatraNames[nakshatraIndex(moon->longitude())]);
    return composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact",
              "Birth nakshatra (Moon): " + nakshatra + ", pada "
                  + std::to_string(nakshatraPada(*moon)),
              locale),
            section("Meaning", engine::nakshatraTheme(nakshatra, locale), locale) });
}

// With no area named, the reply lists every prepared outlook on a line of its own. With one named,
// it gives that area's basis, its outlook and any supporting facts.
std::string answerLifeArea(
    const GuruChartContext& context, const IntentMatch& match, engine::InterpretationLocale locale)
{
    const std::string intro = chartIntro(context.profile.name, locale);
    const auto area = lifeAreaFromSlot(match.slot(slot_name::lifeArea));
    if (!area) {
        std::vector<std::string> lines;
        for (const auto& insight : context.insights.lifeAreas)
            lines.push_back("• " + insight.title + ": " + insight.text);
        return composeReply(intro, { section("Outlook", answer_text::join(lines), locale) });
    }
    for (const auto& insight : context.insights.lifeAreas) {
        if (insight.area != *area) continue;
        std::vector<std::string> lines { section("Chart fact", insight.title + "\n" + insight.basis,
                                             locale),
            section("Outlook", insight.text, locale) };
        // The section is added only when there are facts, which avoids a heading with nothing
        // under it.
        if (!insight.facts.empty()) {
            std::vector<std::string> facts;
            for (const auto& fact : insight.facts)
                facts.push_back(bullet(fact));
            lines.push_back(section("Guidance", answer_text::join(facts), locale));
        }
        return composeReply(intro, lines);
    }
    // Reached when the area was recognised but the context holds no insight for it.
    return pair("Outlook not available for that area.", "उस क्षेत्र का फल उपलब्ध नहीं।", locale);
}

} // namespace velari::assistant
