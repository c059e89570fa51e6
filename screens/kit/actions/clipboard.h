#pragma once

#include <QString>

class QWidget;

namespace velari::screens {

inline constexpr const char* CopiedMessage = "Copied to clipboard";

// Puts the text on the system clipboard, then confirms with a 4-second
// snackbar, but only while context still exists when the confirmation is due
// (a view closed in between copies without a message). Nothing is caught.
void copyToClipboard(QWidget* context, const QString& text,
    const QString& message = QString::fromLatin1(CopiedMessage));

} // namespace velari::screens
