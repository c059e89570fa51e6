/*
 * Checks the match verdict text, the verdict band table, the koota dosha lines, the advice list
 * and the insight list against exact strings in an exact order. Most advice and insight tests
 * start from QuietMatch, whose default inputs trigger almost nothing, change a few of its fields,
 * then call advice() or insights(). Throughout, partner A is the bride and B the groom, as the
 * expected Hindi sentences show.
 */
#include "engine/matching/match_advice.h"

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

KootaScore koota(const char* name, double points, int maxPoints, bool dosha)
{
    KootaScore k;
    k.name = name;
    k.points = points;
    k.maxPoints = maxPoints;
    k.isDosha = dosha;
    k.explanation = std::string(name) + " explanation.";
    return k;
}

// Nothing flagged; Gana at 5 (a Manushya groom with a Deva bride).
std::vector<KootaScore> quietKootas()
{
    // These points add up to 29.5, but nothing here sums them: the total is handed to the code
    // under test as a separate value.
    return { koota("Varna", 1, 1, false), koota("Vashya", 1, 2, false),
        koota("Tara", 1.5, 3, false), koota("Yoni", 2, 4, false),
        koota("Graha Maitri", 4, 5, false), koota("Gana", 5, 6, false),
        koota("Bhakoot", 7, 7, false), koota("Nadi", 8, 8, false) };
}

// Matches by exact name and changes nothing when no koota has it, so a misspelt name would leave
// the list quiet without an error. The maximum and the explanations keep their values.
void set(std::vector<KootaScore>& kootas, const char* name, double points, bool dosha)
{
    for (auto& k : kootas)
        if (k.name == name) {
            k.points = points;
            k.isDosha = dosha;
        }
}

// An insight with its Hindi halves left out, to compare with the English.
MatchInsight en(MatchInsight insight)
{
    // The parameter is a copy, so clearing it leaves the caller's list intact. Expected values are
    // built from type, title and text only, which leaves their Hindi members empty.
    insight.titleHi.clear();
    insight.textHi.clear();
    return insight;
}

// Reduces a list to its English titles, so that one comparison covers which entries exist and in
// what order.
std::vector<std::string> titles(const std::vector<MatchInsight>& list)
{
    std::vector<std::string> out;
    for (const auto& i : list)
        out.push_back(i.title);
    return out;
}

// Inputs under which the insight list holds only what the Nadi koota always gives.
struct QuietMatch {
    NavamshaComparison navamsha;
    // Empty by default, so no running-dasha entry appears until a test assigns one.
    std::optional<RunningDashaComparison> dashas;
    KarakaComparison karakas;
    std::vector<KootaScore> kootas = quietKootas();
    bool manglikA = false, manglikB = false;
    PartnerProfile a, b;
    bool rajju = false;
    SeventhLordComparison seventh;
    // Sits between the totals that produce a score entry in the tests below: 17.5 gives a caution
    // and 28.5 a strength, while 20 gives neither. It does not follow changes made to kootas.
    double total = 20;

    QuietMatch()
    {
        navamsha.moonA = "Aries";
        navamsha.moonB = "Leo";
        karakas.venusRelation = "neutral or opposing lords";
        // The partners' Venus signs differ, as do their seventh lords below, which keeps the
        // shared-Venus and seventh-lord entries out of the list.
        a.venusSign = "Aries";
        b.venusSign = "Taurus";
        a.moonNakshatra = "Ashwini"; // Deva
        b.moonNakshatra = "Bharani"; // Manushya
        // Each partner has a distinct text, so a test can tell whose was used.
        a.manglikText = "A's Manglik text.";
        b.manglikText = "B's Manglik text.";
        seventh.lordA = "Venus";
        seventh.lordB = "Mars";
        seventh.relation = "neutral or opposing lords";
        seventh.summary = "Seventh-lord summary.";
    }

