/*
 * Checks the yearly chart calculation from the birth chart to the yogas of the year. A natal chart
 * is computed with the real ephemeris, its sidereal Sun gives the moment of the solar return, and
 * that moment anchors the annual chart, the Muntha, the sahams and the nine Mudda periods. The
 * solar return is compared with a direct Swiss Ephemeris call, while the later steps are fed
 * hand-built charts and fixed instants, so that their expected values can be worked out on paper.
 * The helpers in the unnamed namespace build those charts. Natal Sun, return and comparison must
 * share one sidereal mode, since a longitude in one mode means nothing in another.
 */
#include "engine/timing/varshaphal.h"

#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/text/hindi_names.h"

#include "tests/support/chart_fixture.h"
#include "tests/support/real_ephemeris.h"

#include <set>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::test::chartPlanet;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

// The divisor is the number of milliseconds in a day, so this relies on the difference of two
// instants counting milliseconds. The result is signed: negative if `to` lies before `from`.
double daysBetween(Instant from, Instant to)
{
    return static_cast<double>((to - from).count()) / 86'400'000.0;
}

// The library's own sidereal Sun at an instant.
double librarySiderealSun(Instant instant, SiderealMode mode)
{
    // The instant is split down to its milliseconds because the Sun moves about 0.04 arc seconds
    // per second of time. Dropping the seconds here could add over two arc seconds of error, far
    // beyond the 0.1 the tests allow.
    const CivilDateTime t = civilUtcOf(instant);
    const double hour = t.hour + t.minute / 60.0 + t.second / 3600.0 + t.millisecond / 3.6e6;
    const double jd = swe_julday(t.year, t.month, t.day, hour, SE_GREG_CAL);
    // The sidereal mode is state held by the library, not an argument of the calculation, so it
    // must be set before swe_calc_ut and stays set after this function returns. The two zeros are
    // the reference date and ayanamsa, which matter only for a user-defined mode.
    swe_set_sid_mode(swissEphNumber(mode), 0, 0);
    // swe_calc_ut writes six doubles whatever is asked for; the ecliptic longitude in degrees
    // comes first.
    double xx[6];
    char err[256];
    // A negative return value signals an error, and the library then puts its reason in err.
    // SEFLG_SIDEREAL is what makes the mode set above take effect; without it the longitude would
    // be tropical.
    EXPECT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
    return xx[0];
}

VedicChart natalChartAt(const CivilDateTime& utc, double latitude, double longitude,
    SiderealMode mode, int utcOffsetMinutes)
{
    // Only the ayanamsa is changed; the other flags keep their defaults.
    CalculationFlags flags;
    flags.ayanamsa = mode;
    VedicChart chart = VedicChartCalculator(realEphemeris())
                           .calculateChart(instantFromCivilUtc(utc), flags,
                               GeographicLocation(latitude, longitude), utcOffsetMinutes);
    return chart;
}

// 1 June 1972, 04:16 at UTC+5:30, 16.25 N 81.2 E.
const CivilDateTime Birth1972Utc { 1972, 5, 31, 22, 46, 0, 0 };

// An annual chart with its ascendant and planets placed by house.
VedicChart annualWith(double ascendantDeg, std::initializer_list<std::pair<Planet, int>> houses)
{
    // Houses here are whole signs counted from the ascendant, and each planet sits at 12° of its
    // sign, well away from the edges. With the ascendant at 200°, lagna is 6 and house 7 gives (6
    // + 7 - 1) % 12 = 0, so 12° Aries.
    VedicChart chart;
    chart.houses.ascendant = ascendantDeg;
    // Reads the ascendant, so it has to come after the assignment above.
    const int lagna = chart.ascendantSignIndex();
    for (const auto& [planet, house] : houses)
        chart.planets.push_back(
            chartPlanet(planet, ((lagna + house - 1) % 12) * 30.0 + 12.0, house));
    return chart;
}

} // namespace

