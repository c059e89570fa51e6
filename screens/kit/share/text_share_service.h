#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QWidget;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class ShareDialog;

// The file name of a shared text: prefix, "_", the subject keeping only ASCII
// letters, digits, underscores, blanks and hyphens (trimmed, at most 80
// characters), "_", the time in milliseconds since the epoch and ".txt".
[[nodiscard]] QString shareTextFileName(
    const QString& prefix, const QString& subject, std::int64_t epochMs);

// The message that goes with a shared text: the text itself, or for a text
// longer than 2000 characters the subject followed by " (see attached file)".
[[nodiscard]] QString shareTextMessage(const QString& subject, const QString& text);

// Hands a text out as a file: writes it to the temporary directory and opens
// the share dialog for it. Throws FileWriteError (export_failure.h) when the file cannot be
// written; the caller decides what to tell the user. The file's name carries
// the clock's time.
class TextShareService {
public:
    explicit TextShareService(const app::Clock& clock)
        : m_clock(clock)
    {
    }
    ShareDialog* shareTextFile(const QString& filePrefix, const QString& subject,
        const QString& text, QWidget* context = nullptr) const;
    // The same for a table or other file whose name the caller chose (a name,
    // not a path): written to the temporary directory, replacing a file of
    // that name, and offered with the subject and message. Throws as above.
    ShareDialog* shareNamedFile(const QString& fileName, const QString& subject,
        const QString& message, const QByteArray& contents, QWidget* context = nullptr) const;

private:
    const app::Clock& m_clock;
};

} // namespace velari::screens
