/*
 * Takes one chart from a screen to a PDF file on disk, and shares the chart's D1 picture as a PNG.
 * An export is a chain of steps, each started by the answer or result of the one before: options,
 * painting and building on the engine lane, choice of a path, then writing on the file lane. A
 * shared Run record carries the options, a copy of the kundli and the PDF bytes from step to step.
 * The busy flag goes on once options are accepted and off in finish(), which success, cancellation
 * and failure all reach while the screen exists. Dialogs and the PDF maker sit behind hooks, so
 * the steps don't depend on the platform's own.
 */
#include "screens/chart/kundli_pdf_flow.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/drawing/chart_picture.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/file_folder.h"
#include "screens/kit/state/stored_write.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace velari::screens {

namespace {

    using engine::KundliReportPreset;

    // One fraction of the job's progress: the data is gathered below it, the
    // layout and the writing of the bytes follow.
    constexpr double DataShare = 0.8;

    // Compares the UTF-16 unit with ASCII ranges, so an accented or Devanagari letter is dropped
    // although Qt counts it as a letter. White space passes here because reportFileName() turns it
    // into "_" later.
    bool keptInFileName(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '-' || u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f'
            || u == '\v';
    }

} // namespace

QString reportFileName(const QString& profileName, KundliReportPreset preset)
{
    // Example: " Asha/Rao  K." keeps " AshaRao  K", is trimmed to "AshaRao  K" and becomes
    // "AshaRao_K". Dots and slashes never get through, so a profile name can't point the proposed
    // path at another folder.
    QString kept;
    for (const QChar c : profileName)
        if (keptInFileName(c)) kept.append(c);
    // The second trim is for a cut that lands just after a space: that space would turn into "_"
    // and double the one put before the preset.
    kept = kept.trimmed().left(80).trimmed();
    kept.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral("_"));
    // Reached by an empty name and by one written wholly in another script.
    if (kept.isEmpty()) kept = QStringLiteral("kundli");
    const std::string_view name = engine::enumName(preset);
    // A string_view need not end in a null character, so its size is passed along.
    return kept + QLatin1Char('_') + QString::fromLatin1(name.data(), name.size())
        + QStringLiteral("_report.pdf");
}

QString withPdfSuffix(const QString& path)
{
    // Only the comparison is in lower case; the path keeps its spelling. "Chart.PDF" stays as it
    // is, "chart" becomes "chart.pdf" and "chart.pdf.txt" becomes "chart.pdf.txt.pdf". An empty
    // path would become ".pdf", so the caller sorts that out first.
    return path.toLower().endsWith(QStringLiteral(".pdf")) ? path : path + QStringLiteral(".pdf");
}

reports::KundliPdfJob kundliPdfJobFor(const app::CastKundli& kundli, const ExportOptions& options,
    app::ChartStyle style, const app::AppSettings& settings, engine::Instant now)
{
    // The report's tables read the chart's own houses, and so do its picture
    // and its caption.
    const bool chalit = kundli.chart.houseMode == engine::VedicHouseMode::chalit;
    reports::KundliPdfJob job;
    job.kundli = kundli;
    job.data.preset = options.preset;
    job.data.chartCaption = QStringLiteral("D1 · Rashi Chart (Lagna Kundali) · ")
        + (style == app::ChartStyle::northIndian ? QStringLiteral("North Indian")
                                                 : QStringLiteral("South Indian"))
        + (chalit ? QStringLiteral(" · Bhava Chalit") : QStringLiteral(" · Whole Sign"));
    job.data.locale = app::interpretationLocaleOf(settings.interpretationLanguage);
    job.data.now = now;
    job.subtitle = QString::fromStdString(
                       app::formatDateTime(kundli.profile.birthDateTime, settings.use24HourTime))
        + QStringLiteral(" · ") + QString::fromStdString(kundli.profile.placeLabel);
    return job;
}

ReportChartImages paintReportCharts(
    const engine::VedicChart& chart, const ChartLook& look, const ExportOptions& options)
{
    ReportChartImages images;
    images.d1 = chartPictureImage(reportD1Picture(chart, look), PrintPixelRatio);
    // The preset outranks the option: a summary leaves d9 empty even with the D9 box on.
    if (options.includeD9Image && options.preset != KundliReportPreset::summary)
        images.d9 = chartPictureImage(reportD9Picture(chart, look), PrintPixelRatio);
    return images;
}

