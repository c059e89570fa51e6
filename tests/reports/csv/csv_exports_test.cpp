/*
 * Pins the exact text of the match and dasha CSV exports, along with their file names, subjects
 * and cell rules. Small builders make engine values by hand, so no chart is calculated and every
 * expected number can be checked on paper. The golden tests compare whole files, which makes row
 * order, quoting and blank lines part of the contract. The remaining tests take the edges one by
 * one: score bands, formula escaping, name cleaning, absent sections, line ends and duplicate
 * rows.
 */
#include "reports/csv/csv_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velari::reports {
namespace {

    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;

    // Only the date is set; the time fields keep their defaults, so two such values differ by
    // whole days.
    CivilDateTime day(int y, int m, int d)
    {
        CivilDateTime t;
        t.year = y;
        t.month = m;
        t.day = d;
        return t;
    }

    // A maha period passes neither parent nor maha lord, and its two cells are then expected to be
    // empty.
    DashaPeriod period(std::string lord, CivilDateTime start, CivilDateTime end, DashaLevel level,
        std::optional<std::string> parent = std::nullopt,
        std::optional<std::string> maha = std::nullopt)
    {
        DashaPeriod p;
        p.lord = std::move(lord);
        p.start = start;
        p.end = end;
        p.level = level;
        p.parentLord = std::move(parent);
        p.mahaLord = std::move(maha);
        return p;
    }

    // The texts are the same for each koota. The explanation holds both a comma and double quotes,
    // so its cell is right only when it is quoted and the inner quotes are doubled.
    engine::KootaScore koota(std::string name, double points, int max, bool dosha)
    {
        engine::KootaScore k;
        k.name = std::move(name);
        k.points = points;
        k.maxPoints = max;
        k.isDosha = dosha;
        k.detailA = "Brahmin";
        k.detailB = "Kshatriya";
        k.verdict = "Fair";
        k.explanation = "Work, \"duty\" and ego";
        return k;
    }

    // A match in which nearly every field of the two profiles differs, so a swapped column shows
    // up in the golden text. Several texts carry commas or quotes on purpose, and one D9 value is
    // a dash that must pass through unchanged. Tests that need less take a copy and clear parts of
    // it.
    engine::MatchInsights sampleInsights()
    {
        engine::MatchInsights in;
        in.totalScore = 24.5;
        in.maxScore = 36;
        auto& a = in.profileA;
        a.lagnaSign = "Leo";
        a.lagnaLord = "Sun";
        a.moonSign = "Taurus";
        a.moonNakshatra = "Rohini";
        a.moonPada = 2;
        a.venusSign = "Gemini";
        a.venusHouse = 11;
        a.marsHouse = 7;
        a.seventhSign = "Aquarius";
        a.seventhLord = "Saturn";
        a.seventhLordHouse = 4;
        a.jupiterSign = "Pisces";
        a.jupiterHouse = 8;
        auto& b = in.profileB;
        b.lagnaSign = "Aries";
        b.lagnaLord = "Mars";
        b.moonSign = "Cancer";
        b.moonNakshatra = "Pushya";
        b.moonPada = 4;
        b.venusSign = "Virgo";
        b.venusHouse = 6;
        b.marsHouse = 1;
        b.seventhSign = "Libra";
        b.seventhLord = "Venus";
        b.seventhLordHouse = 6;
        b.jupiterSign = "Leo";
        b.jupiterHouse = 5;
        // Of these values the export shows just the first two, as the Maha dasha of A and B.
        in.runningDashas = engine::RunningDashaComparison { "Moon", "Jupiter", "Mars", "Rahu", "" };
        in.hasRajjuDosha = true;
        in.rajjuText = "Both in \"Kantha\" Rajju";
        in.isManglikA = true;
        in.isManglikB = false;
        in.manglikSummary = "Only A is Manglik, from the Lagna";
        in.navamsha.moonA = "Virgo";
        in.navamsha.moonB = "Aries";
        in.navamsha.lagnaA = "Leo";
        in.navamsha.lagnaB = "Libra";
        in.navamsha.venusA = "Pisces";
        in.navamsha.venusB = "—";
        in.navamsha.seventhLordA = "Saturn";
        in.navamsha.seventhLordB = "Mars";
        in.navamsha.jupiterA = "Cancer";
        in.navamsha.jupiterB = "Gemini";
        in.navamsha.seventhSignA = "Aquarius";
        in.navamsha.seventhSignB = "Aries";
        in.seventhLords.summary = "Saturn and Venus are friends";
        in.karakas.summary = "Venus strong";
        in.kootas = { koota("Varna", 1, 1, false), koota("Nadi", 0, 8, true) };
        in.insights = { { engine::MatchInsightType::caution, "Nadi", "Same, \"Adi\" nadi" } };
        in.advice = { "Talk, then decide" };
        return in;
    }

