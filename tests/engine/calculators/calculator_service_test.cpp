/*
 * Tests the calculators on charts placed by hand, some called directly and the others through
 * CalculatorService. There a subject and a clock go in with a calculator id, and a variant comes
 * out whose alternative depends on that id; runAs unpacks it. An unknown id raises
 * std::invalid_argument, while data a calculator cannot do without raises CalculationException.
 * Only the Sade Sati calculator needs something from outside, a transit source handed to the
 * service when it is constructed.
 */
#include "engine/calculators/calculator_service.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "engine/interpretation/remedies.h"
#include "engine/jaimini/ishta_devta.h"
#include "tests/engine/strength/chart_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;
using velari::engine::testing::quietChart;

namespace {

using velari::engine::testing::Sign;
using enum Sign;

// Signs count from 0 at Aries, 30° each: at(cancer, 5.0) is 3 × 30 + 5 = 95°.
double at(Sign s, double degree)
{
    return static_cast<int>(s) * 30.0 + degree;
}

// One moment in two forms: 06:30 UTC as an instant and 12:00 as local civil time, 5 hours 30
// minutes ahead. The transit source is given the instant, whereas the Yogini and biorhythm tests
// change only the civil part and see their results follow it.
const CalculatorClock Clock { instantFromCivilUtc({ 2026, 6, 10, 6, 30, 0, 0 }),
    { 2026, 6, 10, 12, 0, 0, 0 } };

// The chart is not cast from this birth time and place; the tests set its planets themselves. The
// birth date still counts, because the Yogini periods start from it: changing it shifts all the
// dates expected there.
CalculatorSubject subjectOf(const VedicChart& chart)
{
    return { { 1990, 5, 15, 10, 30, 0, 0 }, GeographicLocation { 28.6139, 77.209 }, chart };
}

// Runs a calculator and takes the expected alternative out of the variant. EXPECT_TRUE does not
// stop the test, so with a wrong alternative the id is logged first and std::get then throws
// std::bad_variant_access.
template <typename Result>
Result runAs(const CalculatorService& service, std::string_view id, const CalculatorSubject& s,
    const CalculatorClock& clock = Clock)
{
    const CalculatorResult result = service.run(id, s, clock);
    EXPECT_TRUE(std::holds_alternative<Result>(result)) << id;
    return std::get<Result>(result);
}

// Returns the exception's text so that a test can compare the whole message. A call that does not
// throw yields "no failure", which then shows up as an ordinary mismatch.
std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

} // namespace

TEST(AscendantCalculator, GivesSignDegreeAndLord)
{
    struct Case {
        double ascendant;
        AscendantResult expected;
    };
    // Minutes are cut, not rounded: 299.5° is 29.5° into Capricorn, and 0.5 × 60 gives 30′. At
    // 59.9999° the minutes come to 59.99, and rounding them would carry into the next degree. The
    // points 30.0 and 330.0 show that a sign owns its first degree.
    const Case cases[] = {
        { 14.2735, { "Aries", "14°16′", "Mars" } }, // 14° 16.41′
        { 30.0, { "Taurus", "0°00′", "Venus" } },
        { 95.125, { "Cancer", "5°07′", "Moon" } }, // 5° 7.5′, the minutes cut
        { 299.5, { "Capricorn", "29°30′", "Saturn" } }, { 330.0, { "Pisces", "0°00′", "Jupiter" } },
        { 59.9999, { "Taurus", "29°59′", "Venus" } }, // never "30°00′"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascendant);
        EXPECT_EQ(ascendantCalculator(ChartBuilder(c.ascendant).build()), c.expected);
    }
}

TEST(NakshatraCalculator, ReadsExactBoundariesOnTheRightSide)
{
    struct Case {
        double moon;
        const char* nakshatra;
        int pada;
        const char* lord;
    };
    // Multiples of 3°20′ are where a quotient rounded low would slip into the pada before. 20° is
    // 6°40′ into Bharani, two whole padas, hence pada 3; 30° is one whole pada into Krittika,
    // hence pada 2.
    const Case cases[] = {
        { 20.0, "Bharani", 3, "Venus" }, { 30.0, "Krittika", 2, "Sun" },
        { 40.0, "Rohini", 1, "Moon" }, { 39.9999, "Krittika", 4, "Sun" },
        { 0.0, "Ashwini", 1, "Ketu" }, { 359.9999, "Revati", 4, "Mercury" },
        { 120.0, "Magha", 1, "Ketu" }, // 0° Leo, not Ashlesha
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moon);
        const auto r = nakshatraCalculator(quietChart().planet(Planet::moon, c.moon).build());
        EXPECT_EQ(r.nakshatra, c.nakshatra);
        EXPECT_EQ(r.pada, c.pada);
        EXPECT_EQ(r.lord, c.lord);
    }
    // Ashwini's deity, yoni and nadi, as in the almanacs' Avakhada tables.
    const auto ashwini = nakshatraCalculator(quietChart().planet(Planet::moon, 5.0).build());
    EXPECT_EQ(ashwini.deity, "Ashwini Kumaras");
    EXPECT_EQ(ashwini.yoni, "Horse");
}

