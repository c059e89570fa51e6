#include "engine/timing/marriage_muhurta.h"

#include "engine/timing/marriage_partner.h"
#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

VedicChart chartWithMoonIn(int nakshatra)
{
    VedicChart chart;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = nakshatra * 360.0 / 27 + 1.0;
    chart.planets.push_back(moon);
    return chart;
}

// The library's own sidereal (Lahiri) Sun and Moon at an instant.
std::pair<double, double> librarySunMoon(Instant t)
{
    const double jd = 2440587.5 + t.time_since_epoch().count() / 86400000.0;
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    const double sun = xx[0];
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return { sun, xx[0] };
}

const GeographicLocation DelhiSite(28.6139, 77.2090, 216);

// The library's own sidereal (Lahiri) longitude and speed of a body.
std::pair<double, double> libraryBody(Instant t, int body)
{
    const double jd = 2440587.5 + t.time_since_epoch().count() / 86400000.0;
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SIDEREAL | SEFLG_SPEED, xx, err);
    return { xx[0], xx[3] };
}

// Rohini, Mrigashira, Magha, Uttara Phalguni, Hasta, Swati, Anuradha, Mula,
// Uttara Ashadha, Uttara Bhadrapada and Revati.
bool isWeddingNakshatra(double moonDeg)
{
    const int n = int(std::floor(moonDeg * 27 / 360));
    for (int allowed : { 3, 4, 9, 11, 12, 14, 16, 18, 20, 25, 26 })
        if (n == allowed) return true;
    return false;
}

// Vishti is the eighth movable karana: half-tithis 7, 14, .. 56 of the month.
bool libraryVishti(Instant t)
{
    const auto [sun, moon] = librarySunMoon(t);
    const int c = int(std::floor(std::fmod(moon - sun + 720.0, 360.0) / 6));
    return c >= 7 && c <= 56 && c % 7 == 0;
}

bool libraryWindowInVishti(const MuhurtaWindow& w)
{
    return libraryVishti(w.period.start) || libraryVishti(w.period.end - milliseconds(1));
}

} // namespace

TEST(MarriageMuhurta, TaraCountsFromTheBirthNakshatraToTheDays)
{
    struct Case {
        int birth;
        int day;
        int tara;
        bool favourable;
    };
    const Case cases[] = {
        { 0, 0, 1, false }, // Janma
        { 0, 1, 2, true }, // Sampat
        { 0, 2, 3, false }, // Vipat
        { 0, 3, 4, true }, // Kshema
        { 0, 8, 9, true }, // Parama Mitra
        { 0, 9, 10, false }, // the second round starts at Janma again
        { 18, 16, 26, true }, // Mula's native on an Anuradha day: Mitra
        { 2, 0, 26, true }, // Krittika's native on an Ashwini day: Mitra
        { 26, 7, 9, true }, // Revati's native on a Pushya day: Parama Mitra
        { 7, 26, 20, true }, // Pushya's native on a Revati day: Sampat
        { 7, 25, 19, false }, // and on an Uttara Bhadrapada day: Janma
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.birth) + " -> " + std::to_string(c.day));
        EXPECT_EQ(taraNumber(c.birth, c.day), c.tara);
        EXPECT_EQ(isFavourableTara(c.birth, c.day), c.favourable);
    }
}

TEST(MarriageMuhurta, RatingThresholds)
{
    EXPECT_EQ(marriageMuhurtaRating(14), MarriageMuhurtaRating::strong);
    EXPECT_EQ(marriageMuhurtaRating(13), MarriageMuhurtaRating::good);
    EXPECT_EQ(marriageMuhurtaRating(9), MarriageMuhurtaRating::good);
    EXPECT_EQ(marriageMuhurtaRating(8), MarriageMuhurtaRating::moderate);
    EXPECT_EQ(marriageMuhurtaRating(-3), MarriageMuhurtaRating::moderate);
}

