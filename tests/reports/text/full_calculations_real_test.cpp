// The full calculations over the real engine and ephemeris: one kundli from
// start to end, every section in its place and none unavailable.

#include "reports/text/full_calculations.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/interpretation/narrative_report.h"
#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_body.h"
#include "reports/kundli/report_chart_sections.h"
#include "reports/pdf/elements.h"
#include "reports/pdf/text_dump.h"
#include "tests/support/library_ascendant.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace velari;
using namespace velari::reports;

TEST(FullCalculationsRealEngine, IndiasIndependenceChartFromStartToEnd)
{
    // 15 August 1947, 00:00 IST at New Delhi: the Taurus lagna and the Moon in
    // Cancer, Pushya, of B. V. Raman's "Notable Horoscopes".
    app::KundliProfile profile;
    profile.id = "india-1947";
    profile.name = "India";
    profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.209;
    profile.placeLabel = "New Delhi";
    profile.utcOffsetMinutes = 330;
    FullCalculationsRequest request;
    request.now = engine::instantFromCivilUtc({ 2026, 3, 14, 4, 35, 0, 0 }); // 10:05 IST

    auto& service = test::sharedTestAssetsService();
    const auto kundli
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    const std::string text = buildFullCalculations(service, kundli, request);

    EXPECT_TRUE(text.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 14 Mar 2026, 10:05 AM\n"));
    EXPECT_TRUE(text.ends_with("\n\nGenerated with Velari\n\n— End of report —\n"));
    // The Lagna with its degree, from the library: 14 August, 18:30 UTC.
    const std::string lagna = test::almanacSignDegree(
        test::libraryAscendant({ 1947, 8, 14, 18, 30 }, 28.6139, 77.209, SE_SIDM_LAHIRI));
    EXPECT_EQ(lagna.rfind("Taurus ", 0), 0u) << lagna;
    EXPECT_NE(text.find("\nAscendant (Lagna): " + lagna
                  + "\nMoon sign: Cancer\nMoon nakshatra: Pushya Pada "),
        std::string::npos);
    EXPECT_EQ(text.find("unavailable"), std::string::npos);
    std::size_t at = 0;
    for (const char* title : { "Birth details", "Lagna & luminaries", "Planet positions (D1)",
             "Avakhada Chakra", "Arudha Padas", "Vimshottari Maha Dasha",
             "Vimshottari running dasha (now)", "Yogini Dasha (Maha)", "Char Dasha (Maha)",
             "Ashtottari Dasha", "Kalachakra Dasha (Maha)", "Yogas", "Doshas", "Ashtakvarga",
             "Shadbala", "Vimsopaka Bala (Shodashvarga)", "Transits (today)", "KP System",
             "Varshaphal 2026", "Remedies", "Shodashvarga Lagna signs", "Numerology", "Lal Kitab",
             "Yearly Forecast 2026" }) {
        SCOPED_TRACE(title);
        const std::size_t found = text.find(std::string("\n\n══ ") + title, at);
        ASSERT_NE(found, std::string::npos);
        at = found + 1;
    }
    // Nine Vimshottari mahas and the SAV's fixed total of 337 bindus.
    EXPECT_NE(text.find("SAV total bindus: 337\n"), std::string::npos);
    const std::size_t maha = text.find("Lord\tStart\tEnd\tYears\n");
    ASSERT_NE(maha, std::string::npos);
    const std::size_t end = text.find("\n\n", maha);
    EXPECT_EQ(std::count(text.begin() + static_cast<long>(maha),
                  text.begin() + static_cast<long>(end), '\n'),
        9);
}

namespace {

// "dd/MM/yyyy" as a comparable number yyyymmdd.
int dayNumber(const std::string& dmy)
{
    return std::stoi(dmy.substr(6, 4)) * 10000 + std::stoi(dmy.substr(3, 2)) * 100
        + std::stoi(dmy.substr(0, 2));
}

} // namespace

TEST(FullCalculationsRealEngine, ANewYorkSummerKundliReadsNowOnItsOwnClock)
{
    // 15 July 2000, 10:00 EDT (UTC-4) in New York, under Raman, the true node
    // and Bhava Chalit houses. 01:37 UTC on 17 December 2026 is still
    // 16 December, 20:37, on New York's winter clock (UTC-5).
    app::KundliProfile profile;
    profile.id = "new-york-2000";
    profile.name = "Maya Cole";
    profile.birthDateTime = { 2000, 7, 15, 10, 0, 0, 0 };
    profile.latitude = 40.7128;
    profile.longitude = -74.0060;
    profile.placeLabel = "New York";
    profile.utcOffsetMinutes = -240;
    const app::ChartPreferences preferences { engine::SiderealMode::raman,
        engine::NodeType::trueNode, false, engine::VedicHouseMode::chalit };
    FullCalculationsRequest request;
    request.now = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });

    auto& service = test::sharedTestAssetsService();
    const auto kundli = service.castKundli(velari::test::testPlaceZones(), profile, preferences);
    const std::string text = buildFullCalculations(service, kundli, request);

    EXPECT_TRUE(text.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 16 Dec 2026, 08:37 PM\n"))
        << text.substr(0, 80);
    EXPECT_EQ(text.find("unavailable"), std::string::npos);
    // Every level of the running chain holds 16 December 2026; the Yogini
    // balance line follows the chain directly.
    const std::string title = "Vimshottari running dasha (now)";
    const std::size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos);
    std::istringstream section(text.substr(text.find("\n\n", at) + 2));
    int levels = 0;
    for (std::string line; std::getline(section, line) && !line.starts_with("Yogini");) {
        SCOPED_TRACE(line);
        const std::size_t dash = line.rfind(" – ");
        ASSERT_NE(dash, std::string::npos);
        const std::string start = line.substr(dash - 10, 10);
        const std::string end = line.substr(dash + std::string(" – ").size(), 10);
        EXPECT_LE(dayNumber(start), 20261216);
        EXPECT_GE(dayNumber(end), 20261216);
        ++levels;
    }
    EXPECT_GE(levels, 2);
}

