#pragma once

// Shared by the Dasha tab tests: engine services (started and not), charts
// with a Moon at a chosen longitude, and a clock the test moves.

#include "app/clock/clock.h"
#include "app/jyotish_service.h"
#include "app/profile/kundli_profile.h"
#include "engine/jyotish.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/test_assets_service.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace velari::screens::testing {

inline app::EphemerisFolders dashaTestFolders()
{
    return velari::test::testAssetsEphemerisFolders();
}

// Started once over the shipped ephemeris files.
inline app::JyotishService& startedService()
{
    return velari::test::sharedTestAssetsService();
}

// Never started: every calculator of its facade refuses.
inline app::JyotishService& idleService()
{
    static auto* service
        = new app::JyotishService(std::make_unique<engine::Jyotish>(), dashaTestFolders());
    return *service;
}

// A Leo lagna and the Moon at moonDeg (sidereal).
inline engine::VedicChart chartWithMoon(double moonDeg, double ascendantDeg = 125.0)
{
    auto chart = velari::test::chartWith(ascendantDeg, { { engine::Planet::moon, moonDeg } });
    chart.utcOffsetMinutes = 330;
    return chart;
}

// A wall clock the test sets, on the +05:30 clock of chartWithMoon's charts,
// and the services' clock source that reads it.
struct TestClock {
    engine::CivilDateTime now { 2026, 6, 1, 12, 0 };
    [[nodiscard]] engine::Instant instant() const
    {
        return engine::instantFromCivilAtOffset(now, 330);
    }
    [[nodiscard]] app::Clock::Source source()
    {
        return [this] { return instant(); };
    }
};

// A kundli born at a wall-clock moment, for the Dasha tab.
inline app::KundliProfile kundliBornAt(const engine::CivilDateTime& birth)
{
    app::KundliProfile profile;
    profile.name = "Asha";
    profile.birthDateTime = birth;
    profile.latitude = 28.6139;
    profile.longitude = 77.2090;
    profile.utcOffsetMinutes = 330;
    return profile;
}

} // namespace velari::screens::testing
