/*
 * Turns a finished horoscope match into one plain-text document, from the partners and the total
 * score through the comparisons to the koota breakdown and the recommendations. The content comes
 * from the match result and the two profiles; the work here is order, labels and the choice of
 * what to leave out. Some sections stand in every text, while others appear only when their list
 * or optional value is filled. The two charts serve a short reference block near the end, so a
 * match without them still gets all the other sections. The partner block is a function of its own
 * that appends to a document the caller holds.
 */
#include "reports/text/result_texts.h"

#include "app/format/formatting.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/enum_support.h"
#include "engine/common/number_format.h"
#include "reports/csv/csv_exports.h"
#include "reports/format/report_formats.h"

namespace velari::reports {

namespace {

    // The separator goes in front of each part but the first, so an empty list gives an empty
    // string and a single part comes back unchanged.
    std::string joined(const std::vector<std::string>& parts, std::string_view separator)
    {
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out += separator;
            out += parts[i];
        }
        return out;
    }

    // Writes one line per check: the house of Mars when the check is present, otherwise "clear". A
    // present check for partner A with Mars in house 7 ends in ": H7".
    void manglikChecks(TextDocument& doc, std::string_view partner,
        const std::vector<engine::ManglikCheck>& checks)
    {
        for (const engine::ManglikCheck& check : checks)
            doc.line("  " + std::string(partner) + " " + check.reference + ": "
                + (check.present ? "H" + std::to_string(check.marsHouse) : std::string("clear")));
    }

    // The chart must hold a Moon entry, because the result of the lookup is dereferenced at once.
    // matchReportText tests both charts before it calls this.
    std::string moonReference(const engine::VedicChart& chart)
    {
        const double longitude = chart.planetEntry(engine::Planet::moon)->longitude();
        return std::string(signNameOfLongitude(longitude)) + " ("
            + std::string(nakshatraNameOfLongitude(longitude)) + ")";
    }

} // namespace

// Houses are written as "H" and the number, the pada as "P" and the number. The last two lines are
// optional, so the block's length varies between partners.
void matchPartnerLines(TextDocument& doc, std::string_view name, const engine::PartnerProfile& p)
{
    doc.line(std::string(name) + ":");
    doc.line("  Lagna: " + p.lagnaSign + " (" + p.lagnaLord + ") · " + p.lagnaElement);
    doc.line("  Moon: " + p.moonSign + " (" + p.moonElement + ") · " + p.moonNakshatra + " P"
        + std::to_string(p.moonPada));
    doc.line(
        "  Venus: " + p.venusSign + " H" + std::to_string(p.venusHouse) + " · " + p.venusDignity);
    doc.line("  Jupiter: " + p.jupiterSign + " H" + std::to_string(p.jupiterHouse) + " · "
        + p.jupiterDignity);
    doc.line("  Mars: H" + std::to_string(p.marsHouse) + (p.isManglik ? " (Manglik)" : ""));
    doc.line("  7th: " + p.seventhSign + " (" + p.seventhLord + ") lord in H"
        + std::to_string(p.seventhLordHouse));
    if (!p.seventhOccupants.empty())
        doc.line("  Planets in 7th: " + joined(p.seventhOccupants, ", "));
    // The maha lord decides whether the line appears at all; a missing antar lord only leaves a
    // dash after the slash.
    if (p.mahaLord) doc.line("  Dasha: " + *p.mahaLord + " / " + p.antarLord.value_or("—"));
}

