// One QGuiApplication for the reports runner, offscreen, with the
// application's fonts registered from the build's assets.

#include "app/theme/app_fonts.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class ReportTestEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velari_reports_tests";
        static char* argv[] = { name, nullptr };
        m_app = new QGuiApplication(argc, argv);
        velari::app::registerAppFonts(QDir(velari::test::testAssetsDir()).filePath("fonts"));
    }

private:
    QGuiApplication* m_app = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ReportTestEnvironment);

} // namespace
