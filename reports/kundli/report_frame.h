#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "reports/assets/report_assets.h"
#include "reports/pdf/element.h"
#include "reports/pdf/pdf_document.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The frame of the kundli report: its cover, the running header and footer
// of the body pages, the glossary that closes it, and the document itself.
namespace velari::reports {

// "Summary Report", "Standard Report", "Full Report".
[[nodiscard]] QString presetLabel(engine::KundliReportPreset preset);

[[nodiscard]] pdf::ElementPtr coverPage(const std::optional<QByteArray>& coverMandala,
    const QString& subtitle, const engine::CivilDateTime& generatedAt,
    const std::optional<QByteArray>& brandMark, const QString& name,
    engine::KundliReportPreset preset, const app::ChartPreferences& preferences);

[[nodiscard]] pdf::ElementPtr pageHeader(const std::optional<QByteArray>& headerBand,
    const std::optional<QByteArray>& brandMark, const QString& name);

[[nodiscard]] pdf::ElementPtr pageFooter(
    const QString& name, int pageNumber, engine::KundliReportPreset preset);

[[nodiscard]] pdf::ElementPtr gemstoneDisclaimer();
[[nodiscard]] pdf::ElementPtr glossarySection();

// What the frame of one report shows around its body.
struct KundliDocumentFrame {
    QString profileName;
    QString subtitle;
    engine::KundliReportPreset preset = engine::KundliReportPreset::standard;
    engine::CivilDateTime generatedAt; // the export's one "now", local wall clock
    app::ChartPreferences preferences; // what the chart was computed with
    ReportAssets assets;
    // Filled with the pages of the headings before the pages are written.
    std::shared_ptr<pdf::PageIndex> pageIndex;
};

// The report's information entries.
[[nodiscard]] pdf::PdfMetadata kundliReportMetadata(
    const QString& profileName, engine::KundliReportPreset preset);

// The cover page, then the body flowed over A4 pages with the header and the
// footer, whose page numbers count the cover: the first body page is "Page 2".
[[nodiscard]] pdf::PdfDocument kundliReportDocument(
    const KundliDocumentFrame& frame, std::vector<pdf::ElementPtr> body);

} // namespace velari::reports
