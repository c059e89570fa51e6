/*
 * Computes the derived values for the later part of the report body and puts its sections in
 * order. extendReportBodyContext fills the context first; the section functions then take it as
 * const and return lists of elements for the caller to join. The preset decides which sections
 * appear and how long some of them are. A value that is absent, or that gives no lines, leaves out
 * its heading too. The numbers at the ends of lines give the section's place in the report.
 */
#include "reports/kundli/report_later_sections.h"

#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/remedies.h"
#include "engine/strength/ashtakavarga.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <algorithm>

namespace velari::reports {

using namespace pdf;

namespace {

    // An empty list gives no element at all, so a title never stands over nothing. Callers can
    // therefore append the result without a check.
    std::vector<ElementPtr> lines(const QString& title, const QStringList& list)
    {
        if (list.isEmpty()) return {};
        return { titledLines(title, list) };
    }

    // The lines of a value that is there; none for a value that is not.
    template <typename T, typename Format>
    QStringList linesOf(const std::optional<T>& value, Format format)
    {
        return value ? format(*value) : QStringList();
    }

} // namespace

// Runs before the sections that read these values, such as the Ashtakavarga grid. The chart and
// data pointers must be set, and birth and now filled in, since they are read here without a test.
void extendReportBodyContext(ReportBodyContext& c)
{
    const engine::VedicChart& chart = *c.chart;
    c.insights = engine::InsightsEngine {}.analyse(c.birth, chart, c.data->locale, c.now);
    c.doshas = engine::DoshaDetector {}.detectDoshas(chart);
    const auto ashtakavarga = engine::AshtakavargaCalculator {}.calculateAshtakavarga(chart);
    c.sav = ashtakavarga.sav;
    // Reset before the sum, so a total left in the context is not counted again.
    c.savTotal = 0;
    for (int b : c.sav)
        c.savTotal += b;
    const auto entries = engine::ShadbalaCalculator {}.calculateShadbala(chart);
    c.shadbala.assign(entries.begin(), entries.end());
    // A stable sort keeps planets with equal totals in the calculator's order, so the same chart
    // gives the same order each time.
    std::ranges::stable_sort(c.shadbala, engine::compareByShadbalaTotal);
    const engine::RemedyAdvisor advisor;
    // A list already in the data wins, even an empty one; the advisor is asked only when there is
    // none.
    c.planetRemedies
        = c.data->planetRemedies ? *c.data->planetRemedies : advisor.weakPlanetRemedies(chart);
    // A supplied list is taken as it is. The advisor's own list is reduced to the doshas marked
    // present.
    if (c.data->doshaRemedies) {
        c.doshaRemedies = *c.data->doshaRemedies;
    } else {
        for (const auto& r : advisor.doshaRemedies(chart))
            if (r.present) c.doshaRemedies.push_back(r);
    }
}

// KP is left out of the summary; the other sections are called for all presets and decide for
// themselves what to show.
std::vector<ElementPtr> dashaToGocharSections(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out;
    append(out, vimshottariSection(c)); // 14
    append(out, otherDashaSections(c)); // 15, 16
    if (!c.summary()) append(out, kpSection(c)); // 17
    append(out, varshaphalSection(c)); // 18
    append(out, gocharSection(c)); // 19
    return out;
}

std::vector<ElementPtr> lifeAreaToDoshaSections(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out;
    append(out, lifeAreaSection(c)); // 21
    append(out, yogaSection(c)); // 22
    append(out, doshaSection(c)); // 23
    return out;
}

// A failure is told apart from absence: a failed forecast gives the heading with a note, while a
// forecast that is merely missing gives nothing. The failure test therefore comes first.
std::vector<ElementPtr> yearlyForecastSection(const ReportBodyContext& c)
{
    const KundliReportData& d = *c.data;
    const QString title = QStringLiteral("Yearly Forecast");
    if (d.hasFailed(ReportSection::yearlyForecast))
        return { column({ headingBlock(title), sectionFailedNote() }) };
    return lines(title, linesOf(d.yearlyForecast, [&c](const auto& forecast) {
        return yearlyForecastLines(forecast, c.summary());
    }));
}

// Three levels of detail: some sections always run, those under !summary() also need a larger
// preset, and those under full() need the largest. The order of the append calls is the printed
// order.
std::vector<ElementPtr> strengthToRemedySections(const ReportBodyContext& c)
{
    const KundliReportData& d = *c.data;
    std::vector<ElementPtr> out;
    out.push_back(ashtakavargaGrid(c.sav, c.summary(), sectionIcon(c.assets(), "chart"))); // 25
    out.push_back(
        keyValueRow(QStringLiteral("Total SAV bindus"), QString::number(c.savTotal))); // 26
    if (c.full())
        append(out, lines(QStringLiteral("BAV by Graha"), linesOf(d.strengths, bavLines))); // 27
    append(out, shadbalaSection(c)); // 28
    if (c.full())
        append(out,
            lines(QStringLiteral("Vimsopaka Bala"), linesOf(d.strengths, vimshopakaLines))); // 29
    append(out,
        lines(QStringLiteral("Divisional Lagnas (Rashi)"),
            linesOf(d.divisionalLagnas, divisionalLagnaLines))); // 30
    if (!c.summary()) {
        append(out,
            lines(QStringLiteral("Varga Highlights"),
                linesOf(d.vargaHighlights, vargaHighlightLines))); // 31
        append(out, lines(QStringLiteral("Jaimini"), linesOf(d.jaimini, jaiminiLines))); // 32
    }
    if (c.full())
        append(out,
            lines(QStringLiteral("Arudha Padas"), linesOf(d.arudhaPadas, arudhaPadaLines))); // 33
    // The lambda supplies the preset, because linesOf calls its format with the value alone.
    append(out, lines(QStringLiteral("Numerology"), linesOf(d.numerology, [&c](const auto& n) {
        return numerologyLines(n, c.preset);
    }))); // 34
    append(out, lines(QStringLiteral("Lal Kitab"), linesOf(d.lalKitab, [&d](const auto& l) {
        return lalKitabLines(l, d.locale);
    }))); // 35
    append(out, yearlyForecastSection(c)); // 36
    // The summary keeps the first line of a list. Of three gemstone lines it prints one; an empty
    // list stays empty, so lines() still drops the heading.
    const auto firstOrAll
        = [&c](const QStringList& list) { return c.summary() ? list.mid(0, 1) : list; };
    append(out,
        lines(
            QStringLiteral("Gemstone Suggestions"), firstOrAll(gemstoneLines(d.gemstones)))); // 37
    append(out, lines(QStringLiteral("Rudraksha"), firstOrAll(rudrakshaLines(d.rudraksha)))); // 38
    append(out, remediesSection(c)); // 39
    return out;
}

} // namespace velari::reports
