#include "screens/kit/blocks/scrollable_body.h"

namespace velari::screens {

ScrollableBody::ScrollableBody(QWidget* child, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Not a stop of its own: Tab goes from the control before it straight
    // to the first control inside, which the area scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setWidget(child);
    child->setAutoFillBackground(false);
}

} // namespace velari::screens

#include "moc_scrollable_body.cpp"
