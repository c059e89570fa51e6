// One QApplication for the runner, themed like the application, so the chart
// views and sheets are tested as they are shown.

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/home/theme/apply_theme.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

class ChartWidgetEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velari_screens_chart_tests";
        static char* argv[] = { name, nullptr };
        m_app = new QApplication(argc, argv);
        velari::app::registerAppFonts(QDir(VELARI_TEST_ASSETS_DIR).filePath("fonts"));
        velari::screens::applyAppTheme(*m_app, velari::app::fullTheme());
    }

private:
    QApplication* m_app = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ChartWidgetEnvironment);

} // namespace
