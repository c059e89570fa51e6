/*
 * Checks the answers that rest on computed positions: KP sub-lords, Prashna, Varshaphal, Sade Sati
 * and transit dates. Each test loads a fake sky with the result it should return, calls an answer
 * function with the slots a question would carry, and reads the text and cards that come back. The
 * fake also records what it was asked, such as the moment, the latitude, the node type or the
 * years read. Its fields are changed or cleared between calls within a test, so the order of the
 * steps matters.
 */
#include "assistant/answers/sky_answers.h"

#include "tests/app/sample_profiles.h"
#include "tests/assistant/answer_test_support.h"
#include "tests/assistant/fake_sky.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace velari::assistant {
namespace {

    using engine::CivilDate;
    using engine::InterpretationLocale;
    using engine::Planet;
    using engine::TransitEventType;

    using testing::has;
    using testing::March10;
    using testing::question;

    // A Delhi kundli whose Moon stands in Aquarius.
    app::CastKundli aquariusMoonNatal()
    {
        app::CastKundli inputs = app::castKundliOf(velari::test::testPlaceZones(),
            app::testing::sampleProfile("me", "Asha"), {}, app::DefaultChartPreferences);
        engine::ChartPlanet moon;
        moon.position.planet = Planet::moon;
        // Signs take 30 degrees each from Aries at 0, so 305 falls in 300 to 330, which is
        // Aquarius, 5 degrees in. The Sade Sati tests depend on this sign.
        moon.position.longitude = 305.0;
        inputs.chart.planets.push_back(moon);
        return inputs;
    }

    engine::KpLords lords(const std::string& sign, const std::string& sub)
    {
        // Nakshatra, pada and the other lords are the same in each row; only the sign and the
        // sub-lord vary. Those two therefore show which row an answer was read from.
        return engine::KpLords { sign, "Ashwini", 2, "Mars", "Ketu", sub, "Venus" };
    }

    TEST(KpQuery, CuspOrPlanetAndTheNodes)
    {
        test::FakeSky sky;
        engine::KpChart kp;
        // Each cusp carries its own number in its sign and sub-lord, so "Sign7" and "Sub7" in a
        // text prove that the seventh was read.
        for (int house = 1; house <= 12; ++house)
            kp.cusps.push_back(
                lords("Sign" + std::to_string(house), "Sub" + std::to_string(house)));
        kp.planets.push_back({ Planet::saturn, lords("Aries", "Jupiter") });
        // Both nodes are stored under the same planet value. The flag at the end of the next row
        // marks Ketu, and without it the two could not be told apart.
        kp.planets.push_back({ Planet::trueNode, lords("Gemini", "Rahu") });
        kp.planets.push_back({ Planet::trueNode, lords("Sagittarius", "Moon"), true });
        sky.kpChart = kp;
        app::CastKundli kundli = aquariusMoonNatal();
        kundli.preferences.nodeType = engine::NodeType::trueNode;
        // sky and kundli are captured by reference, so a change to the fake between calls is seen
        // by the next answer. The check with no chart at the end relies on that.
        const auto answerOf = [&](SlotMap slotValues, const std::string& typed = "kp sub lord") {
            return answerKpQuery(sky, kundli, question(std::move(slotValues)), typed);
        };
        const auto factOf = [&](SlotMap slotValues, const std::string& typed = "kp sub lord") {
            return answerOf(std::move(slotValues), typed).text;
        };
        // With neither a house nor a planet in the slots, the answer falls back on the seventh
        // cusp.
        EXPECT_TRUE(has(factOf({}),
            "Chart fact:\nHouse 7 cusp: Sign7 · Ashwini pada 2\nSign lord "
            "Mars · Star lord Ketu · Sub-lord Sub7"));
        // A house out of range is moved to the nearest valid one: 13 is read as 12, and 0 below as
        // 1.
        EXPECT_TRUE(has(factOf({ { "house", "13" } }), "House 12 cusp: Sign12"));
        EXPECT_TRUE(has(factOf({ { "house", "0" } }), "House 1 cusp: Sign1"));
        const AnswerResult saturn = answerOf({ { "planet", "saturn" } });
        EXPECT_TRUE(has(saturn.text, "Chart fact:\nSaturn: Aries · Ashwini pada 2\n"));
        EXPECT_EQ(std::get<GuruFactCard>(saturn.cards[0]),
            (GuruFactCard { "Saturn sub-lord", "Jupiter", "STL Ketu · SSL Venus" }));
        // The nodes have their own rows, of the kundli's node type.
        const AnswerResult rahu = answerOf({ { "planet", "rahu" } }, "KP sub lord of Rahu");
        EXPECT_TRUE(has(rahu.text, "Chart fact:\nRahu: Gemini · Ashwini pada 2\n"));
        EXPECT_EQ(std::get<GuruFactCard>(rahu.cards[0]),
            (GuruFactCard { "Rahu sub-lord", "Rahu", "STL Ketu · SSL Venus" }));
        // The fake was asked for true nodes, so the kundli's own preference reached the
        // calculation.
        EXPECT_EQ(sky.askedNodeType, engine::NodeType::trueNode);
        EXPECT_TRUE(has(factOf({ { "planet", "ketu" } }), "Ketu: Sagittarius · Ashwini pada 2"));
        // A body KP does not read is refused by name, from the slot or the words.
        const std::string noUranus
            = "KP does not use Uranus: it reads the seven grahas, Rahu and Ketu.";
        EXPECT_EQ(factOf({ { "planet", "uranus" } }), noUranus);
        EXPECT_EQ(factOf({}, "What is the KP sub lord of Uranus?"), noUranus);
        EXPECT_EQ(factOf({}, "KP sub lord of pluto"),
            "KP does not use Pluto: it reads the seven grahas, Rahu and Ketu.");
        // The fake now has no chart to give, and the answer says so in words.
        sky.kpChart.reset();
        EXPECT_EQ(factOf({}), "Could not compute KP sub-lords for this chart.");
    }

