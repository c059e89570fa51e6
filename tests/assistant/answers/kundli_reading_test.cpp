// "How do I read my kundli" asked with a kundli is read on that kundli: its
// Lagna and its Moon as the Swiss Ephemeris library places them (Lahiri,
// whole signs from the sidereal ascendant); asked without one it stays the
// guide to making one. The birth panchang without a kundli says it needs one.

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/settings/chart_preferences.h"
#include "assistant/answers/kundli_reading_answer.h"
#include "assistant/guru_engine.h"
#include "assistant/intent_parser.h"
#include "assistant/intent_table.h"
#include "assistant/query_text.h"
#include "engine/interpretation/insights_engine.h"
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
// Named, as the unity build joins this file with others that have helpers
// of these names.
namespace kundli_reading_test {

    using I = ChatIntentType;

    // Aries comes first, so the index is the one signOf returns. SignLords uses the same order,
    // and changing one array without the other would pair signs with the wrong lords.
    constexpr std::array<const char*, 12> SignNames { "Aries", "Taurus", "Gemini", "Cancer", "Leo",
        "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces" };
    // In zodiac order from 0° Aries, 13°20' apiece. The index is the longitude divided by 40/3, so
    // the order must not change.
    constexpr std::array<const char*, 27> Nakshatras { "Ashwini", "Bharani", "Krittika", "Rohini",
        "Mrigashira", "Ardra", "Punarvasu", "Pushya", "Ashlesha", "Magha", "Purva Phalguni",
        "Uttara Phalguni", "Hasta", "Chitra", "Swati", "Vishakha", "Anuradha", "Jyeshtha", "Mula",
        "Purva Ashadha", "Uttara Ashadha", "Shravana", "Dhanishta", "Shatabhisha",
        "Purva Bhadrapada", "Uttara Bhadrapada", "Revati" };
    // Lords of the signs, Aries to Pisces, after Parashara.
    constexpr std::array<const char*, 12> SignLords { "Mars", "Venus", "Mercury", "Moon", "Sun",
        "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Saturn", "Jupiter" };

