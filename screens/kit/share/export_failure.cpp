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
        const QString reason
            = QString::fromStdString(exportFailureReason(std::current_exception(), service));
        if (context != nullptr) showSnackbar(context, prefix + reason, SnackbarDurationMs);
    }
}

} // namespace velari::screens
