/*
 * Appends a kundli page request to the routes list under a short page name, without pushing any
 * page.
 */
#include "tests/support/fake_router.h"

#include "app/profile/cast_kundli.h"

namespace velari::screens::testing {

void FakeRouter::openKundliPage(
    KundliPage page, const app::CastKundli& cast, std::optional<int> year)
{
    const app::KundliProfile& profile = cast.profile;
    // Any page not tested here falls through to "lal_kitab", so a new KundliPage value needs its
    // own branch.
    const char* id = page == KundliPage::dailyForecast ? "daily"
        : page == KundliPage::insights                 ? "insights"
        : page == KundliPage::yearlyForecast           ? "yearly"
                                                       : "lal_kitab";
    // The route holds its own copy of the profile, so it stays readable after cast is gone.
    routes.push_back({ id, profile, std::nullopt, 0, {}, year, std::nullopt });
}

} // namespace velari::screens::testing
