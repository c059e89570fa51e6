// The answers the everyday phrasings reach: a life event's likely periods,
// one planet's remedies and the running mahadasha in detail.

#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/remedy_answers.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "tests/assistant/answers/answer_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velari::assistant {
namespace {

    using engine::InterpretationLocale;
    using engine::Planet;
    using testing::ChartBuilder;
    using testing::contextOf;

    // Keeps the lines that begin with a bullet at the first byte. Headings and indented
    // continuation lines are dropped, so the size of the result is the number of bullets.
    std::vector<std::string> bulletLines(const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("• ", 0) == 0) out.push_back(line);
        return out;
    }

    // Aries rising: the 7th house is Libra, whose lord Venus is also the
    // karaka of marriage; Jupiter sits in the 7th.
    GuruChartContext ariesRising()
    {
        // The first value is the ascendant, 15° of Aries. At 30° a sign, the Moon at 100° is in
        // Cancer, Jupiter at 195° is in Libra and Venus at 40° is in Taurus.
        return contextOf(ChartBuilder(15.0)
                             .planet(Planet::moon, 100.0)
                             .planet(Planet::jupiter, 195.0)
                             .planet(Planet::venus, 40.0)
                             .build());
    }

    TEST(EventTiming, MarriageListsOnlyPeriodsOfItsSignificators)
    {
        const GuruChartContext context = ariesRising();
        const engine::CivilDateTime now { 2026, 6, 15, 12, 0, 0, 0 };
        // A fixed present moment keeps the listed periods the same whenever the test is run.
        const ChartAnswer answer = answerEventTiming(
            context, "marriage", now, InterpretationLocale::en, GuruReplyDetail::detailed);
        EXPECT_NE(
            answer.text.find("7th house: Libra, lord Venus; karaka Venus"), std::string::npos);
        EXPECT_NE(answer.text.find("In the house: Jupiter"), std::string::npos);
        const auto lines = bulletLines(answer.text);
        // An empty list would let the loop below pass without checking anything, so it is ruled
        // out first.
        ASSERT_FALSE(lines.empty());
        // Bullets and cards describe the same periods, one card to a bullet.
        ASSERT_EQ(lines.size(), answer.cards.size());
        // Venus qualifies as lord and karaka, Jupiter as the planet in the house. A bullet naming
        // neither would be a period with no tie to the 7th house.
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            EXPECT_TRUE(line.find("Venus") != std::string::npos
                || line.find("Jupiter") != std::string::npos);
        }
        // Career reads the 10th: Capricorn, Saturn's.
        const ChartAnswer career = answerEventTiming(
            context, "career", now, InterpretationLocale::en, GuruReplyDetail::balanced);
        // Counting from Aries as 1, the 10th sign is Capricorn. Saturn is both its lord and the
        // karaka, so the two names agree here as they do for marriage.
        EXPECT_NE(career.text.find("10th house: Capricorn, lord Saturn; karaka Saturn"),
            std::string::npos);
    }

    TEST(PlanetRemedy, NamesThePlanetsGemAndMantraAndItsStateInTheChart)
    {
        const GuruChartContext context = ariesRising();
        const std::string text = answerPlanetRemedy(context, "jupiter", InterpretationLocale::en);
        EXPECT_NE(text.find("Jupiter · Libra · House 7"), std::string::npos);
        EXPECT_NE(text.find("Gem: Yellow Sapphire (Pukhraj)"), std::string::npos);
        EXPECT_NE(text.find("Mantra: Om Graam Greem Graum Sah Gurave Namah"), std::string::npos);
        // In Hindi the label is translated while the gem keeps its English and romanised names.
        const std::string hindi = answerPlanetRemedy(context, "saturn", InterpretationLocale::hi);
        EXPECT_NE(hindi.find("रत्न: Blue Sapphire (Neelam)"), std::string::npos);
    }

    TEST(RunningDasha, TheFollowUpListsTheNineAntardashasOfTheRunningMahadasha)
    {
        // A copy that can be changed, because the test fills in the dasha insights itself further
        // down.
        GuruChartContext context = ariesRising();
        const engine::CivilDateTime now { 2026, 6, 15, 12, 0, 0, 0 };
        // The expected periods come from the calculator and the same birth time, so no lord or
        // date has to be written into the test.
        const auto timeline = engine::VimshottariDashaCalculator().dashaTimeline(
            context.chart, context.profile.birthDateTime);
        // Both pointers refer to elements of the timeline, which must stay alive and unchanged
        // while they are used.
        const engine::DashaPeriod* maha = nullptr;
        const engine::DashaPeriod* antar = nullptr;
        for (const auto& period : timeline) {
            // The start is included and the end is not, so at the instant where one period gives
            // way to the next, only the later one counts as running.
            const bool running = !(now < period.start) && now < period.end;
            // The timeline is one flat list with the levels mixed, so the level has to be checked
            // along with the dates.
            if (running && period.level == engine::DashaLevel::maha) maha = &period;
            if (running && period.level == engine::DashaLevel::antar) antar = &period;
        }
        ASSERT_NE(maha, nullptr);
        ASSERT_NE(antar, nullptr);
        context.insights.dashaSummary = "Running dasha: " + maha->lord + " Maha";
        context.insights.dashaRows = {
            { maha->lord, "Maha", maha->start, maha->end, "theme", {} },
            { antar->lord, "Antar", antar->start, antar->end, "theme", {} },
        };
        // The last argument separates the first answer from the follow-up. Everything else is
        // equal, so any difference in the text comes from it.
        const std::string first = answerRunningDasha(
            context, InterpretationLocale::en, GuruReplyDetail::balanced, false);
        const std::string more = answerRunningDasha(
            context, InterpretationLocale::en, GuruReplyDetail::balanced, true);
        EXPECT_NE(more, first);
        const auto header = "Antardashas of the " + maha->lord + " mahadasha:\n";
        const auto at = more.find(header);
        ASSERT_NE(at, std::string::npos);
        // Cutting the text at the heading leaves out the bullets of the dasha rows above it, which
        // would otherwise spoil the count of nine.
        const auto antars = bulletLines(more.substr(at));
        // A mahadasha has nine antardashas, its own lord's first.
        ASSERT_EQ(antars.size(), 9u);
        // rfind with position 0 tests for a prefix: the first bullet must begin with the
        // mahadasha's own lord.
        EXPECT_EQ(antars.front().rfind("• " + maha->lord + ":", 0), 0u);
        int running = 0;
        for (const auto& line : antars)
            running += line.find("(running)") != std::string::npos ? 1 : 0;
        // Exactly one: none would mean the present period was missed, and two would mean that
        // neighbouring periods overlap.
        EXPECT_EQ(running, 1);
    }

} // namespace
} // namespace velari::assistant