// The done-when check: in every sidereal mode the return puts the Sun on its
// natal sidereal longitude as the library itself computes it.
TEST(SolarReturn, PutsTheSunOnItsNatalSiderealLongitudeInEachMode)
{
    struct BirthCase {
        CivilDateTime utc;
        double latitude;
        double longitude;
        int offset;
    };
    // The offsets are in minutes east of UTC, so places west of Greenwich are negative. In all
    // four rows the local date falls in the same calendar year as the UTC date, which lets the
    // loop below add the age to the UTC year.
    const BirthCase births[] = {
        { Birth1972Utc, 16.25, 81.2, 330 },
        { { 1947, 8, 14, 18, 30, 0, 0 }, 28.6139, 77.2090, 330 },
        { { 1988, 12, 31, 20, 0, 0, 0 }, 51.5074, -0.1278, 0 },
        { { 1961, 8, 5, 5, 24, 0, 0 }, 21.3069, -157.8583, -600 },
    };
    const SiderealMode modes[] = { SiderealMode::lahiri, SiderealMode::raman,
        SiderealMode::krishnamurti, SiderealMode::faganBradley, SiderealMode::yukteshwar };
    const VarshaphalCalculator calculator(realEphemeris());
    for (const BirthCase& birth : births) {
        for (SiderealMode mode : modes) {
            // The natal chart is recomputed for each mode because the ayanamsa shifts the Sun's
            // longitude, and the target of the search must be measured in the mode used for the
            // search.
            const VedicChart natal
                = natalChartAt(birth.utc, birth.latitude, birth.longitude, mode, birth.offset);
            const double natalSun = natal.planetEntry(Planet::sun)->longitude();
            // Age 1 tests a single step, 60 the accumulated drift: a sidereal year is about 0.0064
            // days longer than 365.25, which makes some nine hours over 60 years.
            for (int age : { 1, 25, 60 }) {
                SCOPED_TRACE(std::string(label(mode)) + " " + toIso8601(birth.utc) + " +"
                    + std::to_string(age));
                const int year = birth.utc.year + age;
                const Instant ret
                    = calculator.solarReturn(natal.dateTime, year, natalSun, mode, birth.offset);
                // 0.1 arc seconds is about 2.4 seconds of the Sun's motion, so this also bounds
                // the error in time.
                EXPECT_LT(arcSecondsBetween(librarySiderealSun(ret, mode), natalSun), 0.1);
                // The return falls within two days of the birthday.
                const Instant birthday = instantFromCivilUtc(
                    { year, birth.utc.month, birth.utc.day, birth.utc.hour, 0, 0, 0 });
                // The distance to the birthday is measured rather than the calendar year, because
                // a return may cross New Year. One sidereal year after 31 December 1988 20:00 is
                // about 02:09 on 1 January 1990. The 48 hours cover the leap-year phase, the
                // long-term drift and the minutes dropped from the birthday.
                EXPECT_LT(std::chrono::abs(ret - birthday), std::chrono::hours(48));
            }
        }
    }
}

// The birthday itself does not exist in 2001, so the search cannot simply start from the same
// month and day.
TEST(SolarReturn, LeapDayBirthConvergesInACommonYear)
{
    const VedicChart natal
        = natalChartAt({ 2000, 2, 29, 6, 0, 0, 0 }, 28.6139, 77.2090, SiderealMode::lahiri, 0);
    const double natalSun = natal.planetEntry(Planet::sun)->longitude();
    const Instant ret = VarshaphalCalculator(realEphemeris())
                            .solarReturn(natal.dateTime, 2001, natalSun, SiderealMode::lahiri);
    EXPECT_LT(arcSecondsBetween(librarySiderealSun(ret, SiderealMode::lahiri), natalSun), 0.1);
    // One sidereal year (365.2564 days) after 29 February 2000 06:00 is about
    // 12:09 on 28 February 2001: the search from 1 March walks back to it.
    EXPECT_EQ(civilUtcOf(ret).month, 2);
    EXPECT_EQ(civilUtcOf(ret).day, 28);
}

