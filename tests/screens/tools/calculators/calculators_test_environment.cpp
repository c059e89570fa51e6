// One themed QApplication for the calculator screens tests.

#include "tests/support/widget_app_environment.h"

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        "velari_screens_calculators_tests", velari::testing::WidgetAppEnvironment::Look::themed));

} // namespace