// Without a profile only the windows count, even when the charts are known.
TEST(MarriageMuhurta, WithoutProfilesDaysAreScoredOnTheirWindows)
{
    const auto& eph = velari::testing::realEphemeris();
    const MarriageMuhurtaPlanner planner(eph);
    // Late May 2026: no Kharmas, Chaturmas or combustion; only the
    // nakshatra and Vishti leave anything out.
    const CivilDate today { 2026, 5, 20 };
    const Instant now = instantFromCivilAtOffset({ 2026, 5, 20, 0, 0, 0, 0 }, 330);
    const auto ranking = planner.rank(
        { chartWithMoonIn(3), {} }, { chartWithMoonIn(9), {} }, 3, DelhiSite, now, today, {});
    const auto& days = ranking.days;
    EXPECT_EQ(ranking.searchedDays, 7); // a request for 3 days searches 7
    const auto windows
        = MuhurtaCalculator(eph).findWindows(7, MuhurtaFinderFilter::both, DelhiSite, now, today);
    std::map<CivilDate, std::vector<MuhurtaWindow>> byDate;
    for (const auto& w : windows) {
        const auto [sun, moon] = librarySunMoon(eph.sunrise(w.date, DelhiSite));
        if (isWeddingNakshatra(moon) && !libraryWindowInVishti(w)) byDate[w.date].push_back(w);
    }
    ASSERT_EQ(days.size(), byDate.size());
    ASSERT_GE(days.size(), 2u);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& day = days[i];
        const auto& ofDay = byDate.at(day.date);
        int expected = std::min<int>(ofDay.size(), 6);
        for (const auto& w : ofDay)
            expected += slotScore(w.period);
        EXPECT_EQ(day.score, expected);
        EXPECT_FALSE(day.note.has_value());
        EXPECT_EQ(day.bestWindows.size(), std::min<std::size_t>(ofDay.size(), 3));
        EXPECT_GE(slotScore(day.bestWindows[0].period), slotScore(day.bestWindows[2].period));
        if (i > 0) {
            EXPECT_LE(day.score, days[i - 1].score);
        }
    }
}

// With profiles, each day's tithi and nakshatra at sunrise (from the library's
// own positions) adjust its score: Rikta tithis and Amavasya -6, good tithis
// +2, a favourable Tara +2 per partner; a Rikta or Amavasya day is rated at
// most good. 15 June 2026 is Amavasya at DelhiSite,
// in Mrigashira, a nakshatra for weddings.
TEST(MarriageMuhurta, TithiAndTaraAdjustTheScoreAndNote)
{
    const auto& eph = velari::testing::realEphemeris();
    const MarriageMuhurtaPlanner planner(eph);
    const CivilDate today { 2026, 6, 12 };
    const Instant now = instantFromCivilAtOffset({ 2026, 6, 12, 0, 0, 0, 0 }, 330);
    const MarriagePartner asha { chartWithMoonIn(3), "Asha" };
    const MarriagePartner ravi { chartWithMoonIn(20), std::nullopt };
    const auto days = planner.rankDays(asha, ravi, 7, DelhiSite, now, today, {});
    std::vector<MuhurtaWindow> windows;
    for (const auto& w :
        MuhurtaCalculator(eph).findWindows(7, MuhurtaFinderFilter::both, DelhiSite, now, today))
        if (!libraryWindowInVishti(w)) windows.push_back(w);
    ASSERT_GE(days.size(), 2u);
    bool sawAmavasya = false;
    for (const auto& day : days) {
        SCOPED_TRACE(day.date.day);
        int expected = 0;
        int count = 0;
        for (const auto& w : windows)
            if (w.date == day.date) expected += slotScore(w.period), ++count;
        expected += std::min(count, 6);
        const auto [sun, moon] = librarySunMoon(eph.sunrise(day.date, DelhiSite));
        EXPECT_TRUE(isWeddingNakshatra(moon));
        const int k = int(std::floor(std::fmod(moon - sun + 720.0, 360.0) / 12));
        const int number = k % 15 + 1;
        const int nakshatra = int(std::floor(moon * 27 / 360));
        std::string note;
        if (number == 4 || number == 9 || number == 14) {
            expected -= 6;
            note = "Rikta tithi (";
        } else if (k == 29) {
            expected -= 6;
            note = "Amavasya — traditionally avoided.";
            sawAmavasya = true;
        } else if (number != 1 && number != 6 && number != 8 && number != 15) {
            expected += 2;
        }
        const int taraA = (nakshatra - 3 + 27) % 27 + 1;
        const int taraB = (nakshatra - 20 + 27) % 27 + 1;
        if (taraA % 9 % 2 == 0) expected += 2;
        if (taraB % 9 % 2 == 0) expected += 2;
        EXPECT_EQ(day.score, expected);
        // A day of an avoided tithi is never rated strong, whatever its score.
        const MarriageMuhurtaRating byScore = marriageMuhurtaRating(expected);
        EXPECT_EQ(day.rating,
            !note.empty() && byScore == MarriageMuhurtaRating::strong ? MarriageMuhurtaRating::good
                                                                      : byScore);
        if (!note.empty()) {
            ASSERT_TRUE(day.note.has_value());
            EXPECT_EQ(day.note->rfind(note, 0), 0u) << *day.note;
        }
        if (taraA % 9 % 2 == 0) {
            ASSERT_TRUE(day.note.has_value());
            EXPECT_NE(
                day.note->find("Favourable Tara for Asha moon nakshatra."), std::string::npos);
        }
        if (taraB % 9 % 2 == 0) {
            ASSERT_TRUE(day.note.has_value());
            EXPECT_NE(
                day.note->find("Favourable Tara for partner B moon nakshatra."), std::string::npos);
        }
        if (day.note) {
            EXPECT_NE(day.note->front(), ' ');
        }
        if (day.date == CivilDate { 2026, 6, 15 }) {
            EXPECT_EQ(k, 29);
        }
    }
    EXPECT_TRUE(sawAmavasya);
}