TEST(MoonSignCalculator, ReadsTheMoonsAvakhada)
{
    // 95° lies in Pushya, which runs from 93°20′ to 106°40′, so the sign fields and the nakshatra
    // fields can both be read from one position.
    const auto r = moonSignCalculator(quietChart().planet(Planet::moon, at(cancer, 5.0)).build());
    EXPECT_EQ(r.moonSign, "Cancer");
    EXPECT_EQ(r.varna, "Brahmin");
    EXPECT_EQ(r.vashya, "Jalchar");
    EXPECT_EQ(r.gana, "Deva"); // Pushya
}

// A missing Moon has two outcomes. The nakshatra and Moon sign calculators throw, whereas the
// Yogini calculator returns a result with empty optionals, so its callers have to test those
// before reading them.
TEST(CalculatorService, CalculatorsThatNeedTheMoonSayItIsMissing)
{
    const CalculatorService service;
    const auto subject = subjectOf(quietChart().without(Planet::moon).build());
    EXPECT_EQ(failureOf([&] { (void)service.run("nakshatra", subject, Clock); }),
        "JyotishException: The Nakshatra Calculator needs the Moon's position, and the chart "
        "has none.");
    EXPECT_THROW((void)service.run("moon_sign", subject, Clock), CalculationException);
    // The Yogini calculator reads no Moon as no timeline.
    const auto yogini = runAs<YoginiDashaResult>(service, "yogini_dasha", subject);
    EXPECT_FALSE(yogini.birthYogini.has_value());
    EXPECT_FALSE(yogini.current.has_value());
    EXPECT_TRUE(yogini.upcoming.empty());
}

TEST(ManglikCalculator, ChecksBothReferencesAndTheCancellation)
{
    // Mars in Cancer, the 4th from an Aries Lagna and the 1st from a Cancer
    // Moon; Jupiter in Leo is no kendra: nothing cancels.
    const auto active = manglikCalculator(
        quietChart().inSign(Planet::mars, cancer).inSign(Planet::moon, cancer).build());
    // Houses count inclusively from the reference sign: Cancer is sign 3 and Aries 0, so 3 - 0 + 1
    // = 4 from the Lagna, and 3 - 3 + 1 = 1 from the Moon.
    EXPECT_TRUE(active.present);
    EXPECT_FALSE(active.cancelled);
    EXPECT_EQ(active.title, "Manglik (Kuja Dosha)");
    EXPECT_EQ(active.summary,
        "Mars in house 4 from Lagna — marriage delays possible. Mars in house 1 from Moon — "
        "check both Lagna and Moon references for match.");
    // Comparing the whole vector fixes the order too: Lagna first, then Moon. Only the Lagna label
    // carries the house number.
    EXPECT_EQ(active.checks,
        (std::vector<DoshaCheck> { { true, "Mars in Manglik houses from Lagna (H4)" },
            { true, "Mars in Manglik houses from Moon" } }));
    // The remedy is looked up under the short name "Manglik", not under the displayed title.
    EXPECT_EQ(active.remedy, doshaRemedyText("Manglik"));
    EXPECT_TRUE(active.remedy->starts_with("Kumbh Vivah"));

    // Jupiter joins Mars in the 4th, a kendra: the Lagna result is cancelled,
    // the Moon result still holds, so the pattern shows as cancelled.
    const auto cancelled = manglikCalculator(quietChart()
                                                 .inSign(Planet::mars, cancer)
                                                 .inSign(Planet::moon, cancer)
                                                 .inSign(Planet::jupiter, cancer)
                                                 .build());
    // A cancelled pattern is reported as not present, so code that reads only present cannot tell
    // it from a chart with no pattern at all.
    EXPECT_FALSE(cancelled.present);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.summary,
        "Mars dosha geometry present but cancelled: Jupiter in Kendra (H4) — Mars dosha "
        "cancelled.");
    // The cancellation is an extra third check, added only when one applies; the size is asserted
    // first because index 2 is read next.
    ASSERT_EQ(cancelled.checks.size(), 3u);
    EXPECT_EQ(cancelled.checks[2],
        (DoshaCheck { true, "Cancellation: Jupiter in Kendra (H4) — Mars dosha cancelled." }));
}

