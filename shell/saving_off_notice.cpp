#include "shell/saving_off_notice.h"

#include "app/errors/user_message.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velari::shell {

SavingOffNotice::SavingOffNotice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("savingOffNotice"));
    const QColor red = QColor::fromRgb(app::BrandColor::ErrorRed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 14, 20, 10);
    row->setSpacing(12);
    row->addWidget(
        screens::makeIconLabel(screens::Icons::errorOutline, 24, red, this), 0, Qt::AlignVCenter);
    m_text = screens::makeLabel(
        QString::fromUtf8(app::SavingOffNoticeText), app::bodyTextStyle(red, 13), this);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_retry = new QPushButton(QStringLiteral("Retry"), this);
    m_retry->setProperty("variant", QStringLiteral("text"));
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QPushButton::clicked, this, &SavingOffNotice::retryRequested);
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Notice: ") + m_text->text());
}

QString SavingOffNotice::text() const
{
    return m_text->text();
}

void SavingOffNotice::setRetrying(bool retrying)
{
    m_retry->setEnabled(!retrying);
}

void SavingOffNotice::setRetryFailure(const QString& reason)
{
    const QString notice = QString::fromUtf8(app::SavingOffNoticeText);
    m_text->setText(reason.isEmpty() ? notice : notice + QLatin1Char(' ') + reason);
    setAccessibleName(QStringLiteral("Notice: ") + m_text->text());
}

void SavingOffNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    screens::paintTintedBox(painter, QRectF(rect()).adjusted(8, 6, -8, -2),
        QColor::fromRgb(app::BrandColor::ErrorRed), 0.08, 0.30, 12);
}

} // namespace velari::shell