// Each call has just one bad argument: 46.0 is an ordinary longitude beside year 0, and 1990 an
// ordinary year beside the NaN.
TEST(SolarReturn, RejectsYearsOutsideTheCalendarAndBadLongitudes)
{
    const VarshaphalCalculator calculator(realEphemeris());
    const Instant birth = instantFromCivilUtc(Birth1972Utc);
    EXPECT_THROW(
        (void)calculator.solarReturn(birth, 0, 46.0, SiderealMode::lahiri), CalculationException);
    EXPECT_THROW((void)calculator.solarReturn(birth, 1990, std::nan(""), SiderealMode::lahiri),
        CalculationException);
}

// The whole year for the 1972 birth at age 21: the annual Sun, the Muntha and
// the Mudda dasha of the year.
TEST(Varshaphal, YearOfAgeTwentyOneOfThe1972Birth)
{
    const VedicChart natal = natalChartAt(Birth1972Utc, 16.25, 81.2, SiderealMode::lahiri, 330);
    const GeographicLocation place(16.25, 81.2);
    const VarshaphalYear y = VarshaphalCalculator(realEphemeris()).varshaphal(place, natal, 1993);

    // Completed years are the requested year less the birth year: 1993 - 1972 = 21.
    EXPECT_EQ(y.completedYears, 21);
    const double natalSun = natal.planetEntry(Planet::sun)->longitude();
    EXPECT_LT(
        arcSecondsBetween(y.annualChart.planetEntry(Planet::sun)->longitude(), natalSun), 0.1);
    EXPECT_EQ(y.annualChart.siderealMode, SiderealMode::lahiri);

    // The Muntha moves one sign for each completed year, so 21 years are one full round and nine
    // signs more.
    const int munthaSign = (natal.ascendantSignIndex() + 21) % 12;
    EXPECT_EQ(y.munthaSign, SignNames[munthaSign]);
    // Adding 12 before the remainder keeps it from going negative: a Muntha in sign 0 with sign 11
    // rising gives (0 - 11 + 12) % 12 + 1 = 2.
    EXPECT_EQ(y.munthaHouse, (munthaSign - y.annualChart.ascendantSignIndex() + 12) % 12 + 1);

    // Asserted rather than expected, since the lines below index into the vector.
    ASSERT_EQ(y.muddaPeriods.size(), 9u);
    ASSERT_EQ(y.subPeriods.size(), 81u);
    // The first lord comes from the natal Moon's nakshatra plus the completed years, counted round
    // the nine lords from Ketu. Rahu is at position 5, which 21 years reach from a zero-based
    // nakshatra such as 2: 23 % 9 = 5.
    EXPECT_EQ(y.muddaPeriods[0].lord, "Rahu");
    EXPECT_EQ(y.muddaPeriods[0].start, y.solarReturn);
    // Rahu holds 18 of the 120 parts of the cycle: 365.2564 * 18 / 120 = 54.79 days. The tolerance
    // of 0.05 days, 72 minutes, leaves room for the real time between two returns, which varies a
    // little from year to year.
    EXPECT_NEAR(daysBetween(y.muddaPeriods[0].start, y.muddaPeriods[0].end), 54.8, 0.05);
    EXPECT_EQ(y.muddaPeriods[1].lord, "Jupiter");
    // Jupiter's 16 parts of 120 make 48.70 days.
    EXPECT_NEAR(daysBetween(y.muddaPeriods[1].start, y.muddaPeriods[1].end), 48.7, 0.05);
    EXPECT_EQ(y.sahams.size(), 12u);
    for (const YogaResult& yoga : y.tajikaYogas)
        EXPECT_EQ(yoga.category, "Tajika");
}

