/*
 * Turns a birth date, a name and a current date into a numerology report by summing digits and
 * looking the results up in constant text tables. NumerologyEngine::analyse() checks the birth
 * date, derives the two name numbers, the life path and the Lo Shu grid, passes them to
 * narrative() for the prose, and then adds the personal cycle. Almost every number goes through
 * reduceNumber(), which keeps 11, 22 and 33 whole, and numberMeaning() maps the result to its
 * texts. The functions share no mutable state; the order in analyse() matters because the
 * narrative reads the fields filled in before it.
 */
#include "engine/numerology/numerology_engine.h"

#include "engine/numerology/latin_letters.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace velari::engine {

namespace {

    // Expects a value that is not negative: the loop ends at once for n <= 0 and gives 0, which is
    // why both reducers take the absolute value first. For n > 9 the result is smaller than n and
    // at least 1, so the reducing loops terminate and can't fall to 0 on the way.
    long long digitSum(long long n)
    {
        long long sum = 0;
        for (; n > 0; n /= 10)
            sum += n % 10;
        return sum;
    }

    // Throws std::invalid_argument for a date outside the calendar or outside the years 1 to 9999;
    // `what` opens the message so the caller can tell which date was refused. The year range is
    // tested first, so isValidDate() sees only years within it.
    void checkDate(const CivilDate& date, const char* what)
    {
        if (date.year < 1 || date.year > 9999 || !isValidDate(date.year, date.month, date.day))
            throw std::invalid_argument(std::string(what)
                + " must be a calendar date in the years 1 to 9999, got "
                + std::to_string(date.year) + "-" + std::to_string(date.month) + "-"
                + std::to_string(date.day));
    }

    std::string joinedDigits(const std::vector<int>& digits)
    {
        std::string out;
        for (int d : digits) {
            // An empty `out` marks the first digit, so the separator goes between digits and not
            // before them: 2, 3, 7 becomes "2, 3, 7", and an empty list gives an empty string.
            if (!out.empty()) out += ", ";
            out += std::to_string(d);
        }
        return out;
    }

    std::string titleOf(int n)
    {
        return std::string(numberMeaning(n).title);
    }

    // Compares the numbers from both systems whichever one was selected for the rest of the
    // reading. Equal numbers get a single sentence on their agreement, different ones are named
    // with their titles.
    std::string nameNumbersText(std::optional<int> chaldean, std::optional<int> pythagorean)
    {
        // This test guards the dereferences below. Both numbers come from the same letters of the
        // same name in analyse(), so they are present or absent together.
        if (!chaldean || !pythagorean) return NameNeedsLatinLettersText;
        const int c = *chaldean;
        const int p = *pythagorean;
        if (c == p)
            return "Chaldean and Pythagorean name numbers align at " + std::to_string(c)
                + " — your public persona and inner motivation speak with one voice.";
        return "Chaldean name number is " + std::to_string(c) + " (" + titleOf(c)
            + ") while Pythagorean is " + std::to_string(p) + " (" + titleOf(p)
            + "). Chaldean reflects how the world sees you; Pythagorean reflects how you "
              "express yourself day to day.";
    }

    std::vector<std::string> digitLines(const std::vector<int>& digits, bool missing)
    {
        std::vector<std::string> lines;
        for (int d : digits) {
            // The digits must lie in 1 to 9, since operator[] does no range check and 0 would wrap
            // to a huge index. The lists built by loShuGrid() keep to that range.
            const LoShuDigitNote& note = LoShuDigitNotes[static_cast<std::size_t>(d - 1)];
            lines.push_back("Digit " + std::to_string(d) + ": "
                + std::string(missing ? note.missing : note.repeated));
        }
        return lines;
    }

