/*
 * Pins the wording and order of the texts on the dashboard cards, which are made by free functions
 * from engine results and need no widget. The tests build small results by hand, pass them through
 * the functions and compare whole strings, so a changed separator or line break fails too. They
 * also cover the choices behind the texts: which transit is the highlight, which period is
 * running, which calendar days are still to come, and how English and Hindi are joined.
 */
#include "screens/home/dashboard/home_card_texts.h"

#include "engine/forecast/forecast_daily.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;

namespace {

// Fills the planet, sign, house and aspects and leaves the other fields at their defaults, so the
// texts tested below can depend on these four alone.
engine::TransitPosition position(engine::Planet planet, const std::string& sign, int house,
    std::vector<engine::TransitAspect> aspects = {})
{
    engine::TransitPosition p;
    p.planet = planet;
    p.sign = sign;
    p.houseFromLagna = house;
    p.aspects = std::move(aspects);
    return p;
}

engine::Panchang samplePanchang()
{
    engine::Panchang p;
    p.date = { 2026, 12, 16 };
    p.weekday = "Wednesday";
    p.tithi.number = 7;
    p.tithi.isShukla = true;
    p.tithi.name = "Saptami";
    p.yoga = "Siddhi";
    p.karana = "Vanija";
    p.nakshatra = "Shatabhisha";
    p.pada = 3;
    p.hinduMonth = "Margashirsha";
    p.ritu = "Hemanta";
    // Given in UTC on purpose: the copy test expects it on the city's clock, so a text that
    // skipped the conversion would show 01:50.
    p.sunrise = engine::instantFromCivilUtc({ 2026, 12, 16, 1, 50, 0, 0 });
    return p;
}

} // namespace

TEST(HomeTexts, CountsAndHeadingsReadAsTheDashboardShowsThem)
{
    EXPECT_EQ(kundliCountText(0), "0 kundlis");
    EXPECT_EQ(kundliCountText(1), "1 kundli");
    EXPECT_EQ(kundliCountText(2), "2 kundlis");
    // With no kundlis at all the counts are dropped. A search that matches none of seven keeps
    // them, which tells the two cases apart.
    EXPECT_EQ(recentKundlisHeading(0, 0), "Recent kundlis");
    EXPECT_EQ(recentKundlisHeading(5, 7), "Recent kundlis (5 of 7)");
    EXPECT_EQ(recentKundlisHeading(0, 7), "Recent kundlis (0 of 7)");
}

