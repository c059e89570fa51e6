/*
 * Checks the plain functions that turn a chart into the summary's content, with no widget or
 * engine running: the running dasha chain, the highlight tiles, the grouped cards, the notes and
 * the width limits of the layout. Small builders set up the charts by writing longitudes,
 * dignities and flags straight into the fields. A test can therefore give a planet a dignity that
 * its longitude would not.
 */
#include "engine/chart/vedic_chart.h"
#include "screens/chart/summary/summary_rows.h"

#include "engine/dasha/dasha_period.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/summary/highlight_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velari::screens {
namespace {

    engine::ChartPlanet summaryPlanet(engine::Planet planet, double longitude,
        engine::PlanetaryDignity dignity = engine::PlanetaryDignity::neutralSign,
        bool retrograde = false, bool combust = false)
    {
        engine::ChartPlanet entry;
        entry.position.planet = planet;
        entry.position.longitude = longitude;
        entry.position.isRetrograde = retrograde;
        // The speed's sign follows the flag, so the two ways of telling retrograde motion agree.
        entry.position.longitudeSpeed = retrograde ? -0.1 : 0.1;
        entry.dignity = dignity;
        entry.isCombust = combust;
        return entry;
    }

    // A chart with Cancer rising, Rahu at 10° Aries and the Moon where asked.
    engine::VedicChart summaryChart(std::optional<double> moon)
    {
        // An ascendant of 100° is 10° into Cancer, which begins at 90°. Without a Moon the planets
        // hold the Sun alone. Rahu's position is copied into the nodes so that both places agree.
        engine::VedicChart chart;
        chart.houses.ascendant = 100.0;
        chart.planets.push_back(summaryPlanet(engine::Planet::sun, 200.0));
        if (moon) chart.planets.push_back(summaryPlanet(engine::Planet::moon, *moon));
        chart.rahu.position.planet = engine::Planet::meanNode;
        chart.rahu.position.longitude = 10.0;
        chart.nodes.rahu = chart.rahu.position;
        return chart;
    }

    std::vector<std::string> highlightLabels(const std::vector<HighlightRow>& rows)
    {
        std::vector<std::string> result;
        for (const HighlightRow& row : rows)
            result.push_back(row.label);
        return result;
    }

    engine::DashaPeriod chainPeriod(const char* lord, engine::DashaLevel level)
    {
        // The dates keep their defaults, since the chain's text needs just the lord and the level.
        engine::DashaPeriod p;
        p.lord = lord;
        p.level = level;
        return p;
    }

    TEST(SummaryRunningChain, JoinsLordAndLevelFromMahaDownAndDashWithoutAny)
    {
        EXPECT_EQ(runningChainText({}), "—");
        EXPECT_EQ(runningChainText({ chainPeriod("Moon", engine::DashaLevel::maha),
                      chainPeriod("Venus", engine::DashaLevel::antar),
                      chainPeriod("Saturn", engine::DashaLevel::pratyantar),
                      chainPeriod("Mars", engine::DashaLevel::sookshma),
                      chainPeriod("Rahu", engine::DashaLevel::praana) }),
            "Moon Maha › Venus Antar › Saturn Pratyantar › Mars Sookshma › Rahu Praana");
    }

    TEST(SummaryHighlights, WithAMoonListTheEightMarkersInOrder)
    {
        // These three texts are worked out elsewhere and must reach rows 3, 4 and 5 unchanged. The
        // other values come from the chart itself.
        const MoonHighlights moon { "Ket 7 Y", "Man 1 Y", "Leo" };
        const auto rows = highlightRows(summaryChart(0.0), moon);
        ASSERT_EQ(highlightLabels(rows),
            (std::vector<std::string> { "Lagna", "Moon", "Nakshatra", "Vimshottari", "Yogini",
                "Navamsha Lagna", "Rahu", "Ketu" }));
        EXPECT_EQ(rows[0].value, "Cancer 10°00′"); // 100°
        EXPECT_EQ(rows[1].value, "Aries");
        EXPECT_EQ(rows[2].value, "Ashwini P1");
        EXPECT_EQ(rows[3].value, "Ket 7 Y");
        EXPECT_EQ(rows[4].value, "Man 1 Y");
        EXPECT_EQ(rows[5].value, "Leo");
        EXPECT_EQ(rows[6].value, "Aries");
        EXPECT_EQ(rows[7].value, "Libra"); // Rahu + 180°
    }

    TEST(SummaryHighlights, WithoutAMoonOnlyLagnaAndTheNodesShow)
    {
        // Five markers depend on the Moon and drop out with it, while the remaining three keep
        // their order.
        EXPECT_EQ(highlightLabels(highlightRows(summaryChart(std::nullopt), std::nullopt)),
            (std::vector<std::string> { "Lagna", "Rahu", "Ketu" }));
    }