    // Collects the prose for numbers that are already worked out. Most passages come from the life
    // path's row; the birth day supplies one paragraph, and the name number chosen by `system`
    // supplies the name title and the soul urge. birthDay is the reduced number and not the day of
    // the month: the 29th arrives here as 11.
    NumerologyNarrative narrative(int birthDay, std::optional<int> chaldean,
        std::optional<int> pythagorean, int lifePath, const LoShuGrid& grid,
        NumerologySystem system)
    {
        const NumberMeaning& life = numberMeaning(lifePath);
        const NumberMeaning& day = numberMeaning(birthDay);
        const std::optional<int> selected
            = system == NumerologySystem::chaldean ? chaldean : pythagorean;

        NumerologyNarrative n;
        n.lifePathNumber = lifePath;
        n.birthDayNumber = birthDay;
        n.lifePathTitle = std::string(life.title);
        // Without a number for the name, the title and the soul urge keep their default values,
        // and nameNumbersText() below explains the gap to the reader.
        if (selected) {
            n.nameNumberTitle = titleOf(*selected);
            n.soulUrge = std::string(numberMeaning(*selected).soulUrge);
        }
        n.personality = std::string(life.personality);
        n.lifePathText = std::string(life.lifePath);
        n.strengths = std::string(life.strengths);
        n.challenges = std::string(life.challenges);
        n.career = std::string(life.career);
        n.relationships = std::string(life.relationships);
        n.health = std::string(life.health);
        n.remedy = std::string(life.remedy);
        n.luckyColours = std::string(life.luckyColours);
        n.luckyDay = std::string(life.luckyDay);
        n.luckyGems = std::string(life.luckyGems);
        n.birthDayText = "Birth day number " + std::to_string(birthDay) + " ("
            + std::string(day.title) + "): " + std::string(day.personality)
            + " This colours your daily temperament and how you react under pressure.";
        n.nameNumbersText = nameNumbersText(chaldean, pythagorean);
        n.planesText = loShuPlanes(grid);
        n.missingText = grid.missing.empty()
            ? "All digits 1–9 appear in your birth date — a balanced Lo Shu foundation. Each "
              "life area has at least basic support."
            : "Missing digits: " + joinedDigits(grid.missing)
                + ". These are life lessons to develop consciously.";
        n.repeatedText = grid.repeated.empty()
            ? "No digit repeats in your birth date — traits are evenly distributed without "
              "extreme emphasis."
            : "Repeated digits: " + joinedDigits(grid.repeated)
                + " — these qualities are amplified and need conscious channeling.";
        n.missingLines = digitLines(grid.missing, true);
        n.repeatedLines = digitLines(grid.repeated, false);
        return n;
    }

    // Adds the day and month of birth to the year in question, leaving the birth year out. For a
    // birth on 15 August and the year 2025 that is 15 + 8 + 2025 = 2048, then 14, then 5. The year
    // is not range-checked here, because personalCycle() also asks for years after the reference
    // date.
    PersonalYear personalYear(const CivilDate& birth, int year)
    {
        const int number = reduceNumber(static_cast<long long>(birth.day) + birth.month + year);
        const NumberMeaning& meaning = numberMeaning(number);
        return { year, number, std::string(meaning.title), std::string(meaning.lifePath),
            isMasterNumber(number) };
    }

} // namespace

// Sums digits until one digit or a master number is left, so the result is 1 to 9, 11, 22 or 33.
// The master test runs before each further step: 38 becomes 11 and stops there, while 48 becomes
// 12 and then 3. The sign is dropped.
int reduceNumber(long long n)
{
    n = std::llabs(n);
    // Zero counts as 9, so that a caller gets a number that has a row in NumberMeanings.
    if (n == 0) return 9;
    while (n > 9 && n != 11 && n != 22 && n != 33)
        n = digitSum(n);
    return static_cast<int>(n);
}

// Unlike reduceNumber(), this goes on through the master numbers: 29 becomes 11 and then 2, and 33
// becomes 6. The result is 1 to 9, with 0 mapped to 9, which makes digit - 1 a valid index for the
// first nine rows of NumberMeanings.
int reduceToDigit(long long n)
{
    n = std::llabs(n);
    while (n > 9)
        n = digitSum(n);
    return n == 0 ? 9 : static_cast<int>(n);
}

// MasterNumbers has to agree with the values that stop the loop in reduceNumber(); otherwise the
// master flags on personal years and months would not match the numbers kept whole.
bool isMasterNumber(int n)
{
    return std::find(MasterNumbers.begin(), MasterNumbers.end(), n) != MasterNumbers.end();
}

// Accepts any int that reduceToDigit() can handle. An exact match wins, which is how 11, 22 and 33
// reach their own rows; other values fall back to their single digit, so 44 gives the row for 8
// and 0 the row for 9. The reference points into the constant table and needs no copy to stay
// valid.
const NumberMeaning& numberMeaning(int n)
{
    for (const auto& row : NumberMeanings)
        if (row.number == n) return row.meaning;
    const int digit = reduceToDigit(n);
    return NumberMeanings[static_cast<std::size_t>(digit - 1)].meaning;
}

// Adds up the letter values of the name under the given system and reduces the sum, keeping master
// numbers. Accents, spaces and punctuation make no difference, because latinLetters() has already
// folded or dropped them.
std::optional<int> nameNumber(std::string_view name, NumerologySystem system)
{
    const std::string letters = latinLetters(name);
    // A name with no Latin letters has no number. Without this exit its sum of 0 would be reduced
    // to 9 and look like a real result.
    if (letters.empty()) return std::nullopt;
    long long sum = 0;
    for (char c : letters)
        sum += system == NumerologySystem::chaldean
            ? ChaldeanLetterValues[static_cast<std::size_t>(c - 'a')]
            : pythagoreanLetterValue(c);
    return reduceNumber(sum);
}

// Day, month and full year are added as whole numbers and reduced once at the end: 15 August 1990
// gives 2013 and then 6. Reducing the parts first can change the outcome: 1 January 1998 gives
// 2000 and so 2, whereas a year first cut down to 9 would give the master number 11.
int lifePathNumber(const CivilDate& birthDate)
{
    return reduceNumber(static_cast<long long>(birthDate.day) + birthDate.month + birthDate.year);
}

