/*
 * Builds a placeholder page for a tab: a menu button at the top and, in the remaining height, an
 * empty state with the destination's icon and name.
 */
#include "shell/shell_pages.h"

#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace velari::shell {

QWidget* makeUnavailableTabPage(int tab)
{
    // at() throws std::out_of_range for an index outside 0-5; a negative one becomes a huge
    // unsigned value and throws too.
    const ShellDestination& destination = ShellDestinations.at(static_cast<std::size_t>(tab));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 8);
    // Narrow windows have no rail: the menu button is the way to the drawer.
    auto* top = new QHBoxLayout;
    top->addWidget(new screens::DrawerMenuButton(page));
    top->addStretch(1);
    column->addLayout(top);
    const QString label = QString::fromUtf8(destination.label);
    column->addWidget(
        new screens::EmptyState(screens::iconForCode(destination.selectedIcon),
            QStringLiteral("Not available yet"),
            QStringLiteral("The %1 screen is not available yet.").arg(label), nullptr, page),
        1);
    // The page has no parent yet, so the caller must take ownership of it.
    return page;
}

} // namespace velari::shell
