#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

class QWidget;

namespace velari::app {
class Clock;
class JyotishService;
}

namespace velari::screens {

class ShareDialog;

// A shared file could not be written; the text is the file's own error.
class ShareWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file name of a shared text: prefix, "_", the subject keeping only ASCII
// letters, digits, underscores, blanks and hyphens (trimmed, at most 80
// characters), "_", the time in milliseconds since the epoch and ".txt".
[[nodiscard]] QString shareTextFileName(
    const QString& prefix, const QString& subject, std::int64_t epochMs);

// The message that goes with a shared text: the text itself, or for a text
// longer than 2000 characters the subject followed by " (see attached file)".
[[nodiscard]] QString shareTextMessage(const QString& subject, const QString& text);

// What follows "Copy failed: " or "Share failed: ": the file's own error text
// for a failed write, else the user's text for the failure (the generic one
// without an engine service at hand); never an exception chain.
[[nodiscard]] QString shareFailureReason(
    const std::exception_ptr& error, const app::JyotishService* service = nullptr);

// Runs a share and turns any failure into "Share failed: " + the reason in a
// 4-second snackbar over context, so no failure leaves the slot.
void shareReportingFailure(QWidget* context, const std::function<void()>& share,
    const app::JyotishService* service = nullptr);

// Hands a text out as a file: writes it to the temporary directory and opens
// the share dialog for it. Throws ShareWriteError when the file cannot be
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
