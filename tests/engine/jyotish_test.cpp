/*
 * Takes the Jyotish facade through its life: calls before the start, a start that works, one that
 * fails and is retried, and calculations that fail while it runs. The fixture gives the facade a
 * factory that builds an EphemerisService over a fake library, so a test can count starts, make
 * one fail, and change or remove bodies afterwards. A test has to call initialize before it
 * touches the fake, because the pointer is null until a start succeeds. Failures are compared as
 * text, which makes the wording and nesting of the messages part of what is checked.
 */
#include "engine/jyotish.h"

#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/jaimini/jaimini.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/gochar.h"
#include "engine/timing/panchang.h"
#include "engine/timing/prashna.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/varshaphal.h"
#include "engine/timing/vrata_calendar.h"
#include "tests/support/fake_swiss_eph.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::FakeSwissEph;

namespace {

// The leading type name comes from errorText, not from the message itself. Tests compare the whole
// string, so any wrapper added around this error would fail them.
const std::string NotInitialized
    = "JyotishException: Jyotish is not initialized. Call initialize() first.";

// A facade over fake libraries; each started service gets a fresh fake.
class FacadeWithFake : public ::testing::Test {
protected:
    // These three members are declared before the facade because its factory uses them through the
    // captured this; members are initialized in order of declaration and destroyed in reverse.
    int servicesMade = 0;
    bool failNextStart = false;
    // Not owned: the unique_ptr is handed on to the service, and this pointer is valid only as
    // long as that object lives. A failed start leaves it unchanged.
    FakeSwissEph* fake = nullptr;
    Jyotish jyotish { [this] {
        ++servicesMade;
        // Reads the flag and clears it in one step, so only one start fails and a retry works
        // without a reset. The value is copied into the inner lambda, which throws in place of
        // loading the library.
        const bool fail = std::exchange(failNextStart, false);
        return std::make_unique<EphemerisService>([this, fail]() -> std::unique_ptr<SwissEphApi> {
            if (fail) throw std::runtime_error("Failed to load dynamic library 'libswe.so.2'");
            auto f = std::make_unique<FakeSwissEph>();
            // Spreads the bodies 10° apart: body 0 at 0°, body 1 at 10°, body 11 at 110°. Tests
            // remove single entries later to provoke a failure.
            for (int body = 0; body <= 11; ++body)
                f->bodies[body] = { 10.0 * body, 0, 1, 1, 0, 0 };
            // In the Swiss Ephemeris, ascmc[0] is the ascendant.
            f->houses.ascmc[0] = 100.0;
            // The address has to be taken before the return, which moves ownership out of f.
            fake = f.get();
            return f;
        });
    } };
    const GeographicLocation delhi { 28.6139, 77.209 };
    // 05:00 UTC is 10:30 at the offset of 330 minutes used here, the same civil time the insights
    // test passes as the birth.
    const Instant birth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
    // Left empty: it serves calls that are expected to fail before they use a chart. Tests that
    // need real positions calculate a natal chart first.
    const VedicChart chart {};
};

// Turns a failure into text that can be compared. A call that does not throw gives "no failure",
// so a missing exception shows up as a mismatch instead of passing unnoticed.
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
    // The lambdas capture by value, so each holds its own copy of the place, chart and moment and
    // stays usable after the reference parameters are gone. Many arguments are just {}, since the
    // calls should fail before reading them. An operation is covered by the test below only if it
    // has a row here.
    return {
        { "calculateVedicChart",
            [=](const Jyotish& j) { (void)j.calculateVedicChart(when, {}, at, 330, {}); } },
        { "bhavaChalitCalculator", [](const Jyotish& j) { (void)j.bhavaChalitCalculator(); } },
        { "jaimini", [=](const Jyotish& j) { (void)j.jaimini(chart); } },
        { "ashtakavargaCalculator", [](const Jyotish& j) { (void)j.ashtakavargaCalculator(); } },
        { "vimshottariDashaCalculator",
            [](const Jyotish& j) { (void)j.vimshottariDashaCalculator(); } },
        { "yogaDetector", [](const Jyotish& j) { (void)j.yogaDetector(); } },
        { "kpCalculator", [](const Jyotish& j) { (void)j.kpCalculator(); } },
        { "jaiminiCalculator", [](const Jyotish& j) { (void)j.jaiminiCalculator(); } },
        { "prashna",
            [=](const Jyotish& j) { (void)j.prashna(at, when, OffsetClock::fixed(330), {}); } },
        { "currentTransits",
            [=](const Jyotish& j) {
                (void)j.currentTransits(at, chart, when, {}, NodeType::mean);
            } },
        { "gocharCalculator", [](const Jyotish& j) { (void)j.gocharCalculator(); } },
        { "varshaphal", [=](const Jyotish& j) { (void)j.varshaphal(at, chart, 2000); } },
        { "panchang", [=](const Jyotish& j) { (void)j.panchang(when, at, {}, {}); } },
        { "panchangOfDate",
            [=](const Jyotish& j) {
                (void)j.panchangOfDate({ 2025, 1, 1 }, at, {});
            } },
        { "dayTimings",
            [=](const Jyotish& j) {
                (void)j.dayTimings({ 2025, 1, 1 }, at);
            } },
        { "muhurtaCalculator", [](const Jyotish& j) { (void)j.muhurtaCalculator(); } },
        { "marriageMuhurtaPlanner", [](const Jyotish& j) { (void)j.marriageMuhurtaPlanner(); } },
        { "vrataCalculator", [](const Jyotish& j) { (void)j.vrataCalculator(); } },
        { "vratas",
            [=](const Jyotish& j) {
                (void)j.vratas({ 2025, 1, 1 }, { 2025, 1, 2 }, at, OffsetClock::fixed(330), {});
            } },
        { "festivals",
            [=](const Jyotish& j) {
                (void)j.festivals({ 2025, 1, 1 }, { 2025, 1, 2 }, at, OffsetClock::fixed(330), {});
            } },
        { "transitCalendar",
            [=](const Jyotish& j) {
                (void)j.transitCalendar(chart, 2025, OffsetClock::fixed(330), {}, NodeType::mean);
            } },
        { "festivalCalculator", [](const Jyotish& j) { (void)j.festivalCalculator(); } },
        { "transitEventCalculator", [](const Jyotish& j) { (void)j.transitEventCalculator(); } },
        { "dailyForecast",
            [=](const Jyotish& j) {
                (void)j.dailyForecast({ 1990, 5, 15 }, at, chart, InterpretationLocale::en,
                    { 2025, 1, 1 }, OffsetClock::fixed(330), DefaultCalculationFlags,
                    DefaultNodeType);
            } },
        { "weeklyForecast",
            [=](const Jyotish& j) {
                (void)j.weeklyForecast({ 1990, 5, 15 }, at, chart, { 2025, 1, 1 },
                    InterpretationLocale::en, OffsetClock::fixed(330), DefaultCalculationFlags,
                    DefaultNodeType);
            } },
        { "monthlyForecast",
            [=](const Jyotish& j) {
                (void)j.monthlyForecast({ 1990, 5, 15 }, at, 1, chart, 2025,
                    InterpretationLocale::en, OffsetClock::fixed(330), DefaultCalculationFlags,
                    DefaultNodeType);
            } },
        { "yearlyForecast",
            [=](const Jyotish& j) {
                (void)j.yearlyForecast({ 1990, 5, 15 }, at, chart, 2025, InterpretationLocale::en,
                    OffsetClock::fixed(330), DefaultCalculationFlags, DefaultNodeType);
            } },
    };
}

} // namespace

