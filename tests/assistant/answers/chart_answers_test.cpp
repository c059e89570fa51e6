/*
 * Asks the chart-answer routines for replies and compares the returned text and cards with literal
 * expectations. Most tests build a chart, pair it with hand-filled insights through `contextOf`,
 * then pass that context to one routine with a locale and, where the routine takes one, a detail
 * level. The hand-filled rows exercise wording, limits and fallbacks; the summary, strength and
 * ashtakavarga tests rely on values computed from the chart itself. Text checks are mostly exact
 * fragments, so a changed label, bullet mark, blank line or date format fails here even when the
 * data is right.
 */
#include "app/profile/cast_kundli.h"
#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/dosha_yoga_answers.h"
#include "assistant/answers/placement_answers.h"
#include "assistant/answers/summary_strength_answers.h"
#include "engine/ephemeris/value_types.h"
#include "tests/assistant/answers/answer_fixtures.h"
#include "tests/support/library_ascendant.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <regex>

namespace velari::assistant {
namespace {

    using namespace testing;
    using engine::InterpretationLocale;
    using engine::Planet;
    using engine::PlanetaryDignity;
    using engine::testing::aries;
    using engine::testing::libra;
    using D = GuruReplyDetail;
    // Three nested periods, longest first: the Antar dates lie inside the Maha dates, and the
    // Pratyantar dates inside the Antar's. The order matters to callers, which expect the Maha row
    // first in the text and the Antar row as the second timeline card.
    engine::ChartInsights threeDashaRows()
    {
        engine::ChartInsights insights;
        insights.dashaSummary = "Running dasha: Saturn Maha / Mercury Antar. Theme: duty";
        insights.dashaRows = {
            { "Saturn", "Maha", { 2019, 3, 5 }, { 2038, 3, 5 }, "duty", {} },
            { "Mercury", "Antar", { 2024, 1, 2 }, { 2026, 9, 11 }, "study", {} },
            { "Ketu", "Pratyantar", { 2026, 2, 1 }, { 2026, 3, 20 }, "release", {} },
        };
        return insights;
    }

    // The row limit grows with the detail level and is capped by the rows available. The closing
    // hint appears in the detailed reply made with the extra flag and is absent from the plain
    // concise one.
    TEST(DashaAnswers, RowCountsAreUpperBoundsAndTheHintFollowsTheMahaLord)
    {
        const auto context = contextOf(ChartBuilder().build(), threeDashaRows());
        const auto concise = answerRunningDasha(context, En, D::concise);
        // The needle starts with a line break, so it matches bullets that open a line and ignores
        // the same mark inside a sentence.
        EXPECT_EQ(countOf(concise, "\n• "), 2);
        EXPECT_EQ(countOf(concise, "discipline now becomes freedom later"), 0); // no hint
        const auto full = answerRunningDasha(context, En, D::detailed, true);
        EXPECT_EQ(countOf(full, "\n• "), 3); // six asked, three exist
        // In this reply the theme follows the lord and the dates go on the indented second line;
        // the timeline reply turns that round. The stored date { 2019, 3, 5 } prints as "Mar 5,
        // 2019", month first and without zero padding.
        EXPECT_NE(full.find("• Maha Saturn: duty\n  Mar 5, 2019 → Mar 5, 2038"), std::string::npos);
        EXPECT_TRUE(full.ends_with("Karma matures slowly — discipline now becomes freedom later."));
        // A lord that has no hint yields an empty string, not a placeholder sentence.
        EXPECT_EQ(runningDashaHint("Pluto", En), "");
    }

