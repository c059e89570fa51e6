/*
 * Answers questions about doshas and yogas from the insights of the selected kundli, with the
 * dosha knowledge table as the second source. A slot in the intent match leads to the detail of
 * one dosha or yoga; without it the reply is a list whose length follows the requested detail.
 * Chart entries are found by turning their display names into keys and comparing these with the
 * slot. Each reply that carries findings is put together by composeReply from an intro, which
 * tells chart results from classical knowledge, and labelled sections.
 */
#include "assistant/answers/dosha_yoga_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/answers/remedy_answers.h"
#include "assistant/reply_composer.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/interpretation/insight_rows.h"

#include <algorithm>
#include <array>

namespace velari::assistant {

namespace {

    using answer_text::pair;

    std::string bullets(const std::vector<std::string>& items)
    {
        std::vector<std::string> lines;
        for (const auto& item : items)
            lines.push_back(bullet(item));
        return answer_text::join(lines);
    }

    // Returns a pointer into the context's insights, so it is valid only while that context lives
    // and its dosha list is unchanged. Null means that the chart does not carry the dosha, and
    // callers then turn to the knowledge table.
    const engine::DoshaInsight* chartDosha(const GuruChartContext& context, std::string_view key)
    {
        for (const auto& dosha : context.insights.doshas)
            if (engine::doshaKey(dosha.result.name) == key) return &dosha;
        return nullptr;
    }

    std::string lifeAreaNames(
        const std::vector<engine::LifeArea>& areas, std::string_view separator)
    {
        std::vector<std::string> names;
        for (const auto area : areas)
            names.emplace_back(engine::enumName(area));
        return answer_text::join(names, separator);
    }

} // namespace

// Gives the display name for a yoga that may be absent from the chart, where no insight is at hand
// to supply it. The keys must be spelled as the yoga slot spells them; an unlisted key gives an
// empty string, which answerYogas takes as nothing to report.
std::string yogaNameOfSlot(std::string_view slot)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Names { {
        { "gajakesari", "Gajakesari Yoga" },
        { "raj_yoga", "Raj Yoga" },
        { "budha_aditya", "Budha-Aditya Yoga" },
        { "dhana_yoga", "Dhana Yoga" },
    } };
    for (const auto& [key, name] : Names)
        if (key == slot) return std::string(name);
    return {};
}

ChartAnswer answerDoshas(const GuruChartContext& context, const IntentMatch& match,
    engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    // A named dosha gets the detailed text alone, with no cards, whether or not the chart carries
    // it.
    if (const auto key = match.slot(slot_name::dosha))
        return { {}, answerDoshaDetail(context, *key, locale) };
    const auto& doshas = context.insights.doshas;
    const std::string intro = chartIntro(context.profile.name, locale);
    if (doshas.empty()) {
        return { {},
            composeReply(intro,
                { pair("No major doshas were detected in this chart. Classical texts still "
                       "recommend reviewing with a qualified Jyotishi for nuance.",
                    "इस कुंडली में कोई प्रमुख दोष नहीं मिला। सूक्ष्म विवरण के लिए योग्य ज्योतिषी से "
                    "परामर्श करें।",
                    locale) }) };
    }
    ChartAnswer answer;
    // The limit is cast because std::min needs both arguments to have one type. With 3 doshas and
    // a limit of 5 it gives 3, which keeps the index below within the list.
    const auto listed
        = std::min(doshas.size(), static_cast<std::size_t>(answer_text::byDetail(detail, 2, 5, 8)));
    std::vector<std::string> blocks;
    for (std::size_t i = 0; i < listed; ++i) {
        const auto& dosha = doshas[i];
        std::string block = "• " + dosha.result.name + "\n  " + dosha.meaning;
        std::vector<std::string> remedies;
        // At most two remedies per dosha keep the list short; answerDoshaDetail gives them in
        // full.
        for (std::size_t r = 0; r < std::min<std::size_t>(2, dosha.remedies.size()); ++r)
            remedies.push_back("  – " + dosha.remedies[r]);
        // The guard keeps a dosha without remedies from ending in a stray line break.
        if (!remedies.empty()) block += "\n" + answer_text::join(remedies);
        blocks.push_back(std::move(block));
        // Cards are added in the same loop as the text blocks, so both show the same doshas in the
        // same order.
        answer.cards.push_back(GuruDoshaCard { dosha.result.name, true, dosha.meaning });
    }
    const std::string count = std::to_string(doshas.size());
    answer.text = composeReply(intro,
        { section("Chart fact",
              pair(count + " dosha(s) noted in your chart:", "आपकी कुंडली में " + count + " दोष मिले:",
                  locale),
              locale),
            section("Meaning", answer_text::join(blocks, "\n\n"), locale) });
    return answer;
}

