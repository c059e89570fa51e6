// The answers about one day and the offers beside a timing answer: a day's
// verdict for an undertaking from its limbs, a wedding day's slot that is
// already over, and the next steps of a "when will I" answer about a life
// event other than marriage.

#include "assistant/answers/day_verdict.h"
#include "assistant/answers/muhurta_answers.h"
#include "assistant/suggestions.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/answer_test_support.h"
#include "tests/assistant/fake_sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace velari::assistant {
namespace {

    using namespace std::chrono_literals;
    using testing::has;
    using testing::March10;
    using testing::question;

    // Builds a 90-minute slot, so a fixture states only its name and start. Rahu Kaal is made the
    // same way, which gives it the length of one choghadiya slot.
    engine::DayPeriod period(const char* name, engine::Instant start)
    {
        return engine::DayPeriod { name, "Day Choghadiya", start, start + 90min, true };
    }

    // 10 March 2026 at +05:30: sunrise 06:30, Rahu Kaal 15:30 - 17:00.
    engine::DayTimings dayTimings()
    {
        // 01:00 UTC plus 05:30 is 06:30 at the place. The offsets below are counted from this
        // instant.
        const engine::Instant sunrise = engine::instantFromCivilUtc({ 2026, 3, 10, 1, 0, 0, 0 });
        engine::DayTimings timings;
        // The slots start at 06:30, 08:00, 09:30 and 15:30 local time. The gap after Labh does no
        // harm, as the tests need one slot that is over, one that is ahead and one inside Rahu
        // Kaal.
        timings.choghadiya = { period("Amrit", sunrise), period("Udveg", sunrise + 90min),
            period("Labh", sunrise + 180min), period("Shubh", sunrise + 540min) };
        // The same start and length as the Shubh slot, so Rahu Kaal covers that slot completely.
        timings.rahukaal = period("Rahukaal", sunrise + 540min);
        return timings;
    }

    // The tithi's name is "T" plus its number, so an expected reason such as "Rikta tithi (T9)"
    // shows that the verdict quotes the name it was given.
    engine::Panchang day(int tithi, bool shukla, const char* nakshatra, const char* karana)
    {
        engine::Panchang panchang;
        panchang.tithi = { tithi, shukla, "T" + std::to_string(tithi) };
        panchang.nakshatra = nakshatra;
        panchang.karana = karana;
        // 03:30 UTC is 09:00 at the place: after the test's 08:30 and before Labh at 09:30. Moving
        // it past 09:30 would put the expected slot inside the Vishti rows' karana.
        panchang.karanaEnd = engine::instantFromCivilUtc({ 2026, 3, 10, 3, 30, 0, 0 });
        return panchang;
    }

