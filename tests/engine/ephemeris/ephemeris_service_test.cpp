/*
 * Tests the service's own logic against a fake library: starting, error wrapping, the ayanamsa,
 * the start of rise and set searches, and locking. Each fixture test starts the service, sets the
 * fake's answers through the fixture's pointer, then checks the result or the recorded calls. The
 * start has to come first, since the factory it runs creates the fake. Error texts are compared as
 * strings, which pins down the nesting of causes as well as the wording.
 */
#include "engine/ephemeris/ephemeris_service.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "tests/support/fake_swiss_eph.h"

#include <future>
#include <thread>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::FakeSwissEph;

namespace {

class ServiceWithFake : public ::testing::Test {
protected:
    FakeSwissEph* fake = nullptr;
    // Counts the factory's runs, to show that a second start builds no second library.
    int created = 0;
    EphemerisService service { [this] {
        ++created;
        auto f = std::make_unique<FakeSwissEph>();
        fake = f.get();
        return f;
    } };
    const Instant epoch = instantFromMillis(0);
    const GeographicLocation delhi { 28.6139, 77.209, 216 };

    void start() { service.startEphemeris("/ephe"); }
};

// Turns the outcome of a call into text, so that one string comparison covers the exception's type
// and its message. CalculationException is caught first; another standard exception comes back
// marked as the wrong type, and a call that does not throw gives "no failure".
template <typename Fn> std::string failureText(Fn&& fn)
{
    try {
        fn();
    } catch (const CalculationException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return std::string("wrong type: ") + e.what();
    }
    return "no failure";
}

} // namespace

TEST_F(ServiceWithFake, CallsBeforeTheStartFail)
{
    // The text has no "Error calculating" prefix, so this failure reaches the caller unwrapped,
    // unlike errors from the library calls.
    const std::string expected = "JyotishException: EphemerisService is not initialized";
    EXPECT_EQ(
        failureText([&] { (void)service.getAyanamsa(epoch, SiderealMode::lahiri); }), expected);
    EXPECT_EQ(failureText([&] { (void)service.calculateHouses(epoch, "W", delhi); }), expected);
    EXPECT_EQ(
        failureText([&] { (void)service.getPlanetPosition(epoch, {}, Planet::sun); }), expected);
    EXPECT_EQ(failureText([&] { (void)service.sunrise({ 2024, 1, 1 }, delhi); }), expected);
}

TEST_F(ServiceWithFake, StartsOnceSettingPathThenReadingVersion)
{
    start();
    start();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(fake->ephePath, "/ephe");
    EXPECT_EQ(fake->calls, (std::vector<std::string> { "set_ephe_path", "version" }));
    EXPECT_EQ(service.libraryVersion(), "2.10.fake");
}

TEST(EphemerisServiceStart, FailureIsReportedAndLeavesServiceStopped)
{
    EphemerisService service([]() -> std::unique_ptr<SwissEphApi> {
        throw std::runtime_error("Failed to load dynamic library 'libswe.so.2'");
    });
    try {
        service.startEphemeris("/ephe");
        FAIL();
    } catch (const EphemerisInitException& e) {
        EXPECT_EQ(e.message(),
            "Failed to initialize Swiss Ephemeris: Failed to load dynamic library 'libswe.so.2'");
        EXPECT_TRUE(e.cause());
    }
    EXPECT_FALSE(service.isInitialized());
}

TEST_F(ServiceWithFake, PositionSubtractsTheTrueAyanamsaAndWraps)
{
    start();
    // The keys are the library's mode numbers: 1 is lahiri, the default of CalculationFlags, and 5
    // is krishnamurti.
    fake->ayanamsaByMode = { { 1, 24.0 }, { 5, 23.9 } };
    fake->nutationDeg = 0.004;
    fake->bodies[4] = { 23.0, 1.1, 1.5, -0.25, 0.0, 0.0 };
    CalculationFlags flags;
    const auto mars = service.getPlanetPosition(epoch, flags, Planet::mars);
    // 23.0 - 24.004 is -1.004, which wraps to 358.996. The negative speed of -0.25 makes the
    // planet retrograde.
    EXPECT_NEAR(mars.longitude, 23.0 - 24.004 + 360.0, 1e-12); // just below 360
    EXPECT_TRUE(mars.isRetrograde);
    EXPECT_EQ(mars.dateTime, epoch);
    EXPECT_NE(
        std::find(fake->calls.begin(), fake->calls.end(), "calc_ut 4 65794"), fake->calls.end());

    flags.ayanamsa = SiderealMode::krishnamurti;
    EXPECT_NEAR(service.getPlanetPosition(epoch, flags, Planet::mars).longitude,
        23.0 - 23.904 + 360.0, 1e-12);
    EXPECT_EQ(fake->sidMode, 5);
    // The plain ayanamsa leaves out the nutation of 0.004 that the true one includes.
    EXPECT_DOUBLE_EQ(service.getAyanamsa(epoch, SiderealMode::krishnamurti), 23.9);
    EXPECT_DOUBLE_EQ(service.getTrueAyanamsa(epoch, SiderealMode::krishnamurti), 23.904);
}

