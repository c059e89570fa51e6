/*
 * Lays out a finished Lal Kitab analysis as text in two forms: a document of its own with heading,
 * date line and footer, and a run of lines appended to a document the caller holds. Both go
 * through the placements, the debts and the two remedy lists in the order the analysis gives them.
 * They word houses, debts and planet remedies differently and share no helper, so a change to one
 * layout does not reach the other.
 */
#include "reports/text/result_texts.h"

#include "engine/chart/vedic_chart.h"
#include "reports/format/report_formats.h"

namespace velari::reports {

std::string lalKitabText(const engine::LalKitabAnalysis& analysis, const engine::VedicChart& chart,
    const TextFrame& frame)
{
    TextDocument doc;
    doc.line(std::string(ProductHeading) + " — LAL KITAB");
    doc.generatedLine(frame);
    // The chart serves this line alone; the sections below come from the analysis.
    doc.keyValue("Lagna (D1)", signNameOfLongitude(chart.houses.ascendant));
    doc.line();

    doc.line("Planet placements:");
    for (const engine::LalKitabPlacement& p : analysis.placements) {
        doc.bullet(p.planet + " · House " + std::to_string(p.house) + " · " + p.sign);
        doc.line("  " + p.theme);
    }
    doc.line();
    doc.line("Debts (Rin):");
    for (const engine::LalKitabDebt& debt : analysis.debts) {
        doc.bullet(debt.name + (debt.isActive ? " [ACTIVE]" : ""));
        doc.line("  " + debt.detail);
        // An inactive debt keeps its detail line but gets no cause.
        if (debt.isActive) doc.line("  Cause: " + debt.reason);
    }
    // An empty remedy list drops its heading and the blank line before it, whereas the placement
    // and debt headings are printed even with nothing under them.
    if (!analysis.sevaRemedies.empty()) {
        doc.line();
        doc.line("Planet remedies:");
        for (const engine::LalKitabRemedy& remedy : analysis.sevaRemedies) {
            doc.bullet(remedy.title);
            doc.line("  " + remedy.remedy);
        }
    }
    if (!analysis.debtRemedies.empty()) {
        doc.line();
        doc.line("Debt remedies:");
        for (const engine::LalKitabRemedy& remedy : analysis.debtRemedies)
            doc.bullet(remedy.title + ": " + remedy.remedy);
    }
    doc.footer(frame);
    return doc.take();
}

// Writes no title, date or footer, so the caller frames the section.
void lalKitabCalculationLines(TextDocument& doc, const engine::LalKitabAnalysis& analysis)
{
    doc.line("Planet placements:");
    for (const engine::LalKitabPlacement& p : analysis.placements) {
        doc.bullet(p.planet + " · H" + std::to_string(p.house) + " · " + p.sign);
        doc.line("  " + p.theme);
    }
    doc.line();
    doc.line("Debts (Rin):");
    for (const engine::LalKitabDebt& debt : analysis.debts) {
        doc.bullet(debt.name + (debt.isActive ? " [ACTIVE]" : "") + ": " + debt.summary);
        // The bullet already carries the summary, so an inactive debt stays on one line and only
        // an active one is followed by detail and cause.
        if (debt.isActive) {
            doc.line("  " + debt.detail);
            doc.line("  Cause: " + debt.reason);
        }
    }
    if (!analysis.sevaRemedies.empty()) {
        doc.line();
        doc.line("Planet remedies:");
        for (const engine::LalKitabRemedy& remedy : analysis.sevaRemedies) {
            doc.bullet(remedy.title);
            doc.line("  Why: " + remedy.note);
            doc.line("  Remedy: " + remedy.remedy);
        }
    }
    if (!analysis.debtRemedies.empty()) {
        doc.line();
        doc.line("Debt remedies:");
        for (const engine::LalKitabRemedy& remedy : analysis.debtRemedies)
            doc.bullet(remedy.title + ": " + remedy.remedy);
    }
}

} // namespace velari::reports
