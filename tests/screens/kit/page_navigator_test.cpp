#include "screens/kit/navigation/page_navigator.h"
#include "tests/support/fake_router.h"

#include <QApplication>
#include <QLabel>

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