TEST_F(ServiceWithFake, FailedPositionIsWrappedAndDoesNotBlockTheNext)
{
    start();
    fake->bodies[0] = { 100.0, 0, 1, 1, 0, 0 };
    // The inner message appears twice: once inside the wrapper's own text and once as its cause.
    EXPECT_EQ(failureText([&] { (void)service.getPlanetPosition(epoch, {}, Planet::moon); }),
        "JyotishException: Error calculating planet position: JyotishException: Failed to "
        "calculate "
        "position for Moon: body not available\nCaused by: JyotishException: Failed to calculate "
        "position for Moon: body not available");
    // Shows that the failure left the service usable: 100.0 less the fake's initial 23.5 is 76.5.
    EXPECT_NEAR(service.getPlanetPosition(epoch, {}, Planet::sun).longitude, 76.5, 1e-12);
}

TEST_F(ServiceWithFake, HousesErrorTexts)
{
    start();
    fake->housesFail = true;
    const std::string text = failureText([&] { (void)service.calculateHouses(epoch, "W", delhi); });
    // A result of 0 from rfind with position 0 means the text begins with this prefix; what
    // follows is left open.
    EXPECT_EQ(text.rfind("JyotishException: Error calculating houses: JyotishException: Failed to "
                         "calculate houses",
                  0),
        0u);
    fake->housesFail = false;
    fake->houses.cusps[0] = 12.0;
    EXPECT_EQ(service.calculateHouses(epoch, "W", delhi).cusps[0], 12.0);
    EXPECT_EQ(fake->lastHouseSystem, "W");
}

TEST_F(ServiceWithFake, SunriseSearchStartsAtLocalMeanMidnight)
{
    start();
    // 2000-01-01 00:00 UT is JD 2451544.5; Delhi is 77.209° east, so its mean
    // midnight falls 5h08m50s earlier.
    (void)service.sunrise({ 2000, 1, 1 }, delhi);
    EXPECT_NEAR(fake->lastRiseTransStart, 2451544.5 - 77.209 / 360.0, 1e-9);
    // 257 is SE_CALC_RISE (1) plus SE_BIT_DISC_CENTER (256); the sunset below has SE_CALC_SET (2)
    // instead, giving 258.
    EXPECT_EQ(fake->calls.back(), "rise_trans 257");
    (void)service.sunset({ 2000, 1, 1 }, GeographicLocation(40.7, -74.0));
    // West longitudes are negative, so the mean midnight falls after 00:00 UT: 74 / 360 of a day
    // is 4h56m later.
    EXPECT_NEAR(fake->lastRiseTransStart, 2451544.5 + 74.0 / 360.0, 1e-9);
    EXPECT_EQ(fake->calls.back(), "rise_trans 258");
}

TEST_F(ServiceWithFake, SunriseWithoutEventAndOtherFailures)
{
    start();
    // An empty answer means that no event was found, and is reported without a wrapper or a cause.
    fake->riseTransAnswer = [](double, int) { return std::optional<double>(); };
    EXPECT_EQ(failureText([&] {
        (void)service.sunrise({ 2024, 6, 21 }, GeographicLocation(78.2, 15.6));
    }),
        "JyotishException: Failed to calculate sun rise/set");
    // Here the library does answer, but with a day that cannot be converted to a date, so the
    // conversion error arrives wrapped.
    fake->riseTransAnswer = [](double, int) { return std::optional<double>(1e15); };
    EXPECT_EQ(failureText([&] {
        (void)service.sunset({ 2024, 6, 21 }, delhi);
    }).rfind("JyotishException: Error calculating sun rise/set: Julian day out of the range", 0),
        0u);
}

// The lock: concurrent positions under different modes each read their own
// mode's ayanamsa.
TEST_F(ServiceWithFake, ConcurrentRequestsKeepTheirOwnSiderealMode)
{
    start();
    fake->ayanamsaByMode = { { 1, 24.0 }, { 3, 22.0 } };
    fake->bodies[0] = { 100.0, 0, 1, 1, 0, 0 };
    // Returns false at the first wrong longitude. Exact comparison works because 100 - 24 and 100
    // - 22 have no rounding; a mode mixed up between threads would give the other thread's value.
    auto run = [&](SiderealMode mode, double expected) {
        CalculationFlags flags;
        flags.ayanamsa = mode;
        for (int i = 0; i < 500; ++i)
            if (service.getPlanetPosition(epoch, flags, Planet::sun).longitude != expected)
                return false;
        return true;
    };
    // std::launch::async forces a thread for each run; the default policy could defer them and run
    // one after the other, leaving the lock untested.
    auto a = std::async(std::launch::async, run, SiderealMode::lahiri, 76.0);
    auto b = std::async(std::launch::async, run, SiderealMode::raman, 78.0);
    EXPECT_TRUE(a.get());
    EXPECT_TRUE(b.get());
}
