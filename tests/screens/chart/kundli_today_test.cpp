// "Today" on the chart pages is the date of the clock's instant on the
// kundli's clock (its birth place's zone), never the computer's date.

#include "engine/common/time.h"
#include "screens/chart/analysis/varshaphal_page.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "screens/chart/transit_day_state.h"
#include "screens/chart/yearly/yearly_forecast_view.h"
#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/dasha/dasha_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/screen_services.h"

#include <QDate>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace velari::screens {
namespace {

    // 01:37 UTC on 17 December 2026: still the evening of the 16th in New York.
    const engine::Instant KundliNow = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });

    app::KundliProfile newYorkKundli()
    {
        app::KundliProfile profile;
        profile.name = "Ellen";
        profile.birthDateTime = { 1985, 6, 1, 9, 30, 0, 0 };
        profile.latitude = 40.7128;
        profile.longitude = -74.0060;
        profile.utcOffsetMinutes = -240; // summer time at the birth
        profile.placeLabel = "New York";
        return profile;
    }

    // New York's date at KundliNow, from tzdata rather than our own code.
    QDate newYorkDateAtNow()
    {
        return QDateTime::fromMSecsSinceEpoch(
            engine::millisSinceEpoch(KundliNow), QTimeZone(QByteArrayLiteral("America/New_York")))
            .date();
    }

    class KundliTodayTest : public ::testing::TestWithParam<const char*> {
    protected:
        void SetUp() override
        {
            const char* previous = std::getenv("TZ");
            if (previous != nullptr) m_previousZone = previous;
            m_hadZone = previous != nullptr;
            setenv("TZ", GetParam(), 1);
            tzset();
        }
        void TearDown() override
        {
            if (m_hadZone)
                setenv("TZ", m_previousZone.c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }

        bool m_hadZone = false;
        std::string m_previousZone;
    };

    TEST_P(KundliTodayTest, EveryChartPageTakesTheKundlisDateAsToday)
    {
        ASSERT_EQ(newYorkDateAtNow(), QDate(2026, 12, 16));
        const velari::test::OwnScreenServices services([] { return KundliNow; });
        const app::CastKundli cast = test::castOf(
            newYorkKundli(), test::chartWith(40.0, { { engine::Planet::moon, 100.0 } }));
        ASSERT_EQ(cast.clock.zone(), "America/New_York");

        const TransitDayState transit(services, std::make_shared<const app::CastKundli>(cast));
        EXPECT_EQ(transit.today(), newYorkDateAtNow());
        EXPECT_EQ(transit.date(), newYorkDateAtNow());

        const VarshaphalState varshaphal(services, cast);
        EXPECT_EQ(varshaphal.year(), 2026);

        const LalKitabTab lalKitab(services, cast);
        EXPECT_EQ(lalKitab.year(), 2026);

        const YearlyForecastView yearly(services, cast, std::nullopt,
            [](int) -> engine::YearlyForecast { throw engine::CalculationException("not asked"); });
        EXPECT_EQ(yearly.year(), 2026);
    }

    TEST_P(KundliTodayTest, TheDashaTabReadsNowOnTheKundlisClock)
    {
        app::JyotishService& service = testing::startedService();
        const velari::test::OwnScreenServices services([] { return KundliNow; }, &service);
        DashaTab tab(services);
        tab.setKundli(test::sharedCastOf(
            newYorkKundli(), test::chartWith(40.0, { { engine::Planet::moon, 100.0 } })));
        tab.chooseSystem(0);
        ASSERT_NE(tab.browser(), nullptr);
        // 20:37 on the 16th in New York (EST, five hours behind UTC).
        const engine::CivilDateTime now = tab.browser()->now();
        EXPECT_EQ(now.date(), (engine::CivilDate { 2026, 12, 16 }));
        EXPECT_EQ(now.hour, 20);
        EXPECT_EQ(now.minute, 37);
    }

    // The computer's zone must not matter: one east of UTC (already the 17th),
    // UTC itself and New York's own.
    INSTANTIATE_TEST_SUITE_P(
        ComputerZones, KundliTodayTest, ::testing::Values("Asia/Tokyo", "UTC", "America/New_York"));

} // namespace
} // namespace velari::screens