    TEST(Prashna, CastNowAtTheCityWithItsVerdict)
    {
        test::FakeSky sky;
        engine::PrashnaResult result;
        result.lagnaSign = "Leo";
        result.moonSign = "Aries";
        result.moonHouse = 9;
        result.verdict = "Unfavourable — significant obstacles indicated.";
        result.outcome = engine::PrashnaOutcome::unfavourable;
        // Six notes, one more than the detailed answer lists, so the cut after n5 can be seen.
        result.notes = { "n1", "n2", "n3", "n4", "n5", "n6" };
        sky.prashnaResult = result;
        // The padding around the question is trimmed, both in the text and in the chart card.
        // "Nowhere" is not a known city, and the answer falls back on a place instead of failing.
        const AnswerResult concise = answerPrashna(
            sky, "  Will I get the job?  ", "Nowhere", question({}, GuruReplyDetail::concise));
        EXPECT_EQ(*sky.askedMoment, March10); // the moment of the question, in UTC
        EXPECT_DOUBLE_EQ(*sky.askedLatitude, 25.3176); // the list's first place
        EXPECT_TRUE(has(concise.text,
            "Prashna for \"Will I get the job?\" at Varanasi, Uttar Pradesh, "
            "India\nLagna: Leo · Moon: Aries (house 9)"));
        // The sum keeps apart the three leading cards, read below by index as chart, fact and
        // metric, and the further ones, which grow with the detail: two when concise, three when
        // detailed.
        ASSERT_EQ(concise.cards.size(), 3u + 2u);
        const auto& metric = std::get<GuruMetricCard>(concise.cards[2]);
        // The metric puts an unfavourable outcome in one word and does not highlight it.
        EXPECT_EQ(metric.value, "Weak");
        EXPECT_FALSE(metric.highlighted);
        EXPECT_TRUE(std::get<GuruChartCard>(concise.cards[0]).opensPrashna);
        EXPECT_EQ(std::get<GuruChartCard>(concise.cards[0]).question, "Will I get the job?");
        const AnswerResult detailed
            = answerPrashna(sky, "q", "New Delhi", question({}, GuruReplyDetail::detailed));
        EXPECT_EQ(detailed.cards.size(), 3u + 3u);
        EXPECT_TRUE(has(detailed.text, "• n5"));
        EXPECT_FALSE(has(detailed.text, "• n6"));
        // The Hindi fact card carries a Hindi verdict, although the verdict text in the result is
        // English.
        EXPECT_EQ(std::get<GuruFactCard>(
                      answerPrashna(sky, "q", "New Delhi",
                          question({}, GuruReplyDetail::balanced, InterpretationLocale::hi))
                          .cards[1])
                      .value,
            "प्रतिकूल — महत्वपूर्ण बाधाएँ संकेतित हैं।");
        // With no places there is nothing to fall back on, so even New Delhi, accepted above, now
        // gives the error.
        sky.places.clear();
        EXPECT_EQ(answerPrashna(sky, "q", "New Delhi", question()).text,
            "Could not cast Prashna chart. Check city in Settings.");
    }

