#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace velari::screens {

// Opens an address in the user's browser; answers whether it could.
using UrlLauncher = std::function<bool(const QUrl&)>;

// The desktop's own launcher (QDesktopServices).
[[nodiscard]] UrlLauncher systemUrlLauncher();

// Only absolute https addresses with a host are ever handed to a launcher:
// the credit links are data, and a file:, javascript: or custom-scheme
// address must not start a local program.
[[nodiscard]] bool isOpenableLink(const QUrl& url);

// Opens url with launcher (the system's when empty) when it is openable;
// otherwise, or when the launcher fails, nothing happens and nothing is shown.
void openExternalLink(const QString& url, const UrlLauncher& launcher = {});

} // namespace velari::screens
