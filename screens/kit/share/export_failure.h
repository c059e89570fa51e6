#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

// A file of an export or a share could not be written; its text names the
// file and the system's reason, in words a user can act on.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What follows "Export failed: " or "Share failed: ": the write's own text
// for a file that could not be written, else the user's text of the failure
// (the engine not ready, a calculation), never an exception chain; without a
// service at hand, the generic text.
[[nodiscard]] std::string exportFailureReason(
    const std::exception_ptr& error, const app::JyotishService* service = nullptr);

// Runs one export or share step at a slot's boundary: a failure shows prefix
// and its reason in the context's snackbar for 4 seconds; nothing escapes.
void runExportStep(QWidget* context, const app::JyotishService* service, const QString& prefix,
    const std::function<void()>& step);

} // namespace velari::screens
