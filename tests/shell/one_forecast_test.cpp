// One kundli, one moment, one forecast: a kundli born in January at a place
// that keeps summer time, read on 1 July 2026, gets the same day's forecast
// on the home card, from the assistant and on the Forecast tab, each the
// forecast of that very instant. New York is on summer time in July and was
// not at the birth; Sydney is the other way round. The offsets come from the
// system's time-zone database through QTimeZone. Half an hour from the
// Moon's entry into Capricorn (sidereal, Lahiri: 08:02 UTC on 1 July 2026,
// as the Swiss Ephemeris library gives it) the hour between the two offsets
// changes the forecast, so a surface that read the wall clock at the birth's
// offset would show another day's text.

#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "assistant/answer_routing.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/jyotish.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/home/dashboard/home_sources.h"
#include "tests/support/event_loop.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace velari {
namespace {

    struct JanuaryBirth {
        const char* place;
        const char* zone;
        double latitude;
        double longitude;
    };

    const JanuaryBirth NewYork { "New York", "America/New_York", 40.7128, -74.0060 };
    const JanuaryBirth Sydney { "Sydney", "Australia/Sydney", -33.8688, 151.2093 };

    struct ForecastMoment {
        JanuaryBirth birth;
        engine::CivilDateTime nowUtc;
        // The instant the birth's offset names is on the Moon's other sign.
        bool acrossTheMoonsIngress;
    };

    // New York's birth offset reads an hour late, Sydney's an hour early.
    const std::array<ForecastMoment, 4> Moments { {
        { NewYork, { 2026, 7, 1, 16, 0, 0, 0 }, false },
        { Sydney, { 2026, 7, 1, 16, 0, 0, 0 }, false },
        { NewYork, { 2026, 7, 1, 7, 32, 0, 0 }, true },
        { Sydney, { 2026, 7, 1, 8, 32, 0, 0 }, true },
    } };

    const engine::CivilDateTime BirthWallClock { 1990, 1, 15, 8, 30, 0, 0 };

    // The zone's offset in minutes at an instant, as Qt reads the database.
    int qtOffsetAt(const JanuaryBirth& birth, engine::Instant instant)
    {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(
            engine::millisSinceEpoch(instant), QTimeZone(QByteArray(birth.zone)));
        return at.offsetFromUtc() / 60;
    }

    int qtOffsetOfBirth(const JanuaryBirth& birth)
    {
        const QDateTime at(QDate(BirthWallClock.year, BirthWallClock.month, BirthWallClock.day),
            QTime(BirthWallClock.hour, BirthWallClock.minute), QTimeZone(QByteArray(birth.zone)));
        return at.offsetFromUtc() / 60;
    }

    app::KundliProfile bornInJanuary(const JanuaryBirth& birth)
    {
        app::KundliProfile profile;
        profile.id = std::string("january-") + birth.place;
        profile.name = "January";
        profile.birthDateTime = BirthWallClock;
        profile.latitude = birth.latitude;
        profile.longitude = birth.longitude;
        profile.placeLabel = birth.place;
        profile.utcOffsetMinutes = qtOffsetOfBirth(birth);
        return profile;
    }

    // The forecast of the day whose transits are those of `moment` itself,
    // with the day's wall clock on the zone's offset then.
    engine::DailyForecast forecastOfInstant(app::JyotishService& service,
        const app::CastKundli& kundli, const JanuaryBirth& birth, engine::Instant moment)
    {
        const engine::CivilDateTime wallClock
            = engine::civilAtOffset(moment, qtOffsetAt(birth, moment));
        return engine::DailyForecastEngine(service.engine().ephemerisService())
            .forecastFromSnapshot(kundli.profile.birthDateTime, wallClock,
                engine::InterpretationLocale::en, kundli.chart,
                app::currentTransits(
                    service, kundli.profile, kundli.chart, moment, kundli.preferences));
    }

    std::string assistantsToday(
        app::JyotishService& service, const app::CastKundli& kundli, engine::Instant now)
    {
        assistant::GuruRequest request;
        request.match.type = assistant::ChatIntentType::todayGuidance;
        request.kundli = kundli.profile;
        request.chartContext = assistant::GuruChartContext { kundli.profile, kundli.chart,
            engine::InsightsEngine {}.analyse(kundli.profile.birthDateTime, kundli.chart,
                engine::InterpretationLocale::en, kundli.wallClock(now), {}) };
        request.services.engine = &service;
        request.services.zones = velari::test::testPlaceZones();
        request.services.preferences = kundli.preferences;
        request.services.now = now;
        request.detail = assistant::GuruReplyDetail::detailed;
        const auto answer = assistant::answerFromTimeAndPlace(request);
        return answer ? answer->text : std::string();
    }

    TEST(OneForecastForAKundli, HomeCardAssistantAndForecastTabReadTheSameInstant)
    {
        app::JyotishService& service = test::sharedTestAssetsService();
        const app::ChartPreferences preferences = app::DefaultChartPreferences;
        test::OwnScreenServices services({}, &service);
        for (const ForecastMoment& moment : Moments) {
            const JanuaryBirth& birth = moment.birth;
            const engine::Instant now = engine::instantFromCivilUtc(moment.nowUtc);
            SCOPED_TRACE(std::string(birth.place) + " at " + engine::toIso8601Utc(now));
            services.setNow(now);
            const int nowOffset = qtOffsetAt(birth, now);
            ASSERT_NE(nowOffset, qtOffsetOfBirth(birth)) << "the clocks differ by an hour";
            const app::CastKundli kundli = service.castKundli(
                velari::test::testPlaceZones(), bornInJanuary(birth), preferences);
            const engine::DailyForecast expected = forecastOfInstant(service, kundli, birth, now);
            if (moment.acrossTheMoonsIngress) {
                const engine::Instant atBirthOffset = engine::instantFromCivilAtOffset(
                    engine::civilAtOffset(now, nowOffset), qtOffsetOfBirth(birth));
                ASSERT_EQ(std::chrono::abs(atBirthOffset - now), std::chrono::hours(1));
                EXPECT_NE(forecastOfInstant(service, kundli, birth, atBirthOffset), expected);
            }

            // The kundli's clock reads now on the offset in force now.
            EXPECT_EQ(kundli.clock.utcOffsetMinutesAt(now), nowOffset);
            EXPECT_EQ(kundli.clock.instantOf(kundli.wallClock(now)), now);

            const screens::ForecastLines card
                = screens::engineHomeSources(service, velari::test::testPlaceZones())
                      .forecast(kundli.profile, preferences, engine::InterpretationLocale::en, now);
            EXPECT_EQ(card.headline, expected.headline);
            EXPECT_EQ(card.focusLine, expected.focusLine);

            const std::string answer = assistantsToday(service, kundli, now);
            ASSERT_FALSE(answer.empty());
            EXPECT_NE(answer.find(expected.headline), std::string::npos) << answer;
            EXPECT_NE(answer.find(expected.watchLine), std::string::npos) << answer;
            for (const std::string& line : expected.transitLines)
                EXPECT_NE(answer.find(line), std::string::npos) << line << "\n" << answer;

            screens::DailyForecastView tab(services, kundli);
            test::settle();
            ASSERT_TRUE(tab.daily().has_value());
            EXPECT_EQ(tab.date(), engine::civilAtOffset(now, nowOffset));
            EXPECT_EQ(*tab.daily(), expected);
        }
    }

} // namespace
} // namespace velari