TEST_F(FacadeWithFake, EveryOperationBeforeTheStartFailsUnwrapped)
{
    for (const auto& [name, call] : operations(delhi, chart, birth)) {
        SCOPED_TRACE(name);
        // The whole text has to match: unlike a failure during a calculation, this one carries no
        // "Failed to calculate" prefix.
        EXPECT_EQ(textOf([&] { call(jyotish); }), NotInitialized);
    }
    // The calls must not start the engine on their own either.
    EXPECT_EQ(servicesMade, 0);
}

TEST_F(FacadeWithFake, StartsOnceAndComputesCharts)
{
    jyotish.initialize("/data/ephe");
    EXPECT_TRUE(jyotish.isInitialized());
    EXPECT_EQ(fake->ephePath, "/data/ephe");
    // A second start is ignored even with another path: the factory is not called again and the
    // first path stays in force.
    jyotish.initialize("/elsewhere");
    EXPECT_EQ(servicesMade, 1);
    EXPECT_EQ(fake->ephePath, "/data/ephe");

    ChartOptions options;
    options.includeOuterPlanets = true;
    const VedicChart natal
        = jyotish.calculateVedicChart(birth, DefaultCalculationFlags, delhi, 330, options);
    EXPECT_EQ(natal.planets.size(), 10u);
    EXPECT_EQ(natal.siderealMode, SiderealMode::lahiri); // the default flags
    EXPECT_EQ(natal.utcOffsetMinutes, 330);
    // The fake keeps the mode number passed to the library; 1 is the Swiss Ephemeris constant for
    // Lahiri.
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
    EXPECT_EQ(jyotish.prashna(delhi, birth, OffsetClock::fixed(330), DefaultCalculationFlags)
                  .chart.planets.size(),
        7u);
    // Transits are compared with a natal chart, so a calculated one is used here instead of the
    // fixture's empty chart.
    const VedicChart natal
        = jyotish.calculateVedicChart(birth, DefaultCalculationFlags, delhi, 330, {});
    EXPECT_EQ(jyotish.currentTransits(delhi, natal, birth, DefaultCalculationFlags, NodeType::mean)
                  .transits.size(),
        8u);
}

