#include "shell/navigation_menu.h"

#include "screens/kit/theme/focus_ring.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/focus_ring_pixels.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velari::shell {
namespace {

    using velari::test::ringPixels;
    using velari::test::ringPixelsNearEdge;

    // The drawer's entries are painted buttons: Tab moves between them, the
    // focused one shows the theme's ring, and Return, Enter or Space choose it.
    TEST(NavigationMenu, EntriesTakeTheFocusShowTheRingAndChooseFromTheKeyboard)
    {
        NavigationMenu menu(2);
        menu.resize(300, 900);
        menu.show();
        QApplication::setActiveWindow(&menu);
        testing::settle();
        NavigationMenuEntry* first = menu.newKundliEntry();
        NavigationMenuEntry* home = menu.tabEntry(0);
        ASSERT_NE(home, nullptr);
        first->setFocus(Qt::TabFocusReason);
        testing::settle();
        const QImage before = home->grab().toImage();
        QTest::keyClick(first, Qt::Key_Tab);
        testing::settle();
        ASSERT_TRUE(home->hasFocus());
        const QImage after = home->grab().toImage();
        // The ring follows the entry's rounded box, 8 in from the sides.
        EXPECT_EQ(ringPixelsNearEdge(before, 12), 0);
        EXPECT_GT(ringPixelsNearEdge(after, 12), after.width() + after.height());

        int chosen = 0;
        QObject::connect(&menu, &NavigationMenu::tabRequested, [&](int index) {
            EXPECT_EQ(index, 0);
            ++chosen;
        });
        QTest::keyClick(home, Qt::Key_Return);
        QTest::keyClick(home, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(home, Qt::Key_Space);
        EXPECT_EQ(chosen, 3);
    }

} // namespace
} // namespace velari::shell
