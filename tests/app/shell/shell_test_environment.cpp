/*
 * Gives the test runner one QApplication, created before the first test runs, on the offscreen
 * platform unless QT_QPA_PLATFORM already names another.
 */
#include "app/theme/app_fonts.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// One QApplication for the runner.
class ShellEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps using argc and argv after construction, so both are static.
        static int argc = 1;
        static char name[] = "velari_app_shell_tests";
        static char* argv[] = { name, nullptr };
        m_app = new QApplication(argc, argv);
    }

private:
    QApplication* m_app = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace
