#pragma once

#include <QScrollArea>

namespace velari::screens {

// The scrolling column of a page: the content fills the width and scrolls
// vertically, with a scroll bar whose thumb stays visible whenever the content
// can scroll.
class ScrollableBody : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollableBody(QWidget* child, QWidget* parent = nullptr);
};

} // namespace velari::screens
