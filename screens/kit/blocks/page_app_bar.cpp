/*
 * Lays out one row, a flat arrow button and then a label that takes the remaining width, and hands
 * clicks on the arrow to the callback given at construction. The label itself stores the title, so
 * setTitle and title work on it directly.
 */
#include "screens/kit/blocks/page_app_bar.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <utility>

namespace velari::screens {

PageAppBar::PageAppBar(const QString& title, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);

    m_back = new QToolButton(this);
    m_back->setIcon(toQIcon(Icons::arrowBack, QColor(app::BrandColor::Maroon)));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAutoRaise(true);
    m_back->setToolTip(QStringLiteral("Back"));
    connect(m_back, &QToolButton::clicked, this, [onBack = std::move(onBack)] {
        // Calling an empty std::function would throw, so a bar built without a callback just
        // ignores the click.
        if (onBack) onBack();
    });
    row->addWidget(m_back);

    m_title = makeLabel(title, app::headingTextStyle(20), this);
    row->addWidget(m_title, 1);
}

void PageAppBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString PageAppBar::title() const
{
    return m_title->text();
}

} // namespace velari::screens

#include "moc_page_app_bar.cpp"
