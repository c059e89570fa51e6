/*
 * Builds plain text by appending to one string that only grows until it is taken. The bullet and
 * key-value writers add their prefix and leave the line end to line(), so they cannot drift apart
 * in how a line closes. Tables and section rules are built on the same calls.
 */
#include "reports/text/text_document.h"

#include "app/format/formatting.h"
#include "engine/common/number_format.h"
#include "engine/dasha/dasha_tables.h"
#include "reports/format/report_formats.h"

namespace velari::reports {

void TextDocument::line(std::string_view text)
{
    m_text += text;
    m_text += '\n';
}

void TextDocument::bullet(std::string_view text)
{
    m_text += "• ";
    line(text);
}

void TextDocument::keyValue(std::string_view key, std::string_view value)
{
    m_text += key;
    m_text += ": ";
    line(value);
}

void TextDocument::sectionRule(std::string_view title)
{
    line();
    m_text += "══ ";
    m_text += title;
    m_text += ' ';
    // Every rule is 52 characters wide, whatever the title's script.
    for (std::size_t i = utf16Length(title); i < 48; ++i)
        m_text += "═";
    m_text += '\n';
    line();
}

void TextDocument::dashaTable(
    std::string_view title, const std::vector<engine::DashaPeriod>& periods)
{
    sectionRule(title);
    if (periods.empty()) {
        line("(none)");
        return;
    }
    line("Lord\tStart\tEnd\tYears");
    for (const engine::DashaPeriod& period : periods)
        line(engine::dashaLordName(period.lord) + '\t' + formatDateDmy(period.start) + '\t'
            + formatDateDmy(period.end) + '\t' + periodYearsText(period));
}

void TextDocument::generatedLine(const TextFrame& frame)
{
    keyValue("Generated", app::formatDateTime(frame.generatedAt, frame.use24HourTime));
}

void TextDocument::footer(const TextFrame& frame)
{
    if (!frame.includeFooter) return;
    line();
    line(FooterLine);
}

// Counts the bytes that start a character and skips the rest, so the input must be valid UTF-8. A
// two-byte "é" and a three-byte "—" count 1 each, a four-byte emoji 2.
std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte
        // A four-byte sequence lies outside the basic plane: two units.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string periodYearsText(const engine::DashaPeriod& period)
{
    return engine::formatFixed(engine::dashaPeriodYears(period), 2);
}

} // namespace velari::reports
