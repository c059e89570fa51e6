#include "engine/kp/kp_lords.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <limits>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

constexpr double kpDms(int d, int m, double s = 0.0)
{
    return d + m / 60.0 + s / 3600.0;
}

// A tenth of an arc-second: inside a sub, away from its published edges.
constexpr double Nudge = 0.1 / 3600.0;

} // namespace

TEST(KpLords, FirstPointOfTheZodiac)
{
    EXPECT_EQ(kpLords(0.0), (KpLords { "Aries", "Ashwini", 1, "Mars", "Ketu", "Ketu", "Ketu" }));
    // 360 wraps to 0; a non-finite longitude is refused.
    EXPECT_EQ(kpLords(360.0).subLord, "Ketu");
    EXPECT_EQ(kpLords(-0.5).nakshatra, "Revati");
    EXPECT_THROW((void)kpLords(std::numeric_limits<double>::quiet_NaN()), CalculationException);
    EXPECT_THROW((void)kpLords(std::numeric_limits<double>::infinity()), CalculationException);
}

TEST(KpLords, EdgesOfThePartsExamples)
{
    // Ketu's sub of Ashwini ends at 0°46'40" (0.7778°): 0.78° is in Venus's,
    // and in its first sub-sub, Venus.
    const auto a = kpLords(0.78);
    EXPECT_EQ(a.subLord, "Venus");
    EXPECT_EQ(a.subSubLord, "Venus");
    // Just inside Bharani: Venus, Venus, Venus.
    const auto b = kpLords(13.34);
    EXPECT_EQ(b.nakshatra, "Bharani");
    EXPECT_EQ(b.starLord, "Venus");
    EXPECT_EQ(b.subLord, "Venus");
    EXPECT_EQ(b.subSubLord, "Venus");
    // The last sub of a nakshatra is the lord before its star lord.
    EXPECT_EQ(kpLords(13.3).subLord, "Mercury");
}

// Rows of K. S. Krishnamurti's table of 249 subs: the start of each sub in
// Ashwini (Ketu's star) and Rohini (the Moon's).
TEST(KpLords, SubsMatchThePublishedTable)
{
    struct Row {
        double start;
        const char* sub;
    };
    const Row ashwini[] = { { kpDms(0, 0), "Ketu" }, { kpDms(0, 46, 40), "Venus" },
        { kpDms(3, 0), "Sun" }, { kpDms(3, 40), "Moon" }, { kpDms(4, 46, 40), "Mars" },
        { kpDms(5, 33, 20), "Rahu" }, { kpDms(7, 33, 20), "Jupiter" }, { kpDms(9, 20), "Saturn" },
        { kpDms(11, 26, 40), "Mercury" } };
    const Row rohini[] = { { kpDms(40, 0), "Moon" }, { kpDms(41, 6, 40), "Mars" },
        { kpDms(41, 53, 20), "Rahu" }, { kpDms(43, 53, 20), "Jupiter" },
        { kpDms(45, 40), "Saturn" }, { kpDms(47, 46, 40), "Mercury" }, { kpDms(49, 40), "Ketu" },
        { kpDms(50, 26, 40), "Venus" }, { kpDms(52, 40), "Sun" } };
    for (const auto* rows : { ashwini, rohini }) {
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(rows[i].start);
            EXPECT_EQ(kpLords(rows[i].start + Nudge).subLord, rows[i].sub);
            // The sub-sub of a sub's first point is the sub lord itself.
            EXPECT_EQ(kpLords(rows[i].start + Nudge).subSubLord, rows[i].sub);
            if (i > 0) {
                EXPECT_EQ(kpLords(rows[i].start - Nudge).subLord, rows[i - 1].sub);
            }
        }
    }
    EXPECT_EQ(kpLords(45.0).starLord, "Moon");
    EXPECT_EQ(kpLords(45.0).signLord, "Venus");
    // Exact published boundaries that doubles hold exactly belong to the later sub.
    EXPECT_EQ(kpLords(3.0).subLord, "Sun");
    EXPECT_EQ(kpLords(9.0 + 20.0 / 60.0 + Nudge).subLord, "Saturn");
}

TEST(KpLords, SubSubsShareTheSubInTheSameProportions)
{
    // Venus's sub of Ashwini runs 0°46'40" to 3°00' (2°13'20" = 8000").
    // Its sub-subs from Venus: Venus 1333.3", Sun 400", Moon 666.7", ...
    const double venusSub = kpDms(0, 46, 40);
    EXPECT_EQ(kpLords(venusSub + (1333.0) / 3600.0).subSubLord, "Venus");
    EXPECT_EQ(kpLords(venusSub + (1334.0) / 3600.0).subSubLord, "Sun");
    EXPECT_EQ(kpLords(venusSub + (1734.0) / 3600.0).subSubLord, "Moon");
    EXPECT_EQ(kpLords(kpDms(3, 0) - Nudge).subSubLord, "Ketu");
}

// Where a sub crosses the end of a sign the published table gives it two
// rows, one for each sign: 243 subs make 249 rows.
TEST(KpLords, TheZodiacHoldsTwoHundredFortyNineSubRows)
{
    std::set<std::tuple<std::string, std::string, std::string, int>> rows;
    std::tuple<std::string, std::string, std::string> last;
    int count = 0;
    // Sample every 5", half-way between the 20" grid that every published
    // boundary lies on (no row is narrower than 40').
    for (int s = 0; s < 360 * 3600; s += 5) {
        const auto l = kpLords((s + 2.5) / 3600.0);
        std::tuple<std::string, std::string, std::string> key { l.sign, l.nakshatra, l.subLord };
        if (s == 0 || key != last) ++count;
        last = key;
    }
    EXPECT_EQ(count, 249);
    // Krittika's Rahu sub (29°13'20" to 31°13'20") is one of the split ones.
    EXPECT_EQ(kpLords(29.5).signLord, "Mars");
    EXPECT_EQ(kpLords(30.5).signLord, "Venus");
    EXPECT_EQ(kpLords(29.5).subLord, "Rahu");
    EXPECT_EQ(kpLords(30.5).subLord, "Rahu");
}

TEST(KpLords, PadaAndNamesFollowTheChartTables)
{
    const auto l = kpLords(kpDms(257, 0));
    EXPECT_EQ(l.sign, "Sagittarius");
    EXPECT_EQ(l.signLord, "Jupiter");
    EXPECT_EQ(l.nakshatra, "Purva Ashadha");
    EXPECT_EQ(l.starLord, "Venus");
    EXPECT_EQ(l.pada, 2);
    // 0° Leo is the first point of Magha (Ketu), not the end of Ashlesha.
    EXPECT_EQ(kpLords(120.0).nakshatra, "Magha");
    EXPECT_EQ(kpLords(120.0).subLord, "Ketu");
    // The double nearest 146°40' lies a hair inside Purva Phalguni: it is in
    // Venus's star's last sub (Ketu's) and its last sub-sub (Mercury's),
    // never thrown back to the star's first sub.
    const auto edge = kpLords(528000.0 / 3600.0);
    if (edge.nakshatra == "Purva Phalguni") {
        EXPECT_EQ(edge.subLord, "Ketu");
        EXPECT_EQ(edge.subSubLord, "Mercury");
    }
}
