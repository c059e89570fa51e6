/*
 * Checks the matching engine end to end: two built charts, two birth times and a fixed present
 * moment go in, and the returned scores, dosha flags and sentences are compared with exact values.
 * The shared chart helper keeps the planets other than the Moon in place, so a test steers the
 * result through the Moon's degree and a few overrides. The kootas are read by position, 0 for
 * Varna to 7 for Nadi, so their order is part of what is tested. Later tests follow one cancelled
 * dosha through the texts that mention it, then repeat the reading in Hindi and in both languages.
 */
#include "engine/matching/match_insights_engine.h"

#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "tests/engine/strength/chart_fixture.h"
#include "tests/support/fake_swiss_eph.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

// The births and the present moment are constants, and the engine is handed the moment as an
// argument, so the running dashas do not change with the day the tests are run.
const CivilDateTime birthA { 1995, 3, 10, 8, 30 };
const CivilDateTime birthB { 1992, 11, 2, 21, 15 };
const Instant now = instantFromCivilUtc({ 2026, 12, 16, 12 });

// Aries Lagna, Mars in Gemini (3rd) and 3rd from an Aries Moon: not Manglik.
ChartBuilder quiet(double moonDeg)
{
    // The builder itself is returned, not a finished chart, so a test can still move or remove a
    // planet before build(); a later planet() call replaces the earlier position. The Mars degree
    // is harmless only for some Moons: 75° is Gemini, 3rd from Aries but 8th from Scorpio, which
    // is a Manglik house. A test with another Moon that needs a partner free of the dosha must
    // check this count and move Mars if necessary.
    ChartBuilder b(15);
    b.planet(Planet::sun, 300)
        .planet(Planet::moon, moonDeg)
        .planet(Planet::mars, 75)
        .planet(Planet::mercury, 310)
        .planet(Planet::jupiter, 140)
        .planet(Planet::venus, 20)
        .planet(Planet::saturn, 330);
    return b;
}

} // namespace

