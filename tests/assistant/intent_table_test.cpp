#include "assistant/intent_table.h"

#include "assistant/answer_routing.h"
#include "assistant/intent_parser.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace velari::assistant {
namespace {

    using F = AnswerFamily;

    GuruRequest chartRequest(ChatIntentType intent)
    {
        GuruRequest request;
        request.match.type = intent;
        request.services.zones = velari::test::testPlaceZones();
        request.question = std::string(app::enumName(intent));
        request.kundli = app::testing::sampleProfile("me", "Asha");
        GuruChartContext context;
        context.profile = *request.kundli;
        request.chartContext = context;
        return request; // no engine: an answer about the sky stops at once
    }

    TEST(IntentTable, EachFamilyAnswersExactlyTheIntentsItsRowsName)
    {
        for (const IntentRow& row : intentRows()) {
            const GuruRequest request = chartRequest(row.intent);
            SCOPED_TRACE(request.question);
            EXPECT_EQ(answerFromNatalChart(request).has_value(), row.family == F::natalChart);
            if (row.family == F::timeAndPlace)
                EXPECT_THROW((void)answerFromTimeAndPlace(request), std::logic_error);
            else
                EXPECT_FALSE(answerFromTimeAndPlace(request).has_value());
        }
    }

    TEST(IntentTable, RowsLookUpByTheirIntent)
    {
        ASSERT_EQ(intentRows().size(), engine::enumCount<ChatIntentType>());
        for (const ChatIntentType intent : engine::enumValues<ChatIntentType>())
            EXPECT_EQ(intentRow(intent).intent, intent);
        // Only the four questions that name no date of their own get a picker.
        std::vector<ChatIntentType> dated;
        for (const IntentRow& row : intentRows())
            if (row.datePrompt) dated.push_back(row.intent);
        using I = ChatIntentType;
        EXPECT_EQ(dated,
            (std::vector<I> { I::myDateForecast, I::myPanchang, I::myFestival, I::myVarshaphal }));
        // A link to a page of the Analysis tab comes with the page.
        for (const IntentRow& row : intentRows()) {
            if (!row.analysisTab) continue;
            EXPECT_NE(
                std::find(row.deepLinks.begin(), row.deepLinks.end(), GuruDeepLink::chartAnalysis),
                row.deepLinks.end())
                << app::enumName(row.intent);
        }
    }

    // A chip the parser reads as "tell me more" asks after an answer the
    // kundli gave, so the table says which, and a reply without a kundli
    // leaves it out by that, not by its words.
    TEST(IntentTable, EveryFollowUpChipSaysWhichAnswerItFollows)
    {
        const GuruIntentParser parser;
        int followUps = 0;
        for (const IntentRow& row : intentRows())
            for (const ChipList* chips : { &row.chips, &row.chipsWithoutKundli })
                for (const Chip& chip : *chips) {
                    if (parser.parse(chip.text).best.type != ChatIntentType::followUp) continue;
                    ++followUps;
                    EXPECT_TRUE(chip.subject == ChipSubject::chartFollowUp
                        || chip.subject == ChipSubject::firstDosha)
                        << chip.text;
                }
        EXPECT_GE(followUps, 2);
    }

    TEST(IntentTable, AChipListOfTheTableHoldsWhatItWasGiven)
    {
        constexpr ChipList chips { "a", "b" };
        static_assert(chips.size() == 2);
        EXPECT_EQ(std::string(chips.begin()->text), "a");
        EXPECT_TRUE(ChipList {}.empty());
    }

    // Among equal scores the earlier phrasing wins, so no two phrasings may share
    // a rank: their order would be left to the sort.
    TEST(IntentTable, EveryPhrasingHasARankOfItsOwn)
    {
        std::map<int, std::string> seen;
        for (const IntentRow& row : intentRows())
            for (const Phrasing& phrasing : row.phrasings) {
                const auto [at, added]
                    = seen.emplace(phrasing.rank, std::string(app::enumName(row.intent)));
                EXPECT_TRUE(added)
                    << "rank " << phrasing.rank << " of " << app::enumName(row.intent)
                    << " is also " << at->second << "'s";
            }
    }

} // namespace
} // namespace velari::assistant
