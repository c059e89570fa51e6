/*
 * Turns one kundli into its full text as a background job and then puts that text on the clipboard
 * or into a shared file. Both public calls meet in start, which turns away a second request,
 * gathers the job's inputs and hands them with the builder to the engine lane. The reply or the
 * error comes back to a callback here, which reports a failure and ends the busy state. The flag,
 * the busy card and the signal change together, in setPreparing.
 */
#include "screens/chart/chart_text_share.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/text_share_service.h"

#include <QWidget>

namespace velari::screens {

QString copiedAllCalculationsMessage(const QString& text)
{
    // The number is put in without digit grouping, so 12345 reads "12345"; a character outside the
    // Basic Multilingual Plane counts as two.
    return QStringLiteral("Copied all calculations (%1 characters)").arg(text.size());
}

ChartTextShare::ChartTextShare(
    const ScreenServices& services, QWidget* screen, QWidget* overlayParent)
    : QObject(screen)
    , m_services(services)
    , m_screen(screen)
    , m_overlayParent(overlayParent)
{
    // The lambda takes the service's address, not this, because the builder is copied into the job
    // and must not reach back into this object.
    app::JyotishService* engine = &services.engine;
    m_builder
        = [engine](const app::CastKundli& kundli, const reports::FullCalculationsRequest& request) {
              return reports::buildFullCalculations(*engine, kundli, request);
          };
}

void ChartTextShare::copyFullCalculations(const app::CastKundli& kundli)
{
    start(false, kundli);
}

void ChartTextShare::shareFullCalculations(const app::CastKundli& kundli)
{
    start(true, kundli);
}

void ChartTextShare::start(bool share, const app::CastKundli& kundli)
{
    // Without this test a second job could start, and the first reply would remove the busy card
    // while the other was still running.
    if (m_preparing) return;
    // Everything the job reads is copied here, on the UI thread, from the one
    // clock; the kundli keeps the preferences it was cast with.
    reports::FullCalculationsRequest request;
    // Read once and used again for the file's day, so text and file name cannot fall on different
    // sides of midnight.
    request.now = m_services.clock.now();
    request.use24HourTime = m_services.controller.settings().use24HourTime;
    request.includeFooter = m_services.controller.settings().includeExportFooter;
    request.locale = m_services.controller.interpretationLocale();
    setPreparing(true);

    // The shared file is named on the kundli's own "today".
    const engine::CivilDate today = kundli.today(request.now);
    const QDate day(today.year, today.month, today.day);
    // A copy, so a setBuilder call during the job does not change the function it runs.
    const Builder builder = m_builder;
    const QString subject
        = QString::fromStdString(kundli.profile.name) + QStringLiteral(" — all calculations");
    m_services.engineLane.run(
        this, [builder, kundli, request] { return builder(kundli, request); },
        [this, share, subject, day](const std::string& built) {
            const QString text = QString::fromStdString(built);
            if (share) {
                // The step captures the callback's locals by reference, so it has to run before
                // the callback returns.
                runExportStep(m_screen, &m_services.engine, QStringLiteral("Share failed: "), [&] {
                    TextShareService(m_services.clock)
                        .shareTextFile(
                            QStringLiteral("kundli_calculations"), subject, text, m_screen, day);
                });
            } else {
                // Caught here so that setPreparing(false) below is still reached; otherwise the
                // flag would stay set and later requests would be refused.
                try {
                    copyToClipboard(m_screen, text, copiedAllCalculationsMessage(text));
                } catch (const std::exception&) {
                    showSnackbar(m_screen,
                        QStringLiteral("Copy failed: ")
                            + QString::fromStdString(
                                exportFailureReason(std::current_exception(), &m_services.engine)));
                }
            }
            setPreparing(false);
        },
        [this, share](const std::exception_ptr& error) {
            showSnackbar(m_screen,
                (share ? QStringLiteral("Share failed: ") : QStringLiteral("Copy failed: "))
                    + QString::fromStdString(exportFailureReason(error, &m_services.engine)));
            setPreparing(false);
        });
}

void ChartTextShare::setPreparing(bool preparing)
{
    // Flag and card are both updated before the signal, so a slot reading preparing() or overlay()
    // sees the new state. The QPointer turns null when the card is deleted, here or by its parent,
    // which rules out a second delete and lets the next run create a new card.
    m_preparing = preparing;
    if (preparing && !m_overlay)
        m_overlay = new LoadingCard(QString::fromUtf8(PreparingCalculationsText), m_overlayParent);
    else if (!preparing && m_overlay)
        delete m_overlay;
    emit preparingChanged();
}

} // namespace velari::screens

#include "moc_chart_text_share.cpp"
