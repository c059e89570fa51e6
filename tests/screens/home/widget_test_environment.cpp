/*
 * Starts the themed widget application for this test program and lends tests helpers that show a
 * window and drain its events.
 */
#include "tests/screens/home/widget_test_environment.h"

#include "tests/support/widget_app_environment.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new velari::testing::WidgetAppEnvironment("velari_screens_home_tests", velari::testing::WidgetAppEnvironment::Look::themed));

} // namespace

namespace velari::screens::testing {

void showAtWidth(QWidget* window, int width, int height)
{
    window->resize(width, height);
    window->show();
    processEvents();
}

void processEvents()
{
    // Handling one event can post another, so a single pass may leave work queued.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace velari::screens::testing