    TEST(Varshaphal, ReturnOnTheKundlisClockAndTheRequestedYearOnFailure)
    {
        // The machine's zone must not matter.
        const char* previous = std::getenv("TZ");
        // Copied before setenv runs, since the text behind getenv's pointer may change or vanish
        // with the variable. After that, previous is used only to tell whether TZ was set at all.
        const std::string saved = previous ? previous : "";
        // A zone far from the kundli's. The return at 01:30 on March 10 in Delhi is 16:00 on March
        // 9 in New York, so a time written on the machine's clock would fail the checks below.
        setenv("TZ", "America/New_York", 1);
        // Makes the C library read the new TZ; setting the variable alone need not change the
        // local time functions.
        tzset();
        test::FakeSky sky;
        engine::VarshaphalYear year = test::sampleVarshaphalYear();
        // Three yogas, of which the outlook shows the first two. Nakta must not appear.
        year.tajikaYogas
            = { { "Ithasala", "", "", {} }, { "Isharaf", "", "", {} }, { "Nakta", "", "", {} } };
        sky.varshaphalYear = year;
        TimeQuestion asked = question({ { "year", "2026" } });
        asked.use24HourTime = true;
        const AnswerResult answer = answerVarshaphal(sky, aquariusMoonNatal(), asked);
        EXPECT_EQ(answer.year, 2026);
        EXPECT_TRUE(has(answer.text,
            "2026 solar return · Varsha lagna Cancer\nVarshesh Moon · Muntha "
            "in Libra (house 4)\nSolar return: Mar 10, 2026, 01:30"))
            << answer.text;
        EXPECT_TRUE(has(answer.text, "Running mudda dasha: Venus until May 1, 2026."));
        EXPECT_TRUE(has(answer.text, "Outlook:\n• Ithasala\n• Isharaf"));
        EXPECT_FALSE(has(answer.text, "Nakta"));
        ASSERT_EQ(answer.cards.size(), 4u);
        EXPECT_EQ(std::get<GuruChartCard>(answer.cards[3]).subtitle, "Mar 10, 2026, 01:30");
        // A tap on the annual chart opens the yearly forecast.
        EXPECT_EQ(
            std::get<GuruChartCard>(answer.cards[3]).opens, app::GuruDeepLink::yearlyForecast);
        // A concise answer leaves the outlook out, though the fake still holds the yogas.
        EXPECT_FALSE(has(
            answerVarshaphal(sky, aquariusMoonNatal(), question({}, GuruReplyDetail::concise)).text,
            "Outlook:"));
        sky.varshaphalYear.reset();
        const AnswerResult failed
            = answerVarshaphal(sky, aquariusMoonNatal(), question({ { "year", "2030" } }));
        EXPECT_EQ(failed.text, "Could not compute Varshaphal for this year.");
        // The failed answer still carries the year that was asked for, 2030, but no cards.
        EXPECT_EQ(failed.year, 2030);
        EXPECT_TRUE(failed.cards.empty());
        // A TZ that was not set before is removed, not set to an empty string, because an empty
        // value is not the same as none. The tzset after it makes the library take up the old zone
        // for the tests that follow.
        if (previous)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    engine::TransitSnapshot sadeSati(bool active)
    {
        engine::TransitSnapshot snapshot;
        // The phase is filled in for the idle state as well, with the word "inactive", which lets
        // the test check that this internal word stays out of the reply.
        snapshot.sadeSati = { active, active ? "setting (2nd from Moon)" : "inactive", 2 };
        return snapshot;
    }

    TEST(SadeSati, StatusWithRemediesOnlyWhileItRuns)
    {
        test::FakeSky sky;
        sky.snapshot = sadeSati(true);
        const AnswerResult active = answerSadeSati(sky, aquariusMoonNatal(), question());
        EXPECT_TRUE(has(active.text, "You are in Sade Sati — phase: setting (2nd from Moon)."));
        EXPECT_TRUE(has(active.text, "Guidance:\n• "));
        EXPECT_EQ(std::get<GuruFactCard>(active.cards[0]).value, "Active");
        sky.snapshot = sadeSati(false);
        const AnswerResult idle = answerSadeSati(sky, aquariusMoonNatal(), question());
        // The idle answer still explains what Sade Sati means, but offers no guidance, which
        // belongs to a running one.
        EXPECT_TRUE(has(idle.text, "You are not in Sade Sati currently."));
        EXPECT_FALSE(has(idle.text, "inactive"));
        EXPECT_TRUE(has(idle.text, "Meaning:"));
        EXPECT_FALSE(has(idle.text, "Guidance:"));
        sky.snapshot.reset();
        EXPECT_EQ(answerSadeSati(sky, aquariusMoonNatal(), question()).text,
            "Could not compute Sade Sati status.");
    }

    engine::TransitEvent event(CivilDate date, Planet planet, TransitEventType type,
        std::string sign, int house, std::string description, int previous = 0)
    {
        // previous is the house being left. The tests give it for moves between natal houses and
        // leave it at 0 for other events.
        return engine::TransitEvent { date, planet, type, std::move(sign), house,
            std::move(description), previous };
    }

    TEST(SadeSatiTimeline, LooksAheadAndGivesTheEndOfARunningSadeSati)
    {
        test::FakeSky sky;
        sky.snapshot = sadeSati(true);
        // Moon in Aquarius: Sade Sati ends when Saturn enters Aries, the day
        // the Sade Sati scan finds it leaving the three signs.
        engine::TransitEvent end = event({ 2027, 6, 3 }, Planet::saturn,
            TransitEventType::sadeSatiPhaseChange, "", 0, "Sade Sati ends");
        // The phase marks this event as the end. Its sign is left empty, so the "as Saturn enters
        // Aries" expected below has to be worked out from the natal Moon: Aquarius, then Pisces,
        // then Aries.
        end.phase = "inactive";
        sky.calendars[2027].sadeSatiEvents = { end };
        // A phase change in a year already past. The upcoming list must not reach back to it, so
        // the first year read is 2026 and the answer has one card.
        sky.calendars[2025].sadeSatiEvents = { event({ 2025, 3, 29 }, Planet::saturn,
            TransitEventType::sadeSatiPhaseChange, "", 0, "Sade Sati setting phase begins") };
        const AnswerResult answer = answerSadeSatiTimeline(
            sky, aquariusMoonNatal(), question(), "When does Sade Sati end?");
        EXPECT_TRUE(has(answer.text, "Chart fact:\nUpcoming Sade Sati phase dates:"));
        EXPECT_TRUE(has(answer.text, "• Jun 3, 2027 — Sade Sati ends as Saturn enters Aries"));
        EXPECT_EQ(answer.cards.size(), 1u);
        EXPECT_EQ(sky.yearsRead.front(), 2026);

        // Nothing ahead in 30 years.
        sky.calendars.clear();
        // Forgets the years read by the first answer, so that the count below covers this search
        // alone: thirty calendars, one for each year searched.
        sky.yearsRead.clear();
        sky.snapshot = sadeSati(false);
        EXPECT_EQ(
            answerSadeSatiTimeline(sky, aquariusMoonNatal(), question(), "Sade Sati dates").text,
            "No Sade Sati phase changes found in the next 30 years.");
        EXPECT_EQ(sky.yearsRead.size(), 30u);
        // A named year reads that year, past or not.
        sky.calendars[2025].sadeSatiEvents = { event({ 2025, 3, 29 }, Planet::saturn,
            TransitEventType::sadeSatiPhaseChange, "", 0, "Sade Sati setting phase begins") };
        // The year slot replaces the search ahead, so the past event left out before is now
        // listed, under a heading that names 2025 and does not say "upcoming".
        const AnswerResult named = answerSadeSatiTimeline(
            sky, aquariusMoonNatal(), question({ { "year", "2025" } }), "Sade Sati in 2025");
        EXPECT_TRUE(has(named.text,
            "Sade Sati phase dates in 2025:\n\nMeaning:\n• Mar 29, 2025 — "
            "Sade Sati setting phase begins"));
    }

    TEST(TransitTimeline, HouseQuestionsReachTheMoveYearsAhead)
    {
        test::FakeSky sky;
        // The near year holds only Saturn's stations. The house move is two years on, so an answer
        // that read 2026 alone would not find it.
        sky.calendars[2026].events = {
            event({ 2026, 7, 13 }, Planet::saturn, TransitEventType::retrogradeStart, "", 0,
                "Saturn stations retrograde"),
            event({ 2026, 11, 28 }, Planet::saturn, TransitEventType::retrogradeEnd, "", 0,
                "Saturn stations direct"),
        };
        sky.calendars[2028].events = { event({ 2028, 6, 3 }, Planet::saturn,
            TransitEventType::natalHouseChange, "", 7, "Saturn moves to natal house 7 from 6", 6) };
        // The house in the slot is matched to the house entered, 7, and the stations of 2026 are
        // left out, which gives a single card.
        const AnswerResult enter = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "saturn" }, { "house", "7" } }, GuruReplyDetail::concise),
            "When does Saturn enter my 7th house?");
        EXPECT_TRUE(has(enter.text,
            "Transits:\nUpcoming transit dates:\n\nMeaning:\n• Jun 3, 2028 — "
            "Saturn moves to natal house 7 from 6"))
            << enter.text;
        EXPECT_EQ(enter.cards.size(), 1u);
        // Without a house the planet's nearest events are listed. The fake holds no change of
        // sign, so the two stations are given.
        const AnswerResult sign = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "saturn" } }, GuruReplyDetail::concise),
            "When does Saturn change sign?");
        EXPECT_TRUE(has(sign.text,
            "• Jul 13, 2026 — Saturn stations retrograde\n• Nov 28, 2026 — "
            "Saturn stations direct"));
        // Leaving the 6th is the same move.
        const AnswerResult leave = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "saturn" }, { "house", "6" } }),
            "When does Saturn leave my 6th house?");
        // Here the slot's 6 matches the event's previous house, not its new one, and the wording
        // of the question tells which is meant.
        EXPECT_TRUE(has(leave.text, "• Jun 3, 2028 — Saturn moves to natal house 7 from 6"));
        EXPECT_EQ(leave.cards.size(), 1u);
        // No move into house 3 at all: the planet's events.
        const AnswerResult none = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "saturn" }, { "house", "3" } }),
            "When does Saturn enter my 3rd house?");
        // The three cards are all of Saturn's events in the fake: the two stations of 2026 and the
        // move of 2028.
        EXPECT_EQ(none.cards.size(), 3u);
        // A named year.
        const AnswerResult named = answerTransitTimeline(
            sky, aquariusMoonNatal(), question({ { "year", "2027" } }), "Transits in 2027");
        // A named year is not widened: 2027 has no events, and the move in 2028 is not offered in
        // its place.
        EXPECT_EQ(
            named.text, "No matching transit events found for 2027. Try naming a planet or house.");
    }

    TEST(TransitTimeline, RahuAndKetuFollowTheLunarNode)
    {
        test::FakeSky sky;
        // The calendar lists the node under one planet value and describes it as Rahu. There is no
        // event for Ketu, so the answers about Ketu have to be derived from these.
        sky.calendars[2026].events = {
            event({ 2026, 5, 18 }, Planet::meanNode, TransitEventType::signIngress, "Capricorn", 0,
                "Rahu enters Capricorn"),
            event({ 2026, 5, 18 }, Planet::meanNode, TransitEventType::natalHouseChange, "", 5,
                "Rahu moves to natal house 5 from 6", 6),
            event({ 2026, 6, 1 }, Planet::jupiter, TransitEventType::signIngress, "Cancer", 0,
                "Jupiter enters Cancer"),
        };
        const AnswerResult rahu = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "rahu" } }), "When does Rahu change sign?");
        EXPECT_TRUE(has(rahu.text, "• May 18, 2026 — Rahu enters Capricorn"));
        // Jupiter's ingress is in the same calendar but belongs to another planet, so it must be
        // filtered out.
        EXPECT_FALSE(has(rahu.text, "Jupiter"));
        const AnswerResult ketu = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "ketu" }, { "house", "11" } }),
            "When does Ketu enter my 11th house?");
        // Ketu stands opposite Rahu, six houses further on. Rahu's move from 6 to 5 is thus Ketu's
        // from 12 to 11, on the same day, and the description is rewritten to match. Asking for
        // house 11 must find an event stored with house 5.
        EXPECT_TRUE(has(ketu.text, "• May 18, 2026 — Ketu moves to natal house 11 from 12"))
            << ketu.text;
        const AnswerResult ketuSign = answerTransitTimeline(sky, aquariusMoonNatal(),
            question({ { "planet", "ketu" } }), "When does Ketu change sign?");
        // The sign is turned to the opposite one in the same way: Rahu entering Capricorn means
        // Ketu entering Cancer. The date tells it from Jupiter's entry into Cancer on June 1.
        EXPECT_TRUE(has(ketuSign.text, "• May 18, 2026 — Ketu enters Cancer"));
    }

} // namespace
} // namespace velari::assistant