TEST(ManglikCalculator, MarsInTheFourthWithNoResultPresentStillShowsTheLagnaCheck)
{
    // Lagna Capricorn: Mars in its own Aries is the 4th, cancelled by its
    // dignity; from an Aquarius Moon it is the 3rd.
    const auto r = manglikCalculator(ChartBuilder(at(capricorn, 10.0))
                                         .inSign(Planet::mars, aries)
                                         .inSign(Planet::moon, aquarius)
                                         .inSign(Planet::jupiter, leo)
                                         .build());
    // Capricorn is sign 9, so Aries is house (0 - 9 + 12) + 1 = 4 from the Lagna, and from
    // Aquarius, sign 10, it is house 3. Jupiter in Leo is 8th from the Lagna, no kendra, which
    // leaves the dignity of Mars as the cancellation.
    EXPECT_FALSE(r.present);
    // The flag stays false although a cancellation is listed among the checks. In the test above
    // the Moon reference still held; here it does not, so the summary reports no active pattern.
    // The first check stays true because it tells only where Mars stands.
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.summary, "No active Manglik pattern from Lagna or Moon references.");
    EXPECT_EQ(r.checks,
        (std::vector<DoshaCheck> { { true, "Mars in Manglik houses from Lagna (H4)" },
            { false, "Mars in Manglik houses from Moon" },
            { true, "Cancellation: Mars in own/exalted sign — dosha cancelled." } }));

    // Without Mars: house 0, no cancellation.
    const auto noMars = manglikCalculator(quietChart().without(Planet::mars).build());
    EXPECT_FALSE(noMars.present);
    EXPECT_EQ(noMars.checks.size(), 2u);
    // Real houses run from 1 to 12, so H0 in the label marks an absent Mars and the check cannot
    // hold.
    EXPECT_EQ(noMars.checks[0], (DoshaCheck { false, "Mars in Manglik houses from Lagna (H0)" }));
}

TEST(DoshaCalculator, PitraListsItsChecksWhetherDetectedOrNot)
{
    // The calculator is asked for by the key "Pitra", while the title and the remedy lookup use
    // "Pitra Dosha".
    const auto quiet = doshaCalculator(quietChart().build(), "Pitra");
    EXPECT_EQ(quiet.title, "Pitra Dosha");
    EXPECT_FALSE(quiet.present);
    EXPECT_EQ(quiet.summary, "No major Pitra dosha indicators.");
    EXPECT_EQ(quiet.remedy, doshaRemedyText("Pitra Dosha"));
    // Checks that fail are listed too, with holds set to false, so the list shows what was
    // examined and not only what was found.
    EXPECT_EQ(quiet.checks,
        (std::vector<DoshaCheck> { { false, "Sun in 9th house" }, { false, "Rahu in 9th house" },
            { false, "Sun conjunct Rahu (same sign)" } }));

    // Sun and Rahu together in Sagittarius, the 9th from Aries.
    const auto detected = doshaCalculator(
        quietChart().inSign(Planet::sun, sagittarius).rahu(at(sagittarius, 5.0)).build(), "Pitra");
    // Sagittarius is sign 8, so from Aries it is house 8 - 0 + 1 = 9; sharing that sign also makes
    // the conjunction check true.
    EXPECT_TRUE(detected.present);
    for (const auto& check : detected.checks)
        EXPECT_TRUE(check.holds) << check.label;

    // Without a Sun only the two house checks remain.
    const auto noSun = doshaCalculator(quietChart().without(Planet::sun).build(), "Pitra");
    // It is the conjunction check that drops out; the one for the Sun's house stays listed even
    // without a Sun. The number of checks therefore depends on the chart.
    EXPECT_EQ(noSun.checks.size(), 2u);
}