    // Passes the current field values on each call, so a test can change a field and call again on
    // the same object.
    [[nodiscard]] std::vector<MatchInsight> insights() const
    {
        return matchInsightList(
            navamsha, dashas, karakas, kootas, manglikA, manglikB, a, b, rajju, seventh, total);
    }
    // Takes neither the karakas, the partner profiles nor the seventh-lord comparison, so changing
    // those fields cannot alter the result.
    [[nodiscard]] std::vector<std::string> advice() const
    {
        return matchAdvice(navamsha, dashas, kootas, manglikA, manglikB, rajju, total);
    }
};

// Only the two Maha lords vary. The other pair stays Sun and Moon, which the Hindi dasha sentence
// below repeats as the Antar lords.
RunningDashaComparison dashas(const char* mahaA, const char* mahaB)
{
    return { mahaA, mahaB, "Sun", "Moon", "Dasha summary." };
}

} // namespace

TEST(MatchVerdictText, TotalsAtABandsMinimumTakeThatBand)
{
    // Boundaries are probed at a band's minimum and half a point below it: 28 takes the top band
    // and 27.5 the next, and likewise for 24 and 23.5, and 12 and 11.5.
    const std::pair<double, const char*> cases[] = {
        { 36, "Highly compatible pairing with strong long-term potential across Gun Milan." },
        { 28, "Highly compatible pairing with strong long-term potential across Gun Milan." },
        { 27.5, "Very good compatibility — minor kootas may need conscious nurturing." },
        { 24, "Very good compatibility — minor kootas may need conscious nurturing." },
        { 23.5, "Good compatibility; mutual understanding strengthens over time with effort." },
        { 18, "Good compatibility; mutual understanding strengthens over time with effort." },
        { 12, "Average match; classical score suggests deliberate work on weak kootas." },
        { 11.5,
            "Challenging Gun Milan score — consult an experienced astrologer for full chart "
            "review." },
        { 11,
            "Challenging Gun Milan score — consult an experienced astrologer for full chart "
            "review." },
    };
    for (const auto& [total, text] : cases) {
        // All totals share one expectation line, so the trace is what tells which total failed.
        SCOPED_TRACE(total);
        EXPECT_EQ(matchVerdictText(total, false, false, {}, false), text);
    }
}

TEST(MatchVerdictText, AppendsFlaggedKootasManglikAndRajju)
{
    // The unflagged Yoni stands between two flagged kootas: the sentence must count 2, skip it,
    // and use the names without the explanations.
    std::vector<KootaScore> kootas(3);
    kootas[0] = { .name = "Tara", .explanation = "one.", .isDosha = true };
    kootas[1] = { .name = "Yoni", .explanation = "fine." };
    kootas[2] = { .name = "Nadi", .explanation = "two — three.", .isDosha = true };
    EXPECT_EQ(matchVerdictText(25, false, true, kootas, true),
        "Very good compatibility — minor kootas may need conscious nurturing. 2 koota doshas "
        "flagged: Tara dosha, Nadi dosha. Review Manglik status alongside Navamsha (D9) and 7th "
        "house. Rajju dosha present — check nakshatra remedies.");
}

TEST(MatchVerdictBands, AreTheFiveFixedBandsBestFirst)
{
    // Stops the test on a wrong size, before the checks below index the table up to 4.
    ASSERT_EQ(MatchVerdictBands.size(), 5u);
    const std::pair<const char*, double> bands[] = { { "Excellent", 28 }, { "Very good", 24 },
        { "Good", 18 }, { "Average", 12 }, { "Needs care", 0 } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(MatchVerdictBands[i].name, bands[i].first);
        EXPECT_EQ(MatchVerdictBands[i].minScore, bands[i].second);
    }
    // The table has its own wording, different from the sentence matchVerdictText gives for a low
    // total.
    EXPECT_EQ(MatchVerdictBands[4].text, "Low Gun Milan — do not decide on points alone.");
}

