// The texts and rows of the chart result screen, checked without widgets.

#include "screens/chart/chart_result_rows.h"
#include "screens/chart/shadbala_summary.h"

#include "app/settings/app_settings.h"
#include "engine/chart/vedic_chart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velari::screens {
namespace {

    // Sets only the body, its longitude and its house. The house is taken as given and not worked
    // out from the longitude, so a case whose expected text prints both must pass a pair that
    // belongs together, such as the Sun at 125° in house 5.
    engine::ChartPlanet planetAt(engine::Planet planet, double longitude, int house)
    {
        engine::ChartPlanet entry;
        entry.position.planet = planet;
        entry.position.longitude = longitude;
        entry.house = house;
        return entry;
    }

    // A chart with the ascendant and the Moon where a case puts them.
    engine::VedicChart chartWith(double ascendant, std::optional<double> moon)
    {
        engine::VedicChart chart;
        chart.houses.ascendant = ascendant;
        // House 1 is a filler: no header case expects a house in its chips, only what follows from
        // the Moon's longitude.
        if (moon) chart.planets.push_back(planetAt(engine::Planet::moon, *moon, 1));
        return chart;
    }

    // Pulls out the labels so that a case can compare which chips there are, and their order, in
    // one assertion.
    std::vector<std::string> labels(const std::vector<HeaderChipRow>& chips)
    {
        std::vector<std::string> result;
        for (const auto& chip : chips)
            result.push_back(chip.label);
        return result;
    }

    TEST(ChartResultTabs, InitialTabIsClampedAndAnAbsentTabOpensCharts)
    {
        EXPECT_EQ(clampedChartResultTab(-1), ChartResultTab::charts);
        EXPECT_EQ(clampedChartResultTab(9), ChartResultTab::summary);
        // The result is a position in availableChartResultTabs(), not the number of a tab, which
        // is why the checks below index the list with it.
        EXPECT_EQ(initialTabPosition(-1), 0);
        EXPECT_EQ(initialTabPosition(1), 1);
        EXPECT_EQ(availableChartResultTabs()[initialTabPosition(9)].tab, ChartResultTab::summary);
        EXPECT_EQ(availableChartResultTabs()[initialTabPosition(9)].stageText,
            "Assembling chart overview…");
        // An assertion that ends the test, because the fixed indexes 0 to 2 below would read past
        // the end of a shorter list.
        ASSERT_GE(availableChartResultTabs().size(), 3u);
        EXPECT_EQ(availableChartResultTabs()[0].label, "Charts");
        EXPECT_EQ(
            availableChartResultTabs()[0].stageText, "Drawing D1, D9, Moon, and transit wheels…");
        EXPECT_EQ(availableChartResultTabs()[1].label, "Planets");
        EXPECT_EQ(
            availableChartResultTabs()[1].stageText, "Computing sidereal positions and houses…");
        // The offered tabs keep the order of the six.
        const auto& tabs = availableChartResultTabs();
        // Compares each tab with the one before it. The strict comparison also rules out a tab
        // offered twice.
        for (std::size_t i = 1; i < tabs.size(); ++i)
            EXPECT_LT(static_cast<int>(tabs[i - 1].tab), static_cast<int>(tabs[i].tab));
        const auto analysis = std::find_if(tabs.begin(), tabs.end(),
            [](const ChartResultTabInfo& info) { return info.tab == ChartResultTab::analysis; });
        // find_if gives the end iterator when no tab matches, and the two checks below dereference
        // it.
        ASSERT_NE(analysis, tabs.end());
        EXPECT_EQ(analysis->label, "Analysis");
        EXPECT_EQ(analysis->stageText, "Loading yogas, transits, and KP…");
        EXPECT_EQ(tabs[initialTabPosition(4)].tab, ChartResultTab::analysis);
        EXPECT_EQ(availableChartResultTabs()[2].tab, ChartResultTab::dasha);
        EXPECT_EQ(availableChartResultTabs()[2].label, "Dasha");
        EXPECT_EQ(availableChartResultTabs()[2].stageText, "Building Vimshottari timelines…");
    }

