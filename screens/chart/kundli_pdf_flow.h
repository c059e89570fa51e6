#pragma once

#include "app/executor/engine_executor.h"
#include "engine/ephemeris/enums.h"
#include "reports/kundli/kundli_pdf_export.h"
#include "screens/chart/report_options_sheet.h"
#include "screens/kit/navigation/screen_services.h"

#include <QByteArray>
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
    // Runs then after ms on the UI thread, only while context lives.
    std::function<void(QObject* context, int ms, std::function<void()> then)> wait;
    // The PDF bytes of a job (on the engine lane); progress 0 .. 1.
    std::function<QByteArray(
        const reports::KundliPdfJob&, std::stop_token, const std::function<void(double)>&)>
        makePdf;
};

// The platform's pieces over the engine service: the kit's bottom sheet, a
// QFileDialog opened with open(), a question box, QTimer and makeKundliPdf.
[[nodiscard]] KundliPdfFlowHooks platformKundliPdfHooks(app::JyotishService& service);

// The chart screen's report export and chart image share. Every step after a
// wait checks that the screen still exists; closing the screen ends the
// flow, cancels its work and writes nothing more.
class KundliPdfFlow : public QObject {
    Q_OBJECT
public:
    KundliPdfFlow(ChartResultScreen* screen, const ScreenServices& services,
        WorkProgressBar* progress, KundliPdfFlowHooks hooks);
    ~KundliPdfFlow() override;

    // "Export report…": options, captures, data, layout, save dialog, write.
    void exportKundliReport();
    // "Share chart image": the drawn D1 chart as a PNG; nothing while it is
    // not on screen.
    void shareChartImage();
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] KundliPdfFlowHooks& hooks() { return m_hooks; }

    // Waits of the flow, in milliseconds.
    static constexpr int TabSettleMs = 500; // after switching to the Charts tab
    static constexpr int FrameMs = 120; // after the frame that drew a chart
    // After the D9 chart was scrolled into view (at once: no scroll animation).
    static constexpr int ScrollSettleMs = 200;

signals:
    void busyChanged();
    // Each progress or outcome message as it is shown.
    void statusShown(const QString& text);

private:
    struct Run; // one export's choices and captures

    void storeChoice(const ExportOptions& options);
    void begin();
    void captureD1(std::shared_ptr<Run> run);
    void captureD9(std::shared_ptr<Run> run);
    void buildPdf(std::shared_ptr<Run> run);
    void askWhereToSave(std::shared_ptr<Run> run);
    void writeFile(std::shared_ptr<Run> run, const QString& path);
    void finish(const QString& message);
    void fail(const std::exception_ptr& error);
    // The next frame, then FrameMs.
    void afterNextFrame(std::function<void()> then);
    // After the next frame: the drawn D1 or D9 chart at print resolution.
    void captureAfterFrame(bool navamsha, std::function<void(std::optional<QByteArray>)> then);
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
