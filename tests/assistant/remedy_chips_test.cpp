// The remedy chips under the dosha answer name only the doshas the chart has,
// under the detector's own names, and each routes to that dosha's remedy.

#include "assistant/guru_engine.h"
#include "assistant/intent_parser.h"
#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/yoga/dosha_detector.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/answers/answer_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velari::assistant {
namespace {

    using Texts = std::vector<std::string>;

    using K = engine::DoshaKind;

    // Takes the fixture's row for a name, then overwrites its kind and presence. Kind and name are
    // set apart, so a test can give a row a name that says nothing about its kind, as the last
    // test does with "renamed".
    engine::DoshaInsight detected(K kind, const std::string& name, bool present = true)
    {
        engine::DoshaInsight row = testing::doshaRow(name);
        row.result.kind = kind;
        row.result.present = present;
        return row;
    }

    // The chips of the dosha answer for a chart whose detector found these.
    Texts chipsFor(std::vector<engine::DoshaInsight> doshas)
    {
        // Offered questions go to an intent no chip names, so none is dropped
        // as a repeat.
        const GuruEngine guru([](const std::string&) {
            IntentMatch match;
            match.type = ChatIntentType::myLalKitab;
            return match;
        });
        // The match is filled in by hand, so the real parser has no part in building the chips.
        // The tests parse the finished chip texts with it afterwards.
        GuruRequest request;
        request.match.type = ChatIntentType::myDoshas;
        request.question = "Do I have any doshas?";
        request.kundli = app::testing::sampleProfile("me", "Asha");
        engine::ChartInsights insights;
        insights.doshas = std::move(doshas);
        request.chartContext = testing::contextOf({}, std::move(insights));
        return guru.dispatch(request).followUps;
    }

    Texts remedyChips(const Texts& chips)
    {
        // copy_if keeps the chips in their offered order, which the callers compare. rfind with
        // position 0 can match only at the start, so it is a prefix test: "Remedy for pitra dosha"
        // is kept and "Yogas in my chart" is not.
        Texts out;
        std::copy_if(chips.begin(), chips.end(), std::back_inserter(out),
            [](const std::string& chip) { return chip.rfind("Remedy for ", 0) == 0; });
        return out;
    }

    bool offers(const Texts& chips, const std::string& chip)
    {
        // Compares the whole text, so a chip that differs by one letter or its case counts as not
        // offered.
        return std::find(chips.begin(), chips.end(), chip) != chips.end();
    }

    TEST(RemedyChips, NameOnlyTheDoshasTheChartHas)
    {
        struct Case {
            const char* what;
            std::vector<engine::DoshaInsight> doshas;
            Texts remedies;
        };
        // The third case has three present doshas and expects two chips, so the row stops at two
        // and pitra falls out. Names are shortened on the way: "Manglik (Kuja Dosha) — Lagna"
        // becomes "manglik dosha", and "Sade Sati (natal reference)" loses its bracket but gains
        // no "dosha".
        const std::vector<Case> cases {
            { "Grahan alone", { detected(K::grahan, "Grahan Dosha") },
                { "Remedy for grahan dosha" } },
            { "absent ones are skipped",
                { detected(K::manglikFromLagna, "Manglik (Kuja Dosha) — Lagna", false),
                    detected(K::pitra, "Pitra Dosha") },
                { "Remedy for pitra dosha" } },
            { "the first two present, in the detector's order",
                { detected(K::manglikFromLagna, "Manglik (Kuja Dosha) — Lagna"),
                    detected(K::kaalSarp, "Kaal Sarp Yoga"), detected(K::pitra, "Pitra Dosha") },
                { "Remedy for manglik dosha", "Remedy for kaal sarp yoga" } },
            { "a name that says what it is keeps it",
                { detected(K::sadeSati, "Sade Sati (natal reference)") },
                { "Remedy for sade sati" } },
            { "none present", { detected(K::grahan, "Grahan Dosha", false) }, {} },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Texts chips = chipsFor(c.doshas);
            EXPECT_EQ(remedyChips(chips), c.remedies);
            // The rest of the row's chips stay.
            EXPECT_TRUE(offers(chips, "Yogas in my chart"));
            // Expected even in the "none present" case: this chip depends on there being a dosha
            // row at all, not on one being present.
            EXPECT_TRUE(offers(chips, "Tell me more about first dosha"));
        }
        // Without any dosha row there is no first dosha to tell more of.
        const Texts bare = chipsFor({});
        EXPECT_TRUE(remedyChips(bare).empty());
        EXPECT_FALSE(offers(bare, "Tell me more about first dosha"));
        EXPECT_TRUE(offers(bare, "Yogas in my chart"));
    }

