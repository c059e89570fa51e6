// One place, one day, one answer: the sunrise and Rahu Kaal of a summer day
// read the same on the home dashboard's card, the Panchang screen, the
// assistant and a report's birth panchang, each on the place's own summer
// time as the time-zone database gives it; and "today" is one date for the
// dashboard and the assistant while the computer's zone is another.

#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "assistant/answer_routing.h"
#include "engine/timing/day_timings.h"
#include "reports/kundli/report_data.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_data_service.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/tools/panchang/panchang_source.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace velari {
namespace {

    // Checks four surfaces against each other for one place and day: the instants the Panchang
    // screen returns are the reference, and the home card, the assistant's answer and the report's
    // birth panchang must match them. Each SummerDay row goes through noonAt, whose instant serves
    // as the common "now", and placeQuestion wraps the same place and instant for the assistant,
    // whose reply between then cuts into single values. The shared service and test zones are
    // passed to each surface. The second test moves to a winter evening to check the date rather
    // than the times.
    struct SummerDay {
        app::Place place;
        engine::CivilDate date;
        int summerOffsetMinutes; // tzdata's offset that day, an hour off the standard one
    };

    // The place's own fifth number is the standard offset, so New York carries -300 while -240 is
    // expected; a surface that used the stored number would be an hour out. Sydney's day is in
    // January because summer there spans the new year. The second test takes New York by index, so
    // it must stay first.
    const std::array<SummerDay, 3> Days { {
        { { "New York", 40.7128, -74.0060, 0, -300, "America/New_York" }, { 2026, 7, 15 }, -240 },
        { { "London", 51.5074, -0.1278, 0, 0, "Europe/London" }, { 2026, 7, 15 }, 60 },
        { { "Sydney", -33.8688, 151.2093, 0, 600, "Australia/Sydney" }, { 2026, 1, 15 }, 660 },
    } };

    // Noon of the day at the place, on the zone's own offset.
    engine::Instant noonAt(const SummerDay& day)
    {
        // Qt resolves the zone here without PlaceClock, which gives the later clock check a
        // separate source. Noon in New York at -240 becomes 16:00 UTC.
        const QDateTime noon(QDate(day.date.year, day.date.month, day.date.day), QTime(12, 0),
            QTimeZone(QByteArray::fromStdString(day.place.timeZone)));
        // This has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a
        // function that returns an Instant.
        EXPECT_EQ(noon.offsetFromUtc(), day.summerOffsetMinutes * 60) << day.place.name;
        return engine::instantFromMillis(noon.toMSecsSinceEpoch());
    }

    assistant::GuruRequest placeQuestion(
        const app::Place& place, engine::Instant now, const app::ChartPreferences& preferences)
    {
        assistant::GuruRequest request;
        request.match.type = assistant::ChatIntentType::todayMuhurta;
        request.defaultCity = place.name;
        request.services.engine = &test::sharedTestAssetsService();
        request.services.zones = velari::test::testPlaceZones();
        request.services.preferences = preferences;
        // The place is captured by value, so the stored callback stays valid after the caller's
        // reference is gone. It offers just the city that defaultCity names.
        request.services.cities = [place] { return std::vector<app::Place> { place }; };
        request.services.now = now;
        request.detail = assistant::GuruReplyDetail::balanced;
        return request;
    }

    // Returns what lies between the first `before` and the next `after`: "Sunrise: 5:40 · x" with
    // "Sunrise: " and " · " gives "5:40". A missing `before` gives an empty string; a missing
    // `after` gives the rest of the text, since substr clamps the huge count.
    std::string between(
        const std::string& text, const std::string& before, const std::string& after)
    {
        const std::size_t from = text.find(before);
        if (from == std::string::npos) return {};
        const std::size_t start = from + before.size();
        return text.substr(start, text.find(after, start) - start);
    }

