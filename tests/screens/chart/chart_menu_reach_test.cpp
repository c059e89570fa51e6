// The tools of the narrow window's navigation menu are reached from the chart
// screen as well, in a wide window that has no such menu: its overflow menu
// opens each of them, by the keyboard and by the mouse.
#include "screens/chart/chart_result_screen.h"

#include "app/controller/app_controller.h"
#include "screens/kit/navigation/router.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    struct MenuReachCase {
        const char* label;
        const char* route; // the route the fake router records
        const char* id; // its tool id, empty for a kundli page
    };
    constexpr MenuReachCase MenuReachCases[] = {
        { "Help & Guides", "tool", tool_id::helpGuides },
        { "Calculators", "tool", tool_id::calculators },
        { "Prashna (Horary)", "tool", tool_id::prashna },
        { "Numerology", "tool", tool_id::numerology },
        { "Lal Kitab", "lal_kitab", "" },
    };

    struct ChartMenuReach : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        test::TestScreenServices services { *app, test::sharedTestAssetsService(), router };
        std::unique_ptr<ChartResultScreen> screen;

        ChartMenuReach()
        {
            for (const char* tool : { tool_id::helpGuides, tool_id::calculators, tool_id::prashna,
                     tool_id::numerology })
                router.tools.insert(QString::fromLatin1(tool));
            app->saveProfile(testing::india());
            screen = std::make_unique<ChartResultScreen>(services, testing::india());
        }
        ~ChartMenuReach() override
        {
            screen.reset();
            testing::settle();
        }

        // The menu the overflow button opened, once it shows.
        static QMenu* openedMenu()
        {
            QMenu* menu = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&menu] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            }));
            return menu;
        }

        static QAction* entry(QMenu* menu, const QString& label)
        {
            for (QAction* action : menu->actions())
                if (action->text() == label) return action;
            return nullptr;
        }
    };

    TEST_F(ChartMenuReach, EachToolOpensFromTheOverflowMenuByKeyAndByMouse)
    {
        for (const int width : { 900, 1400 }) {
            SCOPED_TRACE(width);
            screen->resize(width, 900);
            screen->show();
            QApplication::setActiveWindow(screen.get());
            testing::settle();
            ASSERT_TRUE(screen->chart().has_value());
            QToolButton* more = screen->overflowButton();
            for (const MenuReachCase& c : MenuReachCases) {
                SCOPED_TRACE(c.label);
                // Keyboard: the button takes the focus, Space opens the menu,
                // the arrows reach the entry and Return chooses it.
                router.routes.clear();
                more->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(more->focusPolicy() & Qt::TabFocus);
                QTest::keyClick(more, Qt::Key_Space);
                QMenu* menu = openedMenu();
                ASSERT_NE(menu, nullptr);
                QAction* wanted = entry(menu, QString::fromUtf8(c.label));
                ASSERT_NE(wanted, nullptr);
                ASSERT_TRUE(wanted->isEnabled());
                for (int step = 0; step < menu->actions().size() && menu->activeAction() != wanted;
                     ++step)
                    QTest::keyClick(menu, Qt::Key_Down);
                ASSERT_EQ(menu->activeAction(), wanted);
                QTest::keyClick(menu, Qt::Key_Return);
                QCoreApplication::processEvents();
                ASSERT_TRUE(router.lastRoute().has_value());
                EXPECT_EQ(router.lastRoute()->name, c.route);
                EXPECT_EQ(router.lastRoute()->id, QString::fromLatin1(c.id));

                // Mouse: a click on the button, then on the entry.
                router.routes.clear();
                QTest::mouseClick(more, Qt::LeftButton);
                menu = openedMenu();
                ASSERT_NE(menu, nullptr);
                wanted = entry(menu, QString::fromUtf8(c.label));
                ASSERT_NE(wanted, nullptr);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
                QCoreApplication::processEvents();
                ASSERT_TRUE(router.lastRoute().has_value());
                EXPECT_EQ(router.lastRoute()->name, c.route);
            }
        }
    }

} // namespace
} // namespace velari::screens
