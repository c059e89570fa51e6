/*
 * Checks the text, cards and partner id that the chart answer routines return for compatibility,
 * remedies, gemstones, Lal Kitab, divisional charts, Yogini dasha, Jaimini and Avakhada. Charts
 * are built by hand from longitudes, so a planet's sign and nakshatra follow from the number
 * given, and dates are fixed so that replies do not depend on the day of the run. The
 * compatibility tests share a fixture that holds the native's context and sends each question
 * through one helper; the other tests call the routines directly. The closing test looks for
 * section headings in many replies across three locales.
 */
#include "assistant/answers/compatibility_answer.h"
#include "assistant/answers/dosha_yoga_answers.h"
#include "assistant/answers/placement_answers.h"
#include "assistant/answers/remedy_answers.h"
#include "assistant/answers/special_system_answers.h"
#include "assistant/answers/summary_strength_answers.h"
#include "tests/assistant/answers/answer_fixtures.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace velari::assistant {
namespace {

    using namespace testing;
    using engine::InterpretationLocale;
    using engine::Planet;
    using D = GuruReplyDetail;
    // Every profile made here has the same birth moment, so two of them differ in id and name
    // alone. The partner charts come from the chart source, and the sources in these tests ignore
    // the birth date.
    app::KundliProfile person(const std::string& id, const std::string& name)
    {
        app::KundliProfile profile;
        profile.id = id;
        profile.name = name;
        profile.birthDateTime = { 1992, 8, 20, 6, 15, 0, 0 };
        return profile;
    }

    // The partner's Moon in Cancer, the native's (the fixture's) in Aries.
    engine::VedicChart partnerChart(const app::KundliProfile&)
    {
        return ChartBuilder(100.0).planet(Planet::moon, 100.0).planet(Planet::mars, 200.0).build();
    }