TEST(Varshaphal, RejectsMissingBodiesAndYearsBeforeBirth)
{
    const VedicChart natal = natalChartAt(Birth1972Utc, 16.25, 81.2, SiderealMode::lahiri, 330);
    const GeographicLocation place(16.25, 81.2);
    const VarshaphalCalculator calculator(realEphemeris());
    EXPECT_THROW((void)calculator.varshaphal(place, natal, 1971), CalculationException);

    // Without a natal Sun there is no longitude to return to. The copy leaves natal intact for the
    // cases below.
    VedicChart noSun = natal;
    std::erase_if(noSun.planets, [](const ChartPlanet& p) { return p.planet() == Planet::sun; });
    EXPECT_THROW((void)calculator.varshaphal(place, noSun, 1990), CalculationException);

    // An annual chart without a Sun is an error, not undefined behaviour.
    const Instant t = natal.dateTime;
    // The two instants are 365 days apart and in order, so the missing Sun is the only thing wrong
    // in this call.
    EXPECT_THROW((void)varshaphalOfCharts(natal, 1990, t, t + std::chrono::days(365),
                     annualWith(10.0, { { Planet::moon, 1 } })),
        CalculationException);
    VedicChart badMoon = natal;
    // The loop variable must be a reference, or the NaN would go into a copy and the chart would
    // stay valid.
    for (ChartPlanet& p : badMoon.planets)
        if (p.planet() == Planet::moon) p.position.longitude = std::nan("");
    // This annual chart does have a Sun, so the refusal must come from the natal Moon.
    EXPECT_THROW((void)varshaphalOfCharts(badMoon, 1990, t, t + std::chrono::days(365),
                     annualWith(10.0, { { Planet::sun, 1 } })),
        CalculationException);
}

// The first argument is the natal Lagna's sign index, 4 for Leo. The sign is (4 + age) % 12, and
// the house is counted from the annual ascendant, not from the natal one.
TEST(Muntha, AdvancesOneSignAYearFromTheNatalLagna)
{
    const VedicChart annual = annualWith(200.0, {}); // Libra rising
    const MunthaCalculator calculator;
    // Age 0: the natal Lagna (Leo), 11th from Libra.
    const Muntha birthYear = calculator.muntha(4, 0, annual);
    EXPECT_EQ(birthYear.sign, "Leo");
    EXPECT_EQ(birthYear.house, 11);
    EXPECT_EQ(birthYear.lord, "Sun");
    // The lord above rules the Muntha's sign, Leo; lagnaLord rules the sign rising in the annual
    // chart, Libra.
    EXPECT_EQ(birthYear.lagnaLord, "Venus");
    // Age 13: one sign on, Virgo, 12th from Libra.
    const Muntha thirteen = calculator.muntha(4, 13, annual);
    EXPECT_EQ(thirteen.sign, "Virgo");
    EXPECT_EQ(thirteen.house, 12);
    // (4 + 2) % 12 = 6 is Libra itself, hence the 1st house.
    EXPECT_EQ(calculator.muntha(4, 2, annual).house, 1);
    // Sign indices run from 0 to 11, so 12 is the first one past the end.
    EXPECT_THROW((void)calculator.muntha(12, 0, annual), CalculationException);
    EXPECT_THROW((void)calculator.muntha(4, -1, annual), CalculationException);
}

TEST(Sahams, AddTheOffsetsToAscendantAndSun)
{
    VedicChart annual = annualWith(10.0, {});
    // Added by hand because annualWith can only place a body at 12° of a sign, and the sums below
    // need the Sun at exactly 100°.
    annual.planets.push_back(chartPlanet(Planet::sun, 100.0, 4));
    const std::vector<Saham> sahams = SahamCalculator().sahams(annual);
    ASSERT_EQ(sahams.size(), 12u);
    EXPECT_EQ(sahams[0].name, "Punya"); // 110: Cancer
    EXPECT_EQ(sahams[0].sign, "Cancer");
    EXPECT_EQ(sahams[0].house, 4);
    EXPECT_EQ(sahams[1].name, "Vidya"); // 10 + 30 + 100 + 60 = 200: Libra
    EXPECT_EQ(sahams[1].sign, "Libra");
    // Houses count from the annual ascendant's sign: Libra is the 7th from Aries.
    EXPECT_EQ(sahams[1].house, 7);
    EXPECT_EQ(sahams[1].meaning, "Learning and education.");
    EXPECT_EQ(sahams[11].name, "Mrityu"); // 10 + 330 + 100 + 300 = 740 = 20: Aries
    EXPECT_EQ(sahams[11].sign, "Aries");
}

