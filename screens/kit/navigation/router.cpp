/*
 * Lets a widget that was never handed a router find one by climbing its parents to the nearest
 * marked stack, and leaves out the help button when router or topic is missing.
 */
#include "screens/kit/navigation/router.h"

#include <QVariant>
#include <QWidget>

namespace velari::screens {

QWidget* createHelpButton(Router* router, const QString& topicKey, QWidget* parent)
{
    if (router == nullptr || topicKey.isEmpty()) return nullptr;
    return router->helpButton(topicKey, parent);
}

namespace {
    constexpr const char* RouterProperty = "velariRouter";
}

void markRouterOf(QWidget& stack, Router* router)
{
    stack.setProperty(RouterProperty, QVariant::fromValue(static_cast<void*>(router)));
}

Router* routerOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant mark = w->property(RouterProperty);
        // The nearest mark wins, even one holding a null router.
        if (mark.isValid()) return static_cast<Router*>(mark.value<void*>());
    }
    return nullptr;
}

} // namespace velari::screens
