/*
 * Checks the number work and the texts built on it: letters are turned into values and summed,
 * sums are reduced, and the results choose rows of a table of meanings. The early tests pin letter
 * values, reduction and the digit grid, on which the later engine tests rely. Expected numbers are
 * worked by hand in the comments, while many expected texts are looked up in the table by number.
 * Master numbers are the point to watch, because one reduction keeps them and the other does not.
 */
#include "engine/numerology/numerology_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace velari::engine;

namespace {

// Cheiro's Chaldean table as published in "Cheiro's Book of Numbers".
constexpr std::pair<char, int> ChaldeanTable[] = { { 'a', 1 }, { 'i', 1 }, { 'j', 1 }, { 'q', 1 },
    { 'y', 1 }, { 'b', 2 }, { 'k', 2 }, { 'r', 2 }, { 'c', 3 }, { 'g', 3 }, { 'l', 3 }, { 's', 3 },
    { 'd', 4 }, { 'm', 4 }, { 't', 4 }, { 'e', 5 }, { 'h', 5 }, { 'n', 5 }, { 'x', 5 }, { 'u', 6 },
    { 'v', 6 }, { 'w', 6 }, { 'o', 7 }, { 'z', 7 }, { 'f', 8 }, { 'p', 8 } };

// The Pythagorean grid: rows of nine letters under the numbers 1 to 9.
constexpr const char* PythagoreanRows[]
    = { "ajs", "bkt", "clu", "dmv", "enw", "fox", "gpy", "hqz", "ir" };

// An empty optional stands for a name without any Latin letter. That differs from a number 0,
// which a reduction never gives, since 0 itself reduces to 9.
struct NameCase {
    const char* name;
    std::optional<int> chaldean;
    std::optional<int> pythagorean;
};

// Worked by hand from the two tables above.
const NameCase NameCases[] = {
    { "Anna", 3, 3 }, // 1+5+5+1 = 12 in both
    { "Cheiro", 5, 4 }, // 3+5+5+1+2+7 = 23; 3+8+5+9+9+6 = 40
    { "John", 9, 2 }, // 1+7+5+5 = 18; 1+6+8+5 = 20
    { "Kavya", 11, 6 }, // 2+1+6+1+1 = 11, a master number; 2+1+4+7+1 = 15
    { "JOSÉ", 7, 4 }, // 1+7+3+5 = 16; 1+6+1+5 = 13
    { "Krishna", 1, 8 }, // 2+2+1+3+5+5+1 = 19; 2+9+9+1+8+5+1 = 35
    { "", std::nullopt, std::nullopt },
    { "1234", std::nullopt, std::nullopt },
    { "राम", std::nullopt, std::nullopt },
};

// The personal year and month depend on the current date, so the tests pass a fixed one and do not
// read the clock.
constexpr CivilDate Today { 2026, 6, 10 };

} // namespace

TEST(NumerologyLetters, SingleLettersTakeThePublishedValues)
{
    // A name of one letter adds nothing and is already a single digit, so its name number is the
    // letter's own value. This lets the public function test the letter table entry by entry.
    for (auto [letter, value] : ChaldeanTable) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(nameNumber(std::string(1, letter), NumerologySystem::chaldean), value);
    }
    // Rows are stored from index 0 but stand for the numbers from 1, hence the minus one. The last
    // row has only two letters, because 26 letters do not fill nine columns of three.
    for (int number = 1; number <= 9; ++number)
        for (const char* l = PythagoreanRows[number - 1]; *l != '\0'; ++l) {
            SCOPED_TRACE(*l);
            EXPECT_EQ(nameNumber(std::string(1, *l), NumerologySystem::pythagorean), number);
        }
}

TEST(NumerologyLetters, NameNumbersMatchHandWorkedSums)
{
    for (const auto& c : NameCases) {
        SCOPED_TRACE(c.name);
        // Optionals are compared as a whole, so a name that should have no number fails if it gets
        // one, and the other way round.
        EXPECT_EQ(nameNumber(c.name, NumerologySystem::chaldean), c.chaldean);
        EXPECT_EQ(nameNumber(c.name, NumerologySystem::pythagorean), c.pythagorean);
    }
}

