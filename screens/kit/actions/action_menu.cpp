/*
 * Builds pop-up action menus from a list of entries, places them inside the window, and opens them
 * on a right click, a long press or for a button. The show functions build the menu first, getting
 * nullptr when there is nothing to choose, then place it by its size hint and return without
 * waiting. A choice comes back through QMenu::triggered, where the entry is found by its position
 * in a copied list. The watcher filters the mouse events of a widget tree, and the card uses it to
 * open its menu.
 */
#include "screens/kit/actions/action_menu.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr int EntryHeight = 48;

    // One entry of the menu: icon 20, gap 12, label; red when destructive.
    class ActionMenuRow final : public QWidget {
    public:
        ActionMenuRow(const ActionMenuItem& item, QWidgetAction* action, QMenu* menu)
            : m_action(action)
            , m_menu(menu)
        {
            setFixedHeight(EntryHeight);
            setMinimumWidth(180);
            setMouseTracking(true);
            setEnabled(item.enabled);
            // Destructive is tested before enabled, so a disabled destructive entry keeps the red.
            const QColor color = item.destructive ? QColor::fromRgb(app::BrandColor::ErrorRed)
                : item.enabled                    ? QColor::fromRgb(app::BrandColor::Ink)
                                                  : app::withOpacity(app::BrandColor::Ink, 0.38);
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(16, 0, 20, 0);
            row->setSpacing(12);
            if (item.icon) row->addWidget(makeIconLabel(*item.icon, 20, color, this));
            auto* text = makeLabel(item.label, app::bodyTextStyle(color, 14), this);
            row->addWidget(text, 1);
        }

    protected:
        void enterEvent(QEnterEvent*) override
        {
            m_hovered = true;
            update();
        }
        void leaveEvent(QEvent*) override
        {
            m_hovered = false;
            update();
        }
        // The row receives the mouse itself, so it must both trigger the action and close the
        // menu. The trigger comes first because its handler runs at once, while the menu that owns
        // the action is still open. Letting go outside the row chooses nothing.
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && isEnabled()) {
                m_action->trigger();
                m_menu->close();
            }
        }
        void paintEvent(QPaintEvent*) override
        {
            // The arrow keys make an entry the menu's active one without the
            // mouse over it: that entry shows the focus ring.
            const bool fromKeyboard = !m_hovered && m_menu->activeAction() == m_action;
            if ((!m_hovered && !fromKeyboard) || !isEnabled()) return;
            QPainter painter(this);
            painter.fillRect(rect(), app::withOpacity(app::BrandColor::Ink, 0.06));
            if (fromKeyboard) paintFocusRing(painter, QRectF(rect()).adjusted(4, 0, -4, 0), 6);
        }

    private:
        QWidgetAction* m_action;
        QMenu* m_menu;
        bool m_hovered = false;
    };

} // namespace

bool hasMenuEntries(const std::vector<ActionMenuItem>& items)
{
    return std::any_of(
        items.begin(), items.end(), [](const ActionMenuItem& item) { return !item.divider; });
}

namespace {

    // Returns nullptr, creating nothing, when context is null or the list holds only dividers. The
    // menu is a child of context and deletes itself on closing, along with its actions; each
    // action owns its row.
    QMenu* buildActionMenu(QWidget* context, const std::vector<ActionMenuItem>& items)
    {
        if (context == nullptr || !hasMenuEntries(items)) return nullptr;
        auto* menu = new QMenu(context);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setObjectName(QStringLiteral("actionMenu"));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ActionMenuItem& item = items[i];
            if (item.divider) {
                menu->addSeparator();
                continue;
            }
            auto* action = new QWidgetAction(menu);
            action->setText(item.label);
            // Dividers use up positions too, so the numbers match the list: in entry, divider,
            // entry the last action carries "2" and finds items[2].
            action->setData(QString::number(i)); // the entry's value: its position in items
            action->setEnabled(item.enabled);
            action->setDefaultWidget(new ActionMenuRow(item, action, menu));
            menu->addAction(action);
        }
        QPointer<QWidget> alive(context);
        // The list is captured by value because the caller's vector may be gone by the time the
        // user chooses.
        QObject::connect(menu, &QMenu::triggered, menu, [alive, items](QAction* chosen) {
            if (alive.isNull()) return;
            bool ok = false;
            const int index = chosen->data().toString().toInt(&ok);
            if (!ok || index < 0 || index >= static_cast<int>(items.size())) return;
            const ActionMenuItem& item = items[static_cast<std::size_t>(index)];
            if (item.divider || !item.enabled || !item.onSelected) return;
            item.onSelected();
        });
        return menu;
    }

    // The window's frame on the screen, in global coordinates.
    QRect windowBounds(const QWidget* context)
    {
        const QWidget* window = context->window();
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }

} // namespace

