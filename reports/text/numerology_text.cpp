/*
 * Lays out a finished numerology report, either as a document of its own or as lines appended to
 * the full calculations. Both forms write their own block of numbers first and then pass through
 * the same helpers for the narrative and the Lo Shu digits. A change in those helpers therefore
 * shows in both texts, while labels passed in as arguments can differ. A name number that does not
 * exist is shown as a dash instead of being left out.
 */
#include "reports/text/result_texts.h"

#include "engine/common/text_util.h"

namespace velari::reports {

namespace {

    // A reading without a soul urge shows the engine's notice about Latin letters, so the "Soul
    // urge" line is never dropped.
    std::string soulUrgeText(const engine::NumerologyNarrative& n)
    {
        return n.soulUrge.value_or(engine::NameNeedsLatinLettersText);
    }

    // The narrative's lines from "Personality" to "Lo Shu", shared by the
    // numerology text and the full calculations; only the birth-day label differs.
    void narrativeLines(
        TextDocument& doc, const engine::NumerologyNarrative& n, std::string_view birthDayLabel)
    {
        // The reader sees "Destiny" where the fields speak of a life path; the number lines of
        // both texts use the same word.
        doc.keyValue("Destiny", n.lifePathText);
        doc.keyValue("Personality", n.personality);
        doc.keyValue("Soul urge", soulUrgeText(n));
        doc.keyValue(birthDayLabel, n.birthDayText);
        doc.keyValue("Name numbers", n.nameNumbersText);
        doc.keyValue("Strengths", n.strengths);
        doc.keyValue("Challenges", n.challenges);
        doc.keyValue("Career", n.career);
        doc.keyValue("Relationships", n.relationships);
        doc.keyValue("Health", n.health);
        doc.keyValue("Advice", n.remedy);
        doc.keyValue("Lo Shu", n.planesText);
    }

    // The summary line is written even when the list is empty; the digits then follow as indented
    // bullets, one per entry.
    void digitLines(TextDocument& doc, std::string_view label, const std::string& text,
        const std::vector<std::string>& lines)
    {
        doc.keyValue(label, text);
        for (const std::string& line : lines)
            doc.line("  • " + line);
    }

    std::string luckyText(const engine::NumerologyNarrative& n)
    {
        return n.luckyDay + " · " + n.luckyGems + " · " + n.luckyColours;
    }

} // namespace

// Tests whether a number is present, not its value, so a stored 0 would print as "0" and not as
// the dash.
std::string nameNumberText(const std::optional<int>& number)
{
    return number ? std::to_string(*number) : std::string("—");
}

std::string numerologyText(const engine::NumerologyReport& report, std::string_view name,
    engine::NumerologySystem system, const TextFrame& frame)
{
    const engine::NumerologyNarrative& n = report.narrative;
    TextDocument doc;
    doc.line(std::string(ProductHeading) + " — NUMEROLOGY");
    doc.generatedLine(frame);
    // The name is trimmed before the test, so one made only of blanks leaves no "Name:" line.
    const std::string trimmed = engine::trimmed(std::string(name));
    if (!trimmed.empty()) doc.keyValue("Name", trimmed);
    doc.line();

    const bool chaldean = system == engine::NumerologySystem::chaldean;
    doc.line("Destiny " + std::to_string(report.lifePathNumber) + " (" + n.lifePathTitle + ")");
    doc.keyValue("Birth day number", std::to_string(n.birthDayNumber));
    // The chosen system only decides which number is put first. Both numbers follow under their
    // own labels, so the chosen one appears twice: with the Chaldean system, chaldeanNumber stands
    // here and again on the next line.
    doc.keyValue(chaldean ? "Name number (Chaldean)" : "Name number (Pythagorean)",
        nameNumberText(chaldean ? report.chaldeanNumber : report.pythagoreanNumber));
    doc.keyValue("Chaldean name", nameNumberText(report.chaldeanNumber));
    doc.keyValue("Pythagorean name", nameNumberText(report.pythagoreanNumber));
    doc.keyValue("Lucky", luckyText(n));
    doc.line();

    narrativeLines(doc, n, "Birth day");
    // The narrative's texts open with their own label when digits are
    // missing or repeated; the doubled label is the text's own wording.
    digitLines(doc, "Missing digits", n.missingText, n.missingLines);
    digitLines(doc, "Repeated digits", n.repeatedText, n.repeatedLines);
    doc.footer(frame);
    return doc.take();
}

// Takes neither a name nor a system: both name numbers are listed once, and title and footer are
// left to the caller.
void numerologyCalculationLines(TextDocument& doc, const engine::NumerologyReport& report)
{
    const engine::NumerologyNarrative& n = report.narrative;
    doc.keyValue(
        "Destiny number", std::to_string(report.lifePathNumber) + " (" + n.lifePathTitle + ")");
    doc.keyValue("Birth day number", std::to_string(n.birthDayNumber));
    doc.keyValue("Chaldean name number", nameNumberText(report.chaldeanNumber));
    doc.keyValue("Pythagorean name number", nameNumberText(report.pythagoreanNumber));
    doc.keyValue("Lucky day / gem / colour", luckyText(n));
    narrativeLines(doc, n, "Birth day note");
    digitLines(doc, "Missing", n.missingText, n.missingLines);
    digitLines(doc, "Repeated", n.repeatedText, n.repeatedLines);
}

} // namespace velari::reports
