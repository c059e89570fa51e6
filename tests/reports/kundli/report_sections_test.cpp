/*
 * Checks the report's tables, blocks and sections one at a time, before any page is laid out. Each
 * test fills a chart or a data struct by hand and passes it to a builder. Row and label builders
 * are compared directly, while page elements are first dumped to plain text lines through linesOf.
 * The tests of the body's sections go through reportBodyContext, which joins birth, chart, data,
 * preset and the current time into one context that the section builders read. The expected values
 * follow from the longitudes, houses and dates set in the test, so changing one means working the
 * others out again.
 */
#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_body.h"
#include "reports/kundli/report_chart_sections.h"
#include "reports/kundli/report_snapshot.h"

#include "tests/reports/sample_report.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::reports;
using engine::Planet;

namespace {

QStringList linesOf(const pdf::ElementPtr& element, double width = 523)
{
    pdf::TextDump dump;
    element->dump(dump, width);
    return dump.lines();
}

// Dumps the elements one by one at the default width and joins their lines in order, so a section
// made of several elements compares as one list.
QStringList linesOf(const std::vector<pdf::ElementPtr>& elements)
{
    QStringList out;
    for (const auto& e : elements)
        out << linesOf(e);
    return out;
}

// Whole-sign cusps from the ascendant's sign.
void wholeSignCusps(engine::VedicChart& chart)
{
    // The sign index counts from Aries as 0. An ascendant of 125° gives 4 (Leo), so the cusps run
    // 120, 150 and on to 330, wrap to 0 for the ninth house and end at 90. Only the cusps are
    // written: the houses of planets and Rahu stay as the test sets them.
    const int lagna = engine::signIndexOfLongitude(chart.houses.ascendant);
    for (int i = 0; i < 12; ++i)
        chart.houses.cusps[static_cast<std::size_t>(i)] = ((lagna + i) % 12) * 30.0;
}

} // namespace

TEST(BhavaRashiRows, LeoLagnaListsSignsAndOccupants)
{
    // The arguments are the ascendant, the planets with their longitudes, and Rahu's longitude.
    // 125° is 5° Leo, and 130° and 140° lie in the same sign, hence house 1 for both planets.
    auto chart = test::chartWith(125.0, { { Planet::sun, 130 }, { Planet::mercury, 140 } }, 10.0);
    chart.planets[0].house = 1;
    chart.planets[1].house = 1;
    chart.rahu.house = 9; // 10° Aries from a Leo Lagna
    wholeSignCusps(chart);
    const auto rows = bhavaRashiRows(chart);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], QStringList({ "1", "Leo (Simha)", "Sun, Mercury" }));
    // A house with no occupant prints a dash. Row indexes are one less than the house, so row 11
    // is the twelfth house: (4 + 11) % 12 = 3, Cancer.
    EXPECT_EQ(rows[11], QStringList({ "12", "Cancer (Karkata)", "-" }));
    EXPECT_EQ(rows[8][2], "Rahu");
    EXPECT_EQ(rows[2][2], "Ketu"); // 10° Libra
}

TEST(BhavaRashiRows, RahuAndKetuStandOppositeAlsoOnChalitCusps)
{
    // Aries Lagna, Rahu at 10° Aries: house 1 and Ketu in house 7.
    auto chart = test::chartWith(5.0, {}, 10.0);
    chart.rahu.house = 1;
    wholeSignCusps(chart);
    // The test sets no house for Ketu; it is found from the point opposite Rahu, 10° + 180° =
    // 190°, which whole-sign cusps from Aries place in the seventh (180° to 210°).
    EXPECT_EQ(ketuHouse(chart), 7);
    EXPECT_EQ(bhavaRashiRows(chart)[6][2], "Ketu");
    // Unequal cusps that put 190° (Ketu) in the sixth house, as a Placidus
    // chart can where whole signs give the seventh.
    chart.houses.cusps = { 350, 20, 50, 80, 120, 160, 195, 225, 255, 285, 310, 330 };
    // Rahu's house needs no change here: the first bhava now runs from 350° across 0° to 20°,
    // which still holds 10°.
    chart.houseMode = engine::VedicHouseMode::chalit;
    // The sixth cusp is 160° and the seventh 195°, so 190° falls in the sixth bhava. Counting
    // signs from the Lagna instead gives Aries to Libra, the seventh, whatever the cusps are.
    EXPECT_EQ(ketuHouse(chart), 6);
    EXPECT_EQ(houseFromLagna(chart, chart.nodes.ketuLongitude()), 7);
    // The sixth bhava opens in Virgo (160°); Ketu at 190° stands in Libra.
    EXPECT_EQ(bhavaRashiRows(chart)[5][1], "Virgo (Kanya)");
    // An occupant whose sign differs from the one its bhava opens in carries its own sign in
    // brackets; in the whole-sign case above, the two agree and the name stands alone.
    EXPECT_EQ(bhavaRashiRows(chart)[5][2], "Ketu (Libra)");
}

