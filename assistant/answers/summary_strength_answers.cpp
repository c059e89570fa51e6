/*
 * Builds three chart replies from a GuruChartContext: a summary of the kundli, the planets ranked
 * by Shadbala, and the houses ranked by Sarvashtakavarga bindus. Each answer gathers its lines,
 * wraps them in sections and passes these to composeReply under the chart intro, then returns the
 * text together with cards. The summary reads figures already held in the context's insights,
 * while the two strength answers run their engine calculators on the chart at the time of the
 * call. The functions share no mutable state and can be called in any order.
 */
#include "assistant/answers/summary_strength_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/value_types.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velari::assistant {

namespace {

    using answer_text::pair;

    // Indexed by sign number from 0, the same index used on engine::SignNames, so the order must
    // match that table: 0 is मेष and 11 is मीन.
    constexpr std::array<std::string_view, 12> HindiSigns { "मेष", "वृष", "मिथुन", "कर्क", "सिंह",
        "कन्या", "तुला", "वृश्चिक", "धनु", "मकर", "कुंभ", "मीन" };

    // Returns the index from 0 to 26 of the 27 equal parts of the zodiac, each 40/3 (13.33)
    // degrees wide. A longitude of 100 gives 100 / 13.33 = 7.5, so index 7.
    int nakshatraOf(double longitude)
    {
        // floor rather than a plain cast, so that a negative longitude falls into the part below:
        // -5 gives -0.375, floored to -1, which the next line wraps to 26. The % keeps 360 and
        // above in range, since 360 gives 27 and then 0.
        const int index = static_cast<int>(std::floor(longitude / (40.0 / 3.0))) % 27;
        return index < 0 ? index + 27 : index;
    }

    // One house with the bindus of the sign that falls in it. The sign is kept in the row because
    // sorting by bindus loses the position it could be worked out from.
    struct HouseRow {
        int house = 1;
        int bindus = 0;
        // From 0 to 11. It indexes both sign name tables without a check.
        int sign = 0;
    };

    std::string houseLine(const HouseRow& row, engine::InterpretationLocale locale)
    {
        const std::string house = std::to_string(row.house);
        const std::string bindus = std::to_string(row.bindus);
        return "• "
            + pair("House " + house + " (" + std::string(engine::SignNames[row.sign])
                    + "): " + bindus + " bindus",
                "भाव " + house + " (" + std::string(HindiSigns[row.sign]) + "): " + bindus + " बिंदु",
                locale);
    }

} // namespace

// The detail level and the follow-up flag change only how many placements are listed. The facts,
// the dosha count and the card stay the same.
ChartAnswer answerChartSummary(const GuruChartContext& context, engine::InterpretationLocale locale,
    GuruReplyDetail detail, bool expanded)
{
    const auto& chart = context.chart;
    const auto& insights = context.insights;
    std::vector<std::string> facts { "Lagna (Ascendant): "
        + engine::signDegreeText(chart.houses.ascendant) };
    // A planet without an entry in the chart leaves out its fact line; the Sun below is handled
    // alike.
    if (const auto* moon = chart.planetEntry(engine::Planet::moon)) {
        facts.push_back("Moon: " + answer_text::signOf(moon->longitude()) + ", house "
            + std::to_string(moon->house) + ", "
            + std::string(engine::NakshatraNames[nakshatraOf(moon->longitude())]));
    }
    if (const auto* sun = chart.planetEntry(engine::Planet::sun)) {
        facts.push_back("Sun: " + answer_text::signOf(sun->longitude()) + ", house "
            + std::to_string(sun->house));
    }
    if (!insights.dashaSummary.empty()) facts.push_back(insights.dashaSummary);

    // At every detail level the follow-up asks for two or so more rows than the first answer: 3,
    // 5, 9 against 2, 3, 7.
    const int count = expanded ? answer_text::byDetail(detail, 3, 5, 9)
                               : answer_text::byDetail(detail, 2, 3, 7);
    std::vector<std::string> placements;
    // The bound is the smaller of the two counts, so a short placement list is shown whole and
    // never read past its end. Rows keep the order the insights give them.
    for (std::size_t i = 0;
         i < std::min(insights.placements.size(), static_cast<std::size_t>(count)); ++i) {
        const auto& row = insights.placements[i];
        placements.push_back("• " + std::string(engine::displayName(row.planet)) + ": "
            + row.signName + ", house " + std::to_string(row.house));
    }
    std::vector<std::string> sections { section("Chart fact", answer_text::join(facts), locale),
        section("Meaning", answer_text::join(placements), locale) };
    // The section depends on doshas; the yoga count is only quoted beside them.
    if (!insights.doshas.empty()) {
        const std::string d = std::to_string(insights.doshas.size());
        const std::string y = std::to_string(insights.yogas.size());
        sections.push_back(section("Guidance",
            pair(d + " dosha(s) and " + y + " yoga(s) detected — ask about them for detail.",
                d + " दोष और " + y + " योग मिले — विवरण के लिए पूछें।", locale),
            locale));
    }
    ChartAnswer answer;
    answer.text = composeReply(chartIntro(context.profile.name, locale), sections);
    answer.cards.push_back(GuruChartCard {
        pair("Rashi chart (D1)", "राशि कुंडली (D1)", locale), chart, std::nullopt, "", false, "" });
    return answer;
}

