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
#include <QUrl>
#include <QVBoxLayout>

namespace velari::screens {

ShareDialog::ShareDialog(ShareRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setWindowTitle(QStringLiteral("Share"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);
    auto* subject = makeLabel(m_request.subject, app::headingTextStyle(20), this);
    subject->setWordWrap(true);
    column->addWidget(subject);
    if (!m_request.message.isEmpty()) {
        auto* message = makeLabel(m_request.message, secondaryTextStyle(), this);
        message->setWordWrap(true);
        message->setMaximumHeight(message->fontMetrics().lineSpacing() * 4);
        column->addWidget(message);
    }
    auto* file = makeLabel(QFileInfo(m_request.filePath).fileName(), secondaryTextStyle(), this);
    file->setWordWrap(true);
    column->addWidget(file);
    m_status = makeLabel(
        QString(), app::bodyTextStyle(QColor::fromRgb(app::BrandColor::ErrorRed), 12), this);
    m_status->setWordWrap(true);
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
    if (!m_request.text.isEmpty())
        m_copyText = makeButton(QStringLiteral("Copy text"), Icons::copy);
    m_openFolder = makeButton(QStringLiteral("Open folder"), Icons::folderOpen);
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setProperty("variant", QStringLiteral("text"));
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

bool ShareDialog::saveTo(const QString& target)
{
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_request.filePath).absoluteFilePath())
        return true;
    QFile::remove(target); // the native dialog has already asked before replacing
    if (!QFile::copy(m_request.filePath, target)) {
        m_status->setText(QStringLiteral("Could not save the file to %1.").arg(target));
        m_status->show();
        return false;
    }
    m_status->hide();
    rememberFolderOf(target);
    return true;
}

QString ShareDialog::saveAsStartPath() const
{
    return QDir(startFolderForFiles()).filePath(QFileInfo(m_request.filePath).fileName());
}

void ShareDialog::saveAs()
{
    const QString target
        = QFileDialog::getSaveFileName(this, QStringLiteral("Save as"), saveAsStartPath());
    if (!target.isEmpty()) saveTo(target);
}

ShareDialog* shareFile(QWidget* context, ShareRequest request)
{
    QWidget* parent = context != nullptr ? context->window() : nullptr;
    auto* dialog = new ShareDialog(std::move(request), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

} // namespace velari::screens