// Tries the chart first, then the knowledge table, and ends with a plain sentence when neither
// knows the key. The intro follows the source: the chart's for the first, the classical one for
// the second.
std::string answerDoshaDetail(
    const GuruChartContext& context, std::string_view doshaKey, engine::InterpretationLocale locale)
{
    if (const auto* dosha = chartDosha(context, doshaKey)) {
        std::vector<std::string> lines { section("Chart fact",
                                             dosha->result.name + "\n" + dosha->meaning, locale),
            section("Meaning", dosha->effects, locale) };
        // Remedies and cancellation can be empty in a chart insight, and their sections are then
        // left out so that no heading stands without a body.
        if (!dosha->remedies.empty())
            lines.push_back(section("Remedies", bullets(dosha->remedies), locale));
        if (!dosha->cancellation.empty())
            lines.push_back(section("Cancellation", dosha->cancellation, locale));
        return composeReply(chartIntro(context.profile.name, locale), lines);
    }
    // Reached only when the chart lacks the dosha, which is why the reply opens by saying that it
    // is not prominent before it explains it in general.
    const auto knowledge = engine::doshaKnowledge(doshaKey, locale);
    if (!knowledge)
        return pair("Could not find details for that dosha.", "उस दोष का विवरण नहीं मिला।", locale);
    const std::string& name = context.profile.name;
    return composeReply(classicalIntro(locale),
        { pair("This dosha is not prominent in " + name + "'s chart.",
              "यह दोष " + name + " की कुंडली में प्रमुख नहीं है।", locale),
            section("Meaning", knowledge->meaning + "\n\n" + knowledge->effects, locale),
            section("Remedies", bullets(knowledge->remedies), locale),
            section("Cancellation", knowledge->cancellation, locale) });
}

std::string answerDoshaRemedy(const IntentMatch& match,
    const std::optional<GuruChartContext>& context, engine::InterpretationLocale locale,
    const std::optional<app::RemedyLog>& remedyLog)
{
    const auto key = match.slot(slot_name::dosha);
    if (!key) {
        return pair("Please name a dosha — e.g. \"Remedy for manglik\" or \"Kaal sarp upay.\"",
            "कृपया दोष का नाम बताएं — जैसे \"मांगलिक उपाय\" या \"कालसर्प निवारण।\"", locale);
    }
    // Read before the sources are tried because both replies can end up showing it. An empty line
    // means there is nothing to show, and no Guidance section is added.
    const std::string streak = remedyStreakLine(remedyLog, locale);
    if (context) {
        const auto* dosha = chartDosha(*context, *key);
        // A dosha that is in the chart but lists no remedies falls through to the knowledge table,
        // just as an absent one or a missing chart does. Without the second test such a dosha
        // would get an empty Remedies section.
        if (dosha != nullptr && !dosha->remedies.empty()) {
            std::vector<std::string> lines { section(
                "Remedies", dosha->result.name + ":\n" + bullets(dosha->remedies), locale) };
            if (!streak.empty()) lines.push_back(section("Guidance", streak, locale));
            return composeReply(chartIntro(context->profile.name, locale), lines);
        }
    }
    const auto knowledge = engine::doshaKnowledge(*key, locale);
    if (!knowledge)
        return pair(
            "No remedy catalog found for that dosha.", "उस दोष के लिए उपाय सूची नहीं मिली।", locale);
    std::vector<std::string> lines { section("Remedies", bullets(knowledge->remedies), locale) };
    if (!streak.empty()) lines.push_back(section("Guidance", streak, locale));
    lines.push_back(section("Cancellation", knowledge->cancellation, locale));
    return composeReply(classicalIntro(locale), lines);
}

