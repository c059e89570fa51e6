/*
 * Centres a child horizontally under a width cap and reports sizes to the outer layout that match.
 * childWidthFor is the one width rule, shared by heightForWidth and placeChild, so the height
 * asked for fits the width later given. Resizes and layout requests both end in placeChild.
 */
#include "screens/kit/layout/max_width_box.h"

#include "screens/kit/layout/responsive.h"

#include <QEvent>

#include <algorithm>

namespace velari::screens {

MaxWidthBox::MaxWidthBox(QWidget* child, std::optional<int> maxWidth, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_maxWidth(maxWidth)
{
    m_child->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    // Without this flag an outer layout would not ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MaxWidthBox::effectiveMaxWidth() const
{
    return m_maxWidth.value_or(contentMaxWidth(this));
}

int MaxWidthBox::childWidthFor(int width) const
{
    const int wanted = m_child->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed
        ? m_child->sizeHint().width()
        : width;
    // A stretching child in a 1500-pixel box and window gets 1360 by default, and placeChild
    // leaves 70 on either side. The inner max keeps clamp's upper bound from falling below 0.
    return std::clamp(std::min(wanted, effectiveMaxWidth()), 0, std::max(0, width));
}

int MaxWidthBox::heightForWidth(int width) const
{
    const int childWidth = childWidthFor(width);
    if (m_child->hasHeightForWidth()) return m_child->heightForWidth(childWidth);
    return m_child->sizeHint().height();
}

QSize MaxWidthBox::sizeHint() const
{
    const QSize hint = m_child->sizeHint();
    return QSize(std::min(hint.width(), effectiveMaxWidth()), hint.height());
}

QSize MaxWidthBox::minimumSizeHint() const
{
    const QSize hint = m_child->minimumSizeHint();
    return QSize(std::min(hint.width(), effectiveMaxWidth()), hint.height());
}

void MaxWidthBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

bool MaxWidthBox::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // The child's hint may have changed: the outer layout has to ask again, and the child is
        // placed anew even if the box keeps its size and gets no resize.
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

void MaxWidthBox::placeChild()
{
    const int childWidth = childWidthFor(width());
    const int childHeight = m_child->hasHeightForWidth() ? m_child->heightForWidth(childWidth)
                                                         : m_child->sizeHint().height();
    m_child->setGeometry(
        (width() - childWidth) / 2, 0, childWidth, std::max(childHeight, height()));
}

} // namespace velari::screens

#include "moc_max_width_box.cpp"