    TEST(SummaryHighlights, NakshatraAndPadaAreExactAtTheirBoundaries)
    {
        // A nakshatra is 13°20′ long and a pada 3°20′, so most of these longitudes open a new
        // part. 20° is 6°40′ into Bharani, exactly two padas, and so begins its third. 120° is
        // nine full nakshatras and opens Magha, the tenth.
        struct Case {
            double longitude;
            const char* text;
        };
        // 40° opens Rohini; in doubles 40 / 13.333… falls a hair short of 3.
        const Case cases[] = { { 20.0, "Bharani P3" }, { 40.0, "Rohini P1" },
            { 39.9999, "Krittika P4" }, { 0.0, "Ashwini P1" }, { 359.9, "Revati P4" },
            { 120.0, "Magha P1" }, { 10.0, "Ashwini P4" } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.longitude);
            EXPECT_EQ(nakshatraPadaText(c.longitude), c.text);
            // The highlights are empty but present, so the Moon's rows are made and the nakshatra
            // stays at index 2.
            const auto rows = highlightRows(summaryChart(c.longitude), MoonHighlights {});
            EXPECT_EQ(rows[2].value, c.text);
        }
    }

    TEST(SummaryGroups, OnlyRetrogradeWithKetuWhenNothingElseApplies)
    {
        // Rahu's retrograde flag is not set in this chart, yet Ketu is listed: it counts as
        // retrograde without a flag.
        const auto groups = summaryGroups(summaryChart(50.0), {}, {});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].title, "Retrograde");
        EXPECT_EQ(groups[0].names, (std::vector<std::string> { "Ketu" }));
        EXPECT_EQ(groups[0].link, SummaryLink::planetsTab);
    }

    TEST(SummaryGroups, CardsComeInTheirOrderWithTheirNamesAndLinks)
    {
        // The Moon at 33° is in Taurus, its sign of exaltation, and the Sun at 200° is in Libra,
        // its sign of debilitation. Both carry a neutral dignity here and are missing from the
        // lists below, so the cards go by the stored dignity and do not work it out from the
        // longitude.
        engine::VedicChart chart = summaryChart(33.0);
        chart.planets.push_back(
            summaryPlanet(engine::Planet::jupiter, 95.0, engine::PlanetaryDignity::exalted, true));
        chart.planets.push_back(
            summaryPlanet(engine::Planet::mars, 100.0, engine::PlanetaryDignity::debilitated));
        chart.planets.push_back(summaryPlanet(
            engine::Planet::mercury, 205.0, engine::PlanetaryDignity::friendSign, false, true));
        // With the flag set Rahu joins the card, after the planets and before Ketu.
        chart.rahu.position.isRetrograde = true;
        const auto groups = summaryGroups(chart, { "Gajakesari Yoga" }, { "Manglik Dosha" });
        std::vector<std::string> titles;
        for (const SummaryGroup& group : groups)
            titles.push_back(group.title);
        ASSERT_EQ(titles,
            (std::vector<std::string> {
                "Exalted", "Debilitated", "Combust", "Retrograde", "Yogas", "Doshas" }));
        EXPECT_EQ(groups[0].names, (std::vector<std::string> { "Jupiter" }));
        EXPECT_EQ(groups[1].names, (std::vector<std::string> { "Mars" }));
        EXPECT_EQ(groups[2].names, (std::vector<std::string> { "Mercury" }));
        EXPECT_EQ(groups[3].names, (std::vector<std::string> { "Jupiter", "Rahu", "Ketu" }));
        EXPECT_EQ(groups[4].names, (std::vector<std::string> { "Gajakesari Yoga" }));
        // Yogas and doshas have separate cards, but both lead to the same tile.
        EXPECT_EQ(groups[4].link, SummaryLink::yogasTile);
        EXPECT_EQ(groups[5].link, SummaryLink::yogasTile);
        EXPECT_EQ(groups[0].helpKey, "dignity");
        EXPECT_EQ(groups[2].helpKey, "graha-positions");
        EXPECT_EQ(groups[3].helpKey, "retrograde");
    }

    TEST(SummaryNotes, BlankNotesGiveNoCardAndOthersAreTrimmed)
    {
        // The result is optional: notes made of blanks, tabs or line breaks count as none, so no
        // empty card appears.
        EXPECT_FALSE(summaryNotes(""));
        EXPECT_FALSE(summaryNotes("  \n\t "));
        EXPECT_EQ(summaryNotes("  Born at home.\n"), "Born at home.");
    }

    TEST(SummaryLayout, TheChartStandsBesideTheSummaryFrom1400)
    {
        // The limit itself belongs to the wide layout, and anything below it, even 1399.9, hides
        // the chart.
        EXPECT_TRUE(summaryShowsChart(1400.0));
        EXPECT_TRUE(summaryShowsChart(2000.0));
        EXPECT_FALSE(summaryShowsChart(1399.9));
        EXPECT_FALSE(summaryShowsChart(900.0));
    }

    TEST(SummaryLayout, HighlightTilesStandFourTwoOrOneInARow)
    {
        // The count goes from four straight to two, since three in a row would leave the eight
        // tiles uneven. Both limits, 720 and 360, belong to the larger count.
        EXPECT_EQ(highlightGridColumns(720.0), 4);
        EXPECT_EQ(highlightGridColumns(719.9), 2);
        EXPECT_EQ(highlightGridColumns(360.0), 2);
        EXPECT_EQ(highlightGridColumns(359.9), 1);
    }

} // namespace
} // namespace velari::screens
