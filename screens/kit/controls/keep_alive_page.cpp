/*
 * Wraps one page in a layout without margins and lets a container recognise the wrapper by its
 * type.
 */
#include "screens/kit/controls/keep_alive_page.h"

#include <QVBoxLayout>

namespace velari::screens {

KeepAlivePage::KeepAlivePage(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

KeepAlivePage::KeepAlivePage(
    const std::function<QWidget*(QWidget* parent)>& makeChild, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_child = makeChild(this);
    layout->addWidget(m_child);
}

bool KeepAlivePage::isKeptAlive(const QWidget* page)
{
    // The cast gives null for a null page as well as for another type, so both answer false.
    return qobject_cast<const KeepAlivePage*>(page) != nullptr;
}

} // namespace velari::screens

#include "moc_keep_alive_page.cpp"