TEST_F(FacadeWithFake, FailedStartLeavesItStoppedAndARetryStartsAfresh)
{
    // Has to be set before initialize, because the factory reads the flag when it is called.
    failNextStart = true;
    try {
        jyotish.initialize("/ephe");
        // Reached only if initialize did not throw. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no failure";
    } catch (const JyotishException& e) {
        // rfind with position 0 matches only at the start, so this is a prefix test that leaves
        // the end of the message open. The nesting reads from the outside in: the facade, then the
        // service, then the loader's own error.
        EXPECT_EQ(e.message().rfind(
                      "Failed to initialize Jyotish: JyotishException: Failed to initialize Swiss "
                      "Ephemeris: Failed to load dynamic library 'libswe.so.2'",
                      0),
            0u)
            << e.message();
        EXPECT_TRUE(e.cause());
    }
    EXPECT_FALSE(jyotish.isInitialized());
    // After the failure the facade answers as if it had never been started, so no half-built
    // service can be reached.
    EXPECT_EQ(textOf([&] { (void)jyotish.calculateVedicChart(birth, {}, delhi, 330, {}); }),
        NotInitialized);

    jyotish.initialize("/ephe");
    EXPECT_TRUE(jyotish.isInitialized());
    // The failed attempt counts too, since the counter goes up before the library is loaded. The
    // retry therefore built a second service and did not reuse the first.
    EXPECT_EQ(servicesMade, 2);
    EXPECT_NO_THROW((void)jyotish.calculateVedicChart(birth, {}, delhi, 330, {}));
}

TEST_F(FacadeWithFake, ChartFailureIsWrappedTwice)
{
    jyotish.initialize("/ephe");
    // The service works on this same object, so removing a body after the start affects the next
    // calculation.
    fake->bodies.erase(0); // no Sun
    const std::string text
        = textOf([&] { (void)jyotish.calculateVedicChart(birth, {}, delhi, 330, {}); });
    // The repeated words are intended: two layers each add the same prefix, and dropping either
    // one breaks this check.
    EXPECT_EQ(
        text.rfind("JyotishException: Failed to calculate Vedic chart: JyotishException: Failed to "
                   "calculate Vedic chart: ",
            0),
        0u)
        << text;
    // The innermost reason has to survive both wrappers. It is searched for anywhere, as the text
    // around it is not fixed here.
    EXPECT_NE(text.find("Failed to calculate position for Sun"), std::string::npos);
}