    // The timeline returns text and cards together, and both must follow the order of the dasha
    // rows.
    TEST(DashaAnswers, TimelineGivesDatesFirstAndOneCardPerRow)
    {
        const auto context = contextOf(ChartBuilder().build(), threeDashaRows());
        const auto timeline = answerDashaTimeline(context, En, D::balanced);
        ASSERT_EQ(timeline.cards.size(), 3u);
        // The card leads with the level and then the lord, while the source row holds the lord
        // first. Both are strings, so swapping them would still compile; this comparison is what
        // catches it.
        EXPECT_EQ(std::get<GuruPeriodCard>(timeline.cards[1]),
            (GuruPeriodCard { "Antar", "Mercury", "Jan 2, 2024", "Sep 11, 2026", "study" }));
        EXPECT_NE(timeline.text.find("• Maha Saturn: Mar 5, 2019 → Mar 5, 2038\n  duty\n\n• Antar"),
            std::string::npos);
        // The concise limit of two applies to the cards as well as to bulleted text: three rows
        // exist, two cards come back.
        EXPECT_EQ(answerDashaTimeline(context, En, D::concise).cards.size(), 2u);

        // A context built without insights has no dasha rows. The timeline then answers with its
        // bare message, whereas the running-dasha reply keeps the greeting and places its message
        // after it.
        const auto none = contextOf(ChartBuilder().build());
        EXPECT_EQ(answerDashaTimeline(none, Hi, D::balanced).text, "दशा समयरेखा नहीं निकाली जा सकी।");
        EXPECT_EQ(answerRunningDasha(none, En, D::balanced),
            "Namaste, Asha — here is what your chart shows:\n\nDasha details could not be "
            "computed. "
            "Check birth date in the profile.");
    }

    // The number in the heading comes from the full list, while the entries below it are cut to
    // the detail level: five of seven at balanced, all seven at detailed.
    TEST(DoshaAnswers, ListsByDetailButCountsEveryDosha)
    {
        engine::ChartInsights insights;
        for (int i = 1; i <= 7; ++i)
            insights.doshas.push_back(doshaRow("Dosha " + std::to_string(i), { "r1", "r2", "r3" }));
        // Index 1 is "Dosha 2". It sits among the five entries shown, so the reply has to handle
        // an entry without remedies in the middle of the list.
        insights.doshas[1].remedies.clear();
        const auto context = contextOf(ChartBuilder().build(), insights);
        const auto answer
            = answerDoshas(context, matchWith(ChatIntentType::myDoshas), En, D::balanced);
        EXPECT_EQ(answer.cards.size(), 5u);
        EXPECT_NE(answer.text.find("7 dosha(s) noted in your chart:"), std::string::npos);
        // Five doshas are listed, each but the second with three remedies on record. Balanced
        // detail prints two of the three, giving 4 × 2 + 0 = 8 lines.
        EXPECT_EQ(countOf(answer.text, "  – r"), 8); // two remedies each, none for the second
        // Without remedies the entry ends at its meaning and the usual blank line follows, with no
        // empty remedy line in between.
        EXPECT_NE(answer.text.find("• Dosha 2\n  Dosha 2 meaning\n\n• Dosha 3"), std::string::npos);
        EXPECT_EQ(std::get<GuruDoshaCard>(answer.cards[0]),
            (GuruDoshaCard { "Dosha 1", true, "Dosha 1 meaning" }));
        EXPECT_EQ(answerDoshas(context, matchWith(ChatIntentType::myDoshas), En, D::detailed)
                      .cards.size(),
            7u);
    }

    // The slot "manglik" has to find the row named "Manglik (Moon)", so the lookup cannot be a
    // plain equality of names. The opening line tells the reader the source: a greeting when the
    // chart holds the dosha, the classical-texts line when the answer falls back to the table.
    TEST(DoshaAnswers, ANamedDoshaComesFromTheChartOrFromTheKnowledgeTable)
    {
        engine::ChartInsights insights;
        // The third argument is the text that must come back under the "Cancellation" header.
        insights.doshas.push_back(doshaRow("Manglik (Moon)", { "Hanuman puja" }, "Cancelled by"));
        const auto withManglik = contextOf(ChartBuilder().build(), insights);
        const auto manglik = matchWith(ChatIntentType::myDoshas, { { "dosha", "manglik" } });
        const auto fromChart = answerDoshas(withManglik, manglik, En, D::balanced).text;
        EXPECT_TRUE(fromChart.starts_with("Namaste, Asha"));
        EXPECT_NE(fromChart.find("Chart fact:\nManglik (Moon)\nManglik (Moon) meaning"),
            std::string::npos);
        EXPECT_NE(fromChart.find("Remedies:\n• Hanuman puja"), std::string::npos);
        EXPECT_NE(fromChart.find("Cancellation:\nCancelled by"), std::string::npos);

        const auto without = contextOf(ChartBuilder().build());
        const auto fromTable = answerDoshas(without, manglik, En, D::balanced).text;
        EXPECT_TRUE(fromTable.starts_with("Here is what classical Jyotish texts say:\n\nThis dosha "
                                          "is not prominent in Asha's chart."));
        // The check stops at the first bullet mark, so the wording of the table's remedies can
        // change without touching this test.
        EXPECT_NE(fromTable.find("\n\nRemedies:\n• "), std::string::npos);
        // A key the table does not know gives a plain sentence, with neither greeting nor section
        // header.
        EXPECT_EQ(
            answerDoshaDetail(without, "nadi_dosha", En), "Could not find details for that dosha.");
    }

