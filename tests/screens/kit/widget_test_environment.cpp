#include "tests/screens/kit/widget_test_environment.h"

#include "tests/support/widget_app_environment.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno> // program_invocation_short_name: the runner's own name

namespace {

// Every widget runner that links this file gets one themed QApplication.
const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        program_invocation_short_name, velari::testing::WidgetAppEnvironment::Look::themed));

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
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace velari::screens::testing
