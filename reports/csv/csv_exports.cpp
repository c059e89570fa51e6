/*
 * Builds the CSV text, file names and subject lines for a horoscope match and for a table of dasha
 * periods. The line builders matchCsvLines and dashaCsvLines join cells with plain "\n" ends, and
 * matchCsvText and dashaCsvText pass the result once through csvFileBytes for the mark and the
 * final line ends. Cells go through csvUserText for typed names, through csvQuoted for free text,
 * and bare for numbers and short engine words. No state is kept between calls.
 */
#include "reports/csv/csv_exports.h"

#include "app/format/file_names.h"
#include "engine/common/enum_support.h"
#include "reports/format/report_formats.h"

#include <cmath>
#include <cstdio>

namespace velari::reports {

namespace {

    std::string houseText(int house)
    {
        return "H" + std::to_string(house);
    }

    // Both values are written as they come, so a caller must quote text that can hold a comma, a
    // double quote or a line end, as the Rajju row does.
    std::string pair(const std::string& label, const std::string& a, const std::string& b)
    {
        return label + "," + a + "," + b + "\n";
    }

    std::string boolText(bool value)
    {
        return value ? "true" : "false";
    }

} // namespace

std::string csvQuoted(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        // The extra quote goes in before the original one, so say "hi" becomes "say ""hi""" once
        // the outer quotes are on.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvUserText(std::string_view name)
{
    if (!name.empty()) {
        const char first = name.front();
        // Spreadsheets skip leading blanks before they look for a formula.
        const auto lead = name.find_first_not_of(" \t");
        // A name made only of blanks has no character at lead; the space stands in for it, matches
        // none of the formula signs and avoids an index past the end.
        const char firstShown = lead == std::string_view::npos ? ' ' : name[lead];
        // The first character is tested on its own because the search for lead skips tabs. The
        // apostrophe goes before the whole name, blanks included: " =1+1" is written as "' =1+1".
        if (first == '\t' || first == '\r' || firstShown == '=' || firstShown == '+'
            || firstShown == '-' || firstShown == '@')
            return csvQuoted("'" + std::string(name));
    }
    return csvQuoted(name);
}

std::string csvFileBytes(std::string_view text)
{
    std::string out = "\xEF\xBB\xBF";
    // Room for the three bytes of the mark and one added "\r" per sixteen characters; text with
    // shorter lines only costs another allocation.
    out.reserve(text.size() + text.size() / 16 + 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "\n" that already follows "\r" is left alone, so existing CRLF ends are not doubled:
        // "a\nb\r\n" becomes "a\r\nb\r\n". Line ends inside quoted cells are changed in the same
        // way.
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += c;
    }
    return out;
}

std::string csvDate(const engine::CivilDate& date)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string cleanedCsvName(std::string_view name)
{
    return app::cleanedFileSubject(name);
}

std::string csvPointsText(double points)
{
    // Rounds to the nearest half by rounding the doubled value: 17.3 gives 34.6, then 35, and
    // prints "17.5"; 7.0 gives 14, an even count of halves, and prints "7".
    const double halves = std::round(points * 2.0);
    if (std::fmod(halves, 2.0) == 0.0) return std::to_string(static_cast<long long>(halves / 2));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", halves / 2.0);
    return buffer;
}

std::string matchCsvBand(double totalScore)
{
    // Tested from the highest band down, so each limit belongs to the band it opens: 24 is "Very
    // Good Match" and 23.5 is "Good Match". The score is compared as given, without rounding.
    if (totalScore >= 28) return "Excellent Match";
    if (totalScore >= 24) return "Very Good Match";
    if (totalScore >= 18) return "Good Match";
    if (totalScore >= 12) return "Average Match";
    return "Needs Consideration";
}

namespace {

    // The match table with "\n" line ends.
    std::string matchCsvLines(
        std::string_view nameA, std::string_view nameB, const engine::MatchInsights& insights)
    {
        const auto& a = insights.profileA;
        const auto& b = insights.profileB;
        const auto& d9 = insights.navamsha;
        std::string out = "Field,Person A,Person B\n";
        out += "Name," + csvUserText(nameA) + "," + csvUserText(nameB) + "\n";
        out += pair("Lagna", a.lagnaSign + " (" + a.lagnaLord + ")",
            b.lagnaSign + " (" + b.lagnaLord + ")");
        out += pair("Moon", a.moonSign + " " + a.moonNakshatra + " P" + std::to_string(a.moonPada),
            b.moonSign + " " + b.moonNakshatra + " P" + std::to_string(b.moonPada));
        out += pair("Venus", a.venusSign + " " + houseText(a.venusHouse),
            b.venusSign + " " + houseText(b.venusHouse));
        out += pair("Mars house", houseText(a.marsHouse), houseText(b.marsHouse));
        out += pair("7th house", a.seventhSign + " (" + a.seventhLord + ")",
            b.seventhSign + " (" + b.seventhLord + ")");
        out += pair("7th lord house", houseText(a.seventhLordHouse), houseText(b.seventhLordHouse));
        out += pair("Jupiter", a.jupiterSign + " " + houseText(a.jupiterHouse),
            b.jupiterSign + " " + houseText(b.jupiterHouse));
        const auto& running = insights.runningDashas;
        // Without running dashas the row stays and both cells are empty, so the rows below keep
        // their places.
        out += pair("Maha dasha", running ? running->mahaA : "", running ? running->mahaB : "");
        // Rajju is judged for the couple, so this row breaks the one-column-per-person pattern:
        // the flag stands under Person A and its explanation under Person B.
        out += pair("Rajju dosha", boolText(insights.hasRajjuDosha), csvQuoted(insights.rajjuText));
        out += pair("Manglik", boolText(insights.isManglikA), boolText(insights.isManglikB));
        // The blank line closes the first block. The score, verdict and summary rows after it hold
        // one value for the couple, while the D9 rows again hold one per person.
        out += "\n";
        out += "Score," + csvPointsText(insights.totalScore) + "/"
            + std::to_string(insights.maxScore) + "\n";
        out += "Verdict," + matchCsvBand(insights.totalScore) + "\n";
        out += "Manglik note," + csvQuoted(insights.manglikSummary) + "\n";
        out += pair("D9 Moon", d9.moonA, d9.moonB);
        out += pair("D9 Lagna", d9.lagnaA, d9.lagnaB);
        out += pair("D9 Venus", d9.venusA, d9.venusB);
        out += pair("D9 7th lord", d9.seventhLordA, d9.seventhLordB);
        out += pair("D9 Jupiter", d9.jupiterA, d9.jupiterB);
        out += pair("D9 7th house", d9.seventhSignA, d9.seventhSignB);
        out += "7th house summary," + csvQuoted(insights.seventhLords.summary) + "\n";
        out += "Karaka summary," + csvQuoted(insights.karakas.summary) + "\n";
        out += "\n";
        out += "Koota,Points,A value,B value,Max,Dosha,Description,Interpretation\n";
        // The cells must follow the eight headings above: both detail values come before the
        // maximum, verdict fills Description and explanation fills Interpretation.
        for (const auto& koota : insights.kootas) {
            out += koota.name + "," + csvPointsText(koota.points) + "," + csvQuoted(koota.detailA)
                + "," + csvQuoted(koota.detailB) + "," + std::to_string(koota.maxPoints) + ","
                + boolText(koota.isDosha) + "," + csvQuoted(koota.verdict) + ","
                + csvQuoted(koota.explanation) + "\n";
        }
        // The separating blank line and the heading are written only together with rows, so an
        // empty list leaves no bare heading behind.
        if (!insights.insights.empty()) {
            out += "\nInsight type,Title,Body\n";
            for (const auto& insight : insights.insights)
                out += std::string(engine::enumName(insight.type)) + "," + csvQuoted(insight.title)
                    + "," + csvQuoted(insight.text) + "\n";
        }
        if (!insights.advice.empty()) {
            out += "\nRecommendations\n";
            for (const auto& item : insights.advice)
                out += csvQuoted(item) + "\n";
        }
        return out;
    }

} // namespace

std::string matchCsvText(
    std::string_view nameA, std::string_view nameB, const engine::MatchInsights& insights)
{
    return csvFileBytes(matchCsvLines(nameA, nameB, insights));
}

std::string matchCsvFileName(
    std::string_view nameA, std::string_view nameB, const engine::CivilDate& day)
{
    return app::readableFileName(
        { std::string(nameA) + " & " + std::string(nameB), "Gun Milan", csvDate(day) }, ".csv");
}

std::string matchCsvSubject(std::string_view nameA, std::string_view nameB)
{
    return std::string(nameA) + " & " + std::string(nameB) + " — Gun Milan";
}

std::string dashaLevelWord(engine::DashaLevel level)
{
    switch (level) {
    case engine::DashaLevel::maha:
        return "Maha";
    case engine::DashaLevel::antar:
        return "Antar";
    case engine::DashaLevel::pratyantar:
        return "Pratyantar";
    case engine::DashaLevel::sookshma:
        return "Sookshma";
    case engine::DashaLevel::praana:
        return "Praana";
    }
    // Reached only by a value outside the five levels. With no default in the switch, a compiler
    // can warn when a new level is left out.
    return "";
}

namespace {

    // The periods' table with "\n" line ends.
    std::string dashaCsvLines(const DashaCsvInput& input)
    {
        std::string out = "Profile," + csvUserText(input.kundliName) + "\n";
        out += "System," + input.systemTitle + "\n";
        // The balance and running path rows are left out when there is nothing to show, so the
        // column headings below do not stand at a fixed line.
        if (input.balance) out += "Balance at birth," + engine::balanceText(*input.balance) + "\n";
        if (!input.runningPath.empty()) {
            out += "Running path,";
            bool first = true;
            // The separator goes before each period but the first, in the order given, as in
            // "Venus Maha > Sun Antar".
            for (const auto& period : input.runningPath) {
                if (!first) out += " > ";
                first = false;
                out += period.lord + " " + dashaLevelWord(period.level);
            }
            out += "\n";
        }
        out += "Level,Lord,Parent,Maha,Start,End,Days,Years\n";
        for (const auto& period : input.rows) {
            const long long days = engine::wholeDaysBetween(period.start, period.end);
            char years[48];
            std::snprintf(years, sizeof years, "%.4f", engine::dashaPeriodYears(period));
            // A missing parent or maha lord becomes an empty cell, which keeps all eight columns
            // in line with the headings.
            out += dashaLevelWord(period.level) + "," + period.lord + ","
                + period.parentLord.value_or("") + "," + period.mahaLord.value_or("") + ","
                + csvDate(period.start.date()) + "," + csvDate(period.end.date()) + ","
                + std::to_string(days) + "," + years + "\n";
        }
        return out;
    }

} // namespace

std::string dashaCsvText(const DashaCsvInput& input)
{
    return csvFileBytes(dashaCsvLines(input));
}

std::string dashaCsvFileName(
    std::string_view kundliName, std::string_view systemTitle, const engine::CivilDate& day)
{
    return app::readableFileName(
        { std::string(kundliName), std::string(systemTitle) + " dasha", csvDate(day) }, ".csv");
}

std::string dashaCsvSubject(std::string_view kundliName, std::string_view systemTitle)
{
    return std::string(kundliName) + " — " + std::string(systemTitle) + " Dasha";
}

std::vector<engine::DashaPeriod> uniqueDashaRows(const std::vector<engine::DashaPeriod>& periods)
{
    std::vector<engine::DashaPeriod> out;
    for (const auto& period : periods) {
        bool seen = false;
        // Compares with the rows already kept, so the first of several equals survives and the
        // time grows with the square of the count. The end is not compared; a lord that returns at
        // the same level with another start stays as its own row.
        for (const auto& taken : out) {
            if (taken.level == period.level && taken.lord == period.lord
                && taken.start == period.start) {
                seen = true;
                break;
            }
        }
        if (!seen) out.push_back(period);
    }
    return out;
}

} // namespace velari::reports