// Giving the same chart to both partners earns full points everywhere except in Nadi, where
// sameness is the fault: 1+2+3+4+5+6+7+0 = 28 of 36. A shared nakshatra and pada gets no Nadi
// exception, unlike the Rohini pair further down, whose padas differ.
TEST(MatchInsightsEngine, IdenticalMoonsScoreTwentyEightWithNadiAndRajjuDoshas)
{
    const VedicChart chart = quiet(11).build(); // Aries 11°, Ashwini pada 4
    const MatchInsights m = MatchInsightsEngine().analyse(chart, chart, birthA, birthA, now);
    const std::pair<const char*, double> expected[]
        = { { "Varna", 1 }, { "Vashya", 2 }, { "Tara", 3 }, { "Yoni", 4 }, { "Graha Maitri", 5 },
              { "Gana", 6 }, { "Bhakoot", 7 }, { "Nadi", 0 } };
    // The size is asserted, not merely expected, because the loop below indexes eight entries and
    // a shorter list would be read past its end.
    ASSERT_EQ(m.kootas.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(m.kootas[i].name, expected[i].first);
        EXPECT_EQ(m.kootas[i].points, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(m.totalScore, 28);
    EXPECT_EQ(m.maxScore, 36);
    EXPECT_EQ(m.kootas[1].explanation,
        "Both Moons are Chatushpada — the same vashya group supports mutual magnetism.");
    EXPECT_EQ(m.kootaDoshaLines,
        std::vector<std::string> {
            "Nadi dosha — Both share Adi (Vata) nadi — classical Nadi dosha; "
            "health and children need careful review." });
    EXPECT_TRUE(m.hasRajjuDosha);
    EXPECT_FALSE(m.isManglikA);
    EXPECT_FALSE(m.isManglikB);
    EXPECT_EQ(m.verdict,
        "Highly compatible pairing with strong long-term potential across Gun Milan. 1 koota "
        "dosha flagged: Nadi dosha. Rajju dosha present — check nakshatra remedies.");
    EXPECT_EQ(m.manglikSummary,
        "Neither chart is Manglik from Lagna — no Kuja dosha concern in basic check.");
    // Each navamsha spans 3°20′, so the Moon at 11° Aries lies in the fourth part of the sign, and
    // counting four signs from Aries gives Cancer.
    EXPECT_EQ(m.navamshaMoonLine, "Navamsha Moon signs match (Cancer)");
    EXPECT_EQ(m.navamshaLagnaLine, "Navamsha Lagna match (Leo)"); // 15° Aries: fifth navamsha
    EXPECT_EQ(m.moonRows.size(), 7u);
    EXPECT_EQ(m.manglikChecksA.size(), 3u);
    EXPECT_EQ(m.doshaFlagsB.size(), 5u);
    // This must stop the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(m.runningDashas.has_value());
    EXPECT_EQ(m.profileA.mahaLord, m.runningDashas->mahaA);
    // The dasha line is expected last in the advice and the Gun Milan insight first in its list,
    // so adding an entry after the one or before the other breaks these checks.
    EXPECT_EQ(m.advice.back(),
        "Current dasha lords " + m.runningDashas->mahaA + "/" + m.runningDashas->mahaB
            + " — plan marriage during supportive antar periods.");
    EXPECT_EQ(m.insights.front().title, "Strong Gun Milan");
}

TEST(MatchInsightsEngine, OneManglikPartnerIsNamedInTheSummaryAdviceAndInsights)
{
    // Partner A: Mars in Libra, 7th from the Lagna and from the Moon, Jupiter in Gemini.
    const VedicChart a = quiet(10).planet(Planet::mars, 195).planet(Planet::jupiter, 75).build();
    // Partner B: Moon in Scorpio (Anuradha), Mars in Capricorn, 10th and 3rd from them.
    const VedicChart b = quiet(215).planet(Planet::mars, 285).build();
    // Partner B's Mars had to move: left at 75° it would be 8th from the Scorpio Moon and make B
    // Manglik too, and the one-sided case would turn into the mutual one. At 285° it is 10th from
    // the Lagna and 3rd from the Moon, neither of them a Manglik house.
    const MatchInsights m = MatchInsightsEngine().analyse(a, b, birthA, birthB, now);
    // Kootas can give half points, so the total is a floating value. Halves are exact in binary,
    // which is why a plain equality is enough here.
    EXPECT_EQ(m.totalScore, 32.5);
    EXPECT_TRUE(m.isManglikA);
    EXPECT_FALSE(m.isManglikB);
    EXPECT_EQ(m.manglikSummary,
        "One partner is Manglik — Mars in house 7 from Lagna. Review exceptions (same sign Mars, "
        "mutual Manglik, age gap).");
    EXPECT_NE(std::find(m.advice.begin(), m.advice.end(),
                  "Manglik mismatch: verify Mars house from Moon and Venus; mutual Manglik or "
                  "specific exceptions may apply."),
        m.advice.end());
    // The insight is looked up by its title, so its place in the list is free. Its text must be
    // the very sentence of A's profile, which keeps the two places from drifting apart.
    const auto oneSided = std::find_if(m.insights.begin(), m.insights.end(),
        [](const MatchInsight& i) { return i.title == "One-sided Manglik"; });
    ASSERT_NE(oneSided, m.insights.end());
    EXPECT_EQ(oneSided->text, m.profileA.manglikText);
    EXPECT_EQ(oneSided->text, "Mars in house 7 from Lagna — marriage delays possible.");
    // The leading space in the searched text matters: this sentence is appended to an earlier one
    // in the verdict, and without the space the two would run together.
    EXPECT_NE(m.verdict.find(" Review Manglik status alongside Navamsha (D9) and 7th house."),
        std::string::npos);
}

TEST(MatchInsightsEngine, RolesMatterForVarnaAndGanaOnly)
{
    const VedicChart krittika = quiet(28).build();
    const VedicChart mrigashira = quiet(55).build();
    const MatchInsights one
        = MatchInsightsEngine().analyse(krittika, mrigashira, birthA, birthB, now);
    // The births are swapped together with the charts, so that each person keeps their own birth
    // time and only the roles change.
    const MatchInsights other
        = MatchInsightsEngine().analyse(mrigashira, krittika, birthB, birthA, now);
    // The totals differ by 2 points, and the loop below shows that the other six kootas are
    // symmetric, so the whole difference comes from Varna and Gana.
    EXPECT_EQ(one.totalScore, 16.5);
    EXPECT_EQ(other.totalScore, 18.5);
    for (std::size_t i = 0; i < 8; ++i) {
        if (one.kootas[i].name == "Varna" || one.kootas[i].name == "Gana") continue;
        EXPECT_EQ(one.kootas[i].points, other.kootas[i].points) << one.kootas[i].name;
    }
}

TEST(MatchInsightsEngine, ABirthInTheFutureHasNoRunningDashas)
{
    const VedicChart chart = quiet(11).build();
    const MatchInsights m
        = MatchInsightsEngine().analyse(chart, chart, birthA, CivilDateTime { 2100, 1, 1 }, now);
    // One partner without a running period is enough to leave the comparison empty, although A's
    // birth in 1995 does have one. The advice must then drop its dasha line altogether and not
    // print it with a blank name.
    EXPECT_FALSE(m.runningDashas.has_value());
    EXPECT_FALSE(m.profileB.mahaLord.has_value());
    for (const auto& line : m.advice)
        EXPECT_EQ(line.find("Current dasha lords"), std::string::npos);
}

TEST(MatchInsightsEngine, AChartWithoutAMoonIsRefused)
{
    const VedicChart moonless = quiet(11).without(Planet::moon).build();
    const VedicChart chart = quiet(11).build();
    // The message is checked as well as the type, because it has to say which partner's chart is
    // at fault. Hence the explicit try block, with FAIL() for the case that nothing is thrown.
    try {
        (void)MatchInsightsEngine().analyse(chart, moonless, birthA, birthB, now);
        FAIL() << "no error";
    } catch (const CalculationException& e) {
        EXPECT_EQ(e.message(), "Cannot match: the chart of partner B has no Moon");
    }
    // The same pair in the other order shows that partner A's chart is checked too, not only B's.
    EXPECT_THROW((void)MatchInsightsEngine().analyse(moonless, chart, birthA, birthB, now),
        CalculationException);
}

TEST(MatchInsightsEngine, EveryMatchCarriesTheSameFiveBands)
{
    // Addresses are compared, not contents: a copy of the table with equal values would fail, so
    // the bands have one definition to maintain.
    EXPECT_EQ(&MatchInsights::verdictBands, &MatchVerdictBands);
    EXPECT_EQ(MatchInsights::verdictBands[1].name, "Very good");
}

TEST(MatchInsightsEngine, TheFacadeHandsItOutOnceStarted)
{
    // The factories are nested: the facade calls the outer one for its ephemeris service, and the
    // service calls the inner one for the Swiss Ephemeris interface. The fake goes in at the
    // innermost level, so the facade and the service under test are the real ones.
    Jyotish jyotish([] {
        return std::make_unique<EphemerisService>([]() -> std::unique_ptr<SwissEphApi> {
            return std::make_unique<velari::testing::FakeSwissEph>();
        });
    });
    // Asking for the engine before initialize() is an error, so callers must start the facade
    // first. Afterwards it gives the same 28 points as an engine built directly.
    EXPECT_THROW((void)jyotish.matchInsightsEngine(), JyotishException);
    jyotish.initialize("/ephe");
    const VedicChart chart = quiet(11).build();
    EXPECT_EQ(
        jyotish.matchInsightsEngine().analyse(chart, chart, birthA, birthA, now).totalScore, 28);
}

namespace {

bool mentions(const std::string& text, std::string_view part)
{
    // An empty part is found in every text, so a check through this helper means something only
    // with a non-empty phrase.
    return text.find(part) != std::string::npos;
}

} // namespace

// Two Rohini Moons (40°–53°20′ sidereal) in padas 1 and 4: Nadi is the same
// (Rohini is Antya), and the pada exception keeps its 8 points. Every text
// about the koota says so, and none calls the nadis different.
TEST(MatchInsightsEngine, ARohiniPairNamesTheNadiCancellationInEveryText)
{
    const MatchInsights m
        = MatchInsightsEngine().analyse(quiet(41).build(), quiet(51).build(), birthA, birthB, now);
    // With the Nadi points kept, the pair reaches the full 36; without the exception it would stop
    // at 28. The koota is then cancelled and no longer counts as a dosha, two separate flags.
    EXPECT_EQ(m.totalScore, 36);
    const KootaScore& nadi = m.kootas[7];
    EXPECT_EQ(nadi.points, 8);
    EXPECT_FALSE(nadi.isDosha);
    EXPECT_TRUE(nadi.isCancelled);
    EXPECT_EQ(nadi.cancellation, "both Moons in Rohini, in different padas");
    EXPECT_EQ(
        nadi.verdict, "Same nadi (Antya), cancelled: both Moons in Rohini, in different padas.");
    EXPECT_EQ(nadi.explanation,
        "Both share Antya (Kapha) nadi, cancelled: both Moons in Rohini, in different padas (P1 "
        "and P4) — the full 8 points stand.");
    EXPECT_EQ(m.moonRows[5].label, "Nadi");
    EXPECT_EQ(m.moonRows[5].note,
        "Same nadi (Antya), cancelled: both Moons in Rohini, in different padas");
    EXPECT_TRUE(
        mentions(m.verdict, "Nadi dosha cancelled: both Moons in Rohini, in different padas."))
        << m.verdict;

    // Two kinds of check share this loop: no insight may speak of a healthy or different nadi,
    // while at least one must name the cancellation. The flag collects the second kind and is
    // judged after the loop.
    bool insightNamesIt = false;
    for (const MatchInsight& insight : m.insights) {
        EXPECT_NE(insight.title, "Healthy Nadi match");
        EXPECT_FALSE(mentions(insight.text, "Different nadi")) << insight.text;
        insightNamesIt = insightNamesIt
            || (insight.title == "Nadi dosha cancelled"
                && mentions(insight.text, "cancelled: both Moons in Rohini, in different padas"));
    }
    EXPECT_TRUE(insightNamesIt);
    bool adviceNamesIt = false;
    for (const std::string& line : m.advice)
        adviceNamesIt = adviceNamesIt
            || mentions(line, "Nadi dosha cancelled (both Moons in Rohini, in different padas)");
    EXPECT_TRUE(adviceNamesIt);
    // The search is for these narrow phrases and not for the bare word, because the correct reason
    // itself says "in different padas".
    for (const std::string& text :
        { nadi.verdict, nadi.explanation, m.moonRows[5].note, m.verdict }) {
        EXPECT_FALSE(mentions(text, "different —")) << text;
        EXPECT_FALSE(mentions(text, "Different nadi")) << text;
    }
}

// The Bhakoot exception: Moon signs 6/8 or 2/12 apart with one lord keep the
// 7 points, and the koota, the insights, the advice and the verdict name the
// lord. Taurus–Libra (6/8 by the count, one lord) is the same case by Venus.
TEST(MatchInsightsEngine, ABhakootCancelledByOneSignLordSaysSo)
{
    // The label gives A's sign counted from B first, then B's counted from A, both ends included.
    // For 10° and 220°, Aries is 6th from Scorpio and Scorpio 8th from Aries, hence 6/8; for 280°
    // and 310°, Capricorn is 12th from Aquarius and Aquarius 2nd from Capricorn, hence 12/2.
    const struct {
        double moonA, moonB;
        const char* cancellation;
        const char* verdict;
    } cases[] = {
        { 10, 220, "both Moon signs ruled by Mars",
            "Bhakoot dosha (6/8), cancelled: both Moon signs ruled by Mars." },
        { 280, 310, "both Moon signs ruled by Saturn",
            "Bhakoot dosha (12/2), cancelled: both Moon signs ruled by Saturn." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancellation);
        const MatchInsights m = MatchInsightsEngine().analyse(
            quiet(c.moonA).build(), quiet(c.moonB).build(), birthA, birthB, now);
        const KootaScore& bhakoot = m.kootas[6];
        EXPECT_EQ(bhakoot.points, 7);
        EXPECT_TRUE(bhakoot.isCancelled);
        EXPECT_EQ(bhakoot.cancellation, c.cancellation);
        EXPECT_EQ(bhakoot.verdict, c.verdict);
        EXPECT_TRUE(mentions(bhakoot.explanation, std::string("cancelled: ") + c.cancellation));
        EXPECT_TRUE(mentions(m.verdict, std::string("Bhakoot dosha cancelled: ") + c.cancellation));
        // The insight has to repeat the koota's explanation word for word, while the advice
        // further down need only contain the reason in brackets.
        bool insight = false;
        for (const MatchInsight& i : m.insights)
            insight = insight
                || (i.title == "Bhakoot dosha cancelled" && i.text == bhakoot.explanation);
        EXPECT_TRUE(insight);
        bool advice = false;
        for (const std::string& line : m.advice)
            advice = advice
                || mentions(line, std::string("Bhakoot dosha cancelled (") + c.cancellation + ")");
        EXPECT_TRUE(advice);
    }
}

namespace {

// The words of a text in Latin letters, but for the chart abbreviations a
// Hindi reader meets as they are.
std::vector<std::string> latinWords(const std::string& text)
{
    // Devanagari in UTF-8 consists of bytes outside the ASCII range, so those bytes never pass the
    // letter tests and simply end a word. A digit counts only once a word has begun: "D9 Moon 4"
    // gives D9, which is dropped, then Moon, while the lone 4 is passed over.
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The loop runs one step past the end and reads a space there, so that a word standing
        // last in the text is also closed and stored.
        const char c = i < text.size() ? text[i] : ' ';
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (!word.empty() && c >= '0' && c <= '9'))
            word += c;
        else if (!word.empty()) {
            // The abbreviations are matched whole, so any other chart name, such as D10, would be
            // reported as a Latin word.
            if (word != "D1" && word != "D7" && word != "D9") words.push_back(word);
            word.clear();
        }
    }
    return words;
}

} // namespace

