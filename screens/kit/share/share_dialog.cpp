/*
 * Shows a file that is already written and lets the user copy it elsewhere, copy its text or open
 * its folder. The request fixes which parts appear when the dialog is built. "Save as…" asks for a
 * path and passes it to saveTo, which settles the suffix, copies the bytes and reports through the
 * status line; a success also moves the folder that later file dialogs start in. The source must
 * stay readable while the dialog lives, and a temporary folder goes with it.
 */
#include "screens/kit/share/share_dialog.h"

#include "app/theme/app_colors.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/share/file_folder.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

SaveFileType saveFileTypeOf(const QString& filePath)
{
    // Only the part after the last dot counts, in lower case: "Chart.PNG" is taken as "png", and
    // "data.tar.gz" gives "GZ file (*.gz)" with ".gz".
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QLatin1String("png")) return { QStringLiteral("PNG image (*.png)"), ".png" };
    if (suffix == QLatin1String("txt")) return { QStringLiteral("Text file (*.txt)"), ".txt" };
    if (suffix == QLatin1String("csv")) return { QStringLiteral("CSV table (*.csv)"), ".csv" };
    if (suffix == QLatin1String("pdf")) return { QStringLiteral("PDF document (*.pdf)"), ".pdf" };
    if (suffix.isEmpty()) return { QStringLiteral("All files (*)"), QString() };
    return { QStringLiteral("%1 file (*.%2)").arg(suffix.toUpper(), suffix), "." + suffix };
}

QString pathWithSuffix(const QString& chosen, const SaveFileType& type)
{
    // The match ignores case, so "mychart.PNG" is kept. Another type's suffix is not replaced:
    // "mychart.txt" for a PNG becomes "mychart.txt.png".
    if (type.suffix.isEmpty() || chosen.endsWith(type.suffix, Qt::CaseInsensitive)) return chosen;
    return chosen + type.suffix;
}