TEST(KootaDoshaLines, ListTheFlaggedKootasInOrder)
{
    // Nadi is flagged before Graha Maitri, yet Graha Maitri is expected first, because the lines
    // follow the order of the vector. Its 0.5 points also show that a flagged koota need not score
    // zero.
    auto kootas = quietKootas();
    set(kootas, "Nadi", 0, true);
    set(kootas, "Graha Maitri", 0.5, true);
    EXPECT_EQ(kootaDoshaLines(kootas),
        (std::vector<std::string> {
            "Graha Maitri dosha — Graha Maitri explanation.", "Nadi dosha — Nadi explanation." }));
}

TEST(MatchAdvice, EveryConditionAddsItsLineInOrder)
{
    QuietMatch m;
    // Half a point under the 18 band, which brings in the line about Gun Milan not being decisive.
    m.total = 17.5;
    set(m.kootas, "Nadi", 0, true);
    set(m.kootas, "Bhakoot", 0, true);
    m.manglikA = true;
    m.rajju = true;
    m.dashas = dashas("Venus", "Saturn");
    // Nadi advice comes before Bhakoot advice although Bhakoot precedes Nadi in the koota vector,
    // so the order here is fixed by the advice and not by the input.
    EXPECT_EQ(m.advice(),
        (std::vector<std::string> {
            "Gun Milan alone is not decisive — review full charts, dasha timing, and 7th house "
            "strength.",
            "Nadi dosha: consider Nadi Nivarana puja or consult a pandit for classical remedies.",
            "Bhakoot dosha: check Moon sign lords' friendship and D9 Moon/Lagna before "
            "finalizing.",
            "Manglik mismatch: verify Mars house from Moon and Venus; mutual Manglik or specific "
            "exceptions may apply.",
            "Compare D9 Moon signs with running dasha lords for marriage timing.",
            "Rajju dosha: review Moon nakshatra remedies and consider matching muhurta with an "
            "astrologer.",
            "Current dasha lords Venus/Saturn — plan marriage during supportive antar periods.",
        }));
}

TEST(MatchAdvice, AFavourableMatchNeedsTwentyFourPointsAndNoFlaggedKoota)
{
    QuietMatch m;
    // Removes the line about comparing D9 Moon signs, which would otherwise stand in the list with
    // the favourable one.
    m.navamsha.moonMatch = true;
    m.total = 24;
    EXPECT_EQ(m.advice(),
        (std::vector<std::string> { "Favorable overall match — proceed with muhurta selection and "
                                    "family consultation." }));
    set(m.kootas, "Graha Maitri", 0.5, true);
    // The total is still 24, so the flag alone withdraws the favourable line. Graha Maitri adds no
    // advice of its own, which leaves the general line as the only entry.
    EXPECT_EQ(m.advice(),
        (std::vector<std::string> { "Review individual charts for 7th house, Venus, and Jupiter "
                                    "before marriage decisions." }));
    m.manglikA = m.manglikB = true; // mutual Manglik is no mismatch
    EXPECT_EQ(m.advice().size(), 1u);
}

TEST(MatchInsightList, AQuietMatchHoldsOnlyTheNadiStrength)
{
    const auto list = QuietMatch().insights();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(en(list[0]),
        (MatchInsight { MatchInsightType::strength, "Healthy Nadi match",
            "Different nadis support vitality and progeny — a key positive in Gun Milan." }));
}