// QRect::right() and bottom() name the last pixel inside, hence the + 1. With bounds of 800x600 at
// (0, 0), a 180x200 menu asked for at (700, 580) would end at 880 and 780: x becomes 800 - 180 =
// 620, and as 580 - 200 = 380 is still inside, y becomes 380.
QPoint menuPositionInside(const QPoint& at, const QSize& menuSize, const QRect& bounds)
{
    int x = at.x();
    int y = at.y();
    if (x + menuSize.width() > bounds.right() + 1) x = bounds.right() + 1 - menuSize.width();
    if (y + menuSize.height() > bounds.bottom() + 1) {
        // No room below: open upwards from the point, else as low as fits.
        y = at.y() - menuSize.height() >= bounds.top() ? at.y() - menuSize.height()
                                                       : bounds.bottom() + 1 - menuSize.height();
    }
    // Clamped last, so a menu larger than the bounds keeps its left and top edges inside and runs
    // over on the far side.
    return QPoint(std::max(x, bounds.left()), std::max(y, bounds.top()));
}

QPoint anchoredMenuPosition(
    const QRect& anchor, const QSize& menuSize, const QRect& bounds, Qt::LayoutDirection direction)
{
    // Below the button, trailing edges aligned; above it when there is no
    // room below; always inside bounds.
    const int x
        = direction == Qt::RightToLeft ? anchor.left() : anchor.right() + 1 - menuSize.width();
    int y = anchor.bottom() + 1;
    // In the same 800x600 bounds, a 40x40 button at (700, 550) gives a 180x200 menu x = 740 - 180
    // = 560 and, as 590 + 200 passes 600, y = 550 - 200 = 350. Without room on either side y stays
    // below, and menuPositionInside moves the menu, which may then cover the button.
    if (y + menuSize.height() > bounds.bottom() + 1
        && anchor.top() - menuSize.height() >= bounds.top())
        y = anchor.top() - menuSize.height();
    return menuPositionInside(QPoint(x, y), menuSize, bounds);
}

QMenu* showActionMenu(
    QWidget* context, const QPoint& globalPos, const std::vector<ActionMenuItem>& items)
{
    QMenu* menu = buildActionMenu(context, items);
    if (menu == nullptr) return nullptr;
    menu->popup(menuPositionInside(globalPos, menu->sizeHint(), windowBounds(context)));
    return menu;
}

QMenu* showActionMenuFor(
    QWidget* context, const QRect& anchorGlobal, const std::vector<ActionMenuItem>& items)
{
    QMenu* menu = buildActionMenu(context, items);
    if (menu == nullptr) return nullptr;
    menu->popup(anchoredMenuPosition(
        anchorGlobal, menu->sizeHint(), windowBounds(context), context->layoutDirection()));
    return menu;
}

QMenu* showActionMenuFor(QWidget* button, const std::vector<ActionMenuItem>& items)
{
    if (button == nullptr) return nullptr;
    return showActionMenuFor(
        button, QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), items);
}

LongPressWatcher::LongPressWatcher(
    QWidget* root, std::function<bool(const QPoint& globalPos)> onLongPress)
    : QObject(root)
    , m_onLongPress(std::move(onLongPress))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(DelayMs);
    // m_fired takes the callback's answer: when it refuses the press, the release goes through and
    // the child clicks as usual.
    connect(m_timer, &QTimer::timeout, this, [this] { m_fired = m_onLongPress(m_pressPos); });
    watch(root);
}

// Installs the filter on the whole tree, since one on root alone would miss the events a child
// accepts. Watching an object twice is harmless, as Qt keeps one entry per filter.
void LongPressWatcher::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType()) watch(child);
    }
}

bool LongPressWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) watch(child);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Clears what an earlier long press left if its release never came through here;
            // otherwise this click's release would be swallowed.
            m_fired = false;
            m_pressPos = mouse->globalPosition().toPoint();
            m_timer->start();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Small jitter is allowed: a move of (5, 3) counts 8 and keeps the timer running, (5, 4)
        // counts 9 and stops it.
        if (m_timer->isActive()
            && (mouse->globalPosition().toPoint() - m_pressPos).manhattanLength() > 8)
            m_timer->stop();
        break;
    }
    case QEvent::MouseButtonRelease:
        m_timer->stop();
        if (m_fired) {
            m_fired = false;
            return true; // the press became a long press, not a click
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

ActionCard::ActionCard(std::vector<ActionMenuItem> items, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_child(child)
{
    if (child != nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }
    // The watcher is owned by the card as its QObject child. openMenuAt reads m_items when the
    // press fires, so a list given to setItems applies from the next press.
    new LongPressWatcher(this, [this](const QPoint& pos) { return openMenuAt(pos) != nullptr; });
}

QMenu* ActionCard::openMenuAt(const QPoint& globalPos)
{
    return showActionMenu(this, globalPos, m_items);
}

void ActionCard::contextMenuEvent(QContextMenuEvent* event)
{
    if (!hasMenuEntries(m_items)) {
        // Ignoring the event lets it travel on to the parent widget, which may have a menu of its
        // own.
        event->ignore();
        return;
    }
    openMenuAt(event->globalPos());
    event->accept();
}

} // namespace velari::screens

#include "moc_action_menu.cpp"