void attachReportCharts(reports::KundliPdfJob& job, const ReportChartImages& images)
{
    job.d1Picture = images.d1;
    job.d9Picture = images.d9;
}

KundliPdfFlowHooks platformKundliPdfHooks(app::JyotishService& service)
{
    KundliPdfFlowHooks hooks;
    hooks.options = showReportOptions;
    hooks.save
        = [](QWidget* screen, const QString& proposedPath, KundliPdfFlowHooks::Answer answer) {
              // A child of the screen: it closes with it, and then nothing is written.
              auto* dialog = new QFileDialog(screen, QStringLiteral("Save Kundli report"));
              dialog->setWindowFlag(Qt::Dialog);
              dialog->setAttribute(Qt::WA_DeleteOnClose);
              dialog->setAcceptMode(QFileDialog::AcceptSave);
              dialog->setFileMode(QFileDialog::AnyFile);
              dialog->setNameFilter(QStringLiteral("PDF (*.pdf)"));
              // With the suffix the dialog's own overwrite question names the file written.
              dialog->setDefaultSuffix(QStringLiteral("pdf"));
              dialog->setDirectory(QFileInfo(proposedPath).absolutePath());
              dialog->selectFile(QFileInfo(proposedPath).fileName());
              // Both handlers outlive this function, so they share the flag through a pointer. It
              // keeps the finished signal from sending a second, empty answer after a file was
              // chosen, which relies on fileSelected arriving first.
              auto answered = std::make_shared<bool>(false);
              QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                  [answer, answered](const QString& file) {
                      *answered = true;
                      rememberFolderOf(file);
                      answer(file);
                  });
              QObject::connect(dialog, &QDialog::finished, dialog, [answer, answered](int) {
                  // Closing the dialog without a file must still be answered, or the export would
                  // stay busy for good.
                  if (!*answered) answer(std::nullopt);
              });
              // Returns at once; the answer comes later through the signals, so the caller must
              // not count on having it when save() returns.
              dialog->open();
          };
    hooks.confirmReplace
        = [](QWidget* screen, const QString& fileName, std::function<void(bool)> answer) {
              auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Replace file"),
                  fileName + QStringLiteral(" already exists. Replace it?"),
                  QMessageBox::Yes | QMessageBox::No, screen);
              box->setWindowFlag(Qt::Dialog);
              box->setAttribute(Qt::WA_DeleteOnClose);
              box->setDefaultButton(QMessageBox::No);
              // Any result but Yes, closing the box included, counts as a refusal.
              QObject::connect(box, &QMessageBox::finished, box,
                  [answer](int result) { answer(result == QMessageBox::Yes); });
              box->open();
          };
    // The service is held by reference and used on the engine lane, so it must outlive the hooks
    // and any build they started.
    hooks.makePdf = [&service](const reports::KundliPdfJob& job, std::stop_token stop,
                        const std::function<void(double)>& progress) {
        return reports::makeKundliPdf(service, job, stop, progress);
    };
    return hooks;
}

// Held by shared pointer in the callbacks of each step, so it lives until the last of them is gone
// and needs no cleanup.
struct KundliPdfFlow::Run {
    ExportOptions options;
    app::CastKundli kundli; // as the screen shows it when the export begins
    QByteArray pdf;
    bool building = false; // "Building PDF…" shown
};

KundliPdfFlow::KundliPdfFlow(ChartResultScreen* screen, const ScreenServices& services,
    WorkProgressBar* progress, KundliPdfFlowHooks hooks)
    : QObject(screen)
    , m_screen(screen)
    , m_services(services)
    , m_progress(progress)
    , m_hooks(std::move(hooks))
{
}

KundliPdfFlow::~KundliPdfFlow()
{
    // The work's callbacks use this object, so work still under way is cancelled before the
    // members go.
    m_work.cancel();
}

void KundliPdfFlow::showStatus(const QString& text)
{
    if (!m_screen) return;
    SnackbarHost* host = SnackbarHost::of(m_screen);
    host->dismiss();
    host->show(text, SnackbarDurationMs);
    emit statusShown(text);
}

void KundliPdfFlow::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

