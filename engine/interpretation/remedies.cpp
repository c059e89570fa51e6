/*
 * Turns a natal chart into remedy advice, filling recommendations from fixed tables keyed by
 * planet. The scan for weak planets in `weakPlanetRemedies` feeds both the gemstone and the
 * rudraksha lists; each of these starts from the Lagna lord and skips later entries that would
 * repeat a planet or bead. Dosha remedies take another path: the detector names the doshas and the
 * dosha knowledge table supplies their text. The lists are built afresh from the chart on each
 * call, and their order carries meaning, since the first reason given for a planet is the one
 * kept.
 */
#include "engine/interpretation/remedies.h"

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/dosha_knowledge.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace velari::engine {

namespace {

    // The navaratna gem, the beeja mantra and how the gem is worn, after the
    // common tradition of the Ratna Pariksha and the Navagraha stotras.
    struct PlanetRemedyRow {
        Planet planet;
        std::string_view gemstone;
        std::string_view mantra;
        std::string_view finger;
        std::string_view metal;
        std::string_view day;
    };

    // Every planet that `remedyRow` is asked for needs a row here, because its fallback is the
    // first row: a planet left out would be given the Sun's ruby and mantra without any error.
    constexpr std::array<PlanetRemedyRow, 7> PlanetRemedyRows { {
        { Planet::sun, "Ruby (Manikya)", "Om Hraam Hreem Hraum Sah Suryaya Namah",
            "Ring finger (right hand)", "Gold or copper", "Sunday morning" },
        { Planet::moon, "Pearl (Moti)", "Om Shraam Shreem Shraum Sah Chandramase Namah",
            "Little finger", "Silver", "Monday evening" },
        { Planet::mars, "Red Coral (Moonga)", "Om Kraam Kreem Kraum Sah Bhaumaya Namah",
            "Ring finger", "Gold or copper", "Tuesday morning" },
        { Planet::mercury, "Emerald (Panna)", "Om Braam Breem Braum Sah Budhaya Namah",
            "Little finger", "Gold or bronze", "Wednesday morning" },
        { Planet::jupiter, "Yellow Sapphire (Pukhraj)", "Om Graam Greem Graum Sah Gurave Namah",
            "Index finger", "Gold", "Thursday morning" },
        { Planet::venus, "Diamond (Heera)", "Om Draam Dreem Draum Sah Shukraya Namah",
            "Middle or little finger", "Silver or platinum", "Friday morning" },
        { Planet::saturn, "Blue Sapphire (Neelam)", "Om Praam Preem Praum Sah Shanaischaraya Namah",
            "Middle finger", "Silver or iron ring", "Saturday evening" },
    } };

    // The order in which weak planets are read: the weekday order of the lords.
    constexpr std::array<Planet, 7> WeekdayOrder { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // The mukhi (faces) of the rudraksha of each planet, after the Shiva Purana's
    // list of beads; searched in this order, the first row of a planet counts.
    struct RudrakshaRow {
        int mukhi;
        Planet planet;
        std::string_view benefit;
    };

    constexpr std::array<RudrakshaRow, 7> RudrakshaRows { {
        { 1, Planet::sun, "Leadership, confidence, clarity" },
        { 2, Planet::moon, "Emotional balance, peace of mind" },
        { 3, Planet::mars, "Courage, vitality, Mars balance" },
        { 4, Planet::mercury, "Intellect, communication, learning" },
        { 5, Planet::jupiter, "Wisdom, fortune, spiritual growth" },
        { 6, Planet::venus, "Harmony, relationships, creativity" },
        { 7, Planet::saturn, "Discipline, protection from Saturn" },
    } };

    const PlanetRemedyRow& remedyRow(Planet planet)
    {
        for (const auto& row : PlanetRemedyRows)
            if (row.planet == planet) return row;
        return PlanetRemedyRows.front(); // unreachable: only classical planets are asked for
    }

    // Null tells the caller that the planet has no bead, so it can leave the entry out;
    // `remedyRow` substitutes a row instead.
    const RudrakshaRow* rudrakshaRow(Planet planet)
    {
        for (const auto& row : RudrakshaRows)
            if (row.planet == planet) return &row;
        return nullptr;
    }

    // `GemstoneAdvisor::recommend` finds repeats by comparing these names, so each recommendation
    // must take its planet name from here.
    std::string planetNameOf(Planet planet)
    {
        return std::string(displayName(planet));
    }

    // The finger, metal and day are looked up from `planet`, but the stone is taken as passed, so
    // the caller must pass the stone of that same planet.
    GemstoneRecommendation gemstone(
        std::string title, Planet planet, std::string stone, std::string reason)
    {
        const PlanetRemedyRow& row = remedyRow(planet);
        return { std::move(title), std::move(stone), planetNameOf(planet), std::move(reason),
            std::string(row.finger), std::string(row.metal), std::string(row.day) };
    }

} // namespace

std::optional<std::string> findDoshaRemedy(const std::string& doshaName)
{
    // The dosha's own table row gives its remedies, so that the Remedies page,
    // the dosha's reading and the reports advise the same.
    const auto knowledge = doshaKnowledge(doshaName, InterpretationLocale::en);
    // A name without a row and a row without remedies both end here, so `doshaRemedyText` gives
    // the consultation advice in either case.
    if (!knowledge || knowledge->remedies.empty()) return std::nullopt;
    std::string text;
    // The separator depends on what has been gathered so far: remedies "A" and "B" become "A, B",
    // and a single one stays bare.
    for (const std::string& remedy : knowledge->remedies)
        text += (text.empty() ? "" : ", ") + remedy;
    return text;
}

std::string doshaRemedyText(const std::string& doshaName)
{
    return findDoshaRemedy(doshaName).value_or(ConsultJyotishiText);
}

PlanetRemedy planetRemedy(Planet planet)
{
    const PlanetRemedyRow& row = remedyRow(planet);
    return { planet, std::string(row.gemstone), std::string(row.mantra), {} };
}

std::vector<PlanetRemedy> RemedyAdvisor::weakPlanetRemedies(const VedicChart& chart) const
{
    std::vector<PlanetRemedy> remedies;
    for (Planet planet : WeekdayOrder) {
        // A planet the chart does not hold is passed over, as there is no state to judge it by.
        const ChartPlanet* entry = chart.planetEntry(planet);
        if (entry == nullptr) continue;
        std::string reasons;
        const auto add = [&reasons](const char* reason) {
            if (!reasons.empty()) reasons += ", ";
            reasons += reason;
        };
        // The order of these three tests is the order of the words in the reason. A planet that is
        // both debilitated and retrograde still gets one entry, "debilitated, retrograde".
        if (entry->dignity == PlanetaryDignity::debilitated) add("debilitated");
        if (entry->isCombust) add("combust");
        if (entry->position.isRetrograde) add("retrograde");
        // The empty text doubles as the test for a planet that is not weak, so a new kind of
        // weakness must go through `add` to count.
        if (reasons.empty()) continue;
        const PlanetRemedyRow& row = remedyRow(planet);
        remedies.push_back({ planet, std::string(row.gemstone), std::string(row.mantra),
            "Weak " + planetNameOf(planet) + ": " + reasons });
    }
    return remedies;
}

std::vector<DoshaRemedy> RemedyAdvisor::doshaRemedies(const VedicChart& chart) const
{
    std::vector<DoshaRemedy> remedies;
    // Doshas the detector reports as absent are kept too, with their remedy text filled in, so a
    // caller must read `present` before offering the remedy as needed.
    for (const DoshaResult& dosha : m_doshas.detectDoshas(chart))
        remedies.push_back({ dosha.name, doshaRemedyText(dosha.name), dosha.present });
    return remedies;
}

std::vector<GemstoneRecommendation> GemstoneAdvisor::recommend(const VedicChart& chart) const
{
    // Used below as an unchecked array index, so it must lie in 0 to 11.
    const int lagna = chart.ascendantSignIndex();
    const Planet lagnaLord = signLords[static_cast<std::size_t>(lagna)];
    // The Lagna sign itself counts as the first house, hence 8 steps and not 9; the remainder
    // wraps past the last sign. Index 0 gives 8, and index 7 gives 15 % 12 = 3.
    const int ninth = (lagna + 8) % 12;
    const Planet ninthLord = signLords[static_cast<std::size_t>(ninth)];

    std::vector<GemstoneRecommendation> list;
    list.push_back(
        gemstone("Life stone (Lagna lord)", lagnaLord, std::string(remedyRow(lagnaLord).gemstone),
            "Strengthens " + planetNameOf(lagnaLord) + ", lord of " + std::string(SignNames[lagna])
                + " ascendant"));
    // Added without a check for repeats: under the classical sign lordships a sign and the ninth
    // from it never share a lord, so this planet differs from the life stone's.
    list.push_back(
        gemstone("Fortune stone (9th lord)", ninthLord, std::string(remedyRow(ninthLord).gemstone),
            "Supports dharma and fortune — lord of " + std::string(SignNames[ninth])));
    for (const PlanetRemedy& remedy : m_remedies.weakPlanetRemedies(chart)) {
        const std::string planet = planetNameOf(remedy.planet);
        // The recommendation holds only the planet's display name, so that is what is compared. A
        // Lagna lord that is also weak keeps its life stone entry and gets no remedial one.
        const bool listed = std::any_of(list.begin(), list.end(),
            [&planet](const GemstoneRecommendation& r) { return r.planet == planet; });
        if (!listed)
            list.push_back(
                gemstone("Remedial stone", remedy.planet, remedy.gemstone, remedy.reason));
    }
    return list;
}

std::vector<RudrakshaRecommendation> RudrakshaAdvisor::recommend(const VedicChart& chart) const
{
    std::vector<RudrakshaRecommendation> list;
    // The first call for a bead wins and later ones are dropped with their reason. If Saturn is
    // Lagna lord, weak and Moon sign lord at once, the list holds one 7 mukhi entry, primary, with
    // the Lagna reason.
    const auto add = [&list](Planet planet, std::string reason, bool primary) {
        const RudrakshaRow* row = rudrakshaRow(planet);
        if (row == nullptr) return;
        const bool listed = std::any_of(list.begin(), list.end(),
            [row](const RudrakshaRecommendation& r) { return r.mukhi == row->mukhi; });
        if (listed) return;
        list.push_back({ row->mukhi, planetNameOf(planet), std::string(row->benefit),
            std::move(reason), primary });
    };

    const Planet lagnaLord = signLords[static_cast<std::size_t>(chart.ascendantSignIndex())];
    // Must stay the first call: after the weak planets, a weak Lagna lord would already be listed
    // as not primary and this entry would be dropped.
    add(lagnaLord, "Lagna lord " + planetNameOf(lagnaLord) + " — primary rudraksha", true);
    for (const PlanetRemedy& remedy : m_remedies.weakPlanetRemedies(chart))
        add(remedy.planet, remedy.reason, false);
    // A chart without a Moon entry simply yields no Moon sign bead; the rest of the list stands.
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        const Planet moonLord = signLords[static_cast<std::size_t>(moon->position.signIndex())];
        add(moonLord, "Moon sign lord " + planetNameOf(moonLord), false);
    }
    return list;
}

} // namespace velari::engine
