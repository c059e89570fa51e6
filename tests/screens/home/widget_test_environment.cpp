#include "tests/screens/home/widget_test_environment.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/home/theme/apply_theme.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// One QApplication for the runner, themed like the application.
class WidgetEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        static int argc = 1;
        static char name[] = "velari_screens_home_tests";
        static char* argv[] = { name, nullptr };
        m_app = new QApplication(argc, argv);
        velari::app::registerAppFonts(QDir(VELARI_TEST_ASSETS_DIR).filePath("fonts"));
        velari::screens::applyAppTheme(*m_app, velari::app::fullTheme());
    }

private:
    QApplication* m_app = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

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
