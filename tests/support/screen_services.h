#pragma once

// The services a screen test hands to the screens it builds, in place of the
// ones the shell builds: the test's controller, engine and router, the
// process's two lanes (which the tests wait on with waitForIdle), a clock
// that reads the system's time until the test sets it, and the test
// program's place zones.

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/kit/navigation/screen_services.h"
#include "tests/support/fake_router.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace velari::test {

class TestScreenServices {
public:
    // source: what the clock reads (none: the system's time).
    TestScreenServices(app::AppController& controller, app::JyotishService& engine,
        screens::Router& router, app::Clock::Source source = {})
        : m_source(std::move(source))
        , m_services { controller, engine, app::EngineExecutor::instance(),
            app::EngineExecutor::files(), router, m_clock, testPlaceZones() }
    {
    }
    TestScreenServices(const TestScreenServices&) = delete;
    TestScreenServices& operator=(const TestScreenServices&) = delete;

    [[nodiscard]] const screens::ScreenServices& services() const { return m_services; }
    // Passed as it is where a screen takes its services.
    operator const screens::ScreenServices&() const { return m_services; }
    [[nodiscard]] const app::Clock& clock() const { return m_clock; }

    // From now on the clock stands at instant; a later call moves it.
    void setNow(engine::Instant instant)
    {
        m_source = [instant] { return instant; };
    }
    // From now on the clock reads source.
    void follow(app::Clock::Source source) { m_source = std::move(source); }

private:
    app::Clock::Source m_source;
    app::Clock m_clock { [this] {
        return m_source ? m_source()
                        : std::chrono::time_point_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now());
    } };
    screens::ScreenServices m_services;
};

// For a widget that needs services but few of the test's own objects: a
// controller over a fresh temporary store, the given router or a recording
// one, and the given engine or one over the test assets that is not started
// (its texts say "still starting").
class OwnScreenServices {
public:
    explicit OwnScreenServices(app::Clock::Source source = {},
        app::JyotishService* engine = nullptr, screens::Router* router = nullptr)
        : m_controller(temporaryController(m_folder.path()))
        , m_ownEngine(engine != nullptr
                  ? nullptr
                  : std::make_unique<app::JyotishService>(
                      std::make_unique<engine::Jyotish>(), testAssetsEphemerisFolders()))
        , m_services(*m_controller, engine != nullptr ? *engine : *m_ownEngine,
              router != nullptr ? *router : m_router, std::move(source))
    {
    }

    [[nodiscard]] const screens::ScreenServices& services() const { return m_services; }
    // Passed as it is where a screen takes its services.
    operator const screens::ScreenServices&() const { return m_services; }
    [[nodiscard]] app::AppController& controller() const { return *m_controller; }
    [[nodiscard]] screens::testing::FakeRouter& router() { return m_router; }
    void setNow(engine::Instant instant) { m_services.setNow(instant); }
    void follow(app::Clock::Source source) { m_services.follow(std::move(source)); }

    ~OwnScreenServices()
    {
        // A job still on a lane may read the engine: it goes only once they are idle.
        app::EngineExecutor::instance().waitForIdle();
        app::EngineExecutor::files().waitForIdle();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<app::AppController> m_controller;
    std::unique_ptr<app::JyotishService> m_ownEngine;
    screens::testing::FakeRouter m_router;
    TestScreenServices m_services;
};

} // namespace velari::test
