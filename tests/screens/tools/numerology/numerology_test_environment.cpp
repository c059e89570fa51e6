// One themed QApplication for the numerology page tests.

#include "tests/support/widget_app_environment.h"

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new velari::testing::WidgetAppEnvironment(
        "velari_screens_numerology_tests", velari::testing::WidgetAppEnvironment::Look::themed));

} // namespace
