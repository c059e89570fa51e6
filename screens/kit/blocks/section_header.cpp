/*
 * Builds one row at construction: an optional menu button, the icon tile, a text column that takes
 * the spare width, then the optional help button and trailing widget. The row's own spacing is
 * zero, as the gaps differ and are added one by one.
 */
#include "screens/kit/blocks/section_header.h"

#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

SectionHeader::SectionHeader(const SectionHeaderFields& fields, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (fields.withMenuButton) {
        row->addWidget(new DrawerMenuButton(this));
        row->addSpacing(4);
    }
    row->addWidget(new IconTile(fields.icon, fields.color, 22, 8, this));
    row->addSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = makeLabel(
        fields.title, app::bodyTextStyle(appColorsOf(this).textPrimary, 17, QFont::Medium), this);
    m_title->setWordWrap(true);
    m_subtitle = makeLabel(fields.subtitle, secondaryTextStyle(), this);
    m_subtitle->setWordWrap(true);
    // A hidden label takes neither height nor the 2 pixels of spacing. Text set later through
    // subtitleLabel does not show it again; the caller must also make it visible.
    m_subtitle->setVisible(!fields.subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    m_help = createHelpButton(fields.router, fields.helpKey, this);
    if (m_help != nullptr) row->addWidget(m_help);
    if (fields.trailing != nullptr) row->addWidget(fields.trailing);
}

} // namespace velari::screens

#include "moc_section_header.cpp"
