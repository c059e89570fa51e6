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
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <vector>

namespace velari::screens::testing {

class ControllerOnTempStore {
public:
    ControllerOnTempStore() { m_controller = velari::test::temporaryController(m_dir.path()); }
    [[nodiscard]] app::AppController& controller() { return *m_controller; }
    [[nodiscard]] FakeRouter& router() { return m_router; }

    // Services over this controller, the engine and the router, with a clock
    // that reads source (none: the system's); kept while the store lives.
    [[nodiscard]] velari::test::TestScreenServices& servicesFor(
        app::JyotishService& engine, app::Clock::Source source = {})
    {
        return *m_services.emplace_back(std::make_unique<velari::test::TestScreenServices>(
            *m_controller, engine, m_router, std::move(source)));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<app::AppController> m_controller;
    FakeRouter m_router;
    std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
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
