#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The desktop has no system share sheet, so every share of the application
// (texts, images, reports) ends in this dialog: it names the subject and
// offers to save the file elsewhere, copy the text and open the folder.
namespace velari::screens {

struct ShareRequest {
    QString filePath; // the file to hand out (already written)
    QString subject;
    QString message; // shown under the subject
    QString text; // the text for "Copy text"; empty for files that are not text
    // A folder that holds only this temporary copy: removed, with the file,
    // when the dialog goes. Empty for a file the dialog does not own.
    QString temporaryFolder;
};

// The "Save as" dialog's filter and suffix for a shared file's type, by its
// suffix: "PNG image (*.png)" and ".png", "Text file (*.txt)" and ".txt",
// "CSV table (*.csv)" and ".csv", "PDF document (*.pdf)" and ".pdf"; another
// type keeps its own suffix.
struct SaveFileType {
    QString filter;
    QString suffix; // with its dot; empty for a file without one
};
[[nodiscard]] SaveFileType saveFileTypeOf(const QString& filePath);
// The path a save writes: the one chosen, with the type's suffix added when
// it does not already end with it ("mychart" saves "mychart.png").
[[nodiscard]] QString pathWithSuffix(const QString& chosen, const SaveFileType& type);

class ShareDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShareDialog(ShareRequest request, QWidget* parent = nullptr);
    ~ShareDialog() override;

    [[nodiscard]] const ShareRequest& request() const { return m_request; }
    [[nodiscard]] QPushButton* saveAsButton() const { return m_saveAs; }
    // Where "Save as…" proposes to save: the file's name in the folder the
    // app's file dialogs start in.
    [[nodiscard]] QString saveAsStartPath() const;
    [[nodiscard]] QPushButton* copyTextButton() const { return m_copyText; }
    [[nodiscard]] QPushButton* openFolderButton() const { return m_openFolder; }

    // Writes a copy of the shared file to target (with the type's suffix
    // added): beside it under a temporary name first, then renamed over it,
    // so a file already there is replaced whole or, on any failure, left as
    // it was. The dialog then says where it saved, or why it could not; false
    // on failure.
    bool saveTo(const QString& target);
    // The line under the file's name: where the last save went, or why it failed.
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }

private:
    void saveAs();
    void showStatus(const QString& text);

    ShareRequest m_request;
    QLabel* m_status;
    QPushButton* m_saveAs;
    QPushButton* m_copyText = nullptr;
    QPushButton* m_openFolder;
};

// Opens the share dialog over context's window (window-modal, returns at once).
ShareDialog* shareFile(QWidget* context, ShareRequest request);

} // namespace velari::screens
