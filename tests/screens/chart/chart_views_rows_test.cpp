// The sizes, layouts and texts of the Charts tab's chart cards.

#include "screens/chart/chart_views_rows.h"

#include "screens/chart/analysis/transit_analysis_rows.h"
#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace velari::screens {
namespace {

    using engine::Planet;
    using test::chartWith;

    // Covers the Sun, the Moon and both nodes, which makes it complete for the chart it is used
    // with. Only the Sun's house varies, so a test can put it where whole signs would not.
    std::vector<engine::ChalitHouse> fullMap(int sunHouse)
    {
        return { { "Sun", sunHouse }, { "Moon", 4 }, { "Rahu", 2 }, { "Ketu", 8 } };
    }

    TEST(ChartViewsPanelSize, ColumnsAndChartSidesFollowTheWidth)
    {
        // Four columns share the width less three gaps of 12, two columns share it less one. At
        // 1399 two columns would give (1399 - 12) / 2 = 693.5, held at 280; the limit of 340
        // applies with four columns. At 150 the lower bound of 170 wins, so the chart is then
        // wider than the panel's width.
        struct Case {
            double width;
            int columns;
            double side;
        };
        const Case cases[] = {
            { 1400, 4, 340 }, // (1400 - 36) / 4 = 341, held at 340
            { 1399, 2, 280 },
            { 600, 2, 280 }, // (600 - 12) / 2 = 294, held at 280
            { 599, 1, 280 },
            { 300, 1, 280 },
            { 150, 1, 170 },
        };
        for (const Case& c : cases) {
            EXPECT_EQ(panelColumns(c.width), c.columns) << c.width;
            EXPECT_DOUBLE_EQ(panelChartSize(c.width), c.side) << c.width;
        }
    }

    TEST(ChartViewsPanelSize, AGivenWidthWinsElseTheScreenLessItsInsetsWithinBounds)
    {
        // A width of 0 stands for none given. Otherwise the screen less 48 is held between bounds,
        // and the upper one grows with the screen: 1500 - 48 = 1452 is held at 1200, 880 - 48 =
        // 832 at 720, and 300 - 48 = 252 is raised to 280.
        EXPECT_DOUBLE_EQ(panelWidth(500, 1600), 500);
        EXPECT_DOUBLE_EQ(panelWidth(0, 1000), 1000 - 48); // within 960
        EXPECT_DOUBLE_EQ(panelWidth(0, 1500), 1200);
        EXPECT_DOUBLE_EQ(panelWidth(0, 880), 720);
        EXPECT_DOUBLE_EQ(panelWidth(0, 300), 280);
    }

    TEST(LagnaChartLayout, ChalitHousesOnlyWithACompleteMap)
    {
        // The lagna at 35° and the Sun at 40° are both in Taurus, so whole signs put the Sun in
        // house 1. The map says 12, which keeps the two layouts apart.
        const engine::VedicChart chart
            = chartWith(35.0, { { Planet::sun, 40.0 }, { Planet::moon, 100.0 } }, 50.0);
        // Asked for and complete: the map's houses.
        const ChartLayout chalit = lagnaChartLayout(chart, true, fullMap(12));
        EXPECT_EQ(chalit, bhavaChalitLayout(chart, fullMap(12)));
        EXPECT_EQ(chalit.cellsInHouse(12).front().abbreviation, "Su");
        EXPECT_TRUE(drawsChalit(chart, true, fullMap(12)));
        EXPECT_EQ(lagnaCardSubtitle(chart, true), "Lagna Taurus · Bhava Chalit");

        // A body missing from the map, no map, or not asked for: whole signs,
        // never a body put in house 1 for want of an entry.
        const std::vector<engine::ChalitHouse> withoutMoon { { "Sun", 12 }, { "Rahu", 2 },
            { "Ketu", 8 } };
        // A map without the Moon and no map at all must behave alike: one missing body is enough
        // to turn the whole chart back to whole signs.
        for (const auto& map :
            { std::optional(withoutMoon), std::optional<std::vector<engine::ChalitHouse>>() }) {
            EXPECT_FALSE(drawsChalit(chart, true, map));
            EXPECT_EQ(lagnaChartLayout(chart, true, map), chartLayoutFromChart(chart));
        }
        EXPECT_EQ(lagnaChartLayout(chart, false, fullMap(12)), chartLayoutFromChart(chart));
        EXPECT_EQ(lagnaCardSubtitle(chart, false), "Lagna Taurus · Whole Sign");
    }

    TEST(MoonCardSubtitle, NamesTheMoonsSignNakshatraAndPada)
    {
        // 0° and 359.9° are the two ends of the zodiac: the first pada of the first nakshatra and
        // the last pada of the last.
        EXPECT_EQ(moonCardSubtitle(chartWith(10, { { Planet::moon, 0.0 } })),
            "Chandra Lagna Aries · Ashwini P1");
        EXPECT_EQ(moonCardSubtitle(chartWith(10, { { Planet::moon, 359.9 } })),
            "Chandra Lagna Pisces · Revati P4");
        // Just past 13°20' (13.333…), where the second nakshatra begins, while the sign is still
        // Aries. Sign and nakshatra are thus worked out separately.
        EXPECT_EQ(moonCardSubtitle(chartWith(10, { { Planet::moon, 13.34 } })),
            "Chandra Lagna Aries · Bharani P1");
        EXPECT_EQ(moonCardSubtitle(chartWith(10, { { Planet::sun, 13.34 } })), "Chandra Lagna");
        // Without a Moon the card draws the natal layout.
        const engine::VedicChart moonless = chartWith(10, { { Planet::sun, 13.34 } });
        EXPECT_EQ(moonChartLayout(moonless), chartLayoutFromChart(moonless));
    }