    TEST(DayVerdict, AnAvoidedLimbDecidesAndTheBestWindowIsStillAhead)
    {
        // One limb at a time is changed from the favourable first row. The last row combines two:
        // Vishti alone gives withCare in the row before, so the avoid there comes from tithi 14,
        // while Vishti must still be listed among the reasons.
        const struct {
            engine::Panchang panchang;
            DayRating rating;
            const char* reason;
        } cases[] {
            { day(2, true, "Rohini", "Bava"), DayRating::favourable, "fixed (dhruva)" },
            { day(9, true, "Rohini", "Bava"), DayRating::avoid, "Rikta tithi (T9)" },
            { day(15, false, "Hasta", "Bava"), DayRating::avoid, "Amavasya" },
            { day(2, true, "Mula", "Bava"), DayRating::avoid, "sharp (tikshna)" },
            { day(2, true, "Rohini", "Vishti"), DayRating::withCare, "Vishti (Bhadra)" },
            { day(14, true, "Rohini", "Vishti"), DayRating::avoid, "Vishti (Bhadra)" },
        };
        // 03:00 UTC is 08:30 at the place: the Amrit of sunrise is over.
        const engine::Instant now = March10 - 9h;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.reason);
            const DayVerdict verdict = dayVerdict(c.panchang, dayTimings(), now);
            EXPECT_EQ(verdict.rating, c.rating);
            // A verdict may hold several reasons, so it is enough that one English line contains
            // the expected text.
            EXPECT_TRUE(std::any_of(verdict.reasons.begin(), verdict.reasons.end(),
                [&](const answer_text::LinePair& line) { return has(line.en, c.reason); }));
            // ASSERT stops the test here, since the next check dereferences the optional. A best
            // slot is expected on the avoided days too.
            ASSERT_TRUE(verdict.best.has_value());
            // Labh (09:30 at the place) begins after a Vishti that ends at
            // 09:00; the Shubh in Rahu Kaal is never offered.
            EXPECT_EQ(verdict.best->name, "Labh");
        }
        EXPECT_EQ(ratingWord(DayRating::avoid), "Not favourable");
    }

    TEST(DayVerdict, TheAnswerPutsTheVerdictFirst)
    {
        test::FakeSky sky;
        // A waning 9th tithi with Vishti gives two unfavourable limbs at once, and both have to be
        // named in the answer text below.
        sky.panchang = day(9, false, "Ardra", "Vishti");
        sky.timings = dayTimings();
        const ResolvedPlace place = resolveLocation(sky, "New Delhi");
        const AnswerResult answer = answerPanchangAt(sky, question(), place, { true, true });
        // The position is kept because the order matters: the verdict has to stand before the Rahu
        // Kaal line, not merely be present.
        const auto verdict = answer.text.find("Verdict: Not favourable");
        ASSERT_NE(verdict, std::string::npos) << answer.text;
        EXPECT_LT(verdict, answer.text.find("Rahu Kaal:"));
        EXPECT_TRUE(has(answer.text, "Rikta tithi (T9)"));
        EXPECT_TRUE(has(answer.text, "Vishti (Bhadra) karana"));
        EXPECT_FALSE(has(answer.text, "Strong"));
        // Asking whether a day suits an undertaking calls for a verdict, in English and in
        // romanised Hindi. Asking for one timing of the day does not.
        EXPECT_TRUE(asksForDayVerdict("Is Friday good for buying a car?"));
        EXPECT_TRUE(asksForDayVerdict("kya kal griha pravesh ke liye shubh hai"));
        EXPECT_FALSE(asksForDayVerdict("Rahu Kaal today"));
    }

    TEST(MarriageTiming, ASlotAlreadyOverIsNotOfferedForToday)
    {
        test::FakeSky sky;
        engine::MarriageMuhurtaDay today;
        today.date = { 2026, 3, 10 };
        today.rating = engine::MarriageMuhurtaRating::good;
        // 00:31 at the place is long over at 17:30 (noon UTC); the evening
        // window is still ahead.
        engine::MuhurtaWindow early;
        // 19:01 UTC on 9 March is 00:31 on 10 March at the place, so the slot belongs to the
        // wedding day although its UTC date is the day before. It ends at 02:01.
        early.period = period("Amrit", engine::instantFromCivilUtc({ 2026, 3, 9, 19, 1, 0, 0 }));
        engine::MuhurtaWindow evening;
        // 13:00 UTC is 18:30 at the place and the slot ends at 20:00, which gives the "06:30 PM –
        // 08:00 PM" expected below.
        evening.period = period("Labh", engine::instantFromCivilUtc({ 2026, 3, 10, 13, 0, 0, 0 }));
        // The slot that is over comes first, so an answer that took the first window without
        // comparing it with the present time would print 12:31 AM and fail.
        today.bestWindows = { early, evening };
        sky.weddingDays = std::vector { today };
        const AnswerResult answer
            = answerMarriageTiming(sky, question(), std::nullopt, std::nullopt, {}, "New Delhi");
        EXPECT_TRUE(has(answer.text, "Best slot: 06:30 PM – 08:00 PM (Labh)")) << answer.text;
        EXPECT_FALSE(has(answer.text, "12:31 AM"));
    }

    TEST(EventTimingOffers, ACareerOrChildAnswerOffersItsOwnArea)
    {
        using I = ChatIntentType;
        for (const char* event : { "career", "children", "house" }) {
            SCOPED_TRACE(event);
            ReplyParts parts;
            // The intent is marriageTiming for all these events. The "event" slot alone tells a
            // career question from a wedding one.
            parts.slotMap = { { "event", event } };
            const GuruReply reply = buildReply(I::marriageTiming, "text", true, parts);
            EXPECT_EQ(std::count(reply.followUps.begin(), reply.followUps.end(),
                          std::string("Match compatibility with partner")),
                0);
            // The whole list is compared, so an extra link beside the dasha chart fails as well as
            // a wrong one.
            EXPECT_EQ(reply.deepLinks, std::vector { GuruDeepLink::chartDasha });
        }
        // The counterpart: with the same intent and text, the event "marriage" still leads to the
        // muhurta screen.
        ReplyParts marriage;
        marriage.slotMap = { { "event", "marriage" } };
        EXPECT_EQ(buildReply(I::marriageTiming, "text", true, marriage).deepLinks,
            std::vector { GuruDeepLink::marriageMuhurta });
    }

} // namespace
} // namespace velari::assistant
