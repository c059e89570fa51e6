#include "engine/jyotish.h"

#include "tests/support/fake_swiss_eph.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::FakeSwissEph;

namespace {

const std::string NotInitialized
    = "JyotishException: Jyotish is not initialized. Call initialize() first.";

// A facade over fake libraries; each started service gets a fresh fake.
class FacadeWithFake : public ::testing::Test {
protected:
    int servicesMade = 0;
    bool failNextStart = false;
    FakeSwissEph* fake = nullptr;
    Jyotish jyotish { [this] {
        ++servicesMade;
        const bool fail = std::exchange(failNextStart, false);
        return std::make_unique<EphemerisService>([this, fail]() -> std::unique_ptr<SwissEphApi> {
            if (fail) throw std::runtime_error("Failed to load dynamic library 'libswe.so.2'");
            auto f = std::make_unique<FakeSwissEph>();
            for (int body = 0; body <= 11; ++body)
                f->bodies[body] = { 10.0 * body, 0, 1, 1, 0, 0 };
            f->houses.ascmc[0] = 100.0;
            fake = f.get();
            return f;
        });
    } };
    const GeographicLocation delhi { 28.6139, 77.209 };
    const Instant birth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
    const VedicChart chart {};
};

std::string textOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return errorText(e);
    }
    return "no failure";
}

// Every operation of the facade with arguments, in a table.
std::vector<std::pair<std::string, std::function<void(const Jyotish&)>>> operations(
    const GeographicLocation& at, const VedicChart& chart, Instant when)
{
    return {
        { "calculateVedicChart",
            [=](const Jyotish& j) { (void)j.calculateVedicChart(when, {}, at, 330); } },
        { "bhavaChalitCalculator", [](const Jyotish& j) { (void)j.bhavaChalitCalculator(); } },
        { "jaimini", [=](const Jyotish& j) { (void)j.jaimini(chart); } },
        { "ashtakavargaCalculator", [](const Jyotish& j) { (void)j.ashtakavargaCalculator(); } },
        { "vimshottariDashaCalculator",
            [](const Jyotish& j) { (void)j.vimshottariDashaCalculator(); } },
        { "yogaDetector", [](const Jyotish& j) { (void)j.yogaDetector(); } },
        { "kpCalculator", [](const Jyotish& j) { (void)j.kpCalculator(); } },
        { "jaiminiCalculator", [](const Jyotish& j) { (void)j.jaiminiCalculator(); } },
    };
}

} // namespace

TEST_F(FacadeWithFake, EveryOperationBeforeTheStartFailsUnwrapped)
{
    for (const auto& [name, call] : operations(delhi, chart, birth)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textOf([&] { call(jyotish); }), NotInitialized);
    }
    EXPECT_EQ(servicesMade, 0);
}

TEST_F(FacadeWithFake, StartsOnceAndComputesCharts)
{
    jyotish.initialize("/data/ephe");
    EXPECT_TRUE(jyotish.isInitialized());
    EXPECT_EQ(fake->ephePath, "/data/ephe");
    jyotish.initialize("/elsewhere");
    EXPECT_EQ(servicesMade, 1);
    EXPECT_EQ(fake->ephePath, "/data/ephe");

    ChartOptions options;
    options.includeOuterPlanets = true;
    const VedicChart natal = jyotish.calculateVedicChart(birth, std::nullopt, delhi, 330, options);
    EXPECT_EQ(natal.planets.size(), 10u);
    EXPECT_EQ(natal.siderealMode, SiderealMode::lahiri); // the default flags
    EXPECT_EQ(natal.utcOffsetMinutes, 330);
    EXPECT_EQ(fake->sidMode, 1);
}

TEST_F(FacadeWithFake, BuiltSubEnginesAreHandedOutOnceStarted)
{
    jyotish.initialize("/ephe");
    EXPECT_NO_THROW((void)jyotish.vimshottariDashaCalculator());
    EXPECT_NO_THROW((void)jyotish.multiLevelDashaCalculator());
    EXPECT_NO_THROW((void)jyotish.shadbalaCalculator());
    EXPECT_NO_THROW((void)jyotish.doshaDetector());
    EXPECT_NO_THROW((void)jyotish.upagrahaCalculator());
    EXPECT_NO_THROW((void)jyotish.kpCalculator());
}

TEST_F(FacadeWithFake, FailedStartLeavesItStoppedAndARetryStartsAfresh)
{
    failNextStart = true;
    try {
        jyotish.initialize("/ephe");
        FAIL() << "no failure";
    } catch (const JyotishException& e) {
        EXPECT_EQ(e.message().rfind(
                      "Failed to initialize Jyotish: JyotishException: Failed to initialize Swiss "
                      "Ephemeris: Failed to load dynamic library 'libswe.so.2'",
                      0),
            0u)
            << e.message();
        EXPECT_TRUE(e.cause());
    }
    EXPECT_FALSE(jyotish.isInitialized());
    EXPECT_EQ(
        textOf([&] { (void)jyotish.calculateVedicChart(birth, {}, delhi, 330); }), NotInitialized);

    jyotish.initialize("/ephe");
    EXPECT_TRUE(jyotish.isInitialized());
    EXPECT_EQ(servicesMade, 2);
    EXPECT_NO_THROW((void)jyotish.calculateVedicChart(birth, {}, delhi, 330));
}

TEST_F(FacadeWithFake, ChartFailureIsWrappedTwice)
{
    jyotish.initialize("/ephe");
    fake->bodies.erase(0); // no Sun
    const std::string text
        = textOf([&] { (void)jyotish.calculateVedicChart(birth, {}, delhi, 330); });
    EXPECT_EQ(
        text.rfind("JyotishException: Failed to calculate Vedic chart: JyotishException: Failed to "
                   "calculate Vedic chart: ",
            0),
        0u)
        << text;
    EXPECT_NE(text.find("Failed to calculate position for Sun"), std::string::npos);
}