namespace {

QStringList reportLines(const std::vector<pdf::ElementPtr>& elements)
{
    QStringList out;
    for (const auto& e : elements) {
        pdf::TextDump dump;
        e->dump(dump, 523);
        out << dump.lines();
    }
    return out;
}

} // namespace

// Every row that names the Lagna's sign names its degree in the sign too:
// the full calculations (natal and KP), the report's Lagna card, its
// snapshot line and the narrator's reading, each against the library's
// own ascendant (Lahiri for the chart, Krishnamurti for KP).
TEST(LagnaDegreeRows, TheReportAndTheFullCalculationsShowTheLibrarysDegree)
{
    app::KundliProfile profile;
    profile.id = "chennai-1975";
    profile.name = "Chennai";
    profile.birthDateTime = { 1975, 3, 21, 6, 10, 0, 0 };
    profile.latitude = 13.0827;
    profile.longitude = 80.2707;
    profile.placeLabel = "Chennai";
    profile.utcOffsetMinutes = 330;
    const engine::CivilDateTime utc { 1975, 3, 21, 0, 40 };
    const std::string natal = test::almanacSignDegree(
        test::libraryAscendant(utc, profile.latitude, profile.longitude, SE_SIDM_LAHIRI));
    const std::string kp = test::almanacSignDegree(
        test::libraryAscendant(utc, profile.latitude, profile.longitude, SE_SIDM_KRISHNAMURTI));

    auto& service = test::sharedTestAssetsService();
    const auto kundli
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    FullCalculationsRequest request;
    request.now = engine::instantFromCivilUtc({ 2026, 3, 14, 4, 35, 0, 0 });
    const std::string text = buildFullCalculations(service, kundli, request);
    EXPECT_NE(text.find("\nAscendant (Lagna): " + natal + "\n"), std::string::npos) << natal;
    EXPECT_NE(text.find("\nKP Lagna: " + kp + "\n"), std::string::npos) << kp;

    const QString card = QString::fromStdString(natal);
    KundliReportData data;
    const auto context = reportBodyContext(profile.birthDateTime, "", kundli.chart, data,
        engine::KundliReportPreset::standard, {}, { 2026, 3, 14, 10, 5 });
    const QStringList lines = reportLines(lagnaMoonSection(context));
    const auto at = lines.indexOf("Lagna (Rashi)");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines[at + 1].startsWith(card + " (")) << lines[at + 1].toStdString();
    EXPECT_TRUE(
        snapshotHighlights(data, kundli.chart).first().startsWith("Lagna (Rashi): " + card + " ("));
    const auto reading = engine::ReportNarrator().chartReading(
        profile.birthDateTime, kundli.chart, { 2026, 3, 14, 10, 5 }, false, std::nullopt);
    EXPECT_EQ(reading.front().en.rfind("Lagna (Rashi): " + natal + " (", 0), 0u)
        << reading.front().en;
}