TEST(GrahaTable, RowsCarryAmshaNakshatraPadaAndStatus)
{
    auto chart = test::chartWith(
        0.0, { { Planet::mars, 45.5 }, { Planet::sun, 200.0 }, { Planet::moon, 10.0 } }, 100.0);
    // These indexes follow the order in which the planets were passed in, Mars then Sun, whereas
    // the rows below come out in table order, with Mars at index 2.
    chart.planets[0].house = 2;
    chart.planets[0].position.isRetrograde = true;
    chart.planets[0].isCombust = true;
    chart.planets[0].dignity = engine::PlanetaryDignity::enemySign;
    chart.planets[1].house = 7;
    wholeSignCusps(chart);
    const auto rows = grahaRows(chart, true);
    // Sun, Moon, then Mars (table order), then Rahu and Ketu.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], "Sun");
    EXPECT_EQ(rows[0][6], "Neutral Sign"); // the dignity the Planets tab shows
    // 45.5° is 15.50° into Taurus. Rohini starts at 40° and a pada spans 3°20′, so 5.5° into it is
    // the second pada. The status cell joins retrogression, dignity and combustion in that order.
    EXPECT_EQ(rows[2],
        QStringList({ "Mars", "Taurus (Vrishabha)", "2", "15.50 deg", "Rohini", "2",
            "Vakri (R), Enemy's Sign, Asta" }));
    EXPECT_EQ(rows[3][0], "Rahu");
    EXPECT_EQ(rows[3][6], "-");
    EXPECT_EQ(rows[4][0], "Ketu");
    EXPECT_EQ(rows[4][1], "Capricorn (Makar)"); // 280°
    EXPECT_EQ(rows[4][2], "10");
    const auto plain = grahaRows(chart, false);
    // Without the detail flag a row keeps planet, sign, house and nakshatra, and drops the
    // degrees, the pada and the status.
    EXPECT_EQ(plain[2], QStringList({ "Mars", "Taurus (Vrishabha)", "2", "Rohini" }));
}

TEST(ChartBlock, PlaceholderStandsInForMissingOrBrokenPictures)
{
    const QString notice = "Chart image not captured - see Bhava-Rashi table below.";
    // No picture at all and a null QImage must give the same notice, so a failed capture does not
    // leave a blank space in the report.
    EXPECT_TRUE(linesOf(chartBlock("D1", std::nullopt, 340, nullptr)).contains(notice));
    EXPECT_TRUE(linesOf(chartBlock("D1", QImage(), 340, nullptr)).contains(notice));
    const QByteArray png = velari::testing::sample::samplePng(Qt::blue);
    const QImage picture = QImage::fromData(png);
    const auto withPicture = linesOf(chartBlock("D1", picture, 340, nullptr));
    EXPECT_FALSE(withPicture.contains(notice));
    EXPECT_EQ(withPicture.first(), "D1");
    // The legend's nine entries follow the caption.
    EXPECT_EQ(
        withPicture.mid(1), QStringList({ "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke" }));
    // The D1 picture draws its own legend: the block adds none under it, but
    // keeps it under the placeholder.
    EXPECT_EQ(linesOf(chartBlock("D1", picture, 340, nullptr, true)), QStringList({ "D1" }));
    EXPECT_TRUE(linesOf(chartBlock("D1", std::nullopt, 340, nullptr, true)).contains("Ke"));
    ReportAssets assets;
    // With a zodiac ring among the assets, the missing picture gets a different notice, one that
    // calls the drawing a schematic. The sample PNG merely serves as a readable image here.
    assets.zodiacRing = png;
    EXPECT_TRUE(linesOf(chartBlock("D1", std::nullopt, 340, &assets))
                    .contains("Chart schematic - see Bhava-Rashi table for exact placements."));
}

TEST(Snapshot, FallsBackToTheFixedSummaryAndTheLagnaLine)
{
    // An empty summary text brings in the fixed sentence, and an absent period drops its heading
    // as well as its text.
    const auto lines
        = linesOf(snapshotSection(std::nullopt, { "one" }, "", std::nullopt, std::nullopt));
    EXPECT_TRUE(lines.join(' ').contains("Your birth chart reflects unique planetary patterns."));
    EXPECT_FALSE(lines.contains("Current Period"));

    const auto chart = test::chartWith(125.0, {});
    KundliReportData data;
    EXPECT_EQ(snapshotHighlights(data, chart),
        QStringList { QString::fromUtf8("Lagna (Rashi): Leo 5°00′ (Simha)") });
    // Six highlights go in and the first four come out in their order; the Lagna line stands in
    // only when there are none.
    for (const char* line : { "1", "2", "3", "4", "5", "6" })
        data.highlights.push_back({ line, line });
    EXPECT_EQ(snapshotHighlights(data, chart), QStringList({ "1", "2", "3", "4" }));

    const auto withPeriod = linesOf(
        snapshotSection(std::nullopt, { "a", "b", "c" }, "Hello", QString("Now"), std::nullopt));
    // The first two lines are skipped so that the comparison starts at the summary text.
    EXPECT_EQ(withPeriod.mid(2),
        QStringList(
            { "Hello", "Key highlights", "a", "b", "c", "Current Period", "Is Samay", "Now" }));
}

