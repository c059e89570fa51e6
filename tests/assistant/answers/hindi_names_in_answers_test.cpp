// Planet and sign names inside the Hindi answers, and the bilingual answers'
// lines: each Hindi line stays beside its English line and its bullet.

#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/remedy_answers.h"
#include "assistant/answers/sky_answers.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/answers/answer_fixtures.h"
#include "tests/assistant/fake_sky.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velari::assistant {
namespace {

    using engine::InterpretationLocale;
    using engine::Planet;
    using testing::ChartBuilder;
    using testing::contextOf;
    using Lines = std::vector<std::string>;

    using testing::Both;
    using testing::Hi;

    // Splits at line breaks and keeps empty lines between them. A line break at the very end of
    // the text adds no extra line.
    Lines linesOf(const std::string& text)
    {
        Lines out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // Searches for the nine English names as plain, case-sensitive substrings. A longer word that
    // contains one, such as "Sunday", also counts, so text checked with this must be free of such
    // words.
    bool hasLatinPlanetName(const std::string& text)
    {
        for (const char* name :
            { "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn", "Rahu", "Ketu" })
            if (contains(text, name)) return true;
        return false;
    }

    // In a bilingual text every bullet is followed by its Hindi line, indented
    // under it; returns the bullets checked.
    int expectEachBulletPaired(const std::string& text)
    {
        const Lines lines = linesOf(text);
        int bullets = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("• ", 0) != 0) continue;
            ++bullets;
            SCOPED_TRACE(lines[i]);
            // The last line has no line below it. The failure is recorded and the loop left before
            // lines[i + 1] could read past the end.
            if (i + 1 == lines.size()) {
                ADD_FAILURE() << "no Hindi line under the last bullet";
                break;
            }
            // Two leading spaces mark the Hindi line as belonging to the bullet above. A new
            // bullet or a heading in its place fails here.
            EXPECT_EQ(lines[i + 1].rfind("  ", 0), 0u) << lines[i + 1];
            EXPECT_FALSE(hasLatinPlanetName(lines[i + 1])) << lines[i + 1];
        }
        // Text without bullets passes every check above, so callers compare this count with the
        // number they expect.
        return bullets;
    }

    // Aries rising: the 7th house is Libra, Venus's, with Jupiter in it;
    // Saturn is retrograde in its own sign.
    GuruChartContext ariesRisingWithSaturn()
    {
        // Saturn at 280° is 10° into Capricorn, the 10th house from Aries, and the flag makes it
        // retrograde. The remedy test relies on this: its own sign, yet a weakness to report.
        return contextOf(ChartBuilder(15.0)
                             .planet(Planet::moon, 100.0)
                             .planet(Planet::jupiter, 195.0)
                             .planet(Planet::venus, 40.0)
                             .planet(Planet::saturn, 280.0, true)
                             .build());
    }

    // One date shared by the event timing and running dasha tests, so both look at the same point
    // of the dasha sequence.
    const engine::CivilDateTime June2026 { 2026, 6, 15, 12, 0, 0, 0 };

    TEST(HindiNamesInAnswers, EventTimingNamesTheHouseSignAndLordsInHindi)
    {
        // Hindi alone: the house, sign, lord, karaka and occupant must all be translated, and no
        // English planet name may be left anywhere in the text.
        const ChartAnswer hindi = answerEventTiming(
            ariesRisingWithSaturn(), "marriage", June2026, Hi, GuruReplyDetail::detailed);
        EXPECT_TRUE(contains(hindi.text, "7वां भाव: तुला, स्वामी शुक्र; कारक शुक्र")) << hindi.text;
        EXPECT_TRUE(contains(hindi.text, "भाव में: गुरु"));
        EXPECT_FALSE(hasLatinPlanetName(hindi.text)) << hindi.text;
        ASSERT_FALSE(hindi.cards.empty());
        // std::get throws if a card is of another kind, so the loop also checks that these are
        // period cards. Their names are looked at separately because they are not part of the
        // text.
        for (const GuruReplyCard& card : hindi.cards)
            EXPECT_FALSE(hasLatinPlanetName(std::get<GuruPeriodCard>(card).name));

        const ChartAnswer both = answerEventTiming(
            ariesRisingWithSaturn(), "marriage", June2026, Both, GuruReplyDetail::detailed);
        // The expected text runs across the line breaks, so it fixes the order as well: each
        // English line has its Hindi line directly beneath, before the next English line starts.
        EXPECT_TRUE(contains(both.text,
            "7th house: Libra, lord Venus; karaka Venus\n7वां भाव: तुला, स्वामी शुक्र; कारक शुक्र\n"
            "In the house: Jupiter\nभाव में: गुरु"))
            << both.text;
        // The cards do not double when two languages are shown: one card stands for an English
        // bullet together with its Hindi line.
        EXPECT_EQ(expectEachBulletPaired(both.text), static_cast<int>(both.cards.size()));
        // A card's label stays on one line in both languages.
        for (const GuruReplyCard& card : both.cards)
            EXPECT_EQ(std::get<GuruPeriodCard>(card).label, "Antar \u00B7 अंतर");
    }

    TEST(HindiNamesInAnswers, PlanetRemedyNamesThePlanetItsSignAndItsWeakness)
    {
        // Jupiter's remedy with nothing weak to report: the heading gives planet, sign and house,
        // and the next check wants it said outright that the planet is not weak.
        const std::string jupiter = answerPlanetRemedy(ariesRisingWithSaturn(), "jupiter", Hi);
        EXPECT_TRUE(contains(jupiter, "गुरु · तुला · भाव 7")) << jupiter;
        EXPECT_TRUE(contains(jupiter, "गुरु इस कुंडली में कमज़ोर नहीं है"));
        // The gem's name stays in Latin letters even in Hindi. That does not upset the check for
        // Latin planet names, as the gem is not called after one.
        EXPECT_TRUE(contains(jupiter, "• रत्न: Yellow Sapphire (Pukhraj)\n• मंत्र: "));
        EXPECT_FALSE(hasLatinPlanetName(jupiter));
        const std::string saturn = answerPlanetRemedy(ariesRisingWithSaturn(), "saturn", Hi);
        // The weakness line follows the heading directly, and being retrograde is the reason it
        // gives, although Capricorn is Saturn's own sign.
        EXPECT_TRUE(contains(saturn, "शनि · मकर · भाव 10\nकमज़ोर शनि: वक्री")) << saturn;

        const std::string both = answerPlanetRemedy(ariesRisingWithSaturn(), "jupiter", Both);
        EXPECT_TRUE(contains(both, "Jupiter · Libra · House 7\nगुरु · तुला · भाव 7\n")) << both;
        EXPECT_TRUE(contains(both,
            "• Gem: Yellow Sapphire (Pukhraj)\n  रत्न: Yellow Sapphire (Pukhraj)\n• Mantra: "));
        // The two bullets are the gem and the mantra, each with its Hindi line. The heading lines
        // are paired too but carry no bullet, so they are not counted.
        EXPECT_EQ(expectEachBulletPaired(both), 2);
        const std::string ketu = answerPlanetRemedy(ariesRisingWithSaturn(), "ketu", Both);
        // The worship line follows the same pattern: the bullet stands before the English, and the
        // Hindi below it has two spaces instead of a second bullet.
        EXPECT_TRUE(contains(ketu, "• Ketu: Ganesha worship")) << ketu;
        EXPECT_TRUE(contains(ketu, "\n  केतु: गणेश पूजा"));
    }

    TEST(HindiNamesInAnswers, TheAntardashasOfTheRunningMahadashaAreNamedInHindi)
    {
        // The insights are written by hand below, so the rows shown do not depend on the insights
        // engine, while their lords and dates come from the real timeline.
        GuruChartContext context = ariesRisingWithSaturn();
        const auto timeline = engine::VimshottariDashaCalculator().dashaTimeline(
            context.chart, context.profile.birthDateTime);
        const engine::DashaPeriod* maha = nullptr;
        const engine::DashaPeriod* antar = nullptr;
        for (const auto& period : timeline) {
            // Start included, end excluded, written with the less-than operator alone. Consecutive
            // periods of one level therefore cannot both be running.
            const bool running = !(June2026 < period.start) && June2026 < period.end;
            if (running && period.level == engine::DashaLevel::maha) maha = &period;
            if (running && period.level == engine::DashaLevel::antar) antar = &period;
        }
        // Both periods are dereferenced to build the rows, so the test has to stop here if either
        // was not found.
        ASSERT_NE(maha, nullptr);
        ASSERT_NE(antar, nullptr);
        context.insights.dashaSummary = "summary";
        // The lords and levels go in as English words. The Hindi names expected further down must
        // therefore come from the answer, not from the row data.
        context.insights.dashaRows = {
            { maha->lord, "Maha", maha->start, maha->end, "theme", {} },
            { antar->lord, "Antar", antar->start, antar->end, "theme", {} },
        };
        // The nine dasha lords in Hindi, in Vimshottari order. Only membership is checked against
        // this list, since the sequence starts with whichever mahadasha is running.
        const Lines nine { "केतु", "शुक्र", "सूर्य", "चंद्र", "मंगल", "राहु", "गुरु", "शनि", "बुध" };
        const std::string hindi = answerRunningDasha(context, Hi, GuruReplyDetail::balanced, true);
        EXPECT_FALSE(hasLatinPlanetName(hindi)) << hindi;
        EXPECT_TRUE(contains(hindi, " महादशा की अंतरदशाएं:\n• "));
        int antars = 0;
        // Reading starts at the heading, so the bullets of the dasha rows above it are not counted
        // among the nine.
        for (const std::string& line : linesOf(hindi.substr(hindi.find("अंतरदशाएं:")))) {
            if (line.rfind("• ", 0) != 0) continue;
            ++antars;
            // The bullet sign takes three bytes in UTF-8 and the space one, so the name starts at
            // byte 4 and runs up to the colon. For "केतु", four characters of three bytes, the
            // colon is at byte 16 and the length is 16 - 4 = 12.
            const std::string lord = line.substr(4, line.find(':') - 4);
            EXPECT_NE(std::find(nine.begin(), nine.end(), lord), nine.end()) << line;
        }
        EXPECT_EQ(antars, 9);
        // The running mark appears once and in Hindi. The next check makes sure its English form
        // has not slipped in beside it.
        EXPECT_EQ(testing::countOf(hindi, "(चल रही)"), 1);
        EXPECT_EQ(testing::countOf(hindi, "(running)"), 0);
        // The mahadasha rows above name their lord and level in Hindi too.
        EXPECT_TRUE(contains(hindi, " महादशा: theme"));

        const std::string both = answerRunningDasha(context, Both, GuruReplyDetail::balanced, true);
        // Starts at the English heading, so the count of nine below covers the antardashas and not
        // the mahadasha rows before them.
        const std::string antarPart = both.substr(both.find("Antardashas of the "));
        EXPECT_EQ(expectEachBulletPaired(antarPart), 9);
        // In the bilingual list one period is running, and it is marked once in its English line
        // and once in its Hindi line.
        EXPECT_EQ(testing::countOf(antarPart, "(running)"), 1);
        EXPECT_EQ(testing::countOf(antarPart, "(चल रही)"), 1);
    }

    TEST(HindiNamesInAnswers, BilingualDashaRowsKeepEachThemeBesideItsHead)
    {
        GuruChartContext context = ariesRisingWithSaturn();
        context.insights.dashaSummary = "summary";
        // The theme is given twice: as one text with both languages joined by a blank line, and as
        // a separate English and Hindi pair. With the joined text alone, the two halves could not
        // be placed beside their own heads.
        context.insights.dashaRows = { { "Jupiter", "Maha", { 2015, 10, 10, 0, 0, 0, 0 },
            { 2031, 10, 10, 0, 0, 0, 0 }, "Growth.\n\nविकास।", {}, { "Growth.", "विकास।" } } };
        // Here each head carries its theme on the same line, and the dates follow once, since they
        // read the same in both languages.
        EXPECT_TRUE(contains(answerRunningDasha(context, Both, GuruReplyDetail::balanced, false),
            "• Maha Jupiter: Growth.\n  गुरु महादशा: विकास।\n  Oct 10, 2015 → Oct 10, 2031"));
        // The timeline puts the dates in the heads instead, so they appear in both lines and the
        // two themes come after them, still in the order English, Hindi.
        EXPECT_TRUE(contains(answerDashaTimeline(context, Both, GuruReplyDetail::balanced).text,
            "• Maha Jupiter: Oct 10, 2015 → Oct 10, 2031\n  गुरु महादशा: Oct 10, 2015 → Oct 10, "
            "2031\n  Growth.\n  विकास।"));
        // For the Hindi answer the theme is the Hindi sentence alone. It has to appear under the
        // Hindi head with no English before it.
        context.insights.dashaRows.front().theme = "विकास।";
        const ChartAnswer hindi = answerDashaTimeline(context, Hi, GuruReplyDetail::balanced);
        EXPECT_TRUE(contains(hindi.text, "• गुरु महादशा: Oct 10, 2015 → Oct 10, 2031\n  विकास।"));
        EXPECT_EQ(std::get<GuruPeriodCard>(hindi.cards.front()).name, "गुरु");
    }

    // A kundli of the sample profile whose chart is passed in empty and then given a Moon at 305°.
    // 305 / 30 is 10.17, so the sign has index 10 counted from Aries as 0: Aquarius, 5° in. The
    // Sade Sati expectations depend on that sign.
    app::CastKundli moonInAquarius()
    {
        app::CastKundli inputs = app::castKundliOf(velari::test::testPlaceZones(),
            app::testing::sampleProfile("me", "Asha"), {}, app::DefaultChartPreferences);
        engine::ChartPlanet moon;
        moon.position.planet = Planet::moon;
        moon.position.longitude = 305.0;
        inputs.chart.planets.push_back(moon);
        return inputs;
    }

    // A question with its slots already filled, so the intent parser takes no part. The time is
    // fixed at noon UTC on 10 March 2026, and without a second argument no slot is set.
    TimeQuestion askedIn(InterpretationLocale locale, SlotMap slotValues = {})
    {
        TimeQuestion q;
        q.match.slotMap = std::move(slotValues);
        q.locale = locale;
        q.now = engine::instantFromCivilUtc({ 2026, 3, 10, 12, 0, 0, 0 });
        return q;
    }

    TEST(HindiNamesInAnswers, KpNamesSignsNakshatrasAndLordsInHindi)
    {
        test::FakeSky sky;
        engine::KpChart kp;
        // All twelve cusps are alike, so the values cannot show which one was read. The "House 7"
        // in the answer does that.
        for (int house = 1; house <= 12; ++house)
            kp.cusps.push_back({ "Libra", "Swati", 3, "Venus", "Rahu", "Saturn", "Moon" });
        // The planet's lords differ from those of the cusps at every level, so an answer that
        // mixed up the two sources would show the wrong names.
        kp.planets.push_back(
            { Planet::saturn, { "Aries", "Ashwini", 2, "Mars", "Ketu", "Jupiter", "Venus" } });
        sky.kpChart = kp;
        // The planet slot asks for Saturn's own position. The fields after the pada come out in
        // order as sign lord, star lord, sub-lord and, on the card, SSL.
        const AnswerResult saturn
            = answerKpQuery(sky, moonInAquarius(), askedIn(Hi, { { "planet", "saturn" } }), "kp");
        EXPECT_TRUE(contains(
            saturn.text, "शनि: मेष · अश्विनी पाद 2\nराशि स्वामी मंगल · नक्षत्र स्वामी केतु · उप-स्वामी गुरु"))
            << saturn.text;
        // Compares the whole card: title, value and note are Hindi, while the abbreviations STL
        // and SSL stay as they are.
        EXPECT_EQ(std::get<GuruFactCard>(saturn.cards[0]),
            (GuruFactCard { "शनि उप-स्वामी", "गुरु", "STL केतु · SSL शुक्र" }));
        // With no planet slot the answer turns to a house cusp, the 7th. Each of its two English
        // lines is followed by its Hindi line.
        const AnswerResult cusp = answerKpQuery(sky, moonInAquarius(), askedIn(Both), "kp");
        EXPECT_TRUE(contains(cusp.text,
            "House 7 cusp: Libra · Swati pada 3\nभाव 7 कस्प: तुला · स्वाति पाद 3\n"
            "Sign lord Venus · Star lord Rahu · Sub-lord Saturn\n"
            "राशि स्वामी शुक्र · नक्षत्र स्वामी राहु · उप-स्वामी शनि"))
            << cusp.text;
    }

    TEST(HindiNamesInAnswers, PrashnaAndVarshaphalNameTheirSignsAndLordsInHindi)
    {
        test::FakeSky sky;
        // Only the signs, the Moon's house and the verdict are set, which is enough for the lines
        // checked here.
        engine::PrashnaResult prashna;
        prashna.lagnaSign = "Leo";
        prashna.moonSign = "Aries";
        prashna.moonHouse = 9;
        prashna.verdict = "Mixed";
        sky.prashnaResult = prashna;
        // The Hindi line must follow a line break directly, so it stands as a line of its own and
        // not behind an English one.
        EXPECT_TRUE(contains(
            answerPrashna(sky, "q", "Nowhere", askedIn(Hi)).text, "\nलग्न: सिंह · चंद्र: मेष (भाव 9)"));
        const std::string both = answerPrashna(sky, "q", "Nowhere", askedIn(Both)).text;
        // The city asked for is "Nowhere", yet the question line names Varanasi: a place that
        // cannot be found is replaced by the default, and the answer says which place was used.
        EXPECT_TRUE(contains(both,
            "\nप्रश्न: \"q\" — Varanasi, Uttar Pradesh, India\nLagna: Leo · Moon: Aries (house "
            "9)\nलग्न: सिंह · चंद्र: मेष (भाव 9)"))
            << both;

        engine::VarshaphalYear year = test::sampleVarshaphalYear();
        sky.varshaphalYear = year;
        // The year slot holds text, as a parsed question would deliver it, and the answer is
        // expected to open its summary with that year.
        const AnswerResult varsha
            = answerVarshaphal(sky, moonInAquarius(), askedIn(Hi, { { "year", "2026" } }));
        EXPECT_TRUE(contains(varsha.text, "2026 सौर वर्ष · वर्ष लग्न कर्क\nवर्षेश चंद्र · मुंठ तुला (भाव 4)"))
            << varsha.text;
        EXPECT_TRUE(contains(varsha.text, "चल रही मुद्दा दशा: शुक्र"));
        EXPECT_FALSE(hasLatinPlanetName(varsha.text));
        // The third card is a period card bearing the same lord, Venus, as the running Mudda dasha
        // line in the text.
        EXPECT_EQ(std::get<GuruPeriodCard>(varsha.cards[2]).name, "शुक्र");
    }

    // Builds a calendar entry. The previous house matters only for a move between houses, so it
    // defaults to 0. The phase is not a parameter, and a test that needs one sets it afterwards.
    engine::TransitEvent eventOn(engine::CivilDate date, Planet planet,
        engine::TransitEventType type, std::string sign, int house, std::string description,
        int previous = 0)
    {
        return engine::TransitEvent { date, planet, type, std::move(sign), house,
            std::move(description), previous };
    }

    TEST(HindiNamesInAnswers, SadeSatiSaysItsPhaseAndItsEndInHindi)
    {
        test::FakeSky sky;
        engine::TransitSnapshot snapshot;
        // The phase arrives as an English phrase. The answer has to turn it into Hindi instead of
        // quoting it, so the word "setting" is looked for both in the text and in the card's note.
        snapshot.sadeSati = { true, "setting (2nd from Moon)", 2 };
        sky.snapshot = snapshot;
        const AnswerResult status = answerSadeSati(sky, moonInAquarius(), askedIn(Hi));
        EXPECT_TRUE(contains(status.text, "आप साढ़े साती के अंतिम चरण")) << status.text;
        EXPECT_FALSE(contains(status.text, "setting"));
        EXPECT_FALSE(contains(std::get<GuruFactCard>(status.cards[0]).note, "setting"));

        // Moon in Aquarius: Sade Sati ends when Saturn enters Aries, the day
        // the Sade Sati scan finds it leaving the three signs.
        engine::TransitEvent leaves = eventOn({ 2027, 6, 3 }, Planet::saturn,
            engine::TransitEventType::sadeSatiPhaseChange, "", 0, "Sade Sati ends");
        // This marks the event as the end of Sade Sati and not a change from one phase to another.
        leaves.phase = "inactive";
        // Calendars are stored by year. The question is asked in March 2026 and the end lies in
        // 2027, so the answer must look beyond the current year to find it.
        sky.calendars[2027].sadeSatiEvents = { leaves };
        // The event itself has an empty sign. Aries has to be worked out from the Moon: Sade Sati
        // covers Capricorn, Aquarius and Pisces, and the sign after Pisces is Aries.
        const AnswerResult end = answerSadeSatiTimeline(
            sky, moonInAquarius(), askedIn(Hi), "When does Sade Sati end?");
        EXPECT_TRUE(contains(end.text, "• Jun 3, 2027 — साढ़े साती समाप्त: शनि का मेष राशि में प्रवेश"))
            << end.text;
        const AnswerResult both = answerSadeSatiTimeline(
            sky, moonInAquarius(), askedIn(Both), "When does Sade Sati end?");
        // The date is repeated in the Hindi line, so that line can be read without the English one
        // above it.
        EXPECT_TRUE(contains(both.text,
            "• Jun 3, 2027 — Sade Sati ends as Saturn enters Aries\n"
            "  Jun 3, 2027 — साढ़े साती समाप्त: शनि का मेष राशि में प्रवेश"))
            << both.text;
    }

    TEST(HindiNamesInAnswers, TransitTimelineNamesRahuAndKetuInHindi)
    {
        test::FakeSky sky;
        // The calendar holds events of the mean node alone, described as Rahu's. Ketu has none of
        // its own, so its answers must be derived from these.
        sky.calendars[2026].events = {
            eventOn({ 2026, 5, 18 }, Planet::meanNode, engine::TransitEventType::signIngress,
                "Capricorn", 0, "Rahu enters Capricorn"),
            eventOn({ 2026, 5, 18 }, Planet::meanNode, engine::TransitEventType::natalHouseChange,
                "", 5, "Rahu moves to natal house 5 from 6", 6),
        };
        // Asked about Rahu, the event is used as it stands: the sign is Capricorn and only the
        // wording changes to Hindi.
        const AnswerResult rahu = answerTransitTimeline(sky, moonInAquarius(),
            askedIn(Hi, { { "planet", "rahu" } }), "When does Rahu change sign?");
        EXPECT_TRUE(contains(rahu.text, "• May 18, 2026 — राहु का मकर राशि में प्रवेश")) << rahu.text;
        // Ketu is always opposite Rahu, six signs away. Capricorn is the 10th sign, so Ketu enters
        // the 4th, Cancer, on the same day.
        const AnswerResult ketu = answerTransitTimeline(sky, moonInAquarius(),
            askedIn(Hi, { { "planet", "ketu" } }), "When does Ketu change sign?");
        EXPECT_TRUE(contains(ketu.text, "• May 18, 2026 — केतु का कर्क राशि में प्रवेश")) << ketu.text;
        // Houses shift by six as well: Rahu's move from 6 to 5 becomes Ketu's move from 12 to 11.
        EXPECT_TRUE(
            contains(ketu.text, "• May 18, 2026 — केतु का जन्म कुंडली के बारहवें भाव से ग्यारहवें भाव में प्रवेश"));
        // The source events speak of Rahu, so his name left in the text would mean that a
        // description was passed on without being turned round.
        EXPECT_FALSE(contains(ketu.text, "राहु"));
        // The card has a description of its own, which must be turned to Ketu and Cancer just like
        // the text.
        EXPECT_EQ(std::get<GuruDatedItem>(ketu.cards[0]).description, "केतु का कर्क राशि में प्रवेश");
    }

    // The current transits' bullets: the planet and its sign in Hindi, and in
    // a bilingual reply each Hindi line under its English bullet.
    TEST(HindiNamesInAnswers, CurrentTransitsPairEachBulletWithItsHindiLine)
    {
        test::FakeSky sky;
        engine::TransitSnapshot snapshot;
        engine::TransitPosition jupiter;
        jupiter.planet = Planet::jupiter;
        jupiter.sign = "Gemini";
        // The houses fit an Aries Lagna and the Moon in Aquarius: Gemini is 3rd from the one and
        // 5th from the other, Pisces 12th and 2nd. The two counts differ, so using the Moon's in
        // place of the Lagna's would show.
        jupiter.houseFromLagna = 3;
        jupiter.houseFromMoon = 5;
        engine::TransitPosition saturn;
        saturn.planet = Planet::saturn;
        saturn.sign = "Pisces";
        saturn.houseFromLagna = 12;
        saturn.houseFromMoon = 2;
        snapshot.transits = { jupiter, saturn };
        sky.snapshot = snapshot;
        const AnswerResult hindi = answerTransits(sky, moonInAquarius(), askedIn(Hi));
        EXPECT_TRUE(contains(hindi.text, "• गुरु मिथुन राशि में (लग्न से भाव 3): ")) << hindi.text;
        EXPECT_FALSE(hasLatinPlanetName(hindi.text)) << hindi.text;
        const AnswerResult both = answerTransits(sky, moonInAquarius(), askedIn(Both));
        EXPECT_TRUE(contains(both.text, "• Jupiter in Gemini (house 3 from Lagna): ")) << both.text;
        EXPECT_TRUE(contains(both.text, "\n  गुरु मिथुन राशि में (लग्न से भाव 3): ")) << both.text;
        // At least the two planets' bullets must be there. Further bullets are allowed, but they
        // too need their Hindi line.
        EXPECT_GE(expectEachBulletPaired(both.text), 2);
    }

} // namespace
} // namespace velari::assistant