// From 16 December 2026 the Sun enters Sagittarius (Kharmas): no day is
// offered from the first sunrise with the library's Sun in Sagittarius to
// the first with it in Capricorn, and exactly those days are left out as
// Kharmas.
TEST(MarriageMuhurta, NoWeddingDayIsOfferedInKharmas)
{
    const auto& eph = velari::testing::realEphemeris();
    const CivilDate today { 2026, 12, 16 };
    const Instant now = instantFromCivilAtOffset({ 2026, 12, 16, 0, 0, 0, 0 }, 330);
    const auto ranking = MarriageMuhurtaPlanner(eph).rank(
        { chartWithMoonIn(3), "Asha" }, {}, 60, DelhiSite, now, today, {});
    const auto sunAt
        = [&](const CivilDate& d) { return libraryBody(eph.sunrise(d, DelhiSite), SE_SUN).first; };
    CivilDate firstSagittarius = today;
    while (sunAt(firstSagittarius) < 240.0)
        firstSagittarius = addDays(firstSagittarius, 1);
    CivilDate firstCapricorn = firstSagittarius;
    while (sunAt(firstCapricorn) < 270.0)
        firstCapricorn = addDays(firstCapricorn, 1);
    ASSERT_LT(firstCapricorn, (CivilDate { 2027, 1, 20 }));
    ASSERT_FALSE(ranking.days.empty());
    for (const auto& day : ranking.days)
        EXPECT_TRUE(day.date < firstSagittarius || !(day.date < firstCapricorn))
            << isoDateText(day.date);
    const auto kharmas = std::ranges::find(
        ranking.excluded, WeddingExclusion::kharmasSagittarius, &ExcludedWeddingDays::reason);
    ASSERT_NE(kharmas, ranking.excluded.end());
    EXPECT_EQ(kharmas->dates.front(), firstSagittarius);
    EXPECT_EQ(kharmas->dates.back(), addDays(firstCapricorn, -1));
    EXPECT_EQ(kharmas->dates.size(),
        std::size_t(daysFromCivil(firstCapricorn) - daysFromCivil(firstSagittarius)));
    EXPECT_EQ(weddingExclusionText(kharmas->reason), "Kharmas (Sun in Sagittarius)");
}

// After the Sun's conjunction with Venus on 6 January 2026 Venus stays
// within 10 degrees of the Sun for weeks: each such day (by the library's
// positions at sunrise) is left out as combust Venus, the others are not.
TEST(MarriageMuhurta, DaysWithCombustVenusAreLeftOut)
{
    const auto& eph = velari::testing::realEphemeris();
    const CivilDate today { 2026, 1, 16 };
    const Instant now = instantFromCivilAtOffset({ 2026, 1, 16, 0, 0, 0, 0 }, 330);
    const auto ranking = MarriageMuhurtaPlanner(eph).rank({}, {}, 30, DelhiSite, now, today, {});
    std::vector<CivilDate> combust;
    for (int i = 0; i < ranking.searchedDays; ++i) {
        const CivilDate date = addDays(today, i);
        const Instant sunrise = eph.sunrise(date, DelhiSite);
        const double sun = libraryBody(sunrise, SE_SUN).first;
        const auto [venus, speed] = libraryBody(sunrise, SE_VENUS);
        const double distance = std::fabs(std::fmod(venus - sun + 540.0, 360.0) - 180.0);
        if (distance < (speed < 0 ? 8.0 : 10.0)) combust.push_back(date);
    }
    ASSERT_FALSE(combust.empty());
    const auto venus = std::ranges::find(
        ranking.excluded, WeddingExclusion::combustVenus, &ExcludedWeddingDays::reason);
    ASSERT_NE(venus, ranking.excluded.end());
    EXPECT_EQ(venus->dates, combust);
    for (const auto& day : ranking.days)
        EXPECT_EQ(std::ranges::find(combust, day.date), combust.end()) << isoDateText(day.date);
}

