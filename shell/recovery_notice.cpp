#include "shell/recovery_notice.h"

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

RecoveryNotice::RecoveryNotice(const app::StoreRecoveryReport& report, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storeRecoveryNotice"));
    const QColor red = QColor::fromRgb(app::BrandColor::ErrorRed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 14, 20, 10);
    row->setSpacing(12);
    row->addWidget(
        screens::makeIconLabel(screens::Icons::errorOutline, 24, red, this), 0, Qt::AlignVCenter);
    m_text = screens::makeLabel(QString::fromStdString(app::storeRecoveryBannerText(report)),
        app::bodyTextStyle(red, 13), this);
    m_text->setWordWrap(true);
    // The path is there to be copied into a file manager.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_dismiss = new QPushButton(QStringLiteral("Dismiss"), this);
    m_dismiss->setProperty("variant", QStringLiteral("text"));
    m_dismiss->setCursor(Qt::PointingHandCursor);
    connect(m_dismiss, &QPushButton::clicked, this, &RecoveryNotice::dismissRequested);
    row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Notice: ") + m_text->text());
}

QString RecoveryNotice::text() const
{
    return m_text->text();
}

void RecoveryNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    screens::paintTintedBox(painter, QRectF(rect()).adjusted(8, 6, -8, -2),
        QColor::fromRgb(app::BrandColor::ErrorRed), 0.08, 0.30, 12);
}

} // namespace velari::shell
