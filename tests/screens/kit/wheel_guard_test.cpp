/*
 * Checks that turning the wheel over an unfocused combo box, spin box or slider scrolls the
 * surrounding page and leaves the control's value alone. The test builds one scroll area holding
 * all three, sends a synthetic wheel event to each through turnWheel, and compares the scroll bar
 * before and after. The values are read only at the end, so one changed by any of the turns would
 * still show.
 */
#include "screens/kit/controls/wheel_guard.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace velari::screens;

namespace {

// One notch of the wheel, away from the user, over the widget's centre.
void turnWheel(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    // One standard notch is 120 units, and a negative vertical delta moves a scroll bar towards
    // its maximum. That is why the test expects the bar's value to grow.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// The themed application carries the guard, as the real one does.
TEST(WheelGuard, AWheelOverAnUnfocusedControlScrollsThePageAndKeepsItsValue)
{
    QScrollArea page;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addWidget(new QLineEdit); // holds the window's first focus
    auto* combo = new QComboBox;
    combo->addItems({ "One", "Two", "Three" });
    auto* spin = new QSpinBox;
    spin->setValue(5);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(50);
    column->addWidget(combo);
    column->addWidget(spin);
    column->addWidget(slider);
    // Makes the body far taller than the 200-pixel viewport, so the bar still has room to move on
    // the last of the four turns.
    column->addSpacing(3000);
    page.setWidget(body);
    page.resize(300, 200);
    velari::screens::testing::showAtWidth(&page, 300, 200);

    QScrollBar* bar = page.verticalScrollBar();
    for (QWidget* control : std::initializer_list<QWidget*> { combo, spin, slider }) {
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus);
        const int before = bar->value();
        turnWheel(control);
        EXPECT_GT(bar->value(), before) << control->metaObject()->className();
        EXPECT_FALSE(control->hasFocus());
    }
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(slider->value(), 50);

    // Over the line edit inside the spin box too.
    const int before = bar->value();
    // The spin box's editor is a child widget that receives wheel events itself, so a guard on the
    // spin box alone would not cover it. Qt gives it this object name.
    turnWheel(spin->findChild<QWidget*>("qt_spinbox_lineedit"));
    EXPECT_GT(bar->value(), before);
    EXPECT_EQ(spin->value(), 5);
}
