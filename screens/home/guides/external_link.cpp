#include "screens/home/guides/external_link.h"

#include <QDesktopServices>

namespace velari::screens {

UrlLauncher systemUrlLauncher()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool isOpenableLink(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void openExternalLink(const QString& url, const UrlLauncher& launcher)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!isOpenableLink(parsed)) return;
    const UrlLauncher& open = launcher ? launcher : systemUrlLauncher();
    // A failing launcher (no browser) is ignored silently, as the link rows promise.
    (void)open(parsed);
}

} // namespace velari::screens
