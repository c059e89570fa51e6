/*
 * Checks the separate text reports for yearly forecast, matching, numerology and Lal Kitab, and
 * one row of the match CSV. Most tests pass a prepared result and a TextFrame, which carries the
 * time, the footer switch and optionally a clock, to one report function and compare the returned
 * string. Some compare the full text; others look at its start, its end or a passage, to show
 * which parts go when data is missing. The last two tests run the real matching engine, so they
 * cover its wording together with the report's.
 */
#include "reports/text/result_texts.h"

#include "engine/matching/match_insights_engine.h"
#include "reports/csv/csv_exports.h"
#include "tests/engine/strength/chart_fixture.h"

#include "tests/app/sample_profiles.h"
#include "tests/reports/text/fake_text_engine.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::reports;

namespace {

// The fixed civil time prints as "14 Mar 2026, 10:05 AM" and keeps the expected texts the same on
// any day. The last flag turns on the closing "Generated with Velari", and NoFooter differs in
// that flag alone.
const TextFrame Frame { { 2026, 3, 14, 10, 5, 0, 0 }, false, true };
const TextFrame NoFooter { { 2026, 3, 14, 10, 5, 0, 0 }, false, false };

// The verdict follows from the points and not from the dosha flag: 0 gives Incompatible, and
// anything else, such as 4.5 of 6, gives Compatible. Details and an explanation left empty are
// expected to leave no line in the report.
engine::KootaScore koota(std::string name, int max, double points, bool dosha,
    std::string detailA = {}, std::string detailB = {}, std::string explanation = {})
{
    engine::KootaScore k;
    k.name = std::move(name);
    k.maxPoints = max;
    k.points = points;
    k.isDosha = dosha;
    k.verdict = points == 0 ? "Incompatible" : "Compatible";
    k.detailA = std::move(detailA);
    k.detailB = std::move(detailB);
    k.explanation = std::move(explanation);
    return k;
}

// The argument goes into totalScore alone. The three kootas add up to 1 + 0 + 4.5 = 5.5, so a
// report that summed them instead of printing the given total would not show 24.5.
engine::MatchInsights match(double total)
{
    engine::MatchInsights m;
    m.totalScore = total;
    m.verdict = "A workable match.";
    auto& a = m.profileA;
    a.lagnaSign = "Aries";
    a.lagnaLord = "Mars";
    a.lagnaElement = "Fire";
    a.moonSign = "Taurus";
    a.moonElement = "Earth";
    a.moonNakshatra = "Rohini";
    a.moonPada = 2;
    a.marsHouse = 8;
    a.isManglik = true;
    a.venusSign = "Pisces";
    a.venusHouse = 12;
    a.venusDignity = "Exalted";
    a.seventhSign = "Libra";
    a.seventhLord = "Venus";
    a.seventhLordHouse = 12;
    a.seventhOccupants = { "Mercury", "Sun" };
    a.mahaLord = "Rahu";
    a.antarLord = "Venus";
    auto& b = m.profileB; // Jupiter and Venus missing, no dasha, no Manglik
    b.lagnaSign = "Leo";
    b.lagnaLord = "Sun";
    b.lagnaElement = "Fire";
    b.moonSign = "Cancer";
    b.moonElement = "Water";
    b.moonNakshatra = "Pushya";
    b.moonPada = 3;
    b.marsHouse = 3;
    b.seventhSign = "Aquarius";
    b.seventhLord = "Saturn";
    b.seventhLordHouse = 7;
    m.moonRows = { { "Nakshatra", "Rohini", "Pushya", "friendly" } };
    m.seventhLords.summary = "Both 7th lords are friends.";
    m.karakas.summary = "Venus well placed.";
    m.manglikSummary = "A is Manglik; B is not.";
    // Where the flag is false the report prints "clear" and leaves the house out, so the 7 given
    // for the Moon check does not appear.
    m.manglikChecksA = { { "From Lagna", true, 8, "" }, { "From Moon", false, 7, "" } };
    m.manglikChecksB = { { "From Lagna", false, 3, "" } };
    m.rajjuText = "No Rajju dosha.";
    // An empty summary still takes up its line, which shows as a blank line under the Navamsha
    // heading.
    m.navamsha.summary = "";
    m.navamsha.venusA = "Leo";
    m.navamsha.venusB = "—";
    m.navamsha.seventhLordA = "Saturn";
    m.navamsha.seventhLordB = "Mars";
    m.navamshaMoonLine = "Navamsha Moon: Cancer / Virgo";
    m.navamshaLagnaLine = "Same Navamsha Lagna (Leo)";
    // Three shapes of koota: one with all its texts, one with 0 points and the dosha mark, and one
    // with a fractional score.
    m.kootas = { koota("Varna", 1, 1, false, "Vaishya", "Kshatriya", "Work styles agree."),
        koota("Nadi", 8, 0, true, "", "", ""), koota("Gana", 6, 4.5, false) };
    m.kootaDoshaLines = { "Nadi dosha — same nadi." };
    m.insights = { { engine::MatchInsightType::caution, "Nadi", "Same nadi." } };
    m.advice = { "Consult about Nadi." };
    return m;
}

} // namespace