TEST(NumerologyReduction, KeepsMasterNumbersOnlyInReduceNumber)
{
    // Reduction adds digits until one digit or a master number is left: 1990 gives 19, 10, 1,
    // while 29 stops at 11. The sign is ignored, 0 counts as 9, and 44 goes on to 8 because it is
    // not a master number.
    const std::pair<long long, int> reduce[] = { { 29, 11 }, { 38, 11 }, { 1990, 1 }, { 2010, 3 },
        { 0, 9 }, { -29, 11 }, { 22, 22 }, { 33, 33 }, { 44, 8 }, { 999, 9 }, { 9, 9 }, { 10, 1 } };
    for (auto [n, expected] : reduce) {
        SCOPED_TRACE(n);
        EXPECT_EQ(reduceNumber(n), expected);
    }
    // Here the master numbers are reduced further: 29 gives 11 and then 2, and 33 gives 6.
    const std::pair<long long, int> digit[]
        = { { 11, 2 }, { 22, 4 }, { 33, 6 }, { 0, 9 }, { 29, 2 }, { -38, 2 }, { 9, 9 } };
    for (auto [n, expected] : digit) {
        SCOPED_TRACE(n);
        EXPECT_EQ(reduceToDigit(n), expected);
    }
    EXPECT_TRUE(isMasterNumber(11));
    EXPECT_TRUE(isMasterNumber(33));
    EXPECT_FALSE(isMasterNumber(44));
    EXPECT_EQ(numberMeaning(11).title, "The Illuminator (Master 11)");
    // The fallback has to go down to a single digit. Stopping at the master number, 29 to 11,
    // would return the Illuminator's row checked just above.
    EXPECT_EQ(numberMeaning(29).title, "The Peacemaker"); // not a key: the row of 2
    EXPECT_EQ(numberMeaning(7).luckyDay, "Monday or Saturday (for introspection)");
}

TEST(NumerologyTables, EveryRowIsFilledAndTheMasterRowsNameTheirNumber)
{
    // The table is walked row by row, so a new row with a field left blank fails here, with its
    // number in the trace.
    for (const auto& row : NumberMeanings) {
        SCOPED_TRACE(row.number);
        const NumberMeaning& m = row.meaning;
        for (std::string_view text :
            { m.title, m.personality, m.lifePath, m.soulUrge, m.strengths, m.challenges, m.career,
                m.relationships, m.health, m.luckyColours, m.luckyDay, m.luckyGems, m.remedy })
            EXPECT_FALSE(text.empty());
        // The text of a master row opens with its own number, so two master rows whose texts were
        // exchanged are noticed.
        if (isMasterNumber(row.number)) {
            EXPECT_TRUE(m.lifePath.starts_with("Master " + std::to_string(row.number)));
        }
    }
}

// The count at index i belongs to the digit i + 1; zero has no place in the grid. Missing digits
// are those with a count of 0, and repeated ones those with a count above 1, both listed in rising
// order.
struct LoShuCase {
    CivilDate date;
    std::array<int, 9> counts;
    std::vector<int> missing;
    std::vector<int> repeated;
    std::vector<const char*> planes; // the sentences' openings, in order
};