TEST(Contents, ListsSeventeenTitlesWithGlossaryLast)
{
    const auto titles = contentsTitles();
    ASSERT_EQ(titles.size(), 17);
    EXPECT_EQ(titles.last(), "Glossary");
    const auto lines = linesOf(contentsPage(titles));
    EXPECT_EQ(
        lines.mid(0, 4), QStringList({ "Contents", "Vishay Suchi", "1.", "Executive Summary" }));
    // Built from titles alone, the page prints two lines for an entry, its number and its title,
    // so the last two lines are the last entry.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({ "17.", "Glossary" }));
}

TEST(BirthSections, PanchangCardsShowEachLimbAndTheEndsThatWereFound)
{
    ReportBirthPanchang panchang;
    panchang.limbs.weekday = "Thursday";
    panchang.limbs.hinduMonth = "Vaishakha";
    panchang.limbs.ritu = "Grishma";
    panchang.limbs.tithi = { 8, false, "Ashtami" };
    panchang.limbs.yoga = "Brahma";
    panchang.limbs.karana = "Kaulava";
    panchang.limbs.nakshatra = "Rohini";
    panchang.limbs.pada = 2;
    panchang.limbs.date = { 1990, 5, 17 };
    panchang.tithiEnd = engine::CivilDateTime { 1990, 5, 17, 14, 5 };
    panchang.sunrise = { 1990, 5, 17, 5, 29 };
    const auto pairs = birthPanchangPairs(panchang);
    const std::vector<LabelValue> expected { { "Vara", "Thursday" }, { "Hindu month", "Vaishakha" },
        { "Ritu", "Grishma" },
        { "Tithi", QString::fromStdString(engine::pakshaTithiLabel(panchang.limbs.tithi)) },
        { "Tithi ends", "14:05" }, { "Paksha", "Krishna" }, { "Yoga", "Brahma" },
        { "Karana", "Kaulava" }, { "Nakshatra", "Rohini (Pada 2)" }, { "Sunrise", "05:29" } };
    // The comparison covers order as well as content. Only the tithi has an end time, so no end is
    // listed for the nakshatra, yoga or karana. The false in the tithi is what makes the paksha
    // Krishna.
    EXPECT_EQ(pairs, expected);
}

// A 23:10 birth whose nakshatra ends two nights later, after midnight: the end
// carries its date, and an end later on the birth's own day does not.
TEST(BirthSections, AnEndOnAnotherDayThanTheBirthsCarriesItsDate)
{
    ReportBirthPanchang panchang;
    panchang.limbs.date = { 1990, 4, 21 };
    panchang.limbs.nakshatra = "Rohini";
    panchang.tithiEnd = engine::CivilDateTime { 1990, 4, 21, 23, 40 };
    panchang.nakshatraEnd = engine::CivilDateTime { 1990, 4, 23, 0, 27 };
    panchang.sunrise = { 1990, 4, 21, 5, 50 };
    const auto pairs = birthPanchangPairs(panchang);
    // Returns the value of the first pair with this label, or an empty string when there is none,
    // so a missing label fails the comparison instead of ending the test.
    const auto value = [&](const char* label) {
        for (const auto& [l, v] : pairs)
            if (l == QLatin1String(label)) return v;
        return QString();
    };
    EXPECT_EQ(value("Tithi ends"), "23:40");
    EXPECT_EQ(value("Nakshatra ends"), "00:27 (23 Apr)");
    // Over the year's end the date still names the day.
    panchang.limbs.date = { 1999, 12, 31 };
    // Only the nakshatra's end is moved along with the birth date; the tithi's end and the sunrise
    // keep their 1990 dates, so this part looks up the one pair alone.
    panchang.nakshatraEnd = engine::CivilDateTime { 2000, 1, 1, 1, 50 };
    const auto newYear = birthPanchangPairs(panchang);
    EXPECT_NE(
        std::find(newYear.begin(), newYear.end(), LabelValue { "Nakshatra ends", "01:50 (1 Jan)" }),
        newYear.end());
}

