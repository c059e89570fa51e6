#pragma once

#include "app/executor/engine_executor.h"
#include "app/settings/app_settings.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "reports/kundli/kundli_pdf_export.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/report_options_sheet.h"
#include "screens/kit/navigation/screen_services.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

class QWidget;

namespace velari::screens {

class ChartResultScreen;
class WorkProgressBar;

// The proposed file name of a report: the name keeping only ASCII letters,
// digits, "_", white space and "-", trimmed, cut to 80 characters and
// trimmed again, white space runs as "_" ("kundli" when nothing is left),
// then "_", the preset's value name and "_report.pdf".
[[nodiscard]] QString reportFileName(const QString& profileName, engine::KundliReportPreset preset);

// The chosen path with ".pdf" appended unless it ends so in any case.
[[nodiscard]] QString withPdfSuffix(const QString& path);

// The job of a report export without its pictures: the kundli as shown, the
// preset, the caption of the D1 chart (its style and the chart's own house
// system), the interpretation language and the subtitle from the settings,
// and `now` as read once for the export.
[[nodiscard]] reports::KundliPdfJob kundliPdfJobFor(const app::CastKundli& kundli,
    const ExportOptions& options, app::ChartStyle style, const app::AppSettings& settings,
    engine::Instant now);

// A report's chart pictures at print resolution, painted from the chart: the
// D1 always, the D9 when the options ask for it (a summary has none).
struct ReportChartImages {
    QImage d1;
    std::optional<QImage> d9;
};
[[nodiscard]] ReportChartImages paintReportCharts(
    const engine::VedicChart& chart, const ChartLook& look, const ExportOptions& options);
// The pictures into the job; on any thread.
void attachReportCharts(reports::KundliPdfJob& job, const ReportChartImages& images);

// What the flow asks of the world; tests put fakes in.
struct KundliPdfFlowHooks {
    using Answer = std::function<void(std::optional<QString>)>;
    // The options sheet.
    std::function<void(QWidget* screen, const app::AppSettings&,
        std::function<void(std::optional<ExportOptions>)>)>
        options;
    // The save dialog, a child of the screen, proposing the file name in the
    // folder last used: the chosen path, or none.
    std::function<void(QWidget* screen, const QString& proposedPath, Answer)> save;
    // "<file name> already exists. Replace it?": true for "Yes".
    std::function<void(QWidget* screen, const QString& fileName, std::function<void(bool)>)>
        confirmReplace;
    // The PDF bytes of a job (on the engine lane); progress 0 .. 1.
    std::function<QByteArray(
        const reports::KundliPdfJob&, std::stop_token, const std::function<void(double)>&)>
        makePdf;
};

// The platform's pieces over the engine service: the kit's bottom sheet, a
// QFileDialog opened with open(), a question box and makeKundliPdf.
[[nodiscard]] KundliPdfFlowHooks platformKundliPdfHooks(app::JyotishService& service);

// The chart screen's report export and chart image share. The charts are
// painted from the chart data, never taken from the screen, so the flow
// waits on nothing but its own work and leaves the tab the user is on as it
// is. Every step after an answer or a piece of work checks that the screen
// still exists; closing the screen ends the flow, cancels its work and
// writes nothing more.
class KundliPdfFlow : public QObject {
    Q_OBJECT
public:
    KundliPdfFlow(ChartResultScreen* screen, const ScreenServices& services,
        WorkProgressBar* progress, KundliPdfFlowHooks hooks);
    ~KundliPdfFlow() override;

    // "Export report…": options, the chart pictures, data, layout, save
    // dialog, write.
    void exportKundliReport();
    // "Share chart image": the D1 chart as the Charts tab's card draws it, as
    // a PNG at twice its size or more; the same from every tab.
    void shareChartImage();
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] KundliPdfFlowHooks& hooks() { return m_hooks; }

signals:
    void busyChanged();
    // Each progress or outcome message as it is shown.
    void statusShown(const QString& text);

private:
    struct Run; // one export's choices and its PDF

    void storeChoice(const ExportOptions& options);
    void begin();
    void buildPdf(std::shared_ptr<Run> run);
    void askWhereToSave(std::shared_ptr<Run> run);
    void writeFile(std::shared_ptr<Run> run, const QString& path);
    void finish(const QString& message);
    void fail(const std::exception_ptr& error);
    void showStatus(const QString& text);
    void setBusy(bool busy);

    QPointer<ChartResultScreen> m_screen;
    ScreenServices m_services;
    QPointer<WorkProgressBar> m_progress;
    KundliPdfFlowHooks m_hooks;
    bool m_busy = false;
    app::LongWork m_work;
};

} // namespace velari::screens