TEST(MatchInsightList, EveryCheckAddsItsEntryInOrder)
{
    QuietMatch m;
    // Set independently of the kootas, so the high-score strength can appear beside three dosha
    // cautions.
    m.total = 30;
    set(m.kootas, "Nadi", 0, true);
    set(m.kootas, "Bhakoot", 0, true);
    set(m.kootas, "Gana", 0, true);
    m.manglikB = true;
    // The flags are set directly while the Moon signs stay Aries and Leo, and the Navamsha entry
    // still appears.
    m.navamsha.moonMatch = m.navamsha.lagnaMatch = true;
    m.b.venusSign = "Aries";
    // With both lords Venus and the relation "same lord", two separate entries are expected: the
    // connection and the harmony.
    m.seventh.lordB = "Venus";
    m.seventh.relation = "same lord";
    m.karakas.venusLordA = "Sun";
    m.karakas.venusLordB = "Mercury";
    m.karakas.venusRelation = "friendly lords";
    m.rajju = true;
    // Jupiter as one partner's Maha lord is enough for the marriage dasha entry. Saturn is paired
    // with it here, and the Moon and Sun pair in the last test gives none.
    m.dashas = dashas("Saturn", "Jupiter");
    const auto list = m.insights();
    EXPECT_EQ(titles(list),
        (std::vector<std::string> { "Strong Gun Milan", "Nadi Dosha", "Bhakoot Dosha",
            "Gana mismatch", "One-sided Manglik", "Strong Navamsha support", "Venus resonance (D1)",
            "7th lord connection", "7th lord harmony", "Venus karaka support", "Rajju dosha",
            "Marriage dasha period" }));
    using enum MatchInsightType;
    // A whole total is still written with one decimal, 30 becoming "30.0".
    EXPECT_EQ(list[0].text,
        "Score of 30.0/36 indicates excellent traditional compatibility across most kootas.");
    EXPECT_EQ(en(list[1]), (MatchInsight { caution, "Nadi Dosha", "Nadi explanation." }));
    EXPECT_EQ(en(list[4]), (MatchInsight { caution, "One-sided Manglik", "B's Manglik text." }));
    EXPECT_EQ(list[6].text, "Both have Venus in Aries — shared approach to love and aesthetics.");
    EXPECT_EQ(en(list[7]),
        (MatchInsight { neutral, "7th lord connection",
            "Both 7th lords are Venus — marriage karaka themes may echo." }));
    EXPECT_EQ(list[8].text, "Seventh-lord summary.");
    EXPECT_EQ(en(list[11]), (MatchInsight { neutral, "Marriage dasha period", "Dasha summary." }));
}

TEST(MatchInsightList, EveryEntryHasItsHindi)
{
    QuietMatch m;
    m.total = 30;
    set(m.kootas, "Nadi", 0, true);
    set(m.kootas, "Bhakoot", 0, true);
    set(m.kootas, "Gana", 0, true);
    // Gives each koota its own Hindi text, so the Nadi entry can be shown to reuse it.
    for (auto& k : m.kootas)
        k.explanationHi = k.name + " का विवरण।";
    m.manglikB = true;
    // The Hindi Manglik sentence is composed from these two fields, giving Mars in the seventh
    // house from the Moon, whereas the English entry repeats manglikText.
    m.b.manglikReference = "Moon";
    m.b.manglikHouse = 7;
    m.navamsha.moonMatch = m.navamsha.lagnaMatch = true;
    m.b.venusSign = "Aries";
    m.seventh.lordB = "Venus";
    m.seventh.relation = "same lord";
    // Different houses reveal a swap of partners: the expected sentence puts the lord in the tenth
    // house for the bride and the fourth for the groom.
    m.seventh.lordHouseA = 10;
    m.seventh.lordHouseB = 4;
    m.karakas.venusLordA = "Sun";
    m.karakas.venusLordB = "Mercury";
    m.karakas.venusRelation = "friendly lords";
    m.rajju = true;
    m.dashas = dashas("Saturn", "Jupiter");
    const auto list = m.insights();
    // Collected by hand because titles() reads only the English titles.
    std::vector<std::string> hindiTitles;
    for (const auto& i : list)
        hindiTitles.push_back(i.titleHi);
    EXPECT_EQ(hindiTitles,
        (std::vector<std::string> { "प्रबल गुण मिलान", "नाड़ी दोष", "भकूट दोष", "गण दोष",
            "एक पक्ष मांगलिक", "नवांश का प्रबल समर्थन", "शुक्र का सामंजस्य (D1)", "सप्तमेश का संबंध",
            "सप्तमेशों में मैत्री", "शुक्र कारक का समर्थन", "रज्जु दोष", "विवाह की दशा" }));
    EXPECT_EQ(list[0].textHi, "36 में से 30.0 गुण — अधिकांश कूटों में उत्तम पारंपरिक अनुकूलता।");
    EXPECT_EQ(list[1].textHi, "Nadi का विवरण।"); // the koota's own Hindi
    EXPECT_EQ(list[4].textHi,
        "वर की कुंडली मांगलिक है: मंगल चंद्र से सातवें भाव में है; वधू मांगलिक नहीं है। विवाह से "
        "पहले मांगलिक दोष के परिहार देख लें।");
    EXPECT_EQ(list[6].textHi, "दोनों का शुक्र मेष राशि में — प्रेम और सौंदर्य के प्रति एक-सा दृष्टिकोण।");
    EXPECT_EQ(list[8].textHi,
        "दोनों का सप्तमेश एक ही ग्रह, शुक्र, है। सप्तमेश वधू की कुंडली में दसवें भाव में और वर की "
        "कुंडली में चौथे भाव में है।");
    // Lords are written bride first: Saturn and Jupiter for the Maha, then Sun and Moon for the
    // Antar.
    EXPECT_EQ(list[11].textHi,
        "चल रही महादशा: शनि (वधू) · गुरु (वर)। अंतर्दशा: सूर्य / चंद्र। विवाह के कारक ग्रह की "
        "महादशा चल रही है — संबंध के समय के लिए अनुकूल।");
}

