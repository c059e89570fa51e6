/*
 * Carries out the actions offered on a saved kundli, either by passing them to the router or by
 * calling the controller and the bundle export. The functions keep no state of their own; what
 * they need comes from the arguments and the services. Deleting is the one flow here that may
 * finish after its function has returned, so it holds copies and a guarded pointer to its context.
 * Delete and export turn exceptions into a snackbar message.
 */
#include "screens/home/kundli_list/kundli_flows.h"

#include "app/bundle/bundle_export.h"
#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/share/share_dialog.h"
#include "screens/kit/theme/bidi_text.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <exception>

namespace velari::screens {

void openChartScreen(Router& router, const app::KundliProfile& profile,
    std::optional<app::DefaultChartTab> tab, int analysisPage)
{
    router.openChart(profile, tab, analysisPage);
}

void openMatchFlow(Router& router, const app::KundliProfile& profile)
{
    router.openMatch(profile);
}

void editKundliFlow(
    Router& router, const app::KundliProfile& profile, std::function<void()> onClosed)
{
    // The middle field is left at its default, and onClosed is handed over to the wizard request.
    router.openWizard({ profile, {}, std::move(onClosed) });
}

QString deleteConfirmationText(const std::string& name)
{
    // The name is isolated for text direction, so a right-to-left name cannot reorder the quotes
    // and the words around it.
    return QStringLiteral("Remove \"") + bidiIsolated(app::toQString(name))
        + QStringLiteral("\" permanently? This cannot be undone.");
}

void deleteKundliFlow(QWidget* context, const ScreenServices& services,
    const app::KundliProfile& profile, std::function<void(bool)> done)
{
    // The id is copied because the answer to the dialog may come after the caller's profile is
    // gone.
    const std::string id = profile.id;
    // Becomes null when the widget is destroyed, which the callbacks test before they show a
    // message or report back.
    QPointer<QWidget> alive(context);
    app::AppController& controller = services.controller;
    const app::JyotishService& engine = services.engine;
    // The services outlive every screen, so they may be held by reference.
    auto remove = [alive, &controller, &engine, id, done] {
        bool deleted = false;
        try {
            // The flag is set only after this call returns, so an exception leaves it false and
            // done receives false.
            controller.deleteProfile(id);
            deleted = true;
        } catch (...) {
            // A dialog's callback: nothing may escape into Qt's event loop.
            if (alive)
                showSnackbar(alive,
                    app::toQString(app::userMessageForError(std::current_exception(), engine)));
        }
        if (alive && done) done(deleted);
    };
    // Without confirmation the deletion runs at once, and done is called before this function
    // returns.
    if (!controller.settings().confirmBeforeDelete) {
        remove();
        return;
    }
    // The callback owns copies of remove and done. If the screen has gone by the time of the
    // answer, nothing is deleted even when it was confirmed; a refusal reports false.
    askConfirmation(context, QStringLiteral("Delete kundli?"), deleteConfirmationText(profile.name),
        QStringLiteral("Delete"), true, [alive, remove, done](bool confirmed) {
            if (!alive) return;
            if (confirmed)
                remove();
            else if (done)
                done(false);
        });
}

// Menu ids are compared exactly, including case. The optional callbacks stay empty here, so the
// row learns nothing about the outcome from this call.
void kundliRowMenuAction(QWidget* context, const ScreenServices& services,
    const app::KundliProfile& profile, const QString& menuId)
{
    if (menuId == QLatin1String("edit"))
        editKundliFlow(services.router, profile);
    else if (menuId == QLatin1String("delete"))
        deleteKundliFlow(context, services, profile);
}

// Two line breaks join three parts, with none at the end. An empty place label still leaves its
// line, so the text keeps three lines.
QString birthDetailsText(const app::KundliProfile& profile, bool use24HourTime)
{
    return app::toQString(profile.name) + QLatin1Char('\n')
        + app::toQString(app::formatDateTime(profile.birthDateTime, use24HourTime))
        + QLatin1Char('\n') + app::toQString(profile.placeLabel);
}

void exportProfileFlow(
    QWidget* context, const ScreenServices& services, const app::KundliProfile& profile)
{
    // Writing the bundle and opening the share dialog are both inside the try, so a failed export
    // skips the dialog and shows the reason instead.
    try {
        const app::BundleShare share
            = app::exportProfile(profile, app::exportDirectory(), services.clock.now());
        shareFile(context,
            { QString::fromStdString(share.file.string()), app::toQString(share.subject),
                app::toQString(share.text), QString() });
    } catch (...) {
        // A slot's boundary: nothing may escape into Qt's event loop.
        showSnackbar(context,
            app::toQString(app::userMessageForError(std::current_exception(), services.engine)));
    }
}

} // namespace velari::screens
