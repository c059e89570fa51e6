#include "screens/tools/muhurta/muhurta_source.h"

#include "app/jyotish_service.h"
#include "app/profile/kundli_profile.h"
#include "engine/jyotish.h"
#include "engine/timing/marriage_partner.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    app::KundliProfile delhiBirth(int year, int month, int day, int hour)
    {
        app::KundliProfile profile;
        profile.name = "Partner";
        profile.birthDateTime = { year, month, day, hour, 15, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.utcOffsetMinutes = 330;
        return profile;
    }

    // A wedding-day ranking reads each day's nakshatra in the frame of the
    // preferences the screen passes, never in the service's defaults: the
    // reference is the planner itself called with the flags of each
    // preference, and the two frames must rank the days differently for the
    // check to tell them apart.
    TEST(ServiceMuhurtaSource, RanksDaysUnderThePreferencesPassedIn)
    {
        auto service = velari::test::startedTestAssetsService();
        const app::ChartPreferences lahiri = app::DefaultChartPreferences;
        app::ChartPreferences cochrane = app::DefaultChartPreferences;
        cochrane.siderealMode = engine::SiderealMode::galcentCochrane;

        MarriageCouple couple;
        couple.partnerNameA = "Asha";
        couple.partnerNameB = "Ravi";
        couple.kundliNameA = "Asha";
        couple.kundliNameB = "Ravi";
        couple.chartA = service->chartForProfile(
            velari::test::testPlaceZones(), delhiBirth(1994, 2, 11, 7), lahiri);
        couple.chartB = service->chartForProfile(
            velari::test::testPlaceZones(), delhiBirth(1991, 9, 3, 18), lahiri);
        const app::Place delhi { "New Delhi, Delhi, India", 28.6139, 77.2090, 0, 330 };
        // Late May 2026, outside Kharmas, Chaturmas and combustion.
        const engine::CivilDate today { 2026, 5, 20 };
        const engine::Instant now
            = engine::instantFromCivilAtOffset({ 2026, 5, 20, 0, 0, 0, 0 }, 330);
        const engine::GeographicLocation site(delhi.latitude, delhi.longitude, delhi.altitude);
        const engine::MarriagePartner a { couple.chartA, couple.kundliNameA };
        const engine::MarriagePartner b { couple.chartB, couple.kundliNameB };
        const auto& planner = service->engine().marriageMuhurtaPlanner();
        const auto underLahiri
            = planner.rankDays(a, b, 30, site, now, today, app::engineArguments(lahiri).flags);
        const auto underCochrane
            = planner.rankDays(a, b, 30, site, now, today, app::engineArguments(cochrane).flags);
        ASSERT_NE(underLahiri, underCochrane);

        ServiceMuhurtaSource source(*service);
        struct Case {
            app::ChartPreferences passed;
            const std::vector<engine::MarriageMuhurtaDay>* expected;
        };
        const Case cases[] = { { cochrane, &underCochrane }, { lahiri, &underLahiri } };
        for (const Case& c : cases) {
            SCOPED_TRACE(engine::enumName(c.passed.siderealMode));
            EXPECT_EQ(source.rankDays(couple, 30, delhi, now, today, c.passed).days, *c.expected);
        }
    }

} // namespace
} // namespace velari::screens
