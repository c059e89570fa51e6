/*
 * Builds a tile once, in its constructor, from a set of fields. An AppCard fills the whole widget
 * and takes the tap action and the menu entries, so the tile handles no input itself. The icon,
 * texts and closing row go into the card's body column from top to bottom.
 */
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/theme/accent_text.h"

#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

AnalysisHubTile::AnalysisHubTile(const AnalysisHubTileFields& fields, QWidget* parent)
    : QWidget(parent)
    , m_card(new AppCard(QMargins(14, 14, 14, 14), this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    m_card->setOnTap(fields.onTap);
    m_card->setActions(fields.actions);
    // The card takes the focus, so it carries the tile's name for a screen reader.
    m_card->setAccessibleName(fields.title);
    m_card->setAccessibleDescription(fields.subtitle);

    QVBoxLayout* column = m_card->body();
    column->addWidget(new IconTile(fields.icon, fields.color, 22, 8, m_card), 0, Qt::AlignLeft);
    // Takes up spare height, so the icon stays at the top and the texts at the bottom when a
    // layout makes the tile taller than its content.
    column->addStretch(1);
    column->addSpacing(10);
    column->addWidget(makeLabel(fields.title,
        app::bodyTextStyle(appColorsOf(this).textPrimary, 14, QFont::Medium), m_card));
    column->addSpacing(2);
    auto* subtitle = makeLabel(fields.subtitle, secondaryTextStyle(12), m_card);
    subtitle->setWordWrap(true);
    // With a line spacing of 15 the cap is 30 pixels, and a third line is not shown.
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2); // at most two lines
    column->addWidget(subtitle);
    column->addSpacing(4);
    auto* open = new QHBoxLayout;
    open->setSpacing(4);
    open->addWidget(makeLabel(QStringLiteral("Open"),
        app::bodyTextStyle(smallTextShade(fields.color), 12, QFont::DemiBold), m_card));
    open->addWidget(makeIconLabel(Icons::arrowForward, 14, fields.color, m_card));
    open->addStretch(1);
    column->addLayout(open);
}

} // namespace velari::screens

#include "moc_analysis_hub_tile.cpp"
