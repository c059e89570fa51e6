#pragma once

// Shared by the tests of the forecast, Insights and Lal Kitab pages: an app
// controller on a temporary store, and engine services that start, that are
// yet to start, and whose start fails.

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/screens/chart/dasha/dasha_test_support.h"
#include "tests/support/temporary_controller.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace velari::screens::testing {

class ControllerOnTempStore {
public:
    ControllerOnTempStore() { m_controller = velari::test::temporaryController(m_dir.path()); }
    [[nodiscard]] app::AppController& controller() { return *m_controller; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<app::AppController> m_controller;
};

// A new service each call, not started: the first job that needs it starts it.
inline std::unique_ptr<app::JyotishService> unstartedService()
{
    return std::make_unique<app::JyotishService>(
        std::make_unique<engine::Jyotish>(), dashaTestFolders());
}

// A service whose start fails: no ephemeris files anywhere.
inline std::unique_ptr<app::JyotishService> failingService()
{
    app::EphemerisFolders folders;
    folders.executableDir = "/nonexistent/velari";
    folders.documentsDir
        = []() -> std::filesystem::path { throw std::runtime_error("no documents folder"); };
    return std::make_unique<app::JyotishService>(std::make_unique<engine::Jyotish>(), folders);
}

} // namespace velari::screens::testing
