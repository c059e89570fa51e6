// The four forecasts of one real chart, computed with the Swiss Ephemeris,
// checked for their structure, their dates and the language of their texts.
#include "engine/forecast/forecast_daily.h"

#include "engine/calculators/calculator_service.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/jyotish.h"
#include "engine/strength/ashtakavarga.h"

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/real_ephemeris.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

// 15 May 1990, 10:30 IST at New Delhi.
const CivilDateTime Birth { 1990, 5, 15, 10, 30, 0, 0 };
// Minutes east of UTC: 5 hours 30 minutes.
constexpr int Ist = 330;
const OffsetClock ForecastClock = OffsetClock::fixed(Ist);
const GeographicLocation Delhi { 28.6139, 77.2090 };

// The chart is computed on the first call and shared by the tests that use it, so it must stay
// constant. It is cast with the default flags; a test that needs another zodiac has to cast its
// own.
const VedicChart& natal()
{
    static const VedicChart chart = [] {
        VedicChart c = VedicChartCalculator(realEphemeris())
                           .calculateChart(instantFromCivilAtOffset(Birth, Ist),
                               DefaultCalculationFlags, Delhi, Ist);
        return c;
    }();
    return chart;
}

// One calculator serves the weekly, monthly and yearly engines as well as the expected values, so
// both sides of a comparison come from the same source.
const TransitEventCalculator& events()
{
    static const TransitEventCalculator calculator(realEphemeris());
    return calculator;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

TEST(DailyForecast, LinesOfADayAndABilingualHeadlineOfEachLanguageOnce)
{
    const DailyForecastEngine engine(realEphemeris());
    const CivilDateTime day { 2025, 6, 1, 9, 0, 0, 0 };
    // The three calls differ only in locale, so any difference between the results lies in the
    // wording and not in the sky or the dasha.
    const auto en = engine.forecastDay(Birth, day, InterpretationLocale::en, Delhi, natal(),
        ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    const auto hi = engine.forecastDay(Birth, day, InterpretationLocale::hi, Delhi, natal(),
        ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    const auto both = engine.forecastDay(Birth, day, InterpretationLocale::bilingual, Delhi,
        natal(), ForecastClock, DefaultCalculationFlags, DefaultNodeType);

    EXPECT_EQ(en.transitLines.size(), 4U);
    // Each line names its planet for its card's title, never an enum name.
    ASSERT_EQ(en.transitPlanets.size(), 4U);
    // The search is case-sensitive, so a lower-case enum spelling such as "mars" is not found in
    // the list and fails.
    for (const std::string& planet : en.transitPlanets)
        EXPECT_NE(std::string("Sun Moon Mars Mercury Jupiter Venus Saturn Rahu").find(planet),
            std::string::npos)
            << planet;
    EXPECT_TRUE(startsWith(en.yoginiLine, "Running Yogini: ")) << en.yoginiLine;
    EXPECT_TRUE(startsWith(en.focusLine, "Focus today: ")) << en.focusLine;
    EXPECT_TRUE(startsWith(en.watchLine, "Watch: ")) << en.watchLine;
    EXPECT_TRUE(startsWith(hi.focusLine, "आज का केंद्र: ")) << hi.focusLine;
    EXPECT_TRUE(startsWith(hi.watchLine, "सावधानी: ")) << hi.watchLine;
    EXPECT_FALSE(en.adviceLine.empty());
    EXPECT_TRUE(startsWith(en.headline, en.dashaSummary));
    // The bilingual text must be exactly the two single-language texts with a blank line between
    // them, English first. A heading repeated in either half would break the equality.
    EXPECT_EQ(both.headline, en.headline + "\n\n" + hi.headline);
    EXPECT_EQ(both.focusLine, en.focusLine + "\n\n" + hi.focusLine);
}

TEST(WeeklyForecast, AWeekAcrossNewYearHasItsDaysAndEventsOfBothYears)
{
    const WeeklyForecastEngine engine(realEphemeris(), events());
    const auto en = engine.forecastWeek(Birth, InterpretationLocale::en, Delhi, natal(),
        { 2025, 12, 31 }, ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    // 31 December 2025 is a Wednesday, so the week starts two days earlier, at midnight on Monday
    // the 29th.
    EXPECT_EQ(en.weekStart, (CivilDateTime { 2025, 12, 29, 0, 0, 0, 0 }));
    ASSERT_EQ(en.days.size(), 7U);
    EXPECT_EQ(en.days.front().label, "Mon 29/12");
    // Labels give day and month without leading zeros, and the seventh day already lies in January
    // 2026.
    EXPECT_EQ(en.days.back().label, "Sun 4/1");
    EXPECT_TRUE(startsWith(en.antarLine, "Antar ")) << en.antarLine;
    for (const auto& line : en.eventLines) {
        SCOPED_TRACE(line);
        // The first ten characters are an ISO date, whose text order is also its date order, even
        // across the year change: "2025-12-29" sorts before "2026-01-04".
        EXPECT_GE(line.substr(0, 10), "2025-12-29");
        EXPECT_LE(line.substr(0, 10), "2026-01-04");
    }
    // The week needs the calendars of both years: with 2025 alone, events from 1 to 4 January
    // would be lost. The last argument caps the list at five lines.
    const auto expected = eventLinesBetween({ events().yearCalendar(natal(), 2025, ForecastClock,
                                                  DefaultCalculationFlags, DefaultNodeType),
                                                events().yearCalendar(natal(), 2026, ForecastClock,
                                                    DefaultCalculationFlags, DefaultNodeType) },
        { 2025, 12, 29 }, { 2026, 1, 4 }, 5);
    EXPECT_EQ(en.eventLines, expected);

    const auto hi = engine.forecastWeek(Birth, InterpretationLocale::hi, Delhi, natal(),
        { 2025, 12, 31 }, ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    EXPECT_EQ(hi.days.front().label, "सोम 29/12");
    const auto both = engine.forecastWeek(Birth, InterpretationLocale::bilingual, Delhi, natal(),
        { 2025, 12, 31 }, ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    // A short label has no room for two languages, so the bilingual forecast keeps the English
    // one.
    EXPECT_EQ(both.days.front().label, "Mon 29/12");
    EXPECT_EQ(both.headline, en.headline + "\n\n" + hi.headline);
    // Index 3 is Thursday 1 January 2026, a day beyond the year boundary.
    EXPECT_EQ(both.days[3].text, en.days[3].text + "\n\n" + hi.days[3].text);
}

TEST(WeeklyForecast, EachDayReadsItsTwoStrongestTransits)
{
    // The SAV counts are indexed by sign, Aries at 0, which is why sign names are turned into
    // indexes below.
    const BinduCounts sav = AshtakavargaCalculator().calculateAshtakavarga(natal()).sav;
    const auto snapshot = GocharCalculator(realEphemeris())
                              .currentTransits(Delhi, natal(),
                                  instantFromCivilAtOffset({ 2025, 6, 2, 0, 0, 0, 0 }, Ist),
                                  DefaultCalculationFlags, NodeType::mean);
    // The two bodies in the signs with the most natal SAV points.
    std::vector<TransitPosition> ranked = snapshot.transits;
    // Several bodies can stand in signs with equal points. A stable sort keeps them in snapshot
    // order, so with 30, 30 and 28 points the first two stay as they were; an unstable sort could
    // choose a different pair from the one the forecast names.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        // An unknown sign name makes value() throw, which fails the test instead of reading a
        // wrong count.
        return sav[signIndexOf(a.sign).value()] > sav[signIndexOf(b.sign).value()];
    });
    const auto lines = GocharAnalyzer().transitsFromMoon(
        natal(), { ranked[0], ranked[1] }, InterpretationLocale::en);
    // The two sentences are joined by one space, the stronger transit first.
    EXPECT_EQ(strongestTransitsText(natal(), snapshot.transits, InterpretationLocale::en),
        lines[0].text + " " + lines[1].text);
    // With no transits there is nothing to rank, and a fixed sentence in the requested language
    // takes the place of the pair.
    EXPECT_EQ(
        strongestTransitsText(natal(), {}, InterpretationLocale::hi), "आज गोचर का दिन स्थिर है।");
}

TEST(MonthlyForecast, UsesTheVarshaphalInForceAtMidMonth)
{
    const MonthlyForecastEngine engine(realEphemeris(), events());
    // Mid-March 2025 lies before the May 2025 solar return: the 2024 year rules.
    const Instant march = instantFromCivilAtOffset({ 2025, 3, 15, 0, 0, 0, 0 }, Ist);
    const auto inForce = engine.varshaphalInForce(Delhi, natal(), Birth, march);
    EXPECT_EQ(inForce.year, 2024);
    // The varshaphal must already have begun: its solar return in May 2024 comes before the March
    // instant.
    EXPECT_GT(march, inForce.solarReturn);
    const auto month = engine.forecastMonth(Birth, InterpretationLocale::en, Delhi, 3, natal(),
        2025, ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    // The Mudda lord is looked up at the 15th, the same instant that selected the varshaphal, so
    // the month's line and its year cannot disagree.
    const auto lord = muddaPeriodAt(inForce.muddaPeriods, march);
    ASSERT_TRUE(lord.has_value());
    EXPECT_EQ(month.muddaLine, "Mudda lord " + lord->lord + " colours this month.");
    // The numerology also takes the 15th as the day that stands for the month, combined with the
    // birth date.
    const auto personal = NumerologyEngine().personalCycle({ 1990, 5, 15 }, { 2025, 3, 15 });
    EXPECT_EQ(
        month.numerologyLine, personal.personalMonth.title + ": " + personal.personalMonth.text);
    EXPECT_LE(month.eventLines.size(), 3U);
    for (const auto& line : month.eventLines)
        EXPECT_TRUE(startsWith(line, "2025-03-")) << line;

    const Instant july = instantFromCivilAtOffset({ 2025, 7, 15, 0, 0, 0, 0 }, Ist);
    EXPECT_EQ(engine.varshaphalInForce(Delhi, natal(), Birth, july).year, 2025);
    // Before the birth itself the first year's first Mudda period is named.
    const Instant beforeBirth = instantFromCivilAtOffset({ 1990, 3, 15, 0, 0, 0, 0 }, Ist);
    const auto first = engine.varshaphalInForce(Delhi, natal(), Birth, beforeBirth);
    EXPECT_EQ(first.year, 1990);
    EXPECT_EQ(engine
                  .forecastMonth(Birth, InterpretationLocale::en, Delhi, 3, natal(), 1990,
                      ForecastClock, DefaultCalculationFlags, DefaultNodeType)
                  .muddaLine,
        "Mudda lord " + first.muddaPeriods.front().lord + " colours this month.");

    const auto both = engine.forecastMonth(Birth, InterpretationLocale::bilingual, Delhi, 3,
        natal(), 2025, ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    // This Hindi run supplies the second half of the bilingual headline; the first half is the
    // English month computed above.
    const auto hi = engine.forecastMonth(Birth, InterpretationLocale::hi, Delhi, 3, natal(), 2025,
        ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    EXPECT_EQ(both.headline, month.headline + "\n\n" + hi.headline);
    // A month outside the calendar is an error and does not roll over into January of the next
    // year. The cast to void marks the unused result as intended.
    EXPECT_THROW((void)engine.forecastMonth(Birth, InterpretationLocale::en, Delhi, 13, natal(),
                     2025, ForecastClock, DefaultCalculationFlags, DefaultNodeType),
        CalculationException);
}

TEST(YearlyForecast, GathersTheYearOfTheChart)
{
    const YearlyForecastEngine engine(realEphemeris(), events());
    const auto year = engine.forecastYear(Birth, Delhi, natal(), 2025, InterpretationLocale::en,
        ForecastClock, DefaultCalculationFlags, DefaultNodeType);
    EXPECT_EQ(year.varshaphal.year, 2025);
    EXPECT_EQ(year.calendar.year, 2025);
    EXPECT_TRUE(
        startsWith(year.munthaSummary, "Varshaphal 2025: Muntha in " + year.varshaphal.munthaSign))
        << year.munthaSummary;
    EXPECT_EQ(year.quarters.size(), 4U); // the four calendar quarters, always
    for (const auto& quarter : year.quarters)
        EXPECT_LE(quarter.eventLines.size(), 5U);
    EXPECT_EQ(year.lifeAreas.size(), 8U);
    EXPECT_EQ(year.sahamLines.size(), 6U);
    // This has to be an ASSERT: the loop below indexes keyEvents by the Sade Sati count and would
    // read past the end of a shorter list.
    ASSERT_GE(year.keyEvents.size(), year.calendar.sadeSatiEvents.size());
    // The Sade Sati events come first and in calendar order. At most twelve other events may
    // follow them, as the bound after the loop checks.
    for (std::size_t i = 0; i < year.calendar.sadeSatiEvents.size(); ++i)
        EXPECT_EQ(year.keyEvents[i], eventLine(year.calendar.sadeSatiEvents[i]));
    EXPECT_LE(year.keyEvents.size(), year.calendar.sadeSatiEvents.size() + 12);
}

// A chart cast in the Raman zodiac reads its forecasts in that zodiac: each
// forecast equals what the facade's own transit chart and calendar give
// under the same flags and node. The days are ones where the two zodiacs
// differ (the library's own positions check it): on 14 March 2025 the Sun
// stands in Aquarius by Lahiri but in Pisces by Raman, and by Raman Saturn
// enters Pisces in the week of 17 March, by Lahiri only after it.
TEST(Forecasts, FollowTheZodiacAndNodeTheyAreGiven)
{
    Jyotish jyotish;
    jyotish.initialize(velari::test::testAssetsPath("ephe"));
    CalculationFlags raman;
    raman.ayanamsa = SiderealMode::raman;
    constexpr NodeType Node = NodeType::trueNode;
    constexpr auto En = InterpretationLocale::en;
    // This local chart hides the natal() helper above, whose chart is cast with the default flags.
    // Everything below therefore reads the Raman chart.
    const VedicChart natal
        = jyotish.calculateVedicChart(instantFromCivilAtOffset(Birth, Ist), raman, Delhi, Ist, {});

    // Asks the Swiss Ephemeris directly, bypassing the engine, so the expected signs do not depend
    // on the code being tested.
    const auto librarySign = [](int body, SiderealMode mode, const CivilDateTime& ist) {
        // The sidereal mode stays set in the library after the call, so it must be chosen again
        // before each calculation; otherwise a position would be read in the zodiac of the
        // previous query.
        swe_set_sid_mode(swissEphNumber(mode), 0, 0);
        // 09:00 IST becomes 3.5 hours UT. Midnight becomes -5.5, which swe_julday accepts because
        // it adds the hour as a fraction of a day, landing on the evening before.
        const double hourUt = ist.hour + ist.minute / 60.0 - Ist / 60.0;
        const double jd = swe_julday(ist.year, ist.month, ist.day, hourUt, SE_GREG_CAL);
        double xx[6];
        char err[256];
        EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
        // The first value is the longitude in degrees from 0 up to 360. Dividing by 30 and
        // truncating gives the sign index, so 331° becomes 11, Pisces.
        return SignNames[static_cast<int>(xx[0] / 30.0)];
    };
    const CivilDateTime day { 2025, 3, 14, 9, 0, 0, 0 };
    const CivilDateTime monday { 2025, 3, 17, 0, 0, 0, 0 };
    const CivilDateTime sundayNight { 2025, 3, 23, 23, 59, 0, 0 };
    // These checks establish the premise that the zodiacs disagree on the chosen days. They stop
    // the test if it does not hold, since the inequalities further down would then prove nothing.
    ASSERT_EQ(librarySign(SE_SUN, SiderealMode::lahiri, day), "Aquarius");
    ASSERT_EQ(librarySign(SE_SUN, SiderealMode::raman, day), "Pisces");
    ASSERT_EQ(librarySign(SE_SATURN, SiderealMode::raman, monday), "Aquarius");
    ASSERT_EQ(librarySign(SE_SATURN, SiderealMode::raman, sundayNight), "Pisces");
    ASSERT_EQ(librarySign(SE_SATURN, SiderealMode::lahiri, sundayNight), "Aquarius");

    const TransitSnapshot sky
        = jyotish.currentTransits(Delhi, natal, instantFromCivilAtOffset(day, Ist), raman, Node);
    ASSERT_EQ(sky.transits[0].planet, Planet::sun);
    EXPECT_EQ(sky.transits[0].sign, "Pisces");
    const DailyForecast daily
        = jyotish.dailyForecast(Birth, Delhi, natal, En, day, ForecastClock, raman, Node);
    // Feeding the same snapshot to the engine must give an identical forecast, so a flag or node
    // dropped on the way through the facade shows up as a difference.
    EXPECT_EQ(daily,
        DailyForecastEngine(realEphemeris()).forecastFromSnapshot(Birth, day, En, natal, sky));
    // Guards against both sides ignoring the flags: only the zodiac changes here, and the result
    // must change with it.
    EXPECT_NE(daily,
        jyotish.dailyForecast(
            Birth, Delhi, natal, En, day, ForecastClock, DefaultCalculationFlags, Node));

    // The calendar of the user's zodiac and node, as the Transits list shows it.
    const TransitCalendar year2025
        = jyotish.transitCalendar(natal, 2025, ForecastClock, raman, Node);
    const WeeklyForecast week = jyotish.weeklyForecast(
        Birth, Delhi, natal, monday.date(), En, ForecastClock, raman, Node);
    // The week lies wholly inside 2025, so one calendar is enough, with the weekly cap of five
    // lines.
    EXPECT_EQ(
        week.eventLines, eventLinesBetween({ year2025 }, monday.date(), sundayNight.date(), 5));
    // The text of a day is read from the sky at its local midnight, so the snapshot is taken at
    // 00:00 IST and not at the 09:00 used for the daily forecast.
    const TransitSnapshot mondaySky
        = jyotish.currentTransits(Delhi, natal, instantFromCivilAtOffset(monday, Ist), raman, Node);
    ASSERT_EQ(week.days.size(), 7U);
    EXPECT_EQ(week.days.front().text, strongestTransitsText(natal, mondaySky.transits, En));
    EXPECT_NE(week.eventLines,
        jyotish
            .weeklyForecast(Birth, Delhi, natal, monday.date(), En, ForecastClock,
                DefaultCalculationFlags, Node)
            .eventLines);

    const MonthlyForecast month
        = jyotish.monthlyForecast(Birth, Delhi, 3, natal, 2025, En, ForecastClock, raman, Node);
    // Same calendar as for the week, cut to the month, with the smaller cap of three lines.
    EXPECT_EQ(
        month.eventLines, eventLinesBetween({ year2025 }, { 2025, 3, 1 }, { 2025, 3, 31 }, 3));

    const YearlyForecast year
        = jyotish.yearlyForecast(Birth, Delhi, natal, 2025, En, ForecastClock, raman, Node);
    EXPECT_EQ(year.calendar, year2025);
    EXPECT_NE(year.calendar,
        jyotish.transitCalendar(
            natal, 2025, ForecastClock, DefaultCalculationFlags, DefaultNodeType));
    // The yearly life areas are read from the sky at local midnight on 1 July, so the expected
    // insights need a snapshot of that instant.
    const CivilDateTime july { 2025, 7, 1, 0, 0, 0, 0 };
    const TransitSnapshot julySky
        = jyotish.currentTransits(Delhi, natal, instantFromCivilAtOffset(july, Ist), raman, Node);
    EXPECT_EQ(year.lifeAreas,
        jyotish.insights(Birth, natal, En, july, insightTransitsOf(julySky)).lifeAreas);
}

// Sade Sati runs while Saturn transits the 12th, 1st or 2nd sign from the
// natal Moon, both measured in the zodiac the chart was cast in. Late on
// 23 March 2025 Saturn stands in Pisces by Raman but still in Aquarius by
// Lahiri (the library's own positions check it), so for a Moon in Aries the
// Raman chart is in its rising phase and the Lahiri one is not.
TEST(SadeSatiCalculator, ReadsSaturnInTheZodiacOfTheChart)
{
    Jyotish jyotish;
    jyotish.initialize(velari::test::testAssetsPath("ephe"));
    const auto libraryLongitude = [](int body, SiderealMode mode, Instant at) {
        swe_set_sid_mode(swissEphNumber(mode), 0, 0);
        // 2440587.5 is the Julian day of the Unix epoch, and the ratio turns the elapsed time into
        // days of 86,400 seconds. Noon UTC on the first day gives 2440587.5 + 0.5 = 2440588.0.
        const double jd = 2440587.5
            + std::chrono::duration<double, std::ratio<86400>>(at.time_since_epoch()).count();
        double xx[6];
        char err[256];
        EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
        return xx[0];
    };
    const Instant now = instantFromCivilAtOffset({ 2025, 3, 23, 23, 59, 0, 0 }, Ist);
    // Index 11 is the 12th sign from Aries and opens Sade Sati, while index 10 is the 11th sign
    // and lies outside it. The whole test rests on this difference.
    ASSERT_EQ(static_cast<int>(libraryLongitude(SE_SATURN, SiderealMode::raman, now) / 30), 11);
    ASSERT_EQ(static_cast<int>(libraryLongitude(SE_SATURN, SiderealMode::lahiri, now) / 30), 10);

    // A birth in January 2000 with the Moon well inside Aries in both zodiacs.
    std::optional<Instant> birth;
    // The Moon goes round the zodiac in about 27 days, so a month of noons is bound to include its
    // passage through Aries.
    for (int day = 1; day <= 31 && !birth; ++day) {
        const Instant noon = instantFromCivilAtOffset({ 2000, 1, day, 12, 0, 0, 0 }, Ist);
        const double moon = libraryLongitude(SE_MOON, SiderealMode::raman, noon);
        // The two zodiacs differ by less than two degrees, so keeping five degrees from either
        // edge puts the Moon in Aries in both. The window of 20° is wider than the Moon's daily
        // motion, so a noon cannot skip over it.
        if (moon > 5.0 && moon < 25.0) birth = noon;
    }
    ASSERT_TRUE(birth);
    const CalculatorSubject subject { {}, Delhi, std::nullopt };
    const auto readingIn = [&](SiderealMode mode) {
        CalculationFlags flags;
        flags.ayanamsa = mode;
        // Each reading works on its own copy, so the chart of one zodiac is not carried into the
        // other.
        CalculatorSubject cast = subject;
        cast.chart = jyotish.calculateVedicChart(*birth, flags, Delhi, Ist, {});
        // The calculator returns a variant, and std::get throws if "sadesati" yields another
        // result type. Clock and birth are the same for both modes, leaving the chart's zodiac as
        // the only difference.
        return std::get<SadeSatiResult>(
            jyotish.calculatorService().run("sadesati", cast, CalculatorClock { now, {} }));
    };
    const SadeSatiResult raman = readingIn(SiderealMode::raman);
    // The Moon sign is checked before the phase in both readings, so that the differing outcome
    // can come only from Saturn's sign.
    EXPECT_EQ(raman.moonSign, "Aries");
    EXPECT_TRUE(raman.isActive);
    const SadeSatiResult lahiri = readingIn(SiderealMode::lahiri);
    EXPECT_EQ(lahiri.moonSign, "Aries");
    EXPECT_FALSE(lahiri.isActive);
}
