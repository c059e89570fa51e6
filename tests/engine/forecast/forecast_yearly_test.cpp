/*
 * Checks the sentences and lists a yearly forecast is put together from, against literal expected
 * output. The narrator turns a filled year into a Muntha sentence, Mudda lords for each quarter
 * and saham lines. The free functions join such quarter lines to a transit calendar and pick the
 * key events of the year. Each test builds its own input, so the tests share no state and can run
 * in any order.
 */
#include "engine/forecast/forecast_yearly.h"

#include "engine/timing/varshaphal_sahams.h"

#include <string>
#include <vector>

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// Sets the three fields these tests depend on and leaves the rest of the event at its defaults.
// The default type is the one keyEventLines lists up to twelve of.
TransitEvent yearEvent(
    CivilDate date, std::string description, TransitEventType type = TransitEventType::signIngress)
{
    TransitEvent e;
    e.date = date;
    e.type = type;
    e.description = std::move(description);
    return e;
}

} // namespace

TEST(VarshaphalNarrator, MunthaSummaryWithAndWithoutTajikaYogas)
{
    VarshaphalYear year;
    year.year = 2025;
    year.munthaSign = "Leo";
    year.munthaHouse = 5;
    year.munthaLord = "Sun";
    year.lagnaLord = "Mars";
    const VarshaphalNarrator narrator;
    EXPECT_EQ(narrator.munthaSummary(year),
        "Varshaphal 2025: Muntha in Leo (house 5), lord Sun, Varshesh Mars.");
    // With no yogas the sentence above stops after the Varshesh; a single entry is enough to add
    // the Tajika part.
    year.tajikaYogas = { { "Ithasala Yoga", "Tajika", "", {} } };
    EXPECT_EQ(narrator.munthaSummary(year),
        "Varshaphal 2025: Muntha in Leo (house 5), lord Sun, Varshesh Mars. Tajika yogas: "
        "Ithasala Yoga.");
    // In Hindi word order, with the names from the table of Hindi names.
    EXPECT_EQ(narrator.munthaSummary(year, InterpretationLocale::hi),
        "वर्षफल 2025: मुंथा सिंह राशि में (पाँचवें भाव में), स्वामी सूर्य, वर्षेश मंगल। ताजिक योग: "
        "इत्थशाल योग।");
    EXPECT_EQ(narrator.munthaSummary(year, InterpretationLocale::bilingual),
        narrator.munthaSummary(year) + "\n\n"
            + narrator.munthaSummary(year, InterpretationLocale::hi));
}

// Nine Mudda periods from a solar return on 10 February 2025 (the Vimshottari
// shares of a year: Ketu 7/120 .. Mercury 17/120), with the year before's last
// period up to the return. Every calendar quarter is named, October to
// December too, and a period across two quarters in both.
TEST(VarshaphalNarrator, FourCalendarQuartersNameTheirOverlappingPeriods)
{
    const char* lords[]
        = { "Ketu", "Venus", "Sun", "Moon", "Mars", "Rahu", "Jupiter", "Saturn", "Mercury" };
    const int shares[] = { 7, 20, 6, 10, 7, 18, 16, 19, 17 };
    std::vector<MuddaPeriod> periods { { "Mercury", instantFromCivilUtc({ 2024, 10, 1 }),
        instantFromCivilUtc({ 2025, 2, 10 }), DashaLevel::maha, {} } };
    Instant start = instantFromCivilUtc({ 2025, 2, 10 });
    // The shares add up to 120, so the nine periods fill 365.25 days without a gap. One share is
    // 3.04375 days: Ketu gets 21.3 days and ends on 3 March, Venus 60.9 days and ends on 3 May.
    // The product for Venus passes 6 × 10^13 before the division, so it needs the 64-bit literal.
    for (int i = 0; i < 9; ++i) {
        // A share of 365.25 days, in milliseconds.
        const Instant end
            = start + std::chrono::milliseconds(shares[i] * 86'400'000LL * 36525 / 12000);
        periods.push_back({ lords[i], start, end, DashaLevel::maha, {} });
        start = end;
    }
    const auto lines = VarshaphalNarrator().quarterLines(periods, 2025, OffsetClock::fixed(330));
    // Venus (3 March to 3 May), Mars (20 June to 12 July) and Jupiter (4 September to 23 October)
    // each cross a quarter boundary and so appear twice. Mercury appears twice for another reason:
    // one period is carried over from 2024, the other starts on 20 December.
    EXPECT_EQ(lines,
        (std::vector<std::string> { "Q1: Mudda dasha lords — Mercury, Ketu, Venus",
            "Q2: Mudda dasha lords — Venus, Sun, Moon, Mars",
            "Q3: Mudda dasha lords — Mars, Rahu, Jupiter",
            "Q4: Mudda dasha lords — Jupiter, Saturn, Mercury" }));
    // Without periods the four lines remain, with a dash where the lords would stand.
    EXPECT_EQ(VarshaphalNarrator().quarterLines({}, 2025, OffsetClock::fixed(330)).size(), 4U);
    EXPECT_EQ(VarshaphalNarrator().quarterLines({}, 2025, OffsetClock::fixed(330))[3],
        "Q4: Mudda dasha lords — —");
}

