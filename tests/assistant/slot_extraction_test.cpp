/*
 * Checks how a typed question is turned into named slot values such as planet, month, day or
 * house. The table-driven tests pass a typed text and a slot name to slotOf, which normalises the
 * text, extracts its slots as seen from a given day and looks up that one name. The day is a
 * parameter so that words like "tomorrow" or "next year" give the same values whenever the tests
 * run. Other checks call topicSlot, slotForKey, writtenYear and the key tables directly, or
 * compare the whole list of extracted slots.
 */
#include "assistant/slot_extraction.h"

#include "assistant/query_text.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    // The expected values of "this month" (6), "next month" (7) and "next year" (2027) rest on
    // this date. It lies away from the ends of month and year, so the plain cases meet no
    // rollover.
    constexpr engine::CivilDate Mid2026 { 2026, 6, 15 };

    // Extraction needs both the normalised and the typed text. The fallback intent and the 0 only
    // fill the IntentMatch whose slot() does the lookup; they have no part in what is tested.
    std::optional<std::string> slotOf(
        const std::string& typed, const char* name, engine::CivilDate today = Mid2026)
    {
        const std::string normalised = normaliseQuery(typed);
        const IntentMatch match { ChatIntentType::fallback, extractSlots(normalised, typed, today),
            0 };
        return match.slot(name);
    }

    // A nullopt in expected means the slot must be absent, which is not the same as present with
    // an empty text.
    struct SlotCase {
        const char* typed;
        const char* slot;
        std::optional<std::string> expected;
    };

    // Keys match as whole words: "sunrise" holds no sun, and "marriage" is not March. A word
    // counts whatever its role in the sentence, so "may i travel" gives month 5.
    TEST(ExtractSlots, TableSlotsTakeTheLongestWholeKey)
    {
        // Several texts appear twice because the tables are searched independently: "guru chandal
        // dosha" fills both planet and dosha, and words used by one slot stay available to the
        // other.
        const SlotCase cases[] {
            // "chand" no longer matches inside "chandal": "guru" gives Jupiter.
            { "guru chandal dosha", "planet", "jupiter" },
            { "guru chandal dosha", "dosha", "guru_chandal" },
            { "mangal dosha", "planet", "mars" },
            { "mangal dosha", "dosha", "manglik" },
            { "vish yoga", "dosha", "vish" },
            { "vish yoga", "yoga", std::nullopt },
            { "sunrise today", "planet", std::nullopt },
            { "how is my marriage", "lifeArea", "marriage" },
            { "how is my marriage", "month", std::nullopt },
            { "may i travel", "month", "5" },
            { "may i travel", "purpose", "travel" },
            { "chandra in my chart", "planet", "moon" },
            { "शनि कहाँ है", "planet", "saturn" },
            { "gaja kesari yoga", "yoga", "gajakesari" },
            { "raja yoga in my chart", "yoga", "raj_yoga" },
            { "my job prospects", "lifeArea", "career" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " / " + c.slot);
            EXPECT_EQ(slotOf(c.typed, c.slot), c.expected);
        }
    }

    // The question words are cut away to leave the term in lower case. Where nothing would be
    // left, as in "what is?", the whole text is the term, so the slot does not become empty.
    TEST(ExtractSlots, TermAndTopicSlots)
    {
        const SlotCase cases[] {
            { "what is kaal sarp", "term", "kaal sarp" },
            { "what is?", "term", "what is?" },
            { "Explain Lagna", "term", "lagna" },
            { "matlab kya hai dasha", "term", "dasha" },
            { "whatever is", "term", "whatever is" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " / " + c.slot);
            EXPECT_EQ(slotOf(c.typed, c.slot), c.expected);
        }
        // The word is cut out of the middle and the spaces on both sides stay, hence two spaces in
        // the result. Collapsing them would change what callers get and fail here.
        EXPECT_EQ(topicSlot("kundli kaise banaye"), "kundli  banaye");
        EXPECT_EQ(topicSlot("कुंडली कैसे बनाएं"), "कुंडली  बनाएं");
        // "how to" inside "show to" is not a whole phrase, so nothing is cut. The bare "how to" on
        // the next line leaves no topic, which gives nullopt and not an empty text.
        EXPECT_EQ(topicSlot("show to"), "show to");
        EXPECT_EQ(topicSlot("how to"), std::nullopt);
        EXPECT_FALSE(slotOf("how to read dasha", "topic").has_value()); // never extracted here
        // A topic is available on request through slotForKey, though extractSlots leaves it out.
        // The reverse holds for house: extractSlots finds it, slotForKey gives nullopt.
        EXPECT_EQ(slotForKey("topic", "how to read dasha", "How to read dasha?"), "read dasha");
        EXPECT_EQ(slotForKey("house", "7th house", "7th house"), std::nullopt);
    }

    // A day needs its month right beside it: "12th jan" gives both, "the 5th of may" gives the
    // month alone. The day keeps its typed digits, so "05" stays "05". Years past 2100 or as early
    // as 1899 are refused, and four digits inside "20261" are no year.
    TEST(ExtractSlots, WrittenDatesAndYears)
    {
        const SlotCase cases[] {
            { "12th jan", "day", "12" },
            { "12th jan", "month", "1" },
            { "jan 12", "day", "12" },
            { "jan 12", "month", "1" },
            { "12 january", "day", "12" },
            { "the 5th of may", "day", std::nullopt },
            { "the 5th of may", "month", "5" },
            { "forecast on 05 mar", "day", "05" },
            { "this month", "month", "6" },
            { "next month", "month", "7" },
            { "next month", "year", std::nullopt },
            { "this year", "year", "2026" },
            { "next year", "year", "2027" },
            { "varshaphal 1999", "year", "1999" },
            { "varshaphal 2100", "year", "2100" },
            { "varshaphal 2101", "year", std::nullopt },
            { "varshaphal 1899", "year", std::nullopt },
            { "year 20261", "year", std::nullopt },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " / " + c.slot);
            EXPECT_EQ(slotOf(c.typed, c.slot), c.expected);
        }
        EXPECT_EQ(writtenYear("my varshaphal for 2031"), "2031");
    }

    // Month 12 wraps to 1, and the year slot appears with it. In June the same words leave the
    // year out, as the month stays in the current year.
    TEST(ExtractSlots, NextMonthInDecemberIsJanuaryOfTheNextYear)
    {
        constexpr engine::CivilDate december { 2026, 12, 10 };
        EXPECT_EQ(slotOf("next month", "month", december), "1");
        EXPECT_EQ(slotOf("next month", "year", december), "2027");
        // A year written in the question wins over the one derived from the rollover, 2027 here.
        EXPECT_EQ(slotOf("next month 2030", "year", december), "2030");
    }

    // Day, month and year are filled together, so a step over a month or year end stays one
    // consistent date: two days after 31 December 2026 is 2 January 2027, and the day after 28
    // February 2028 is the 29th, a leap day.
    TEST(ExtractSlots, RelativeDatesNameOneCalendarDate)
    {
        struct RelativeCase {
            const char* typed;
            engine::CivilDate today;
            engine::CivilDate expected;
        };
        const RelativeCase cases[] {
            { "tomorrow", { 2026, 6, 15 }, { 2026, 6, 16 } },
            { "day after tomorrow", { 2026, 6, 15 }, { 2026, 6, 17 } },
            { "tomorrow", { 2026, 12, 31 }, { 2027, 1, 1 } },
            { "day after tomorrow", { 2026, 12, 31 }, { 2027, 1, 2 } },
            { "tomorrow", { 2028, 2, 28 }, { 2028, 2, 29 } },
            { "kal ka din kaisa hai", { 2026, 6, 30 }, { 2026, 7, 1 } },
            { "कल का दिन", { 2026, 6, 15 }, { 2026, 6, 16 } },
            { "परसों कैसा रहेगा", { 2026, 6, 15 }, { 2026, 6, 17 } },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            EXPECT_EQ(slotOf(c.typed, "day", c.today), std::to_string(c.expected.day));
            EXPECT_EQ(slotOf(c.typed, "month", c.today), std::to_string(c.expected.month));
            EXPECT_EQ(slotOf(c.typed, "year", c.today), std::to_string(c.expected.year));
        }
        // Whole words only: no date in "kalash" or "कलम".
        EXPECT_EQ(slotOf("kalash puja", "day"), std::nullopt);
        EXPECT_EQ(slotOf("कलम", "day"), std::nullopt);
    }

    // A varga word without a number means d9. "d90" must not be read as d9 with a digit left over.
    // The house number is passed on as typed, even 13, with no check against twelve houses.
    TEST(ExtractSlots, VargaHousePurposeAndDayCount)
    {
        const SlotCase cases[] {
            { "d 10 chart", "varga", "d10" },
            { "varga chart", "varga", "d9" },
            { "divisional", "varga", "d9" },
            { "show my dashamsha", "varga", "d10" },
            { "ashtakvarga", "varga", std::nullopt },
            { "my d90 score", "varga", std::nullopt },
            { "into my 7th house", "house", "7" },
            { "13th house", "house", "13" },
            { "kp 4th cusp sub lord", "house", "4" },
            { "when will jupiter enter 11 house", "house", "11" },
            { "best day for business", "purpose", "business" },
            { "vivah muhurta", "purpose", "marriage" },
            { "best time this week", "dayCount", "7" },
            { "next 14 days", "dayCount", "14" },
            { "इस महीने शुभ मुहूर्त", "dayCount", "30" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " / " + c.slot);
            EXPECT_EQ(slotOf(c.typed, c.slot), c.expected);
        }
    }

    TEST(ExtractSlots, PartnerHints)
    {
        const SlotCase cases[] {
            { "match with priya kundli", "partnerHint", "priya kundli" },
            { "compare with priya kundli", "partnerHint", "priya" },
            { "match with my partner", "partnerHint", std::nullopt },
            { "compatibility with partner", "partnerHint", std::nullopt },
            { "Match with Priya Sharma", "partnerHint", "priya sharma" },
            { "marriage muhurta with dr amit", "partnerHint", "dr amit" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " / " + c.slot);
            EXPECT_EQ(slotOf(c.typed, c.slot), c.expected);
        }
    }

    // The slots come back as a sequence of pairs whose order does not follow the sentence:
    // "marriage" stands after "7th house" in the text, yet lifeArea precedes house. The exact
    // comparison also fails if an extra slot appears.
    TEST(ExtractSlots, SlotsComeInTheirFixedOrder)
    {
        const std::string typed = "will jupiter in my 7th house help marriage on 12 jan 2027";
        const auto found = extractSlots(normaliseQuery(typed), typed, Mid2026);
        std::vector<std::string> names;
        for (const auto& entry : found)
            names.push_back(entry.first);
        EXPECT_EQ(names,
            (std::vector<std::string> {
                "planet", "lifeArea", "term", "month", "year", "day", "house", "purpose" }));
    }

    // The sizes and the two positions pin the tables. Adding a key means raising its count here,
    // and inserting a yoga before index 7 moves "धन योग".
    TEST(SlotTables, HoldEveryKeyInOrder)
    {
        EXPECT_EQ(planetTable().size(), 34u);
        EXPECT_EQ(doshaTable().size(), 33u);
        EXPECT_EQ(lifeAreaTable().size(), 56u);
        EXPECT_EQ(yogaTable().size(), 15u);
        EXPECT_EQ(monthTable().size(), 24u);
        EXPECT_EQ(doshaTable()[0].key, "manglik");
        EXPECT_EQ(yogaTable()[7].key, "धन योग");
    }

} // namespace
} // namespace velari::assistant
