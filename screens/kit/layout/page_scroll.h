#pragma once

class QRect;
class QScrollArea;
class QWidget;

namespace velari::screens {

// The nearest scroll area around widget that scrolls a page of content, or
// nullptr when none does.
[[nodiscard]] QScrollArea* enclosingPageScroll(const QWidget* widget);

// Scrolls the page around widget as little as it must for rect (in widget's
// own pixels) to show, with margin pixels beyond it above and below. A list
// as tall as its rows shows its current row this way.
void revealInPage(QWidget* widget, const QRect& rect, int margin = 0);

} // namespace velari::screens