TEST(DoshaCalculator, KaalSarpHasNoChecks)
{
    const auto r = doshaCalculator(quietChart().build(), "Kaal Sarp");
    EXPECT_EQ(r.title, "Kaal Sarp Yoga");
    EXPECT_FALSE(r.present);
    EXPECT_TRUE(r.checks.empty());
    EXPECT_FALSE(r.cancelled);
    // The remedy text is filled in even though the pattern is absent, so its presence says nothing
    // about detection.
    EXPECT_EQ(r.remedy, doshaRemedyText("Kaal Sarp"));
}

TEST(CalculatorService, SadeSatiReadsTheTransitSourceAtTheCurrentInstant)
{
    Instant askedAt {};
    double askedLatitude = 0;
    // The lambda stores its arguments through references to the two locals above, which are
    // declared first so that they outlive the service. It returns a fixed reading, so the test
    // depends on no real Saturn position.
    const CalculatorService service(
        [&](const VedicChart&, const GeographicLocation& place, Instant now) {
            askedAt = now;
            askedLatitude = place.latitude();
            return SadeSatiReading { true, "peak (over Moon sign)" };
        });
    const auto r = runAs<SadeSatiResult>(service, "sadesati", subjectOf(quietChart().build()));
    // The reading's flag and phase text pass through unchanged. The calculator adds the sign name,
    // here that of the quiet chart's Moon.
    EXPECT_EQ(r, (SadeSatiResult { true, "peak (over Moon sign)", "Virgo" }));
    EXPECT_EQ(askedAt, Clock.now);
    EXPECT_EQ(askedLatitude, 28.6139);

    // Without a Moon the Lagna sign stands in.
    const auto noMoon = runAs<SadeSatiResult>(
        service, "sadesati", subjectOf(quietChart().without(Planet::moon).build()));
    EXPECT_EQ(noMoon.moonSign, "Aries");

    // A service constructed without a transit source still runs the other calculators tested here,
    // but this one throws.
    EXPECT_THROW((void)CalculatorService().run("sadesati", subjectOf(quietChart().build()), Clock),
        CalculationException);
}

TEST(CalculatorService, YoginiDashaFindsTheCurrentAndNextThreePeriods)
{
    // The Moon at 0° Ashwini: Bhramari's full four years from the birth date,
    // then the cycle Bhadrika 5, Ulka 6, Siddha 7, Sankata 8, Mangala 1,
    // Pingala 2, Dhanya 3, Bhramari 4, ... calendar years.
    CalculatorSubject subject = subjectOf(quietChart().planet(Planet::moon, 0.0).build());
    const CalculatorService service;
    const auto r = runAs<YoginiDashaResult>(service, "yogini_dasha", subject);
    EXPECT_EQ(r.birthYogini, "Bhramari");
    ASSERT_TRUE(r.current.has_value());
    // One cycle lasts 4 + 5 + 6 + 7 + 8 + 1 + 2 + 3 = 36 years, so from 1990-05-15 the second
    // Bhramari begins on 2026-05-15. The clock's 10 June 2026 falls in it, and four calendar years
    // lead to 2030-05-15.
    EXPECT_EQ(*r.current, (YoginiPeriodSpan { "Bhramari", { 2026, 5, 15 }, { 2030, 5, 15 } }));
    ASSERT_EQ(r.upcoming.size(), 3u);
    EXPECT_EQ(r.upcoming[0], (YoginiPeriodSpan { "Bhadrika", { 2030, 5, 15 }, { 2035, 5, 15 } }));
    EXPECT_EQ(r.upcoming[1], (YoginiPeriodSpan { "Ulka", { 2035, 5, 15 }, { 2041, 5, 15 } }));
    EXPECT_EQ(r.upcoming[2], (YoginiPeriodSpan { "Siddha", { 2041, 5, 15 }, { 2048, 5, 15 } }));

    // A period's first day belongs to it.
    const auto onStart = runAs<YoginiDashaResult>(
        service, "yogini_dasha", subject, { Clock.now, { 2026, 5, 15, 0, 0, 0, 0 } });
    // 2026-05-15 is both the end of Dhanya and the start of Bhramari. An end date is exclusive, so
    // just one period is current on a day of change.
    EXPECT_EQ(onStart.current->name, "Bhramari");

    // Long after the timeline's end: nothing current, nothing to come.
    const auto late = runAs<YoginiDashaResult>(
        service, "yogini_dasha", subject, { Clock.now, { 2300, 1, 1, 0, 0, 0, 0 } });
    EXPECT_FALSE(late.current.has_value());
    EXPECT_TRUE(late.upcoming.empty());
}