TEST(YearlyForecastText, FooterOnAndOffAndABlankName)
{
    const std::string text = yearlyForecastText(test::goldenForecast(), 2026, "  Asha Rao ", Frame);
    EXPECT_TRUE(text.starts_with("VELARI — YEARLY FORECAST 2026\nGenerated: 14 Mar 2026, 10:05 "
                                 "AM\nFor: Asha Rao\n\nVarshaphal 2026:"));
    EXPECT_TRUE(text.ends_with("• 02/01/2026 · Mars: Mars event 2\n\nGenerated with Velari\n"));

    // A name made of spaces counts as no name: the "For" line goes, and one blank line remains
    // between the header and the summary.
    const std::string blank = yearlyForecastText(test::goldenForecast(), 2026, "   ", NoFooter);
    EXPECT_TRUE(blank.starts_with(
        "VELARI — YEARLY FORECAST 2026\nGenerated: 14 Mar 2026, 10:05 AM\n\nVarshaphal 2026:"));
    EXPECT_TRUE(blank.ends_with("• 02/01/2026 · Mars: Mars event 2\n"));
}

TEST(YearlyForecastText, ListsFiftyCalendarEventsAndCountsTheRest)
{
    // Exactly 50 events still fit, so the list is complete and no remainder line follows.
    const std::string fifty = yearlyForecastText(test::goldenForecast(50), 2026, "A", NoFooter);
    EXPECT_NE(fifty.find("Transit calendar (50 events):\n"), std::string::npos);
    EXPECT_TRUE(fifty.ends_with("Mars: Mars event 50\n"));
    EXPECT_EQ(fifty.find("… and"), std::string::npos);

    // The heading counts all 51 events, the list stops at the 50th, and the last line gives the
    // difference of 1.
    const std::string more = yearlyForecastText(test::goldenForecast(51), 2026, "A", NoFooter);
    EXPECT_NE(more.find("Transit calendar (51 events):\n"), std::string::npos);
    EXPECT_TRUE(more.ends_with("Mars: Mars event 50\n… and 1 more\n"));
    EXPECT_EQ(more.find("Mars event 51"), std::string::npos);
}

// The date of a UTC instant in a zone, by Qt's time-zone data.
std::string zoneDate(const engine::CivilDateTime& utc, const char* zone)
{
    // Works out the expected date with Qt alone, independently of the ZoneClock under test. The
    // seconds are dropped, which does not affect the date.
    const QDateTime at(
        QDate(utc.year, utc.month, utc.day), QTime(utc.hour, utc.minute), QTimeZone::utc());
    return at.toTimeZone(QTimeZone(zone))
        .date()
        .toString(QStringLiteral("dd/MM/yyyy"))
        .toStdString();
}

