/*
 * Checks the helpers that choose and word the sentences of a forecast, without any ephemeris.
 * Small builders make life areas, transit events and dasha periods by hand, so each expected
 * string follows from a few visible fields. Most texts are tried in English and Hindi, and the
 * bilingual form is expected to be the two joined by a blank line. Calendar helpers are tested
 * beside them, because week bounds and date ranges decide which event lines a forecast shows.
 */
#include "engine/forecast/forecast_texts.h"

#include "engine/forecast/forecast_period.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// The position of a score decides its area, since the counter is cast to the LifeArea enum. Scores
// must therefore be listed in enum order, career first.
std::vector<LifeAreaInsight> areasWithScores(std::initializer_list<int> scores)
{
    std::vector<LifeAreaInsight> areas;
    int i = 0;
    for (int score : scores) {
        LifeAreaInsight area;
        area.area = static_cast<LifeArea>(i++);
        area.score = score;
        area.text = "Weak showing of the strong word"; // keywords must not matter
        areas.push_back(area);
    }
    return areas;
}

// Planet, sign, houses and phase keep their defaults; a test that needs the Hindi wording has to
// fill them in afterwards.
TransitEvent event(
    CivilDate date, std::string description, TransitEventType type = TransitEventType::signIngress)
{
    TransitEvent e;
    e.date = date;
    e.type = type;
    e.description = std::move(description);
    return e;
}

DashaPeriod yoginiPeriod(const char* lord, CivilDateTime start, CivilDateTime end)
{
    return { lord, start, end, DashaLevel::maha, std::nullopt, std::nullopt };
}

} // namespace

TEST(StrongestLifeArea, RanksByTheInsightsScoresNotByWords)
{
    const auto areas = areasWithScores({ 0, 1, -1, 2, 0, 0, 0, 0 });
    // The highest score, 2, is at index 3, finance; the lowest, -1, is at index 2, health. True
    // asks for the best area and false for the worst.
    EXPECT_EQ(strongestLifeArea(areas, true)->area, LifeArea::finance);
    EXPECT_EQ(strongestLifeArea(areas, false)->area, LifeArea::health);
    // With no areas there is no winner, so callers must check the optional before using it.
    EXPECT_FALSE(strongestLifeArea({}, true).has_value());
}

TEST(StrongestLifeArea, EqualScoresGiveCareerAsBestAndWorst)
{
    const auto areas = areasWithScores({ 0, 0, 0, 0, 0, 0, 0, 0 });
    // On a tie the earliest entry wins in both directions, so a flat set of scores names career
    // twice.
    EXPECT_EQ(strongestLifeArea(areas, true)->area, LifeArea::career);
    EXPECT_EQ(strongestLifeArea(areas, false)->area, LifeArea::career);
}

TEST(ForecastAdvice, TableRowsAndTheirFallbacks)
{
    EXPECT_EQ(focusAdvice(LifeArea::finance, InterpretationLocale::en),
        "Review expenses; avoid impulsive purchases.");
    EXPECT_EQ(focusAdvice(LifeArea::finance, InterpretationLocale::hi),
        "खर्च की समीक्षा करें; आवेगपूर्ण खरीद से बचें।");
    EXPECT_EQ(dashaThemeAdvice("Ketu", InterpretationLocale::bilingual),
        "Simplify and reflect; spiritual or technical depth rewards you.\n\n"
        "सरल करें और चिंतन करें; आध्यात्मिक या तकनीकी गहराई लाभ देती है।");
    // A lord without a row in the table gets a general sentence with its name inserted, not an
    // empty line.
    EXPECT_EQ(dashaThemeAdvice("ARI", InterpretationLocale::en),
        "Align today's actions with ARI themes.");
    EXPECT_EQ(
        yoginiPeriodTheme("Ulka"), "Saturn discipline — delays, service, and karmic lessons.");
    EXPECT_EQ(yoginiPeriodTheme("Nobody", InterpretationLocale::hi), "Nobody योगिनी अवधि।");
}

