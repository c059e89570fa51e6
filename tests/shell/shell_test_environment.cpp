// One QApplication for the runner.
#include "tests/support/widget_app_environment.h"

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        VELARI_TEST_RUNNER, velari::testing::WidgetAppEnvironment::Look::plain));

} // namespace