void KundliPdfFlow::exportKundliReport()
{
    // Nothing starts without a chart or during another export.
    if (!m_screen || !m_screen->cast() || m_busy) return;
    QPointer<KundliPdfFlow> self(this);
    m_hooks.options(
        m_screen, m_services.controller.settings(), [self](std::optional<ExportOptions> options) {
            // Busy is checked again because it isn't set while the options are open: of two open
            // sheets, the first one accepted wins.
            if (!self || !self->m_screen || !options || self->m_busy) return;
            self->storeChoice(*options);
            if (!self || !self->m_screen || !self->m_screen->cast()) return;
            auto run = std::make_shared<Run>();
            run->options = *options;
            // A copy, so the report and its file name stay with this chart whatever the screen
            // shows later.
            run->kundli = *self->m_screen->cast();
            self->begin();
            self->buildPdf(run);
        });
}

void KundliPdfFlow::storeChoice(const ExportOptions& options)
{
    if (!options.rememberChoice) return;
    const std::string_view preset = engine::enumName(options.preset);
    app::AppController& controller = m_services.controller;
    runStoredWrite(m_screen, m_services.engine, [&] {
        controller.setDisplaySettings(controller.settings().copyWith({
            .reportPreset = std::string(preset),
            .reportIncludeD9Image = options.includeD9Image,
            .rememberReportPreset = true,
        }));
    });
}

void KundliPdfFlow::begin()
{
    setBusy(true);
    showStatus(QStringLiteral("Preparing…"));
}

void KundliPdfFlow::buildPdf(std::shared_ptr<Run> run)
{
    if (!m_screen) return;
    const ChartLook look = chartLookOf(m_screen, m_services.controller);
    // Settings and clock are read here once, after the choice was stored, so the whole report
    // shares one moment.
    const reports::KundliPdfJob job = kundliPdfJobFor(run->kundli, run->options, look.style,
        m_services.controller.settings(), m_services.clock.now());
    // Painted here, where the card shadows' cache lives; made PNG on the lane.
    const ReportChartImages charts = paintReportCharts(run->kundli.chart, look, run->options);

    showStatus(QStringLiteral("Gathering report data…"));
    if (m_progress) {
        m_progress->begin();
        m_progress->setProgress(0.0, QStringLiteral("Gathering report data…"));
    }
    // The hook is copied so that the lane's thread never reads the flow's members.
    auto makePdf = m_hooks.makePdf;
    m_work = m_services.engineLane.runLong(
        this,
        [makePdf, job, charts](std::stop_token stop, const app::ProgressSink& sink) {
            // The captured job is const inside this lambda, so the pictures go into a copy.
            reports::KundliPdfJob pictured = job;
            attachReportCharts(pictured, charts);
            return makePdf(pictured, stop, [&sink](double f) { sink(f, {}); });
        },
        [this, run](double fraction, const std::string&) {
            // Example: 0.5 still reads as gathering, 0.8 switches to building. At 0.9 the bar
            // moves on, but the flag keeps the status message from being shown again.
            const bool building = fraction >= DataShare;
            const QString label = building ? QStringLiteral("Building PDF…")
                                           : QStringLiteral("Gathering report data…");
            if (m_progress) m_progress->setProgress(fraction, label);
            if (building && !run->building) {
                run->building = true;
                showStatus(label);
            }
        },
        [this, run](const QByteArray& bytes) {
            if (!m_screen) return;
            // Covers a build that delivered its bytes without ever reporting 0.8 or more.
            if (!run->building) showStatus(QStringLiteral("Building PDF…"));
            // The bar ends here, but busy stays on while the user picks a place, so no second
            // export can begin.
            if (m_progress) m_progress->finish();
            run->pdf = bytes;
            askWhereToSave(run);
        },
        [this](const std::exception_ptr& error) { fail(error); });
}

