/*
 * Checks the full calculations text by building it from fake engine results and comparing it with
 * written-out lines. The fixture casts a sample profile and a golden chart into a kundli, then
 * hands it to buildFullCalculations with the fakes, a fixed now and an error handler. The text is
 * produced in that one call, so tests change flags, profile or request before calling build. One
 * test pins the whole document; others look at what changes when data is absent, a calculation
 * throws, or the clock or time format differs.
 */
#include "reports/text/full_calculations.h"

#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "reports/text/text_document.h"
#include "tests/app/sample_profiles.h"
#include "tests/reports/text/fake_text_engine.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sstream>

#include <time.h>

using namespace velari;
using namespace velari::reports;

namespace {

// The rule line as the document format defines it: 52 characters for a
// title of at most 48.
std::string rule(const std::string& title)
{
    std::string line = "══ " + title + " ";
    // Length is counted in QString's UTF-16 units, not UTF-8 bytes. A Devanagari title of 6 units
    // takes 18 bytes, so a byte count would add 30 bars where 42 are needed. From 48 units upwards
    // nothing is added, and a longer title stays whole.
    for (qsizetype i = QString::fromStdString(title).size(); i < 48; ++i)
        line += "═";
    return line;
}

// A blank line becomes an empty string, but the newline that ends the text adds no element. A text
// with that last newline and one without it therefore give the same lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The section opening: an empty line, the rule, an empty line.
void open(std::vector<std::string>& lines, const std::string& title)
{
    lines.insert(lines.end(), { "", rule(title), "" });
}

// The expected document in order, one element per line, for the fixture's unchanged inputs. The
// failure test also compares the part before a failing section with this list, so line order
// matters there too.
std::vector<std::string> goldenLines()
{
    std::vector<std::string> l { "VELARI — FULL CALCULATIONS", "Generated: 14 Mar 2026, 10:05 AM",
        "Chart system: Whole Sign houses | Lahiri ayanamsa | Mean Node" };
    open(l, "Birth details");
    l.insert(l.end(),
        { "Name: Asha Rao", "Date & time: 17 May 1990, 06:30:15 AM (UTC+5:30)", "Place: New Delhi",
            "Coordinates: 28.6139, 77.209", "Notes: Born at home" });
    open(l, "Lagna & luminaries");
    l.insert(l.end(),
        { "Ascendant (Lagna): Aries 15°00′", "Moon sign: Taurus", "Moon nakshatra: Rohini Pada 2",
            "Navamsha (D9) Lagna: Leo", "Rahu: Cancer · H4", "Ketu: Capricorn · H10" });
    open(l, "Planet positions (D1)");
    // Tabs separate the columns. A planet without a status shows a dash, as the Sun does, while
    // the Rahu and Ketu rows end after the pada with no trailing tab.
    l.insert(l.end(),
        { "Planet\tSign\tHouse\tDegree\tNakshatra\tPada\tStatus",
            "Sun\tLeo\tH5\t5° 30'\tMagha\tP2\t—", "Moon\tTaurus\tH2\t15° 00'\tRohini\tP2\tExalted",
            "Mercury\tLibra\tH7\t20° 15'\tVishakha\tP1\tR, Combust",
            "Venus\tPisces\tH12\t1° 00'\tPurva Bhadrapada\tP4\tR, Exalted",
            "Saturn\tAries\tH1\t21° 00'\tBharani\tP3\tDebilitated",
            "Rahu\tCancer\tH4\t11° 00'\tPushya\tP3",
            "Ketu\tCapricorn\tH10\t11° 00'\tShravana\tP1" });
    open(l, "Avakhada Chakra");
    l.insert(l.end(),
        { "Varna: Vaishya", "Vashya: Chatushpad", "Yoni: Sarpa", "Gana: Manushya", "Nadi: Antya",
            "Paya: Silver", "Lucky number: 6", "Lucky color: White", "Lucky stone: Diamond",
            "Deity: Brahma" });
    open(l, "Arudha Padas");
    // The balance at birth closes the section before the dasha table it belongs to, with no blank
    // line in front of it. The Yogini and Ashtottari balances further down do the same.
    l.insert(l.end(),
        { "A1 (Arudha Lagna): Leo · Arudha H5", "A12 (Upapada): Pisces · Arudha H12",
            "Vimshottari balance at birth: Moo 4 Y 9 M 12 D" });
    open(l, "Vimshottari Maha Dasha");
    // Mars lasts one day here, about 0.003 of a year, so two decimals show 0.00 and the row is
    // still listed.
    l.insert(l.end(),
        { "Lord\tStart\tEnd\tYears", "Moon\t01/03/1985\t01/03/1995\t10.00",
            "Mars\t01/03/1995\t02/03/1995\t0.00" });
    open(l, "Vimshottari running dasha (now)");
    l.insert(l.end(),
        { "Maha: Rahu · 02/03/2015 – 02/03/2033", "Antar: Venus · 10/01/2024 – 10/01/2027",
            "Yogini balance at birth: Sid 2 Y" });
    open(l, "Yogini Dasha (Maha)");
    l.push_back("(none)");
    open(l, "Char Dasha (Maha)");
    l.insert(l.end(),
        { "Lord\tStart\tEnd\tYears", "Aries\t17/05/1990\t17/05/1999\t9.00",
            "Ashtottari balance at birth: Moo 1 Y" });
    open(l, "Ashtottari Dasha (Maha)");
    l.insert(l.end(), { "Lord\tStart\tEnd\tYears", "Moon\t01/01/1988\t01/01/2003\t15.00" });
    open(l, "Kalachakra Dasha (Maha)");
    l.insert(l.end(), { "Lord\tStart\tEnd\tYears", "Taurus\t17/05/1990\t17/05/2006\t16.00" });
    open(l, "Yogas");
    l.insert(l.end(),
        { "• Gajakesari Yoga — Jupiter in a kendra from the Moon", "• Budha-Aditya Yoga" });
    open(l, "Doshas");
    l.push_back("• Manglik Dosha — Mars in the 8th");
    open(l, "Ashtakvarga");
    l.insert(l.end(),
        { "SAV total bindus: 337", "Sign\tSAV", "Aries\t30", "Taurus\t25", "Gemini\t28",
            "Cancer\t31", "Leo\t22", "Virgo\t29", "Libra\t27", "Scorpio\t26", "Sagittarius\t33",
            "Capricorn\t24", "Aquarius\t28", "Pisces\t34", "", "Planet BAV by sign (Aries→Pisces):",
            "Sun: 4, 3, 5, 4, 2, 6, 3, 4, 5, 3, 4, 5 (total 48)" });
    for (const char* planet : { "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn" })
        l.push_back(std::string(planet) + ": 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 (total 0)");
    open(l, "Shadbala");
    l.insert(l.end(), { "Moon: 201.50", "Sun: 103.00", "Mars: 103.00" });
    open(l, "Vimsopaka Bala (Shodashvarga)");
    l.push_back("Sun: 11.26 / 20");
    open(l, "Transits (today)");
    // The two house columns count the same sign from different starts, the start itself being 1.
    // Saturn in Taurus is H2 from the Aries Lagna and H1 from the Taurus Moon.
    l.insert(l.end(),
        { "Sade Sati: peak (over Moon sign)", "Saturn from Moon: 1 signs",
            "Planet\tSign\tHouse (from Lagna)\tHouse (from Moon)", "Saturn\tTaurus\tH2\tH1",
            "Rahu\tPisces\tH12\tH11", "Ketu\tVirgo\tH6\tH5" });
    open(l, "KP System");
    l.insert(
        l.end(), { "KP Lagna: Aries 14°00′", "House\tSign\tNakshatra\tSub-lord\tSub-sub-lord" });
    for (int h = 1; h <= 12; ++h)
        l.push_back("H" + std::to_string(h) + "\tAries\tBharani P1\tMoon\tSaturn");
    l.insert(l.end(), { "", "Planet sub-lords:", "Sun: Leo · Magha · Sub Venus · SSL Rahu" });
    open(l, "Varshaphal 2026");
    // The return falls at 20:00 UTC on 16 May, which at UTC+5:30 is 01:30 on the 17th, so the date
    // moves with the hour.
    l.insert(l.end(),
        { "Muntha: House 1", "Varshaphal Lagna: Virgo", "Solar return: 17 May 2026, 01:30 AM",
            "Sun: Taurus · H9" });
    open(l, "Remedies");
    l.insert(l.end(),
        { "Planet remedies:",
            "• Saturn: Blue sapphire · Om Shanaye Namah (Weak Saturn: debilitated)",
            "Dosha remedies:", "• Manglik Dosha: Hanuman puja." });
    open(l, "Shodashvarga Lagna signs");
    l.insert(l.end(),
        { "D1 (Rashi): Aries", "D2 (Hora): Aries", "D3 (Drekkana): Aries",
            "D4 (Chaturthamsha): Aries", "D7 (Saptamamsha): Aries", "D9 (Navamsha): Leo",
            "D10 (Dashamsha): Aries", "D12 (Dwadashamsha): Aries", "D16 (Shodashamsha): Aries",
            "D20 (Vimshamsha): Aries", "D24 (Chaturvimshamsha): Aries",
            "D27 (Nakshatramsha): Aries", "D30 (Trimshamsha): Aries", "D40 (Khavedamsha): Aries",
            "D45 (Akshavedamsha): Aries", "D60 (Shashtiamsha): Aries" });
    open(l, "Numerology");
    l.insert(l.end(),
        { "Destiny number: 7 (The Seeker)", "Birth day number: 17", "Chaldean name number: 3",
            "Pythagorean name number: 8", "Lucky day / gem / colour: Monday · Cat's eye · Violet",
            "Destiny: Inner search.", "Personality: Quiet.", "Soul urge: Calm.",
            "Birth day note: Born on 17.", "Name numbers: Both agree.", "Strengths: Depth.",
            "Challenges: Doubt.", "Career: Research.", "Relationships: Loyal.", "Health: Rest.",
            "Advice: Meditate.", "Lo Shu: Mind plane strong.",
            "Missing: Missing digits: 3, 6. These are life lessons to develop consciously.",
            "  • 3: expression", "  • 6: care", "Repeated: No repeated digits." });
    open(l, "Lal Kitab");
    l.insert(l.end(),
        { "Planet placements:", "• Sun · H5 · Leo", "  Children and learning", "",
            "Debts (Rin):", "• Pitru Rin [ACTIVE]: Ancestral debt: Sun afflicted",
            "  Serve elders.", "  Cause: Sun with Saturn",
            "• Matru Rin: No strong Matru Rin indication in this chart.", "", "Planet remedies:",
            "• Sun in house 5", "  Why: Sun rules learning.", "  Remedy: Offer water to the Sun.",
            "", "Debt remedies:", "• Pitru Rin: Feed crows." });
    open(l, "Yearly Forecast 2026");
    // The forecast is embedded as a whole document with its own title, time, name and footer. The
    // last blank line and the end marker belong to the surrounding text and remain when the footer
    // is switched off.
    l.insert(l.end(),
        { "VELARI — YEARLY FORECAST 2026", "Generated: 14 Mar 2026, 10:05 AM", "For: Asha Rao", "",
            "Varshaphal 2026: Muntha in Virgo (house 6), lord Mercury, Varshesh Mars.", "",
            "Key transit dates:", "• 2026-06-02: Jupiter enters Cancer", "",
            "Mudda Dasha:", "• Sun: 17/05/2026 – 04/06/2026", "",
            "Life areas:", "• Career: Steady growth.", "", "Q1: Mudda dasha lords — Sun", "",
            "Q2: Mudda dasha lords — Sun", "  • Jupiter enters Cancer", "",
            "Q3: Mudda dasha lords — Sun", "", "Q4: Mudda dasha lords — Sun", "",
            "Tajika Sahams:", "• Punya in Cancer (house 4): Merit and fortune.", "",
            "Transit calendar (2 events):", "• 01/01/2026 · Mars: Mars event 1",
            "• 02/01/2026 · Mars: Mars event 2", "", "Generated with Velari", "",
            "— End of report —" });
    return l;
}

// Holds the inputs of one report. GoogleTest makes a new fixture for each test, so a flag raised
// in one does not reach the next.
class FullCalculationsText : public ::testing::Test {
protected:
    FullCalculationsText()
        : m_service(std::make_unique<engine::Jyotish>(), test::testAssetsEphemerisFolders())
    {
        m_profile = app::testing::sampleProfile("p1", "Asha Rao");
        m_profile.notes = "  Born at home \n";
        // 10:05 in New Delhi.
        m_request.now = engine::instantFromCivilUtc({ 2026, 3, 14, 4, 35, 0, 0 });
    }

