// One QApplication for the runner.
#include "tests/support/widget_app_environment.h"

#include <gtest/gtest.h>

#include <cerrno> // program_invocation_short_name: the runner's own name

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        program_invocation_short_name, velari::testing::WidgetAppEnvironment::Look::plain));

} // namespace
