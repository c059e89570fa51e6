/*
 * Checks the answers tied to a date: panchang, festivals, forecasts for a day, week, month or
 * year, and numerology. A test puts the engine's data into a FakeSky, calls one answer function
 * and compares the text and cards. The fake also records the place and dates it was asked for,
 * which shows how the slots were turned into a request. Data left unset stands for an engine that
 * is not ready and must lead to the answer's own failure text. dateFromSlots, which works out a
 * calendar date from slots, is tested by itself first.
 */
#include "assistant/answers/time_answers.h"

#include "tests/app/sample_profiles.h"
#include "tests/assistant/answer_test_support.h"
#include "tests/assistant/fake_sky.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using engine::CivilDate;
    using engine::InterpretationLocale;
    using I = ChatIntentType;

    using testing::March10;
    // The same day that question() stands on, as askedDate shows in the panchang test. The
    // numerology answer takes its date as a separate argument.
    const engine::CivilDate March10Date { 2026, 3, 10 };

    using testing::has;
    using testing::question;

    // With no slots the date is today. A month without a day means its 15th, and a day beyond the
    // month's end is cut back to the last one. The year moves on by one when the date has passed
    // and no year is named; today itself has not passed, so day 10 stays on 10 March 2026.
    TEST(DateFromSlots, TodayThe15thClampsAndNextYear)
    {
        struct Case {
            SlotMap slotValues;
            CivilDate today;
            CivilDate date;
        };
        const CivilDate Tuesday10March { 2026, 3, 10 };
        // On the last day of the year, the 1st of December has already passed and moves to 2027,
        // while a named year is taken as it is.
        const CivilDate Thursday31December { 2026, 12, 31 };
        // Month 2 with day 31, asked on 10 March 2026: February has passed, so the year becomes
        // 2027 and the day is cut to 28. With 2028 named it is cut to 29, a leap year. An
        // unreadable month "x" falls back to the current month, but the day becomes the 15th as if
        // a month had been named.
        const std::vector<Case> cases {
            { {}, Tuesday10March, { 2026, 3, 10 } },
            { { { "month", "5" } }, Tuesday10March, { 2026, 5, 15 } },
            { { { "month", "2" }, { "day", "31" } }, Tuesday10March, { 2027, 2, 28 } },
            { { { "month", "2" }, { "day", "31" }, { "year", "2028" } }, Tuesday10March,
                { 2028, 2, 29 } },
            // A past date moves to next year unless a year is named.
            { { { "month", "1" }, { "day", "12" } }, Tuesday10March, { 2027, 1, 12 } },
            { { { "month", "1" }, { "day", "12" }, { "year", "2026" } }, Tuesday10March,
                { 2026, 1, 12 } },
            { { { "day", "10" } }, Tuesday10March, { 2026, 3, 10 } },
            { { { "month", "x" } }, Tuesday10March, { 2026, 3, 15 } },
            { { { "month", "12" }, { "day", "1" } }, Thursday31December, { 2027, 12, 1 } },
            { { { "month", "1" }, { "day", "1" }, { "year", "2027" } }, Thursday31December,
                { 2027, 1, 1 } },
        };
        for (const Case& c : cases) {
            const CivilDate date = dateFromSlots(c.slotValues, c.today);
            EXPECT_EQ(date, c.date) << c.slotValues.size();
        }
    }

    // A fixed day, so that the whole block of facts can be compared as one text. isShukla set to
    // false is what makes the tithi read "Krishna Saptami".
    engine::Panchang samplePanchang()
    {
        engine::Panchang p;
        p.date = { 2026, 3, 10 };
        p.weekday = "Tuesday";
        p.tithi.number = 7;
        p.tithi.isShukla = false;
        p.tithi.name = "Saptami";
        p.yoga = "Vyaghata";
        p.karana = "Bava";
        p.nakshatra = "Jyeshtha";
        p.pada = 2;
        p.hinduMonth = "Phalguna";
        p.ritu = "Shishira";
        // 06:35 and 18:26 at +05:30.
        p.sunrise = engine::instantFromCivilUtc({ 2026, 3, 10, 1, 5, 0, 0 });
        p.sunset = engine::instantFromCivilUtc({ 2026, 3, 10, 12, 56, 0, 0 });
        return p;
    }

    // The start is given in UTC while the answers read at +05:30, so expected times lie five and a
    // half hours later: hour 1, minute 5 with 90 minutes reads 06:35 AM to 08:05 AM.
    engine::DayPeriod period(const char* name, int startHourUtc, int startMinute, int minutes)
    {
        engine::DayPeriod p;
        p.name = name;
        p.start = engine::instantFromCivilUtc({ 2026, 3, 10, startHourUtc, startMinute, 0, 0 });
        p.end = p.start + std::chrono::minutes(minutes);
        return p;
    }

    TEST(Panchang, TheDayAtTheDefaultCityOnItsWallClock)
    {
        test::FakeSky sky;
        sky.panchang = samplePanchang();
        const AnswerResult answer = answerPanchang(sky, question(), "New Delhi", false);
        // The latitude shows that the city's name was looked up and its own coordinates were sent
        // to the engine, not merely printed in the heading.
        EXPECT_DOUBLE_EQ(*sky.askedLatitude, 28.6139);
        EXPECT_EQ(*sky.askedDate, (CivilDate { 2026, 3, 10 }));
        EXPECT_TRUE(has(answer.text,
            "Chart fact:\nNew Delhi — Mar 10, 2026\nWeekday: Tuesday\nTithi: Krishna Saptami\n"
            "Nakshatra: Jyeshtha (pada 2)\nYoga: Vyaghata · Karana: Bava\nHindu month: Phalguna · "
            "Ritu: Shishira\nSunrise: 06:35 AM · Sunset: 06:26 PM"))
            << answer.text;
        // ASSERT and not EXPECT, because the next lines index the cards; going on with fewer would
        // read past the end. std::get then throws if a card holds another type.
        ASSERT_EQ(answer.cards.size(), 2u);
        EXPECT_EQ(std::get<GuruDatedItem>(answer.cards[0]),
            (GuruDatedItem { "Tithi", "Krishna Saptami" }));
        EXPECT_EQ(std::get<GuruDatedItem>(answer.cards[1]),
            (GuruDatedItem { "Nakshatra", "Jyeshtha (pada 2)" }));

        // Language and clock are separate settings. Hindi changes the labels, while names from the
        // engine, such as Tuesday and Jyeshtha, stay as given; the 24-hour flag turns 06:26 PM
        // into 18:26.
        TimeQuestion hindi = question({}, GuruReplyDetail::balanced, InterpretationLocale::hi);
        hindi.use24HourTime = true;
        const std::string text = answerPanchang(sky, hindi, "Nowhere", false).text;
        // A city missing from the list: the first place, named in the reply.
        EXPECT_TRUE(has(text, "Varanasi, Uttar Pradesh, India — Mar 10, 2026\nवार: Tuesday"));
        EXPECT_TRUE(has(text, "\nनक्षत्र: Jyeshtha (पाद 2)\n"));
        EXPECT_TRUE(has(text, "सूर्योदय: 06:35 · सूर्यास्त: 18:26"));
    }

    // The last argument of answerPanchang asks for Rahu Kaal. It adds a line of guidance and a
    // third card, and the detailed reply also lists the choghadiya.
    TEST(Panchang, RahuKaalAndChoghadiyaByDetail)
    {
        test::FakeSky sky;
        sky.panchang = samplePanchang();
        engine::DayTimings timings;
        timings.rahukaal = period("Rahukaal", 9, 30, 90); // 15:00 – 16:30 at +05:30
        // Eight periods start an hour apart, from 01:05 UTC, with Amrit at even and Labh at odd
        // places. The last one, i = 7, starts at 08:05 UTC and so reads 01:35 PM, the Labh line
        // looked for below.
        for (int i = 0; i < 8; ++i)
            timings.choghadiya.push_back(period(i % 2 ? "Labh" : "Amrit", 1 + i, 5, 90));
        sky.timings = timings;
        const AnswerResult answer
            = answerPanchang(sky, question({}, GuruReplyDetail::detailed), "New Delhi", true);
        EXPECT_TRUE(has(answer.text, "Guidance:\nRahu Kaal: 03:00 PM – 04:30 PM"));
        EXPECT_TRUE(has(answer.text, "Meaning:\nChoghadiya:\n• Amrit: 06:35 AM – 08:05 AM\n"));
        EXPECT_TRUE(has(answer.text, "• Labh: 01:35 PM – 03:05 PM"));
        ASSERT_EQ(answer.cards.size(), 3u);
        EXPECT_EQ(std::get<GuruDatedItem>(answer.cards[2]),
            (GuruDatedItem { "Rahu Kaal", "03:00 PM – 04:30 PM" }));
        // Concise keeps two sections: the choghadiya list is cut.
        const AnswerResult concise
            = answerPanchang(sky, question({}, GuruReplyDetail::concise), "New Delhi", true);
        EXPECT_TRUE(has(concise.text, "Rahu Kaal: "));
        EXPECT_FALSE(has(concise.text, "Choghadiya"));
        // A day without Rahu Kaal, an empty city list, an engine not ready.
        sky.timings = engine::DayTimings {};
        const std::string failed = "Could not load panchang. Check city in Settings.";
        // With empty timings the answer fails if Rahu Kaal was asked for. The same sky still gives
        // the plain panchang with its two cards on the next line, because the timings are not
        // needed there.
        EXPECT_EQ(answerPanchang(sky, question(), "New Delhi", true).text, failed);
        EXPECT_EQ(answerPanchang(sky, question(), "New Delhi", false).cards.size(), 2u);
        // An unknown city falls back to the first place, so only an empty list leaves no place to
        // compute for. The failed answer then carries no cards either, even though a panchang is
        // still set.
        sky.places.clear();
        EXPECT_EQ(answerPanchang(sky, question(), "New Delhi", false).text, failed);
        EXPECT_TRUE(answerPanchang(sky, question(), "New Delhi", false).cards.empty());
    }

    // The month slot becomes a request for the whole month, first to last day. Festivals and
    // vratas are two calendars of the engine, joined in one answer.
    TEST(Festivals, MonthOfTheSlotsWithThreeVrataCards)
    {
        test::FakeSky sky;
        engine::FestivalCalendar festivals;
        // Three festivals and five vratas, so that the limit on cards shows: the text lists vratas
        // up to the 21st, but just three of them get a card, which makes six with the festivals.
        for (int day : { 3, 14, 19 })
            festivals.entries.push_back(
                { { 2026, 1, day }, "Festival " + std::to_string(day), "" });
        engine::VrataCalendar vratas;
        for (int day : { 1, 6, 11, 16, 21 }) {
            engine::VrataEntry entry;
            entry.date = { 2026, 1, day };
            entry.title = "Vrata " + std::to_string(day);
            vratas.entries.push_back(entry);
        }
        sky.festivalCalendar = festivals;
        sky.vrataCalendar = vratas;
        // January named in March keeps this year.
        const AnswerResult answer
            = answerFestivals(sky, question({ { "month", "1" } }), "New Delhi");
        EXPECT_EQ(*sky.askedFirst, (CivilDate { 2026, 1, 1 }));
        EXPECT_EQ(*sky.askedLast, (CivilDate { 2026, 1, 31 }));
        EXPECT_TRUE(
            has(answer.text, "Chart fact:\nFestivals & vratas for New Delhi — January 2026"));
        EXPECT_TRUE(has(answer.text, "Meaning:\n• Jan 3, 2026 — Festival 3\n"));
        EXPECT_TRUE(has(answer.text, "• Jan 21, 2026 — Vrata 21"));
        EXPECT_EQ(answer.cards.size(), 3u + 3u);
        // The concise reply shortens the list itself, so the vrata of the 11th no longer appears.
        const AnswerResult concise = answerFestivals(
            sky, question({ { "month", "1" } }, GuruReplyDetail::concise), "New Delhi");
        EXPECT_FALSE(has(concise.text, "Vrata 11"));
        // One missing calendar is enough to fail the answer: the vratas are still set here, but
        // they are not shown alone.
        sky.festivalCalendar.reset();
        EXPECT_EQ(answerFestivals(sky, question(), "New Delhi").text,
            "Could not load festival calendar.");
    }

    // Casts a chart for a sample profile with the test time zones. The name given here is the one
    // the greeting uses, and forecasts run on the wall clock of this chart.
    app::CastKundli ashaNatal()
    {
        return app::castKundliOf(velari::test::testPlaceZones(),
            app::testing::sampleProfile("me", "Asha"), {}, app::DefaultChartPreferences);
    }

    // One sky is filled step by step, so later parts rely on earlier ones: the date forecast at
    // the end reads the daily forecast set first.
    TEST(Forecasts, DayWeekMonthYearAndDate)
    {
        test::FakeSky sky;
        // The fields are filled by position, so a new field in the middle of DailyForecast would
        // shift these texts without a compile error if the types agree.
        sky.daily = engine::DailyForecast { "A steady day.",
            { "Moon in 5th", "Sun in 11th", "Mars" }, { "Moon", "Sun", "Mars" },
            "Running dasha: Venus Maha", "", "Focus today: study", "Watch: haste", "Rest early" };
        const std::string today = answerToday(sky, ashaNatal(), question()).text;
        // rfind with position 0 finds the text only at the very start: the greeting opens the
        // reply and the guidance follows as its first section.
        EXPECT_EQ(
            today.rfind(
                "Namaste, Asha — here is what your chart shows:\n\nGuidance:\nA steady day.", 0),
            0u);
        EXPECT_TRUE(has(today, "Transits:\n• Moon in 5th\n• Sun in 11th\n• Mars"));
        EXPECT_TRUE(has(today, "Meaning:\nRest early"));
        // Today on the kundli's wall clock (+05:30).
        EXPECT_EQ(sky.askedDateTime->hour, 17);
        EXPECT_FALSE(has(answerToday(sky, ashaNatal(), question({}, GuruReplyDetail::concise)).text,
            "Meaning:"));

        engine::WeeklyForecast week;
        week.headline = "A busy week.";
        week.antarLine = "Antar of Moon";
        week.weekStart = { 2026, 3, 9, 0, 0, 0, 0 };
        // The week starts on Monday 9 March, so "text" covers the 9th to 11th and "other" the 12th
        // to 15th. Read from Tuesday the 10th, the first run shrinks to 10 and 11 March, and equal
        // neighbours are joined into one span each.
        for (int i = 0; i < 7; ++i)
            week.days.push_back({ "Day" + std::to_string(i), i < 3 ? "text" : "other" });
        engine::TransitEvent direct;
        direct.date = { 2026, 12, 20 };
        direct.planet = engine::Planet::mercury;
        direct.type = engine::TransitEventType::retrogradeEnd;
        direct.description = "Mercury turns direct";
        week.events = { direct };
        // The engine's line starts with an ISO date; the reply must show "Dec 20, 2026" in its
        // place.
        week.eventLines = { "2026-12-20: Mercury turns direct" };
        sky.weekly = week;
        const std::string weekText
            = answerWeek(sky, ashaNatal(), question({}, GuruReplyDetail::concise)).text;
        // Concise still shows the week's four parts, with two lines from
        // today (Tuesday 10 March), days that read alike on one; the event
        // reads with the chat's date.
        EXPECT_TRUE(has(weekText, "Outlook:\n• Dec 20, 2026: Mercury turns direct"));
        EXPECT_TRUE(has(weekText,
            "• Mar 10, 2026 – Mar 11, 2026: text\n• Mar 12, 2026 – "
            "Mar 15, 2026: other"))
            << weekText;
        // The engine's own day labels, "Day0" and on, must give way to dates, and Monday, already
        // past, must not be listed.
        EXPECT_FALSE(has(weekText, "Day"));
        EXPECT_FALSE(has(weekText, "Mar 9, 2026"));

        engine::MonthlyForecast month;
        month.headline = "Work first.";
        month.muddaLine = "Mudda lord Venus colours this month.";
        engine::TransitEvent mars;
        mars.date = { 2026, 1, 17 };
        mars.planet = engine::Planet::mars;
        mars.sign = "Capricorn";
        mars.description = "Mars enters Capricorn — exalted";
        // Copied from the Mars event, so the sign stays Capricorn although the description says
        // something else. The expected card follows the description.
        engine::TransitEvent mercury = mars;
        mercury.date = { 2026, 1, 24 };
        mercury.planet = engine::Planet::mercury;
        mercury.description = "Mercury: direct again";
        month.events = { mars, mercury };
        sky.monthly = month;
        const AnswerResult monthAnswer
            = answerMonth(sky, ashaNatal(), question({ { "month", "1" } }));
        // The pair holds month, then year. January asked in March keeps the current year, unlike
        // the date forecast below, which moves a past date to 2027.
        EXPECT_EQ(*sky.askedMonth, std::pair(1, 2026));
        EXPECT_TRUE(has(monthAnswer.text, "Guidance:\nJanuary 2026 — Work first."));
        ASSERT_EQ(monthAnswer.cards.size(), 2u);
        EXPECT_EQ(std::get<GuruDatedItem>(monthAnswer.cards[0]),
            (GuruDatedItem { "Jan 17, 2026", "Mars enters Capricorn — exalted" }));
        EXPECT_TRUE(has(monthAnswer.text, "• Jan 17, 2026: Mars enters Capricorn — exalted"));
        // A description that holds ": " of its own stays whole.
        EXPECT_EQ(std::get<GuruDatedItem>(monthAnswer.cards[1]),
            (GuruDatedItem { "Jan 24, 2026", "Mercury: direct again" }));

        engine::YearlyForecast year;
        year.munthaSummary = "Muntha in the 10th.";
        // Four quarters give four cards in the balanced reply and two in the concise one. Of the
        // four sahams, the text is checked for the first three in their order.
        for (int q = 1; q <= 4; ++q)
            year.quarters.push_back({ q, "Mudda " + std::to_string(q), {} });
        year.keyEvents = { "e1", "e2", "e3" };
        year.sahamLines = { "s1", "s2", "s3", "s4" };
        sky.yearly = year;
        const AnswerResult yearAnswer
            = answerYear(sky, ashaNatal(), question({ { "year", "2027" } }));
        EXPECT_EQ(*sky.askedYear, 2027);
        EXPECT_TRUE(has(yearAnswer.text, "Guidance:\n2027 — Muntha in the 10th."));
        EXPECT_TRUE(has(yearAnswer.text, "Meaning:\n• s1\n• s2\n• s3"));
        EXPECT_EQ(yearAnswer.cards.size(), 4u);
        EXPECT_EQ(
            answerYear(sky, ashaNatal(), question({}, GuruReplyDetail::concise)).cards.size(), 2u);

        // 12 January has passed on 10 March and no year is named, so the engine is asked for 2027.
        // The text is that of the daily forecast with the date put in front.
        const AnswerResult date
            = answerDateForecast(sky, ashaNatal(), question({ { "month", "1" }, { "day", "12" } }));
        EXPECT_EQ(sky.askedDateTime->year, 2027);
        EXPECT_TRUE(has(date.text, "Guidance:\nJan 12, 2027 — A steady day."));
        ASSERT_EQ(date.cards.size(), 2u);
        EXPECT_EQ(
            std::get<GuruDatedItem>(date.cards[1]), (GuruDatedItem { "Caution", "Watch: haste" }));
    }

    // The description exists in English alone, so the Hindi half has to be built from the event's
    // planet and sign. In the card the two languages share one date; in the text the date is
    // repeated before each.
    TEST(Forecasts, AMonthsEventReadsItsDateAndEachLanguageFromTheEvent)
    {
        test::FakeSky sky;
        engine::MonthlyForecast month;
        // Planet and sign matter here as much as the description: without them there is nothing to
        // form "मंगल का मकर राशि में प्रवेश" from.
        engine::TransitEvent mars;
        mars.date = { 2026, 1, 17 };
        mars.planet = engine::Planet::mars;
        mars.sign = "Capricorn";
        mars.description = "Mars enters Capricorn";
        month.events = { mars };
        sky.monthly = month;
        const AnswerResult answer = answerMonth(sky, ashaNatal(),
            question(
                { { "month", "1" } }, GuruReplyDetail::balanced, InterpretationLocale::bilingual));
        ASSERT_EQ(answer.cards.size(), 1u);
        EXPECT_EQ(std::get<GuruDatedItem>(answer.cards[0]),
            (GuruDatedItem { "Jan 17, 2026", "Mars enters Capricorn\n\nमंगल का मकर राशि में प्रवेश" }));
        EXPECT_TRUE(has(answer.text,
            "Jan 17, 2026: Mars enters Capricorn\n\nJan 17, 2026: मंगल का मकर राशि में प्रवेश"))
            << answer.text;
    }

    TEST(Forecasts, EachFailsWithItsOwnText)
    {
        // The chart and the question are valid, so the empty sky is the one cause of failure. Each
        // answer has a text of its own, which tells the user what could not be computed.
        const test::FakeSky sky; // nothing set: the engine is not ready
        EXPECT_EQ(answerToday(sky, ashaNatal(), question()).text,
            "Could not compute today's forecast. Try again shortly.");
        EXPECT_EQ(
            answerWeek(sky, ashaNatal(), question()).text, "Could not compute weekly forecast.");
        EXPECT_EQ(
            answerMonth(sky, ashaNatal(), question()).text, "Could not compute monthly forecast.");
        EXPECT_EQ(
            answerYear(sky, ashaNatal(), question()).text, "Could not compute yearly forecast.");
        EXPECT_EQ(answerDateForecast(sky, ashaNatal(), question()).text,
            "Could not compute forecast for that date.");
        // The failure text follows the reply language too, so a new message needs its Hindi form.
        EXPECT_EQ(answerMonth(sky, ashaNatal(),
                      question({}, GuruReplyDetail::balanced, InterpretationLocale::hi))
                      .text,
            "मासिक फल नहीं निकाला जा सका।");
    }

    // The answer needs a kundli with a name. With none, or with a name of blanks, it points to the
    // numerology page, although the sky still holds a report.
    TEST(Numerology, NameAndBirthDateOrTheWayToTheNumerologyPage)
    {
        test::FakeSky sky;
        engine::NumerologyReport report;
        // The three numbers are spread over the report: Destiny reads lifePathNumber (1), Name
        // reads chaldeanNumber (5), and Birthday comes from the narrative (8). Different values
        // make a mix-up visible.
        report.chaldeanNumber = 5;
        report.lifePathNumber = 1;
        report.narrative.lifePathTitle = "The Leader";
        report.narrative.birthDayNumber = 8;
        report.narrative.lifePathText = "You lead.";
        report.narrative.personality = "Bold.";
        report.narrative.remedy = "Offer water to the Sun.";
        sky.report = report;
        // The blanks around the name must be trimmed before the greeting, which reads "Namaste,
        // Asha". The same trimming makes the name of three blanks below count as missing.
        auto kundli = app::testing::sampleProfile("me", "  Asha  ");
        const std::string balanced = answerNumerology(sky, kundli, question(), March10Date).text;
        // Compared as a whole, so the balanced reply ends with the guidance and the remedy must
        // not appear. The detailed reply adds it as the outlook.
        EXPECT_EQ(balanced,
            "Namaste, Asha — here is what your chart shows:\n\nChart fact:\nDestiny 1 (The Leader) "
            "· "
            "Birthday 8 · Name 5\n\nMeaning:\nYou lead.\n\nGuidance:\nBold.");
        EXPECT_TRUE(
            has(answerNumerology(sky, kundli, question({}, GuruReplyDetail::detailed), March10Date)
                    .text,
                "Outlook:\nOffer water to the Sun."));
        const std::string none
            = "Select a kundli for numerology, or open the numerology page below for any name.";
        EXPECT_EQ(answerNumerology(sky, std::nullopt, question(), March10Date).text, none);
        kundli.name = "   ";
        EXPECT_EQ(answerNumerology(sky, kundli, question(), March10Date).text, none);
        EXPECT_EQ(
            answerNumerology(sky, kundli,
                question({}, GuruReplyDetail::balanced, InterpretationLocale::hi), March10Date)
                .text,
            "अंक ज्योतिष के लिए कुंडली चुनें, या किसी भी नाम के लिए नीचे अंक ज्योतिष पेज खोलें।");
    }

} // namespace
} // namespace velari::assistant
