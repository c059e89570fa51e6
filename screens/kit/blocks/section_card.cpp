#include "screens/kit/blocks/section_card.h"

#include "screens/kit/blocks/app_card.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace velari::screens {

SectionCard::SectionCard(const SectionCardFields& fields, QWidget* parent)
    : QWidget(parent)
    , m_card(new AppCard(QMargins(14, 14, 14, 12), this))
{
    // The card's shadow margin below stands for the space after the card.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    m_card->setActions(fields.actions);

    QVBoxLayout* column = m_card->body();
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    // The card paints the icon in a place of its size: no spacing is put
    // beside a spacer, so the 8 pixels to the title are the place's own.
    constexpr int IconSize = 18;
    auto* iconPlace
        = new QSpacerItem(IconSize + 8, IconSize, QSizePolicy::Fixed, QSizePolicy::Fixed);
    heading->addSpacerItem(iconPlace);
    m_card->setPaintedIcon(
        toQIcon(fields.icon, fields.color).pixmap(QSize(IconSize, IconSize)), iconPlace);
    // The icon in the section's colour; the 15-pixel title in its small-text shade.
    m_title = makeLabel(
        fields.title, app::bodyTextStyle(smallTextShade(fields.color), 15, QFont::Medium), m_card);
    m_title->setWordWrap(true);
    heading->addWidget(m_title, 1);
    m_help = createHelpButton(fields.router, fields.helpKey, m_card);
    if (m_help != nullptr) heading->addWidget(m_help);
    column->addLayout(heading);
    if (fields.subtitle) {
        column->addSpacing(4);
        m_subtitle = makeLabel(*fields.subtitle, secondaryTextStyle(), m_card);
        m_subtitle->setWordWrap(true);
        column->addWidget(m_subtitle);
    }
    column->addSpacing(8);
    m_children = new QVBoxLayout;
    m_children->setSpacing(0);
    column->addLayout(m_children);
}

void SectionCard::addChild(QWidget* child)
{
    m_children->addWidget(child);
}

} // namespace velari::screens

#include "moc_section_card.cpp"