TEST(YoginiPeriodTheme, EachYoginiIsReadThroughItsClassicalLord)
{
    struct Lord {
        const char* yogini;
        const char* en;
        const char* hi;
    };
    // Brihat Parashara Hora Shastra's pairing of the Yoginis with the planets.
    constexpr Lord Lords[] = {
        { "Mangala", "Moon", "चंद्र" },
        { "Pingala", "Sun", "सूर्य" },
        { "Dhanya", "Jupiter", "गुरु" },
        { "Bhramari", "Mars", "मंगल" },
        { "Bhadrika", "Mercury", "बुध" },
        { "Ulka", "Saturn", "शनि" },
        { "Siddha", "Venus", "शुक्र" },
        { "Sankata", "Rahu", "राहु" },
    };
    // Each text must open with the planet of its own Yogini and name none of the others, so a row
    // copied from its neighbour or mixing two lords is caught in both languages.
    for (const Lord& lord : Lords) {
        SCOPED_TRACE(lord.yogini);
        const std::string en = yoginiPeriodTheme(lord.yogini, InterpretationLocale::en);
        const std::string hi = yoginiPeriodTheme(lord.yogini, InterpretationLocale::hi);
        EXPECT_TRUE(en.starts_with(lord.en)) << en;
        EXPECT_TRUE(hi.starts_with(lord.hi)) << hi;
        for (const Lord& other : Lords) {
            // The string_view makes this a comparison of characters; comparing the two const char
            // pointers would compare addresses.
            if (std::string_view(other.en) == lord.en) continue;
            EXPECT_EQ(en.find(other.en), std::string::npos) << other.en;
            EXPECT_EQ(hi.find(other.hi), std::string::npos) << other.hi;
        }
    }
}

TEST(RunningYoginiLine, NamesThePeriodAtTheDateAndNoneThatHasEnded)
{
    // The periods touch at 1 January 2023 without a gap, and nothing follows 2027, so a date in
    // 2030 has no running period.
    const std::vector<DashaPeriod> periods {
        yoginiPeriod("Dhanya", { 2020, 1, 1 }, { 2023, 1, 1 }),
        yoginiPeriod("Bhramari", { 2023, 1, 1 }, { 2027, 1, 1 }),
    };
    EXPECT_EQ(runningYoginiLine({ 2024, 6, 1 }, InterpretationLocale::en, periods),
        "Running Yogini: Bhramari. Mars drive — travel, restless energy, and decisive action.");
    EXPECT_EQ(runningYoginiLine({ 2022, 6, 1 }, InterpretationLocale::hi, periods),
        "चल रही योगिनी दशा: धान्या। गुरु कृपा — बुद्धि, भाग्य और धार्मिक विकास।");
    // After the last period, none is running: not the first one again.
    EXPECT_EQ(runningYoginiLine({ 2030, 6, 1 }, InterpretationLocale::en, periods), "");
    // Each language once: the English sentence, a blank line, the Hindi one.
    EXPECT_EQ(runningYoginiLine({ 2024, 6, 1 }, InterpretationLocale::bilingual, periods),
        "Running Yogini: Bhramari. Mars drive — travel, restless energy, and decisive action.\n\n"
        "चल रही योगिनी दशा: भ्रामरी। मंगल की ऊर्जा यात्रा, बेचैनी और निर्णायक कार्य की ओर ले जाती है।");
    // An empty list gives an empty line, just as a date after the last period does.
    EXPECT_EQ(runningYoginiLine({ 2024, 6, 1 }, InterpretationLocale::en, {}), "");
}

