/*
 * Connects the notice's button to retryRequested and lets the owner show the retry's progress and
 * outcome; the retry itself happens elsewhere.
 */
#include "shell/saving_off_notice.h"

#include "app/errors/user_message.h"

#include <QPushButton>

namespace velari::shell {

SavingOffNotice::SavingOffNotice(QWidget* parent)
    : ErrorNotice(QStringLiteral("savingOffNotice"), QString::fromUtf8(app::SavingOffNoticeText),
        QStringLiteral("Retry"), parent)
{
    connect(noticeButton(), &QPushButton::clicked, this, &SavingOffNotice::retryRequested);
}

void SavingOffNotice::setRetrying(bool retrying)
{
    noticeButton()->setEnabled(!retrying);
}

// Starts from the standard text on each call, so a second failure replaces the first reason
// instead of adding to it.
void SavingOffNotice::setRetryFailure(const QString& reason)
{
    const QString notice = QString::fromUtf8(app::SavingOffNoticeText);
    setNoticeText(reason.isEmpty() ? notice : notice + QLatin1Char(' ') + reason);
}

} // namespace velari::shell

#include "moc_saving_off_notice.cpp"
