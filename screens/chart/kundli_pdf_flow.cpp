#include "screens/chart/kundli_pdf_flow.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_view.h"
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
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace velari::screens {

namespace {

    using engine::KundliReportPreset;

    // One fraction of the job's progress: the data is gathered below it, the
    // layout and the writing of the bytes follow.
    constexpr double DataShare = 0.8;

    // The D1 chart in the chart's own house system, framed as its card frames
    // it, at print resolution; width is the card's frame.
    std::optional<QByteArray> chartHousesPng(const app::CastKundli& kundli, app::ChartStyle style,
        app::ChartFontSize labelSize, int width)
    {
        auto layout = std::make_shared<const ChartLayout>(chartHousesLayout(kundli.chart));
        const QMargins insets(12, 12, 12, 12);
        ChartView* view = makeChartView(style, layout, width - insets.left() - insets.right(),
            kundli.chart, kundli.profile.birthDateTime);
        view->setLabelSize(labelSize);
        ChartFrame frame(view, true, insets);
        frame.setLabelSize(labelSize);
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        frame.setFixedWidth(width);
        frame.show();
        frame.adjustSize();
        return captureWidgetPng(&frame, PrintPixelRatio);
    }

    bool keptInFileName(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '-' || u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f'
            || u == '\v';
    }

    // Brings widget into its scroll area's view with its top at alignment of
    // the view's height; false when it was in view already (nothing moved).
    bool scrollIntoView(QWidget* widget, double alignment)
    {
        for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (area == nullptr || area->widget() == nullptr) continue;
            const QRect inView(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
            if (area->viewport()->rect().contains(inView)) return false;
            const int top = widget->mapTo(area->widget(), QPoint(0, 0)).y();
            QScrollBar* bar = area->verticalScrollBar();
            const int before = bar->value();
            bar->setValue(top - static_cast<int>(alignment * area->viewport()->height()));
            return bar->value() != before;
        }
        return false;
    }

} // namespace

QString reportFileName(const QString& profileName, KundliReportPreset preset)
{
    QString kept;
    for (const QChar c : profileName)
        if (keptInFileName(c)) kept.append(c);
    kept = kept.trimmed().left(80).trimmed();
    kept.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral("_"));
    if (kept.isEmpty()) kept = QStringLiteral("kundli");
    const std::string_view name = engine::enumName(preset);
    return kept + QLatin1Char('_') + QString::fromLatin1(name.data(), name.size())
        + QStringLiteral("_report.pdf");
}

QString withPdfSuffix(const QString& path)
{
    return path.toLower().endsWith(QStringLiteral(".pdf")) ? path : path + QStringLiteral(".pdf");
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
              auto answered = std::make_shared<bool>(false);
              QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                  [answer, answered](const QString& file) {
                      *answered = true;
                      rememberFolderOf(file);
                      answer(file);
                  });
              QObject::connect(dialog, &QDialog::finished, dialog, [answer, answered](int) {
                  if (!*answered) answer(std::nullopt);
              });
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
              QObject::connect(box, &QMessageBox::finished, box,
                  [answer](int result) { answer(result == QMessageBox::Yes); });
              box->open();
          };
    hooks.wait = [](QObject* context, int ms, std::function<void()> then) {
        QTimer::singleShot(ms, context, std::move(then));
    };
    hooks.makePdf = [&service](const reports::KundliPdfJob& job, std::stop_token stop,
                        const std::function<void(double)>& progress) {
        return reports::makeKundliPdf(service, job, stop, progress);
    };
    return hooks;
}

