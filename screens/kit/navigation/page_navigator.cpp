#include "screens/kit/navigation/page_navigator.h"

#include <algorithm>

namespace velari::screens {

StackPageNavigator::StackPageNavigator(QStackedWidget& stack)
    : m_stack(stack)
{
}

void StackPageNavigator::pushPage(QWidget* page)
{
    if (!page) return;
    m_pages.emplace_back(page);
    m_stack.addWidget(page);
    m_stack.setCurrentWidget(page);
    page->setFocus();
}

void StackPageNavigator::popPage(QWidget* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end()) return;
    const std::vector<QPointer<QWidget>> closing(it, m_pages.end());
    m_pages.erase(it, m_pages.end());
    m_stack.setCurrentIndex(m_pages.empty() ? 0 : m_stack.indexOf(m_pages.back()));
    for (const auto& p : closing) {
        if (!p) continue;
        m_stack.removeWidget(p);
        p->deleteLater(); // the page may be inside its own slot right now
    }
}

QWidget* StackPageNavigator::topPage() const
{
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

int StackPageNavigator::depth() const
{
    return static_cast<int>(
        std::count_if(m_pages.begin(), m_pages.end(), [](const auto& p) { return !p.isNull(); }));
}

} // namespace velari::screens