    const app::KundliProfile Asha = app::testing::sampleProfile("asha", "Asha");
    // 11:30 in the morning at UTC+05:30. The parser, the engine and the services all get this same
    // instant.
    const engine::Instant Now = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });

    // 06:30:15 at UTC+05:30 in New Delhi is 01:00:15 UTC.
    double birthJulianDay()
    {
        // The library takes the time of day as decimal hours in UT, so the 15 seconds are added as
        // 15/3600 of an hour.
        return swe_julday(1990, 5, 17, 1.0 + 15.0 / 3600.0, SE_GREG_CAL);
    }

    // The library keeps the ephemeris path and the sidereal mode as its own state between calls.
    // Both are set again before each calculation here, because the code under test uses the same
    // library and could have left other settings.
    void useLahiri()
    {
        swe_set_ephe_path(const_cast<char*>(velari::test::testAssetsPath("ephe").c_str()));
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    }

    // Expects a longitude from 0 up to 360 and returns 0 for Aries up to 11 for Pisces. 305° gives
    // floor(10.17) = 10, Aquarius. The remainder by 12 turns an exact 360° back into Aries.
    int signOf(double longitudeDeg)
    {
        return static_cast<int>(std::floor(longitudeDeg / 30.0)) % 12;
    }

    double siderealAscendant()
    {
        useLahiri();
        // The library numbers cusps from 1 for this house system, so twelve houses need 13 places
        // and the first is unused.
        double cusps[13] {};
        double points[10] {};
        // Latitude comes before longitude, for New Delhi. The flag makes the result sidereal, and
        // 'W' asks for whole-sign houses.
        swe_houses_ex(birthJulianDay(), SEFLG_SIDEREAL, 28.6139, 77.209, 'W', cusps, points);
        // The first of these points is the ascendant itself, in degrees. Its sign is then house 1
        // in full.
        return points[0];
    }

    double siderealLongitude(int body)
    {
        useLahiri();
        double xx[6] {};
        char error[256] {};
        // A negative result means failure, with the reason in the error text. EXPECT is used
        // because ASSERT can only stand in functions that return nothing.
        EXPECT_GE(swe_calc_ut(birthJulianDay(), body, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, error), 0)
            << error;
        return xx[0];
    }

    // Takes the question through the real parser and adds the services and, if wanted, the kundli.
    // The tests thereby cover the path from the typed words to the reply.
    GuruRequest requestOf(const std::string& question, bool withKundli)
    {
        GuruRequest request;
        request.match = GuruIntentParser(app::Clock::fixedAt(Now)).parse(question).best;
        request.question = question;
        request.defaultCity = "New Delhi";
        request.services.engine = &velari::test::sharedTestAssetsService();
        request.services.zones = velari::test::testPlaceZones();
        request.services.now = Now;
        // Returning here leaves both the kundli and the chart context unset, which is how the
        // engine sees a user who has not made a kundli.
        if (!withKundli) return request;
        const app::CastKundli cast = velari::test::sharedTestAssetsService().castKundli(
            velari::test::testPlaceZones(), Asha, app::DefaultChartPreferences);
        GuruChartContext context;
        context.profile = Asha;
        context.chart = cast.chart;
        // The insights are computed for the present moment on the kundli's own wall clock, as the
        // running dasha depends on that time.
        context.insights = engine::InsightsEngine {}.analyse(
            Asha.birthDateTime, cast.chart, engine::InterpretationLocale::en, cast.wallClock(Now));
        // The profile and the chart context are both filled in and describe the same person.
        // Setting one without the other would not be the state these tests mean.
        request.kundli = Asha;
        request.chartContext = context;
        return request;
    }

    // The same question in English, romanised Hindi and Devanagari, with chat shorthand such as
    // "plz" and "asap". The tests with and without a kundli both go through this list, so a
    // phrasing added here is checked in each.
    constexpr const char* ReadingQuestions[] { "How do I read my kundli?", "how to read my chart",
        "kundli kaise padhe", "meri kundli kaise padhein plz", "कुंडली कैसे पढ़ें", "मैं अपनी कुंडली कैसे समझूँ?",
        "how do u read a kundali asap" };

    TEST(KundliReading, TheQuestionInThreeScriptsIsTheGuideNotTheSummary)
    {
        const GuruIntentParser parser;
        for (const char* question : ReadingQuestions) {
            SCOPED_TRACE(question);
            // Comparing names instead of enum values makes a failure print the intent in words.
            EXPECT_EQ(
                app::enumName(parser.parse(question).best.type), app::enumName(I::guideTopic));
        }
        // Another drawing, or another question about the kundli, is not it.
        for (const char* question :
            { "how to read the navamsa chart", "meri kundli ka saar", "How is my kundli?" })
            EXPECT_FALSE(asksHowToReadAKundli(normaliseQuery(question))) << question;
    }

    TEST(KundliReading, WithAKundliItPointsAtThatKundlisLagnaAndMoon)
    {
        // The expected values come straight from the ephemeris library and not from the engine's
        // chart, so a mistake in the engine cannot hide by appearing on both sides.
        const int lagna = signOf(siderealAscendant());
        const double moon = siderealLongitude(SE_MOON);
        const int moonSign = signOf(moon);
        // Counts signs from the Lagna, with the Lagna itself as house 1. Adding 12 keeps the
        // difference from going negative: Lagna in Pisces (11) and Moon in Aries (0) give (0 - 11
        // + 12) % 12 + 1 = 2.
        const int moonHouse = (moonSign - lagna + 12) % 12 + 1;
        // A nakshatra spans 40/3 = 13.33°. A Moon at 100° would give 7.5, so index 7, Pushya.
        // Longitudes below 360° keep the index at 26 or less.
        const std::string nakshatra
            = Nakshatras[static_cast<std::size_t>(std::floor(moon / (40.0 / 3.0)))];
        const GuruEngine guru(app::Clock::fixedAt(Now));
        for (const char* question : ReadingQuestions) {
            SCOPED_TRACE(question);
            const GuruReply reply = guru.dispatch(requestOf(question, true));
            EXPECT_NE(reply.text.find(std::string("Your Lagna is ") + SignNames[lagna]
                          + ", house 1, ruled by " + SignLords[lagna]),
                std::string::npos)
                << reply.text;
            EXPECT_NE(
                reply.text.find(std::string("Your Moon is in ") + SignNames[moonSign] + ", house "
                    + std::to_string(moonHouse) + ", in " + nakshatra + " nakshatra."),
                std::string::npos)
                << reply.text;
            EXPECT_NE(reply.text.find("North Indian chart: the top middle diamond is house 1"),
                std::string::npos);
            EXPECT_NE(reply.text.find("What to look at first"), std::string::npos);
            // The guide to making a kundli must not be added when there already is one.
            EXPECT_EQ(reply.text.find("Create your first kundli"), std::string::npos);
        }
    }

    TEST(KundliReading, WithoutAKundliItIsTheGuideToMakingOne)
    {
        const GuruEngine guru(app::Clock::fixedAt(Now));
        for (const char* question : ReadingQuestions) {
            SCOPED_TRACE(question);
            const GuruReply reply = guru.dispatch(requestOf(question, false));
            EXPECT_NE(reply.text.find("Create your first kundli"), std::string::npos) << reply.text;
            // Without a chart there is no Lagna to name, so the personal reading must be absent
            // and not merely follow the guide.
            EXPECT_EQ(reply.text.find("Your Lagna is"), std::string::npos);
        }
    }

    // One's own rashi is the Moon's sign; "what is a rashi" stays the term.
    TEST(MyRashi, IsTheMoonsSignAsTheLibraryPlacesIt)
    {
        const double moon = siderealLongitude(SE_MOON);
        const int moonSign = signOf(moon);
        // The house is counted from the library's ascendant, as in the reading test above, so the
        // sign and the house are both independent of the engine.
        const int moonHouse = (moonSign - signOf(siderealAscendant()) + 12) % 12 + 1;
        const GuruEngine guru(app::Clock::fixedAt(Now));
        // Two Devanagari spellings of the word for sign are included, and both must reach the same
        // answer.
        for (const char* question :
            { "What is my rashi?", "meri rashi kya hai", "मेरी राशि क्या है", "मेरी राशी क्या है" }) {
            SCOPED_TRACE(question);
            // The request is kept in a variable so that the parsed intent can be checked before
            // the same request is answered.
            const GuruRequest request = requestOf(question, true);
            EXPECT_EQ(app::enumName(request.match.type), app::enumName(I::planetPlacement));
            const std::string text = guru.dispatch(request).text;
            EXPECT_NE(text.find(std::string("Moon in ") + SignNames[moonSign] + ", house "
                          + std::to_string(moonHouse)),
                std::string::npos)
                << text;
        }
    }

    TEST(BirthPanchang, WithoutAKundliSaysItNeedsOneAndOffersTheWayToMakeIt)
    {
        const GuruEngine guru(app::Clock::fixedAt(Now));
        for (const char* question :
            { "Show my birth panchang", "mera janm panchang", "मेरा जन्म पंचांग" }) {
            SCOPED_TRACE(question);
            const GuruReply reply = guru.dispatch(requestOf(question, false));
            EXPECT_NE(reply.text.find("A birth panchang is the panchang of the day and place of "
                                      "birth, so it needs a kundli."),
                std::string::npos)
                << reply.text;
            // Asking for a date would suggest that a date is all that is missing, while a birth
            // panchang needs the place of birth too.
            EXPECT_FALSE(reply.datePrompt.has_value());
            // Neither today's panchang nor a picker in its place.
            EXPECT_EQ(reply.text.find("Tithi:"), std::string::npos);
            // The follow-ups are searched for this one offer, so others may stand beside it in any
            // order.
            EXPECT_NE(std::find(reply.followUps.begin(), reply.followUps.end(),
                          std::string(offered::ReadKundli)),
                reply.followUps.end());
        }
    }

} // namespace kundli_reading_test
} // namespace velari::assistant
