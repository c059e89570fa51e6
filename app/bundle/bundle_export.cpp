/*
 * Turns profiles into bundle text and puts it on disk in two ways. The share exports write
 * straight into a given directory and return a BundleShare with the path and its wording. The
 * "Export all" path writes beside the chosen file and then renames over it, so an old export
 * survives a failed write. In both, the text is encoded before a file is opened, so a profile that
 * fails to encode leaves the disk untouched.
 */
#include "app/bundle/bundle_export.h"

#include "app/bundle/kundli_bundle.h"
#include "app/errors/user_facing_error.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace velari::app {

namespace {

    // Writes the file; the system's error number when it could not, else 0.
    int writeTextOrError(const std::filesystem::path& file, const std::string& text)
    {
        // Cleared first, since the stream reports only that it failed: a number left by an earlier
        // call would otherwise be taken for the reason.
        errno = 0;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a full disk may show only here. The test has
        // to come after it, and covers opening and writing too.
        out.close();
        if (out) return 0;
        return errno != 0 ? errno : EIO;
    }

    void writeText(const std::filesystem::path& file, const std::string& text)
    {
        if (writeTextOrError(file, text) != 0)
            throw std::runtime_error("Cannot write the file " + file.string());
    }

    // The text a user reads for a file that could not be written.
    UserFacingError writeFailure(const std::filesystem::path& file, int errorNumber)
    {
        // Callers pass the file the user chose, not the ".partial" one, so the message holds a
        // name the user knows.
        return UserFacingError("Could not write " + file.filename().string() + ": "
            + fileWriteFailureReason(errorNumber));
    }

    // An empty directory joined with a file name would give a bare relative path, and the export
    // would land in the current folder.
    std::filesystem::path checkedDirectory(const std::filesystem::path& directory)
    {
        if (directory.empty()) throw BundleExportError("No temporary directory is available");
        return directory;
    }

} // namespace

std::filesystem::path exportDirectory()
{
    return QDir::tempPath().toStdString();
}

std::string exportFileStem(std::string_view name)
{
    QString stem = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    static const QRegularExpression notAllowed(
        QStringLiteral("[^A-Za-z0-9_\\s-]"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression space(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Removal comes before trimming, as it can bare white space at the ends: "Asha  Rao (2) !"
    // becomes "Asha  Rao 2 ", then "Asha  Rao 2", then "Asha_Rao_2".
    stem.remove(notAllowed);
    stem = stem.trimmed();
    stem.replace(space, QStringLiteral("_"));
    return stem.isEmpty() ? std::string("kundli") : stem.toStdString();
}

BundleShare exportAllProfiles(const std::vector<KundliProfile>& profiles,
    const std::filesystem::path& directory, engine::Instant now)
{
    if (profiles.empty()) throw BundleExportError("No kundlis to export");
    const std::string text = encodeKundliBundle(profiles, now);
    const std::filesystem::path file = checkedDirectory(directory)
        / ("velari_kundlis_" + std::to_string(engine::millisSinceEpoch(now)) + ".json");
    writeText(file, text);
    const std::string count = std::to_string(profiles.size());
    return { file, "Velari kundlis (" + count + ")",
        "Exported " + count + " kundli" + (profiles.size() == 1 ? "" : "s") };
}

std::string fileWriteFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "No space left on device";
    case EROFS:
    case EACCES:
    case EPERM:
        return "The folder is read-only";
    case ENOENT:
    case ENOTDIR:
        return "The folder does not exist";
    default:
        return std::strerror(errorNumber);
    }
}

std::string exportAllFileName(engine::Instant now)
{
    return "velari_kundlis_" + std::to_string(engine::millisSinceEpoch(now)) + ".json";
}

void writeAllProfiles(const std::vector<KundliProfile>& profiles, const std::filesystem::path& file,
    engine::Instant now)
{
    if (profiles.empty()) throw BundleExportError("No kundlis to export");
    const std::string text = encodeKundliBundle(profiles, now);
    std::filesystem::path partial = file;
    // Appended to the name, so "a.json" becomes "a.json.partial" in the same folder; a rename
    // cannot cross file systems.
    partial += ".partial";
    if (const int failed = writeTextOrError(partial, text); failed != 0) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw writeFailure(file, failed);
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        // Taken before the clean-up, because remove() reuses the same variable and would overwrite
        // the rename's reason.
        const int failed = error.value();
        std::filesystem::remove(partial, error);
        throw writeFailure(file, failed);
    }
}

BundleShare exportProfile(
    const KundliProfile& profile, const std::filesystem::path& directory, engine::Instant now)
{
    const std::string text = encodeKundliBundle({ profile }, now);
    // Profiles whose names give the same stem share one file name, so in one directory the later
    // export replaces the earlier.
    const std::filesystem::path file
        = checkedDirectory(directory) / ("velari_" + exportFileStem(profile.name) + ".json");
    writeText(file, text);
    return { file, profile.name + " \u2014 kundli", "Kundli export from Velari" };
}

} // namespace velari::app
