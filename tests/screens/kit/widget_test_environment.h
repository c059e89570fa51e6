#pragma once

class QWidget;

namespace velari::screens::testing {

// Shows a top-level widget at a width so that the breakpoints read it, and
// lets pending layout and events run.
void showAtWidth(QWidget* window, int width, int height = 700);
void processEvents();

} // namespace velari::screens::testing
