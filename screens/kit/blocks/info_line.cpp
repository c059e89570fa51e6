/*
 * Builds a note card once, in its constructor; the child widgets and layouts do the rest.
 */
#include "screens/kit/blocks/info_line.h"

#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

InfoLine::InfoLine(
    const QString& title, const QString& text, Icon icon, const QColor& color, QWidget* parent)
    : QWidget(parent)
{
    // The outer layout has no margins, so the card fills the widget and its own margins of 14 set
    // the spacing.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(14, 14, 14, 14), this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Aligned to the top, the icon stays beside the title when the text wraps over several lines.
    row->addWidget(makeIconLabel(icon, 22, color, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* titleLabel = makeLabel(
        title, app::bodyTextStyle(appColorsOf(this).textPrimary, 15, QFont::Medium), card);
    titleLabel->setWordWrap(true);
    auto* textLabel = makeLabel(text, secondaryTextStyle(), card);
    textLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(textLabel);
    // The stretch gives the texts the width the icon leaves.
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
}

} // namespace velari::screens

#include "moc_info_line.cpp"