// The rule of the day itself, on set positions.
TEST(MarriageMuhurta, ExclusionsOfADayTakeTheFirstReason)
{
    // Sun 100°, Moon in Rohini (45°), Jupiter and Venus far, Vaishakha.
    WeddingDaySky sky { 100.0, 45.0, 200.0, 160.0, false, 1, false };
    EXPECT_EQ(weddingDayExclusion(sky), std::nullopt);
    WeddingDaySky inPisces = sky;
    inPisces.sunDeg = 340.0;
    inPisces.moonDeg = 348.0; // Revati
    EXPECT_EQ(weddingDayExclusion(inPisces), WeddingExclusion::kharmasPisces);
    WeddingDaySky venus = sky;
    venus.venusDeg = 109.0;
    EXPECT_EQ(weddingDayExclusion(venus), WeddingExclusion::combustVenus);
    venus.venusRetrograde = true; // 8 degrees while retrograde
    EXPECT_EQ(weddingDayExclusion(venus), std::nullopt);
    WeddingDaySky jupiter = sky;
    jupiter.jupiterDeg = 90.5;
    EXPECT_EQ(weddingDayExclusion(jupiter), WeddingExclusion::combustJupiter);
    WeddingDaySky ashwini = sky;
    ashwini.moonDeg = 5.0;
    EXPECT_EQ(weddingDayExclusion(ashwini), WeddingExclusion::nakshatra);
    // Chaturmas: Ashadha from its Shukla Ekadashi (elongation 120°) to the
    // day before Kartika's; Shravana to Ashwin whole.
    struct ChaturmasCase {
        int month;
        double elongation;
        bool excluded;
    };
    const ChaturmasCase cases[] = { { 3, 119.0, false }, { 3, 121.0, true }, { 4, 10.0, true },
        { 6, 300.0, true }, { 7, 119.0, true }, { 7, 121.0, false }, { 8, 10.0, false } };
    for (const auto& c : cases) {
        WeddingDaySky day = sky;
        day.lunarMonth = c.month;
        day.moonDeg = 45.0; // Rohini; the Sun set by the elongation, never in Kharmas here
        day.sunDeg = std::fmod(day.moonDeg - c.elongation + 360.0, 360.0);
        day.jupiterDeg = std::fmod(day.sunDeg + 90.0, 360.0);
        day.venusDeg = std::fmod(day.sunDeg + 45.0, 360.0);
        EXPECT_EQ(weddingDayExclusion(day) == WeddingExclusion::chaturmas, c.excluded)
            << c.month << " " << c.elongation;
    }
}

// A Vishti window is dropped from a day that keeps its other windows.
TEST(MarriageMuhurta, VishtiWindowsAreDroppedFromADay)
{
    const auto& eph = velari::testing::realEphemeris();
    const CivilDate today { 2026, 5, 20 };
    const Instant now = instantFromCivilAtOffset({ 2026, 5, 20, 0, 0, 0, 0 }, 330);
    const auto ranking = MarriageMuhurtaPlanner(eph).rank({}, {}, 20, DelhiSite, now, today, {});
    const auto windows
        = MuhurtaCalculator(eph).findWindows(20, MuhurtaFinderFilter::both, DelhiSite, now, today);
    bool sawMixedDay = false;
    for (const auto& day : ranking.days) {
        int kept = 0;
        int dropped = 0;
        int expected = 0;
        for (const auto& w : windows) {
            if (w.date != day.date) continue;
            if (libraryWindowInVishti(w)) {
                ++dropped;
                continue;
            }
            ++kept;
            expected += slotScore(w.period);
        }
        EXPECT_EQ(day.score, expected + std::min(kept, 6)) << isoDateText(day.date);
        for (const auto& w : day.bestWindows)
            EXPECT_FALSE(libraryWindowInVishti(w));
        if (kept > 0 && dropped > 0) sawMixedDay = true;
    }
    EXPECT_TRUE(sawMixedDay);
}