    // The routine takes both the context and the remedy log as optional. With a matching dosha in
    // the context it lists that row's own remedies; without a context it uses the catalogue, and
    // without a log it leaves the streak line out.
    TEST(DoshaAnswers, RemediesFromTheChartOrTheCatalogueWithTheStreak)
    {
        app::RemedyLog log;
        log.streak = 4;
        // The time of day does not reach the reply, which prints just the date, "Mar 5, 2026".
        log.lastDone = QDateTime(QDate(2026, 3, 5), QTime(12, 0));
        engine::ChartInsights insights;
        insights.doshas.push_back(doshaRow("Kaal Sarp Dosha", { "Naga puja" }));
        const auto context = contextOf(ChartBuilder().build(), insights);
        // The slot value has an underscore and lower case, yet must match the row "Kaal Sarp
        // Dosha".
        const auto remedy = matchWith(ChatIntentType::doshaRemedy, { { "dosha", "kaal_sarp" } });
        const auto chart = answerDoshaRemedy(remedy, context, En, log);
        EXPECT_NE(chart.find("Remedies:\nKaal Sarp Dosha:\n• Naga puja"), std::string::npos);
        EXPECT_NE(chart.find("Guidance:\nRemedy streak: 4 day(s) — last logged Mar 5, 2026."),
            std::string::npos);
        const auto catalogue = answerDoshaRemedy(remedy, std::nullopt, En, std::nullopt);
        EXPECT_TRUE(
            catalogue.starts_with("Here is what classical Jyotish texts say:\n\nRemedies:\n• "));
        EXPECT_EQ(catalogue.find("Remedy streak"), std::string::npos);
        // With no dosha slot the reply asks for a name, even though the context holds a dosha and
        // the log holds a streak. A slot that names a dosha without catalogue entries gets a
        // different message, checked next in Hindi.
        EXPECT_EQ(answerDoshaRemedy(matchWith(ChatIntentType::doshaRemedy), context, En, log),
            "Please name a dosha — e.g. \"Remedy for manglik\" or \"Kaal sarp upay.\"");
        EXPECT_EQ(answerDoshaRemedy(matchWith(ChatIntentType::doshaRemedy, { { "dosha", "nadi" } }),
                      std::nullopt, Hi, std::nullopt),
            "उस दोष के लिए उपाय सूची नहीं मिली।");
    }