// The charts may be absent, but the profiles and the insights are required. The parts are written
// strictly top to bottom into one buffer, so the order of the statements is the order of the text.
std::string matchReportText(const std::optional<engine::VedicChart>& chartA,
    const std::optional<engine::VedicChart>& chartB, const app::KundliProfile& profileA,
    const app::KundliProfile& profileB, const engine::MatchInsights& m, const TextFrame& frame)
{
    TextDocument doc;
    doc.line(std::string(ProductHeading) + " HOROSCOPE MATCH");
    doc.line(ProductTagline);
    doc.generatedLine(frame);
    doc.line();

    doc.line("Person A: " + profileA.name + " · "
        + app::formatDateTime(profileA.birthDateTime, frame.use24HourTime));
    doc.line("Person B: " + profileB.name + " · "
        + app::formatDateTime(profileB.birthDateTime, frame.use24HourTime));
    doc.line();

    // Points come in halves: "24.5 / 36", as the match screen shows them.
    doc.keyValue("Total score", csvPointsText(m.totalScore) + " / " + std::to_string(m.maxScore));
    // The share is taken of a fixed 36 points and shown with one decimal: 18 points give 18 / 36.0
    // * 100.0 = 50, printed as "50.0%".
    doc.keyValue("Percentage", engine::formatFixed(m.totalScore / 36.0 * 100.0, 1) + "%");
    // The band is derived from the score by the helper the CSV export uses, while the line after
    // it is the wording the match result brings along.
    doc.keyValue("Verdict", matchCsvBand(m.totalScore));
    doc.line(m.verdict);

    doc.line();
    doc.line("— Partner profiles —");
    matchPartnerLines(doc, profileA.name, m.profileA);
    matchPartnerLines(doc, profileB.name, m.profileB);

    doc.line();
    doc.line("— Moon matrix —");
    for (const engine::MoonComparisonRow& row : m.moonRows)
        doc.line(row.label + ": " + row.valueA + " / " + row.valueB + " — " + row.note);

    doc.line();
    doc.line("— 7th house —");
    doc.line(m.seventhLords.summary);
    doc.line();
    doc.line("— Marriage karakas —");
    doc.line(m.karakas.summary);

    doc.line();
    doc.line("— Manglik —");
    doc.line(m.manglikSummary);
    // The checks are marked "A" and "B" rather than with names; the "Person A" and "Person B"
    // lines at the top tell the reader who is who.
    manglikChecks(doc, "A", m.manglikChecksA);
    manglikChecks(doc, "B", m.manglikChecksB);

    doc.line();
    doc.line("— Rajju —");
    doc.line(m.rajjuText);

    // Without running dashas the heading goes too, so no empty section is left behind.
    if (m.runningDashas) {
        doc.line();
        doc.line("— Dasha —");
        doc.line(m.runningDashas->summary);
    }

    doc.line();
    doc.line("— Navamsha (D9) —");
    doc.line(m.navamsha.summary);
    // The two lines carry their own wording ("Navamsha Moon: ..."), kept whole.
    doc.keyValue("D9 Moon", m.navamshaMoonLine);
    doc.keyValue("D9 Lagna", m.navamshaLagnaLine);
    doc.keyValue("D9 Venus", m.navamsha.venusA + " / " + m.navamsha.venusB);
    doc.keyValue("D9 7th lord", m.navamsha.seventhLordA + " / " + m.navamsha.seventhLordB);

    if (!m.kootaDoshaLines.empty()) {
        doc.line();
        doc.line("— Koota doshas —");
        for (const std::string& line : m.kootaDoshaLines)
            doc.bullet(line);
    }
    if (!m.insights.empty()) {
        doc.line();
        doc.line("— Key insights —");
        // The type is printed through its enum name, so renaming an enumerator can change the text
        // people share.
        for (const engine::MatchInsight& insight : m.insights)
            doc.line("• [" + std::string(engine::enumName(insight.type)) + "] " + insight.title
                + ": " + insight.text);
    }

    doc.line();
    doc.line("— Ashtakoota breakdown —");
    for (const engine::KootaScore& koota : m.kootas) {
        doc.line(koota.name + ": " + csvPointsText(koota.points) + "/"
            + std::to_string(koota.maxPoints) + (koota.isDosha ? " (DOSHA)" : ""));
        // Details and explanation are skipped when empty, which avoids a bare "A: " or arrow; the
        // verdict line is written for each koota regardless.
        if (!koota.detailA.empty()) doc.line("  A: " + koota.detailA);
        if (!koota.detailB.empty()) doc.line("  B: " + koota.detailB);
        doc.line("  " + koota.verdict);
        if (!koota.explanation.empty()) doc.line("  → " + koota.explanation);
    }

    if (!m.advice.empty()) {
        doc.line();
        doc.line("— Recommendations —");
        for (const std::string& line : m.advice)
            doc.bullet(line);
    }

    // One missing chart drops the whole block, since each line sets the two partners side by side.
    if (chartA && chartB) {
        doc.line();
        doc.line("— D1 reference —");
        doc.line("Lagna: " + std::string(signNameOfLongitude(chartA->houses.ascendant)) + " / "
            + std::string(signNameOfLongitude(chartB->houses.ascendant)));
        // This test is what makes the dereference in moonReference valid, so it has to cover both
        // charts. If either lacks the Moon, the Lagna line still stands.
        if (chartA->planetEntry(engine::Planet::moon) && chartB->planetEntry(engine::Planet::moon))
            doc.line("Moon: " + moonReference(*chartA) + " / " + moonReference(*chartB));
    }
    doc.footer(frame);
    return doc.take();
}

} // namespace velari::reports