TEST(WeekStart, IsTheMondayOfTheIsoWeek)
{
    struct Case {
        CivilDate date;
        CivilDate monday;
    };
    // 29 December 2025 is a Monday; 4 January 2026 the Sunday of that week.
    const Case cases[]
        = { { { 2025, 12, 29 }, { 2025, 12, 29 } }, { { 2025, 12, 31 }, { 2025, 12, 29 } },
              { { 2026, 1, 4 }, { 2025, 12, 29 } }, { { 2024, 3, 1 }, { 2024, 2, 26 } } };
    for (const Case& c : cases) {
        const CivilDateTime start = weekStart(c.date);
        EXPECT_EQ(start.date(), c.monday);
        EXPECT_EQ(start.hour, 0);
    }
}

TEST(ShortWeekdayName, HindiOnlyForTheHindiLocale)
{
    // Weekdays count from Monday as 0 to Sunday as 6.
    EXPECT_EQ(shortWeekdayName(0, InterpretationLocale::hi), "सोम");
    EXPECT_EQ(shortWeekdayName(6, InterpretationLocale::hi), "रवि");
    EXPECT_EQ(shortWeekdayName(0, InterpretationLocale::bilingual), "Mon");
    EXPECT_EQ(shortWeekdayName(3, InterpretationLocale::en), "Thu");
}

TEST(EventLines, DateThenDescription)
{
    EXPECT_EQ(eventLine(event({ 2025, 3, 14 }, "Jupiter enters Gemini")),
        "2025-03-14: Jupiter enters Gemini");
}