ShareDialog::ShareDialog(ShareRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setWindowTitle(QStringLiteral("Share"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    // Never smaller than its content: no button is cut.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);
    auto* subject = makeLabel(m_request.subject, app::headingTextStyle(20), this);
    subject->setWordWrap(true);
    column->addWidget(subject);
    if (!m_request.message.isEmpty()) {
        auto* message = makeLabel(QString(), secondaryTextStyle(), this);
        // At most four whole lines of the message, each cut with "…" where it
        // runs on: a long text is in the file, and no line is shown in part.
        const QStringList lines = m_request.message.split(u'\n');
        QStringList shown;
        // The text width at the minimum size: 420 less the margins of 24 on each side. The lines
        // are cut once, here, and are not cut anew when the dialog is widened.
        const int width = 372;
        for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 4); ++i) {
            QString line = lines[i];
            // With five lines or more, the fourth gets the mark before it is measured, so the mark
            // counts towards the width; if the line is then too long, eliding still ends it with
            // "…".
            if (i == 3 && lines.size() > 4) line += QStringLiteral(" …");
            shown << message->fontMetrics().elidedText(line, Qt::ElideRight, width);
        }
        message->setText(shown.join(u'\n'));
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(message);
    }
    auto* file = makeLabel(QFileInfo(m_request.filePath).fileName(), secondaryTextStyle(), this);
    file->setWordWrap(true);
    column->addWidget(file);
    m_status = makeLabel(QString(), secondaryTextStyle(12), this);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden, the line takes no room in the layout until showStatus first fills it.
    m_status->hide();
    column->addWidget(m_status);
    column->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const QColor maroon = QColor::fromRgb(app::BrandColor::Maroon);
    auto makeButton = [&](const QString& text, Icon icon) {
        auto* button = new QPushButton(toQIcon(icon, maroon), text, this);
        button->setProperty("variant", QStringLiteral("outlined"));
        buttons->addWidget(button);
        return button;
    };
    m_saveAs = makeButton(QStringLiteral("Save as…"), Icons::save);
    // Putting the file where the user wants it is what the dialog is for:
    // Enter saves, and the first focus is on it.
    m_saveAs->setDefault(true);
    // Without text the button is never made and m_copyText stays null, so users of copyTextButton
    // must check for it.
    if (!m_request.text.isEmpty())
        m_copyText = makeButton(QStringLiteral("Copy text"), Icons::copy);
    m_openFolder = makeButton(QStringLiteral("Open folder"), Icons::folderOpen);
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setProperty("variant", QStringLiteral("text"));
    // An auto-default button in a dialog becomes the default while it has the focus; Enter on
    // Close would then close the dialog instead of saving.
    close->setAutoDefault(false);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(m_saveAs, &QPushButton::clicked, this, &ShareDialog::saveAs);
    if (m_copyText != nullptr)
        connect(m_copyText, &QPushButton::clicked, this,
            [this] { copyToClipboard(parentWidget() ? parentWidget() : this, m_request.text); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFileInfo(m_request.filePath).absolutePath()));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

ShareDialog::~ShareDialog()
{
    // Runs however the dialog ends, also when its parent window deletes it. The folder goes with
    // everything in it, so it must hold nothing but the temporary copy.
    if (!m_request.temporaryFolder.isEmpty()) QDir(m_request.temporaryFolder).removeRecursively();
}

bool ShareDialog::saveTo(const QString& target)
{
    const QString path = pathWithSuffix(target, saveFileTypeOf(m_request.filePath));
    const QColor error = QColor::fromRgb(app::BrandColor::ErrorRed);
    // Shows the reason in the error colour and returns false, so that each failing step below can
    // leave with it directly.
    auto fail = [&](const QFileDevice& file) {
        QString reason = file.errorString();
        // A short write can leave the file without an error of its own, and its text would then
        // tell the user nothing.
        if (file.error() == QFileDevice::NoError || reason == QLatin1String("Unknown error"))
            reason = QStringLiteral("not all of it could be written (is the disk full?)");
        applyTextStyle(m_status, app::bodyTextStyle(error, 12));
        showStatus(QStringLiteral("Could not save the file to %1: %2").arg(path, reason));
        return false;
    };
    // Choosing the shared file itself copies nothing and counts as saved.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(m_request.filePath).absoluteFilePath()) {
        QFile source(m_request.filePath);
        if (!source.open(QIODevice::ReadOnly)) return fail(source);
        const QByteArray bytes = source.readAll();
        // readAll returns what it got even when reading breaks off, so only the error state tells
        // a failed read from a short or empty file.
        if (source.error() != QFileDevice::NoError) return fail(source);
        // Written beside the target and renamed over it only when whole: a
        // file already there is never lost to a failed copy.
        QSaveFile out(path);
        // The order matters: commit, which does the rename, is reached only after every byte was
        // accepted. If an earlier step fails, the QSaveFile drops its temporary file as it goes
        // out of scope.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return fail(out);
    }
    // Takes back the error colour that an earlier failed save may have left on the label.
    applyTextStyle(m_status, secondaryTextStyle(12));
    showStatus(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path)));
    rememberFolderOf(path);
    return true;
}

void ShareDialog::showStatus(const QString& text)
{
    // The dialog keeps its width, so that its buttons keep their labels; the
    // line wraps within it and the dialog grows to show all of it.
    const int width = std::max(this->width(), minimumWidth());
    m_status->setText(text);
    m_status->show();
    // The layout must take in the new text and the label just shown before its height is measured;
    // otherwise the old height would be used.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width);
    setMinimumWidth(width);
    // Only ever grows: a short message after a long one leaves the height as it is.
    if (needed > height()) resize(width, needed);
}

QString ShareDialog::saveAsStartPath() const
{
    // Only the file's name is kept, not its own folder, which may be a temporary one.
    return QDir(startFolderForFiles()).filePath(QFileInfo(m_request.filePath).fileName());
}

void ShareDialog::saveAs()
{
    const SaveFileType type = saveFileTypeOf(m_request.filePath);
    QFileDialog dialog(this, QStringLiteral("Save as"), saveAsStartPath(), type.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added before the dialog asks about replacing, so it asks about the
    // file that is written.
    if (!type.suffix.isEmpty()) dialog.setDefaultSuffix(type.suffix.mid(1));
    // Cancelling leaves the status line and the remembered folder untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    saveTo(dialog.selectedFiles().constFirst());
}

ShareDialog* shareFile(QWidget* context, ShareRequest request)
{
    QWidget* parent = context != nullptr ? context->window() : nullptr;
    auto* dialog = new ShareDialog(std::move(request), parent);
    // Closing deletes the dialog, and with it any temporary folder, so a caller that keeps the
    // returned pointer must not use it after that; a QPointer notices.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

} // namespace velari::screens

#include "moc_share_dialog.cpp"
