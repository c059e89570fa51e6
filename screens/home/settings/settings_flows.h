#pragma once

#include "app/settings/app_enums.h"
#include "screens/kit/navigation/screen_services.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace velari::app {
class AppController;
}

// The dialogs and flows behind the settings screen's buttons: reset the
// display or calculation defaults, export all kundlis, import a bundle file.
// Each shows its outcome in a 4-second snackbar, and only while the view that
// started it is still shown.
namespace velari::screens {

class ChoiceDialog;

inline constexpr const char* DisplayRestoredText = "Display settings restored";
inline constexpr const char* CalculationRestoredText = "Calculation settings restored";

// "Duplicate kundlis found" for count (one or more) incoming profiles whose
// id is saved already; answers the chosen policy, or none for "Cancel" or a
// dismissal.
ChoiceDialog* importConflictDialog(QWidget* context, int count,
    std::function<void(std::optional<app::ImportConflictPolicy>)> onAnswer);

void restoreDisplayDefaultsFlow(QWidget* context, const ScreenServices& services);
void restoreCalculationDefaultsFlow(QWidget* context, const ScreenServices& services);

// Asks where to save a file (starting with a suggested path) and answers the
// chosen path, or none when cancelled.
using ExportFilePicker = std::function<void(QWidget* context, const QString& suggestedPath,
    std::function<void(std::optional<std::filesystem::path>)> onPicked)>;
// The save-file dialog of the platform, for .json files.
[[nodiscard]] ExportFilePicker platformExportFilePicker();

// Asks at once where to save the bundle of all saved profiles (in the folder
// last used, else Documents), writes it there and confirms with its path.
void exportAllKundlisFlow(QWidget* context, const ScreenServices& services,
    const ExportFilePicker& picker = platformExportFilePicker());

// Asks for one .json file and answers its path, or none when cancelled.
using ImportFilePicker = std::function<void(
    QWidget* context, std::function<void(std::optional<std::filesystem::path>)> onPicked)>;
// The open-file dialog of the platform, filtered to .json files.
[[nodiscard]] ImportFilePicker platformImportFilePicker();

// The window shown while a chosen file is read (or written by "Export all"):
// a bar of the share done and Cancel, which drops the work with nothing
// changed.
class ImportProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportProgressDialog(QWidget* parent);
    void setFraction(double fraction);
    // The read is done and the kundlis are being written: a busy bar, and
    // no Cancel, since the write is one transaction that ends by itself.
    void showSaving();
    // The same window for "Export all": the share of the kundlis written.
    void showExporting();
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QProgressBar* bar() const { return m_bar; }
    // Closes and deletes the window.
    void finish();

private:
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

// Picks a file, reads it as a kundli bundle on the file lane (with the window
// above), asks how to treat profiles that are saved already, imports and
// reports the summary (and the first error).
void importKundlisFlow(QWidget* context, const ScreenServices& services,
    const ImportFilePicker& picker = platformImportFilePicker());

} // namespace velari::screens