    // A named yoga must be picked by its whole name, and a named yoga that is absent must be
    // reported before the yogas that were found.
    TEST(YogaAnswers, RajYogaFindsOnlyRajYogaAndAMissingYogaIsSaidFirst)
    {
        engine::ChartInsights insights;
        // The exact "Raj Yoga" stands last, behind two names that end in the same words. A search
        // that took the first row containing "Raj Yoga" would answer with Viparita Raj Yoga.
        insights.yogas = { yogaRow("Viparita Raj Yoga"), yogaRow("Neecha Bhanga Raj Yoga"),
            yogaRow("Raj Yoga", { engine::LifeArea::career, engine::LifeArea::finance }) };
        const auto context = contextOf(ChartBuilder().build(), insights);
        const auto raj = answerYogas(context,
            matchWith(ChatIntentType::myYogas, { { "yoga", "raj_yoga" } }), En, D::balanced);
        // The header and line break directly before "Raj Yoga" rule out a longer name ending in
        // those words.
        EXPECT_NE(raj.find("Chart fact:\nRaj Yoga\nRaj Yoga condition"), std::string::npos);
        EXPECT_NE(raj.find("Guidance:\nLife areas:\n• career\n• finance"), std::string::npos);

        const auto missing = answerYogas(context,
            matchWith(ChatIntentType::myYogas, { { "yoga", "gajakesari" } }), En, D::balanced);
        EXPECT_NE(missing.find("Chart fact:\nGajakesari Yoga is not among the yogas found in this "
                               "chart.\n3 yoga(s) found:"),
            std::string::npos);
        // A yoga without life areas is listed with no brackets after its name; the one with areas
        // carries them in brackets, separated by commas.
        EXPECT_NE(
            missing.find("• Viparita Raj Yoga: Viparita Raj Yoga condition\n"), std::string::npos);
        EXPECT_NE(
            missing.find("• Raj Yoga (career, finance): Raj Yoga condition"), std::string::npos);
        // The yoga's name stays in Latin letters inside the Hindi sentence.
        const auto hindi = answerYogas(context,
            matchWith(ChatIntentType::myYogas, { { "yoga", "budha_aditya" } }), Hi, D::balanced);
        EXPECT_NE(hindi.find("Budha-Aditya Yoga इस कुंडली के योगों में नहीं मिला।"), std::string::npos);
        // Unlike the dasha answers, the concise yoga list is not cut to two: the three yogas in
        // the insights still appear.
        EXPECT_EQ(countOf(answerYogas(context, matchWith(ChatIntentType::myYogas), En, D::concise),
                      "\n• "),
            3);
    }

    // A nakshatra spans 13°20′ (360 / 27) and a pada a quarter of that, 3°20′. The cases cover
    // both ends of the zodiac and the two sides of the first border at 13.33333…°: 13.3333 is
    // still the last pada of Ashwini, 13.3334 already the first of Bharani.
    TEST(PlacementAnswers, NakshatraAndPadaAtTheirBoundaries)
    {
        struct Case {
            double moon;
            const char* nakshatra;
            int pada;
        };
        for (const auto& c : { Case { 0.0, "Ashwini", 1 }, Case { 359.9, "Revati", 4 },
                 Case { 13.3333, "Ashwini", 4 }, Case { 13.3334, "Bharani", 1 } }) {
            // Prints the longitude with a failure, since the four cases share the same assertion.
            SCOPED_TRACE(c.moon);
            const auto context = contextOf(ChartBuilder().planet(Planet::moon, c.moon).build());
            EXPECT_NE(answerNakshatra(context, En)
                          .find(std::string("Birth nakshatra (Moon): ") + c.nakshatra + ", pada "
                              + std::to_string(c.pada)),
                std::string::npos);
        }
        // This chart has no Moon placed, so the routine must return its message instead of reading
        // a default longitude as Ashwini.
        EXPECT_EQ(
            answerNakshatra(contextOf(ChartBuilder().build()), En), "Moon position not available.");
    }

    TEST(PlacementAnswers, RahuAndKetuAreAnsweredByName)
    {
        // Rahu at 125° (Leo, Magha pada 2, house 5 from an Aries Lagna); Ketu
        // at 305° (Aquarius, Dhanishta pada 4), six houses on: house 11.
        const auto context = contextOf(ChartBuilder(15.0).rahu(125.0).build());
        const auto rahu = answerPlanetPlacement(
            context, matchWith(ChatIntentType::planetPlacement, { { "planet", "rahu" } }), En);
        // The fragment ends at "Dignity: ", which requires the line for Rahu but leaves its label
        // open.
        EXPECT_NE(
            rahu.find("Chart fact:\nRahu in Leo, house 5\nNakshatra: Magha, pada 2\nDignity: "),
            std::string::npos);
        EXPECT_NE(rahu.find("Meaning:\nRahu in Leo "), std::string::npos);
        const auto ketu = answerPlanetPlacement(
            context, matchWith(ChatIntentType::planetPlacement, { { "planet", "ketu" } }), En);
        // The blank line straight after the pada shows that the fact section ends there, with no
        // dignity line for Ketu.
        EXPECT_NE(
            ketu.find("Chart fact:\nKetu in Aquarius, house 11\nNakshatra: Dhanishta, pada 4\n\n"),
            std::string::npos);
        EXPECT_EQ(ketu.find("Dignity"), std::string::npos);
        EXPECT_EQ(ketu.find("Node"), std::string::npos);
        EXPECT_EQ(answerPlanetPlacement(context, matchWith(ChatIntentType::planetPlacement), En),
            "Which planet? Try \"Where is my Moon?\" or \"Jupiter in my chart.\"");
    }

