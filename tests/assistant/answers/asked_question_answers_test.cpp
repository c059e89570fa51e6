// The answers that must state one fact the question asks for, against the
// real engine: which planets are in a state, where a planet stands today and
// when it next changes sign, what the named house holds, whether Sade Sati
// runs and when it ends or begins, and the date of the next Ekadashi. The
// positions are the Swiss Ephemeris library's own (Lahiri, as the default
// preferences); the Ekadashi is the engine's vrata calendar.

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/settings/chart_preferences.h"
#include "assistant/answer_routing.h"
#include "assistant/answers/answer_text.h"
#include "assistant/guru_engine.h"
#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/jyotish.h"
#include "engine/timing/vrata_calendar.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <array>
#include <cmath>
#include <string>

namespace velari::assistant {
namespace {

    using engine::CivilDate;
    using engine::Planet;
    using I = ChatIntentType;

    // Indexed by signOf: 0 is Aries, 11 is Pisces. The names must match the spelling in the
    // English answers.
    constexpr std::array<const char*, 12> Signs { "Aries", "Taurus", "Gemini", "Cancer", "Leo",
        "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces" };
    // New Delhi keeps UTC+05:30 all year: a civil date's midnight is 18:30
    // UTC the day before.
    constexpr double DelhiOffsetDays = 5.5 / 24.0;

    struct LibraryBody {
        double longitudeDeg = 0;
        double speedDegPerDay = 0;
    };