    TEST(NakshatraPadaText, ExactPadaBoundariesFallInTheNextPada)
    {
        // Bharani starts at 13°20', and 20° lies two padas of 3°20' further on, so the third
        // begins there. 40° is three whole nakshatras, which starts the fourth. These widths have
        // no exact binary value, so a plain division could round to the wrong side of a boundary.
        EXPECT_EQ(nakshatraPadaText(20.0), "Bharani P3");
        EXPECT_EQ(nakshatraPadaText(40.0), "Rohini P1");
        EXPECT_EQ(nakshatraPadaText(39.9999), "Krittika P4");
    }

    TEST(ChartPlanetsCopyText, ListsHousesInOrderAndMarksTransits)
    {
        // The last argument places Rahu at 100°, in Cancer, with Ketu opposite at 280°, in
        // Capricorn. Counted from an Aries lagna these are houses 4 and 10; houses without a body
        // get no line.
        const engine::VedicChart chart = chartWith(5.0, { { Planet::sun, 10.0 } }, 100.0);
        const std::string text
            = chartPlanetsCopyText("D1 · Lagna Chart", chartLayoutFromChart(chart));
        EXPECT_EQ(text, "D1 · Lagna Chart planets:\nH1 Su Aries\nH4 Ra Cancer\nH10 Ke Capricorn");

        // The sky's own lagna, 200° in Libra, must not count: Saturn in Pisces is house 12 from
        // the natal Aries but would be house 6 from Libra.
        const engine::VedicChart sky = chartWith(200.0, { { Planet::saturn, 340.0 } }, 100.0);
        const std::string overlay
            = chartPlanetsCopyText("Overlay", transitOverlayLayout(chart, sky));
        EXPECT_NE(overlay.find("\nH12 Sa Pisces (transit)"), std::string::npos) << overlay;
        // Rahu stands at the same place in both charts and is listed twice, the natal one first
        // and only the other marked.
        EXPECT_NE(overlay.find("\nH4 Ra Cancer\nH4 Ra Cancer (transit)"), std::string::npos)
            << overlay;
        EXPECT_NE(overlay.back(), '\n');
    }

    class SelectedDateNoonUtc : public ::testing::Test {
    protected:
        static app::KundliProfile at(double latitude, double longitude, std::optional<int> offset)
        {
            app::KundliProfile profile;
            profile.latitude = latitude;
            profile.longitude = longitude;
            profile.utcOffsetMinutes = offset;
            // An estimated offset is the zone's at the birth: London in winter
            // 2000 kept GMT (in 1970 it kept British Standard Time, +1).
            profile.birthDateTime = { 2000, 1, 1, 12, 0, 0, 0 };
            return profile;
        }
        static engine::Instant utc(int hour, int minute)
        {
            return engine::instantFromCivilUtc({ 2026, 12, 14, hour, minute, 0, 0 });
        }
    };

    TEST_F(SelectedDateNoonUtc, IsNoonOnThePlacesClockWhateverTheMachinesZone)
    {
        const engine::CivilDate day { 2026, 12, 14 };
        const char* zones[] = { "UTC", "America/New_York", "Asia/Tokyo" };
        for (const char* zone : zones) {
            // The C library reads TZ again at tzset(), so each round runs as if on a machine in
            // that zone. The expected instants stay the same for all three.
            setenv("TZ", zone, 1);
            tzset();
            // 330 minutes are 5:30, so noon there is 12:00 - 5:30 = 6:30 UTC.
            EXPECT_EQ(selectedDateNoonUtc(day, test::castOf(at(28.61, 77.21, 330), {})), utc(6, 30))
                << zone;
            // No stored offset: the one of the coordinates, not a fixed 330.
            EXPECT_EQ(selectedDateNoonUtc(day, test::castOf(at(51.507, -0.128, std::nullopt), {})),
                utc(12, 0))
                << zone;
            EXPECT_EQ(selectedDateNoonUtc(day, test::castOf(at(28.61, 77.21, std::nullopt), {})),
                utc(6, 30))
                << zone;
        }
        // TZ belongs to the whole process, so it is cleared, and read again, before other tests
        // run.
        unsetenv("TZ");
        tzset();
    }

    TEST(SadeSatiLine, StatesThePhaseAndWhetherItIsActive)
    {
        EXPECT_EQ(sadeSatiLine({ false, "inactive", 5 }), "Sade Sati: inactive");
        EXPECT_EQ(sadeSatiLine({ true, "peak (over Moon sign)", 1 }),
            "Sade Sati: active — peak (over Moon sign)");
        // With no phase text there is no line at all, which differs from a line that says
        // "inactive".
        EXPECT_EQ(sadeSatiLine({ false, "", 0 }), std::nullopt);
    }

} // namespace
} // namespace velari::screens