    // Jupiter stays at 125° in Leo while the dignity is set by hand, so the label is the one thing
    // that varies between rounds. Some of these dignities could not occur in Leo; the routine must
    // print what the chart carries and not work it out again.
    TEST(PlacementAnswers, DignityIsShownByItsLabel)
    {
        const std::pair<PlanetaryDignity, const char*> labels[] {
            { PlanetaryDignity::exalted, "Exalted" },
            { PlanetaryDignity::ownSign, "Own Sign" },
            { PlanetaryDignity::friendSign, "Friend's Sign" },
            { PlanetaryDignity::neutralSign, "Neutral Sign" },
            { PlanetaryDignity::enemySign, "Enemy's Sign" },
            { PlanetaryDignity::debilitated, "Debilitated" },
            { PlanetaryDignity::moolaTrikona, "Moola Trikona" },
        };
        for (const auto& [dignity, label] : labels) {
            SCOPED_TRACE(label);
            engine::ChartInsights insights;
            // The placement row agrees with the chart below: 125° is Leo, the fifth sign from an
            // Aries Lagna.
            insights.placements.push_back(
                { Planet::jupiter, "Leo", 5, "Jupiter in Leo, house 5", "Warm." });
            const auto context = contextOf(ChartBuilder(15.0)
                                               .planet(Planet::jupiter, 125.0)
                                               .dignity(Planet::jupiter, dignity)
                                               .build(),
                insights);
            const auto text = answerPlanetPlacement(context,
                matchWith(ChatIntentType::planetPlacement, { { "planet", "jupiter" } }), En);
            // Line breaks on both sides make this a match of the whole label, so extra words after
            // it would fail.
            EXPECT_NE(text.find(std::string("\nDignity: ") + label + "\n"), std::string::npos);
            EXPECT_TRUE(text.ends_with("Grow by giving wisdom, not only seeking it."));
        }
    }

    // Without a slot the reply covers the areas together, one bullet apiece; with a slot it gives
    // one area under its own headers, and that area's facts become the bullets.
    TEST(PlacementAnswers, LifeAreaOneOrAll)
    {
        engine::ChartInsights insights;
        // Rows are made from the enum itself, so a new life area would add a row here and may move
        // the bullet count of eight expected below.
        for (const auto area : engine::enumValues<engine::LifeArea>()) {
            engine::LifeAreaInsight row;
            row.area = area;
            row.title = std::string(engine::enumName(area)) + " title";
            row.basis = "basis";
            row.facts = { "fact one", "fact two" };
            row.text = "outlook";
            insights.lifeAreas.push_back(row);
        }
        const auto context = contextOf(ChartBuilder().build(), insights);
        const auto all = answerLifeArea(context, matchWith(ChatIntentType::lifeAreaOutlook), En);
        EXPECT_EQ(countOf(all, "\n• "), 8);
        const auto career = answerLifeArea(
            context, matchWith(ChatIntentType::lifeAreaOutlook, { { "lifeArea", "career" } }), En);
        EXPECT_NE(
            career.find("Chart fact:\ncareer title\nbasis\n\nOutlook:\noutlook\n\nGuidance:\n• "
                        "fact one\n• fact two"),
            std::string::npos);
        // A slot word that is no life area converts to an empty optional rather than to some
        // default area.
        EXPECT_EQ(lifeAreaFromSlot(std::string("karma")), std::nullopt);
    }