TEST(LoShuGrid, CountsTheDigitsOfDayMonthAndYear)
{
    // The plane or planes with the highest count are named, and a tie names each of them. Repeats
    // are counted: 7 5 1990 has two emotional digits, 5 and 7, and its two nines draw the mental
    // plane level, so both appear.
    const LoShuCase cases[] = {
        // 28 4 1963
        { { 1963, 4, 28 }, { 1, 1, 1, 1, 0, 1, 0, 1, 1 }, { 5, 7 }, {}, { "Mental", "Practical" } },
        // 11 11 2011: the zero is ignored
        { { 2011, 11, 11 }, { 6, 1, 0, 0, 0, 0, 0, 0, 0 }, { 3, 4, 5, 6, 7, 8, 9 }, { 1 },
            { "Practical" } },
        // 7 5 1990
        { { 1990, 5, 7 }, { 1, 0, 0, 0, 1, 0, 1, 0, 2 }, { 2, 3, 4, 6, 8 }, { 9 },
            { "Mental", "Emotional" } },
        // 3 5 2007: emotional 3 + 5 + 7 leads alone
        { { 2007, 5, 3 }, { 0, 1, 1, 0, 1, 0, 1, 0, 0 }, { 1, 4, 6, 8, 9 }, {}, { "Emotional" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.year);
        const LoShuGrid grid = loShuGrid(c.date);
        EXPECT_EQ(grid.counts, c.counts);
        EXPECT_EQ(grid.missing, c.missing);
        EXPECT_EQ(grid.repeated, c.repeated);
        const std::string planes = loShuPlanes(grid);
        // Each search starts just after the previous match, so the planes must appear in the
        // listed order and not merely somewhere in the text.
        std::size_t at = 0;
        for (const char* opening : c.planes) {
            const std::size_t found = planes.find(std::string(opening) + " plane", at);
            ASSERT_NE(found, std::string::npos) << opening;
            at = found + 1;
        }
        // The search above cannot notice a plane too many. Each plane's sentence holds one opening
        // bracket, so the number of brackets must equal the number of planes expected.
        EXPECT_EQ(static_cast<std::size_t>(std::count(planes.begin(), planes.end(), '(')),
            c.planes.size());
    }
}

TEST(NumerologyEngine, AnalysesNameAndBirthDate)
{
    // The name gives 5 in one system and 4 in the other, so the narrative's choice between them
    // shows in its texts.
    const NumerologyReport r
        = NumerologyEngine().analyse({ 1963, 4, 28 }, "Cheiro", NumerologySystem::chaldean, Today);
    EXPECT_EQ(r.chaldeanNumber, 5);
    EXPECT_EQ(r.pythagoreanNumber, 4);
    EXPECT_EQ(r.lifePathNumber, 6); // 28 + 4 + 1963 = 1995 -> 24 -> 6
    EXPECT_EQ(r.loShu.missing, (std::vector<int> { 5, 7 }));

    const NumerologyNarrative& n = r.narrative;
    EXPECT_EQ(n.lifePathNumber, 6);
    EXPECT_EQ(n.birthDayNumber, 1); // 28 -> 10 -> 1
    EXPECT_EQ(n.lifePathTitle, "The Nurturer");
    EXPECT_EQ(n.nameNumberTitle, "The Freedom Seeker");
    EXPECT_EQ(n.soulUrge, std::string(numberMeaning(5).soulUrge));
    EXPECT_EQ(n.luckyColours, "Blue, pink, white");
    EXPECT_EQ(n.luckyDay, "Friday");
    EXPECT_EQ(n.luckyGems, "Diamond, white sapphire");
    EXPECT_EQ(n.birthDayText,
        "Birth day number 1 (The Leader): You carry a strong independent streak and natural "
        "authority. People notice your confidence, direct speech, and willingness to take the "
        "first step. You prefer to lead rather than follow and often feel restless when others "
        "slow your pace. This colours your daily temperament and how you react under pressure.");
    EXPECT_EQ(n.nameNumbersText,
        "Chaldean name number is 5 (The Freedom Seeker) while Pythagorean is 4 (The Builder). "
        "Chaldean reflects how the world sees you; Pythagorean reflects how you express "
        "yourself day to day.");
    EXPECT_EQ(
        n.missingText, "Missing digits: 5, 7. These are life lessons to develop consciously.");
    EXPECT_EQ(n.repeatedText,
        "No digit repeats in your birth date — traits are evenly distributed without extreme "
        "emphasis.");
    // The count is asserted before the entries are read by index. Only the opening of each line is
    // compared, which leaves the rest of the wording free to change.
    ASSERT_EQ(n.missingLines.size(), 2u);
    EXPECT_TRUE(n.missingLines[0].starts_with("Digit 5: Missing 5: feeling uncentred"));
    EXPECT_TRUE(n.missingLines[1].starts_with("Digit 7: Missing 7: creative blocks"));
    EXPECT_TRUE(n.repeatedLines.empty());
    EXPECT_NE(n.planesText.find("Mental plane"), std::string::npos);
    EXPECT_NE(n.planesText.find("Practical plane"), std::string::npos);

    // 28 + 4 + 2026 = 2058 -> 15 -> 6; June: 6 + 6 = 12 -> 3.
    EXPECT_EQ(r.cycle.personalYear.number, 6);
    // The month number is built on the reduced personal year, not on the birth month.
    EXPECT_EQ(r.cycle.personalMonth.number, 3);
}

TEST(NumerologyEngine, TheSystemSelectsTheNameNumberOfTheNarrative)
{
    const NumerologyReport r = NumerologyEngine().analyse(
        { 1963, 4, 28 }, "Cheiro", NumerologySystem::pythagorean, Today);
    EXPECT_EQ(r.chaldeanNumber, 5); // both numbers are always computed
    // With the same name and date as in the test before, only the system differs, and the title
    // and soul urge move from the row of 5 to the row of 4.
    EXPECT_EQ(r.narrative.nameNumberTitle, "The Builder");
    EXPECT_EQ(r.narrative.soulUrge, std::string(numberMeaning(4).soulUrge));
}

TEST(NumerologyEngine, AlignedNameNumbersShareOneSentence)
{
    // Anna sums to 12 in both systems and so gives 3 twice, which selects the sentence for
    // agreeing numbers in place of the comparison.
    const NumerologyReport r
        = NumerologyEngine().analyse({ 1990, 5, 15 }, "Anna", NumerologySystem::chaldean, Today);
    EXPECT_EQ(r.lifePathNumber, 3); // 15 + 5 + 1990 = 2010 -> 3
    EXPECT_EQ(r.narrative.nameNumbersText,
        "Chaldean and Pythagorean name numbers align at 3 — your public persona and inner "
        "motivation speak with one voice.");
}

TEST(NumerologyEngine, ANameWithoutLatinLettersHasNoNameNumber)
{
    // The three names fail in different ways: nothing at all, digits only, and letters of another
    // script. None is an error; the name fields stay empty, a fixed text takes the place of the
    // comparison, and the date part goes on as usual.
    for (const char* name : { "", "2024", "राम" }) {
        SCOPED_TRACE(name);
        const NumerologyReport r
            = NumerologyEngine().analyse({ 1990, 5, 15 }, name, NumerologySystem::chaldean, Today);
        EXPECT_FALSE(r.chaldeanNumber.has_value());
        EXPECT_FALSE(r.pythagoreanNumber.has_value());
        EXPECT_FALSE(r.narrative.nameNumberTitle.has_value());
        EXPECT_FALSE(r.narrative.soulUrge.has_value());
        EXPECT_EQ(r.narrative.nameNumbersText, NameNeedsLatinLettersText);
        EXPECT_EQ(r.lifePathNumber, 3); // the date is still read
    }
}

TEST(NumerologyEngine, RepeatedDigitsGetTheirLines)
{
    const NumerologyReport r
        = NumerologyEngine().analyse({ 2011, 11, 11 }, "Anna", NumerologySystem::chaldean, Today);
    EXPECT_EQ(r.narrative.repeatedText,
        "Repeated digits: 1 — these qualities are amplified and need conscious channeling.");
    ASSERT_EQ(r.narrative.repeatedLines.size(), 1u);
    EXPECT_TRUE(r.narrative.repeatedLines[0].starts_with("Digit 1: Repeated 1: strong ego"));
    // The date 11 11 2011 contains only 1, 2 and 0, so the digits 3 to 9 are missing and each gets
    // its own line.
    EXPECT_EQ(r.narrative.missingLines.size(), 7u);
}

TEST(NumerologyEngine, RejectsDatesOffTheCalendar)
{
    const NumerologyEngine engine;
    // One date fails by its day, one by its year and one by its month, so each part of the
    // calendar check is reached.
    for (CivilDate bad :
        { CivilDate { 1990, 2, 30 }, CivilDate { 0, 1, 1 }, CivilDate { 1990, 13, 1 } }) {
        // The date is packed into one number for the trace: 30 February 1990 shows as 19900230.
        SCOPED_TRACE(bad.year * 10000 + bad.month * 100 + bad.day);
        EXPECT_THROW((void)engine.analyse(bad, "Anna", NumerologySystem::chaldean, Today),
            std::invalid_argument);
        // The cycle can be asked for without a full analysis, so it has to refuse a bad birth date
        // on its own.
        EXPECT_THROW((void)engine.personalCycle(bad, Today), std::invalid_argument);
    }
}

struct CycleCase {
    CivilDate birth;
    CivilDate reference;
    int year;
    std::array<int, 3> nextYears;
    int month;
    bool yearIsMaster;
};

TEST(PersonalCycle, YearAndMonthNumbersFollowTheReferenceDate)
{
    // Day, month and year are added as whole numbers before any reduction. For 2034, 15 + 5 + 2034
    // = 2054 gives 11, whereas reducing the parts first, 6 + 5 + 9 = 20, would give 2 and lose the
    // master number. The year is the calendar year of the reference date, even when the birthday
    // is still to come, as on 3 January 2032 for a birth in May.
    const CycleCase cases[] = {
        // 15 + 5 + 2026 = 2046 -> 12 -> 3; next 2047 -> 4, 2048 -> 5, 2049 -> 6; June 6 + 3 = 9
        { { 1990, 5, 15 }, { 2026, 6, 10 }, 3, { 4, 5, 6 }, 9, false },
        // 15 + 5 + 2032 = 2052 -> 9, and 2034 gives the master 11; January 1 + 9 = 10 -> 1
        { { 1990, 5, 15 }, { 2032, 1, 3 }, 9, { 1, 11, 3 }, 1, false },
        // 1 + 1 + 2007 = 2009 -> 11, kept; 2008 -> 2010 -> 3; March 3 + 11 = 14 -> 5
        { { 1980, 1, 1 }, { 2007, 3, 1 }, 11, { 3, 4, 5 }, 5, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference.year);
        const PersonalCycle cycle = NumerologyEngine().personalCycle(c.birth, c.reference);
        EXPECT_EQ(cycle.personalYear.year, c.reference.year);
        EXPECT_EQ(cycle.personalYear.number, c.year);
        EXPECT_EQ(cycle.personalYear.isMaster, c.yearIsMaster);
        EXPECT_EQ(cycle.personalYear.title, numberMeaning(c.year).title);
        EXPECT_EQ(cycle.personalYear.text, numberMeaning(c.year).lifePath);
        // The three entries are read by index below, so a shorter list must stop the test here.
        ASSERT_EQ(cycle.nextYears.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cycle.nextYears[i].year, c.reference.year + i + 1);
            // Each coming year is reduced afresh from its own sum and not by adding one to the
            // number before, which is why 9 can be followed by 1, 11 and 3.
            EXPECT_EQ(cycle.nextYears[i].number, c.nextYears[i]);
        }
        EXPECT_EQ(cycle.personalMonth.month, c.reference.month);
        EXPECT_EQ(cycle.personalMonth.number, c.month);
        // The month takes its text from the personality column of the table, while the year above
        // takes the life path column; the same number therefore reads differently in the two
        // places.
        EXPECT_EQ(cycle.personalMonth.text, numberMeaning(c.month).personality);
    }
}