// The first lord is (nakshatra + years) % 9 in the cycle that starts at Ketu. The rows give 32 % 9
// = 5 for Rahu, 0 for Ketu, 27 % 9 = 0 for Ketu again after a full wrap, and 17 % 9 = 8 for
// Mercury, the last of the nine.
TEST(MuddaDasha, FirstLordCountsNakshatraPlusYearsInTheVimshottariCycle)
{
    const MuddaDashaCalculator calculator;
    const Instant ret = instantFromCivilUtc({ 2002, 5, 31, 10, 0, 0, 0 });
    const Instant next = instantFromCivilUtc({ 2003, 5, 31, 16, 9, 0, 0 });
    struct Case {
        int nakshatra;
        int years;
        const char* first;
    };
    const Case cases[]
        = { { 2, 30, "Rahu" }, { 0, 0, "Ketu" }, { 26, 1, "Ketu" }, { 8, 9, "Mercury" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(calculator.periods(ret, next, c.nakshatra, c.years)[0].lord, c.first);
    }
    // Nakshatras are zero-based, so 26 is the last valid index.
    EXPECT_THROW((void)calculator.periods(ret, next, 27, 0), CalculationException);
    // The next return must lie after this one.
    EXPECT_THROW((void)calculator.periods(next, ret, 0, 0), CalculationException);
}

TEST(MuddaDasha, NinePeriodsAndTheirSubPeriodsTileTheYearExactly)
{
    const MuddaDashaCalculator calculator;
    const Instant ret = instantFromCivilUtc({ 2002, 5, 31, 10, 0, 0, 0 });
    // 31,558,150 seconds are 365.2564 days, the figure the expected lengths below are worked from.
    const Instant next = ret + std::chrono::milliseconds(31'558'150'000LL); // a sidereal year
    const std::vector<MuddaPeriod> periods = calculator.periods(ret, next, 2, 30);
    const std::vector<std::string> order { "Rahu", "Jupiter", "Saturn", "Mercury", "Ketu", "Venus",
        "Sun", "Moon", "Mars" };
    ASSERT_EQ(periods.size(), 9u);
    EXPECT_EQ(periods.front().start, ret);
    // Exact equality, not a tolerance: rounding the nine shares to milliseconds may not leave the
    // last period short of the next return or past it.
    EXPECT_EQ(periods.back().end, next);
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(periods[i].lord, order[i]);
        EXPECT_EQ(periods[i].level, DashaLevel::maha);
        if (i > 0) {
            EXPECT_EQ(periods[i].start, periods[i - 1].end);
        }
    }
    // Rahu's 18 of 120 years.
    EXPECT_NEAR(daysBetween(periods[0].start, periods[0].end), 365.2564 * 18 / 120, 1e-3);

    // Each period is split into nine again in the same proportions, starting with its own lord.
    const std::vector<MuddaPeriod> subs = calculator.annualSubPeriods(periods);
    ASSERT_EQ(subs.size(), 81u);
    // Saturn's sub-periods run from Saturn through the cycle.
    const std::vector<std::string> saturnOrder { "Saturn", "Mercury", "Ketu", "Venus", "Sun",
        "Moon", "Mars", "Rahu", "Jupiter" };
    for (std::size_t k = 0; k < 9; ++k) {
        // The sub-periods lie in one flat list, nine to a period. Saturn is the third period,
        // index 2, so its own begin at 2 * 9 = 18.
        EXPECT_EQ(subs[18 + k].lord, saturnOrder[k]);
        EXPECT_EQ(subs[18 + k].parentLord, "Saturn");
        EXPECT_EQ(subs[18 + k].level, DashaLevel::antar);
    }
    for (std::size_t p = 0; p < 9; ++p) {
        // First and last sub-period must meet the edges of their parent exactly, and the inner
        // loop closes the gaps between, so a lookup by time can never fall into a hole.
        EXPECT_EQ(subs[p * 9].start, periods[p].start);
        EXPECT_EQ(subs[p * 9 + 8].end, periods[p].end);
        for (std::size_t k = 1; k < 9; ++k)
            EXPECT_EQ(subs[p * 9 + k].start, subs[p * 9 + k - 1].end);
    }
    // Saturn-Saturn: 19/120 of Saturn's 19/120 of the year.
    EXPECT_NEAR(daysBetween(subs[18].start, subs[18].end), 365.2564 * 19 * 19 / 14400, 1e-3);
}

// Periods include their start and exclude their end, so an instant on a shared boundary belongs to
// the later period alone. The cases step one millisecond to either side, the smallest step used
// for instants here, and the two ends of the year check that nothing is found outside it.
TEST(MuddaDasha, ThePeriodAtAnInstantHoldsItsStartAndNotItsEnd)
{
    const Instant ret = instantFromCivilUtc({ 2002, 5, 31, 10, 0, 0, 0 });
    const Instant next = instantFromCivilUtc({ 2003, 5, 31, 16, 9, 0, 0 });
    const std::vector<MuddaPeriod> periods = MuddaDashaCalculator {}.periods(ret, next, 2, 30);
    const std::chrono::milliseconds ms(1);
    struct Case {
        Instant at;
        std::optional<std::string> lord;
    };
    const Case cases[]
        = { { ret - ms, std::nullopt }, { ret, "Rahu" }, { periods[1].start - ms, "Rahu" },
              { periods[1].start, "Jupiter" }, { next - ms, "Mars" }, { next, std::nullopt } };
    for (const Case& c : cases) {
        const auto found = muddaPeriodAt(periods, c.at);
        // Once both are known to agree on having a value, a found period means that c.lord can be
        // read too.
        ASSERT_EQ(found.has_value(), c.lord.has_value());
        if (found) {
            EXPECT_EQ(found->lord, *c.lord);
        }
    }
}

TEST(TajikaYogas, PlacementYogasNeedAllSevenInTheirHouses)
{
    const TajikaYogaDetector detector;
    const auto names = [&](const VedicChart& chart) {
        std::vector<std::string> result;
        for (const YogaResult& y : detector.detect(chart))
            result.push_back(y.name);
        return result;
    };
    const auto has = [&](const VedicChart& chart, const std::string& name) {
        const auto n = names(chart);
        return std::find(n.begin(), n.end(), name) != n.end();
    };
    // Kendras and panapharas only.
    const VedicChart ishkavala = annualWith(0.0,
        { { Planet::sun, 1 }, { Planet::moon, 2 }, { Planet::mars, 4 }, { Planet::mercury, 5 },
            { Planet::jupiter, 8 }, { Planet::venus, 10 }, { Planet::saturn, 11 } });
    EXPECT_TRUE(has(ishkavala, "Ishkavala Yoga"));
    EXPECT_FALSE(has(ishkavala, "Induvara Yoga"));
    // One body in an apoklima breaks it.
    const VedicChart mixed = annualWith(0.0,
        { { Planet::sun, 1 }, { Planet::moon, 2 }, { Planet::mars, 4 }, { Planet::mercury, 5 },
            { Planet::jupiter, 8 }, { Planet::venus, 10 }, { Planet::saturn, 12 } });
    EXPECT_FALSE(has(mixed, "Ishkavala Yoga"));
    EXPECT_FALSE(has(mixed, "Induvara Yoga"));
    // Houses 3, 6 and 9 are used twice, so the bodies may share houses as long as every one is in
    // an apoklima.
    const VedicChart induvara = annualWith(0.0,
        { { Planet::sun, 3 }, { Planet::moon, 6 }, { Planet::mars, 9 }, { Planet::mercury, 12 },
            { Planet::jupiter, 3 }, { Planet::venus, 6 }, { Planet::saturn, 9 } });
    EXPECT_TRUE(has(induvara, "Induvara Yoga"));
    // Six bodies are not all seven.
    EXPECT_FALSE(
        has(annualWith(0.0, { { Planet::sun, 3 }, { Planet::moon, 6 } }), "Induvara Yoga"));
    // The check above has shown that this chart yields at least one yoga, so the loop is not
    // empty.
    for (const YogaResult& y : detector.detect(ishkavala))
        EXPECT_EQ(y.category, "Tajika");
}

TEST(TajikaYogas, UnionsAndManahooFollowTheArcs)
{
    const TajikaYogaDetector detector;
    const auto chartAt = [](std::initializer_list<std::pair<Planet, double>> at) {
        return velari::test::chartWith(0.0, at, 250.0);
    };
    // Returns a copy, because the detector's result vector is gone once the lambda returns.
    const auto find = [&](const VedicChart& chart, const std::string& name) {
        for (const YogaResult& y : detector.detect(chart))
            if (y.name == name) return std::optional<YogaResult>(y);
        return std::optional<YogaResult>();
    };
    const auto ithasala
        = find(chartAt({ { Planet::mercury, 100 }, { Planet::jupiter, 105 } }), "Ithasala Yoga");
    ASSERT_TRUE(ithasala);
    EXPECT_EQ(ithasala->description,
        "Mercury behind Jupiter within 12° — applying benefic union for the year.");
    EXPECT_EQ(ithasala->planets, (std::vector<std::string> { "Mercury", "Jupiter" }));
    // The same 5° gap with the places swapped: Mercury is now past Jupiter, and the union becomes
    // the separating one.
    EXPECT_TRUE(
        find(chartAt({ { Planet::mercury, 105 }, { Planet::jupiter, 100 } }), "Eesal Yoga"));
    // A gap of 13° is just over the 12° limit.
    EXPECT_FALSE(
        find(chartAt({ { Planet::mercury, 100 }, { Planet::jupiter, 113 } }), "Ithasala Yoga"));

    // Mars is 17° ahead of the Sun here and 5° behind it in the next line. The nearer pair fails,
    // so direction counts and not just distance.
    EXPECT_TRUE(find(chartAt({ { Planet::sun, 40 }, { Planet::mars, 57 } }), "Manahoo Yoga"));
    EXPECT_FALSE(find(chartAt({ { Planet::sun, 40 }, { Planet::mars, 35 } }), "Manahoo Yoga"));
    // The arc from Moon to Jupiter crosses 0° Aries: 10 - 350 + 360 = 20°. A plain difference
    // would give -340.
    EXPECT_TRUE(
        find(chartAt({ { Planet::moon, 350 }, { Planet::jupiter, 10 } }), "Gajakesari (Varsha)"));
}

// Each Tajika yoga has one name in each language: the name the detector gives
// reads in Hindi as its own pair, never as another yoga's word.
TEST(TajikaYogas, EachYogaHasOneNamePair)
{
    const TajikaYogaDetector detector;
    const auto chartAt = [](std::initializer_list<std::pair<Planet, double>> at) {
        return velari::test::chartWith(0.0, at, 250.0);
    };
    const VedicChart charts[] = {
        chartAt({ { Planet::mercury, 105 }, { Planet::jupiter, 100 } }),
        chartAt({ { Planet::mercury, 100 }, { Planet::jupiter, 105 } }),
        chartAt({ { Planet::sun, 40 }, { Planet::mars, 57 } }),
        chartAt({ { Planet::moon, 350 }, { Planet::jupiter, 10 } }),
    };
    std::set<std::string> seen;
    for (const VedicChart& chart : charts)
        for (const YogaResult& yoga : detector.detect(chart)) {
            SCOPED_TRACE(yoga.name);
            seen.insert(yoga.name);
            const auto hi = tajikaYogaHindiName(yoga.name);
            // An unknown name yields an empty optional, which the next line must not dereference.
            ASSERT_TRUE(hi);
            // The general lookup has to agree with the one for Tajika names alone, or a word
            // shared with another yoga could win.
            EXPECT_EQ(hindiName(yoga.name), *hi);
        }
    // Comparing whole sets fails both when a yoga is missing and when one of the four charts gives
    // an extra name.
    EXPECT_EQ(seen,
        (std::set<std::string> {
            "Eesal Yoga", "Ithasala Yoga", "Manahoo Yoga", "Gajakesari (Varsha)" }));
    // The separating union is Eesal in both languages.
    EXPECT_EQ(hindiName("Eesal Yoga"), "ईसल योग");
    std::set<std::string_view> hindi;
    // insert reports false for a word already present, so two yogas sharing one Hindi name are
    // caught here.
    for (const TajikaYogaName& name : TajikaYogaNames)
        EXPECT_TRUE(hindi.insert(name.hi).second) << name.en;
}