// A yoga named in the slot and present in the chart is answered in detail and ends the function.
// Otherwise the list of found yogas follows, opened by a line on the missing yoga if its slot has
// a known name.
std::string answerYogas(const GuruChartContext& context, const IntentMatch& match,
    engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const auto& yogas = context.insights.yogas;
    const std::string intro = chartIntro(context.profile.name, locale);
    // A named yoga the chart lacks is said before the list.
    std::string missing;
    if (const auto key = match.slot(slot_name::yoga)) {
        for (const auto& yoga : yogas) {
            if (engine::yogaKey(yoga.result.name) != *key) continue;
            std::vector<std::string> lines { section("Chart fact",
                                                 yoga.result.name + "\n" + yoga.condition, locale),
                section("Meaning", yoga.effects, locale) };
            if (!yoga.lifeAreas.empty()) {
                std::vector<std::string> areas;
                for (const auto area : yoga.lifeAreas)
                    areas.push_back(bullet(std::string(engine::enumName(area))));
                lines.push_back(
                    section("Guidance", "Life areas:\n" + answer_text::join(areas), locale));
            }
            return composeReply(intro, lines);
        }
        // A slot key without a display name leaves the note empty, and the reply becomes the
        // ordinary list.
        if (const std::string name = yogaNameOfSlot(*key); !name.empty()) {
            missing = pair(name + " is not among the yogas found in this chart.",
                name + " इस कुंडली के योगों में नहीं मिला।", locale);
        }
    }
    // Both lines are kept when a named yoga is missing and the chart has none at all: first the
    // answer to the question asked, then the general finding.
    if (yogas.empty()) {
        const std::string none = pair("No classical yogas were detected. Many charts express "
                                      "strongly through house lords and dashas.",
            "कोई शास्त्रीय योग नहीं मिला। कई कुंडलियाँ भावेश और दशा से फल देती हैं।", locale);
        return composeReply(intro, { missing.empty() ? none : missing + "\n" + none });
    }
    const auto listed
        = std::min(yogas.size(), static_cast<std::size_t>(answer_text::byDetail(detail, 3, 6, 10)));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < listed; ++i) {
        const auto& yoga = yogas[i];
        std::string line = "• " + yoga.result.name;
        if (!yoga.lifeAreas.empty()) line += " (" + lifeAreaNames(yoga.lifeAreas, ", ") + ")";
        lines.push_back(line + ": " + yoga.condition);
    }
    const std::string count = std::to_string(yogas.size());
    // A list cut to the reply's length says so, so that the count and the
    // list agree.
    const std::string shown = std::to_string(listed);
    // With 7 yogas and a limit of 6 the line reads "7 yoga(s) found; showing 6:"; with 4 yogas
    // nothing is cut and it reads "4 yoga(s) found:".
    std::string fact = listed == yogas.size()
        ? pair(count + " yoga(s) found:", count + " योग मिले:", locale)
        : pair(count + " yoga(s) found; showing " + shown + ":",
            count + " योग मिले; " + shown + " दिखाए गए:", locale);
    if (!missing.empty()) fact = missing + "\n" + fact;
    return composeReply(intro,
        { section("Chart fact", fact, locale),
            section("Meaning", answer_text::join(lines), locale) });
}

} // namespace velari::assistant
