/*
 * Builds the remedy replies: weak planets and doshas, a single planet, gemstones with rudraksha,
 * and Lal Kitab. Each answer function runs the engine's advisors on the chart, cuts their lists to
 * a limit, formats the rest as bullets and hands titled sections to composeReply. The functions
 * keep no state between calls, and the remedy log is passed in just for the streak line. Nothing
 * is caught here, so an exception from an advisor reaches the caller. Much of the advisors' own
 * text is inserted as it comes, in either locale.
 */
#include "assistant/answers/remedy_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/remedies.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/text/hindi_names.h"

#include <algorithm>

namespace velari::assistant {

namespace {

    using answer_text::pair;

    // The loop bound for showing at most `count` items: 2 items with a limit of 4 give 2, and 9
    // items give 4. The limit must not be negative, as the cast would turn it into a huge number
    // and lift the cap.
    template <class T> std::size_t firstOf(const std::vector<T>& items, int count)
    {
        return std::min(items.size(), static_cast<std::size_t>(count));
    }

} // namespace

std::string remedyStreakLine(
    const std::optional<app::RemedyLog>& log, engine::InterpretationLocale locale)
{
    // An empty result tells the callers to leave the whole section out, so they test for it before
    // adding a heading.
    if (!log || log->streak <= 0) return {};
    // The machine's local date, through the one local-time helper.
    const std::string date = answer_text::shortDate(
        engine::civilLocalOf(engine::instantFromMillis(log->lastDone.toMSecsSinceEpoch())));
    const std::string days = std::to_string(log->streak);
    return pair("Remedy streak: " + days + " day(s) — last logged " + date + ".",
        "उपाय श्रृंखला: " + days + " दिन — अंतिम बार " + date + "।", locale);
}

std::string answerRemedies(const GuruChartContext& context, engine::InterpretationLocale locale,
    const std::optional<app::RemedyLog>& remedyLog)
{
    const engine::RemedyAdvisor advisor;
    const auto planets = advisor.weakPlanetRemedies(context.chart);
    std::vector<engine::DoshaRemedy> present;
    // The advisor also returns doshas the chart does not have, marked as not present; these are
    // dropped before the empty check and before the limit of three is applied.
    for (auto& dosha : advisor.doshaRemedies(context.chart))
        if (dosha.present) present.push_back(std::move(dosha));
    const std::string intro = chartIntro(context.profile.name, locale);
    // This return comes before the streak is looked at, so a logged streak is not mentioned when
    // nothing is flagged.
    if (planets.empty() && present.empty()) {
        return composeReply(intro,
            { pair("No urgent planet or dosha remedies flagged. Maintain regular graha shanti and "
                   "dharma practices.",
                "कोई तात्कालिक ग्रह/दोष उपाय नहीं मिला। नियमित ग्रह शांति और धर्म पालन करें।", locale) });
    }
    std::vector<std::string> sections;
    if (!planets.empty()) {
        std::vector<std::string> blocks;
        // Limited to the first four in the advisor's order; nothing is sorted here. The limits are
        // fixed because this answer takes no reply detail.
        for (std::size_t i = 0; i < firstOf(planets, 4); ++i) {
            const auto& remedy = planets[i];
            blocks.push_back("• " + std::string(engine::displayName(remedy.planet)) + " ("
                + remedy.reason + "):\n  Gem: " + remedy.gemstone + "\n  Mantra: " + remedy.mantra);
        }
        sections.push_back(section("Remedies", answer_text::join(blocks, "\n\n"), locale));
    }
    // Each list gets a section only if it has items, so a chart with doshas but no weak planet
    // starts directly with the guidance.
    if (!present.empty()) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < firstOf(present, 3); ++i)
            lines.push_back("• " + present[i].doshaName + ": " + present[i].remedy);
        sections.push_back(section("Guidance", answer_text::join(lines), locale));
    }
    // Kept as a section of its own, so it appears even when no dosha filled the guidance above.
    if (const std::string streak = remedyStreakLine(remedyLog, locale); !streak.empty())
        sections.push_back(section("Guidance", streak, locale));
    return composeReply(intro, sections);
}