    // Asks the Swiss Ephemeris directly, past the engine, so the expected positions do not come
    // from the code under test. A failed call marks the test as failed but does not stop it.
    LibraryBody libraryBody(double jdUt, int body)
    {
        // The ephemeris path and the sidereal mode are state kept inside the library, so both are
        // set on each call and the result does not depend on what ran before.
        swe_set_ephe_path(const_cast<char*>(velari::test::testAssetsPath("ephe").c_str()));
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        // The library writes longitude, latitude and distance, then their daily speeds, hence the
        // indexes 0 and 3 below. The speeds are filled in because SEFLG_SPEED is passed.
        double xx[6] {};
        char err[256] {};
        EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err), 0)
            << err;
        return { xx[0], xx[3] };
    }

    // Longitudes must not be negative, or the index would be too. 345 / 30 = 11.5 gives 11,
    // Pisces, and a full 360 wraps to 0.
    int signOf(double longitudeDeg)
    {
        return static_cast<int>(std::floor(longitudeDeg / 30.0)) % 12;
    }

    // swe_julday takes the time of day as decimal hours: 01:00:15 becomes 1 + 0 + 15 / 3600 =
    // 1.00417. Anything finer than seconds is dropped.
    double julianDay(const engine::CivilDateTime& utc)
    {
        return swe_julday(utc.year, utc.month, utc.day,
            utc.hour + utc.minute / 60.0 + utc.second / 3600.0, SE_GREG_CAL);
    }

    // The Delhi midnight that ends a civil date, as a Julian day (UT).
    double midnightAfter(const CivilDate& date)
    {
        // For 10 March this takes 11 March 00:00 UT and goes back 5.5 hours, to 10 March 18:30 UT.
        const CivilDate next = engine::addDays(date, 1);
        return swe_julday(next.year, next.month, next.day, 0.0, SE_GREG_CAL) - DelhiOffsetDays;
    }

    // The first date from `from` during which `changes` turns true between
    // its midnights: the way a calendar dates a change to the day it happens.
    template <typename Changed>
    std::optional<CivilDate> firstDayWhen(const CivilDate& from, int days, Changed changed)
    {
        // The condition is sampled only at the midnight that closes each date, so a change undone
        // within the same day goes unseen. If it already holds at the first midnight, `from`
        // itself is returned; the last date tried is from + days - 1.
        CivilDate date = from;
        for (int i = 0; i < days; ++i, date = engine::addDays(date, 1))
            if (changed(midnightAfter(date))) return date;
        return std::nullopt;
    }

    const app::KundliProfile Asha = app::testing::sampleProfile("asha", "Asha");
    // 10 March 2026, 06:00 UTC: 11:30 in New Delhi.
    const engine::Instant Now = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
    // The Delhi date of Now. The two have to move together: searches for an expected date start at
    // Today, while the answers are asked at Now.
    const CivilDate Today { 2026, 3, 10 };

    GuruChartContext chartContext(const app::KundliProfile& profile)
    {
        app::JyotishService& service = velari::test::sharedTestAssetsService();
        const app::CastKundli cast = service.castKundli(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        GuruChartContext context;
        context.profile = profile;
        context.chart = cast.chart;
        // The birth goes in as civil time, so Now is passed as the cast's wall clock too and not
        // as a bare instant.
        context.insights = engine::InsightsEngine {}.analyse(profile.birthDateTime, cast.chart,
            engine::InterpretationLocale::en, cast.wallClock(Now));
        return context;
    }

    // The intent and its slots are handed in, so the parser is not exercised here. The question's
    // wording still counts: two questions with the same intent can ask for different facts. The
    // request carries its own clock, zones and city list, so the answer is asked at Now and not at
    // the machine's time.
    GuruRequest askedOf(I intent, const std::string& question, SlotMap slotValues = {})
    {
        GuruRequest request;
        request.match = IntentMatch { intent, std::move(slotValues), 0 };
        request.question = question;
        request.kundli = Asha;
        request.chartContext = chartContext(Asha);
        request.defaultCity = "New Delhi";
        request.services.engine = &velari::test::sharedTestAssetsService();
        request.services.zones = velari::test::testPlaceZones();
        request.services.now = Now;
        request.services.cities = [] {
            return std::vector<app::Place> { { "New Delhi", 28.6139, 77.209, 216, 330,
                "Asia/Kolkata" } };
        };
        return request;
    }

    // Has to name the same moment as the birth in the sample profile, because natal positions read
    // at this Julian day are compared with answers about Asha's chart.
    double birthJulianDay()
    {
        // 06:30:15 at UTC+05:30 is 01:00:15 UTC.
        return julianDay({ 1990, 5, 17, 1, 0, 15, 0 });
    }

    std::string planetList(const std::vector<Planet>& planets)
    {
        std::string text;
        for (Planet planet : planets)
            text += std::string(engine::displayName(planet)) + " ";
        return text;
    }

    TEST(PlanetsInState, RetrogradeAndDebilitatedAreTheLibrarysOwn)
    {
        // Debilitation signs: Sun Libra, Moon Scorpio, Mars Cancer, Mercury
        // Pisces, Jupiter Capricorn, Venus Virgo, Saturn Aries.
        constexpr std::array<std::pair<Planet, int>, 7> Debilitation { { { Planet::sun, 6 },
            { Planet::moon, 7 }, { Planet::mars, 3 }, { Planet::mercury, 11 },
            { Planet::jupiter, 9 }, { Planet::venus, 5 }, { Planet::saturn, 0 } } };
        // Both lists must be filled before the answers are checked, since the cases below hold
        // references to them. Speed decides the first and sign the second, so a planet may be in
        // both.
        std::vector<Planet> retrograde;
        std::vector<Planet> debilitated;
        for (const auto& [planet, sign] : Debilitation) {
            const LibraryBody body
                = libraryBody(birthJulianDay(), engine::swissEphBodyNumber(planet));
            if (body.speedDegPerDay < 0) retrograde.push_back(planet);
            if (signOf(body.longitudeDeg) == sign) debilitated.push_back(planet);
        }
        const struct {
            const char* question;
            const std::vector<Planet>& expected;
        } cases[] { { "Which planets are retrograde in my chart?", retrograde },
            { "kaun se grah neech hain meri kundli mein", debilitated } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.question);
            const std::optional<AnswerResult> answer
                = answerFromNatalChart(askedOf(I::myPlanetStrength, c.question));
            ASSERT_TRUE(answer.has_value());
            // Goes through the planets rather than the expected list, so a planet listed by
            // mistake fails as well as one left out.
            for (Planet planet : engine::ClassicalPlanets) {
                // The bullet and the " in " tie the match to a list row; a planet merely named in
                // a sentence does not count.
                const bool listed
                    = answer->text.find("• " + std::string(engine::displayName(planet)) + " in ")
                    != std::string::npos;
                const bool expected
                    = std::find(c.expected.begin(), c.expected.end(), planet) != c.expected.end();
                EXPECT_EQ(listed, expected) << engine::displayName(planet)
                                            << " expected: " << planetList(c.expected) << "\n"
                                            << answer->text;
            }
            // With no expected planet, the loop above would also pass on an unrelated answer, so
            // the sentence for the empty case is required.
            if (c.expected.empty()) {
                EXPECT_NE(answer->text.find("No planet is"), std::string::npos);
            }
        }
    }

    TEST(PlanetToday, SignHousesAndNextChangeAreTheLibrarysOwn)
    {
        const LibraryBody saturn = libraryBody(julianDay({ 2026, 3, 10, 6, 0, 0, 0 }), SE_SATURN);
        const int sign = signOf(saturn.longitudeDeg);
        // The ascendant comes from the engine's own chart; the Saturn and Moon positions come from
        // the library.
        const int lagnaSign = signOf(chartContext(Asha).chart.houses.ascendant);
        const int moonSign = signOf(libraryBody(birthJulianDay(), SE_MOON).longitudeDeg);
        // Saturn spends about two and a half years in a sign, so four years are enough to meet the
        // next change.
        const std::optional<CivilDate> change = firstDayWhen(Today, 4 * 366,
            [&](double jd) { return signOf(libraryBody(jd, SE_SATURN).longitudeDeg) != sign; });
        ASSERT_TRUE(change.has_value());
        // Read at the midnight that closes the day of the change, when the new sign is already
        // reached. It is not simply sign + 1, because a retrograde Saturn can go back into the
        // previous sign.
        const int next = signOf(libraryBody(midnightAfter(*change), SE_SATURN).longitudeDeg);

        const std::optional<AnswerResult> answer = answerFromTimeAndPlace(
            askedOf(I::myTransits, "Where is Saturn transiting now?", { { "planet", "saturn" } }));
        ASSERT_TRUE(answer.has_value());
        // Houses are whole signs, counted from 1: with Saturn in sign 0 and the Lagna in sign 11,
        // (0 - 11 + 12) % 12 + 1 = 2. Adding 12 keeps the remainder from going negative.
        const std::string expected = std::string("Saturn today: in ") + Signs[sign] + ", house "
            + std::to_string((sign - lagnaSign + 12) % 12 + 1) + " from your Lagna and house "
            + std::to_string((sign - moonSign + 12) % 12 + 1) + " from your Moon.";
        EXPECT_NE(answer->text.find(expected), std::string::npos) << answer->text;
        EXPECT_NE(answer->text.find(std::string("Next change: Saturn enters ") + Signs[next]
                      + " on " + answer_text::shortDate(*change) + "."),
            std::string::npos)
            << answer->text;
    }

    TEST(PlanetInNamedHouse, SaysWhereThePlanetIsThenReadsTheNamedHouse)
    {
        const GuruChartContext context = chartContext(Asha);
        const int lagnaSign = signOf(context.chart.houses.ascendant);
        const int saturnSign = signOf(libraryBody(birthJulianDay(), SE_SATURN).longitudeDeg);
        const int saturnHouse = (saturnSign - lagnaSign + 12) % 12 + 1;
        // A house Saturn is not in, so that the two cannot be confused.
        const int named = saturnHouse % 12 + 1;
        const std::optional<AnswerResult> answer = answerFromNatalChart(askedOf(I::planetPlacement,
            "What does Saturn in my " + std::to_string(named) + "th house mean?",
            { { "planet", "saturn" }, { "house", std::to_string(named) } }));
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(answer->text.find(std::string("Saturn in ") + Signs[saturnSign] + ", house "
                      + std::to_string(saturnHouse)),
            std::string::npos)
            << answer->text;
        EXPECT_NE(answer->text.find("Saturn is not in house " + std::to_string(named)
                      + " in this chart; it stands in house " + std::to_string(saturnHouse)),
            std::string::npos)
            << answer->text;
        // House 1 is the Lagna's own sign, hence the - 1: with the Lagna in sign 11, house 3 is
        // (11 + 3 - 1) % 12 = 1, Taurus.
        EXPECT_NE(answer->text.find("House " + std::to_string(named) + ": "
                      + Signs[(lagnaSign + named - 1) % 12]),
            std::string::npos)
            << answer->text;
    }

    // Sade Sati runs while Saturn is in the 12th, 1st or 2nd sign from the
    // natal Moon's.
    bool inSadeSati(int saturnSign, int moonSign)
    {
        // Counts from zero, so the 12th sign is 11, the Moon's own 0 and the 2nd 1. Saturn in sign
        // 11 with the Moon in sign 0 gives 23 % 12 = 11: Sade Sati runs.
        const int fromMoon = (saturnSign - moonSign + 12) % 12;
        return fromMoon == 11 || fromMoon == 0 || fromMoon == 1;
    }

    TEST(SadeSati, StateTodayAndItsEndOrNextStartAreTheLibrarysOwn)
    {
        const int moonSign = signOf(libraryBody(birthJulianDay(), SE_MOON).longitudeDeg);
        const auto running = [&](double jd) {
            return inSadeSati(signOf(libraryBody(jd, SE_SATURN).longitudeDeg), moonSign);
        };
        const bool active = running(julianDay({ 2026, 3, 10, 6, 0, 0, 0 }));
        // Saturn's full circuit takes about 29.5 years, so 31 years are enough to hold a change of
        // state. The first change counts, even if retrograde motion later reverses it: it is the
        // end when Sade Sati runs today, otherwise the next start.
        const std::optional<CivilDate> turn
            = firstDayWhen(Today, 31 * 366, [&](double jd) { return running(jd) != active; });
        ASSERT_TRUE(turn.has_value());

        const std::optional<AnswerResult> answer
            = answerFromTimeAndPlace(askedOf(I::mySadeSati, "Is my Sade Sati over?"));
        ASSERT_TRUE(answer.has_value());
        const std::string date = answer_text::shortDate(*turn);
        if (active) {
            EXPECT_NE(answer->text.find("You are in Sade Sati"), std::string::npos);
            EXPECT_NE(answer->text.find("Sade Sati ends on " + date + "."), std::string::npos)
                << answer->text;
        } else {
            EXPECT_NE(answer->text.find("You are not in Sade Sati currently."), std::string::npos);
            EXPECT_NE(answer->text.find("The next Sade Sati begins on " + date), std::string::npos)
                << answer->text;
        }
    }

    TEST(DashaBalance, TheLordAndYearsLeftFollowTheMoonsNakshatraAtBirth)
    {
        // Vimshottari from Ashwini: Ketu 7, Venus 20, Sun 6, Moon 10, Mars 7,
        // Rahu 18, Jupiter 16, Saturn 19, Mercury 17 years.
        constexpr std::array<std::pair<const char*, int>, 9> Lords { { { "Ketu", 7 },
            { "Venus", 20 }, { "Sun", 6 }, { "Moon", 10 }, { "Mars", 7 }, { "Rahu", 18 },
            { "Jupiter", 16 }, { "Saturn", 19 }, { "Mercury", 17 } } };
        const double moon = libraryBody(birthJulianDay(), SE_MOON).longitudeDeg;
        const double span = 360.0 / 27.0;
        // A Moon at 300 degrees gives 300 / 13.333 = 22.5, so nakshatra 22, and 22 % 9 = 4 is
        // Mars; the nine lords repeat three times over the 27 nakshatras. Half the nakshatra is
        // left, so the balance is 0.5 * 7 = 3.5 years.
        const int nakshatra = static_cast<int>(std::floor(moon / span));
        const auto& [lord, years] = Lords[static_cast<std::size_t>(nakshatra % 9)];
        const double left = (1.0 - std::fmod(moon, span) / span) * years;

        for (const char* question :
            { "What is my dasha balance at birth?", "janm ke samay dasha shesh kitna tha" }) {
            SCOPED_TRACE(question);
            const std::optional<AnswerResult> answer
                = answerFromNatalChart(askedOf(I::myRunningDasha, question));
            ASSERT_TRUE(answer.has_value());
            // The cast cuts the fraction off, so 3.5 is looked for as "3 years"; what follows the
            // whole years is not compared.
            EXPECT_NE(answer->text.find(std::string("Vimshottari dasha balance at birth: ") + lord
                          + " " + std::to_string(static_cast<int>(left)) + " years "),
                std::string::npos)
                << answer->text;
        }
    }

    TEST(BirthPanchang, IsTheDayOfBirthAtTheBirthPlaceWithoutADatePicker)
    {
        const char* question = "Show my birth panchang";
        GuruRequest request = askedOf(I::myPanchang, question);
        // The same intent is asked in two wordings: naming the birth settles the date, while a
        // bare "panchang" has to prompt for one.
        EXPECT_FALSE(datePromptFor(request.match, question).has_value());
        EXPECT_TRUE(datePromptFor(request.match, "panchang").has_value());
        const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(answer->text.find("Birth panchang of Asha:"), std::string::npos) << answer->text;
        EXPECT_NE(
            answer->text.find("New Delhi — May 17, 1990\nWeekday: Thursday"), std::string::npos)
            << answer->text;
    }

    TEST(NextObservance, TheNextEkadashiIsTheVrataCalendarsFirstFromToday)
    {
        // The expected date comes from the engine's calendar, so this case checks which entry the
        // answer picks and not the calendar's astronomy.
        const engine::Jyotish& engine = velari::test::sharedTestAssetsService().engine();
        const engine::GeographicLocation delhi(28.6139, 77.209, 0);
        // Ekadashi falls twice in a lunar month, so a window of 45 days is long enough to hold
        // one.
        const engine::VrataCalendar vratas = engine.vratas(Today, engine::addDays(Today, 45), delhi,
            app::zoneClockOfBirth(velari::test::testPlaceZones(), Asha).offsetClock(),
            app::engineArguments(app::DefaultChartPreferences).flags);
        std::optional<CivilDate> ekadashi;
        // Keeps the first match, which is the next Ekadashi only while the entries are in date
        // order.
        for (const engine::VrataEntry& entry : vratas.entries)
            if (entry.type == engine::VrataType::ekadashi && !ekadashi) ekadashi = entry.date;
        ASSERT_TRUE(ekadashi.has_value());

        for (const char* question :
            { "When is the next Ekadashi?", "agli ekadashi kab hai", "अगली एकादशी कब है?" }) {
            SCOPED_TRACE(question);
            const GuruRequest request = askedOf(I::myFestival, question);
            EXPECT_FALSE(datePromptFor(request.match, question).has_value());
            const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
            ASSERT_TRUE(answer.has_value());
            EXPECT_NE(answer->text.find(answer_text::shortDate(*ekadashi) + " — Ekadashi"),
                std::string::npos)
                << answer->text;
        }
        // A question that names no day still asks for the month.
        EXPECT_TRUE(datePromptFor(IntentMatch { I::myFestival, {}, 0 }, "Festivals").has_value());
    }

} // namespace
} // namespace velari::assistant
