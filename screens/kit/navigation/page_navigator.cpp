#include "screens/kit/navigation/page_navigator.h"

#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/page_scaffold.h"

#include <QApplication>

#include <algorithm>

namespace velari::screens {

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
}

QWidget* firstControlOf(QWidget* page)
{
    if (page == nullptr) return nullptr;
    // The page's own controls before its app bar's back and menu buttons.
    QWidget* appBar = nullptr;
    if (auto* scaffold = qobject_cast<AppPageScaffold*>(page))
        appBar = scaffold->appBar();
    else if (auto* inner = page->findChild<AppPageScaffold*>())
        appBar = inner->appBar();
    const auto inAppBar = [page, appBar](const QWidget* w) {
        for (const QWidget* p = w; p != nullptr && p != page; p = p->parentWidget())
            if (p == appBar || qobject_cast<const PageAppBar*>(p) != nullptr) return true;
        return false;
    };
    QWidget* first = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w != nullptr && w != page;
         w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisibleTo(page) || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        if (!inAppBar(w)) return w;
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