// The Rohini pair again, read in Hindi: the nadi's cancellation is said in
// Hindi in the koota, the verdict and the insight; nothing is left English.
TEST(MatchInsightsEngine, AHindiMatchSaysEveryReadingInHindi)
{
    const VedicChart a = quiet(41).build();
    const VedicChart b = quiet(51).build();
    const MatchInsights m
        = MatchInsightsEngine().analyse(a, b, birthA, birthB, now, InterpretationLocale::hi);
    const KootaScore& nadi = m.kootas[7];
    EXPECT_EQ(nadi.name, "Nadi"); // the key stays English
    EXPECT_EQ(nadi.verdict, "एक ही नाड़ी (अंत्य), पर दोष भंग: दोनों चंद्र रोहिणी नक्षत्र में, भिन्न चरणों में।");
    EXPECT_EQ(nadi.explanation,
        "दोनों की अंत्य (कफ) नाड़ी है, पर दोष भंग है: दोनों चंद्र रोहिणी नक्षत्र में, भिन्न चरणों "
        "में (चरण 1 और 4) — पूरे 8 गुण मिलते हैं।");
    EXPECT_TRUE(mentions(m.verdict, "नाड़ी दोष भंग: दोनों चंद्र रोहिणी नक्षत्र में, भिन्न चरणों में।"))
        << m.verdict;
    bool insight = false;
    for (const MatchInsight& i : m.insights)
        insight = insight || (i.title == "नाड़ी दोष भंग" && i.text == nadi.explanation);
    EXPECT_TRUE(insight);

    // Only text meant for reading is collected. Koota names are left out on purpose: they are keys
    // that stay English in every locale and would fail the check below.
    std::vector<std::string> texts { m.verdict };
    texts.insert(texts.end(), m.kootaDoshaLines.begin(), m.kootaDoshaLines.end());
    for (const KootaScore& k : m.kootas) {
        texts.push_back(k.verdict);
        texts.push_back(k.explanation);
    }
    for (const MatchInsight& i : m.insights) {
        texts.push_back(i.title);
        texts.push_back(i.text);
    }
    // The screen's readings too: each koota's details and weight, the advice,
    // the comparisons' summaries and the Moon rows' notes.
    for (const KootaScore& k : m.kootas)
        texts.insert(texts.end(), { k.detailA, k.detailB, k.weightLabel });
    texts.insert(texts.end(), m.advice.begin(), m.advice.end());
    texts.insert(texts.end(),
        { m.manglikSummary, m.rajjuText, m.navamshaMoonLine, m.navamshaLagnaLine,
            m.navamsha.summary, m.saptamsha.summary, m.seventhLords.summary, m.karakas.summary });
    for (const MoonComparisonRow& row : m.moonRows)
        texts.push_back(row.note);
    // A list of leftover words must be empty for each text; the text itself is printed on failure,
    // which shows which sentence was left untranslated.
    for (const std::string& text : texts)
        EXPECT_TRUE(latinWords(text).empty()) << text;
    // The cancelled nadi's advice gives the reason in Hindi.
    EXPECT_TRUE(std::find(m.advice.begin(), m.advice.end(),
                    "नाड़ी दोष भंग (दोनों चंद्र रोहिणी नक्षत्र में, भिन्न चरणों में): चरण जन्म "
                    "समय पर टिके हैं — इस अपवाद पर भरोसा करने से पहले दोनों के जन्म समय की पुष्टि "
                    "कर लें।")
        != m.advice.end());
    EXPECT_EQ(nadi.detailA, "अंत्य (कफ) (रोहिणी चरण 1)");
    EXPECT_EQ(nadi.weightLabel, "8 गुण — नाड़ी / स्वास्थ्य और संतान (सबसे अधिक भार)");
}