    // GoogleTest builds a new fixture object for each test, so a test may replace the context
    // without affecting the next one.
    struct Match : ::testing::Test {
        GuruChartContext context = contextOf(ChartBuilder(15.0).planet(Planet::moon, 20.0).build());
        app::KundliProfile amit = person("amit", "Amit");
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 });

        GuruReply ask(const std::vector<app::KundliProfile>& profiles, SlotMap found,
            D detail = D::balanced, InterpretationLocale locale = En,
            const PartnerChartSource& source = partnerChart)
        {
            // Set on each call, because a test may have replaced the whole context. The native
            // passed first and the one inside the context then stay the same person.
            context.profile = amit;
            return answerCompatibility(amit, context,
                matchWith(ChatIntentType::compatibilityCheck, std::move(found)), profiles, locale,
                detail, source, now);
        }
    };

    // Both Moons in Rohini, padas 1 and 4: the Nadi line names the cancellation.
    TEST_F(Match, ARohiniPairNamesTheNadiCancellation)
    {
        // Rohini runs from 40° to 53°20' in four padas of 3°20'. The native's Moon at 41° is in
        // the first (up to 43°20'), the partner's at 51° in the fourth (from 50°).
        context = contextOf(ChartBuilder(15.0).planet(Planet::moon, 41.0).build());
        const auto rohini = [](const app::KundliProfile&) {
            return ChartBuilder(15.0).planet(Planet::moon, 51.0).build();
        };
        const std::vector profiles { amit, person("pk", "Priyanka") };
        const GuruReply reply = ask(profiles, { { "partner", "pk" } }, D::balanced, En, rohini);
        // The full score depends on the cancellation: Nadi is worth 8 of the 36 points, so losing
        // it would leave 28. That is still an Excellent Match, so the band alone would not show
        // the difference.
        EXPECT_NE(
            reply.text.find("Match with Priyanka: 36/36 (Excellent Match)"), std::string::npos)
            << reply.text;
        EXPECT_NE(reply.text.find("• Nadi: 8/8 — Both share Antya (Kapha) nadi, cancelled: both "
                                  "Moons in Rohini, in different padas (P1 and P4)"),
            std::string::npos)
            << reply.text;
        EXPECT_EQ(reply.text.find("are different"), std::string::npos) << reply.text;
    }

    // A hint is looked for inside the names without regard to case. Here "priya" is part of two
    // names and equal to neither, so the reply lists both and picks no one.
    TEST_F(Match, SeveralNamesContainingTheHintAreListed)
    {
        const std::vector profiles { amit, person("ps", "Priya Sharma"), person("pk", "Priyanka") };
        const auto several = ask(profiles, { { "partnerHint", "priya" } });
        EXPECT_EQ(several.text,
            "Multiple kundlis match \"priya\": Priya Sharma, Priyanka. Select the partner kundli "
            "and ask again with the full name.");
        // The names stand in the text only. No ready-made choices are offered and no partner id is
        // set, so a caller cannot take this reply for a finished match.
        EXPECT_TRUE(several.partnerChoices.empty());
        EXPECT_FALSE(several.matchPartnerId.has_value());
        // The longer hint fits a single name, which is enough to choose the partner.
        EXPECT_EQ(ask(profiles, { { "partnerHint", "PRIYANKA" } }).matchPartnerId, "pk");
        // The selected kundli never counts, even when its name holds the hint.
        EXPECT_EQ(ask(profiles, { { "partnerHint", "amit" } }).matchPartnerId, std::nullopt);
    }

    // An equal name has to be tried before a contained one, or "priya" would be ambiguous between
    // Priya Sharma and Priya.
    TEST_F(Match, AnExactNameWinsOverNamesThatContainIt)
    {
        const std::vector profiles { amit, person("ps", "Priya Sharma"), person("p", "Priya"),
            person("da", "Dr. Amit") };
        EXPECT_EQ(ask(profiles, { { "partnerHint", "priya" } }).matchPartnerId, "p");
        // The hint lacks the full stop of "Dr. Amit" and still finds it, so that punctuation does
        // not count in the comparison.
        EXPECT_EQ(ask(profiles, { { "partnerHint", "dr amit" } }).matchPartnerId, "da");
        // The partner slot carries a profile id, so no name search is needed.
        EXPECT_EQ(ask(profiles, { { "partner", "ps" } }).matchPartnerId, "ps");
    }

    TEST_F(Match, WithoutAPartnerItAsksWhichOneOfFive)
    {
        // The selected kundli is the only saved one, which leaves nobody to choose from, so the
        // reply asks for a second kundli instead of listing names.
        EXPECT_EQ(ask({ amit }, {}).text,
            "Save a second kundli to check match — e.g. \"Match with Priya\".");
        // Seven partners are saved after Amit. The reply offers the first five in saved order; P6,
        // P7 and Amit himself are left out.
        std::vector profiles { amit };
        for (int i = 1; i <= 7; ++i)
            profiles.push_back(person("p" + std::to_string(i), "P" + std::to_string(i)));
        // An id that belongs to no saved profile leads to the question of which partner is meant,
        // not to a failed match.
        const auto which = ask(profiles, { { "partner", "unknown-id" } });
        EXPECT_EQ(which.text,
            "Which partner? Saved kundlis: P1, P2, P3, P4, P5. Click a name below or try \"Match "
            "with [name]\".");
        // Each choice is a whole question rather than a bare name, in the same order as the names
        // in the text.
        EXPECT_EQ(which.partnerChoices,
            (std::vector<std::string> { "Match with P1", "Match with P2", "Match with P3",
                "Match with P4", "Match with P5" }));
        EXPECT_EQ(which.intent, ChatIntentType::compatibilityCheck);
    }

    TEST_F(Match, AMatchGivesItsKootasAsScoreRowsWithDecimalPoints)
    {
        const std::vector profiles { amit, person("pk", "Priyanka") };
        const auto reply = ask(profiles, { { "partner", "pk" } });
        ASSERT_EQ(reply.cards.size(), 8u);
        // The score is added up from the cards instead of being written down, so the test proves
        // that the total in the text agrees with the rows. std::get throws for a card of another
        // type, which fails the test as well.
        double total = 0;
        for (const auto& card : reply.cards)
            total += std::get<GuruScoreRow>(card).points;
        const std::string fact = "Match with Priyanka: " + matchPointsText(total) + "/36 ("
            + matchBandLabel(total) + ")";
        EXPECT_NE(reply.text.find("Chart fact:\n" + fact + "\n"), std::string::npos) << reply.text;
        EXPECT_NE(reply.text.find("\n\nGuidance:\n"), std::string::npos);
        EXPECT_EQ(reply.matchPartnerId, "pk");
        EXPECT_FALSE(reply.deepLinks.empty());
        EXPECT_TRUE(reply.didYouMean.empty());

        // The concise reply keeps four rows of the eight, both as cards and as bullets, and drops
        // the guidance.
        const auto concise = ask(profiles, { { "partner", "pk" } }, D::concise);
        EXPECT_EQ(concise.cards.size(), 4u);
        // The newline in the search text limits the count to bullets that start a line.
        EXPECT_EQ(countOf(concise.text, "\n• "), 4);
        EXPECT_EQ(concise.text.find("Guidance"), std::string::npos);
        // The band is expected in the same words as in the English reply, since matchBandLabel
        // takes no locale; the words around it are Hindi.
        const auto hindi = ask(profiles, { { "partner", "pk" } }, D::balanced, Hi);
        EXPECT_NE(hindi.text.find("Priyanka से मिलान: " + matchPointsText(total) + "/36 ("
                      + matchBandLabel(total) + ")"),
            std::string::npos);
    }

    TEST_F(Match, AFailedPartnerChartIsSaidPlainly)
    {
        // The routine must turn the exception into a reply instead of passing it on to its caller.
        // The return type is spelled out because the body has no return statement, and the lambda
        // would otherwise return void.
        const auto failing = [](const app::KundliProfile&) -> engine::VedicChart {
            throw std::runtime_error("x");
        };
        const auto reply = ask(
            { amit, person("pk", "Priyanka") }, { { "partner", "pk" } }, D::balanced, En, failing);
        EXPECT_EQ(reply.text, "Could not compute compatibility.");
        EXPECT_TRUE(reply.cards.empty());
        // The partner was found in the list, yet no id is reported, because no match was made.
        EXPECT_FALSE(reply.matchPartnerId.has_value());
    }

    // Bands start at 28, 24, 18 and 12 points, and a score on the boundary belongs to the higher
    // band. For 28, 24 and 12 the table also holds the half point just below: 27.5, 23.5 and 11.5.
    TEST(MatchBands, BandsByTheLowestScoreTheyNeed)
    {
        const std::pair<double, const char*> bands[] { { 36, "Excellent Match" },
            { 28, "Excellent Match" }, { 27.5, "Very Good Match" }, { 24.5, "Very Good Match" },
            { 24, "Very Good Match" }, { 23.5, "Good Match" }, { 18, "Good Match" },
            { 12, "Average Match" }, { 11.5, "Needs Consideration" },
            { 0, "Needs Consideration" } };
        for (const auto& [total, band] : bands)
            EXPECT_EQ(matchBandLabel(total), band) << total;
        // A half point keeps its decimal while a whole score loses it, so 24.0 is written as 24.
        EXPECT_EQ(matchPointsText(24.5), "24.5");
        EXPECT_EQ(matchPointsText(24.0), "24");
        EXPECT_EQ(matchPointsText(1.5), "1.5");
        EXPECT_EQ(matchPointsText(0.0), "0");
    }

    TEST(RemedyAnswers, StreakLineOnlyForAStreak)
    {
        app::RemedyLog log;
        log.lastDone = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
        // The date is set while the streak is zero, so the empty line follows from the streak and
        // not from a missing date.
        log.streak = 0;
        EXPECT_EQ(remedyStreakLine(log, En), "");
        EXPECT_EQ(remedyStreakLine(std::nullopt, En), "");
        log.streak = 1;
        EXPECT_EQ(remedyStreakLine(log, En), "Remedy streak: 1 day(s) — last logged Mar 5, 2026.");
        // The date keeps its English form inside the Hindi line.
        EXPECT_EQ(remedyStreakLine(log, Hi), "उपाय श्रृंखला: 1 दिन — अंतिम बार Mar 5, 2026।");

        // A chart where nothing is weak and no dosha holds: one item, no streak.
        const auto quiet = contextOf(engine::testing::quietChart().build());
        // The log now holds a streak of 1 and has just produced a line above, so its absence from
        // this reply is due to the quiet chart.
        EXPECT_EQ(answerRemedies(quiet, En, log),
            "Namaste, Asha — here is what your chart shows:\n\nNo urgent planet or dosha remedies "
            "flagged. Maintain regular graha shanti and dharma practices.");
        // A debilitated Saturn (Aries) gets its gem and mantra.
        const auto weak
            = contextOf(engine::testing::quietChart().planet(Planet::saturn, 15.0).build());
        // With a planet to remedy, the same log does show its streak, as the last line under
        // Guidance.
        const auto text = answerRemedies(weak, En, log);
        EXPECT_NE(text.find("Remedies:\n• Saturn (Weak Saturn: debilitated"), std::string::npos);
        // The gem has an indented line of its own below the planet's bullet.
        EXPECT_NE(text.find("\n  Gem: "), std::string::npos);
        EXPECT_TRUE(
            text.ends_with("Guidance:\nRemedy streak: 1 day(s) — last logged Mar 5, 2026."));
    }

    TEST(RemedyAnswers, GemstonesByDetailAndLalKitabWithoutDebts)
    {
        const auto context = contextOf(engine::testing::quietChart().build());
        const auto concise = answerGemstones(context, Hi, std::nullopt, D::concise);
        // Two is only an upper limit, so the next check makes sure that the reply is not simply
        // empty.
        EXPECT_LE(concise.cards.size(), 2u);
        EXPECT_FALSE(concise.cards.empty());
        EXPECT_LE(countOf(concise.text, "-mukhi"), 1);
        // Aries Lagna: its lord Mars is named in English in the Hindi fact.
        EXPECT_NE(concise.text.find("लग्न स्वामी Mars — शास्त्रीय रत्न सुझाव:"), std::string::npos);
        // The English metal name must not be left in the wearing text of a Hindi reply.
        for (const auto& card : concise.cards)
            EXPECT_EQ(std::get<GuruGemstoneCard>(card).wearing.find("Gold"), std::string::npos);

        const auto lalKitab = answerLalKitab(context, En, D::balanced);
        EXPECT_NE(lalKitab.find("Meaning:\nNo active Lal Kitab debts flagged."), std::string::npos);
        // Only the part before the Meaning heading is counted, so a house mentioned in the
        // explanation cannot add to the four. Without that heading find gives npos, and substr
        // then returns the whole text instead of throwing.
        EXPECT_EQ(countOf(lalKitab.substr(0, lalKitab.find("Meaning:")), " · House "), 4);
    }

    TEST(SpecialSystems, DivisionalChartByItsSlot)
    {
        // Rahu at 125° is in Taurus in the Navamsa (the 38th pada counted from
        // Aries), Ketu at 305° in Scorpio (the 92nd).
        const auto context = contextOf(engine::testing::quietChart().rahu(125.0).build());
        // The lord named depends on the chart asked for: the 10th lord in the D10, the 7th lord in
        // the D9, and none in the D7.
        const auto d10 = answerDivisional(context,
            matchWith(ChatIntentType::myDivisional, { { "varga", "d10" } }), En, D::balanced);
        EXPECT_NE(d10.text.find("\n• 10th lord "), std::string::npos);
        // Card order matters here: the fact card comes first and the chart card second.
        EXPECT_EQ(std::get<GuruFactCard>(d10.cards[0]).title, "Dashamsha (D10)");
        EXPECT_EQ(std::get<GuruChartCard>(d10.cards[1]).varga, engine::VargaType::d10);
        const auto d7 = answerDivisional(context,
            matchWith(ChatIntentType::myDivisional, { { "varga", "d7" } }), En, D::balanced);
        EXPECT_EQ(d7.text.find(" lord "), std::string::npos);
        // With no varga slot the routine answers for the Navamsa.
        const auto d9
            = answerDivisional(context, matchWith(ChatIntentType::myDivisional), En, D::balanced);
        EXPECT_NE(d9.text.find("\n• 7th lord "), std::string::npos);
        EXPECT_NE(d9.text.find("\n\nMeaning:\n"), std::string::npos);
        // A planet slot narrows the reply to that planet, and the Meaning section is gone even at
        // balanced length.
        const auto jupiter = answerDivisional(context,
            matchWith(ChatIntentType::myDivisional, { { "planet", "jupiter" } }), En, D::balanced);
        EXPECT_NE(jupiter.text.find("\n• Jupiter: "), std::string::npos);
        EXPECT_EQ(jupiter.text.find("Meaning:"), std::string::npos);
        // 125° divided by 3°20' is 37.5, so 37 whole padas come before it; 37 modulo 12 is 1, one
        // sign after Aries, which is Taurus. The birth chart itself has Rahu in Leo, so the answer
        // must be using the Navamsa sign.
        const auto rahu = answerDivisional(context,
            matchWith(ChatIntentType::myDivisional, { { "planet", "rahu" } }), En, D::balanced);
        EXPECT_NE(rahu.text.find("\n• Rahu: Taurus — Rahu in Taurus "), std::string::npos);
        // Ketu stands opposite Rahu, at 125° + 180° = 305°. That is 91.5 padas, and 91 modulo 12
        // is 7, seven signs after Aries, which is Scorpio.
        const auto ketu = answerDivisional(context,
            matchWith(ChatIntentType::myDivisional, { { "planet", "ketu" } }), En, D::balanced);
        EXPECT_NE(ketu.text.find("\n• Ketu: Scorpio — Ketu in Scorpio "), std::string::npos);
    }

    TEST(SpecialSystems, AnAdultHasARunningAndTwoNextYoginiPeriods)
    {
        // Moon at 5° (Ashwini): the first yogini is Bhramari.
        auto context = contextOf(ChartBuilder(15.0).planet(Planet::moon, 5.0).build());
        // The native is 46 on the date asked about, past the end of one 36-year cycle, so the
        // running period has to come from a repeat of it. The Moon stays at 5°, because the chart
        // was built before this date was set.
        context.profile.birthDateTime = { 1980, 1, 1, 12, 0, 0, 0 };
        const auto answer
            = answerYoginiDasha(context, En, D::balanced, { 2026, 6, 15, 12, 0, 0, 0 });
        // One birth card, one running period and two later ones. ASSERT ends the test on another
        // count, before the cards are read by index.
        ASSERT_EQ(answer.cards.size(), 4u);
        EXPECT_EQ(std::get<GuruFactCard>(answer.cards[0]),
            (GuruFactCard { "Birth yogini", "Bhramari", "36-year cycle" }));
        EXPECT_EQ(std::get<GuruPeriodCard>(answer.cards[1]).label, "Running");
        EXPECT_EQ(std::get<GuruPeriodCard>(answer.cards[2]).label, "Upcoming");
        EXPECT_EQ(std::get<GuruPeriodCard>(answer.cards[3]).label, "Upcoming");
        EXPECT_NE(answer.text.find("• Birth yogini: Bhramari\n• Running: "), std::string::npos);
        // The text says Next for the periods that the cards label Upcoming.
        EXPECT_EQ(countOf(answer.text, "• Next: "), 2);
    }

    TEST(SpecialSystems, JaiminiAndAvakhadaCards)
    {
        const auto context = contextOf(engine::testing::quietChart().build());
        // The detail level changes the text only: both lengths carry the same cards, and the
        // concise text lacks the Meaning section.
        const auto concise = answerJaimini(context, En, D::concise);
        const auto balanced = answerJaimini(context, En, D::balanced);
        EXPECT_EQ(concise.cards.size(), 4u);
        EXPECT_EQ(concise.cards, balanced.cards);
        EXPECT_EQ(concise.text.find("Meaning:"), std::string::npos);
        EXPECT_NE(balanced.text.find("\n\nMeaning:\n"), std::string::npos);
        EXPECT_EQ(std::get<GuruFactCard>(balanced.cards[0]).title, "Atmakaraka (AK)");
        // The title names the role and the detail what it signifies, once.
        const std::string detail = std::get<GuruFactCard>(balanced.cards[0]).note;
        // With position 0, rfind can match only at the very start, so this is a prefix test.
        EXPECT_EQ(detail.rfind("Soul significator", 0), 0u) << detail;
        EXPECT_EQ(detail.find("Atmakaraka (AK)"), std::string::npos) << detail;

        const auto avakhada = answerAvakhada(context, Hi, D::balanced);
        ASSERT_EQ(avakhada.cards.size(), 4u);
        // Three of the four cards must be highlighted; the fourth is deliberately outside the loop
        // and may be either.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(std::get<GuruMetricCard>(avakhada.cards[i]).highlighted);
        EXPECT_NE(avakhada.text.find("कुंडली तथ्य:\nगण "), std::string::npos);
        EXPECT_NE(avakhada.text.find("मार्गदर्शन:\n"), std::string::npos);
    }

    // A dosha brings guidance of its own even when no planet is weak enough for a Remedies
    // section, and the streak then follows under a second Guidance heading.
    TEST(RemedyAnswers, APresentDoshaAndAStreakGiveTwoGuidanceSections)
    {
        app::RemedyLog log;
        log.lastDone = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
        log.streak = 2;
        // Mars in the 7th house from an Aries Lagna: Manglik, and Mars is not weak.
        const auto context
            = contextOf(engine::testing::quietChart().planet(Planet::mars, 195.0).build());
        // 195° lies in Libra (180° to 210°), the seventh sign counted from Aries.
        const auto text = answerRemedies(context, En, log);
        EXPECT_EQ(text.find("Remedies:"), std::string::npos);
        EXPECT_EQ(countOf(text, "Guidance:\n"), 2);
        // The dosha guidance must come before the streak. If the Manglik section were missing,
        // find would give npos, the largest value, and the comparison would fail.
        EXPECT_LT(text.find("Guidance:\n• Manglik"), text.find("Guidance:\nRemedy streak: 2"));
    }

    // Every routine answers with its sections headed in the locale's words:
    // English, Hindi, or both; two replies each (two lengths, or two asks).
    TEST(ChartAnswers, EveryRoutineHeadsItsSectionsInEachLocale)
    {
        app::RemedyLog log;
        log.lastDone = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
        log.streak = 3;
        // Saturn at 15° is weak, as in the remedy test above, so the remedy replies get a headed
        // section. A chart with nothing to remedy gets a plain sentence with none of the headings
        // searched for below, and would fail the loop.
        const auto chart = engine::testing::quietChart().planet(Planet::saturn, 15.0).build();
        auto context = contextOf(chart);
        // The insights are filled in by hand so that the Jupiter, career and Manglik questions
        // below have rows to draw on.
        context.insights.placements.push_back(
            { Planet::jupiter, "Leo", 5, "Jupiter in Leo, house 5", "Warm." });
        engine::LifeAreaInsight career;
        career.title = "Career";
        career.basis = "10th house";
        career.facts = { "fact" };
        career.text = "Good.";
        context.insights.lifeAreas.push_back(career);
        context.insights.doshas.push_back(doshaRow("Manglik (Lagna)", { "r" }));
        // The list holds the selected profile as well as the partner, who is picked out by id.
        const std::vector<app::KundliProfile> profiles { context.profile,
            person("pk", "Priyanka") };
        const auto now = engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 });
        // The helper reads the context by reference, so the context has to be complete before the
        // first call.
        const auto placement = [&](const char* planet, InterpretationLocale l) {
            return answerPlanetPlacement(
                context, matchWith(ChatIntentType::planetPlacement, { { "planet", planet } }), l);
        };
        // Each reply is built anew for each locale, and the trace adds the locale's name to any
        // failure.
        for (const auto locale : { En, Hi, InterpretationLocale::bilingual }) {
            SCOPED_TRACE(std::string(engine::enumName(locale)));
            // Some routines return a string and others a reply with cards; taking .text from the
            // latter lets one loop check them all.
            const std::vector<std::string> replies {
                placement("jupiter", locale),
                placement("ketu", locale),
                answerNakshatra(context, locale),
                answerNakshatra(
                    contextOf(ChartBuilder().planet(Planet::moon, 200.0).build()), locale),
                answerLifeArea(context, matchWith(ChatIntentType::lifeAreaOutlook), locale),
                answerLifeArea(context,
                    matchWith(ChatIntentType::lifeAreaOutlook, { { "lifeArea", "career" } }),
                    locale),
                answerPlanetStrength(context, locale, D::balanced).text,
                answerPlanetStrength(context, locale, D::concise).text,
                answerRemedies(context, locale, log),
                answerRemedies(context, locale, std::nullopt),
                answerGemstones(context, locale, log, D::balanced).text,
                answerGemstones(context, locale, std::nullopt, D::concise).text,
                answerLalKitab(context, locale, D::balanced),
                answerLalKitab(context, locale, D::concise),
                answerDivisional(
                    context, matchWith(ChatIntentType::myDivisional), locale, D::balanced)
                    .text,
                answerDivisional(context,
                    matchWith(ChatIntentType::myDivisional, { { "varga", "d10" } }), locale,
                    D::concise)
                    .text,
                answerYoginiDasha(context, locale, D::balanced, { 2026, 6, 15, 12, 0, 0, 0 }).text,
                answerYoginiDasha(context, locale, D::concise, { 2000, 1, 1, 0, 0, 0, 0 }).text,
                answerJaimini(context, locale, D::balanced).text,
                answerJaimini(context, locale, D::concise).text,
                answerAvakhada(context, locale, D::balanced).text,
                answerAvakhada(context, locale, D::concise).text,
                answerDoshas(context,
                    matchWith(ChatIntentType::myDoshas, { { "dosha", "manglik" } }), locale,
                    D::balanced)
                    .text,
                answerDoshaRemedy(
                    matchWith(ChatIntentType::doshaRemedy, { { "dosha", "manglik" } }), context,
                    locale, log),
                answerCompatibility(context.profile, context,
                    matchWith(ChatIntentType::compatibilityCheck, { { "partner", "pk" } }),
                    profiles, locale, D::balanced, partnerChart, now)
                    .text,
                answerCompatibility(context.profile, context,
                    matchWith(ChatIntentType::compatibilityCheck, { { "partner", "pk" } }),
                    profiles, locale, D::concise, partnerChart, now)
                    .text,
            };
            for (const auto& reply : replies) {
                // Replies open under different headings, so any one of the three is enough to show
                // the language.
                const bool en = reply.find("Chart fact:\n") != std::string::npos
                    || reply.find("Remedies:\n") != std::string::npos
                    || reply.find("Outlook:\n") != std::string::npos;
                const bool hi = reply.find("कुंडली तथ्य:\n") != std::string::npos
                    || reply.find("उपाय:\n") != std::string::npos
                    || reply.find("फल:\n") != std::string::npos;
                // English headings are due in English and bilingual replies, Hindi ones in Hindi
                // and bilingual replies. A bilingual reply therefore sets both flags, while a
                // reply in one language must hold no heading of the other.
                EXPECT_EQ(en, locale != Hi) << reply;
                EXPECT_EQ(hi, locale != En) << reply;
                // Only a purely Hindi reply begins with this greeting; a bilingual one must not,
                // although it has Hindi headings.
                EXPECT_EQ(reply.rfind("नमस्ते", 0) == 0, locale == Hi) << reply;
            }
        }
    }

} // namespace
} // namespace velari::assistant