std::string answerPlanetRemedy(const GuruChartContext& context, std::string_view planetWord,
    engine::InterpretationLocale locale)
{
    const std::string intro = chartIntro(context.profile.name, locale);
    const std::optional<engine::Planet> planet = planetFromWord(std::string(planetWord));
    // The nodes are answered from fixed texts, without their place in the chart, and must be
    // handled before the range check below, which accepts nothing beyond Saturn.
    if (planetWord == "rahu" || planetWord == "ketu") {
        const bool ketu = planetWord == "ketu";
        const answer_text::LinePair remedy = ketu
            ? answer_text::
                LinePair { "Ketu: Ganesha worship, Om Kem Ketave Namah, a blanket to the "
                           "needy on Tuesday; Cat's Eye (Lehsunia) only after expert "
                           "advice.",
                    "केतु: गणेश पूजा, ॐ कें केतवे नमः, मंगलवार को ज़रूरतमंद को कंबल दान; लहसुनिया केवल "
                    "विशेषज्ञ सलाह से।" }
            : answer_text::LinePair {
                  "Rahu: Durga worship, Om Raam Rahave Namah, Saturday charity; "
                  "Hessonite (Gomed) only after expert advice.",
                  "राहु: दुर्गा पूजा, ॐ रां राहवे नमः, शनिवार को दान; गोमेद केवल विशेषज्ञ सलाह से।"
              };
        return composeReply(
            intro, { section("Remedies", answer_text::pairedBullets({ remedy }, locale), locale) });
    }
    // Relies on the enumerators up to Saturn being the planets that planetRemedy is asked for. An
    // unknown word and a later enumerator both lead to the question back to the user, which has no
    // intro.
    if (!planet || *planet > engine::Planet::saturn) {
        return pair(
            "Which planet? Try \"Remedies for Saturn\".", "कौन सा ग्रह? \"शनि के उपाय\" पूछें।", locale);
    }
    const engine::PlanetRemedy remedy = engine::planetRemedy(*planet);
    const std::string name(engine::displayName(*planet));
    const std::string hindiName(engine::hindiPlanetName(*planet));
    std::vector<answer_text::LinePair> state;
    // The placement line is optional: without a chart entry the reply goes straight to the line on
    // strength.
    if (const engine::ChartPlanet* entry = context.chart.planetEntry(*planet)) {
        const std::string sign = answer_text::signOf(entry->longitude());
        const std::string house = std::to_string(entry->house);
        state.push_back({ name + " · " + sign + " · House " + house,
            hindiName + " · " + std::string(engine::hindiSignName(sign)) + " · भाव " + house });
    }
    // Weakness is not judged here but taken from the same advisor that answerRemedies uses, so the
    // two answers agree on which planets are weak. An empty value means the advisor did not list
    // this planet.
    std::optional<std::string> weakness;
    for (const engine::PlanetRemedy& weak :
        engine::RemedyAdvisor().weakPlanetRemedies(context.chart))
        if (weak.planet == *planet) weakness = weak.reason;
    if (weakness) {
        // The advisor's reason is English; its Hindi from the same three facts.
        const engine::ChartPlanet* entry = context.chart.planetEntry(*planet);
        // The reasons add up: a planet that is both combust and retrograde gets "अस्त, वक्री".
        std::vector<std::string> hindiReasons;
        if (entry->dignity == engine::PlanetaryDignity::debilitated)
            hindiReasons.emplace_back(engine::hindiDignityName(entry->dignity));
        if (entry->isCombust) hindiReasons.emplace_back("अस्त");
        if (entry->position.isRetrograde) hindiReasons.emplace_back("वक्री");
        state.push_back(
            { *weakness, "कमज़ोर " + hindiName + ": " + answer_text::join(hindiReasons, ", ") });
    } else {
        // The remedies are still given for a planet that is not weak, so this line explains what
        // they are for.
        state.push_back(
            { name + " is not weakened in this chart: the remedies strengthen what it gives.",
                hindiName + " इस कुंडली में कमज़ोर नहीं है: उपाय उसके शुभ फल को बढ़ाते हैं।" });
    }
    const std::string stateText = answer_text::pairedLines(state, locale);
    // The gemstone and mantra are the same strings in both languages; only their labels and the
    // guidance are translated.
    return composeReply(intro,
        { section("Chart fact", stateText, locale),
            section("Remedies",
                answer_text::pairedBullets(
                    { { "Gem: " + remedy.gemstone, "रत्न: " + remedy.gemstone },
                        { "Mantra: " + remedy.mantra, "मंत्र: " + remedy.mantra } },
                    locale),
                locale),
            section("Guidance",
                pair("Wear a gemstone only after a Jyotishi has checked the whole chart; the "
                     "mantra and charity on the planet's day suit everyone.",
                    "रत्न केवल पूरी कुंडली जांच के बाद पहनें; मंत्र और ग्रह के दिन दान सबके लिए उपयुक्त है।",
                    locale),
                locale) });
}

