/*
 * Checks how the Swiss Ephemeris library is found and opened, and how the bindings convert times
 * and compute houses. The search tests never touch a real library: a recording opener takes the
 * place of the system loader, so the order of attempted paths can be compared exactly. The Julian
 * day test calls free functions, while the fixture tests go through a live bindings object. House
 * calculations are preceded by setting the directory of the test ephemeris files.
 */
#include "engine/ephemeris/swiss_eph_bindings.h"
#include "tests/support/test_paths.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// Records which paths were tried; opens only the ones listed as present.
struct RecordingOpener {
    std::vector<std::string> present;
    std::vector<std::string> tried;

    // The returned function captures this, so the RecordingOpener must outlive it. Attempts from
    // repeated calls pile up in the same list, which is why each scenario uses its own object.
    LibraryOpener opener()
    {
        return [this](const std::string& path) -> void* {
            tried.push_back(path);
            // The value 0x1 is only a non-null marker for success; it points to nothing and must
            // not be dereferenced or closed.
            for (const auto& p : present)
                if (p == path) return reinterpret_cast<void*>(0x1);
            throw std::runtime_error("cannot open " + path);
        };
    }
};

const LibrarySearch WindowsNames { { "swisseph.dll", "swedll64.dll" }, "swisseph.dll" };
const std::filesystem::path ExeDir = "/opt/velari";

} // namespace

TEST(LoadSwissEphLibrary, EnvironmentPathIsOpenedExactlyAndAlone)
{
    RecordingOpener o;
    EXPECT_THROW(
        loadSwissEphLibrary(o.opener(), std::string("/missing/libswe.so"), ExeDir, WindowsNames),
        std::runtime_error);
    // A single entry proves that a failed explicit path ends the search instead of falling through
    // to the names in WindowsNames.
    EXPECT_EQ(o.tried, std::vector<std::string> { "/missing/libswe.so" });
}

TEST(LoadSwissEphLibrary, EmptyEnvironmentPathSearchesBesideTheExecutable)
{
    RecordingOpener o;
    // Only the second candidate exists, so success also shows that the first failure was swallowed
    // and the search went on.
    o.present = { (ExeDir / "swedll64.dll").string() };
    EXPECT_NE(loadSwissEphLibrary(o.opener(), std::string(""), ExeDir, WindowsNames), nullptr);
    EXPECT_EQ(o.tried,
        (std::vector<std::string> {
            (ExeDir / "swisseph.dll").string(), (ExeDir / "swedll64.dll").string() }));
}

TEST(LoadSwissEphLibrary, FallsBackToTheBareNameAndReportsItsFailure)
{
    RecordingOpener o;
    EXPECT_THROW(
        loadSwissEphLibrary(o.opener(), std::nullopt, ExeDir, WindowsNames), std::runtime_error);
    // Two names beside the executable plus the bare name make three attempts, with the bare one
    // last.
    ASSERT_EQ(o.tried.size(), 3u);
    EXPECT_EQ(o.tried.back(), "swisseph.dll");

    RecordingOpener found;
    found.present = { "swisseph.dll" };
    EXPECT_NE(loadSwissEphLibrary(found.opener(), std::nullopt, ExeDir, WindowsNames), nullptr);
}

TEST(LoadSwissEphLibrary, LinuxNames)
{
    const LibrarySearch& linux = platformLibrarySearch();
#ifndef _WIN32
    EXPECT_EQ(linux.besideExecutable, (std::vector<std::string> { "libswe.so.2", "libswe.so" }));
    EXPECT_EQ(linux.bareName, "libswe.so.2");
#endif
}

TEST(JulianDay, ConversionsAroundTheEpoch)
{
    EXPECT_EQ(julianDayToDateTime(2440587.5), instantFromMillis(0));
    // Julian days begin at noon, so the Unix epoch at midnight ends in .5 and half a day more,
    // 43,200,000 ms, gives the whole number.
    EXPECT_EQ(julianDayToDateTime(2440588.0), instantFromMillis(43'200'000));
    EXPECT_THROW((void)julianDayToDateTime(1e12), std::out_of_range);
    // NaN compares false with both bounds, so a range check has to be written to catch it.
    EXPECT_THROW((void)julianDayToDateTime(std::nan("")), std::out_of_range);
}

class RealBindings : public ::testing::Test {
protected:
    SwissEphBindings swe;
};

TEST_F(RealBindings, JulianDayOfTheEpochAndOfJ2000)
{
    EXPECT_DOUBLE_EQ(swe.julianDayUt(instantFromMillis(0)), 2440587.5);
    // J2000.0 is 2000-01-01 12:00 TT; as UT the calendar noon is JD 2451545.0.
    EXPECT_DOUBLE_EQ(swe.julianDayUt(instantFromCivilUtc({ 2000, 1, 1, 12, 0, 0, 0 })), 2451545.0);
    // The same instant read through a local wall clock gives the same day.
    const Instant t = instantFromCivilAtOffset({ 2000, 1, 1, 17, 30, 0, 0 }, 330);
    // 17:30 at 330 minutes east of UTC is 12:00 UTC, hence the same Julian day as above.
    EXPECT_DOUBLE_EQ(swe.julianDayUt(t), 2451545.0);
    EXPECT_DOUBLE_EQ(julianDayToDateTime(swe.julianDayUt(t)).time_since_epoch().count(),
        t.time_since_epoch().count());
}

TEST_F(RealBindings, HousesAlwaysGiveTwelveCuspsAndTenAngles)
{
    swe.setEphePath(velari::test::testAssetsPath("ephe"));
    for (const std::string code : { "P", "W", "K", "Placidus" }) {
        SCOPED_TRACE(code);
        const auto houses = swe.calcHouses(2451545.0, 28.6, 77.2, code);
        ASSERT_TRUE(houses.has_value());
        EXPECT_EQ(houses->cusps.size(), 12u);
        EXPECT_EQ(houses->ascmc.size(), 10u);
        EXPECT_NE(houses->cusps[0], 0.0);
    }
    // "Placidus" passes only its first letter, so it equals "P".
    EXPECT_EQ(swe.calcHouses(2451545.0, 28.6, 77.2, "Placidus")->cusps,
        swe.calcHouses(2451545.0, 28.6, 77.2, "P")->cusps);
    // An empty code has no first letter to pass on, so it throws rather than returning an empty
    // result.
    EXPECT_THROW(swe.calcHouses(2451545.0, 28.6, 77.2, ""), std::out_of_range);
}

TEST_F(RealBindings, VersionIsReadFromTheLibrary)
{
    EXPECT_FALSE(swe.libraryVersion().empty());
}