void KundliPdfFlow::askWhereToSave(std::shared_ptr<Run> run)
{
    showStatus(QStringLiteral("Choose save location…"));
    const QString proposed
        = QDir(startFolderForFiles())
              .filePath(reportFileName(
                  QString::fromStdString(run->kundli.profile.name), run->options.preset));
    QPointer<KundliPdfFlow> self(this);
    m_hooks.save(m_screen, proposed, [self, run](std::optional<QString> chosen) {
        if (!self || !self->m_screen) return;
        // An empty path counts as cancelled; this must come before the suffix is added.
        if (!chosen || chosen->isEmpty()) {
            self->finish(QStringLiteral("Export cancelled"));
            return;
        }
        // Usually unchanged, as the dialog adds the suffix itself. If it returns "report" and
        // "report.pdf" exists, the user is asked about "report.pdf".
        const QString path = withPdfSuffix(*chosen);
        // The dialog asked about the name it returned; a name that only now
        // became a .pdf is asked about here.
        if (path != *chosen && QFileInfo::exists(path)) {
            self->m_hooks.confirmReplace(
                self->m_screen, QFileInfo(path).fileName(), [self, run, path](bool replace) {
                    if (!self || !self->m_screen) return;
                    if (!replace) {
                        self->finish(QStringLiteral("Export cancelled"));
                        return;
                    }
                    self->writeFile(run, path);
                });
            // The question may be answered after this call returns; without leaving here the file
            // would be written before the answer.
            return;
        }
        self->writeFile(run, path);
    });
}

void KundliPdfFlow::writeFile(std::shared_ptr<Run> run, const QString& path)
{
    showStatus(QStringLiteral("Saving PDF…"));
    const QByteArray bytes = run->pdf;
    m_work = m_services.fileLane.runLong(
        this,
        [bytes, path](std::stop_token stop, const app::ProgressSink&) {
            // Through a save file: a failed write leaves an existing file as it was.
            QSaveFile file(path);
            // Builds the error from the file's state at the time of the call. A short write can
            // leave no error set, hence the fallback text.
            const auto failure = [&file, &path] {
                QString reason = file.errorString();
                if (file.error() == QFileDevice::NoError
                    || reason == QLatin1String("Unknown error"))
                    reason = QStringLiteral("not all of it could be written (is the disk full?)");
                return FileWriteError(
                    QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
            };
            if (!file.open(QIODevice::WriteOnly)) throw failure();
            // The flush brings out errors of data still in the buffer while the write can be
            // dropped.
            if (file.write(bytes) != bytes.size() || !file.flush()) {
                // Taken before cancelWriting(), which sets an error of its own and would hide the
                // real reason.
                const FileWriteError error = failure();
                file.cancelWriting();
                throw error;
            }
            // The last point where a stop counts: until commit() the data is only in a temporary
            // file.
            if (stop.stop_requested()) {
                file.cancelWriting();
                throw std::runtime_error("Cancelled");
            }
            if (!file.commit()) throw failure();
            return path;
        },
        [](double, const std::string&) {},
        [this](const QString& written) { finish(QStringLiteral("Report saved: ") + written); },
        [this](const std::exception_ptr& error) { fail(error); });
}

void KundliPdfFlow::finish(const QString& message)
{
    // With the screen gone there is nobody to tell. Otherwise the bar may still be running, as
    // after a failed build, so it is ended here too.
    if (!m_screen) return;
    if (m_progress) m_progress->finish();
    showStatus(message);
    setBusy(false);
}

void KundliPdfFlow::fail(const std::exception_ptr& error)
{
    finish(QStringLiteral("Export failed: ")
        + QString::fromStdString(exportFailureReason(error, &m_services.engine)));
}

void KundliPdfFlow::shareChartImage()
{
    if (!m_screen || !m_screen->cast()) return;
    // Follows the houses the screen shows now, whereas the report goes by the chart's own house
    // mode. Busy isn't asked, so sharing works during an export.
    const ChartPicture picture = shownD1Picture(m_screen->cast()->chart, m_screen->showChalit(),
        m_screen->chalitHouses(), chartLookOf(m_screen, m_services.controller));
    // At least twice the chart's logical size: a shared picture is looked at
    // on other screens, and printed.
    const double ratio = std::max(SharePixelRatio, m_screen->devicePixelRatioF());
    runExportStep(m_screen, &m_services.engine, QStringLiteral("Share failed: "), [&] {
        const std::optional<QByteArray> png = pngBytes(chartPictureImage(picture, ratio));
        if (!png) return;
        const QString name = QString::fromStdString(m_screen->profile().name);
        shareChartPng(*png, chartImageFileName(name, QStringLiteral("D1 chart")),
            chartImageSubject(name), m_services.clock, m_screen);
    });
}

} // namespace velari::screens

#include "moc_kundli_pdf_flow.cpp"