    TEST(RemedyChips, EachOfferedRemedyAsksForItsOwnDosha)
    {
        const GuruIntentParser parser;
        // Grahan comes first here, so its chip must lead. Manglik counted from the Moon gives the
        // same wording as Manglik counted from the Lagna.
        const Texts chips = remedyChips(chipsFor({ detected(K::grahan, "Grahan Dosha"),
            detected(K::manglikFromMoon, "Manglik (Kuja Dosha) — Moon"),
            detected(K::kaalSarp, "Kaal Sarp Yoga") }));
        const std::vector<std::pair<std::string, std::string>> expected {
            { "Remedy for grahan dosha", "grahan" },
            { "Remedy for manglik dosha", "manglik" },
        };
        // An assertion that stops the test, because the loop indexes expected by the chip's
        // position and a longer chip list would read past its end.
        ASSERT_EQ(chips.size(), expected.size());
        for (std::size_t i = 0; i < chips.size(); ++i) {
            SCOPED_TRACE(chips[i]);
            EXPECT_EQ(chips[i], expected[i].first);
            const IntentMatch match = parser.parse(chips[i]).best;
            EXPECT_EQ(match.type, ChatIntentType::doshaRemedy);
            EXPECT_EQ(match.slot(slot_name::dosha), expected[i].second);
        }
        // Kaal Sarp is third in the list above and gets no chip there, so its text is parsed
        // directly. The slot holds the key "kaal_sarp", not the words of the chip.
        EXPECT_EQ(
            parser.parse("Remedy for kaal sarp yoga").best.slot(slot_name::dosha), "kaal_sarp");
    }

    // Every dosha the detector reports offers a remedy chip that the parser
    // reads as that dosha's remedy, whatever the dosha's display name says.
    TEST(RemedyChips, EveryDetectedDoshaOffersAChipForItsOwnRemedy)
    {
        const GuruIntentParser parser;
        // An empty chart is enough: the detector is expected to return a row for each dosha it
        // knows, present or not, and only kind and name are used below.
        const std::vector<engine::DoshaResult> doshas
            = engine::DoshaDetector().detectDoshas(engine::VedicChart {});
        ASSERT_EQ(doshas.size(), 10u);
        for (std::size_t i = 0; i < doshas.size(); ++i) {
            SCOPED_TRACE(doshas[i].name);
            // Ties each enumerator's value to its row's position. A dosha added in the middle of
            // either the enum or the detector's list has to go to the same place in the other.
            EXPECT_EQ(doshas[i].kind, static_cast<K>(i));
            // A lone row marked present, under a name that says nothing, so the chip's wording can
            // come only from the kind.
            const Texts chips = remedyChips(chipsFor({ detected(doshas[i].kind, "renamed") }));
            ASSERT_EQ(chips.size(), 1u);
            const IntentMatch match = parser.parse(chips.front()).best;
            EXPECT_EQ(match.type, ChatIntentType::doshaRemedy);
            // Rows 0 and 1 are the two Manglik kinds, which share the key of "manglik". From row 2
            // on, the expected key is derived from the detector's own name for the dosha.
            EXPECT_EQ(
                match.slot(slot_name::dosha), engine::doshaKey(i < 2 ? "manglik" : doshas[i].name));
        }
    }

} // namespace
} // namespace velari::assistant
