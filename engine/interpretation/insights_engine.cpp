/*
 * Reads one natal chart into a ChartInsights. Detector and dasha results pass through row builders
 * that resolve the wording for the locale, and the life areas are then scored from the finished
 * yoga and dosha rows plus house occupancy. For each area the score picks a tone, and the tone
 * picks the paragraph from the fixed text table. The work after the transit check therefore has an
 * order: yoga and dosha rows must exist before the area outlooks are built. The free functions
 * hold no state and can be called on their own with rows from elsewhere.
 */
#include "engine/interpretation/insights_engine.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/interpretation_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar_analyzer.h"

#include <algorithm>
#include <cctype>

namespace velari::engine {

namespace {

    // Only `text` is lowered, so `fragment` must already be lower case: "manglik" finds "Manglik",
    // while "Manglik" would find nothing. The cast to unsigned char is needed because std::tolower
    // is undefined for negative values, which the bytes of a non-ASCII name can be where char is
    // signed.
    bool containsLower(std::string_view text, std::string_view fragment)
    {
        std::string lower(text);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower.find(fragment) != std::string::npos;
    }

    bool occupied(const VedicChart& chart, int house)
    {
        return !chart.planetsInHouse(house).empty();
    }

    // The house whose occupancy lifts an area, 0 for none; travel has two.
    int keyHouse(LifeArea area)
    {
        // Health and finance fall to the default and so get no house bonus; travel is handled by
        // lifeAreaScore before this is asked.
        switch (area) {
        case LifeArea::career:
            return 10;
        case LifeArea::marriage:
            return 7;
        case LifeArea::education:
        case LifeArea::children:
            return 5;
        case LifeArea::spirituality:
            return 9;
        default:
            return 0;
        }
    }

    // Joins the planet names with ", " in the order given. An empty list reads "none", so a fact
    // line never ends after its colon.
    std::string names(const std::vector<ChartPlanet>& entries)
    {
        std::string out;
        for (const auto& entry : entries) {
            if (!out.empty()) out += ", ";
            out += entryPlanetName(entry);
        }
        return out.empty() ? "none" : out;
    }

    std::string count(const VedicChart& chart, int house)
    {
        return countedNoun(
            static_cast<long long>(chart.planetsInHouse(house).size()), "planet", "planets");
    }

    // Takes a pointer because a chart may lack the planet; a null entry becomes a dash instead of
    // a sign name.
    std::string signOf(const ChartPlanet* entry)
    {
        return entry ? std::string(SignNames[signIndexOfLongitude(entry->longitude())]) : "—";
    }

    // Each area yields exactly two lines, and their wording takes no locale. A fact may concern
    // something the score ignores: the health lines count the 6th house, yet health has no key
    // house.
    std::vector<std::string> factLines(const VedicChart& chart, LifeArea area)
    {
        switch (area) {
        case LifeArea::career:
            return { "10th house: " + names(chart.planetsInHouse(10)),
                "Exalted: " + names(chart.exaltedPlanets()) };
        case LifeArea::marriage:
            return { "7th house: " + names(chart.planetsInHouse(7)),
                "Venus: " + signOf(chart.planetEntry(Planet::venus)) };
        case LifeArea::health:
            return { "6th house: " + count(chart, 6),
                "Debilitated: " + names(chart.debilitatedPlanets()) };
        case LifeArea::finance:
            return { "2nd house: " + count(chart, 2), "11th house: " + count(chart, 11) };
        case LifeArea::education:
            return { "4th house: " + count(chart, 4),
                "Mercury: " + signOf(chart.planetEntry(Planet::mercury)) };
        case LifeArea::children:
            return { "5th house: " + names(chart.planetsInHouse(5)),
                "Jupiter: " + signOf(chart.planetEntry(Planet::jupiter)) };
        case LifeArea::spirituality:
            return { "9th house: " + count(chart, 9), "12th house: " + count(chart, 12) };
        case LifeArea::travel:
            return { "3rd house: " + count(chart, 3), "Rahu: " + signOf(&chart.rahu) };
        }
        return {};
    }

    // Relies on LifeAreaTexts holding a row for every LifeArea, so a new enumerator needs its
    // table row at the same time.
    const LifeAreaTextRow& areaTexts(LifeArea area)
    {
        return *std::find_if(LifeAreaTexts.begin(), LifeAreaTexts.end(),
            [&](const LifeAreaTextRow& row) { return row.area == area; });
    }

    const TextPair& toneText(const LifeAreaTextRow& row, LifeAreaTone tone)
    {
        switch (tone) {
        case LifeAreaTone::strong:
            return row.strong;
        case LifeAreaTone::weak:
            return row.weak;
        case LifeAreaTone::moderate:
            break;
        }
        return row.moderate;
    }

