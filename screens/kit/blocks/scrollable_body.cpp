#include "screens/kit/blocks/scrollable_body.h"

namespace velari::screens {

ScrollableBody::ScrollableBody(QWidget* child, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setWidget(child);
    child->setAutoFillBackground(false);
}

} // namespace velari::screens