    // A call without arguments lands here because of the default chart. The profile is cast during
    // the call, so edits to m_profile have to come first.
    std::string build(const engine::VedicChart& chart = test::goldenChart())
    {
        return build(app::castKundliOf(
            velari::test::testPlaceZones(), m_profile, chart, app::DefaultChartPreferences));
    }

    std::string build(const app::CastKundli& kundli)
    {
        // The handler turns a caught exception into the sentence meant for the user, which a
        // failing section then puts inside its one-line notice.
        return buildFullCalculations(m_engine, m_calculations, kundli, m_request,
            [this](const std::exception_ptr& e) { return app::userMessageForError(e, m_service); });
    }

    // An engine that was never started: only the failure texts are read from it.
    app::JyotishService m_service;
    test::FakeTextEngine m_engine;
    test::FakeChartCalculations m_calculations;
    app::KundliProfile m_profile;
    FullCalculationsRequest m_request;
};

} // namespace

TEST_F(FullCalculationsText, WritesEverySectionLineByLine)
{
    const std::string text = build();
    ASSERT_FALSE(text.empty());
    // linesOf hides whether the final newline is there, so it is checked on the raw text.
    EXPECT_EQ(text.back(), '\n');
    // Three newlines in a row mean two blank lines together. A section opening brings its own
    // blank line, so a section that also ended with one would be caught here.
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
    const auto actual = linesOf(text);
    const auto expected = goldenLines();
    // One missing line shifts the rest, so the loop stops at the first difference. It runs to the
    // shorter length, which leaves extra or missing lines at the end to the size comparison below.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(FullCalculationsText, RuleLinesAreFiftyTwoCharactersForAnyTitleUpToFortyEight)
{
    EXPECT_EQ(rule("Birth details"), "══ Birth details ═══════════════════════════════════");
    for (const std::string& line : linesOf(build()))
        if (line.starts_with("══ ")) {
            EXPECT_EQ(QString::fromStdString(line).size(), 52) << line;
        }

    TextDocument doc;
    // 48 is the last length that fits, as 3 + 48 + 1 is 52 with no bars. With two more characters
    // the line grows to 54 and the title is not cut.
    const std::string long48(48, 'x');
    doc.sectionRule(long48);
    doc.sectionRule(long48 + "yy");
    doc.sectionRule("कुंडली");
    // sectionRule writes a blank line before and after the rule, even at the start of a document.
    // Two calls without content in between therefore leave three newlines in a row.
    EXPECT_EQ(
        doc.text(), "\n══ " + long48 + " \n\n\n══ " + long48 + "yy \n\n\n" + rule("कुंडली") + "\n\n");
    EXPECT_EQ(QString::fromStdString(rule("कुंडली")).size(), 52);
}

TEST_F(FullCalculationsText, AChartWithoutMoonLosesOnlyTheMoonLinesOfTheLagnaSection)
{
    const auto lines = linesOf(build(test::goldenChart(false)));
    const auto at = std::find(lines.begin(), lines.end(), rule("Lagna & luminaries"));
    ASSERT_NE(at, lines.end());
    // Offsets 0 and 1 are the rule and its blank line, so the content starts at 2. The golden
    // section has six lines; without Moon sign and Moon nakshatra four are left.
    const std::vector<std::string> section(at + 2, at + 6);
    EXPECT_EQ(section,
        (std::vector<std::string> { "Ascendant (Lagna): Aries 15°00′", "Navamsha (D9) Lagna: Leo",
            "Rahu: Cancer · H4", "Ketu: Capricorn · H10" }));
    EXPECT_TRUE(at[6].empty());
}

TEST_F(FullCalculationsText, AshtottariThatDoesNotApplySaysSoWithoutABalance)
{
    m_engine.ashtottari = false;
    m_engine.emptyKalachakra = true;
    const std::string text = build();
    EXPECT_EQ(text.find("Ashtottari balance"), std::string::npos);
    // One unbroken string covers the joins between three sections. The last Char Dasha row is
    // followed at once by a blank line, where the balance would otherwise stand, and the
    // Ashtottari title loses its "(Maha)".
    EXPECT_NE(text.find("Aries\t17/05/1990\t17/05/1999\t9.00\n\n" + rule("Ashtottari Dasha")
                  + "\n\nNot applicable for this Moon nakshatra.\n\n"
                  + rule("Kalachakra Dasha (Maha)") + "\n\n(none)\n"),
        std::string::npos);
}

TEST_F(FullCalculationsText, EachGuardedSectionFailsOnItsOwnInOneLine)
{
    struct Case {
        bool test::FakeTextEngine::*flag;
        std::string title;
        std::string line;
        std::string nextTitle;
    };
    const std::string reason
        = "Could not complete the calculation. Please check the details and retry.";
    const std::vector<Case> cases {
        { &test::FakeTextEngine::failTransits, "Transits (today)",
            "(transit calculation unavailable: " + reason + ")", "KP System" },
        { &test::FakeTextEngine::failKp, "KP System",
            "(KP calculation unavailable: " + reason + ")", "Varshaphal 2026" },
        { &test::FakeTextEngine::failVarshaphal, "Varshaphal 2026",
            "(varshaphal unavailable: " + reason + ")", "Remedies" },
        { &test::FakeTextEngine::failNumerology, "Numerology",
            "(numerology unavailable: " + reason + ")", "Lal Kitab" },
        { &test::FakeTextEngine::failLalKitab, "Lal Kitab",
            "(Lal Kitab unavailable: " + reason + ")", "Yearly Forecast 2026" },
        { &test::FakeTextEngine::failForecast, "Yearly Forecast 2026",
            "(yearly forecast unavailable: " + reason + ")", "" },
    };
    const auto golden = goldenLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Starting from a new engine clears the flag of the previous case, so one section fails at
        // a time.
        test::FakeTextEngine engine;
        engine.*c.flag = true;
        m_engine = engine;
        const auto lines = linesOf(build());
        const auto at = std::find(lines.begin(), lines.end(), rule(c.title));
        ASSERT_NE(at, lines.end());
        // Counting from the rule, the notice is at 2, a blank line at 3 and the next section's
        // rule, or the end marker, at 4. A notice of two lines would push that on.
        EXPECT_EQ(at[2], c.line);
        // The document goes on with the next section, and everything before is untouched.
        EXPECT_EQ(at[4], c.nextTitle.empty() ? "— End of report —" : rule(c.nextTitle));
        const auto goldenAt = std::find(golden.begin(), golden.end(), rule(c.title));
        // With four iterators std::equal compares lengths too, so a line added or lost before the
        // failing section is also a difference.
        EXPECT_TRUE(std::equal(lines.begin(), at, golden.begin(), goldenAt));
        EXPECT_EQ(lines.back(), "— End of report —");
    }
}