TEST(CalculatorService, AtmakarakaAndIshtaDevtaReadTheKarakamsha)
{
    // Saturn at 29° Aries has the highest degree: the atmakaraka. 26°40' to
    // 30° of a movable sign is its ninth navamsha, Sagittarius; the sign
    // twelfth from it is Scorpio, ruled by Mars.
    const VedicChart chart = quietChart().planet(Planet::saturn, at(aries, 29.0)).build();
    const CalculatorService service;
    const auto ak = runAs<AtmakarakaResult>(service, "atmakaraka", subjectOf(chart));
    // Atmakaraka goes by the degree within the sign, not by the longitude round the circle: Saturn
    // at 29° wins although Aries is the first sign.
    EXPECT_EQ(ak.planet, "Saturn");
    EXPECT_EQ(ak.karakamshaSign, "Sagittarius");
    EXPECT_TRUE(ak.text.starts_with("Atmakaraka (AK): Saturn")) << ak.text;

    const auto ishta = runAs<IshtaDevtaCalculatorResult>(service, "ishta_devta", subjectOf(chart));
    EXPECT_EQ(ishta.karakamshaSign, "Sagittarius");
    // The twelfth sign is the one just before: Sagittarius is sign 8, so this is sign 7, Scorpio.
    EXPECT_EQ(ishta.twelfthSign, "Scorpio");
    EXPECT_EQ(ishta.lord, "Mars");
    EXPECT_EQ(ishta.deity, ishtaDevta(chart).deity);

    // The subject still has a chart here, only one without planets, so this failure differs from
    // that of a missing chart: there is no planet to choose as atmakaraka.
    VedicChart empty = chart;
    empty.planets.clear();
    EXPECT_THROW((void)service.run("atmakaraka", subjectOf(empty), Clock), CalculationException);
}

TEST(CalculatorService, RunsTheRemedyAdvisorsAndBiorhythm)
{
    const VedicChart chart = quietChart().build();
    const CalculatorService service;
    // The service must return what the advisor gives for the same chart, so this compares the two
    // and repeats no recommendation text.
    EXPECT_EQ(runAs<GemstoneResult>(service, "gemstone", subjectOf(chart)).recommendations,
        GemstoneAdvisor().recommend(chart));
    EXPECT_EQ(runAs<RudrakshaResult>(service, "rudraksha", subjectOf(chart)).recommendations,
        RudrakshaAdvisor().recommend(chart));

    // Biorhythm needs neither chart nor place: 1990-05-15 to 1990-05-22 is 7 days.
    const CalculatorSubject dateOnly { { 1990, 5, 15, 23, 59, 0, 0 }, std::nullopt, std::nullopt };
    // From 23:59 on the 15th to 00:30 on the 22nd only 6 days and 31 minutes pass, but 7 calendar
    // days are counted. 7 / 28 is a quarter cycle, so the emotional value is 100; counting 6 whole
    // days would give about 97.5.
    const auto bio = runAs<BiorhythmResult>(
        service, "biorhythm", dateOnly, { Clock.now, { 1990, 5, 22, 0, 30, 0, 0 } });
    EXPECT_NEAR(bio.reading.emotional, 100.0, 1e-9);
    EXPECT_EQ(bio.reading.date, (CivilDate { 1990, 5, 22 }));
}

TEST(CalculatorService, RefusesUnknownIdsAndMissingCharts)
{
    const CalculatorService service;
    const auto subject = subjectOf(quietChart().build());
    // "numerology" is a catalogue entry, yet run refuses it like an unknown id, so being listed
    // there does not mean that run accepts it.
    for (const char* id : { "numerology", "horoscope", "" }) {
        SCOPED_TRACE(id);
        EXPECT_THROW((void)service.run(id, subject, Clock), std::invalid_argument);
        EXPECT_EQ(failureOf([&] { (void)service.run(id, subject, Clock); }),
            std::string("Unknown calculator: ") + id);
    }
    // A known id with no chart fails differently from an unknown one: the message names the
    // calculator and what it lacks.
    const CalculatorSubject noChart { { 1990, 5, 15 }, std::nullopt, std::nullopt };
    EXPECT_EQ(failureOf([&] { (void)service.run("ascendant", noChart, Clock); }),
        "JyotishException: The Ascendant Calculator needs the birth chart.");
}