TEST(MatchInsightList, HalfPointTotalsAreWrittenAsDecimals)
{
    QuietMatch m;
    m.total = 17.5;
    const auto list = m.insights();
    // The score entry takes index 0, ahead of the Nadi strength that a quiet match always has.
    EXPECT_EQ(en(list[0]),
        (MatchInsight { MatchInsightType::caution, "Below-average Gun Milan",
            "Score of 17.5/36 suggests gaps in classical compatibility — other chart factors "
            "matter more." }));
    m.total = 28.5;
    EXPECT_EQ(m.insights()[0].text,
        "Score of 28.5/36 indicates excellent traditional compatibility across most kootas.");
}

TEST(MatchInsightList, TheGanaStrengthNeedsOneSharedGana)
{
    QuietMatch m;
    set(m.kootas, "Gana", 6, false);
    // A Deva groom with a Manushya bride scores the full six but shares no gana.
    m.a.moonNakshatra = "Bharani";
    m.b.moonNakshatra = "Ashwini";
    EXPECT_EQ(titles(m.insights()), std::vector<std::string> { "Healthy Nadi match" });
    // Pushya and Ashwini are different nakshatras of one gana, so it is the gana that has to
    // agree, not the nakshatra.
    m.a.moonNakshatra = "Pushya"; // Deva
    EXPECT_EQ(titles(m.insights()),
        (std::vector<std::string> { "Healthy Nadi match", "Matching temperament (Gana)" }));
}

TEST(MatchInsightList, ManglikAndDashaEntriesFollowTheirConditions)
{
    QuietMatch m;
    m.manglikA = m.manglikB = true;
    m.dashas = dashas("Moon", "Sun"); // no Venus or Jupiter Maha
    const auto list = m.insights();
    // The two entries are the Nadi strength and the Manglik one, so the dashas added nothing.
    // Stopping on a wrong size protects the access to list[1].
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(en(list[1]),
        (MatchInsight { MatchInsightType::neutral, "Mutual Manglik",
            "Both partners carry Kuja dosha — traditionally this can cancel mutual affliction." }));
    // Leaves A as the only Manglik partner, so the entry at the same position now carries A's own
    // text.
    m.manglikB = false;
    EXPECT_EQ(m.insights()[1].text, "A's Manglik text.");
}
