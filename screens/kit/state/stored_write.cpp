/*
 * Runs a caller's write and turns whatever it throws into a snackbar message and a false result,
 * after letting the caller put its control back.
 */
#include "screens/kit/state/stored_write.h"

#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "screens/kit/controls/snackbar.h"

#include <QString>

#include <exception>

namespace velari::screens {

bool runStoredWrite(QWidget* context, const app::JyotishService& engine,
    const std::function<void()>& write, const std::function<void()>& restore)
{
    try {
        write();
        return true;
    } catch (...) {
        // Runs at a slot's boundary: nothing may escape into Qt's event loop.
        const QString message
            = QString::fromStdString(app::userMessageForError(std::current_exception(), engine));
        // The default restore is empty, and calling an empty std::function would throw out of this
        // handler.
        if (restore) restore();
        if (context != nullptr) showSnackbar(context, message);
        return false;
    }
}

} // namespace velari::screens
