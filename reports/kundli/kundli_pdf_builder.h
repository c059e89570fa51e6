#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "reports/kundli/report_data.h"
#include "reports/pdf/pdf_document.h"

#include <QString>

namespace velari::engine {
struct VedicChart;
}

// Lays out one kundli report: the cover, the snapshot, the contents page of
// the full report, the body and the glossary, in the report's frame.
namespace velari::reports {

struct KundliPdfRequest {
    engine::CivilDateTime birth; // the profile's birth wall clock
    QString subtitle; // "<birth date-time> · <place>"
    QString profileName;
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    app::ChartPreferences preferences; // those the chart was computed with
    engine::CivilDateTime now; // the export's one "now": cover date and running periods
};

class KundliPdfBuilder {
public:
    // Throws what the body's engine calls throw; missing pictures never fail.
    [[nodiscard]] pdf::PdfDocument buildKundliPdf(const KundliPdfRequest& request,
        const engine::VedicChart& chart, const KundliReportData& data) const;
};

// The snapshot's highlight lines: the data's first four, or the Lagna line.
[[nodiscard]] QStringList snapshotHighlights(
    const KundliReportData& data, const engine::VedicChart& chart);

} // namespace velari::reports