    TEST(ChartResultMenu, OffersEveryToolAndForecastInOrderThenEditAndARedDelete)
    {
        const auto entries = chartMenuEntries();
        const std::vector<std::pair<std::string, std::string>> expected {
            { "copy", "Copy all calculations" }, { "pdf", "Export report…" },
            { "share_image", "Share chart image" }, { "share_text", "Share as text file" },
            { "guides", "Help & Guides" }, { "calculators", "Calculators" },
            { "prashna", "Prashna (Horary)" }, { "daily", "Daily forecast" },
            { "yearly", "Yearly forecast" }, { "lal_kitab", "Lal Kitab" },
            { "numerology", "Numerology" }, { "edit", "Edit" }, { "delete", "Delete" }
        };
        // The loop indexes entries up to the expected count, so a shorter menu has to stop the
        // test here.
        ASSERT_EQ(entries.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(entries[i].id, expected[i].first);
            EXPECT_EQ(entries[i].label, expected[i].second);
            // Comparing the two truth values fails both when Delete is not marked and when some
            // other entry is.
            EXPECT_EQ(entries[i].destructive, entries[i].id == "delete");
            // Below 600 pixels only: wider, the app bar's button stands for it.
            EXPECT_EQ(entries[i].narrowOnly,
                entries[i].id == "copy" || entries[i].id == "pdf"
                    || entries[i].id == "share_image");
        }
    }

    TEST(ChartProfileHeaderRows, AvatarTakesTheFirstLetterInUpperCase)
    {
        EXPECT_EQ(avatarLetter(""), "?");
        EXPECT_EQ(avatarLetter("asha"), "A");
        EXPECT_EQ(avatarLetter("Ravi"), "R");
        // The letter is a whole character, not a byte: अ takes three bytes in UTF-8, and
        // Devanagari has no upper case to change it to.
        EXPECT_EQ(avatarLetter("अनु"), "अ");
    }

    // A Moon longitude in degrees with the Moon and Nakshatra chip values it must give.
    struct MoonCase {
        double longitude;
        const char* sign;
        const char* nakshatra;
    };

    TEST(ChartProfileHeaderRows, MoonChipsFollowTheFlooredSignNakshatraAndPada)
    {
        // A sign spans 30°, a nakshatra 13°20′ and a pada 3°20′. The cases take both ends of the
        // circle and the points where a value changes. The added 1e-9 keeps a rounded 40/3 from
        // falling just short of the boundary and being floored into the part before it.
        const MoonCase cases[] = {
            { 0.0, "Aries", "Ashwini P1" },
            { 359.99, "Pisces", "Revati P4" },
            // 13°20' starts Bharani; 3°20' into Ashwini starts its second pada.
            { 40.0 / 3.0 + 1e-9, "Aries", "Bharani P1" },
            { 10.0 / 3.0 + 1e-9, "Aries", "Ashwini P2" },
            // Krittika spans Aries and Taurus: 30° is its second pada.
            { 30.0, "Taurus", "Krittika P2" },
        };
        for (const MoonCase& c : cases) {
            SCOPED_TRACE(c.longitude);
            const auto chips = profileHeaderChips(chartWith(100.0, c.longitude));
            ASSERT_EQ(labels(chips),
                (std::vector<std::string> { "Lagna", "Moon", "Nakshatra", "Dasha" }));
            // 100° is three whole signs and 10°, hence the fourth sign. The ascendant is the same
            // in every case, so this chip must not move with the Moon.
            EXPECT_EQ(chips[0].value, "Cancer 10°00′"); // 100°
            EXPECT_EQ(chips[1].value, c.sign);
            EXPECT_EQ(chips[2].value, c.nakshatra);
        }
    }

    TEST(ChartProfileHeaderRows, ChipColoursAreMaroonIndigoGoldAndOrange)
    {
        const auto chips = profileHeaderChips(chartWith(359.999, 10.0));
        // Within Pisces this is 29.999°, and 0.999 × 60 gives 59.94 minutes. Rounding would show
        // 30°00′, a degree that no sign has.
        EXPECT_EQ(chips[0].value, "Pisces 29°59′"); // 359.999°, the minutes cut
        EXPECT_EQ(chips[0].color, 0xFF7B1E1Eu);
        EXPECT_EQ(chips[1].color, 0xFF5C6BC0u);
        EXPECT_EQ(chips[2].color, 0xFFC8960Cu);
        EXPECT_EQ(chips[3].color, 0xFFE65100u);
    }

    TEST(ChartProfileHeaderRows, WithoutTheMoonOnlyLagnaAndDashaShow)
    {
        // Moon and Nakshatra drop out together while Dasha stays, so the Dasha chip has no fixed
        // index: it is fourth with the Moon and second without.
        EXPECT_EQ(labels(profileHeaderChips(chartWith(45.0, std::nullopt))),
            (std::vector<std::string> { "Lagna", "Dasha" }));
    }

    TEST(ChartProfileHeaderRows, DashaChipIsTheVimshottariBalanceAtBirth)
    {
        // The Moon at the very start of Ashwini leaves all of Ketu's 7 years.
        const auto chips = profileHeaderChips(chartWith(0.0, 0.0));
        // Dasha is the last chip, hence back(). With nothing of the nakshatra passed, the balance
        // is the full 7 of 7 years.
        EXPECT_EQ(chips.back().value, "Ket 7 Y");
    }

