// The tab strip of narrow windows: one keyboard stop per tab, Return and the
// arrows select, and a strip wider than its window keeps the focused tab in
// sight.
#include "screens/kit/controls/tab_strip.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;

namespace {

// Indices run from 0 to 5. Tests below write out 5 as the last index and 9 as one out of range, so
// they depend on this count.
const QStringList Labels { "Charts", "Planets", "Dasha", "Vargas", "Analysis", "Summary" };

// Holds a strip at the top of a shown window of the given width. The window owns the strip through
// its layout.
struct StripWindow {
    explicit StripWindow(int width)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(strip = new TabStrip(Labels));
        column->addStretch(1);
        window.resize(width, 300);
        window.show();
        // Qt reports a focus widget only for the active window, so this has to come before a test
        // sets or reads the focus.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    // Keys to the window, as a user's come: to its focus widget.
    void press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    QWidget window;
    TabStrip* strip = nullptr;
};

} // namespace

TEST(TabStrip, TabReachesEveryTabAndReturnSelectsIt)
{
    StripWindow w(800);
    QSignalSpy changed(w.strip, &TabStrip::currentChanged);
    w.strip->tabButton(0)->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < Labels.size(); ++i) {
        SCOPED_TRACE(i);
        w.press(Qt::Key_Tab);
        ASSERT_EQ(w.focus(), w.strip->tabButton(i));
        EXPECT_EQ(w.focus()->accessibleName(), Labels[i]);
        EXPECT_EQ(w.strip->currentIndex(), 0); // Tab moves the focus, not the selection
        w.press(Qt::Key_Return);
        EXPECT_EQ(w.strip->currentIndex(), i);
        EXPECT_TRUE(w.strip->tabButton(i)->isChecked());
        EXPECT_FALSE(w.strip->tabButton(0)->isChecked());
        // Takes the selection back but must leave the focus on tab i, since the next Tab press
        // goes on from there.
        w.strip->setCurrentIndex(0);
    }
    // Each of the five rounds changes the selection twice, to i and back to 0, which makes 10
    // signals.
    EXPECT_EQ(changed.count(), 2 * (Labels.size() - 1));
}

TEST(TabStrip, ArrowsSelectTheNeighbourAndStopAtTheEnds)
{
    StripWindow w(800);
    w.strip->tabButton(0)->setFocus(Qt::TabFocusReason);
    w.press(Qt::Key_Left);
    EXPECT_EQ(w.strip->currentIndex(), 0);
    EXPECT_EQ(w.focus(), w.strip->tabButton(0));
    w.press(Qt::Key_Right);
    w.press(Qt::Key_Right);
    EXPECT_EQ(w.strip->currentIndex(), 2);
    EXPECT_EQ(w.focus(), w.strip->tabButton(2));
    // Three presses lead from 2 to 5 and the other five must change nothing. Wrapping round would
    // end at 4 instead.
    for (int i = 0; i < 8; ++i)
        w.press(Qt::Key_Right);
    EXPECT_EQ(w.strip->currentIndex(), 5);
    // A single Left leaves the end at once, so the surplus presses were not stored up.
    w.press(Qt::Key_Left);
    EXPECT_EQ(w.strip->currentIndex(), 4);
    EXPECT_EQ(w.focus(), w.strip->tabButton(4));
}

TEST(TabStrip, ANarrowWindowKeepsTheFocusedTabInSight)
{
    StripWindow w(360);
    w.strip->tabButton(0)->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < Labels.size(); ++i) {
        SCOPED_TRACE(i);
        w.press(Qt::Key_Tab);
        QWidget* tab = w.strip->tabButton(i);
        ASSERT_EQ(w.focus(), tab);
        // The tab's place is taken in window coordinates, so a tab scrolled partly past either
        // edge fails the check.
        const QRect box(tab->mapTo(&w.window, QPoint(0, 0)), tab->size());
        EXPECT_TRUE(w.window.rect().contains(box)) << box.left() << ".." << box.right();
    }
}

TEST(TabStrip, SettingTheSelectedTabAgainSignalsNothing)
{
    StripWindow w(800);
    QSignalSpy changed(w.strip, &TabStrip::currentChanged);
    // The first tab is already selected in a new strip, and 9 and -1 are out of range; all three
    // calls must be ignored without a signal.
    w.strip->setCurrentIndex(0);
    w.strip->setCurrentIndex(9);
    w.strip->setCurrentIndex(-1);
    EXPECT_EQ(changed.count(), 0);
    w.strip->tabButton(3)->click();
    w.strip->tabButton(3)->click(); // a second click keeps it selected
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(w.strip->tabButton(3)->isChecked());
}
