#pragma once

#include <QColor>
#include <QMarginsF>
#include <QRectF>

#include <functional>

class QAbstractButton;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

// The keyboard focus ring of controls that paint themselves, in the colour the
// style sheet gives focused buttons, so a painted chip, rail button or card
// looks focused the way a push button does.
namespace velari::screens {

inline constexpr double FocusRingWidth = 2.0;

// The theme's focus colour: the accessible saffron shade (over 3:1 on the page
// and on white, as a focus indicator needs).
[[nodiscard]] QColor focusRingColor();

// A ring FocusRingWidth wide drawn just inside box, with corners of radius
// (measured at box). Saves and restores the painter's pen and brush.
void paintFocusRing(QPainter& painter, const QRectF& box, double radius);

// Paints the ring inside box when widget has the keyboard focus; true if it did.
bool paintFocusRingIfFocused(
    QPainter& painter, const QWidget& widget, const QRectF& box, double radius);

// For a painted row of a list view: the ring inside box when the row is the
// view's current one and the view has the keyboard focus; true if it did.
bool paintItemFocusRing(
    QPainter& painter, const QStyleOptionViewItem& option, const QRectF& box, double radius);

// Return and Enter click a painted button, as Space already does, so every
// control that takes the focus also activates from the keyboard like a click.
void clickOnEnter(QAbstractButton* button);

// For a focusable widget that is not a button (a tappable card or area):
// Return, Enter and Space call activate. The widget must take the focus for
// the keys to reach it: painted controls use Qt::TabFocus, so Tab reaches
// them and a click leaves the focus (and no ring) where it was.
void activateOnKeys(QWidget* widget, std::function<void()> activate);

// For a focusable widget that paints nothing itself (a row of labels, a
// styled box): a see-through layer on top of it draws the ring at its edge,
// inset by inset, whenever it has the focus. The layer is its child.
void showFocusRing(QWidget* widget, double radius, double inset = 0);
// The same inset by insets at each edge: a card's ring on its box, inside
// the room left for its shadow.
void showFocusRing(QWidget* widget, double radius, const QMarginsF& insets);

} // namespace velari::screens