TEST(MatchInsightsEngine, BilingualGivesTheEnglishThenTheHindiAndEnglishIsUnchanged)
{
    const VedicChart a = quiet(10).build();
    const VedicChart b = quiet(220).build();
    const MatchInsights english = MatchInsightsEngine().analyse(a, b, birthA, birthB, now);
    // The whole result is compared, which pins English as the default locale: a caller that passes
    // no locale must get exactly what an explicit request for English gives.
    EXPECT_EQ(english,
        MatchInsightsEngine().analyse(a, b, birthA, birthB, now, InterpretationLocale::en));
    const MatchInsights hindi
        = MatchInsightsEngine().analyse(a, b, birthA, birthB, now, InterpretationLocale::hi);
    const MatchInsights both
        = MatchInsightsEngine().analyse(a, b, birthA, birthB, now, InterpretationLocale::bilingual);
    // The bilingual reading is the two single readings joined by a blank line, so it is built from
    // them here and not written out, and a change of wording in either language needs no edit in
    // this test.
    EXPECT_EQ(both.verdict, english.verdict + "\n\n" + hindi.verdict);
    ASSERT_EQ(both.kootas.size(), 8u);
    for (std::size_t i = 0; i < both.kootas.size(); ++i) {
        EXPECT_EQ(both.kootas[i].explanation,
            english.kootas[i].explanation + "\n\n" + hindi.kootas[i].explanation);
        EXPECT_EQ(
            both.kootas[i].verdict, english.kootas[i].verdict + "\n\n" + hindi.kootas[i].verdict);
    }
    ASSERT_EQ(both.insights.size(), english.insights.size());
    for (std::size_t i = 0; i < both.insights.size(); ++i)
        EXPECT_EQ(
            both.insights[i].title, english.insights[i].title + "\n\n" + hindi.insights[i].title);
    // Identical Moons share a nadi: its dosha line leads with its Hindi name.
    const MatchInsights same
        = MatchInsightsEngine().analyse(a, a, birthA, birthA, now, InterpretationLocale::hi);
    ASSERT_FALSE(same.kootaDoshaLines.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this text.
    EXPECT_EQ(same.kootaDoshaLines.back().rfind("नाड़ी दोष — दोनों की ", 0), 0U)
        << same.kootaDoshaLines.back();
    // Bhakoot 6/8 between Aries and Scorpio, cancelled by their one lord Mars.
    EXPECT_EQ(hindi.kootas[6].verdict, "भकूट दोष (6/8) भंग है: दोनों चंद्र राशियों का स्वामी मंगल।");
}