    TEST(CsvExports, MatchGolden)
    {
        // Written with plain \n for reading; csvFileBytes adds the byte-order mark and CRLF when
        // comparing. Some cells are quoted whatever they hold, such as the koota values and the
        // summaries, while others are quoted only when needed: the Manglik note for its comma, the
        // Rajju text for its quotes. The second name starts with =, so it gets a leading
        // apostrophe that makes a spreadsheet read it as text. The score 24.5 falls in the band
        // that starts at 24.
        const std::string expected
            = "Field,Person A,Person B\n"
              "Name,\"Asha, R\",\"'=HYPERLINK(1)\"\n"
              "Lagna,Leo (Sun),Aries (Mars)\n"
              "Moon,Taurus Rohini P2,Cancer Pushya P4\n"
              "Venus,Gemini H11,Virgo H6\n"
              "Mars house,H7,H1\n"
              "7th house,Aquarius (Saturn),Libra (Venus)\n"
              "7th lord house,H4,H6\n"
              "Jupiter,Pisces H8,Leo H5\n"
              "Maha dasha,Moon,Jupiter\n"
              "Rajju dosha,true,\"Both in \"\"Kantha\"\" Rajju\"\n"
              "Manglik,true,false\n"
              "\n"
              "Score,24.5/36\n"
              "Verdict,Very Good Match\n"
              "Manglik note,\"Only A is Manglik, from the Lagna\"\n"
              "D9 Moon,Virgo,Aries\n"
              "D9 Lagna,Leo,Libra\n"
              "D9 Venus,Pisces,—\n"
              "D9 7th lord,Saturn,Mars\n"
              "D9 Jupiter,Cancer,Gemini\n"
              "D9 7th house,Aquarius,Aries\n"
              "7th house summary,\"Saturn and Venus are friends\"\n"
              "Karaka summary,\"Venus strong\"\n"
              "\n"
              "Koota,Points,A value,B value,Max,Dosha,Description,Interpretation\n"
              "Varna,1,\"Brahmin\",\"Kshatriya\",1,false,\"Fair\","
              "\"Work, \"\"duty\"\" and ego\"\n"
              "Nadi,0,\"Brahmin\",\"Kshatriya\",8,true,\"Fair\","
              "\"Work, \"\"duty\"\" and ego\"\n"
              "\n"
              "Insight type,Title,Body\n"
              "caution,\"Nadi\",\"Same, \"\"Adi\"\" nadi\"\n"
              "\n"
              "Recommendations\n"
              "\"Talk, then decide\"\n";
        EXPECT_EQ(
            matchCsvText("Asha, R", "=HYPERLINK(1)", sampleInsights()), csvFileBytes(expected));
    }

