#include "reports/kundli/report_body.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/interpretation/narrative.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_chart_sections.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_later_sections.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

namespace velari::reports {

using namespace pdf;

ReportBodyContext reportBodyContext(const engine::CivilDateTime& birth, const QString& subtitle,
    const engine::VedicChart& chart, const KundliReportData& data,
    engine::KundliReportPreset preset, const app::ChartPreferences& preferences,
    const engine::CivilDateTime& now)
{
    ReportBodyContext c;
    c.birth = birth;
    c.subtitle = subtitle;
    c.chart = &chart;
    c.data = &data;
    c.preset = preset;
    c.preferences = preferences;
    c.now = now;
    c.avakhada = engine::AvakhadaCalculator {}.avakhadaChakra(chart);
    const engine::VimshottariDashaCalculator vimshottari;
    const engine::MultiLevelDashaCalculator levels;
    c.mahas = engine::mahadashas(vimshottari.dashaTimeline(chart, birth, now));
    // No maha periods (a chart without a Moon): no current maha and no antar,
    // so that nothing reads a period that does not exist.
    c.currentMaha = engine::MultiLevelDashaCalculator::periodAt(c.mahas, now);
    if (c.currentMaha) {
        c.antars = levels.subPeriods(*c.currentMaha, engine::DashaSystemType::vimshottari);
        c.currentAntar = engine::MultiLevelDashaCalculator::periodAt(c.antars, now);
    }
    c.runningChain = levels.runningDashaChain(now, c.mahas, engine::DashaSystemType::vimshottari);
    // A chart without a Moon has no balance: its row reads "—".
    c.balance = vimshottari.balanceAtBirth(chart).value_or(engine::DashaBalance { "—" });
    extendReportBodyContext(c);
    return c;
}

std::vector<ElementPtr> birthDetailsSection(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Birth Details", "panchang", QStringLiteral("Janma Vivaran")) };
    if (c.data->birthDetails)
        out.push_back(infoCardGrid(birthDetailRows(*c.data->birthDetails)));
    else
        out.push_back(pdfText(c.subtitle, bodyStyle()));
    return out;
}

std::vector<ElementPtr> notesSection(const ReportBodyContext& c)
{
    if (!c.data->notes || c.data->notes->trimmed().isEmpty()) return {};
    return { keyValueRow(QStringLiteral("Notes"), c.data->notes->trimmed()) };
}

std::vector<ElementPtr> birthPanchangSection(const ReportBodyContext& c)
{
    const bool failed = c.data->hasFailed(ReportSection::birthPanchang);
    if (!c.data->birthPanchang && !failed) return {};
    return { sectionHeading(
                 c.assets(), "Birth Panchang", "panchang", QStringLiteral("Janma Panchang")),
        failed ? sectionFailedNote() : infoCardGrid(birthPanchangPairs(*c.data->birthPanchang)) };
}

std::vector<ElementPtr> lagnaMoonSection(const ReportBodyContext& c)
{
    const engine::VedicChart& chart = *c.chart;
    std::vector<ElementPtr> group { sectionHeading(
        c.assets(), "Lagna and Moon", "graha", QStringLiteral("Lagna Chandra")) };
    group.push_back(infoCard(QStringLiteral("Lagna (Rashi)"),
        qs(engine::rashiDegreeWithSanskrit(chart.houses.ascendant))));
    if (const auto* moon = chart.planetEntry(engine::Planet::moon)) {
        group.push_back(infoCard(QStringLiteral("Chandra Nakshatra"),
            qs(nakshatraNameOfLongitude(moon->longitude())) + QStringLiteral(" | Pada ")
                + QString::number(padaOfLongitude(moon->longitude()))));
    }
    if (c.data->d9LagnaSign)
        group.push_back(infoCard(
            QStringLiteral("D9 Lagna (Rashi)"), qs(rashiWithSanskrit(*c.data->d9LagnaSign))));
    group.push_back(
        keyValueRow(QStringLiteral("Vimshottari Balance"), qs(engine::balanceText(c.balance))));
    // One group: the cards are small, and a page break follows them.
    return { keepTogether(std::move(group)) };
}

std::vector<ElementPtr> avakhadaSection(const ReportBodyContext& c)
{
    const auto& a = c.avakhada;
    if (c.summary())
        return { infoCardGrid(
            { { "Varna", qs(a.varna) }, { "Gana", qs(a.gana) }, { "Nadi", qs(a.nadi) } }) };
    return { sectionHeading(c.assets(), "Avakhada Chakra", "yoga", QStringLiteral("Avakhada")),
        infoCardGrid({ { "Varna", qs(a.varna) }, { "Vashya", qs(a.vashya) }, { "Gana", qs(a.gana) },
            { "Nadi", qs(a.nadi) }, { "Yoni", qs(a.yoni) }, { "Paya", qs(a.paya) },
            { "Lucky stone", qs(a.stone) }, { "Deity", qs(a.deity) } }) };
}

std::vector<ElementPtr> buildReportBody(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out;
    out.push_back(methodNote(c.preferences)); // 1
    append(out, birthDetailsSection(c)); // 2
    append(out, notesSection(c)); // 3
    append(out, birthPanchangSection(c)); // 4
    append(out, lagnaMoonSection(c)); // 5
    out.push_back(pageBreak()); // 6
    append(out, d1ChartSection(c)); // 7
    append(out, bhavaRashiSection(c)); // 8
    if (!c.summary()) append(out, d9ChartSection(c)); // 9, with its page break
    append(out, grahaSection(c)); // 10
    append(out, grahaPhalSection(c)); // 11
    append(out, avakhadaSection(c)); // 12
    out.push_back(pageBreak()); // 13
    append(out, dashaToGocharSections(c)); // 14 to 19
    out.push_back(pageBreak()); // 20
    append(out, lifeAreaToDoshaSections(c)); // 21 to 23
    out.push_back(pageBreak()); // 24
    append(out, strengthToRemedySections(c)); // 25 to 39
    return out;
}

} // namespace velari::reports
