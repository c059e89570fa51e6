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
};

class ShareDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShareDialog(ShareRequest request, QWidget* parent = nullptr);

    [[nodiscard]] const ShareRequest& request() const { return m_request; }
    [[nodiscard]] QPushButton* saveAsButton() const { return m_saveAs; }
    // Where "Save as…" proposes to save: the file's name in the folder the
    // app's file dialogs start in.
    [[nodiscard]] QString saveAsStartPath() const;
    [[nodiscard]] QPushButton* copyTextButton() const { return m_copyText; }
    [[nodiscard]] QPushButton* openFolderButton() const { return m_openFolder; }

    // Copies the shared file to target; false (and the dialog shows why) on failure.
    bool saveTo(const QString& target);

private:
    void saveAs();

    ShareRequest m_request;
    QLabel* m_status;
    QPushButton* m_saveAs;
    QPushButton* m_copyText = nullptr;
    QPushButton* m_openFolder;
};

// Opens the share dialog over context's window (window-modal, returns at once).
ShareDialog* shareFile(QWidget* context, ShareRequest request);

} // namespace velari::screens
