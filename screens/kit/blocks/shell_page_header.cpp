/*
 * Puts the title over the subtitle and the action widgets after them in one row, and hides the
 * whole header when isMediumWidth says no. The constructor applies this once, and a
 * WindowWidthWatcher gets the same check as its callback.
 */
#include "screens/kit/blocks/shell_page_header.h"

#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

ShellPageHeader::ShellPageHeader(
    const QString& title, const QString& subtitle, std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 16, 24, 8);
    row->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeLabel(title, app::headingTextStyle(22), this));
    texts->addWidget(makeLabel(subtitle, secondaryTextStyle(), this));
    row->addLayout(texts, 1);
    if (!actions.empty()) {
        row->addSpacing(12);
        for (QWidget* action : actions)
            row->addWidget(action, 0, Qt::AlignVCenter);
    }
    new WindowWidthWatcher(this, [this] { updateVisibility(); });
    updateVisibility();
}

void ShellPageHeader::updateVisibility()
{
    const bool shown = isMediumWidth(this);
    // isHidden reads the header's own state, whereas isVisible would also be false while the
    // surrounding window is not shown yet.
    if (shown == !isHidden()) return;
    setVisible(shown);
}

} // namespace velari::screens

#include "moc_shell_page_header.cpp"
