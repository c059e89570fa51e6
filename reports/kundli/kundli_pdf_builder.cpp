#include "reports/kundli/kundli_pdf_builder.h"

#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/narrative.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_body.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_frame.h"
#include "reports/kundli/report_snapshot.h"
#include "reports/pdf/elements.h"

namespace velari::reports {

QStringList snapshotHighlights(const KundliReportData& data, const engine::VedicChart& chart)
{
    if (data.highlights.empty())
        return { QStringLiteral("Lagna (Rashi): ")
            + QString::fromStdString(engine::rashiDegreeWithSanskrit(chart.houses.ascendant)) };
    return resolvedLines(data.highlights, data.locale).mid(0, 4);
}

pdf::PdfDocument KundliPdfBuilder::buildKundliPdf(const KundliPdfRequest& request,
    const engine::VedicChart& chart, const KundliReportData& data) const
{
    // The body first: its engine calls are what can fail.
    const auto context = reportBodyContext(request.birth, request.subtitle, chart, data,
        request.preset, request.preferences, request.now);
    std::vector<pdf::ElementPtr> content;
    auto pageIndex = std::make_shared<pdf::PageIndex>();
    content.push_back(
        snapshotSection(sectionIcon(&data.assets, "dasha"), snapshotHighlights(data, chart),
            data.summaryText ? resolvedText(*data.summaryText, data.locale) : QString(),
            data.currentPeriod ? std::optional(resolvedText(*data.currentPeriod, data.locale))
                               : std::nullopt,
            sectionIcon(&data.assets, "graha")));
    if (request.preset == engine::KundliReportPreset::full) {
        content.push_back(pdf::pageBreak());
        content.push_back(contentsPage(contentsEntries(), pageIndex));
    }
    content.push_back(pdf::pageBreak());
    for (auto& e : buildReportBody(context))
        content.push_back(std::move(e));
    content.push_back(pdf::pageBreak());
    content.push_back(glossarySection());

    KundliDocumentFrame frame;
    frame.profileName = request.profileName;
    frame.subtitle = request.subtitle;
    frame.preset = request.preset;
    frame.generatedAt = request.now;
    frame.preferences = request.preferences;
    frame.assets = data.assets;
    // Only the contents page reads the index: without it the document is
    // laid out once.
    if (request.preset == engine::KundliReportPreset::full) frame.pageIndex = pageIndex;
    return kundliReportDocument(frame, std::move(content));
}

} // namespace velari::reports