TEST_F(FullCalculationsText, FailuresOutsideTheGuardedSectionsFailTheWholeText)
{
    // The Yogini calculation has no notice of its own, so its exception leaves the builder and no
    // partial text is returned.
    m_engine.failYogini = true;
    EXPECT_THROW((void)build(), std::runtime_error);
    // A new engine clears failYogini; otherwise the second throw could come from there and say
    // nothing about the start.
    test::FakeTextEngine notStarted;
    notStarted.failStart = true;
    m_engine = notStarted;
    EXPECT_THROW((void)build(), std::runtime_error);
}

TEST_F(FullCalculationsText, WithoutTheFooterTheYearlyForecastEndsWithItsLastLine)
{
    m_request.includeFooter = false;
    const std::string text = build();
    EXPECT_EQ(text.find("Generated with Velari"), std::string::npos);
    // The footer goes together with one of its blank lines, so a single blank line still separates
    // the last event from the end marker.
    EXPECT_TRUE(text.ends_with("• 02/01/2026 · Mars: Mars event 2\n\n— End of report —\n"));
}

TEST_F(FullCalculationsText, ANameWithoutLatinLettersHasADashForItsNameNumbers)
{
    m_engine.nameWithoutLatinLetters = true;
    const std::string text = build();
    EXPECT_NE(
        text.find("\nBirth day number: 17\nChaldean name number: —\nPythagorean name number: —\n"),
        std::string::npos);
    EXPECT_NE(text.find("\nSoul urge: The name has no Latin letters"), std::string::npos);
}

