#pragma once

#include <functional>

class QWidget;

namespace velari::screens {

// Runs action once, on the UI thread, after the widget has been painted in a
// frame and that frame is done: work that holds the UI thread (building a
// page, feeding a tab) then comes after the frame that shows its loading
// state. A widget not on view runs it on the next turn of the event loop;
// should no paint come (a window that is not exposed) it runs after a short
// wait, so the work is never lost. Nothing runs once the widget is gone.
void runAfterNextPaint(QWidget& widget, std::function<void()> action);

} // namespace velari::screens