TEST(HomeTexts, ARetryHintFollowsTheReasonAsASentence)
{
    // The rule behind the cases: trailing spaces go, then a full stop is added unless the text
    // already ends in one, in a question or exclamation mark, or in the Hindi danda. An empty
    // reason leaves the hint alone, with no stray stop or space.
    const struct {
        const char* error;
        const char* shown;
    } cases[] = {
        { "Jyotish init failed: no documents folder",
            "Jyotish init failed: no documents folder. Click to retry." },
        { "Something went wrong. Please try again.",
            "Something went wrong. Please try again. Click to retry." },
        { "Is the disk full?", "Is the disk full? Click to retry." },
        { "Cannot start!", "Cannot start! Click to retry." },
        { "Jyotish init failed: no folder  ", "Jyotish init failed: no folder. Click to retry." },
        { "गणना नहीं हो सकी।", "गणना नहीं हो सकी। Click to retry." },
        { "", "Click to retry." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(withRetryHint(QString::fromUtf8(c.error)), QString::fromUtf8(c.shown));
    }
}

TEST(HomeTexts, TheHighlightIsTheStrongestAspectElseSaturnElseTheFirstPosition)
{
    const auto moon = position(engine::Planet::moon, "Taurus", 2);
    const auto saturn = position(engine::Planet::saturn, "Aquarius", 7);
    // Mars in Leo casts its 4th drishti on a Moon in Scorpio.
    const auto aspecting
        = position(engine::Planet::mars, "Leo", 5, { { engine::Planet::moon, 4 } });
    // The aspect wins although it stands last in the list. Without it Saturn wins over the Moon
    // before it, and without Saturn the first position is taken. No positions give no highlight.
    EXPECT_EQ(
        transitHighlight({ moon, saturn, aspecting }), "Mars aspects your Moon (4th drishti)");
    EXPECT_EQ(transitHighlight({ moon, saturn, aspecting }, engine::InterpretationLocale::hi),
        "मंगल की आपके चंद्र पर चतुर्थ दृष्टि");
    EXPECT_EQ(transitHighlight({ moon, saturn }), "Saturn in Aquarius (H7)");
    EXPECT_EQ(transitHighlight({ moon }), "Moon in Taurus (H2)");
    EXPECT_EQ(transitHighlight({}), std::nullopt);
}

TEST(HomeTexts, TransitLinesFollowMoonSaturnJupiterMarsAndTheCopyHoldsThemAll)
{
    // The Sun is given but gets no line, and the input runs Moon, Mars, Jupiter, Saturn, so the
    // expected order cannot come from copying the input.
    const std::vector<engine::TransitPosition> positions { position(engine::Planet::sun,
                                                               "Sagittarius", 10),
        position(engine::Planet::moon, "Aquarius", 12),
        position(engine::Planet::mars, "Scorpio", 9),
        position(engine::Planet::jupiter, "Cancer", 5),
        position(engine::Planet::saturn, "Pisces", 1) };
    const std::vector<std::string> lines = transitLinesOf(positions);
    EXPECT_EQ(lines,
        (std::vector<std::string> { "Moon: Aquarius · H12", "Saturn: Pisces · H1",
            "Jupiter: Cancer · H5", "Mars: Scorpio · H9" }));

    TransitSummary summary;
    summary.highlight = "Saturn in Pisces (H1)";
    // The phase brings its own brackets and is put in brackets again, hence the doubled closing
    // bracket in the expected copy.
    summary.sadeSatiLine = sadeSatiLineOf({ true, "peak (over Moon sign)", 1 });
    summary.transitLines = lines;
    // All three of these lines must reach the copied text, after the transit lines and in their
    // given order.
    summary.gocharLines = { "Moon: a", "Sun: b", "Mars: c" };
    EXPECT_EQ(transitCopyText(summary),
        "Today's Transits\nHighlight: Saturn in Pisces (H1)\n"
        "Sade Sati: Active (peak (over Moon sign))\nMoon: Aquarius · H12\nSaturn: Pisces · H1\n"
        "Jupiter: Cancer · H5\nMars: Scorpio · H9\nMoon: a\nSun: b\nMars: c\n");
    EXPECT_EQ(sadeSatiLineOf({}), "Sade Sati: Not active");
}

TEST(HomeTexts, PanchangLinesAndCopyUseTheCityClock)
{
    PanchangSummary summary;
    summary.panchang = samplePanchang();
    summary.city.name = "New Delhi";
    summary.city.latitude = 28.6139;
    summary.city.longitude = 77.2090;
    summary.city.timeZone = "Asia/Kolkata";
    // 330 is the zone's offset in minutes: 5 hours 30 east of UTC.
    summary.clock = app::ZoneClock("Asia/Kolkata", 330);
    EXPECT_EQ(panchangDayLine(summary.panchang), "Wednesday · Shukla Saptami");
    EXPECT_EQ(panchangMonthLine(summary.panchang), "Margashirsha · Hemanta");
    EXPECT_EQ(panchangLimbsLine(summary.panchang), "Siddhi · Vanija · Shatabhisha P3");
    // 01:50 UTC is 07:20 in New Delhi.
    EXPECT_EQ(panchangCopyText(summary, true),
        "Today's Panchang — New Delhi\nWednesday · Shukla Saptami\nMargashirsha · Hemanta\n"
        "Siddhi · Vanija\nMoon: Shatabhisha P3\nSunrise: 07:20\n");
    // No Rahukaal: both ends read as missing.
    EXPECT_EQ(rahukaalLine(summary, true), "Rahukaal: — – —");
    // With the 5:30 offset 06:30 UTC becomes 12:00 and 07:45 becomes 13:15. The flag is false
    // here, so the line uses the 12-hour form, where noon reads 12:00 PM and the end 01:15 PM.
    summary.rahukaal = engine::DayPeriod { "Rahukaal", "Inauspicious",
        engine::instantFromCivilUtc({ 2026, 12, 16, 6, 30, 0, 0 }),
        engine::instantFromCivilUtc({ 2026, 12, 16, 7, 45, 0, 0 }), false };
    EXPECT_EQ(rahukaalLine(summary, false), "Rahukaal: 12:00 PM – 01:15 PM");
    // The line needs the period's name and its kind, so the two instants can stay empty.
    EXPECT_EQ(currentPeriodLine({ "Labh", "Day Choghadiya", {}, {}, true }),
        "Now: Labh (Day Choghadiya)");
}

TEST(HomeTexts, TheRunningPeriodIsTheOneThatHoldsNow)
{
    const auto at = [](int hour) {
        return engine::instantFromCivilUtc({ 2026, 1, 1, hour, 0, 0, 0 });
    };
    // The two periods meet at 3. A period holds its start but not its end: 3 belongs to Kaal, 1 to
    // Amrit, and 5, where the last one ends, to none.
    const std::vector<engine::DayPeriod> periods { { "Amrit", "Day Choghadiya", at(1), at(3),
                                                       true },
        { "Kaal", "Day Choghadiya", at(3), at(5), false } };
    EXPECT_EQ(currentPeriod(periods, at(3))->name, "Kaal");
    EXPECT_EQ(currentPeriod(periods, at(1))->name, "Amrit");
    EXPECT_FALSE(currentPeriod(periods, at(5)));
    EXPECT_FALSE(currentPeriod(periods, at(0)));
}

TEST(HomeTexts, TheCalendarKeepsTodayAndLaterEarliestFirst)
{
    engine::VrataCalendar vratas;
    vratas.entries.push_back(
        { { 2026, 12, 15 }, engine::VrataType::other, "Pradosh (Krishna)", "Krishna", "" });
    vratas.entries.push_back(
        { { 2026, 12, 16 }, engine::VrataType::other, "Ekadashi (Shukla)", "Shukla", "" });
    vratas.entries.push_back(
        { { 2027, 1, 14 }, engine::VrataType::other, "Purnima", "Shukla", "" });
    engine::FestivalCalendar festivals;
    festivals.entries.push_back({ { 2027, 1, 14 }, "Makara Sankranti", "" });
    festivals.entries.push_back({ { 2026, 12, 20 }, "Gita Jayanti", "" });
    // Of the five entries the one of 15 December is past and drops out; the one dated today stays.
    // The festivals are given out of date order, so the sorting is tested as well.
    const std::vector<CalendarEntry> entries = upcomingEntries(vratas, festivals, { 2026, 12, 16 });
    ASSERT_EQ(entries.size(), 4u);
    // A load just after midnight on the day of an Ekadashi shows it first.
    EXPECT_EQ(calendarEntryText(entries[0]), "16 Dec 2026 · Ekadashi (Shukla)");
    EXPECT_EQ(entries[1].name, "Gita Jayanti");
    // Two entries share 14 January 2027. The vrata comes before the festival, which is neither
    // alphabetical nor left to chance.
    EXPECT_EQ(entries[2].name, "Purnima");
    EXPECT_EQ(entries[3].name, "Makara Sankranti");
}

TEST(HomeTexts, TipsAndChipsInEachLocale)
{
    const engine::BilingualText tip = panchangTip(samplePanchang());
    EXPECT_EQ(tip.resolve(engine::InterpretationLocale::en), "Today: Shukla Saptami · Wednesday");
    // The Hindi tip keeps the English tithi label and weekday.
    EXPECT_EQ(tip.resolve(engine::InterpretationLocale::hi), "आज: Shukla Saptami · Wednesday");
    // A bilingual tip gives each language of the headline once.
    engine::DailyForecast day;
    // The headline already holds both languages, joined by an empty line, and the pair holds them
    // apart. Resolving the tip for both must give the headline back as it is, not a text with a
    // language doubled.
    day.headline = "A steady day.\n\nस्थिर दिन।";
    day.headlinePair = { "A steady day.", "स्थिर दिन।" };
    EXPECT_EQ(forecastTip(day).resolve(engine::InterpretationLocale::bilingual), day.headline);
    EXPECT_EQ(forecastTip(day).resolve(engine::InterpretationLocale::hi), "स्थिर दिन।");
    EXPECT_EQ(guruInvitationTip().resolve(engine::InterpretationLocale::bilingual),
        "Ask Velari Guru for personalized daily guidance.\n\n"
        "व्यक्तिगत दैनिक मार्गदर्शन के लिए Velari Guru से पूछें।");

    const std::vector<GuruChip> chips = guruChips();
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].label.hi, "आज मेरा दिन कैसा रहेगा?");
    EXPECT_EQ(chips[0].question, "How is my day today?");
    EXPECT_EQ(chips[1].label.hi, "आज का पंचांग");
    EXPECT_EQ(chips[1].question, "Today's panchang");
    EXPECT_EQ(chips[2].label.hi, "Velari Guru से पूछें");
    // The last chip carries no question; it stands for opening the Guru without asking anything.
    EXPECT_EQ(chips[2].question, std::nullopt);
}