    TEST(OneClockForAPlace, EverySurfaceShowsTheSameSunriseAndRahuKaalOnSummerTime)
    {
        app::JyotishService& service = test::sharedTestAssetsService();
        const app::ChartPreferences preferences = app::DefaultChartPreferences;
        for (const SummerDay& day : Days) {
            SCOPED_TRACE(day.place.name);
            const engine::Instant now = noonAt(day);
            const app::PlaceClock clock(velari::test::testPlaceZones(), day.place, false);
            // The expected strings below are formatted with this clock, so a wrong offset would
            // spoil them. A failure ends the whole test, including the places still to come.
            ASSERT_EQ(clock.zoneClock().utcOffsetMinutesAt(now), day.summerOffsetMinutes);

            // The Panchang screen's day.
            screens::ServicePanchangSource panchangScreen(service, velari::test::testPlaceZones());
            const screens::PanchangDay screenDay
                = panchangScreen.day(day.date, day.place, preferences);
            const std::string sunrise = clock.formatInZone(screenDay.panchang.sunrise);
            const std::string rahu = clock.formatInZone(screenDay.timings.rahukaal.start) + " – "
                + clock.formatInZone(screenDay.timings.rahukaal.end);

            // The dashboard's card.
            const screens::PanchangSummary card
                = screens::engineHomeSources(service, velari::test::testPlaceZones())
                      .panchang(day.place, preferences, now);
            EXPECT_EQ(card.panchang.sunrise, screenDay.panchang.sunrise);
            EXPECT_EQ(clock.formatInZone(card.panchang.sunrise), sunrise);
            EXPECT_EQ(screens::rahukaalLine(card, false), "Rahukaal: " + rahu);

            // The assistant.
            const auto answer
                = assistant::answerFromTimeAndPlace(placeQuestion(day.place, now, preferences));
            ASSERT_TRUE(answer.has_value());
            // The separators are part of the check: the sunrise must be followed by " · " and the
            // Rahu Kaal must end its line, so a new layout of the answer needs new markers here.
            EXPECT_EQ(between(answer->text, "Sunrise: ", " · "), sunrise) << answer->text;
            EXPECT_EQ(between(answer->text, "Rahu Kaal: ", "\n"), rahu) << answer->text;

            // A report of a kundli born there that morning: its birth panchang.
            app::KundliProfile born;
            born.id = "one-clock";
            born.name = "One Clock";
            // Ten in the morning at the place, two hours before `now` and on the same civil date
            // as the other surfaces' day.
            born.birthDateTime = { day.date.year, day.date.month, day.date.day, 10, 0, 0, 0 };
            born.latitude = day.place.latitude;
            born.longitude = day.place.longitude;
            born.placeLabel = day.place.name;
            born.utcOffsetMinutes = day.summerOffsetMinutes;
            const app::CastKundli kundli
                = service.castKundli(velari::test::testPlaceZones(), born, preferences);
            EXPECT_EQ(kundli.birthOffsetMinutes, day.summerOffsetMinutes);
            reports::ReportDataRequest request;
            request.preset = engine::KundliReportPreset::summary;
            request.now = now;
            request.assetsDir = QStringLiteral("/nonexistent");
            const reports::KundliReportData data
                = reports::buildReportData(service, kundli, request);
            ASSERT_TRUE(data.birthPanchang);
            // Stays empty if no pair is labelled "Sunrise", and the comparison below then fails.
            QString reportSunrise;
            for (const auto& [label, value] : reports::birthPanchangPairs(*data.birthPanchang))
                if (label == "Sunrise") reportSunrise = value;
            // The report's text is compared through a clock built with true, unlike the one above,
            // so the earlier `sunrise` string cannot be reused.
            app::PlaceClock clock24(velari::test::testPlaceZones(), day.place, true);
            EXPECT_EQ(
                reportSunrise.toStdString(), clock24.formatInZone(screenDay.panchang.sunrise));
        }
    }

    // 01:37 UTC on 17 December 2026 is the evening of Wednesday the 16th in
    // New York; the computer's own zone must not matter.
    TEST(OneClockForAPlace, TodayIsThePlacesDateWhateverTheComputersZone)
    {
        const app::Place newYork = Days[0].place;
        // At -300 this is 20:37 on the 16th, while the UTC date is already the 17th.
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });
        const engine::CivilDate expected { 2026, 12, 16 };
        EXPECT_EQ(
            app::PlaceClock(velari::test::testPlaceZones(), newYork, false).today(now), expected);

        const auto answer = assistant::answerFromTimeAndPlace(
            placeQuestion(newYork, now, app::DefaultChartPreferences));
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(answer->text.find("Dec 16, 2026"), std::string::npos) << answer->text;

        // A New York kundli's today is the same date.
        app::KundliProfile born;
        born.name = "Evening";
        born.birthDateTime = { 1990, 7, 4, 18, 0, 0, 0 };
        born.latitude = newYork.latitude;
        born.longitude = newYork.longitude;
        // The birth falls in July, on summer time, so its offset differs from the one in force at
        // `now`.
        born.utcOffsetMinutes = -240;
        const app::CastKundli kundli = test::sharedTestAssetsService().castKundli(
            velari::test::testPlaceZones(), born, app::DefaultChartPreferences);
        // The date alone would not reveal a clock stuck on the birth's offset, as -240 gives
        // 21:37, still the 16th; the offset check that follows does.
        EXPECT_EQ(kundli.today(now), expected);
        EXPECT_EQ(kundli.clock.utcOffsetMinutesAt(now), -300); // standard time in December
        // The same clock must go back to summer time for the chart's July moment, so its offset
        // depends on the instant asked about.
        EXPECT_EQ(kundli.clock.utcOffsetMinutesAt(kundli.chart.dateTime), -240);
    }

} // namespace
} // namespace velari