// Under Bhava Chalit each row of the Bhava-Rashi matrix takes the sign on its
// bhava's cusp (the library's own sidereal Placidus cusp) and lists the
// grahas of that bhava; a graha standing in another sign names it. The
// picture's caption, the matrix and the graha table say which houses they use.
TEST(BhavaRashiMatrix, ChalitRowsTakeTheCuspSignAndNameAGrahaInAnotherSign)
{
    app::KundliProfile profile;
    profile.id = "new-york-2000";
    profile.name = "New York";
    profile.birthDateTime = { 2000, 7, 15, 10, 0, 0, 0 };
    profile.latitude = 40.7128;
    profile.longitude = -74.0060;
    profile.placeLabel = "New York";
    profile.utcOffsetMinutes = -240;
    app::ChartPreferences chalit = app::DefaultChartPreferences;
    chalit.houseMode = engine::VedicHouseMode::chalit;
    auto& service = test::sharedTestAssetsService();
    const auto kundli = service.castKundli(velari::test::testPlaceZones(), profile, chalit);
    const engine::VedicChart& chart = kundli.chart;

    swe_set_ephe_path(const_cast<char*>(velari::test::testAssetsPath("ephe").c_str()));
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double cusps[13];
    double ascmc[10];
    swe_houses_ex(swe_julday(2000, 7, 15, 14.0, SE_GREG_CAL), SEFLG_SIDEREAL, profile.latitude,
        profile.longitude, 'P', cusps, ascmc);

    const auto rows = bhavaRashiRows(chart);
    ASSERT_EQ(rows.size(), 12u);
    int labelled = 0;
    for (int h = 1; h <= 12; ++h) {
        const QStringList& row = rows[static_cast<std::size_t>(h - 1)];
        SCOPED_TRACE(row.join(" | ").toStdString());
        const int cuspSign = static_cast<int>(std::floor(cusps[h] / 30.0)) % 12;
        const QString rowSign = QString::fromUtf8(engine::SignNames[cuspSign].data());
        EXPECT_TRUE(row[1].startsWith(rowSign + " (")) << "the sign on the cusp";
        if (row[2] == "-") continue;
        for (const QString& entry : row[2].split(", ")) {
            const qsizetype open = entry.indexOf(" (");
            const QString name = open < 0 ? entry : entry.left(open);
            double longitude = 0;
            if (name == "Rahu")
                longitude = chart.rahu.longitude();
            else if (name == "Ketu")
                longitude = chart.nodes.ketuLongitude();
            else
                for (const auto& p : chart.planets)
                    if (QString::fromUtf8(engine::displayName(p.planet()).data()) == name)
                        longitude = p.longitude();
            const QString own = QString::fromUtf8(
                engine::SignNames[static_cast<std::size_t>(engine::signIndexOfLongitude(longitude))]
                    .data());
            if (open < 0) {
                EXPECT_EQ(own, rowSign) << name.toStdString() << " stands in the row's sign";
            } else {
                EXPECT_NE(own, rowSign);
                EXPECT_EQ(entry, name + " (" + own + ")") << "a graha in another sign names it";
                ++labelled;
            }
        }
    }
    // New York's cusps are far from whole signs: some graha of a bhava stands
    // in the next sign.
    EXPECT_GT(labelled, 0);

    KundliReportData data;
    const auto context = reportBodyContext(profile.birthDateTime, "", chart, data,
        engine::KundliReportPreset::standard, chalit, { 2026, 3, 14, 10, 5 });
    EXPECT_TRUE(reportLines(d1ChartSection(context))
                    .contains("D1 | Rashi Chart (Lagna Kundali) | Bhava Chalit"));
    const QString matrix = reportLines(bhavaRashiSection(context)).join('\n');
    EXPECT_TRUE(matrix.contains("Bhava Chalit houses")) << matrix.toStdString();
    EXPECT_TRUE(matrix.contains("Rashi on cusp"));
    EXPECT_TRUE(reportLines(grahaSection(context)).join(' ').contains("(Bhava Chalit houses)"));

    // On whole signs the rows count signs from the Lagna's and every graha
    // stands in its row's sign.
    const auto whole
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    for (const QStringList& row : bhavaRashiRows(whole.chart))
        EXPECT_FALSE(row[2].contains(" (")) << row.join(" | ").toStdString();
}
