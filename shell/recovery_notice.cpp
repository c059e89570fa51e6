#include "shell/recovery_notice.h"

#include <QLabel>
#include <QPushButton>

namespace velari::shell {

RecoveryNotice::RecoveryNotice(const app::StoreRecoveryReport& report, QWidget* parent)
    : ErrorNotice(QStringLiteral("storeRecoveryNotice"),
        QString::fromStdString(app::storeRecoveryBannerText(report)), QStringLiteral("Dismiss"),
        parent)
{
    // The path is there to be copied into a file manager.
    textLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(noticeButton(), &QPushButton::clicked, this, &RecoveryNotice::dismissRequested);
}

} // namespace velari::shell

#include "moc_recovery_notice.cpp"