TEST(BirthSections, GatesFollowTheDataAndThePreset)
{
    auto chart = test::chartWith(125.0, { { Planet::moon, 45.5 } });
    wholeSignCusps(chart);
    KundliReportData data;
    // Notes made only of spaces count as no notes, and their section is left out.
    data.notes = QString("   ");
    // The last argument is the time the report takes as now. It is fixed so that the running
    // periods do not depend on the day the test is run.
    const auto summary
        = reportBodyContext({ 1990, 5, 17, 6, 30 }, QString::fromUtf8("17/05/1990 · Delhi"), chart,
            data, engine::KundliReportPreset::summary, {}, { 2025, 3, 14, 9, 30 });
    EXPECT_TRUE(notesSection(summary).empty());
    EXPECT_TRUE(birthPanchangSection(summary).empty());
    // No birth detail rows: the subtitle, sanitised.
    EXPECT_EQ(linesOf(birthDetailsSection(summary)).last(), "17/05/1990 | Delhi");
    // Lagna, Moon and the balance; no D9 card without a D9 sign.
    EXPECT_EQ(linesOf(lagnaMoonSection(summary)),
        QStringList({ "Lagna and Moon", "Lagna Chandra", "Lagna (Rashi)",
            QString::fromUtf8("Leo 5°00′ (Simha)"), "Chandra Nakshatra", "Rohini | Pada 2",
            "Vimshottari Balance", QString::fromStdString(engine::balanceText(summary.balance)) }));
    // Summary: three Avakhada cards and no heading.
    EXPECT_EQ(linesOf(avakhadaSection(summary)).size(), 6);
    const auto standard = reportBodyContext({ 1990, 5, 17, 6, 30 }, "", chart, data,
        engine::KundliReportPreset::standard, {}, { 2025, 3, 14, 9, 30 });
    EXPECT_EQ(linesOf(avakhadaSection(standard)).mid(0, 2),
        QStringList({ "Avakhada Chakra", "Avakhada" }));
    // Two heading lines and sixteen more: eight cards with a label and a value each, against three
    // cards in the summary preset.
    EXPECT_EQ(linesOf(avakhadaSection(standard)).size(), 18);
}

// A birth of 1885 (Moon at 0° Aries: Ketu from birth, the first cycle ending
// in 2005) reads today in the second cycle: Venus 2012-2032, not a period of
// the first cycle at 100% elapsed.
TEST(BirthSections, AnOldBirthsCurrentPeriodRunsToday)
{
    // The Moon at 0° Aries stands at the very start of Ketu's nakshatra, so the full seven years
    // of Ketu lie ahead. The second cycle opens in 1885 + 120 = 2005, Ketu runs to 2012 and Venus,
    // with twenty years, to 2032.
    auto chart = test::chartWith(125.0, { { Planet::moon, 0.0 } });
    wholeSignCusps(chart);
    KundliReportData data;
    const engine::CivilDateTime now { 2025, 3, 14, 9, 30 };
    const auto context = reportBodyContext(
        { 1885, 6, 1, 4, 0 }, "", chart, data, engine::KundliReportPreset::full, {}, now);
    ASSERT_TRUE(context.currentMaha);
    EXPECT_EQ(context.currentMaha->lord, "Venus");
    EXPECT_EQ(context.currentMaha->start, (engine::CivilDateTime { 2012, 6, 1 }));
    EXPECT_EQ(context.currentMaha->end, (engine::CivilDateTime { 2032, 6, 1 }));
    ASSERT_TRUE(context.currentAntar);
    EXPECT_TRUE(engine::dashaPeriodContains(*context.currentAntar, now));
    ASSERT_FALSE(context.runningChain.empty());
    EXPECT_EQ(context.runningChain.front(), *context.currentMaha);
    // Two cycles of nine mahadashas.
    EXPECT_EQ(context.mahas.size(), 18u);
}

TEST(BirthSections, ChartWithoutMoonHasNoCurrentPeriods)
{
    // The Vimshottari periods are reckoned from the Moon's nakshatra, so a chart without a Moon
    // has none to list and none running.
    auto chart = test::chartWith(125.0, { { Planet::sun, 130 } });
    wholeSignCusps(chart);
    KundliReportData data;
    const auto context = reportBodyContext({ 1990, 5, 17, 6, 30 }, "", chart, data,
        engine::KundliReportPreset::full, {}, { 2025, 3, 14, 9, 30 });
    EXPECT_TRUE(context.mahas.empty());
    EXPECT_FALSE(context.currentMaha);
    EXPECT_FALSE(context.currentAntar);
    EXPECT_FALSE(linesOf(lagnaMoonSection(context)).contains("Chandra Nakshatra"));
    // The full preset is built to the end here, so that a section reading the absent periods
    // without checking for them would show up as an exception.
    EXPECT_NO_THROW((void)buildReportBody(context));
}
