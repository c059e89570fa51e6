// One QApplication for the runner, themed like the application, so the chart
// views and sheets are tested as they are shown.

#include "tests/support/widget_app_environment.h"

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        "velari_screens_drawing_tests", velari::testing::WidgetAppEnvironment::Look::themed));

} // namespace