    // Empty insights and advice drop their headings and the blank lines before them, so the file
    // ends right after the Nadi row.
    TEST(CsvExports, MatchWithoutInsightsEndsWithTheLastKoota)
    {
        auto in = sampleInsights();
        in.insights.clear();
        in.advice.clear();
        in.runningDashas.reset();
        const std::string text = matchCsvText("A", "B", in);
        // Without running dashas the row stays, with two empty cells, so the profile table keeps
        // its shape.
        EXPECT_NE(text.find("Maha dasha,,\r\n"), std::string::npos);
        const std::string tail = "8,true,\"Fair\",\"Work, \"\"duty\"\" and ego\"\r\n";
        // Sizes are unsigned, so without this check a text shorter than the tail would wrap the
        // subtraction below to a huge offset.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }

    TEST(CsvExports, BandsPointsAndNames)
    {
        // The lower bounds 28, 24, 18 and 12 belong to the band they open. Half points are
        // possible, so 27.5 must stay below the 28 band and 11.5 below the 12 band.
        const std::vector<std::pair<double, std::string>> bands { { 36, "Excellent Match" },
            { 28, "Excellent Match" }, { 27.5, "Very Good Match" }, { 24, "Very Good Match" },
            { 18, "Good Match" }, { 17.5, "Average Match" }, { 12, "Average Match" },
            { 11.5, "Needs Consideration" }, { 0, "Needs Consideration" } };
        for (const auto& [score, band] : bands)
            EXPECT_EQ(matchCsvBand(score), band) << score;

        // Whole points print without a decimal part, others keep theirs.
        EXPECT_EQ(csvPointsText(3), "3");
        EXPECT_EQ(csvPointsText(1.5), "1.5");
        EXPECT_EQ(csvPointsText(0), "0");

        // Spreadsheets skip leading blanks and tabs before a formula.
        for (const std::string start :
            { "=", "+", "-", "@", "\t", "\r", " =", "\t+", "  \t-", " @", "\t\tx", "\r x" })
            EXPECT_EQ(csvUserText(start + "x"), "\"'" + start + "x\"") << start;
        // A leading blank alone is harmless, and = matters only where a formula could start, so
        // these get quotes but no apostrophe.
        for (const std::string kept : { "Ravi", " Ravi", "\u0930\u093e\u092e", " 5", "a=b" })
            EXPECT_EQ(csvUserText(kept), "\"" + kept + "\"") << kept;
        EXPECT_EQ(csvUserText("Ravi"), "\"Ravi\"");
        EXPECT_EQ(csvUserText(""), "\"\"");
        EXPECT_EQ(csvUserText("a\"b"), "\"a\"\"b\"");

        // Punctuation is dropped and the ends are trimmed, but the two blanks that stood around
        // the slash both remain.
        EXPECT_EQ(cleanedCsvName("  Ravi / Kumar!  "), "Ravi  Kumar");
        // Devanagari letters are dropped here, so a name can come out empty and callers must
        // expect that.
        EXPECT_EQ(cleanedCsvName("राम"), "");
        // The name has 101 characters. A cut at 80 leaves 79 letters and a blank, so trimming has
        // to come after the cut to give the expected 79.
        const std::string longName = std::string(79, 'a') + " b" + std::string(20, 'c');
        EXPECT_EQ(cleanedCsvName(longName), std::string(79, 'a'));
        // Unlike cleanedCsvName, the file name folds inner runs of blanks into one.
        EXPECT_EQ(dashaCsvFileName(" Arjun  Mehta ", "Vimshottari", { 2026, 12, 17 }),
            "Arjun Mehta - Vimshottari dasha - 2026-12-17.csv");
        // File names keep Devanagari but lose the colon, which Windows does not allow in them.
        // Month and day are padded to two digits.
        EXPECT_EQ(dashaCsvFileName("राम:K", "Yogini", { 2026, 1, 5 }),
            "रामK - Yogini dasha - 2026-01-05.csv");
        EXPECT_EQ(matchCsvFileName("Asha", "Ravi", { 2026, 12, 17 }),
            "Asha & Ravi - Gun Milan - 2026-12-17.csv");
        // A subject is not a file name, so the colon in the second case stays.
        EXPECT_EQ(matchCsvSubject("A", "B"), "A & B — Gun Milan");
        EXPECT_EQ(dashaCsvSubject("Ravi:K", "Yogini"), "Ravi:K — Yogini Dasha");
    }

    TEST(CsvExports, DashaGolden)
    {
        DashaCsvInput in;
        // The row prints the years, months and days with a shortened lord; the fractional 12.27
        // does not appear.
        in.balance = engine::DashaBalance { "Venus", 12, 3, 5, 12.27 };
        in.kundliName = "+Ravi, K";
        in.systemTitle = "Vimshottari";
        const auto maha = period("Venus", day(2000, 1, 1), day(2001, 1, 1), DashaLevel::maha);
        const auto antar = period("Sun", day(2000, 1, 1), day(2000, 3, 5), DashaLevel::antar,
            std::string("Venus"), std::string("Venus"));
        in.rows = { maha, antar };
        // The path is joined in the order given, from the outer period to the inner one.
        in.runningPath = { maha, antar };
        // The file's bytes: a byte-order mark, CRLF line ends, ISO dates.
        const std::string expected = "\xEF\xBB\xBF"
                                     "Profile,\"'+Ravi, K\"\r\n"
                                     "System,Vimshottari\r\n"
                                     "Balance at birth,Ven 12 Y 3 M 5 D\r\n"
                                     "Running path,Venus Maha > Sun Antar\r\n"
                                     "Level,Lord,Parent,Maha,Start,End,Days,Years\r\n"
                                     "Maha,Venus,,,2000-01-01,2001-01-01,366,1.0000\r\n"
                                     "Antar,Sun,Venus,Venus,2000-01-01,2000-03-05,64,0.1749\r\n";
        // Years follow the calendar, not a fixed year length. The maha spans 366 days of leap year
        // 2000 and still gives 1.0000; the antar has 31 + 29 + 4 = 64 days, and 64 / 366 gives
        // 0.1749, where 365.25 would give 0.1752.
        EXPECT_EQ(dashaCsvText(in), expected);
    }

    // Here the balance and running path rows vanish altogether, unlike the Maha dasha row of the
    // match export, which stays with empty cells.
    TEST(CsvExports, DashaWithoutBalanceOrRunningPath)
    {
        for (const std::string system : { "Char", "Kalachakra" }) {
            DashaCsvInput in;
            in.kundliName = "Ravi";
            in.systemTitle = system;
            in.rows = { period("ARI", day(1990, 5, 3), day(1999, 5, 3), DashaLevel::maha) };
            // Nine years of 365 days plus the leap days of 1992 and 1996 make 3287 days.
            EXPECT_EQ(dashaCsvText(in),
                "\xEF\xBB\xBFProfile,\"Ravi\"\r\nSystem," + system
                    + "\r\nLevel,Lord,Parent,Maha,Start,End,Days,Years\r\n"
                      "Maha,ARI,,,1990-05-03,1999-05-03,3287,9.0000\r\n");
        }
    }

    TEST(CsvExports, FileBytesCarryAByteOrderMarkAndCrlf)
    {
        // Even an empty text gets the mark, which tells spreadsheets that the file is UTF-8.
        EXPECT_EQ(csvFileBytes(""), "\xEF\xBB\xBF");
        EXPECT_EQ(csvFileBytes("a,b\n\nc\n"),
            "\xEF\xBB\xBF"
            "a,b\r\n\r\nc\r\n");
        // A line end already CRLF is not doubled; Devanagari passes as UTF-8.
        EXPECT_EQ(csvFileBytes("\"राम\"\r\nx"), "\xEF\xBB\xBF\"राम\"\r\nx");
        EXPECT_EQ(csvDate({ 2026, 12, 5 }), "2026-12-05");
        // The year is padded to four digits, as ISO dates require.
        EXPECT_EQ(csvDate({ 987, 1, 31 }), "0987-01-31");
    }

    TEST(CsvExports, UniqueRowsKeepTheFirstInOrder)
    {
        const auto a = period("Venus", day(2000, 1, 1), day(2001, 1, 1), DashaLevel::maha);
        // Shares lord and start with the period above, so a comparison on those two alone would
        // wrongly merge them.
        const auto aSub = period("Venus", day(2000, 1, 1), day(2000, 2, 1), DashaLevel::antar);
        const auto b = period("Sun", day(2001, 1, 1), day(2002, 1, 1), DashaLevel::maha);
        // The later period comes first on purpose: the result keeps the order of first appearance
        // and is not sorted by date.
        const auto result = uniqueDashaRows({ b, a, aSub, a, b, aSub });
        ASSERT_EQ(result.size(), 3U);
        EXPECT_EQ(result[0], b);
        EXPECT_EQ(result[1], a);
        EXPECT_EQ(result[2], aSub);
    }

} // namespace
} // namespace velari::reports