TEST(YearlyForecastText, MuddaPeriodsAreDatedOnTheKundlisClock)
{
    // 19:50 UTC is past midnight in New Delhi; 02:00 UTC is the evening
    // before in New York (EDT).
    const engine::CivilDateTime lateUtc { 2026, 5, 17, 19, 50, 0, 0 };
    const engine::CivilDateTime earlyUtc { 2026, 6, 4, 2, 0, 0, 0 };
    const struct {
        const char* zone;
        int fallbackMinutes;
    } cases[] = { { "Asia/Kolkata", 330 }, { "America/New_York", -240 }, { "UTC", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        engine::YearlyForecast f;
        f.varshaphal.muddaPeriods = { { "Sun", engine::instantFromCivilUtc(lateUtc),
            engine::instantFromCivilUtc(earlyUtc) } };
        TextFrame frame = NoFooter;
        frame.clock = app::ZoneClock(c.zone, c.fallbackMinutes);
        const std::string text = yearlyForecastText(f, 2026, "", frame);
        // India moves the first date on, as 19:50 + 5:30 is 01:20 on 18 May; New York moves the
        // second one back, as 02:00 - 4:00 is 22:00 on 3 June. A report that ignored the clock and
        // stayed on UTC would fail both cases.
        EXPECT_NE(text.find("• Sun: " + zoneDate(lateUtc, c.zone) + " – "
                      + zoneDate(earlyUtc, c.zone) + "\n"),
            std::string::npos)
            << text;
    }
    // These literals pin the helper itself. Without them the loop would accept dates on which Qt
    // and the report agreed even if neither had shifted them.
    EXPECT_EQ(zoneDate(lateUtc, "Asia/Kolkata"), "18/05/2026");
    EXPECT_EQ(zoneDate(earlyUtc, "America/New_York"), "03/06/2026");
}

TEST(YearlyForecastText, LeavesOutEmptyLists)
{
    engine::YearlyForecast f;
    // The summary is the one part filled in. The exact comparison shows that an empty list takes
    // its heading with it and leaves no extra blank line.
    f.munthaSummary = "Varshaphal 2026.";
    const std::string text = yearlyForecastText(f, 2026, "", NoFooter);
    EXPECT_EQ(text,
        "VELARI — YEARLY FORECAST 2026\nGenerated: 14 Mar 2026, 10:05 AM\n\nVarshaphal 2026.\n");
}

TEST(MatchReportText, WritesThePartnersComparisonsAndBreakdown)
{
    auto a = app::testing::sampleProfile("a", "Asha");
    auto b = app::testing::sampleProfile("b", "Ravi");
    b.birthDateTime = { 1988, 11, 2, 18, 45, 0, 0 };
    const auto chartA = test::goldenChart();
    auto chartB = test::goldenChart();
    // 130 / 30 is 4.33, so this ascendant falls in the fifth sign, Leo. The D1 reference reads the
    // charts while the partner profiles read the insights, which is why Ravi's Moon is Cancer in
    // one place and Taurus in the other.
    chartB.houses.ascendant = 130.0;
    const std::string text = matchReportText(chartA, chartB, a, b, match(24.5), Frame);
    // 24.5 / 36 is 68.06 percent, printed as 68.1%. Ravi has no dasha and no planets in the 7th,
    // so those two lines are absent, whereas a planet without data keeps its line with dashes and
    // H0.
    const std::string expected = "VELARI HOROSCOPE MATCH\n"
                                 "Time intelligence for life & decisions\n"
                                 "Generated: 14 Mar 2026, 10:05 AM\n"
                                 "\n"
                                 "Person A: Asha · 17 May 1990, 06:30 AM\n"
                                 "Person B: Ravi · 02 Nov 1988, 06:45 PM\n"
                                 "\n"
                                 "Total score: 24.5 / 36\n"
                                 "Percentage: 68.1%\n"
                                 "Verdict: Very Good Match\n"
                                 "A workable match.\n"
                                 "\n"
                                 "— Partner profiles —\n"
                                 "Asha:\n"
                                 "  Lagna: Aries (Mars) · Fire\n"
                                 "  Moon: Taurus (Earth) · Rohini P2\n"
                                 "  Venus: Pisces H12 · Exalted\n"
                                 "  Jupiter: — H0 · —\n"
                                 "  Mars: H8 (Manglik)\n"
                                 "  7th: Libra (Venus) lord in H12\n"
                                 "  Planets in 7th: Mercury, Sun\n"
                                 "  Dasha: Rahu / Venus\n"
                                 "Ravi:\n"
                                 "  Lagna: Leo (Sun) · Fire\n"
                                 "  Moon: Cancer (Water) · Pushya P3\n"
                                 "  Venus: — H0 · —\n"
                                 "  Jupiter: — H0 · —\n"
                                 "  Mars: H3\n"
                                 "  7th: Aquarius (Saturn) lord in H7\n"
                                 "\n"
                                 "— Moon matrix —\n"
                                 "Nakshatra: Rohini / Pushya — friendly\n"
                                 "\n"
                                 "— 7th house —\n"
                                 "Both 7th lords are friends.\n"
                                 "\n"
                                 "— Marriage karakas —\n"
                                 "Venus well placed.\n"
                                 "\n"
                                 "— Manglik —\n"
                                 "A is Manglik; B is not.\n"
                                 "  A From Lagna: H8\n"
                                 "  A From Moon: clear\n"
                                 "  B From Lagna: clear\n"
                                 "\n"
                                 "— Rajju —\n"
                                 "No Rajju dosha.\n"
                                 "\n"
                                 "— Navamsha (D9) —\n"
                                 "\n"
                                 "D9 Moon: Navamsha Moon: Cancer / Virgo\n"
                                 "D9 Lagna: Same Navamsha Lagna (Leo)\n"
                                 "D9 Venus: Leo / —\n"
                                 "D9 7th lord: Saturn / Mars\n"
                                 "\n"
                                 "— Koota doshas —\n"
                                 "• Nadi dosha — same nadi.\n"
                                 "\n"
                                 "— Key insights —\n"
                                 "• [caution] Nadi: Same nadi.\n"
                                 "\n"
                                 "— Ashtakoota breakdown —\n"
                                 "Varna: 1/1\n"
                                 "  A: Vaishya\n"
                                 "  B: Kshatriya\n"
                                 "  Compatible\n"
                                 "  → Work styles agree.\n"
                                 "Nadi: 0/8 (DOSHA)\n"
                                 "  Incompatible\n"
                                 "Gana: 4.5/6\n"
                                 "  Compatible\n"
                                 "\n"
                                 "— Recommendations —\n"
                                 "• Consult about Nadi.\n"
                                 "\n"
                                 "— D1 reference —\n"
                                 "Lagna: Aries / Leo\n"
                                 "Moon: Taurus (Rohini) / Taurus (Rohini)\n"
                                 "\n"
                                 "Generated with Velari\n";
    EXPECT_EQ(text, expected);
}

TEST(MatchReportText, VerdictBandsCompareAsAtLeast)
{
    struct Case {
        double total;
        const char* percentage;
        const char* verdict;
    };
    // 27.5 would reach 28 if it were rounded first, so it shows that the unrounded score is
    // compared. 18 and 12 are exactly a half and a third of 36 and already count as Good and
    // Average, while 11 falls below the last band.
    const Case cases[] = { { 28, "Percentage: 77.8%", "Verdict: Excellent Match" },
        { 27.5, "Percentage: 76.4%", "Verdict: Very Good Match" },
        { 27, "Percentage: 75.0%", "Verdict: Very Good Match" },
        { 18, "Percentage: 50.0%", "Verdict: Good Match" },
        { 12, "Percentage: 33.3%", "Verdict: Average Match" },
        { 11, "Percentage: 30.6%", "Verdict: Needs Consideration" } };
    const auto a = app::testing::sampleProfile("a", "A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const std::string text
            = matchReportText(std::nullopt, std::nullopt, a, a, match(c.total), Frame);
        EXPECT_NE(
            text.find(std::string(c.percentage) + "\n" + c.verdict + "\n"), std::string::npos);
    }
}

TEST(MatchReportText, WithoutChartsEndsAfterTheRecommendations)
{
    const auto a = app::testing::sampleProfile("a", "A");
    auto m = match(20);
    // One chart is not enough for the D1 reference, which sets two side by side, so the section is
    // left out just as it is when both are absent.
    const std::string text = matchReportText(test::goldenChart(), std::nullopt, a, a, m, NoFooter);
    EXPECT_TRUE(text.ends_with("— Recommendations —\n• Consult about Nadi.\n"));
    // With no advice the Recommendations heading goes as well, and the koota breakdown becomes the
    // end of the text.
    m.advice.clear();
    EXPECT_TRUE(matchReportText(std::nullopt, std::nullopt, a, a, m, NoFooter)
                    .ends_with("Gana: 4.5/6\n  Compatible\n"));
    // A chart without a Moon leaves out the Moon line of the reference.
    const std::string noMoon
        = matchReportText(test::goldenChart(), test::goldenChart(false), a, a, m, NoFooter);
    // The first chart has a Moon and the second has none. The line is dropped for both partners
    // instead of being half filled.
    EXPECT_TRUE(noMoon.ends_with("— D1 reference —\nLagna: Aries / Aries\n"));
}

TEST(NumerologyText, WritesTheNumbersNarrativeAndDigits)
{
    // The chosen system decides the "Name number" line, while the Chaldean and Pythagorean lines
    // below it appear with either choice. The spaces around the name are trimmed.
    const std::string text = numerologyText(
        test::goldenNumerology(), " Asha Rao ", engine::NumerologySystem::chaldean, Frame);
    EXPECT_EQ(text,
        "VELARI — NUMEROLOGY\n"
        "Generated: 14 Mar 2026, 10:05 AM\n"
        "Name: Asha Rao\n"
        "\n"
        "Destiny 7 (The Seeker)\n"
        "Birth day number: 17\n"
        "Name number (Chaldean): 3\n"
        "Chaldean name: 3\n"
        "Pythagorean name: 8\n"
        "Lucky: Monday · Cat's eye · Violet\n"
        "\n"
        "Destiny: Inner search.\n"
        "Personality: Quiet.\n"
        "Soul urge: Calm.\n"
        "Birth day: Born on 17.\n"
        "Name numbers: Both agree.\n"
        "Strengths: Depth.\n"
        "Challenges: Doubt.\n"
        "Career: Research.\n"
        "Relationships: Loyal.\n"
        "Health: Rest.\n"
        "Advice: Meditate.\n"
        "Lo Shu: Mind plane strong.\n"
        "Missing digits: Missing digits: 3, 6. These are life lessons to develop consciously.\n"
        "  • 3: expression\n"
        "  • 6: care\n"
        "Repeated digits: No repeated digits.\n"
        "\n"
        "Generated with Velari\n");
}

TEST(NumerologyText, ABlankNameAndANameWithoutLatinLetters)
{
    // Two separate gaps: a blank name drops the Name line, while name numbers that could not be
    // worked out keep their three lines with a dash.
    const std::string text = numerologyText(
        test::goldenNumerology(false), "  ", engine::NumerologySystem::pythagorean, NoFooter);
    EXPECT_TRUE(
        text.starts_with("VELARI — NUMEROLOGY\nGenerated: 14 Mar 2026, 10:05 AM\n\nDestiny 7"));
    EXPECT_NE(text.find("\nName number (Pythagorean): —\nChaldean name: —\nPythagorean name: —\n"),
        std::string::npos);
    EXPECT_TRUE(text.ends_with("Repeated digits: No repeated digits.\n"));
}

TEST(LalKitabText, WritesPlacementsDebtsAndRemedies)
{
    // Matru Rin is not active, so it shows neither the mark nor a cause, just its description. The
    // Lagna line is why the report takes a chart beside the analysis.
    EXPECT_EQ(lalKitabText(test::goldenLalKitab(), test::goldenChart(), Frame),
        "VELARI — LAL KITAB\n"
        "Generated: 14 Mar 2026, 10:05 AM\n"
        "Lagna (D1): Aries\n"
        "\n"
        "Planet placements:\n"
        "• Sun · House 5 · Leo\n"
        "  Children and learning\n"
        "\n"
        "Debts (Rin):\n"
        "• Pitru Rin [ACTIVE]\n"
        "  Serve elders.\n"
        "  Cause: Sun with Saturn\n"
        "• Matru Rin\n"
        "  Mother's debt.\n"
        "\n"
        "Planet remedies:\n"
        "• Sun in house 5\n"
        "  Offer water to the Sun.\n"
        "\n"
        "Debt remedies:\n"
        "• Pitru Rin: Feed crows.\n"
        "\n"
        "Generated with Velari\n");
    // Clearing both remedy lists takes their headings away too, so the text ends at the last debt.
    engine::LalKitabAnalysis bare = test::goldenLalKitab();
    bare.sevaRemedies.clear();
    bare.debtRemedies.clear();
    EXPECT_TRUE(lalKitabText(bare, test::goldenChart(), NoFooter).ends_with("  Mother's debt.\n"));
}

namespace {

// Two Rohini Moons in padas 1 and 4: the same nadi, its dosha cancelled.
engine::MatchInsights rohiniPair()
{
    using engine::testing::ChartBuilder;
    // Rohini runs from 40° to 53°20′ and a pada covers 3°20′. A Moon at 41° is therefore in the
    // first pada, up to 43°20′, and one at 51° in the fourth, which starts at 50°.
    const auto chart
        = [](double moon) { return ChartBuilder(15).planet(engine::Planet::moon, moon).build(); };
    // The insights come from the real engine here, not from the prepared match above. The moment
    // of analysis is fixed, so the result does not depend on the day of the run.
    return engine::MatchInsightsEngine().analyse(chart(41), chart(51), { 1995, 3, 10, 8, 30 },
        { 1992, 11, 2, 21, 15 }, engine::instantFromCivilUtc({ 2026, 12, 16, 12 }));
}

} // namespace

TEST(MatchReportText, ARohiniPairNamesTheNadiCancellation)
{
    const auto a = app::testing::sampleProfile("a", "Asha");
    const std::string text
        = matchReportText(std::nullopt, std::nullopt, a, a, rohiniPair(), NoFooter);
    // The newline directly after 8/8 rules out a dosha mark: the pair shares its nadi and still
    // gets full points.
    EXPECT_NE(text.find("Nadi: 8/8\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("  Same nadi (Antya), cancelled: both Moons in Rohini, in different padas.\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("  → Both share Antya (Kapha) nadi, cancelled: both Moons in Rohini"),
        std::string::npos);
    // Two different nadis also score 8, so the wording for that case must not appear beside a
    // cancelled dosha.
    EXPECT_EQ(text.find("Different nadi"), std::string::npos) << text;
    EXPECT_EQ(text.find("are different"), std::string::npos) << text;
}

TEST(MatchCsvText, ARohiniPairNamesTheNadiCancellation)
{
    const std::string csv = matchCsvText("Asha", "Ravi", rohiniPair());
    // The verdict contains commas, which would split it into extra columns without the quotes. The
    // fields are name, maximum, both details, points, dosha, verdict and explanation; the search
    // stops inside the explanation, so its ending is left open.
    EXPECT_NE(csv.find("Nadi,8,\"Antya (Kapha) (Rohini P1)\",\"Antya (Kapha) (Rohini P4)\",8,false,"
                       "\"Same nadi (Antya), cancelled: both Moons in Rohini, in different "
                       "padas.\",\"Both share Antya (Kapha) nadi, cancelled:"),
        std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("Different nadi"), std::string::npos) << csv;
}