// Counts how often each digit from 1 to 9 occurs in the date and lists the absent and the repeated
// ones in ascending order. 15 August 1990 is read as "1581990": 1 and 9 are repeated, 2, 3, 4, 6
// and 7 are missing, and 5 and 8 appear in neither list.
LoShuGrid loShuGrid(const CivilDate& birthDate)
{
    LoShuGrid grid;
    // The numbers are written without leading zeros. That doesn't affect the grid, since zeros are
    // skipped in the count below.
    const std::string digits = std::to_string(birthDate.day) + std::to_string(birthDate.month)
        + std::to_string(birthDate.year);
    for (char c : digits)
        if (c >= '1' && c <= '9') ++grid.counts[static_cast<std::size_t>(c - '1')];
    for (int d = 1; d <= 9; ++d) {
        if (grid.count(d) == 0) grid.missing.push_back(d);
        if (grid.count(d) > 1) grid.repeated.push_back(d);
    }
    return grid;
}

// Compares the digit totals of the three rows of the grid. For 15 August 1990 the mental row has
// 2, the emotional row 1 and the practical row 3, so the text is about the practical plane alone.
std::string loShuPlanes(const LoShuGrid& grid)
{
    const int mental = grid.count(4) + grid.count(9) + grid.count(2);
    const int emotional = grid.count(3) + grid.count(5) + grid.count(7);
    const int practical = grid.count(8) + grid.count(1) + grid.count(6);
    std::string text;
    const auto add = [&text](const char* sentence) {
        if (!text.empty()) text += ' ';
        text += sentence;
    };
    // The comparisons use >= and are independent of one another, so planes that tie for the
    // highest total each add their sentence. The highest total passes its own test, so the text is
    // not empty.
    if (mental >= emotional && mental >= practical)
        add("Mental plane (4-9-2 row) is strongest — you think and plan before acting. Ideas "
            "and communication drive your success.");
    if (emotional >= mental && emotional >= practical)
        add("Emotional plane (3-5-7 row) dominates — feelings and intuition guide decisions. "
            "Relationships and inner balance are central life themes.");
    if (practical >= mental && practical >= emotional)
        add("Practical plane (8-1-6 row) leads — you manifest results through action and "
            "persistence. Wealth, property, and tangible achievement matter most.");
    return text;
}

// Both name numbers are computed whatever `system` says, because the narrative compares them;
// `system` decides just which one supplies the name title and soul urge. `today` is checked inside
// personalCycle(), so a bad one throws after the rest has been worked out, and the caller gets no
// partial report.
NumerologyReport NumerologyEngine::analyse(const CivilDate& birthDate, std::string_view name,
    NumerologySystem system, const CivilDate& today) const
{
    // Checked before anything is derived, as the functions below take the date as it is.
    checkDate(birthDate, "Birth date");
    NumerologyReport report;
    report.chaldeanNumber = nameNumber(name, NumerologySystem::chaldean);
    report.pythagoreanNumber = nameNumber(name, NumerologySystem::pythagorean);
    report.lifePathNumber = lifePathNumber(birthDate);
    report.loShu = loShuGrid(birthDate);
    report.narrative = narrative(reduceNumber(birthDate.day), report.chaldeanNumber,
        report.pythagoreanNumber, report.lifePathNumber, report.loShu, system);
    report.cycle = personalCycle(birthDate, today);
    return report;
}

// Gives the personal year for the reference date, the three years after it and the current month.
// It can be called without analyse(), so it checks both dates itself.
PersonalCycle NumerologyEngine::personalCycle(
    const CivilDate& birthDate, const CivilDate& referenceDate) const
{
    checkDate(birthDate, "Birth date");
    checkDate(referenceDate, "Reference date");
    PersonalCycle cycle;
    cycle.personalYear = personalYear(birthDate, referenceDate.year);
    // With a reference year of 2025 this adds 2026, 2027 and 2028. Near the upper limit the years
    // run past 9999, which is fine here because they are used as plain numbers in a sum.
    for (int i = 1; i <= 3; ++i)
        cycle.nextYears.push_back(personalYear(birthDate, referenceDate.year + i));
    const int month = referenceDate.month;
    // The month builds on the personal year, so that has to be set first. Year number 5 and June
    // give 5 + 6 = 11, which stays a master number. A master year goes in whole: 11 in November
    // gives 22, not 2 + 11 = 13 and then 4.
    const int number = reduceNumber(month + cycle.personalYear.number);
    const NumberMeaning& meaning = numberMeaning(number);
    cycle.personalMonth = { month, number, std::string(meaning.title),
        std::string(meaning.personality), isMasterNumber(number) };
    return cycle;
}

} // namespace velari::engine