TEST(HomeTexts, AGocharLineNamesItsPlanetOnceInEachLanguage)
{
    engine::GocharLine line;
    line.planet = engine::Planet::saturn;
    line.textPair = { "Gains through patience.", "शनि धैर्य से लाभ देता है।" };
    // The flag says that the Hindi text names its planet itself, so no name is put before it. The
    // English line gets its prefix either way, and the bilingual one follows each language's own
    // rule.
    line.hindiOpensWithPlanet = true;
    EXPECT_EQ(
        gocharCardLine(line, engine::InterpretationLocale::en), "Saturn: Gains through patience.");
    // The Hindi reading opens with its planet already.
    EXPECT_EQ(gocharCardLine(line, engine::InterpretationLocale::hi), "शनि धैर्य से लाभ देता है।");
    EXPECT_EQ(gocharCardLine(line, engine::InterpretationLocale::bilingual),
        "Saturn: Gains through patience.\n\nशनि धैर्य से लाभ देता है।");
    // Now the text does not name the planet and the flag is cleared with it, so the Hindi name and
    // a colon are added.
    line.textPair.hi = "धैर्य से लाभ।";
    line.hindiOpensWithPlanet = false;
    EXPECT_EQ(gocharCardLine(line, engine::InterpretationLocale::hi), "शनि: धैर्य से लाभ।");
}