    // The two houses have different lower bounds: 0 from the Moon is accepted and stands for a
    // chart without one, whereas 0 from the Lagna throws.
    void checkTransit(const InsightTransit& transit)
    {
        if (transit.houseFromLagna < 1 || transit.houseFromLagna > 12 || transit.houseFromMoon < 0
            || transit.houseFromMoon > 12)
            throw CalculationException("Transit of " + std::string(displayName(transit.planet))
                + " has a house outside 1..12");
    }

} // namespace

ChartInsights InsightsEngine::analyse(const CivilDateTime& birth, const VedicChart& chart,
    InterpretationLocale locale, const CivilDateTime& now,
    const std::vector<InsightTransit>& transits) const
{
    // All transits are checked before any detector runs, so a bad house ends the call before the
    // chart is read.
    for (const auto& transit : transits)
        checkTransit(transit);

    ChartInsights insights;
    insights.yogas = m_yogaRows.rows(m_yogaDetector.detectYogas(chart), locale);
    insights.doshas = m_doshaRows.rows(m_doshaDetector.detectDoshas(chart), locale);
    insights.placements = m_placementRows.rows(chart, locale);
    // One timeline feeds both the rows and the summary, so the two cannot name different running
    // periods.
    const auto timeline = m_vimshottari.dashaTimeline(chart, birth, now);
    insights.dashaRows = m_dashaRows.dashaRows(now, locale, mahadashas(timeline));
    insights.dashaSummaryPair = m_dashaRows.runningDashaSummaryPair(timeline, now);
    // Resolved from the stored pair, which keeps the single-locale summary and the two-language
    // pair in step.
    insights.dashaSummary = insights.dashaSummaryPair.resolve(locale);
    insights.transitRows = transitInsights(transits, locale, chart);
    // Reads the yoga and dosha rows filled in above; moved before them it would score every area
    // from empty lists.
    insights.lifeAreas = lifeAreaInsights(chart, insights.yogas, insights.doshas, locale);
    return insights;
}

// For marriage, one supporting yoga, one Manglik row and an occupied 7th house give 1 - 1 + 1 = 1,
// which lifeAreaTone turns into moderate. Yogas that do not list the area are skipped, and nothing
// clamps the sum.
int lifeAreaScore(const VedicChart& chart, LifeArea area, const std::vector<YogaInsight>& yogas,
    const std::vector<DoshaInsight>& doshas)
{
    int score = 0;
    for (const auto& yoga : yogas) {
        if (std::find(yoga.lifeAreas.begin(), yoga.lifeAreas.end(), area) == yoga.lifeAreas.end())
            continue;
        score += isAfflictingYoga(yoga.result) ? -1 : 1;
    }
    for (const auto& dosha : doshas) {
        // Matches by part of the name, whatever its case, so names with a suffix count too. Each
        // matching row subtracts one: two Manglik rows cost marriage 2 points.
        if (area == LifeArea::marriage && containsLower(dosha.result.name, "manglik")) --score;
        if (area == LifeArea::health && containsLower(dosha.result.name, "grahan")) --score;
    }
    if (area == LifeArea::travel) {
        // Either house is enough and both together still add one, so travel gains no more from
        // houses than an area with a single key house.
        if (occupied(chart, 12) || occupied(chart, 3)) ++score;
    } else if (const int house = keyHouse(area); house != 0 && occupied(chart, house)) {
        ++score;
    }
    return score;
}

LifeAreaTone lifeAreaTone(int score)
{
    if (score >= 2) return LifeAreaTone::strong;
    return score >= 0 ? LifeAreaTone::moderate : LifeAreaTone::weak;
}

std::vector<LifeAreaInsight> lifeAreaInsights(const VedicChart& chart,
    const std::vector<YogaInsight>& yogas, const std::vector<DoshaInsight>& doshas,
    InterpretationLocale locale)
{
    std::vector<LifeAreaInsight> out;
    for (LifeArea area : enumValues<LifeArea>()) {
        const LifeAreaTextRow& texts = areaTexts(area);
        const int score = lifeAreaScore(chart, area, yogas, doshas);
        const LifeAreaTone tone = lifeAreaTone(score);
        // The tone paragraph and the guidance are resolved separately for the locale and then
        // joined by the paragraph separator.
        std::string text = toneText(texts, tone).resolve(locale);
        text.append(ParagraphSeparator).append(texts.guidance.resolve(locale));
        out.push_back({ area, texts.title.resolve(locale), texts.basis.resolve(locale),
            factLines(chart, area), std::move(text), score, tone, texts.title.text(),
            texts.basis.text() });
    }
    return out;
}

std::vector<LifeAreaInsight> rankedLifeAreas(
    const std::vector<LifeAreaInsight>& areas, bool strongestFirst)
{
    std::vector<LifeAreaInsight> ranked = areas;
    // Sorts a copy, leaving the caller's list in its order. Stability is what keeps ties in input
    // order: scores 1, 3, 1 become 3, 1, 1 with the first 1 still ahead of the last.
    std::stable_sort(
        ranked.begin(), ranked.end(), [&](const LifeAreaInsight& a, const LifeAreaInsight& b) {
            return strongestFirst ? a.score > b.score : a.score < b.score;
        });
    return ranked;
}

std::vector<TransitInsight> transitInsights(const std::vector<InsightTransit>& transits,
    InterpretationLocale locale, const VedicChart& chart)
{
    // Without transits the builder is not called at all.
    if (transits.empty()) return {};
    std::vector<TransitPosition> positions;
    positions.reserve(transits.size());
    for (const auto& transit : transits)
        positions.push_back(
            { transit.planet, transit.sign, transit.houseFromLagna, transit.houseFromMoon, {} });
    return TransitInsightBuilder().rows(positions, locale, chart);
}

std::string entryPlanetName(const ChartPlanet& entry)
{
    return std::string(displayName(entry.planet()));
}

} // namespace velari::engine