TEST_F(FullCalculationsText, TheChartSystemLineNamesTheKundlisPreferences)
{
    // All three settings differ from the defaults, so a header part that ignored the kundli would
    // still read Whole Sign, Lahiri or Mean Node.
    app::ChartPreferences preferences = app::DefaultChartPreferences;
    preferences.houseMode = engine::VedicHouseMode::chalit;
    preferences.siderealMode = engine::SiderealMode::raman;
    preferences.nodeType = engine::NodeType::trueNode;
    const std::string text = build(app::castKundliOf(
        velari::test::testPlaceZones(), m_profile, test::goldenChart(), preferences));
    EXPECT_EQ(
        linesOf(text).at(2), "Chart system: Bhava Chalit houses | Raman ayanamsa | True Node");
}

TEST_F(FullCalculationsText, TheSolarReturnIsReadOnTheKundlisClock)
{
    auto chart = test::goldenChart();
    chart.utcOffsetMinutes = 60;
    // Without a known zone the kundli's clock is its birth offset at every
    // instant: 20:00 UTC is 21:00 on it, whatever the machine's zone.
    auto kundli = app::castKundliOf(
        velari::test::testPlaceZones(), m_profile, chart, app::DefaultChartPreferences);
    // The clock is replaced after the cast, so the return is read at exactly 60 minutes. This
    // gives 16 May, a day before the 17 May that UTC+5:30 gives in the golden text.
    kundli.clock = app::ZoneClock::fixed(60);
    EXPECT_NE(build(kundli).find("\nSolar return: 16 May 2026, 09:00 PM\n"), std::string::npos);
}

