#include "screens/kit/actions/clipboard.h"

#include "screens/kit/controls/snackbar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace velari::screens {

void copyToClipboard(QWidget* context, const QString& text, const QString& message)
{
    QGuiApplication::clipboard()->setText(text);
    if (context == nullptr) return;
    // The confirmation comes back through the event loop, as the write's
    // completion would; context as the receiver drops it once the view is gone.
    QTimer::singleShot(0, context, [context, message] { showSnackbar(context, message); });
}

} // namespace velari::screens
