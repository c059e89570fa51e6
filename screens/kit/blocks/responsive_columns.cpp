/*
 * Keeps two widgets in a single box layout and turns its direction with the window width. The
 * constructor runs relayout once and hands it to a WindowWidthWatcher for later changes. Each run
 * sets direction, stretch, alignment and size policies for both states, so nothing is left over
 * from the previous one.
 */
#include "screens/kit/blocks/responsive_columns.h"

#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"

#include <QBoxLayout>

namespace velari::screens {

ResponsiveColumns::ResponsiveColumns(QWidget* primary, QWidget* secondary, int primaryFlex,
    int secondaryFlex, int gap, QWidget* parent)
    : QWidget(parent)
    , m_primary(primary)
    , m_secondary(secondary)
    , m_primaryFlex(primaryFlex)
    , m_secondaryFlex(secondaryFlex)
    , m_gap(gap)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(gap);
    m_layout->addWidget(primary);
    m_layout->addWidget(secondary);
    new WindowWidthWatcher(this, [this] { relayout(); });
    relayout();
}

void ResponsiveColumns::relayout()
{
    const bool side = isWideWidth(this);
    m_sideBySide = side;
    m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // With the default 3 : 2, a width of 1024 less the gap of 24 leaves 1000, shared as 600 and
    // 400 unless a minimum size interferes.
    m_layout->setStretch(0, side ? m_primaryFlex : 0);
    m_layout->setStretch(1, side ? m_secondaryFlex : 0);
    const Qt::Alignment align = side ? Qt::AlignTop : Qt::Alignment();
    m_layout->setAlignment(m_primary, align);
    m_layout->setAlignment(m_secondary, align);
    if (side) {
        // Equal basis so the stretch factors alone share the width.
        m_primary->setSizePolicy(QSizePolicy::Ignored, m_primary->sizePolicy().verticalPolicy());
        m_secondary->setSizePolicy(
            QSizePolicy::Ignored, m_secondary->sizePolicy().verticalPolicy());
    } else {
        // Ends the Ignored policy of the side-by-side state, so size hints count again; the
        // vertical policy is kept.
        m_primary->setSizePolicy(QSizePolicy::Preferred, m_primary->sizePolicy().verticalPolicy());
        m_secondary->setSizePolicy(
            QSizePolicy::Preferred, m_secondary->sizePolicy().verticalPolicy());
    }
}

} // namespace velari::screens

#include "moc_responsive_columns.cpp"
