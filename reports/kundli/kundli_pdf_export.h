#pragma once

#include "app/executor/engine_executor.h"
#include "app/profile/cast_kundli.h"
#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_data_service.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <exception>
#include <functional>
#include <optional>

namespace velari::app {
class JyotishService;
}

namespace velari::reports {

// One kundli PDF export: what the data, the pictures and the layout need.
struct KundliPdfJob {
    app::CastKundli kundli; // as the screen shows it
    ReportDataRequest data; // its `now` is the export's one reading of the clock
    QString subtitle;
    // The chart pictures painted by the caller from the chart, or none. They
    // come as pixels, which is what the PDF writer reads: an encoding on the
    // way would cost more than the report's layout.
    std::optional<QImage> d1Picture;
    std::optional<QImage> d9Picture;
};

// The PDF bytes of a job, made synchronously: the data, the layout and the
// writing; progress runs to 0.8 over the data. Throws
// what any of them throws ("Cancelled" on a stop).
[[nodiscard]] QByteArray makeKundliPdf(app::JyotishService& service, const KundliPdfJob& job,
    std::stop_token stop = {}, const std::function<void(double)>& progress = {});

// The same as one long job on the lane (the engine lane in the application);
// the result and the progress come back on the context's thread. The caller
// keeps the handle and cancels it when its page closes.
app::LongWork startKundliPdf(app::EngineExecutor& lane, QObject* context,
    app::JyotishService& service, KundliPdfJob job, std::function<void(double)> onProgress,
    std::function<void(const QByteArray&)> onResult,
    std::function<void(const std::exception_ptr&)> onError);

} // namespace velari::reports
