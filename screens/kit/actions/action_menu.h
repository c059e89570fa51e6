#pragma once

#include "screens/kit/theme/icons.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QTimer;

// The action menu that opens on a right click or a long press over a card or
// region. Every region that offers actions opens the same list this way.
namespace velari::screens {

struct ActionMenuItem {
    QString label;
    std::optional<Icon> icon;
    std::function<void()> onSelected;
    bool enabled = true;
    bool destructive = false; // icon and text in the error red
    bool divider = false; // separates groups; no label, never enabled

    [[nodiscard]] static ActionMenuItem separator()
    {
        return ActionMenuItem { QString(), std::nullopt, {}, false, false, true };
    }
};

// True when items hold at least one entry that is not a divider.
[[nodiscard]] bool hasMenuEntries(const std::vector<ActionMenuItem>& items);

// Opens the menu at the global pointer position and returns it (it deletes
// itself when closed), or nullptr when items hold only dividers. A chosen
// entry runs its action only while context still exists and only when it is
// an enabled non-divider; a dismissed menu does nothing.
QMenu* showActionMenu(
    QWidget* context, const QPoint& globalPos, const std::vector<ActionMenuItem>& items);

// The menu of a button (an overflow mark): below it with their trailing edges
// aligned, or above it when there is no room below, always inside the
// window. anchorGlobal is the button's frame in global coordinates.
QMenu* showActionMenuFor(
    QWidget* context, const QRect& anchorGlobal, const std::vector<ActionMenuItem>& items);
QMenu* showActionMenuFor(QWidget* button, const std::vector<ActionMenuItem>& items);

// Where a menu of menuSize opens: at the point, moved inside bounds (opening
// upwards when there is no room below). All in global coordinates.
[[nodiscard]] QPoint menuPositionInside(
    const QPoint& at, const QSize& menuSize, const QRect& bounds);
// Where a button's menu opens, as showActionMenuFor places it.
[[nodiscard]] QPoint anchoredMenuPosition(const QRect& anchor, const QSize& menuSize,
    const QRect& bounds, Qt::LayoutDirection direction = Qt::LeftToRight);

// Calls back on a long press (500 ms without moving) over a widget or any of
// its descendants, and swallows the release that ends the press so the
// pressed child does not also click.
class LongPressWatcher : public QObject {
    Q_OBJECT
public:
    // onLongPress answers whether it took the press.
    LongPressWatcher(QWidget* root, std::function<bool(const QPoint& globalPos)> onLongPress);

    static constexpr int DelayMs = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    std::function<bool(const QPoint&)> m_onLongPress;
    QTimer* m_timer;
    QPoint m_pressPos;
    bool m_fired = false;
};

// Wraps a child so that a right click or a long press anywhere on it opens the
// items as an action menu. With only dividers (or none) it is just its child.
// The child keeps receiving its own clicks. Without a child the card is the
// content: its maker lays out what it holds.
class ActionCard : public QWidget {
    Q_OBJECT
public:
    ActionCard(std::vector<ActionMenuItem> items, QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] const std::vector<ActionMenuItem>& items() const { return m_items; }
    void setItems(std::vector<ActionMenuItem> items) { m_items = std::move(items); }

    // Opens the menu as a right click at globalPos would; returns it or nullptr.
    QMenu* openMenuAt(const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<ActionMenuItem> m_items;
    QWidget* m_child;
};

} // namespace velari::screens