TEST(VarshaphalNarrator, SahamLinesOfTheFirstSix)
{
    // Annual ascendant at 10°, Sun at 100°: Punya falls in Cancer, the fourth house.
    VedicChart annual = velari::test::chartWith(10.0, { { Planet::sun, 100.0 } });
    VarshaphalYear year;
    // The sahams come from the real calculator, so its output order matters here too: Punya has to
    // be the first entry.
    year.sahams = SahamCalculator().sahams(annual);
    const auto lines = VarshaphalNarrator().sahamLines(year);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines.front(), "Punya in Cancer (house 4): Merit and fortune.");
}

TEST(ForecastQuarters, EventsFallInTheirCalendarQuarter)
{
    // 1 April opens the second quarter and 31 December closes the fourth, so both edges of a
    // quarter are covered. The third quarter gets no event.
    TransitCalendar calendar { 2025,
        { yearEvent({ 2025, 2, 10 }, "February event"), yearEvent({ 2025, 4, 1 }, "April event"),
            yearEvent({ 2025, 12, 31 }, "December event") },
        {} };
    const auto quarters = forecastQuarters({ "Q1", "Q2", "Q3", "Q4" }, calendar);
    ASSERT_EQ(quarters.size(), 4U);
    EXPECT_EQ(quarters[0].eventLines, std::vector<std::string> { "February event" });
    EXPECT_EQ(quarters[1].eventLines, std::vector<std::string> { "April event" });
    EXPECT_TRUE(quarters[2].eventLines.empty());
    EXPECT_EQ(quarters[3].eventLines, std::vector<std::string> { "December event" });
    // The vector is indexed from 0, the quarter number counts from 1.
    EXPECT_EQ(quarters[3].quarter, 4);

    TransitCalendar busy { 2025, {}, {} };
    // Eight events in one quarter, of which five lines are kept.
    for (int d = 1; d <= 8; ++d)
        busy.events.push_back(yearEvent({ 2025, 1, d }, "January " + std::to_string(d)));
    EXPECT_EQ(forecastQuarters({ "Q1" }, busy).front().eventLines.size(), 5U);
}

TEST(KeyEventLines, SadeSatiFirstThenTwelveIngresses)
{
    TransitCalendar calendar { 2025, {}, {} };
    for (int d = 1; d <= 20; ++d)
        calendar.events.push_back(yearEvent({ 2025, 3, d }, "ingress " + std::to_string(d)));
    // If a retrograde station took one of the twelve places, the last line would be ingress 11
    // instead of ingress 12.
    calendar.events.insert(calendar.events.begin() + 1,
        yearEvent({ 2025, 3, 1 }, "Saturn turns retrograde", TransitEventType::retrogradeStart));
    calendar.sadeSatiEvents = { yearEvent(
        { 2025, 11, 1 }, "Sade Sati peak begins", TransitEventType::sadeSatiPhaseChange) };
    const auto lines = keyEventLines(calendar);
    // One Sade Sati line plus twelve of the twenty ingresses. The November line leads the March
    // ones, so the list as a whole is not in date order.
    ASSERT_EQ(lines.size(), 13U);
    EXPECT_EQ(lines.front(), "2025-11-01: Sade Sati peak begins");
    EXPECT_EQ(lines[1], "2025-03-01: ingress 1");
    EXPECT_EQ(lines.back(), "2025-03-12: ingress 12");
}
