/*
 * Counts the bindus that the contributors give to the twelve signs, one row per graha. The
 * contributors' signs are read once from the chart, then each row of BinduTable is turned from
 * houses into signs. A finished row is added to the running sum of all rows and stored.
 */
#include "engine/strength/ashtakavarga.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"

#include <optional>

namespace velari::engine {

namespace {

    // The sign of each contributor, none for a graha the chart lacks.
    std::array<std::optional<int>, AshtakavargaContributorCount> contributorSigns(
        const VedicChart& chart)
    {
        // The slots must follow the column order of BinduTable, since the same index reads both.
        std::array<std::optional<int>, AshtakavargaContributorCount> signs {};
        for (std::size_t i = 0; i < WeekdayPlanets.size(); ++i)
            for (const auto& entry : chart.planets)
                if (entry.planet() == WeekdayPlanets[i]) {
                    signs[i] = signIndexOfLongitude(entry.longitude());
                    break;
                }
        signs[LagnaContributor] = signIndexOfLongitude(chart.houses.ascendant);
        return signs;
    }

} // namespace

AshtakavargaResult AshtakavargaCalculator::calculateAshtakavarga(const VedicChart& chart) const
{
    const auto signs = contributorSigns(chart);
    AshtakavargaResult result;
    for (std::size_t row = 0; row < WeekdayPlanets.size(); ++row) {
        BinduCounts bindus {};
        for (int c = 0; c < AshtakavargaContributorCount; ++c) {
            if (!signs[c]) continue;
            // House 1 is the contributor's own sign: from sign index 4, house 11 lands on (4 + 10)
            // mod 12 = 2.
            for (int house = 1; house <= 12; ++house)
                if (BinduTable[row][c] & (1u << (house - 1)))
                    ++bindus[posMod(*signs[c] + house - 1, 12)];
        }
        for (int sign = 0; sign < 12; ++sign)
            result.sav[sign] += bindus[sign];
        result.bav.entries.emplace_back(WeekdayPlanets[row], bindus);
    }
    return result;
}

} // namespace velari::engine
