/*
 * Recognises a question about a planetary state and lists the chart's planets that are in it. The
 * States table serves both halves: planetStateAsked scans its words to pick a PlanetState, and
 * answerPlanetsInState goes from that value back to the same row for the phrases it prints. The
 * chart test sits apart from the wording, in inState, so a new state needs an enumerator, a table
 * row and a case there. The answer is one fact card plus a reply with a single section.
 */
#include "assistant/answers/planet_state_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/text/hindi_names.h"

#include <array>
#include <string_view>

namespace velari::assistant {

namespace {

    struct StateWords {
        PlanetState state;
        // Unfilled slots are empty views, so a search has to skip them; a row holds at most eight
        // spellings.
        std::array<std::string_view, 8> words; // "" ends the list
        // Has to read on after "is", "are" and "Planets ", as in "2 planets are exalted" or
        // "Planets in their own sign".
        std::string_view en; // "exalted"
        std::string_view hi;
    };

    // Own sign before exalted, so that "own sign" is not read as a sign
    // question; the Hindi words as almanacs print them.
    constexpr std::array<StateWords, 5> States { {
        { PlanetState::ownSign,
            { "own sign", "own signs", "swarashi", "swagrahi", "svagrahi", "स्वराशि", "स्वगृही" },
            "in their own sign", "स्वराशि में" },
        { PlanetState::exalted, { "exalted", "exaltation", "uchch", "uchcha", "uccha", "उच्च" },
            "exalted", "उच्च" },
        { PlanetState::debilitated,
            { "debilitated", "debilitation", "neech", "neecha", "nich", "नीच" }, "debilitated",
            "नीच" },
        { PlanetState::retrograde, { "retrograde", "retro", "vakri", "vakra", "वक्री" },
            "retrograde", "वक्री" },
        { PlanetState::combust, { "combust", "combustion", "asta", "ast", "अस्त" }, "combust",
            "अस्त" },
    } };

    const StateWords& wordsOf(PlanetState state)
    {
        for (const StateWords& row : States)
            if (row.state == state) return row;
        // All five enumerators have a row, so this is reached just for a value outside the enum,
        // where it still gives a valid reference.
        return States.front();
    }

    bool inState(const engine::ChartPlanet& planet, PlanetState state)
    {
        switch (state) {
        case PlanetState::exalted:
            return planet.dignity == engine::PlanetaryDignity::exalted;
        case PlanetState::debilitated:
            return planet.dignity == engine::PlanetaryDignity::debilitated;
        case PlanetState::ownSign:
            // Moolatrikona counts as own sign here. Dignity holds a single value, so a planet
            // marked moolaTrikona would otherwise match none of the three dignity states.
            return planet.dignity == engine::PlanetaryDignity::ownSign
                || planet.dignity == engine::PlanetaryDignity::moolaTrikona;
        case PlanetState::retrograde:
            // Motion and combustion are read apart from dignity, so the same planet can be listed
            // as exalted for one question and as retrograde for another.
            return planet.position.isRetrograde;
        case PlanetState::combust:
            return planet.isCombust;
        }
        return false;
    }

} // namespace

std::optional<PlanetState> planetStateAsked(const std::string& question)
{
    const std::string normalised = normaliseQuery(question);
    // The first row with a matching word decides, so "exalted or retrograde planets" gives
    // exalted, the earlier row.
    for (const StateWords& row : States)
        for (std::string_view word : row.words)
            if (!word.empty() && containsWholeWord(normalised, word)) return row.state;
    return std::nullopt;
}

ChartAnswer answerPlanetsInState(
    const GuruChartContext& context, PlanetState state, engine::InterpretationLocale locale)
{
    const StateWords& words = wordsOf(state);
    std::vector<answer_text::LinePair> found;
    std::vector<std::string> names;
    for (const engine::Planet planet : engine::ClassicalPlanets) {
        const engine::ChartPlanet* entry = context.chart.planetEntry(planet);
        // A planet without an entry in the chart is passed over like one that is not in the state.
        if (entry == nullptr || !inState(*entry, state)) continue;
        const std::string name(engine::displayName(planet));
        const std::string sign = answer_text::signOf(entry->longitude());
        const std::string house = std::to_string(entry->house);
        found.push_back({ name + " in " + sign + ", house " + house,
            std::string(engine::hindiPlanetName(planet)) + " " + engine::hindiName(sign)
                + " राशि में, भाव " + house });
        names.push_back(name);
    }
    const std::string en(words.en);
    const std::string hi(words.hi);
    const std::string count = std::to_string(found.size());
    ChartAnswer answer;
    const std::string title = "Planets " + en;
    // Added before the empty check so that both outcomes carry a card: "None" with no names, or
    // the count with the names, which stay English in either locale.
    answer.cards.emplace_back(
        GuruFactCard { title, found.empty() ? "None" : count, answer_text::join(names, ", ") });
    if (found.empty()) {
        answer.text = composeReply(chartIntro(context.profile.name, locale),
            { section("Chart fact",
                answer_text::pair("No planet is " + en + " in this chart.",
                    "इस कुंडली में कोई ग्रह " + hi + " नहीं है।", locale),
                locale) });
        return answer;
    }
    const std::string lead = answer_text::pair(
        count + (found.size() == 1 ? " planet is " : " planets are ") + en + " in this chart:",
        "इस कुंडली में " + count + " ग्रह " + hi + " हैं:", locale);
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", lead + "\n" + answer_text::pairedBullets(found, locale), locale) });
    return answer;
}

} // namespace velari::assistant
