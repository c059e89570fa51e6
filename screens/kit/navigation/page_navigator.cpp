#include "screens/kit/navigation/page_navigator.h"

#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/page_scaffold.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace velari::screens {

namespace {

    QWidget* appBarOf(QWidget* page)
    {
        if (auto* scaffold = qobject_cast<AppPageScaffold*>(page)) return scaffold->appBar();
        if (auto* inner = page->findChild<AppPageScaffold*>()) return inner->appBar();
        return nullptr;
    }

    bool inAppBar(const QWidget* page, const QWidget* appBar, const QWidget* w)
    {
        for (const QWidget* p = w; p != nullptr && p != page; p = p->parentWidget())
            if (p == appBar || qobject_cast<const PageAppBar*>(p) != nullptr) return true;
        return false;
    }

    // A page whose content arrives after the push opens with the keys on its
    // app bar, as nothing else is there yet. When its own first control
    // shows, the keys move to it, unless they were moved meanwhile; they
    // stay inside the page throughout, so its Esc keeps working.
    class FirstControlWatch : public QObject {
    public:
        FirstControlWatch(QWidget* page, QWidget* resting)
            : QObject(page)
            , m_page(page)
            , m_resting(resting)
        {
            qApp->installEventFilter(this);
            // A page built whole shows nothing more after the push: its
            // first control is looked for once the push is done.
            scheduleCheck();
        }
        ~FirstControlWatch() override
        {
            if (qApp != nullptr) qApp->removeEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn && watched != m_resting.data()
                && watched->isWidgetType()
                && m_page->isAncestorOf(static_cast<QWidget*>(watched))) {
                // The page or the user chose another control: theirs stands.
                deleteLater();
                return false;
            }
            if (event->type() != QEvent::Show || m_checkPending || !watched->isWidgetType()
                || !m_page->isAncestorOf(static_cast<QWidget*>(watched)))
                return false;
            // After the content that is showing has been built whole.
            scheduleCheck();
            return false;
        }

    private:
        void scheduleCheck()
        {
            m_checkPending = true;
            QTimer::singleShot(0, this, [this] {
                m_checkPending = false;
                check();
            });
        }

        void check()
        {
            if (!m_resting || m_page->focusWidget() != m_resting.data()) {
                deleteLater();
                return;
            }
            QWidget* first = firstControlOf(m_page);
            if (first == nullptr || inAppBar(m_page, appBarOf(m_page), first)) return;
            first->setFocus(Qt::TabFocusReason);
            deleteLater();
        }

        QWidget* m_page;
        QPointer<QWidget> m_resting;
        bool m_checkPending = false;
    };

} // namespace

StackPageNavigator::StackPageNavigator(QStackedWidget& stack)
    : m_stack(stack)
{
}

void StackPageNavigator::pushPage(QWidget* page)
{
    if (!page) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !m_stack.isAncestorOf(focus)) focus = nullptr;
    m_pages.push_back({ page, focus });
    m_stack.addWidget(page);
    m_stack.setCurrentWidget(page);
    focusFirstControl(page);
    if (page->focusWidget() == nullptr) page->setFocus();
    if (QWidget* resting = page->focusWidget();
        resting != nullptr && (resting == page || inAppBar(page, appBarOf(page), resting)))
        new FirstControlWatch(page, resting);
}

QWidget* firstControlOf(QWidget* page)
{
    if (page == nullptr) return nullptr;
    // The page's own controls before its app bar's back and menu buttons.
    QWidget* appBar = appBarOf(page);
    QWidget* first = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w != nullptr && w != page;
         w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisibleTo(page) || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        if (!inAppBar(page, appBar, w)) return w;
        if (first == nullptr) first = w;
    }
    return first;
}

void focusFirstControl(QWidget* page)
{
    if (page == nullptr) return;
    // A page that chose its focus as it was shown keeps it. The page's own
    // record, not the application's: the window may not be active yet.
    if (QWidget* chosen = page->focusWidget();
        chosen != nullptr && chosen != page && chosen->isVisibleTo(page))
        return;
    if (QWidget* first = firstControlOf(page)) first->setFocus(Qt::TabFocusReason);
}

void StackPageNavigator::popPage(QWidget* page)
{
    const auto it = std::find_if(
        m_pages.begin(), m_pages.end(), [page](const Pushed& p) { return p.page == page; });
    if (it == m_pages.end()) return;
    const QPointer<QWidget> opener = it->openerFocus;
    const std::vector<Pushed> closing(it, m_pages.end());
    m_pages.erase(it, m_pages.end());
    QWidget* shown = topPage();
    m_stack.setCurrentIndex(shown == nullptr ? 0 : m_stack.indexOf(shown));
    for (const auto& p : closing) {
        if (!p.page) continue;
        m_stack.removeWidget(p.page);
        p.page->deleteLater(); // the page may be inside its own slot right now
    }
    // The keys go on where they were before the page opened.
    if (opener && opener->isVisible())
        opener->setFocus(Qt::OtherFocusReason);
    else if (QWidget* current = m_stack.currentWidget())
        current->setFocus(Qt::OtherFocusReason);
}

QWidget* StackPageNavigator::topPage() const
{
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
        if (it->page) return it->page;
    return nullptr;
}

int StackPageNavigator::depth() const
{
    return static_cast<int>(std::count_if(
        m_pages.begin(), m_pages.end(), [](const Pushed& p) { return !p.page.isNull(); }));
}

} // namespace velari::screens
