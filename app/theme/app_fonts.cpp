/*
 * Registers the shipped font files with Qt and remembers, per family and weight, the name each was
 * filed under. Registration fills a process-wide map behind a mutex, and the look-up reads it when
 * a style becomes a font. The two read functions keep no result of their own: they exist for what
 * Qt loads on the way, and belong after registration.
 */
#include "app/theme/app_fonts.h"

#include "app/theme/text_styles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace velari::app {

namespace {

    struct Registry {
        std::mutex mutex;
        // (family asked for, weight) -> family the platform filed the file under
        std::map<std::pair<QString, int>, QString> families;
    };

    Registry& registry()
    {
        static Registry instance; // fonts are process-wide in Qt too
        return instance;
    }

} // namespace

QString defaultFontsDir()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/fonts"));
}

void registerAppFonts(const QString& fontsDir)
{
    QStringList failures;
    Registry& reg = registry();
    for (const AppFontFile& file : AppFontFiles) {
        const auto key = std::make_pair(QString::fromLatin1(file.family), file.weight);
        {
            // The lock covers only this look-up, not the file access below. A file that failed
            // left no entry, so a later call tries it again.
            std::lock_guard lock(reg.mutex);
            if (reg.families.count(key) != 0) continue;
        }
        const QString path = QDir(fontsDir).filePath(QString::fromLatin1(file.fileName));
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("missing font file %1").arg(path);
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList registered = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || registered.isEmpty()) {
            failures << QStringLiteral("unreadable font file %1").arg(path);
            continue;
        }
        std::lock_guard lock(reg.mutex);
        // The asked name wins if the file offers it. A file offering only "Inter SemiBold" is
        // stored under that name for ("Inter", 600).
        reg.families[key] = registered.contains(key.first) ? key.first : registered.first();
    }
    if (!failures.isEmpty())
        throw std::runtime_error(failures.join(QStringLiteral("; ")).toStdString());
}

void readFontDatabase()
{
    (void)QFontDatabase::families();
}

void readFallbackLists()
{
    QFont platform = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    platform.setBold(true);
    const QFont faces[] = {
        fontOf(bodyTextStyle(std::nullopt, 13.0, QFont::Normal)),
        fontOf(headingTextStyle(18.0)),
        platform,
    };
    // The height is thrown away; asking for it makes Qt load the face.
    for (const QFont& face : faces)
        (void)QFontMetrics(face).height();
}

QString registeredFamilyFor(const QString& family, int weight)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    const auto found = reg.families.find(std::make_pair(family, weight));
    // The weight must match exactly: Cinzel at 700 gives an empty text, as only 600 is shipped.
    return found == reg.families.end() ? QString() : found->second;
}

} // namespace velari::app
