#include "screens/kit/share/export_failure.h"

#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "screens/kit/controls/snackbar.h"

namespace velari::screens {

std::string exportFailureReason(const std::exception_ptr& error, const app::JyotishService* service)
{
    try {
        if (error) std::rethrow_exception(error);
    } catch (const FileWriteError& e) {
        return e.what();
    } catch (...) {
        // An exception_ptr may hold any type: all but a file's own failure take the general text.
    }
    if (service != nullptr) return app::userMessageForError(error, *service);
    return "Something went wrong. Please try again.";
}

void runExportStep(QWidget* context, const app::JyotishService* service, const QString& prefix,
    const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        // Runs at a slot's boundary: nothing may escape into Qt's event loop.
        const QString reason
            = QString::fromStdString(exportFailureReason(std::current_exception(), service));
        if (context != nullptr) showSnackbar(context, prefix + reason, SnackbarDurationMs);
    }
}

} // namespace velari::screens
