// The assistant's times and dates of a place against the real engine: every
// time of day is the one the Swiss Ephemeris gives, read on the place's own
// summer or standard time as the time-zone database has it, and every limb
// of the panchang follows the chart preferences of the moment.

#include "app/jyotish_service.h"
#include "app/settings/chart_preferences.h"
#include "assistant/answer_routing.h"
#include "assistant/answers/time_answers.h"
#include "engine/ephemeris/swiss_eph_api.h"
#include "engine/jyotish.h"
#include "engine/timing/panchang.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/fake_sky.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    struct City {
        app::Place place;
        engine::CivilDate date;
    };

    // A July day in New York and London (summer time) and a January day in
    // Sydney (summer time in the south).
    const std::array<City, 3> Cities { {
        { { "New York", 40.7128, -74.0060, 0, -300, "America/New_York" }, { 2000, 7, 15 } },
        { { "London", 51.5074, -0.1278, 0, 0, "Europe/London" }, { 2026, 7, 15 } },
        { { "Sydney", -33.8688, 151.2093, 0, 600, "Australia/Sydney" }, { 2026, 1, 15 } },
    } };

    QTimeZone zoneOf(const app::Place& place)
    {
        return QTimeZone(QByteArray::fromStdString(place.timeZone));
    }

    // The library's own sunrise or sunset (the disc's centre, standard
    // refraction) on the place's civil date, searched from its midnight.
    engine::Instant libraryEvent(const City& city, int which)
    {
        const QDateTime midnight(
            QDate(city.date.year, city.date.month, city.date.day), QTime(0, 0), zoneOf(city.place));
        const double from
            = swe_julday(city.date.year, city.date.month, city.date.day, 0.0, SE_GREG_CAL)
            - midnight.offsetFromUtc() / 86400.0;
        double geopos[3] = { city.place.longitude, city.place.latitude, city.place.altitude };
        double tret[10] {};
        char err[256] {};
        EXPECT_GE(swe_rise_trans(from, SE_SUN, nullptr, SEFLG_SWIEPH, which | SE_BIT_DISC_CENTER,
                      geopos, 1013.25, 10.0, tret, err),
            0)
            << err;
        return engine::julianDayToDateTime(tret[0]);
    }

    // "hh:mm AP" on the place's clock as the time-zone database gives it.
    std::string zoneClock(engine::Instant instant, const app::Place& place)
    {
        return QDateTime::fromMSecsSinceEpoch(instant.time_since_epoch().count(), zoneOf(place))
            .toString(QStringLiteral("hh:mm AP"))
            .toStdString();
    }

    // The eighth of the daylight ruled by Rahu, Monday first (the classical
    // rule: Mon 2, Tue 7, Wed 5, Thu 6, Fri 4, Sat 3, Sun 8).
    constexpr std::array<int, 7> RahuEighth { 2, 7, 5, 6, 4, 3, 8 };

    GuruRequest placeQuestion(
        I intent, const app::Place& place, const app::ChartPreferences& preferences)
    {
        GuruRequest request;
        request.match.type = intent;
        request.defaultCity = place.name;
        request.services.engine = &velari::test::sharedTestAssetsService();
        request.services.zones = velari::test::testPlaceZones();
        request.services.preferences = preferences;
        request.services.cities = [place] { return std::vector<app::Place> { place }; };
        request.detail = GuruReplyDetail::balanced;
        return request;
    }

    IntentMatch onDate(IntentMatch match, const engine::CivilDate& date)
    {
        return match.withSlot(slot_name::day, std::to_string(date.day))
            .withSlot(slot_name::month, std::to_string(date.month))
            .withSlot(slot_name::year, std::to_string(date.year));
    }

    TEST(PlaceClockAnswers, SunriseSunsetAndRahuKaalReadOnThePlacesSummerTime)
    {
        for (const City& city : Cities) {
            SCOPED_TRACE(city.place.name);
            GuruRequest request
                = placeQuestion(I::todayMuhurta, city.place, app::DefaultChartPreferences);
            request.services.now = engine::instantFromCivilUtc(
                { city.date.year, city.date.month, city.date.day, 0, 0, 0, 0 });
            request.match = onDate(request.match, city.date);
            const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
            ASSERT_TRUE(answer.has_value());

            const engine::Instant rise = libraryEvent(city, SE_CALC_RISE);
            const engine::Instant set = libraryEvent(city, SE_CALC_SET);
            EXPECT_NE(answer->text.find("Sunrise: " + zoneClock(rise, city.place)
                          + " · Sunset: " + zoneClock(set, city.place)),
                std::string::npos)
                << answer->text;

            const int weekday = QDate(city.date.year, city.date.month, city.date.day).dayOfWeek();
            const auto eighth = (set - rise) / 8;
            const int part = RahuEighth[static_cast<std::size_t>(weekday - 1)];
            const engine::Instant start = rise + (part - 1) * eighth;
            EXPECT_NE(answer->text.find("Rahu Kaal: " + zoneClock(start, city.place) + " – "
                          + zoneClock(start + eighth, city.place)),
                std::string::npos)
                << answer->text;
        }
    }

    TEST(PlaceClockAnswers, NewYorkOnTheFifteenthOfJuly2000IsOnEasternDaylightTime)
    {
        // The almanac's sunrise for New York that day is 5:39 AM EDT; on
        // standard time it would read an hour earlier.
        GuruRequest request
            = placeQuestion(I::myPanchang, Cities[0].place, app::DefaultChartPreferences);
        request.services.now = engine::instantFromCivilUtc({ 2000, 7, 15, 12, 0, 0, 0 });
        const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(answer->text.find("Sunrise: 05:39 AM"), std::string::npos) << answer->text;
    }

    std::string limbs(const engine::Panchang& panchang)
    {
        return "Tithi: " + engine::pakshaTithiLabel(panchang.tithi)
            + "\nNakshatra: " + panchang.nakshatra + " (pada " + std::to_string(panchang.pada)
            + ")\nYoga: " + panchang.yoga + " · Karana: " + panchang.karana;
    }

    TEST(PlaceClockAnswers, PanchangLimbsFollowAChangeOfAyanamsaAndBack)
    {
        const app::Place delhi { "New Delhi", 28.6139, 77.209, 216, 330, "Asia/Kolkata" };
        const engine::GeographicLocation location(delhi.latitude, delhi.longitude, delhi.altitude);
        const app::ChartPreferences lahiri = app::DefaultChartPreferences;
        const app::ChartPreferences raman
            = lahiri.copyWith({ .siderealMode = engine::SiderealMode::raman });
        const engine::Jyotish& engine = velari::test::sharedTestAssetsService().engine();
        // A day on which the two ayanamsas name different limbs, so that the
        // answer shows which one it was computed under.
        engine::CivilDate date { 2026, 3, 1 };
        bool differs = false;
        for (int i = 0; i < 40 && !differs; ++i) {
            if (i > 0) date = engine::addDays(date, 1);
            differs
                = limbs(engine.panchangOfDate(date, location, app::engineArguments(lahiri).flags))
                != limbs(engine.panchangOfDate(date, location, app::engineArguments(raman).flags));
        }
        ASSERT_TRUE(differs);
        for (const app::ChartPreferences& preferences : { lahiri, raman, lahiri }) {
            SCOPED_TRACE(static_cast<int>(preferences.siderealMode));
            GuruRequest request = placeQuestion(I::myPanchang, delhi, preferences);
            request.services.now = engine::instantFromCivilUtc({ 2026, 3, 1, 6, 0, 0, 0 });
            request.match = onDate(request.match, date);
            const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
            ASSERT_TRUE(answer.has_value());
            const engine::Panchang expected
                = engine.panchangOfDate(date, location, app::engineArguments(preferences).flags);
            EXPECT_NE(answer->text.find(limbs(expected)), std::string::npos) << answer->text;
        }
    }

    // 01:37 UTC on 17 December 2026 is still the evening of Wednesday the
    // 16th in New York (EST, UTC-5).
    const engine::Instant LateEveningInNewYork
        = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });

    TEST(PlaceClockAnswers, TodayIsTheCivilDateAtThePlace)
    {
        GuruRequest request
            = placeQuestion(I::myPanchang, Cities[0].place, app::DefaultChartPreferences);
        request.services.now = LateEveningInNewYork;
        const std::optional<AnswerResult> answer = answerFromTimeAndPlace(request);
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(
            answer->text.find("New York — Dec 16, 2026\nWeekday: Wednesday"), std::string::npos)
            << answer->text;
    }

    TEST(PlaceClockAnswers, TodayOfAKundliIsOnItsBirthPlacesClock)
    {
        test::FakeSky sky;
        sky.places = { Cities[0].place };
        sky.weekly = engine::WeeklyForecast {};
        app::KundliProfile born = app::testing::sampleProfile("ny", "Asha");
        born.latitude = 40.7128;
        born.longitude = -74.0060;
        born.utcOffsetMinutes = -300;
        const app::CastKundli cast = app::castKundliOf(
            velari::test::testPlaceZones(), born, {}, app::DefaultChartPreferences);
        TimeQuestion question;
        question.now = LateEveningInNewYork;

        (void)answerWeek(sky, cast, question);
        EXPECT_EQ(sky.askedDate, (engine::CivilDate { 2026, 12, 16 }));
        EXPECT_EQ(
            dateFromSlots({}, cast.today(question.now)), (engine::CivilDate { 2026, 12, 16 }));
    }

} // namespace
} // namespace velari::assistant
