#include "reports/kundli/report_later_sections.h"

#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/remedies.h"
#include "engine/strength/ashtakavarga.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <algorithm>

namespace velari::reports {

using namespace pdf;

namespace {

    std::vector<ElementPtr> lines(const QString& title, const std::optional<QStringList>& list)
    {
        if (!list || list->isEmpty()) return {};
        return { titledLines(title, *list) };
    }

} // namespace

void extendReportBodyContext(ReportBodyContext& c)
{
    const engine::VedicChart& chart = *c.chart;
    c.insights = engine::InsightsEngine {}.analyse(c.birth, chart, c.data->locale, c.now);
    c.doshas = engine::DoshaDetector {}.detectDoshas(chart);
    const auto ashtakavarga = engine::AshtakavargaCalculator {}.calculateAshtakavarga(chart);
    c.sav = ashtakavarga.sav;
    c.savTotal = 0;
    for (int b : c.sav)
        c.savTotal += b;
    const auto entries = engine::ShadbalaCalculator {}.calculateShadbala(chart);
    c.shadbala.assign(entries.begin(), entries.end());
    std::ranges::stable_sort(c.shadbala, engine::compareByShadbalaTotal);
    const engine::RemedyAdvisor advisor;
    c.planetRemedies
        = c.data->planetRemedies ? *c.data->planetRemedies : advisor.weakPlanetRemedies(chart);
    if (c.data->doshaRemedies) {
        c.doshaRemedies = *c.data->doshaRemedies;
    } else {
        for (const auto& r : advisor.doshaRemedies(chart))
            if (r.present) c.doshaRemedies.push_back(r);
    }
}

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

std::vector<ElementPtr> strengthToRemedySections(const ReportBodyContext& c)
{
    const KundliReportData& d = *c.data;
    std::vector<ElementPtr> out;
    out.push_back(ashtakavargaGrid(c.sav, c.summary(), sectionIcon(c.assets(), "chart"))); // 25
    out.push_back(
        keyValueRow(QStringLiteral("Total SAV bindus"), QString::number(c.savTotal))); // 26
    if (c.full()) append(out, lines(QStringLiteral("BAV by Graha"), d.bavByGraha)); // 27
    append(out, shadbalaSection(c)); // 28
    if (c.full()) append(out, lines(QStringLiteral("Vimsopaka Bala"), d.vimshopaka)); // 29
    append(out, lines(QStringLiteral("Divisional Lagnas (Rashi)"), d.divisionalLagnas)); // 30
    if (!c.summary()) {
        append(out, lines(QStringLiteral("Varga Highlights"), d.vargaHighlights)); // 31
        append(out, lines(QStringLiteral("Jaimini"), d.jaimini)); // 32
    }
    if (c.full()) append(out, lines(QStringLiteral("Arudha Padas"), d.arudhaPadas)); // 33
    append(out, lines(QStringLiteral("Numerology"), d.numerology)); // 34
    append(out, lines(QStringLiteral("Lal Kitab"), d.lalKitab)); // 35
    append(out, lines(QStringLiteral("Yearly Forecast"), d.yearlyForecast)); // 36
    const auto firstOrAll
        = [&c](const std::optional<QStringList>& list) -> std::optional<QStringList> {
        if (!list || list->isEmpty()) return std::nullopt;
        return c.summary() ? list->mid(0, 1) : *list;
    };
    append(out, lines(QStringLiteral("Gemstone Suggestions"), firstOrAll(d.gemstones))); // 37
    append(out, lines(QStringLiteral("Rudraksha"), firstOrAll(d.rudraksha))); // 38
    append(out, remediesSection(c)); // 39
    return out;
}

} // namespace velari::reports
