/*
 * Lays out a notice as one row of icon, wrapping text and button, and paints a tinted box behind
 * them. The constructor is protected, so a concrete notice is a subclass that passes its words in
 * and reaches the button through noticeButton(). Later changes of wording belong in setNoticeText,
 * which keeps the label and the accessible name the same; setting the label directly would leave
 * the old name to be read out.
 */
#include "shell/error_notice.h"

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

ErrorNotice::ErrorNotice(
    const QString& objectName, const QString& text, const QString& buttonText, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    const QColor red = QColor::fromRgb(app::BrandColor::ErrorRed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 14, 20, 10);
    row->setSpacing(12);
    row->addWidget(
        screens::makeIconLabel(screens::Icons::errorOutline, 24, red, this), 0, Qt::AlignVCenter);
    m_text = screens::makeLabel(text, app::bodyTextStyle(red, 13), this);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_button = new QPushButton(buttonText, this);
    m_button->setProperty("variant", QStringLiteral("text"));
    m_button->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Notice: ") + m_text->text());
}

QString ErrorNotice::text() const
{
    return m_text->text();
}

void ErrorNotice::setNoticeText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(QStringLiteral("Notice: ") + text);
}

void ErrorNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The box is inset by 8, 6, 8 and 2 pixels. Against the row's margins of 24, 14, 20 and 10
    // this leaves 16, 8, 12 and 8 pixels between box and content, so change the two sets together.
    screens::paintTintedBox(painter, QRectF(rect()).adjusted(8, 6, -8, -2),
        QColor::fromRgb(app::BrandColor::ErrorRed), 0.08, 0.30, 12);
}

} // namespace velari::shell

#include "moc_error_notice.cpp"