    TEST(ChartProfileHeaderRows, BirthLineJoinsTheDateTimeAndTheOffset)
    {
        app::KundliProfile profile;
        // The 9 is the seconds, which neither clock form below shows.
        profile.birthDateTime = { 1990, 5, 17, 14, 5, 9, 0 };
        EXPECT_EQ(profileBirthLine(profile, 330, false), "17 May 1990, 02:05 PM · UTC+5:30");
        // 210 minutes are 3 hours 30, and the sign is written once, before the hours. The
        // whole-hour offset below drops its minutes: 300 gives +5, not +5:00.
        EXPECT_EQ(profileBirthLine(profile, -210, true), "17 May 1990, 14:05 · UTC-3:30");
        EXPECT_EQ(profileBirthLine(profile, 300, true), "17 May 1990, 14:05 · UTC+5");
    }

    TEST(ChartResultCopy, PlanetPositionsListTheSevenGrahasInWeekdayOrder)
    {
        engine::VedicChart chart;
        // Sun 5° Leo is in Magha's second pada, as in the classic example line.
        chart.planets = { planetAt(engine::Planet::moon, 0.5, 1),
            planetAt(engine::Planet::sun, 125.0, 5), planetAt(engine::Planet::mercury, 359.9, 12),
            planetAt(engine::Planet::venus, 205.0, 8), planetAt(engine::Planet::mars, 64.0, 3),
            planetAt(engine::Planet::jupiter, 285.0, 10),
            planetAt(engine::Planet::saturn, 300.0, 11),
            planetAt(engine::Planet::uranus, 10.0, 1) };
        // The chart lists the Moon first and holds Uranus, yet the text starts with the Sun and
        // leaves Uranus out, so order and choice do not come from the chart. Mars at 64° is 10°40′
        // past the start of Mrigashira at 53°20′, beyond three padas of 3°20′, which makes P4.
        EXPECT_EQ(planetPositionsCopyText(chart),
            "Planet positions\n"
            "Sun: Leo H5 Magha P2\n"
            "Moon: Aries H1 Ashwini P1\n"
            "Mars: Gemini H3 Mrigashira P4\n"
            "Mercury: Pisces H12 Revati P4\n"
            "Jupiter: Capricorn H10 Shravana P2\n"
            "Venus: Libra H8 Vishakha P2\n"
            "Saturn: Aquarius H11 Dhanishta P3\n");
    }

    TEST(ChartResultCopy, AMissingPlanetIsSkipped)
    {
        engine::VedicChart chart;
        // All six share one longitude and house, since only their presence matters here.
        for (engine::Planet p : engine::ClassicalPlanets)
            if (p != engine::Planet::saturn) chart.planets.push_back(planetAt(p, 10.0, 1));
        const std::string text = planetPositionsCopyText(chart);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7); // heading + six planets
        EXPECT_EQ(text.find("Saturn"), std::string::npos);
    }

} // namespace
} // namespace velari::screens

namespace velari::screens {

// Totals by the engine's weights (sthana + dig + kala + cheshta + naisargika
// + drik + 0.15 uccha + 0.2 saptavargaja + 0.1 kendradi), worked by hand.
TEST(ShadbalaSummary, ListsEachTotalInVirupasAndRupasStrongestFirst)
{
    engine::PlanetMap<engine::ShadbalaEntry> shadbala;
    engine::ShadbalaEntry saturn;
    // The single part that is set, so the total is 8.57: shown as 8.6 virupas, and 8.57 / 60 =
    // 0.143 as 0.14 rupas.
    saturn.naisargika = 8.57;
    engine::ShadbalaEntry sun;
    sun.sthana = 30;
    sun.dig = 60;
    sun.kala = 60;
    sun.cheshta = 30;
    sun.naisargika = 60;
    sun.drik = 30;
    sun.uccha = 40;
    sun.saptavargaja = 50;
    sun.kendradi = 60; // 270 + 6 + 10 + 6 = 292
    // Saturn goes in first although it is the weaker, so the Sun can lead the text only if the
    // totals are sorted.
    shadbala.entries = { { engine::Planet::saturn, saturn }, { engine::Planet::sun, sun } };
    // A rupa is 60 virupas: 292 / 60 = 4.867, shown as 4.87.
    EXPECT_EQ(shadbalaSummaryText(shadbala),
        "Shadbala summary\n"
        "Sun: 292.0 virupas (4.87 rupas)\n"
        "Saturn: 8.6 virupas (0.14 rupas)\n");
}

} // namespace velari::screens
