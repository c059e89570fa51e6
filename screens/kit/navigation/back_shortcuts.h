#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace velari::screens {

// Escape and Alt+Left (the platform's Back key too) go back one step while
// the focus is anywhere in a pushed page, and so does the mouse's Back
// button over it: the innermost step shown first (a drilled level, an open
// sub-page, see addBackStep), else the page's back button, exactly as a
// click on it. An open menu or drop-down takes its own Escape first. A page
// registers once; a second call only changes its back button.
void addBackShortcuts(QWidget* page, QAbstractButton* back);

// The same for the page's app bar: its button whose tool tip reads "Back".
void addBackShortcutsFromAppBar(QWidget* page, QWidget* appBar);

// One step back inside a page: it goes back a step and answers true, or
// answers false when owner has nothing to go back to (its top level).
using BackStep = std::function<bool()>;

// Registers owner's step for as long as owner lives. While owner is shown,
// Back on its page first offers the step to the innermost shown owner, then
// to the next one out, and only then presses the page's back button.
void addBackStep(QWidget* owner, BackStep step);

// Goes back one step in page as the Back keys do; false when nothing went
// back (no step could and the page has no enabled back button).
bool goBackOneStep(QWidget* page);

} // namespace velari::screens
