#pragma once

#include <QString>

namespace velari::screens {

// The folder a save or open dialog of the app starts in: the folder of the
// last file the user saved or opened through one, else the user's Documents
// folder (else home). Held for the session, on the UI thread.
[[nodiscard]] QString startFolderForFiles();

// Remembers the folder of a file the user chose in a save or open dialog.
void rememberFolderOf(const QString& filePath);

// Forgets the remembered folder (for a fresh start in tests).
void forgetFileFolder();

} // namespace velari::screens
