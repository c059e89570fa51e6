#include "reports/kundli/kundli_pdf_export.h"

#include "app/jyotish_service.h"

#include <stdexcept>

namespace velari::reports {

QByteArray makeKundliPdf(app::JyotishService& service, const KundliPdfJob& job,
    std::stop_token stop, const std::function<void(double)>& progress)
{
    service.ensureInitialized();
    const app::CastKundli& kundli = job.kundli;
    // The data is most of the work; the layout and the writing share the rest.
    const auto dataProgress = [&progress](double f) {
        if (progress) progress(0.8 * f);
    };
    const auto data
        = withChartImages(buildReportData(service, kundli, job.data, stop, dataProgress),
            job.d1Picture, job.d9Picture);
    KundliPdfRequest request;
    request.birth = kundli.profile.birthDateTime;
    request.subtitle = job.subtitle;
    request.profileName = QString::fromStdString(kundli.profile.name);
    request.preset = job.data.preset;
    request.preferences = kundli.preferences;
    request.now = reportNow(kundli, job.data);
    const auto document = KundliPdfBuilder {}.buildKundliPdf(request, kundli.chart, data);
    if (stop.stop_requested()) throw std::runtime_error("Cancelled");
    if (progress) progress(0.9);
    QByteArray bytes = document.write();
    if (progress) progress(1.0);
    return bytes;
}

app::LongWork startKundliPdf(app::EngineExecutor& lane, QObject* context,
    app::JyotishService& service, KundliPdfJob job, std::function<void(double)> onProgress,
    std::function<void(const QByteArray&)> onResult,
    std::function<void(const std::exception_ptr&)> onError)
{
    return lane.runLong(
        context,
        [&service, job = std::move(job)](std::stop_token stop, const app::ProgressSink& sink) {
            return makeKundliPdf(
                service, job, stop, [&sink](double f) { sink(f, "Kundli report"); });
        },
        [onProgress = std::move(onProgress)](double f, const std::string&) {
            if (onProgress) onProgress(f);
        },
        [onResult = std::move(onResult)](const QByteArray& bytes) { onResult(bytes); },
        std::move(onError));
}

} // namespace velari::reports
