#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class ShareDialog;

// The file name of a shared text, as a person reads it: the subject (or, when
// nothing of it is left, the fallback), " - ", the day in ISO form and
// ".txt": "Arjun Mehta - all calculations - 2026-12-17.txt"
// (app::readableFileName).
[[nodiscard]] QString shareTextFileName(
    const QString& fallback, const QString& subject, const QDate& day);

// The message that goes with a shared text: the text itself, or for a text
// longer than 2000 characters the subject followed by " (see attached file)".
[[nodiscard]] QString shareTextMessage(const QString& subject, const QString& text);

// Hands a text out as a file: writes it into a folder of its own in the
// temporary directory and opens the share dialog for it, which removes the
// copy when it closes. Throws FileWriteError (export_failure.h) when the file
// cannot be written; the caller decides what to tell the user. The file's
// name carries the day given, else the clock's day in UTC.
class TextShareService {
public:
    explicit TextShareService(const app::Clock& clock)
        : m_clock(clock)
    {
    }
    ShareDialog* shareTextFile(const QString& filePrefix, const QString& subject,
        const QString& text, QWidget* context = nullptr, const QDate& day = {}) const;
    // The same for a table, picture or other file whose name the caller chose
    // (a name, not a path), offered with the subject and message. Throws as above.
    ShareDialog* shareNamedFile(const QString& fileName, const QString& subject,
        const QString& message, const QByteArray& contents, QWidget* context = nullptr) const;

private:
    const app::Clock& m_clock;
};

} // namespace velari::screens