// Sorts the planets once by total and takes both lists from that order: the weakest from the
// front, the strongest from the back.
ChartAnswer answerPlanetStrength(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const auto shadbala = engine::ShadbalaCalculator().calculateShadbala(context.chart);
    std::vector<std::pair<engine::Planet, engine::ShadbalaEntry>> entries(
        shadbala.begin(), shadbala.end());
    // Lowest first; equal totals keep the map's order.
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return engine::compareByShadbalaTotal(b, a); });
    if (entries.empty())
        return { {}, pair("Strength data unavailable.", "शक्ति डेटा उपलब्ध नहीं।", locale) };

    // Capped by the number of entries, which keeps the index counted from the back below from
    // going under zero.
    const auto n = std::min(
        entries.size(), static_cast<std::size_t>(answer_text::byDetail(detail, 2, 3, 4)));
    ChartAnswer answer;
    const auto lineOf = [](const auto& entry) {
        return "• " + std::string(engine::displayName(entry.first)) + ": "
            + engine::formatFixed(engine::shadbalaTotal(entry.second), 1) + " virupas";
    };
    // The flag marks the card as strong; it is passed in by the loop, not derived from the total.
    const auto cardOf = [](const auto& entry, bool strong) {
        return GuruMetricCard { std::string(engine::displayName(entry.first)),
            engine::formatFixed(engine::shadbalaTotal(entry.second), 1), "Shadbala virupas",
            strong };
    };
    std::vector<std::string> weakest;
    std::vector<std::string> strongest;
    for (std::size_t i = 0; i < n; ++i) {
        weakest.push_back(lineOf(entries[i]));
        answer.cards.push_back(cardOf(entries[i], false));
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Reads from the back, so the strongest comes first: with 7 entries, i = 0 is entry 6 and
        // i = 1 is entry 5.
        const auto& entry = entries[entries.size() - 1 - i];
        strongest.push_back(lineOf(entry));
        answer.cards.push_back(cardOf(entry, true));
    }
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", "Weakest grahas (Shadbala):", locale), answer_text::join(weakest),
            section("Guidance", "Strongest grahas:", locale), answer_text::join(strongest) },
        std::nullopt, detail);
    return answer;
}

ChartAnswer answerAshtakavarga(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    // The result's sav holds bindus by sign, not by house, so the ascendant's sign is needed to
    // turn signs into houses.
    const auto result = engine::AshtakavargaCalculator().calculateAshtakavarga(context.chart);
    const int lagna = engine::signIndexOfLongitude(context.chart.houses.ascendant);
    std::vector<HouseRow> rows;
    int total = 0;
    for (int house = 1; house <= 12; ++house) {
        // Whole-sign houses: house 1 is the ascendant's sign and the count wraps after sign 11.
        // With lagna 10, house 5 is (10 + 5 - 1) % 12 = 2.
        const int sign = (lagna + house - 1) % 12;
        rows.push_back({ house, result.sav[static_cast<std::size_t>(sign)], sign });
    }
    for (const int bindus : result.sav)
        total += bindus;
    // Highest first. Stable, so houses with equal bindus stay in house order.
    std::stable_sort(rows.begin(), rows.end(),
        [](const HouseRow& a, const HouseRow& b) { return a.bindus > b.bindus; });
    const std::vector<HouseRow> strongest(rows.begin(), rows.begin() + 3);
    // Reversed iterators put the lowest house first, and among equal bindus the later house comes
    // first. Taking three rows from either end is always possible, as the loop above adds twelve.
    const std::vector<HouseRow> weakest(rows.rbegin(), rows.rbegin() + 3);
    // Both lists hold three rows, so the cap of 3 keeps the indexes below valid when the detail
    // level asks for 4 or 6.
    const auto shown
        = static_cast<std::size_t>(std::min(3, answer_text::byDetail(detail, 2, 4, 6)));

    std::vector<std::string> strongLines;
    std::vector<std::string> weakLines;
    for (std::size_t i = 0; i < shown; ++i) {
        strongLines.push_back(houseLine(strongest[i], locale));
        weakLines.push_back(houseLine(weakest[i], locale));
    }
    const std::string sum = std::to_string(total);
    std::vector<std::string> sections {
        section("Chart fact",
            pair("Sarvashtakavarga total: " + sum + " bindus (classical range ~337).",
                "सर्वाष्टकवर्ग कुल: " + sum + " बिंदु (शास्त्रीय औसत ~337)।", locale),
            locale),
        section("Meaning",
            pair("Strongest houses:", "शक्तिशाली भाव:", locale) + "\n"
                + answer_text::join(strongLines),
            locale),
    };
    // A concise reply drops the weakest houses from the text. The cards below show only the strong
    // ones at any detail.
    if (detail != GuruReplyDetail::concise) {
        sections.push_back(section("Guidance",
            pair("Weakest houses:", "कमज़ोर भाव:", locale) + "\n" + answer_text::join(weakLines),
            locale));
    }
    ChartAnswer answer;
    answer.text
        = composeReply(chartIntro(context.profile.name, locale), sections, std::nullopt, detail);
    // The card counts as strong from 337 up, the same figure the text quotes as the classical
    // range.
    answer.cards.push_back(GuruMetricCard { pair("Total SAV", "कुल SAV", locale), sum,
        pair("bindus across signs", "राशियों में बिंदु", locale), total >= 337 });
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& row = strongest[i];
        answer.cards.push_back(GuruMetricCard {
            pair("House " + std::to_string(row.house), "भाव " + std::to_string(row.house), locale),
            std::to_string(row.bindus),
            pair(engine::SignNames[row.sign], HindiSigns[row.sign], locale), true });
    }
    return answer;
}

} // namespace velari::assistant
