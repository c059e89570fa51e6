// Dashas of a real chart against a published dasha table: a birth on
// 7 December 1996 at 10:34 IST (UTC+5:30) in Chennai, 13.0389 N 80.2619 E,
// Lahiri ayanamsa and the mean node. The published table counts years of
// 365.2564 days; ours are calendar years, so dates may drift by a few days.
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"

#include "tests/support/real_ephemeris.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

// Local wall time in Chennai; it becomes an instant only together with the 330 minute offset.
constexpr CivilDateTime ChennaiBirth { 1996, 12, 7, 10, 34 };
constexpr long long DriftDays = 4;

// 10:34 at +05:30 is 05:04 UTC. The offset is passed twice, once to find the instant and once for
// the chart itself.
VedicChart chennaiChart()
{
    return VedicChartCalculator(realEphemeris())
        .calculateChart(instantFromCivilAtOffset(ChennaiBirth, 330), {},
            GeographicLocation(13.0389, 80.2619), 330);
}

// Compares whole dates in either direction and ignores the time of day. The full date-time is
// printed when the check fails.
void expectNearPublished(const CivilDateTime& actual, const CivilDate& published)
{
    EXPECT_LE(std::llabs(daysFromCivil(actual.date()) - daysFromCivil(published)), DriftDays)
        << toIso8601(actual);
}

} // namespace

TEST(DashaIntegration, VimshottariOfThePublishedChennaiChart)
{
    const VedicChart chart = chennaiChart();
    // The Moon's nakshatra decides which lord comes first, so a wrong one here explains the
    // failures that follow.
    EXPECT_EQ(chart.planetEntry(Planet::moon)->position.nakshatraName(), "Swati");
    const VimshottariDashaCalculator calc;
    const auto all = calc.dashaTimeline(chart, ChennaiBirth);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].lord, "Rahu");
    // The first mahadasha starts at its full length's beginning, almost five months before the
    // birth, not at the birth.
    expectNearPublished(maha[0].start, { 1996, 7, 16 });
    std::vector<DashaPeriod> rahu;
    // The timeline is one flat list with its levels mixed, so Rahu's antardashas are picked out by
    // level and by mahadasha lord.
    for (const auto& p : all)
        if (p.level == DashaLevel::antar && p.mahaLord == "Rahu") rahu.push_back(p);
    ASSERT_EQ(rahu.size(), 9u);
    const struct {
        const char* lord;
        CivilDate start;
    } published[] = { { "Rahu", { 1996, 7, 16 } }, { "Jupiter", { 1999, 3, 29 } },
        { "Saturn", { 2001, 8, 21 } } };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(published[i].lord);
        EXPECT_EQ(rahu[i].lord, published[i].lord);
        expectNearPublished(rahu[i].start, published[i].start);
    }
    // Born in Rahu/Rahu: the chain at birth names it.
    const auto chain = MultiLevelDashaCalculator {}.runningDashaChain(
        ChennaiBirth, maha, DashaSystemType::vimshottari);
    // One period for each level from maha to praana. The assertion stops the test before chain[1]
    // is read from a shorter list.
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[1].lord, "Rahu");
    for (const auto& p : chain)
        EXPECT_TRUE(dashaPeriodContains(p, ChennaiBirth)) << p.lord;
    // Nearly five months of Rahu's 18 years are used up at birth, leaving 17 years and some
    // months. Only the years are compared, since a drift of days could alter the rest.
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::vimshottari, chart).substr(0, 7), "Rah 17 ");
}

TEST(DashaIntegration, AshtottariOfThePublishedChennaiChart)
{
    const VedicChart chart = chennaiChart();
    const AshtottariDashaCalculator calc;
    // Ashtottari covers only some nakshatras, so the chart must qualify before its timeline is
    // worth comparing.
    ASSERT_TRUE(calc.ashtottariApplies(chart));
    const auto maha = mahadashas(calc.dashaTimeline(chart, ChennaiBirth));
    ASSERT_EQ(maha.size(), 8u);
    const struct {
        const char* lord;
        CivilDate start;
    } published[] = { { "Mars", { 1992, 11, 21 } }, { "Mercury", { 2000, 11, 21 } },
        { "Saturn", { 2017, 11, 21 } } };
    // The starts also check the lengths: Mars runs 8 years from 1992 to 2000 and Mercury 17 years
    // to 2017.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(published[i].lord);
        EXPECT_EQ(maha[i].lord, published[i].lord);
        expectNearPublished(maha[i].start, published[i].start);
    }
    // The birth falls about four years into the Mars period.
    EXPECT_TRUE(dashaPeriodContains(maha[0], ChennaiBirth));
}