    // Uses a Lagna and a Moon on the two sides of 0° Aries, where a rounding or wrap error would
    // change the sign.
    TEST(ChartSummary, SignsNakshatraCountsAndTheBirthChartCard)
    {
        engine::ChartInsights insights;
        // These rows place the planets in house 1, yet the reply must say house 2 for the Moon.
        // The Moon line therefore has to come from the chart, not from the insights.
        for (const auto planet : engine::ClassicalPlanets)
            insights.placements.push_back({ planet, "Aries", 1, "", "" });
        insights.yogas = { yogaRow("Gajakesari Yoga") };
        const auto chart = ChartBuilder(359.9).planet(Planet::moon, 0.0).build();
        const auto context = contextOf(chart, insights);
        const auto concise = answerChartSummary(context, En, D::concise);
        // 359.9° less the 330° where Pisces begins is 29.9°, and 0.9° is 54 minutes. With Pisces
        // as house 1, the Moon at 0° Aries falls in house 2.
        EXPECT_NE(
            concise.text.find("Lagna (Ascendant): Pisces 29°54′\nMoon: Aries, house 2, Ashwini"),
            std::string::npos);
        EXPECT_EQ(countOf(concise.text, "\n• "), 2);
        EXPECT_EQ(concise.text.find("Guidance"), std::string::npos); // yogas alone say nothing
        ASSERT_EQ(concise.cards.size(), 1u);
        EXPECT_EQ(std::get<GuruChartCard>(concise.cards[0]).title, "Rashi chart (D1)");
        EXPECT_FALSE(std::get<GuruChartCard>(concise.cards[0]).varga.has_value());
        // Concise shows two placements; detailed with the extra flag shows seven, one for each
        // classical planet.
        EXPECT_EQ(countOf(answerChartSummary(context, En, D::detailed, true).text, "\n• "), 7);

        // One dosha is enough to bring out the count line, and the yoga count is then printed even
        // at zero.
        insights.doshas = { doshaRow("Pitra Dosha") };
        insights.yogas.clear();
        const auto counted = answerChartSummary(contextOf(chart, insights), En, D::balanced);
        EXPECT_NE(counted.text.find("1 dosha(s) and 0 yoga(s) detected"), std::string::npos);
    }