// The Hindi line says the event from its planet, sign and houses.
TEST(EventLines, HindiFromTheEventItself)
{
    // Fields that a kind of event does not use stay empty or zero; only the house change fills in
    // both houses.
    struct Case {
        TransitEventType type;
        Planet planet;
        std::string sign;
        int house;
        int previousHouse;
        std::string description;
        std::string hindi;
    };
    const Case cases[] = {
        { TransitEventType::signIngress, Planet::jupiter, "Gemini", 0, 0, "Jupiter enters Gemini",
            "गुरु का मिथुन राशि में प्रवेश" },
        { TransitEventType::retrogradeStart, Planet::saturn, "", 0, 0, "Saturn stations retrograde",
            "शनि वक्री" },
        { TransitEventType::retrogradeEnd, Planet::mercury, "", 0, 0, "Mercury stations direct",
            "बुध मार्गी" },
        { TransitEventType::natalHouseChange, Planet::mars, "", 5, 4,
            "Mars moves to natal house 5 from 4", "मंगल का जन्म कुंडली के चौथे भाव से पाँचवें भाव में प्रवेश" },
        { TransitEventType::sadeSatiPhaseChange, Planet::saturn, "", 0, 0,
            "Sade Sati peak phase begins", "साढ़े साती का मध्य चरण आरंभ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TransitEvent e = event({ 2025, 3, 14 }, c.description, c.type);
        e.planet = c.planet;
        e.sign = c.sign;
        e.natalHouse = c.house;
        e.previousNatalHouse = c.previousHouse;
        // The Hindi sentence takes its phase from this field, not from the English description, so
        // without it the middle phase could not be named.
        if (c.type == TransitEventType::sadeSatiPhaseChange) e.phase = "peak";
        EXPECT_EQ(eventLine(e, InterpretationLocale::en), "2025-03-14: " + c.description);
        EXPECT_EQ(eventLine(e, InterpretationLocale::hi), "2025-03-14: " + c.hindi);
        // Each half is a complete event line, so the date is repeated after the blank line.
        EXPECT_EQ(eventLine(e, InterpretationLocale::bilingual),
            "2025-03-14: " + c.description + "\n\n2025-03-14: " + c.hindi);
    }
}

TEST(SadeSatiTexts, PhaseAndStateInEachLanguage)
{
    EXPECT_EQ(sadeSatiStateLine(true, "peak (over Moon sign)", InterpretationLocale::en),
        "Sade Sati: Active — peak (over Moon sign)");
    // The English phase text serves as the key for the Hindi wording, so changing its spelling in
    // one place would leave the Hindi line untranslated.
    EXPECT_EQ(sadeSatiStateLine(true, "peak (over Moon sign)", InterpretationLocale::hi),
        "साढ़े साती: सक्रिय — मध्य चरण (चंद्र राशि पर शनि)");
    // When Sade Sati is not running the phase argument is left out of the line, so "inactive" does
    // not appear.
    EXPECT_EQ(
        sadeSatiStateLine(false, "inactive", InterpretationLocale::en), "Sade Sati: Not active");
    EXPECT_EQ(
        sadeSatiStateLine(false, "inactive", InterpretationLocale::hi), "साढ़े साती: सक्रिय नहीं");
    EXPECT_EQ(sadeSatiStateLine(false, "inactive", InterpretationLocale::bilingual),
        "Sade Sati: Not active\n\nसाढ़े साती: सक्रिय नहीं");
    EXPECT_EQ(sadeSatiPhaseText("inactive", InterpretationLocale::hi), "सक्रिय नहीं");
    EXPECT_EQ(sadeSatiPhaseText("rising (12th from Moon)", InterpretationLocale::en),
        "rising (12th from Moon)");
    // A phase of no known name stays as it is.
    EXPECT_EQ(sadeSatiPhaseText("none", InterpretationLocale::hi), "none");
}

TEST(EventLines, AWeekAcrossNewYearTakesBothCalendars)
{
    TransitCalendar old { 2025,
        { event({ 2025, 12, 20 }, "too early"),
            event({ 2025, 12, 30 }, "Venus enters Sagittarius") },
        {} };
    TransitCalendar next { 2026,
        { event({ 2026, 1, 2 }, "Mars enters Capricorn"), event({ 2026, 1, 5 }, "too late") }, {} };
    // The event of 20 December falls before the range and that of 5 January one day after it. The
    // two that remain come out in date order because the calendars are passed in year order.
    EXPECT_EQ(eventLinesBetween({ old, next }, { 2025, 12, 29 }, { 2026, 1, 4 }, 5),
        (std::vector<std::string> {
            "2025-12-30: Venus enters Sagittarius", "2026-01-02: Mars enters Capricorn" }));
    // The wider range admits all four events, and the limit cuts them to three.
    EXPECT_EQ(eventLinesBetween({ old, next }, { 2025, 12, 1 }, { 2026, 1, 31 }, 3).size(), 3U);
}

TEST(PerLanguage, ResolvesEachHalfOnce)
{
    // The callback is asked for one language at a time and need not know about the bilingual
    // locale; joining the halves is left to resolve.
    const auto pair = perLanguage(InterpretationLocale::bilingual,
        [](InterpretationLocale l) { return l == InterpretationLocale::hi ? "हिन्दी" : "English"; });
    EXPECT_EQ(pair.resolve(InterpretationLocale::bilingual), "English\n\nहिन्दी");
    // For a single language, resolve returns that text alone with no blank line or empty half.
    const auto single = perLanguage(InterpretationLocale::hi,
        [](InterpretationLocale l) { return l == InterpretationLocale::hi ? "हिन्दी" : "English"; });
    EXPECT_EQ(single.resolve(InterpretationLocale::hi), "हिन्दी");
}

TEST(ForecastDates, BadDatesAndOffsetsAreRejected)
{
    // 30 February must be refused, not rolled over into March.
    EXPECT_THROW(requireForecastDate({ 2025, 2, 30 }, OffsetClock::fixed(0)), CalculationException);
    // 900 minutes is fifteen hours ahead of UTC, beyond any civil time zone. The date itself is
    // valid, so the offset alone causes the error.
    EXPECT_THROW(
        requireForecastDate({ 2025, 1, 1 }, OffsetClock::fixed(15 * 60)), CalculationException);
    EXPECT_NO_THROW(requireForecastDate({ 2025, 1, 1 }, OffsetClock::fixed(330)));
}
