#include "screens/kit/navigation/page_navigator.h"
#include "tests/support/fake_router.h"

#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "tests/support/window_keys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;

TEST(StackPageNavigator, PushShowsOnTopAndPopClosesThePageAndAllAboveIt)
{
    QStackedWidget stack;
    auto* root = new QLabel("root");
    stack.addWidget(root);
    StackPageNavigator navigator(stack);
    EXPECT_EQ(navigator.topPage(), nullptr);

    QPointer<QWidget> wizard = new QLabel("wizard");
    QPointer<QWidget> chart = new QLabel("chart");
    navigator.pushPage(wizard);
    navigator.pushPage(chart);
    EXPECT_EQ(stack.currentWidget(), chart.data());
    EXPECT_EQ(navigator.depth(), 2);

    navigator.popPage(chart);
    EXPECT_EQ(stack.currentWidget(), wizard.data());
    navigator.pushPage(chart = new QLabel("chart again"));
    navigator.popPage(wizard);
    EXPECT_EQ(stack.currentWidget(), root);
    EXPECT_EQ(navigator.depth(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());
    EXPECT_TRUE(chart.isNull());

    navigator.popPage(root); // not a pushed page: nothing happens
    EXPECT_EQ(stack.currentWidget(), root);
}

// A pushed page opens with the keyboard on its first own control, before
// its app bar's back button; a page that focused a field itself keeps it.
TEST(StackPageNavigator, APushedPageOpensWithFocusOnItsFirstControl)
{
    QStackedWidget stack;
    stack.addWidget(new QLabel("root"));
    StackPageNavigator navigator(stack);
    stack.resize(800, 600);
    stack.show();
    QApplication::setActiveWindow(&stack);

    auto* page = new AppPageScaffold;
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->addWidget(new QToolButton);
    page->setAppBar(bar);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* hidden = new QLineEdit;
    hidden->hide();
    column->addWidget(hidden);
    auto* field = new QLineEdit;
    column->addWidget(field);
    column->addWidget(new QPushButton("Calculate"));
    page->setBody(body);
    navigator.pushPage(page);
    EXPECT_EQ(QApplication::focusWidget(), field);

    auto* second = new QWidget;
    auto* rows = new QVBoxLayout(second);
    rows->addWidget(new QPushButton("First"));
    auto* chosen = new QLineEdit;
    rows->addWidget(chosen);
    // The page focuses its own field as it is shown.
    struct Chooser : QObject {
        QLineEdit* edit;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show) edit->setFocus();
            return false;
        }
    } chooser;
    chooser.edit = chosen;
    second->installEventFilter(&chooser);
    navigator.pushPage(second);
    EXPECT_EQ(QApplication::focusWidget(), chosen);
    second->removeEventFilter(&chooser);
}

// Switching pages hands the keys to the new page's first stop, its back
// arrow, when the page that had them goes out of view. A page whose
// controls are all there when it is pushed still opens on its first own
// control.
TEST(StackPageNavigator, APageBuiltWholeOpensOnItsFirstControlWhenTheOpenerHadTheKeys)
{
    QStackedWidget stack;
    auto* opener = new QLineEdit;
    stack.addWidget(opener);
    StackPageNavigator navigator(stack);
    stack.resize(800, 600);
    ASSERT_TRUE(velari::test::activateWindow(stack));
    opener->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), opener);

    auto* page = new AppPageScaffold;
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    auto* back = new QToolButton;
    back->setFocusPolicy(Qt::TabFocus);
    barRow->addWidget(back);
    page->setAppBar(bar);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* field = new QLineEdit;
    column->addWidget(field);
    page->setBody(body);
    navigator.pushPage(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
    navigator.popPage(page);
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

// A pushed page whose content arrives after the push (a page that loads)
// rests on its back arrow, the only control it has; its first own control
// takes the keys when it shows, unless the user moved them meanwhile. Esc
// goes back throughout, through the window's keys.
TEST(StackPageNavigator, ContentArrivingAfterThePushTakesTheFocusFromTheAppBar)
{
    for (const bool userMoved : { false, true }) {
        SCOPED_TRACE(userMoved);
        QStackedWidget stack;
        stack.addWidget(new QLabel("root"));
        StackPageNavigator navigator(stack);
        stack.resize(800, 600);
        ASSERT_TRUE(velari::test::activateWindow(stack));

        auto* page = new AppPageScaffold;
        auto* bar = new QWidget;
        auto* barRow = new QHBoxLayout(bar);
        auto* back = new QToolButton;
        back->setToolTip("Back");
        barRow->addWidget(back);
        auto* help = new QToolButton;
        barRow->addWidget(help);
        page->setAppBar(bar);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        page->setBody(body);
        addBackShortcutsFromAppBar(page, bar);
        QObject::connect(
            back, &QToolButton::clicked, [&navigator, page] { navigator.popPage(page); });
        navigator.pushPage(page);
        EXPECT_EQ(QApplication::focusWidget(), back);
        if (userMoved) velari::test::keyIntoWindow(stack, Qt::Key_Tab);
        QWidget* before = QApplication::focusWidget();

        // The content, as a load delivers it.
        auto* field = new QLineEdit;
        column->addWidget(field);
        field->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), userMoved ? before : field);
        EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));

        velari::test::keyIntoWindow(stack, Qt::Key_Escape);
        EXPECT_EQ(navigator.depth(), 0);
    }
}

TEST(Router, HeadingsGetTheirHelpButtonFromTheRouterOfTheirStack)
{
    velari::screens::testing::FakeRouter router;
    router.helpButtonFor = [](const QString& key, QWidget* parent) -> QWidget* {
        return key == "bindu" ? new QLabel("?", parent) : nullptr;
    };
    QStackedWidget stack;
    auto* page = new QWidget;
    auto* sheet = new QWidget(page);
    stack.addWidget(page);
    EXPECT_EQ(routerOf(sheet), nullptr);
    markRouterOf(stack, &router);
    EXPECT_EQ(routerOf(sheet), &router);

    EXPECT_EQ(createHelpButton(nullptr, "bindu", sheet), nullptr);
    EXPECT_EQ(createHelpButton(&router, "", sheet), nullptr);
    EXPECT_EQ(createHelpButton(&router, "nothing", sheet), nullptr);
    EXPECT_NE(createHelpButton(routerOf(sheet), "bindu", sheet), nullptr);
}
