// The result cards and their texts, one row per result type, and the
// biorhythm graph's curves.

#include "screens/tools/calculators/biorhythm_graph.h"
#include "screens/tools/calculators/calculator_result_cards.h"
#include "screens/tools/calculators/calculator_result_text.h"

#include "screens/kit/blocks/value_bar.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    // Builds a period that runs from midnight of the first date to midnight of the second. The
    // rows give adjacent periods a common boundary date, such as 5 March 2026.
    engine::YoginiPeriodSpan span(const char* name, int y1, int m1, int d1, int y2, int m2, int d2)
    {
        return { name, { y1, m1, d1, 0, 0, 0, 0 }, { y2, m2, d2, 0, 0, 0, 0 } };
    }

    // One expected outcome per result type. The text must match in full, while the card only has
    // to contain the listed strings, so new labels on a card do not break a row.
    struct Row {
        const char* name;
        // A variant over the result types, so each row can be initialised straight from its own
        // result struct.
        engine::CalculatorResult result;
        QString text;
        QStringList shown; // texts the card shows, among others
    };

    // The order matters as well as the content: the banner and bar test picks rows 3, 4 and 11 by
    // index, so new rows belong at the end. Dates differ by output on purpose, with "05 Mar 2024"
    // in the copied text and "5 Mar 2024" on the card.
    std::vector<Row> rows()
    {
        // A dosha that is not present but is cancelled. The text says "Not present" from the first
        // flag, while the card says "Cancelled / mitigated" from the last one. One rule is met and
        // one is not, which gives both the tick and the dot in the text.
        engine::DoshaCalculatorResult manglik { "Manglik (Kuja Dosha)", false,
            "Mars in the 7th is cancelled by Jupiter's aspect.",
            { { true, "Mars in 1, 4, 7, 8 or 12 from Lagna" }, { false, "From Moon" } },
            std::string("Hanuman Chalisa on Tuesdays"), true };
        // Has neither rules nor a remedy, so its text has to stop after the summary, with no empty
        // lines or headings for the missing parts.
        engine::DoshaCalculatorResult kaal { "Kaal Sarp", true,
            "All planets between Rahu and Ketu.", {}, std::nullopt, false };
        // The second stone has no finger, metal or day, so both the text and the card must leave
        // out its "Wear:" line and not print bare commas.
        engine::GemstoneResult gems { { { "Life stone (Lagna lord)", "Ruby", "Sun",
                                            "Strengthens the Lagna lord.", "Ring", "Gold",
                                            "Sunday" },
            { "Remedial stone", "Pearl", "Moon", "Calms the Moon.", "", "", "" } } };
        // The flag marks the primary bead: it becomes a star in the text and "(primary)" on the
        // card, while the other bead gets a dot and no suffix.
        engine::RudrakshaResult beads { { { 1, "Sun", "Leadership", "Lagna lord", true },
            { 2, "Moon", "Calm", "Weak Moon", false } } };
        engine::BiorhythmResult bio;
        // Chosen for the rounding: -45.3 becomes -45%, -0.4 becomes 0% without a sign, and 99.6
        // becomes 100%. The series is left empty, as the text and the bars need only the three
        // readings.
        bio.reading = { { 2026, 3, 5 }, -45.3, -0.4, 99.6, {} };
        return {
            { "ascendant", engine::AscendantResult { "Leo", "12.34°", "Sun" },
                "Ascendant: Leo at 12.34°\nLagna lord: Sun",
                { "Leo", "Degree", "12.34°", "Lagna lord",
                    "Leo rising at 12.34° shapes physique, vitality, and how you meet the world. "
                    "Lord Sun colours the ascendant themes." } },
            { "moon_sign",
                engine::MoonSignResult { "Cancer", "Brahmin", "Jalachara", "Deva", "Moon" },
                "Moon sign: Cancer\nVarna: Brahmin · Vashya: Jalachara · Gana: Deva\nDeity: Moon",
                { "Cancer", "Varna", "Vashya", "Gana", "Deity" } },
            { "nakshatra",
                engine::NakshatraCalculatorResult {
                    "Rohini", 3, "Moon", "Brahma", "Serpent", "Antya" },
                "Nakshatra: Rohini (pada 3)\nLord: Moon · Deity: Brahma\nYoni: Serpent · Nadi: "
                "Antya",
                { "Rohini", "Pada 3", "Lord", "Yoni", "Nadi" } },
            { "manglik", manglik,
                "Manglik (Kuja Dosha): Not present\nMars in the 7th is cancelled by Jupiter's "
                "aspect.\n✓ Mars in 1, 4, 7, 8 or 12 from Lagna\n· From Moon\nRemedy: Hanuman "
                "Chalisa on Tuesdays",
                { "Manglik (Kuja Dosha): Cancelled / mitigated", "Summary", "Rules checked",
                    "Suggested remedy" } },
            { "kaalsarpa", kaal, "Kaal Sarp: Present\nAll planets between Rahu and Ketu.",
                { "Kaal Sarp: Present", "Summary" } },
            { "sadesati", engine::SadeSatiResult { true, "Peak (over the Moon)", "Aries" },
                "Sade Sati: Active\nPhase: Peak (over the Moon)\nMoon sign: Aries",
                { "Sade Sati: Active", "Phase", "Moon sign", "Saturn transit intensity", "75.0" } },
            { "yogini_dasha",
                engine::YoginiDashaResult { "Mangala", span("Pingala", 2024, 3, 5, 2026, 3, 5),
                    { span("Dhanya", 2026, 3, 5, 2029, 3, 5) } },
                "Birth Yogini: Mangala\nRunning: Pingala (05 Mar 2024 – 05 Mar 2026)\nNext: Dhanya "
                "(05 Mar 2026 – 05 Mar 2029)",
                { "Mangala", "Birth Yogini", "Running Maha", "Pingala\n5 Mar 2024 – 5 Mar 2026",
                    "Dhanya: 5 Mar 2026 – 5 Mar 2029" } },
            { "atmakaraka", engine::AtmakarakaResult { "Venus", "Libra", 7, "Love of beauty." },
                "Atmakaraka: Venus\nKarakamsha: Libra (H7)\nLove of beauty.",
                { "Venus", "Atmakaraka", "Karakamsha", "H7", "Soul significator" } },
            { "ishta_devta",
                engine::IshtaDevtaCalculatorResult {
                    "Lakshmi", "Venus", "Scorpio", "Libra", "Grace." },
                "Ishta Devta: Lakshmi\nLord: Venus\nKarakamsha: Scorpio · 12th: Libra\nGrace.",
                { "Lakshmi", "12th from KM", "Ishta Devta theme" } },
            { "gemstone", gems,
                "Gemstone suggestions\nLife stone (Lagna lord): Ruby (Sun)\n  Strengthens the "
                "Lagna "
                "lord.\n  Wear: Ring, Gold, Sunday\nRemedial stone: Pearl (Moon)\n  Calms the "
                "Moon.",
                { "Life stone (Lagna lord)",
                    "Ruby\nStrengthens the Lagna lord.\nWear: Ring, Gold, Sunday",
                    "Pearl\nCalms the Moon." } },
            { "rudraksha", beads,
                "Rudraksha suggestions\n★ 1-mukhi (Sun): Leadership\n  Lagna lord\n· 2-mukhi "
                "(Moon): Calm\n  Weak Moon",
                { "1-mukhi (primary)", "2-mukhi", "Sun: Leadership\nLagna lord" } },
            { "biorhythm", bio,
                "Biorhythm on 05 Mar 2026\nPhysical: -45%\nEmotional: 0%\nIntellectual: 100%",
                { "Physical (23-day)", "-45%", "0%", "100%" } },
        };
    }

    // Runs each row through both outputs, the plain text and the card, so a change to one that
    // leaves the other behind shows up under the row's name.
    TEST(CalculatorResults, EachResultTypeHasItsTextAndCard)
    {
        for (const Row& row : rows()) {
            EXPECT_EQ(calculatorResultText(row.result), row.text) << row.name;
            // The second argument asks for the remedy disclaimer. With false there must be none,
            // even for the rows that suggest a remedy.
            CalculatorResultView view(row.result, false);
            const QStringList texts = view.texts();
            for (const QString& expected : row.shown)
                EXPECT_TRUE(texts.contains(expected))
                    << row.name << ": " << expected.toStdString() << " not in "
                    << texts.join(" | ").toStdString();
            EXPECT_EQ(view.disclaimer(), nullptr);
        }
    }

    // Looks at the widgets behind the texts: the banner's colour, the number of rule rows and the
    // length of the bars.
    TEST(CalculatorResults, TheDoshaBannerAndTheBiorhythmBarsFollowTheResult)
    {
        const std::vector<Row> all = rows();
        // Row 3 is the cancelled manglik result, here with the disclaimer switched on.
        CalculatorResultView cancelled(all[3].result, true);
        auto* banner = cancelled.findChild<CalculatorStatusBanner*>();
        ASSERT_NE(banner, nullptr);
        // A cancelled dosha has a colour of its own, different from the one a present dosha gets
        // below.
        EXPECT_EQ(banner->colour(), QColor(0x5C, 0x5C, 0x6F));
        EXPECT_EQ(banner->accessibleName(), "Manglik (Kuja Dosha): Cancelled / mitigated");
        ASSERT_NE(cancelled.disclaimer(), nullptr);
        EXPECT_EQ(cancelled.disclaimer()->text(), QString::fromUtf8(RemedyDisclaimerText));
        // One row for each rule of the result, whether it was met or not.
        EXPECT_EQ(cancelled.findChildren<CalculatorRuleRow*>().size(), 2);

        // Row 4 is the present dosha without rules or remedy, so those sections have to be missing
        // altogether.
        CalculatorResultView present(all[4].result, false);
        EXPECT_EQ(present.findChild<CalculatorStatusBanner*>()->colour(), QColor(0xF5, 0x7C, 0x00));
        EXPECT_TRUE(present.findChildren<CalculatorRuleRow*>().isEmpty());
        EXPECT_FALSE(present.texts().contains("Suggested remedy"));

        // Row 11 is the biorhythm result, whose three bars are expected in the order physical,
        // emotional, intellectual.
        CalculatorResultView bio(all[11].result, false);
        const auto bars = bio.findChildren<ValueBar*>();
        ASSERT_EQ(bars.size(), 3);
        EXPECT_NEAR(bars[0]->ratio(), 0.453, 1e-9); // a bar as long as |-45.3|
        EXPECT_EQ(bars[0]->valueText(), "-45%");
        EXPECT_EQ(bars[1]->valueText(), "0%"); // -0.4 has no minus sign
        EXPECT_EQ(biorhythmPercent(-0.5), "-1%"); // half away from zero
        EXPECT_EQ(biorhythmPercent(0.49), "0%");
    }

    // A curve needs two points to join, so a series of one or none gives no polylines at all, not
    // three degenerate ones. Three points then pin down how dates and values map onto the canvas.
    TEST(CalculatorResults, ABiorhythmSeriesOfOnePointDrawsNoCurve)
    {
        const QSizeF canvas(300, 120);
        std::vector<engine::BiorhythmPoint> one { { { 2026, 3, 5 }, 50, 0, -100 } };
        EXPECT_TRUE(biorhythmPolylines(one, canvas).empty());
        EXPECT_TRUE(biorhythmPolylines({}, canvas).empty());

        std::vector<engine::BiorhythmPoint> three { { { 2026, 3, 4 }, 100, 0, -100 },
            { { 2026, 3, 5 }, 0, 50, 0 }, { { 2026, 3, 6 }, -100, -50, 100 } };
        // The points spread evenly over the width, so three of them on 300 pixels fall at x = 0,
        // 150 and 300. The height follows (100 - value) / 200 * 120, which puts 100 at 0, 50 at
        // 30, 0 at 60 and -100 at 120.
        const auto lines = biorhythmPolylines(three, canvas);
        // One line per cycle, in the order of the values in each point: lines[0] takes the first
        // value and lines[2] the third.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0][0], QPointF(0, 0)); // +100 at the top edge
        EXPECT_EQ(lines[0][1], QPointF(150, 60)); // 0 in the middle
        EXPECT_EQ(lines[0][2], QPointF(300, 120)); // -100 at the bottom
        // The second cycle is 50 on the middle date, which lies a quarter of the way down.
        EXPECT_EQ(lines[1][1], QPointF(150, 30));
        EXPECT_EQ(lines[2][0], QPointF(0, 120));

        // The card keeps its graph widget and its three bars even when the series is too short to
        // draw, so only the curves are missing.
        engine::BiorhythmResult single;
        single.reading = { { 2026, 3, 5 }, 10, 20, 30, one };
        CalculatorResultView view(single, false);
        EXPECT_EQ(view.findChildren<ValueBar*>().size(), 3);
        EXPECT_NE(view.findChild<BiorhythmGraph*>(), nullptr);
    }

    // With no running period and none to come, the text drops both lines, and the card drops the
    // headings that would stand over nothing.
    TEST(CalculatorResults, AYoginiResultWithoutPeriodsIsOneLine)
    {
        engine::YoginiDashaResult yogini { "Bhramari", std::nullopt, {} };
        EXPECT_EQ(calculatorResultText(yogini), "Birth Yogini: Bhramari");
        CalculatorResultView view(yogini, false);
        EXPECT_FALSE(view.texts().contains("Running Maha"));
        EXPECT_FALSE(view.texts().contains("Upcoming periods"));
    }

    // Here the birth yogini itself is absent. Its line stays and shows a dash, unlike the periods,
    // whose lines disappear.
    TEST(CalculatorResults, AChartWithoutAMoonShowsADashForTheBirthYogini)
    {
        const engine::YoginiDashaResult yogini { std::nullopt, std::nullopt, {} };
        EXPECT_EQ(calculatorResultText(yogini), "Birth Yogini: —");
        const CalculatorResultView view(yogini, false);
        EXPECT_TRUE(view.texts().contains("—"));
    }

} // namespace
} // namespace velari::screens