ChartAnswer answerGemstones(const GuruChartContext& context, engine::InterpretationLocale locale,
    const std::optional<app::RemedyLog>& remedyLog, GuruReplyDetail detail)
{
    const auto stones = engine::GemstoneAdvisor().recommend(context.chart);
    const auto beads = engine::RudrakshaAdvisor().recommend(context.chart);
    // Both lists must be empty for this short reply, which has no cards, no intro and no streak.
    // Beads alone are enough for a full answer.
    if (stones.empty() && beads.empty()) {
        return { {},
            pair("No gemstone recommendations available for this chart.",
                "इस कुंडली के लिए रत्न सुझाव उपलब्ध नहीं।", locale) };
    }
    ChartAnswer answer;
    std::vector<std::string> stoneLines;
    // The three numbers are the limits for the reply detail levels, and the cards follow the same
    // limit because they are made in this loop.
    for (std::size_t i = 0; i < firstOf(stones, answer_text::byDetail(detail, 2, 3, 5)); ++i) {
        const auto& stone = stones[i];
        std::string line = "• " + stone.title + ": " + stone.stone + " (" + stone.planet + ")";
        std::vector<std::string> wear;
        // Going through pointers avoids copying the strings. Blank parts are skipped so that no
        // stray separator appears: a finger and a day without a metal give "finger · day".
        for (const auto* part : { &stone.finger, &stone.metal, &stone.day })
            if (!part->empty()) wear.push_back(*part);
        if (!wear.empty()) line += "\n  Wear: " + answer_text::join(wear, " · ");
        stoneLines.push_back(std::move(line));
        std::vector<std::string> wearing;
        // The card carries finger and day but not the metal, which is found in the text alone.
        for (const auto* part : { &stone.finger, &stone.day })
            if (!part->empty()) wearing.push_back(*part);
        answer.cards.push_back(GuruGemstoneCard {
            stone.stone, stone.planet, answer_text::join(wearing, " · "), stone.title });
    }
    std::vector<std::string> beadLines;
    // Beads appear in the text only; no card is made for them.
    for (std::size_t i = 0; i < firstOf(beads, answer_text::byDetail(detail, 1, 2, 3)); ++i) {
        const auto& bead = beads[i];
        beadLines.push_back(
            "• " + std::to_string(bead.mukhi) + "-mukhi (" + bead.planet + "): " + bead.benefit);
    }
    // The Lagna lord is worked out from the ascendant: its longitude gives the sign, and the sign
    // gives its ruler. An ascendant at 95° lies in the fourth sign, Cancer, so the lord is the
    // Moon.
    const std::string lord = std::string(engine::displayName(
        answer_text::signLord(engine::signIndexOfLongitude(context.chart.houses.ascendant))));
    std::vector<std::string> sections { section("Chart fact",
        pair("Lagna lord " + lord + " — wearable stones from classical mapping:",
            "लग्न स्वामी " + lord + " — शास्त्रीय रत्न सुझाव:", locale),
        locale) };
    if (!stoneLines.empty())
        sections.push_back(section("Remedies", answer_text::join(stoneLines, "\n\n"), locale));
    if (!beadLines.empty())
        sections.push_back(section("Guidance", answer_text::join(beadLines), locale));
    if (const std::string streak = remedyStreakLine(remedyLog, locale); !streak.empty())
        sections.push_back(section("Guidance", streak, locale));
    // The detail is used twice, first for the limits above and again by composeReply for the whole
    // text.
    answer.text
        = composeReply(chartIntro(context.profile.name, locale), sections, std::nullopt, detail);
    return answer;
}

std::string answerLalKitab(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const auto analysis = engine::LalKitabEngine().analyse(context.chart, locale);
    std::vector<std::string> debts;
    // Converted once so that it compares with size() without mixing signed and unsigned values.
    const auto debtCount = static_cast<std::size_t>(answer_text::byDetail(detail, 2, 4, 6));
    for (const auto& debt : analysis.debts) {
        // Inactive debts are skipped before the limit is tested, so the limit counts active ones;
        // that is why firstOf does not fit here. With a limit of 2 and the order inactive, active,
        // active, active, the second and third are shown and the loop stops at the fourth.
        if (!debt.isActive) continue;
        if (debts.size() == debtCount) break;
        debts.push_back("• " + engine::localizedName(debt.name, locale) + ": " + debt.detail);
    }
    std::vector<std::string> seva;
    const auto& remedies = analysis.sevaRemedies;
    // Taken in the engine's order, with no filter, unlike the debts.
    for (std::size_t i = 0; i < firstOf(remedies, answer_text::byDetail(detail, 2, 3, 5)); ++i)
        seva.push_back("• " + remedies[i].title + ": " + remedies[i].remedy);
    std::vector<std::string> placements;
    const auto& rows = analysis.placements;
    for (std::size_t i = 0; i < firstOf(rows, answer_text::byDetail(detail, 2, 4, 7)); ++i) {
        placements.push_back("• " + rows[i].planet + " · House " + std::to_string(rows[i].house)
            + ": " + rows[i].theme);
    }
    // Having no active debt is a finding in itself, so it gets a sentence instead of an empty
    // section.
    const std::string debtText = debts.empty()
        ? pair("No active Lal Kitab debts flagged.", "कोई सक्रिय ऋण नहीं मिला।", locale)
        : answer_text::join(debts);
    return composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", answer_text::join(placements), locale),
            section("Meaning", debtText, locale),
            section("Remedies", answer_text::join(seva), locale) },
        std::nullopt, detail);
}

} // namespace velari::assistant
