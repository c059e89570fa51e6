#include "engine/timing/marriage_muhurta.h"

#include "tests/support/real_ephemeris.h"

#include <cmath>
#include <map>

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
    const CivilDate today { 2025, 3, 26 };
    const Instant now = instantFromCivilAtOffset({ 2025, 3, 26, 0, 0, 0, 0 }, 330);
    const auto days = planner.rankDays(
        { chartWithMoonIn(3), {} }, { chartWithMoonIn(9), {} }, 3, DelhiSite, now, today, {});
    const auto windows
        = MuhurtaCalculator(eph).findWindows(7, MuhurtaFinderFilter::both, DelhiSite, now, today);
    ASSERT_EQ(days.size(), 7u); // a request for 3 days searches 7
    std::map<CivilDate, std::vector<MuhurtaWindow>> byDate;
    for (const auto& w : windows)
        byDate[w.date].push_back(w);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& day = days[i];
        const auto& ofDay = byDate.at(day.date);
        int expected = std::min<int>(ofDay.size(), 6);
        for (const auto& w : ofDay)
            expected += slotScore(w.period);
        EXPECT_EQ(day.score, expected);
        EXPECT_FALSE(day.note.has_value());
        EXPECT_EQ(day.bestWindows.size(), 3u);
        EXPECT_GE(slotScore(day.bestWindows[0].period), slotScore(day.bestWindows[2].period));
        if (i > 0) {
            EXPECT_LE(day.score, days[i - 1].score);
        }
    }
}

// With profiles, each day's tithi and nakshatra at sunrise (from the library's
// own positions) adjust its score: Rikta tithis and Amavasya -6, good tithis
// +2, a favourable Tara +2 per partner. 29 March 2025 is Amavasya at DelhiSite.
TEST(MarriageMuhurta, TithiAndTaraAdjustTheScoreAndNote)
{
    const auto& eph = velari::testing::realEphemeris();
    const MarriageMuhurtaPlanner planner(eph);
    const CivilDate today { 2025, 3, 26 };
    const Instant now = instantFromCivilAtOffset({ 2025, 3, 26, 0, 0, 0, 0 }, 330);
    const MarriagePartner asha { chartWithMoonIn(3), "Asha" };
    const MarriagePartner ravi { chartWithMoonIn(20), std::nullopt };
    const auto days = planner.rankDays(asha, ravi, 7, DelhiSite, now, today, {});
    const auto windows
        = MuhurtaCalculator(eph).findWindows(7, MuhurtaFinderFilter::both, DelhiSite, now, today);
    ASSERT_EQ(days.size(), 7u);
    bool sawAmavasya = false;
    for (const auto& day : days) {
        SCOPED_TRACE(day.date.day);
        int expected = 0;
        int count = 0;
        for (const auto& w : windows)
            if (w.date == day.date) expected += slotScore(w.period), ++count;
        expected += std::min(count, 6);
        const auto [sun, moon] = librarySunMoon(eph.sunrise(day.date, DelhiSite));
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
        if (day.date == CivilDate { 2025, 3, 29 }) {
            EXPECT_EQ(k, 29);
        }
    }
    EXPECT_TRUE(sawAmavasya);
}
