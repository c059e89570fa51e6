/*
 * Checks the muhurta scan and the marriage timing answers against a fake sky, which returns the
 * windows or days a test puts in and records what it was asked. Each test fills the sky, calls the
 * answer function, then looks at the text, the cards and the recorded request. The same sky is
 * reused within a test, so later checks depend on what was last assigned to it. Both tests end
 * with an empty result and then a missing one, which must give different messages.
 */
#include "assistant/answers/muhurta_answers.h"

#include "tests/app/sample_profiles.h"
#include "tests/assistant/answer_test_support.h"
#include "tests/assistant/fake_sky.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using engine::CivilDate;
    using engine::InterpretationLocale;

    using testing::has;
    using testing::March10;
    using testing::question;

    // A window of a day; 00:30 UTC is 06:00 at +05:30.
    engine::MuhurtaWindow window(int day, const char* name, int hourUtc)
    {
        engine::MuhurtaWindow w;
        w.date = { 2026, 3, day };
        w.period.name = name;
        // Hour 4 gives 04:30 UTC, shown as 10:00 AM, and the 90 minutes end it at 11:30 AM. Hours
        // up to 17 keep the local start on the given day; 18 would already be midnight of the
        // next.
        w.period.start = engine::instantFromCivilUtc({ 2026, 3, day, hourUtc, 30, 0, 0 });
        w.period.end = w.period.start + std::chrono::minutes(90);
        return w;
    }

    TEST(MuhurtaScan, DaysRankedByTheirWindowsWithTheBonusCapped)
    {
        test::FakeSky sky;
        std::vector<engine::MuhurtaWindow> windows;
        // 11 March: nine Chal windows (1 + 1 each, bonus capped at 6): 24.
        for (int i = 0; i < 9; ++i)
            windows.push_back(window(11, "Chal", i));
        // 12 March: Amrit and Shubh (5 + 4 + bonus 2 = 11); 13 March the same.
        windows.push_back(window(12, "Shubh", 2));
        // Amrit is both later and added second on this day, yet it must be named as the best slot,
        // so the choice goes by quality and not by time or position.
        windows.push_back(window(12, "Amrit", 4));
        windows.push_back(window(13, "Amrit", 4));
        windows.push_back(window(13, "Shubh", 2));
        sky.windows = windows;
        // The nine Chal windows make 9 × 2 = 18, plus the capped 6. That puts 11 March above the
        // 11 points of the other days, though each of its windows is weaker.
        const AnswerResult answer = answerMuhurtaScan(
            sky, question({ { "dayCount", "40" }, { "purpose", "marriage" } }), "New Delhi");
        // 40 days were requested; the scan is limited to 30, and the reply names the limited
        // number.
        EXPECT_EQ(*sky.askedDays, 30);
        EXPECT_TRUE(has(answer.text,
            "Best marriage muhurta near New Delhi (next 30 days). Top day: Mar 11, 2026."))
            << answer.text;
        EXPECT_TRUE(
            has(answer.text, "• Mar 12, 2026 — Good\n  Best slot: 10:00 AM – 11:30 AM (Amrit)"));
        // Equal scores keep their date order.
        EXPECT_LT(answer.text.find("Mar 12, 2026 — Good"), answer.text.find("Mar 13, 2026 — Good"));
        EXPECT_TRUE(has(answer.text, "also review marriage muhurta with both kundlis"));
        // Must hold before the first card is read. That card is the top day, whose 24 points rate
        // as Strong where 11 rate as Good.
        ASSERT_EQ(answer.cards.size(), 3u);
        EXPECT_EQ(std::get<GuruMuhurtaCard>(answer.cards[0]).quality, "Strong");
        EXPECT_EQ(answerMuhurtaScan(sky, question({}, GuruReplyDetail::concise), "New Delhi")
                      .cards.size(),
            2u);
        // Recorded by the concise call just above, which had no dayCount slot and so used the
        // default of 14.
        EXPECT_EQ(*sky.askedDays, 14);
        // An empty list means the scan ran and found nothing; the reset further down means there
        // was no result at all.
        sky.windows = std::vector<engine::MuhurtaWindow> {};
        EXPECT_EQ(answerMuhurtaScan(sky, question({ { "dayCount", "7" } }), "New Delhi").text,
            "No auspicious muhurta windows found in the next 7 days for New Delhi.");
        sky.windows.reset();
        EXPECT_EQ(answerMuhurtaScan(sky, question(), "New Delhi").text,
            "Could not scan muhurta windows. Check city in Settings.");
    }

    TEST(MarriageTiming, PartnerByTheExactNameRuleAndDaysWithoutWindows)
    {
        using app::testing::sampleProfile;
        test::FakeSky sky;
        // One day has a rating, a window and a note, the other just a date, so the second shows
        // what the answer prints when those are absent.
        engine::MarriageMuhurtaDay good;
        good.date = { 2026, 3, 20 };
        good.rating = engine::MarriageMuhurtaRating::good;
        good.bestWindows = { window(20, "Amrit", 4) };
        good.note = "Favourable tithi";
        engine::MarriageMuhurtaDay bare;
        bare.date = { 2026, 3, 22 };
        sky.weddingDays = std::vector { good, bare };
        const std::vector<app::KundliProfile> profiles { sampleProfile("me", "Priya"),
            sampleProfile("p1", "Priya Sharma"), sampleProfile("p2", "Priya Verma") };
        const auto kundli = std::optional(profiles[0]);
        GuruChartContext context;
        context.profile = profiles[0];

        const AnswerResult answer
            = answerMarriageTiming(sky, question({ { "partnerHint", "priya sharma" } }), context,
                kundli, profiles, "New Delhi");
        // The hint is in lower case and the saved name is not, so the match ignores case.
        EXPECT_EQ(sky.askedPartner->profileName, "Priya Sharma");
        // Just the partner's chart is requested; the selected person's data is already in the
        // context.
        EXPECT_EQ(sky.chartsOf, std::vector<std::string> { "p1" });
        EXPECT_TRUE(has(answer.text,
            "Guidance:\nTop marriage muhurta days near New Delhi:\n\nMeaning:\n• Mar 20, 2026 — "
            "Good\n"
            "  Best slot: 10:00 AM – 11:30 AM (Amrit)\n  Favourable tithi\n\n• Mar 22, 2026 — "
            "Moderate\n  Best slot: —"));
        EXPECT_EQ(std::get<GuruMuhurtaCard>(answer.cards[1]).timeRange, "—");
        // "Priya" names only the selected kundli exactly; the two others both
        // contain it: no partner.
        (void)answerMarriageTiming(
            sky, question({ { "partnerHint", "priya" } }), context, kundli, profiles, "New Delhi");
        EXPECT_FALSE(sky.askedPartner->profileName);
        // A partner id equal to the selected kundli's casts no partner chart.
        sky.chartsOf.clear();
        (void)answerMarriageTiming(
            sky, question({ { "partner", "me" } }), context, kundli, profiles, "New Delhi");
        // The list is cleared before this call because p1 was recorded earlier in the test.
        EXPECT_TRUE(sky.chartsOf.empty());
        // Also covers the call with no kundli, no chart context and no profiles, which must still
        // produce a reply. With no dayCount slot the span is 30 days here, not the 14 of the scan.
        sky.weddingDays = std::vector<engine::MarriageMuhurtaDay> {};
        EXPECT_EQ(
            answerMarriageTiming(sky, question(), std::nullopt, std::nullopt, {}, "New Delhi").text,
            "No auspicious marriage windows found in the next 30 days for New Delhi.");
        sky.weddingDays.reset();
        EXPECT_EQ(
            answerMarriageTiming(sky, question(), std::nullopt, std::nullopt, {}, "New Delhi").text,
            "Could not rank marriage muhurta days.");
    }

} // namespace
} // namespace velari::assistant