TEST_F(FullCalculationsText, NowIsReadOnTheKundlisClockNeverTheMachines)
{
    // A New York kundli; the text is begun at 01:37 UTC on 17 December 2026,
    // still 16 December on New York's winter clock (UTC-5), while a machine in
    // Tokyo already reads the 17th.
    m_profile.latitude = 40.7128;
    m_profile.longitude = -74.0060;
    m_profile.placeLabel = "New York";
    // A July birth lies in summer time, four hours behind UTC, while now lies in winter, five
    // hours behind. Reading now with the birth offset would give 21:37 instead of 20:37, so the
    // test tells that offset from the zone's own rule.
    m_profile.birthDateTime = { 2000, 7, 15, 10, 0, 0, 0 };
    m_profile.utcOffsetMinutes = -240;
    auto chart = test::goldenChart();
    chart.utcOffsetMinutes = -240;
    m_request.now = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });
    // Confirms the premise with Qt's zone data before the report is judged; offsetFromUtc answers
    // in seconds.
    const QDateTime nowInNewYork = QDateTime::fromMSecsSinceEpoch(
        m_request.now.time_since_epoch().count(), QTimeZone("America/New_York"));
    ASSERT_EQ(nowInNewYork.offsetFromUtc(), -5 * 3600);
    ASSERT_EQ(nowInNewYork.date(), QDate(2026, 12, 16));

    // A null array means that TZ was not set, so the variable has to be removed afterwards and not
    // set to an empty value.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    const std::string text = build(chart);
    // TZ belongs to the whole process. If it were not put back, later tests in the same run would
    // see Tokyo time.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();

    EXPECT_TRUE(text.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 16 Dec 2026, 08:37 PM\n"))
        << text.substr(0, 80);
    // The dasha lookup gets the full civil time and numerology gets the date, both on New York's
    // clock. Tokyo's would have been 10:37 on the 17th.
    EXPECT_EQ(m_calculations.runningAt, (engine::CivilDateTime { 2026, 12, 16, 20, 37, 0, 0 }));
    EXPECT_EQ(m_engine.numerologyToday, (engine::CivilDate { 2026, 12, 16 }));
    EXPECT_NE(text.find(rule("Varshaphal 2026")), std::string::npos);
}

TEST_F(FullCalculationsText, FollowsTheTwentyFourHourSetting)
{
    m_request.use24HourTime = true;
    const std::string text = build();
    EXPECT_TRUE(text.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 14 Mar 2026, 10:05\n"));
    EXPECT_NE(text.find("Solar return: 17 May 2026, 01:30\n"), std::string::npos);
}