    // The Lagna answer names the ascendant's degree in its sign, as the
    // library computes it (Chennai, 21 March 1975, 00:40 UTC, Lahiri).
    TEST(ChartSummary, TheLagnaCarriesTheLibrarysDegree)
    {
        app::KundliProfile profile;
        profile.name = "Chennai";
        // Local clock time: 06:10 less the offset of 330 minutes is 00:40 UTC, the instant handed
        // to the library below. The two must stay in step, because the ascendant moves roughly one
        // degree in four minutes.
        profile.birthDateTime = { 1975, 3, 21, 6, 10, 0, 0 };
        profile.latitude = 13.0827;
        profile.longitude = 80.2707;
        profile.utcOffsetMinutes = 330;
        const auto kundli = test::sharedTestAssetsService().castKundli(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        // The expected text is computed apart from the cast chart, straight from the UTC time and
        // coordinates. The Lahiri setting named here has to agree with the default chart
        // preferences used for the cast.
        const std::string lagna = test::almanacSignDegree(
            test::libraryAscendant({ 1975, 3, 21, 0, 40 }, 13.0827, 80.2707, SE_SIDM_LAHIRI));
        const auto answer = answerChartSummary(contextOf(kundli.chart), En, D::balanced);
        EXPECT_NE(answer.text.find("Lagna (Ascendant): " + lagna + "\n"), std::string::npos)
            << lagna << "\n"
            << answer.text;
    }

    // The cards come in two runs, weakest four first and strongest four after them, and the
    // highlight flag tells the runs apart.
    TEST(StrengthAnswers, ShadbalaInVirupasWeakestFirst)
    {
        const auto context = contextOf(engine::testing::quietChart().build());
        const auto detailed = answerPlanetStrength(context, En, D::detailed);
        ASSERT_EQ(detailed.cards.size(), 8u); // four weakest and four strongest of seven
        // Starts below zero so that the first card passes; after that each value may equal the one
        // before but not fall under it.
        double previous = -1;
        for (int i = 0; i < 4; ++i) {
            const auto& card = std::get<GuruMetricCard>(detailed.cards[i]);
            EXPECT_EQ(card.caption, "Shadbala virupas");
            EXPECT_FALSE(card.highlighted);
            EXPECT_GE(std::stod(card.value), previous);
            previous = std::stod(card.value);
        }
        // The middle planet stands in both lists.
        EXPECT_EQ(std::get<GuruMetricCard>(detailed.cards[3]).label,
            std::get<GuruMetricCard>(detailed.cards[7]).label);
        EXPECT_TRUE(std::get<GuruMetricCard>(detailed.cards[4]).highlighted);
        EXPECT_EQ(countOf(detailed.text, " virupas"), 8);
        // "virupas" contains "rupas", so each proper unit is counted once on both sides. A
        // difference of zero means no bare "rupas" was printed.
        EXPECT_EQ(countOf(detailed.text, "rupas") - countOf(detailed.text, "virupas"), 0);

        // Concise trims text and cards differently: two lines of text, but four cards.
        const auto concise = answerPlanetStrength(context, En, D::concise);
        EXPECT_EQ(countOf(concise.text, " virupas"), 2);
        EXPECT_EQ(concise.text.find("Strongest grahas"), std::string::npos);
        EXPECT_EQ(concise.cards.size(), 4u);
    }

    // The classical bindu tables add up to 337 wherever the planets and the Lagna stand; positions
    // only decide how the bindus are spread over the signs. Crowding the planets into one sign and
    // moving the Lagna to the opposite one must therefore leave the total alone.
    TEST(StrengthAnswers, SarvashtakavargaTotalsThreeHundredThirtySeven)
    {
        for (const double ascendant : { 15.0, 195.0 }) {
            const auto context
                = contextOf(engine::testing::allInSign(libra).ascendant(ascendant).build());
            const auto answer = answerAshtakavarga(context, En, D::balanced);
            EXPECT_NE(
                answer.text.find("Sarvashtakavarga total: 337 bindus (classical range ~337)."),
                std::string::npos);
            const auto& total = std::get<GuruMetricCard>(answer.cards[0]);
            EXPECT_EQ(total.value, "337");
            EXPECT_TRUE(total.highlighted);
            EXPECT_EQ(answer.cards.size(), 4u);
            EXPECT_NE(answer.text.find("Weakest houses:"), std::string::npos);
        }
        // With the Lagna in Libra, house 1 is Libra and house 12 Virgo.
        const auto libraLagna = contextOf(ChartBuilder(195.0).build());
        const auto detailed = answerAshtakavarga(libraLagna, En, D::detailed).text;
        // Whatever houses the lists name, each is the sign counted from Libra.
        int named = 0;
        // Tries the twelve possible houses because the test does not fix which ones are listed.
        // The bracket in the search text keeps "House 1" from matching inside "House 12", and the
        // closing bracket in the comparison rejects a longer sign name.
        for (int house = 1; house <= 12; ++house) {
            const std::string sign(engine::SignNames[(libra + house - 1) % 12]);
            const std::string row = "House " + std::to_string(house) + " (";
            for (auto at = detailed.find(row); at != std::string::npos;
                 at = detailed.find(row, at + 1)) {
                EXPECT_EQ(detailed.substr(at + row.size(), sign.size() + 1), sign + ")");
                ++named;
            }
        }
        // Three strongest and three weakest. Without this count the loop would pass on a reply
        // that names no house at all.
        EXPECT_EQ(named, 6);
        const auto concise = answerAshtakavarga(libraLagna, Hi, D::concise);
        EXPECT_EQ(concise.text.find("कमज़ोर भाव:"), std::string::npos);
        EXPECT_EQ(concise.cards.size(), 3u);
        (void)aries;
    }

    // Equal bindus keep house order among the strongest; among the weakest,
    // lowest first, the later house of an equal pair comes first.
    TEST(StrengthAnswers, EqualBindusKeepTheirHouseOrder)
    {
        // The planets stay put while the Lagna moves among Aries, Gemini, Libra and Capricorn. The
        // same signs thus get different house numbers, which tests the tie rule on different
        // pairs.
        for (const double ascendant : { 15.0, 75.0, 195.0, 285.0 }) {
            SCOPED_TRACE(ascendant);
            const auto context
                = contextOf(engine::testing::quietChart().ascendant(ascendant).build());
            const auto text = answerAshtakavarga(context, En, D::detailed).text;
            const std::regex row(R"(• House (\d+) \([A-Za-z]+\): (\d+) bindus)");
            // Both lists use the same row format, so this heading is what separates them. The
            // check must stop the test when it is missing, since `substr` throws on `npos`.
            const auto weakAt = text.find("Weakest houses:");
            ASSERT_NE(weakAt, std::string::npos);
            // Turns the printed rows back into numbers. The pattern captures the house first, but
            // the pair stores the bindus first, as the sort key.
            const auto rowsOf = [&](const std::string& part) {
                std::vector<std::pair<int, int>> rows; // (bindus, house)
                for (std::sregex_iterator it(part.begin(), part.end(), row), end; it != end; ++it)
                    rows.emplace_back(std::stoi((*it)[2]), std::stoi((*it)[1]));
                return rows;
            };
            const auto strong = rowsOf(text.substr(0, weakAt));
            const auto weak = rowsOf(text.substr(weakAt));
            ASSERT_EQ(strong.size(), 3u);
            ASSERT_EQ(weak.size(), 3u);
            // With made-up rows: 30 bindus in house 4 and then 30 in house 9 is right for the
            // strongest, while among the weakest 22 in house 9 must precede 22 in house 4. That is
            // one strongest-first ranking read from its two ends. The size checks above keep the
            // indexing in range.
            for (std::size_t i = 1; i < 3; ++i) {
                EXPECT_TRUE(strong[i - 1].first > strong[i].first
                    || (strong[i - 1].first == strong[i].first
                        && strong[i - 1].second < strong[i].second));
                EXPECT_TRUE(weak[i - 1].first < weak[i].first
                    || (weak[i - 1].first == weak[i].first && weak[i - 1].second > weak[i].second));
            }
            // Compares the lowest of the strongest with the highest of the weakest; they may be
            // equal, as ties can run across the middle of the ranking.
            EXPECT_GE(strong.back().first, weak.back().first);
        }
    }

    // Each routine's reply carries its sections in the locale's headers.
    TEST(ChartAnswers, SectionsAreHeadedInEachLocale)
    {
        // Fills dashas, doshas and yogas so that the routines below reach their normal sections
        // and not their "not available" messages, which carry no headers.
        engine::ChartInsights insights = threeDashaRows();
        insights.doshas = { doshaRow("Manglik (Lagna)", { "r" }) };
        insights.yogas = { yogaRow("Gajakesari Yoga") };
        const auto context = contextOf(engine::testing::quietChart().build(), insights);
        for (const auto locale : { En, Hi, Both }) {
            SCOPED_TRACE(std::string(engine::enumName(locale)));
            // Six routines, each asked twice with a different detail level, flag or named slot, so
            // that their separate branches are held to the same header rule.
            const std::vector<std::string> replies {
                answerRunningDasha(context, locale, D::balanced),
                answerDashaTimeline(context, locale, D::balanced).text,
                answerDoshas(context, matchWith(ChatIntentType::myDoshas), locale, D::balanced)
                    .text,
                answerYogas(context, matchWith(ChatIntentType::myYogas), locale, D::balanced),
                answerChartSummary(context, locale, D::balanced).text,
                answerAshtakavarga(context, locale, D::balanced).text,
                answerRunningDasha(context, locale, D::concise, true),
                answerDashaTimeline(context, locale, D::detailed).text,
                answerDoshas(context,
                    matchWith(ChatIntentType::myDoshas, { { "dosha", "manglik" } }), locale,
                    D::balanced)
                    .text,
                answerYogas(context,
                    matchWith(ChatIntentType::myYogas, { { "yoga", "gajakesari" } }), locale,
                    D::balanced),
                answerChartSummary(context, locale, D::detailed, true).text,
                answerAshtakavarga(context, locale, D::concise).text,
            };
            for (const auto& reply : replies) {
                const bool en = reply.find("\nChart fact:\n") != std::string::npos;
                const bool hi = reply.find("कुंडली तथ्य:\n") != std::string::npos;
                // The two checks together give English alone for En, Hindi alone for Hi, and both
                // headers for Both. A header left untranslated in one branch fails under Hi, and a
                // missing one fails under Both.
                EXPECT_EQ(en, locale != Hi) << reply;
                EXPECT_EQ(hi, locale != En) << reply;
                // The Hindi greeting follows the same rule as the Hindi header: present for Hi and
                // Both, absent for En.
                EXPECT_EQ(reply.find("नमस्ते") != std::string::npos, locale != En);
            }
        }
    }

} // namespace
} // namespace velari::assistant
