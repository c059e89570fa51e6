#pragma once

// One QApplication for a widget test runner, offscreen unless the caller chose
// a platform, optionally with the application's fonts and full theme so that
// widgets are tested as they are shown.

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace velari::testing {

class WidgetAppEnvironment final : public ::testing::Environment {
public:
    enum class Look { plain, themed };

    WidgetAppEnvironment(const char* runnerName, Look look)
        : m_name(runnerName)
        , m_look(look)
    {
    }

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char* argv[] = { const_cast<char*>(m_name), nullptr };
        m_app = new QApplication(argc, argv);
        if (m_look == Look::themed) {
            app::registerAppFonts(QDir(test::testAssetsDir()).filePath("fonts"));
            screens::applyAppTheme(*m_app, app::fullTheme());
        }
    }

    // The application is kept to the process's end, so its own end never
    // waits for the logos' decodes: a decode still reading Qt's image
    // plugins as the process exits would crash it.
    void TearDown() override { screens::finishDecodingLogos(); }

private:
    const char* m_name;
    Look m_look;
    QApplication* m_app = nullptr;
};

} // namespace velari::testing
