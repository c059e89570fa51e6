#pragma once

class QAbstractButton;
class QWidget;

namespace velari::screens {

// Escape and Alt+Left (the platform's Back key too) press a pushed page's
// back button while the focus is anywhere in the page: the keyboard goes
// back exactly as the button does. An open menu or drop-down takes its own
// Escape first.
void addBackShortcuts(QWidget* page, QAbstractButton* back);

} // namespace velari::screens
