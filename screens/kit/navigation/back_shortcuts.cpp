#include "screens/kit/navigation/back_shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace velari::screens {

namespace {

    // The page's back button, kept as a child of the page.
    class BackHost : public QObject {
    public:
        explicit BackHost(QWidget* page)
            : QObject(page)
        {
            setObjectName(QLatin1String(Name));
        }
        static constexpr const char* Name = "velariBackHost";
        QPointer<QAbstractButton> button;
    };

    // A step of a widget inside a page, kept as a child of that widget.
    class BackStepHook : public QObject {
    public:
        BackStepHook(QWidget* owner, BackStep step)
            : QObject(owner)
            , step(std::move(step))
        {
            setObjectName(QLatin1String(Name));
        }
        static constexpr const char* Name = "velariBackStep";
        BackStep step;
    };

    // These helpers have no meta-object of their own, so they are found by
    // name and type, never by qobject_cast.
    BackHost* hostOf(const QWidget* page)
    {
        for (QObject* child :
            page->findChildren<QObject*>(QLatin1String(BackHost::Name), Qt::FindDirectChildrenOnly))
            if (auto* host = dynamic_cast<BackHost*>(child)) return host;
        return nullptr;
    }

    int depthBelow(const QWidget* widget, const QWidget* top)
    {
        int depth = 0;
        for (const QWidget* w = widget; w != nullptr && w != top; w = w->parentWidget())
            ++depth;
        return depth;
    }

    // The mouse's Back button over a page goes back as its keys do.
    class MouseBackFilter : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::MouseButtonRelease
                || static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
                return false;
            for (auto* w = qobject_cast<QWidget*>(watched); w != nullptr; w = w->parentWidget()) {
                if (hostOf(w) != nullptr) {
                    goBackOneStep(w);
                    return true;
                }
            }
            return false;
        }
    };

    void watchMouseBack()
    {
        static QPointer<MouseBackFilter> filter;
        if (filter || qApp == nullptr) return;
        filter = new MouseBackFilter(qApp);
        qApp->installEventFilter(filter);
    }

} // namespace

void addBackShortcuts(QWidget* page, QAbstractButton* back)
{
    if (page == nullptr || back == nullptr) return;
    if (BackHost* host = hostOf(page)) {
        host->button = back;
        return;
    }
    auto* host = new BackHost(page);
    host->button = back;
    QPointer<QWidget> guarded(page);
    auto goBack = [guarded] {
        if (guarded && QApplication::activePopupWidget() == nullptr) goBackOneStep(guarded);
    };
    // The platform's Back is often Alt+Left itself: one shortcut a key, or
    // Qt would find them ambiguous and run neither.
    QList<QKeySequence> sequences { QKeySequence(Qt::Key_Escape),
        QKeySequence(Qt::ALT | Qt::Key_Left) };
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Back))
        if (!sequences.contains(keys)) sequences << keys;
    for (const QKeySequence& keys : sequences) {
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, goBack);
    }
    watchMouseBack();
}

void addBackShortcutsFromAppBar(QWidget* page, QWidget* appBar)
{
    if (page == nullptr || appBar == nullptr) return;
    for (QAbstractButton* button : appBar->findChildren<QAbstractButton*>()) {
        if (button->toolTip() == QLatin1String("Back")) {
            addBackShortcuts(page, button);
            return;
        }
    }
}

void addBackStep(QWidget* owner, BackStep step)
{
    if (owner == nullptr || !step) return;
    new BackStepHook(owner, std::move(step));
}

bool goBackOneStep(QWidget* page)
{
    if (page == nullptr) return false;
    // The steps of the widgets shown, innermost first.
    std::vector<std::pair<int, BackStepHook*>> steps;
    for (QObject* child : page->findChildren<QObject*>(QLatin1String(BackStepHook::Name))) {
        auto* hook = dynamic_cast<BackStepHook*>(child);
        if (hook == nullptr) continue;
        auto* owner = qobject_cast<QWidget*>(hook->parent());
        if (owner == nullptr || !owner->isVisibleTo(page)) continue;
        steps.emplace_back(depthBelow(owner, page), hook);
    }
    std::stable_sort(
        steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, hook] : steps) {
        static_cast<void>(depth);
        // A step may delete its owner, and the hook with it, as it runs.
        const BackStep step = hook->step;
        if (step()) return true;
    }
    BackHost* host = hostOf(page);
    if (host == nullptr || !host->button || !host->button->isEnabled()) return false;
    host->button->click();
    return true;
}

} // namespace velari::screens