struct KundliPdfFlow::Run {
    ExportOptions options;
    app::CastKundli kundli; // as the screen shows it when the export begins
    std::optional<QByteArray> d1;
    bool d1Chalit = false; // the D1 picture shows the Bhava Chalit houses
    std::optional<QByteArray> d9;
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

void KundliPdfFlow::afterNextFrame(std::function<void()> then)
{
    m_hooks.wait(this, FrameMs, std::move(then));
}

void KundliPdfFlow::exportKundliReport()
{
    if (!m_screen || !m_screen->cast() || m_busy) return;
    QPointer<KundliPdfFlow> self(this);
    m_hooks.options(
        m_screen, m_services.controller.settings(), [self](std::optional<ExportOptions> options) {
            if (!self || !self->m_screen || !options || self->m_busy) return;
            self->storeChoice(*options);
            if (!self || !self->m_screen || !self->m_screen->cast()) return;
            auto run = std::make_shared<Run>();
            run->options = *options;
            run->kundli = *self->m_screen->cast();
            self->begin();
            self->captureD1(run);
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

void KundliPdfFlow::captureAfterFrame(
    bool navamsha, std::function<void(std::optional<QByteArray>)> then)
{
    afterNextFrame([this, navamsha, then = std::move(then)] {
        if (!m_screen) return;
        const ChartsTabPage* tab = m_screen->chartsTab();
        const QWidget* view = tab == nullptr ? nullptr
            : navamsha                       ? tab->d9Capture()
                                             : tab->d1Capture();
        then(captureWidgetPng(view, PrintPixelRatio));
    });
}

void KundliPdfFlow::captureD1(std::shared_ptr<Run> run)
{
    const auto capture = [this, run] {
        captureAfterFrame(false, [this, run](std::optional<QByteArray> png) {
            // The report's tables read the chart's own houses, so its picture
            // does too: a card showing the other house view is drawn afresh.
            const bool chalit = run->kundli.chart.houseMode == engine::VedicHouseMode::chalit;
            const ChartsTabPage* tab = m_screen ? m_screen->chartsTab() : nullptr;
            const QWidget* shown = tab != nullptr ? tab->d1Capture() : nullptr;
            if (png && tab != nullptr && tab->d1DrawsChalit() != chalit && shown != nullptr)
                png = chartHousesPng(run->kundli, m_services.controller.chartStyle(),
                    m_services.controller.settings().chartFontSize, shown->width());
            run->d1 = std::move(png);
            run->d1Chalit = chalit;
            captureD9(run);
        });
    };
    if (m_screen->currentTab() != ChartResultTab::charts) {
        m_screen->selectTabNow(ChartResultTab::charts);
        m_hooks.wait(this, TabSettleMs, capture);
    } else {
        capture();
    }
}

void KundliPdfFlow::captureD9(std::shared_ptr<Run> run)
{
    if (!run->options.includeD9Image || run->options.preset == KundliReportPreset::summary) {
        buildPdf(run);
        return;
    }
    const auto capture = [this, run] {
        captureAfterFrame(true, [this, run](std::optional<QByteArray> png) {
            run->d9 = std::move(png);
            buildPdf(run);
        });
    };
    // The view jumps, without the 300 ms of an animated scroll; it settles
    // only where it had to move.
    QWidget* d9 = m_screen->chartsTab() != nullptr ? m_screen->chartsTab()->d9Capture() : nullptr;
    if (d9 != nullptr && scrollIntoView(d9, 0.2))
        m_hooks.wait(this, ScrollSettleMs, capture);
    else
        capture();
}

void KundliPdfFlow::buildPdf(std::shared_ptr<Run> run)
{
    if (!m_screen) return;
    const bool north = m_services.controller.chartStyle() == app::ChartStyle::northIndian;
    reports::KundliPdfJob job;
    job.kundli = run->kundli;
    job.data.preset = run->options.preset;
    job.data.chartCaption = QStringLiteral("D1 · Rashi Chart (Lagna Kundali) · ")
        + (north ? QStringLiteral("North Indian") : QStringLiteral("South Indian"))
        + (run->d1Chalit ? QStringLiteral(" · Bhava Chalit") : QStringLiteral(" · Whole Sign"));
    job.data.locale
        = app::interpretationLocaleOf(m_services.controller.settings().interpretationLanguage);
    job.data.now = m_services.clock.now();
    const app::KundliProfile& profile = run->kundli.profile;
    job.subtitle = QString::fromStdString(app::formatDateTime(
                       profile.birthDateTime, m_services.controller.settings().use24HourTime))
        + QStringLiteral(" · ") + QString::fromStdString(profile.placeLabel);
    job.d1Png = run->d1;
    job.d9Png = run->d9;

    showStatus(QStringLiteral("Gathering report data…"));
    if (m_progress) {
        m_progress->begin();
        m_progress->setProgress(0.0, QStringLiteral("Gathering report data…"));
    }
    auto makePdf = m_hooks.makePdf;
    m_work = m_services.engineLane.runLong(
        this,
        [makePdf, job](std::stop_token stop, const app::ProgressSink& sink) {
            return makePdf(job, stop, [&sink](double f) { sink(f, {}); });
        },
        [this, run](double fraction, const std::string&) {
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
            if (!run->building) showStatus(QStringLiteral("Building PDF…"));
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
        if (!chosen || chosen->isEmpty()) {
            self->finish(QStringLiteral("Export cancelled"));
            return;
        }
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
            const auto failure = [&file, &path] {
                QString reason = file.errorString();
                if (file.error() == QFileDevice::NoError
                    || reason == QLatin1String("Unknown error"))
                    reason = QStringLiteral("not all of it could be written (is the disk full?)");
                return FileWriteError(
                    QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
            };
            if (!file.open(QIODevice::WriteOnly)) throw failure();
            if (file.write(bytes) != bytes.size() || !file.flush()) {
                const FileWriteError error = failure();
                file.cancelWriting();
                throw error;
            }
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
    if (!m_screen || !m_screen->chart()) return;
    ChartsTabPage* tab = m_screen->chartsTab();
    if (tab == nullptr || tab->d1Capture() == nullptr || !tab->d1Capture()->isVisible()) return;
    afterNextFrame([this] {
        if (!m_screen) return;
        ChartsTabPage* charts = m_screen->chartsTab();
        QWidget* capture = charts != nullptr ? charts->d1Capture() : nullptr;
        // At least twice the chart's logical size: a shared picture is
        // looked at on other screens, and printed.
        const double ratio
            = std::max(SharePixelRatio, capture != nullptr ? capture->devicePixelRatioF() : 1.0);
        runExportStep(m_screen, &m_services.engine, QStringLiteral("Share failed: "), [&] {
            const std::optional<QByteArray> png = captureWidgetPng(capture, ratio);
            if (!png) return;
            const QString name = QString::fromStdString(m_screen->profile().name);
            shareChartPng(*png, chartImageFileName(name, QStringLiteral("D1 chart")),
                chartImageSubject(name), m_services.clock, m_screen);
        });
    });
}

} // namespace velari::screens