// ---- chart insights

TEST_F(FacadeWithFake, InsightsWaitForTheStartAndReadTheGivenMoment)
{
    const CivilDateTime born { 1990, 5, 15, 10, 30, 0, 0 };
    const CivilDateTime at { 2024, 1, 1, 0, 0, 0, 0 };
    EXPECT_EQ(textOf([&] { (void)jyotish.insights(born, chart, InterpretationLocale::en, at); }),
        NotInitialized);
    EXPECT_EQ(textOf([&] { (void)jyotish.insightsEngine(); }), NotInitialized);

    jyotish.initialize("/ephe");
    const VedicChart natal
        = jyotish.calculateVedicChart(birth, DefaultCalculationFlags, delhi, 330, {});
    const ChartInsights insights = jyotish.insights(born, natal, InterpretationLocale::hi, at);
    EXPECT_EQ(insights.lifeAreas.size(), 8u);
    EXPECT_EQ(insights.lifeAreas[0].title, "करियर और व्यवसाय");
    // The facade has to give the same result as the engine it hands out. Passing a fixed moment
    // keeps the two calls comparable, whatever the clock says.
    EXPECT_EQ(
        insights, jyotish.insightsEngine().analyse(born, natal, InterpretationLocale::hi, at));
    EXPECT_EQ(jyotish.insights(born, natal, InterpretationLocale::en, at).lifeAreas.size(), 8u);
}

// ---- numerology, remedies and the quick calculators
TEST_F(FacadeWithFake, NumerologyAnswersBeforeTheEngineStarts)
{
    const NumerologyReport report = jyotish.numerology(
        { 1990, 5, 15 }, "Anna", { 2026, 6, 10 }, NumerologySystem::pythagorean);
    // By hand: A, N, N, A count 1 + 5 + 5 + 1 = 12, and 1 + 2 = 3. The digits of the birth date
    // add up to 19 + 5 + 6 = 30, which also reduces to 3.
    EXPECT_EQ(report.pythagoreanNumber, 3);
    EXPECT_EQ(report.lifePathNumber, 3);
    EXPECT_EQ(servicesMade, 0);
}

TEST_F(FacadeWithFake, RemedyAdvisorAndCalculatorsAreHandedOutOnceStarted)
{
    EXPECT_EQ(textOf([&] { (void)jyotish.remedyAdvisor(); }), NotInitialized);
    EXPECT_EQ(textOf([&] { (void)jyotish.calculatorService(); }), NotInitialized);
    jyotish.initialize("/ephe");
    // Comparing addresses shows that repeated calls return a reference to one object and do not
    // build a new one each time.
    EXPECT_EQ(&jyotish.remedyAdvisor(), &jyotish.remedyAdvisor());
    EXPECT_EQ(&jyotish.calculatorService(), &jyotish.calculatorService());
}

TEST_F(FacadeWithFake, PanchangFailureIsWrapped)
{
    jyotish.initialize("/ephe");
    // The panchang names the lunar month, found from the Sun's and the Moon's motion.
    fake->degreesPerDay = { { 0, 0.9856 }, { 1, 13.1764 } };
    // This call has to succeed first: it shows that the fake's data are enough for a panchang
    // before the Moon is taken away.
    EXPECT_NO_THROW(
        (void)jyotish.panchang(birth, delhi, DefaultCalculationFlags, CivilDate { 1990, 5, 15 }));
    fake->bodies.erase(1); // no Moon
    const std::string text = textOf([&] {
        (void)jyotish.panchangOfDate({ 1990, 5, 15 }, delhi, DefaultCalculationFlags);
    });
    // Only the outer prefix and, below, the innermost reason are fixed; whatever stands between
    // them may change.
    EXPECT_EQ(text.rfind("JyotishException: Failed to calculate panchang: ", 0), 0u) << text;
    EXPECT_NE(text.find("Failed to calculate position for Moon"), std::string::npos);
}
