#pragma once

#include "app/profile/cast_kundli.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <utility>

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class Router;

// What a page reading one kundli holds for its whole life (the Daily
// Forecast, the Insights, the Analysis hub): the services (the controller
// whose settings and language it follows, the engine service and lane it
// loads through, the router of its help buttons and links, the clock of its
// "today"), and the cast kundli: its chart, the preferences it was cast
// with and its clock, from which every date the page shows is read.
class KundliReadingPage : public QWidget {
public:
    [[nodiscard]] const app::CastKundli& cast() const { return m_cast; }

protected:
    KundliReadingPage(const ScreenServices& services, app::CastKundli cast, QWidget* parent)
        : QWidget(parent)
        , m_services(services)
        , m_controller(services.controller)
        , m_service(services.engine)
        , m_router(&services.router)
        , m_cast(std::move(cast))
    {
    }

    ScreenServices m_services;
    app::AppController& m_controller;
    app::JyotishService& m_service;
    Router* m_router;
    const app::CastKundli m_cast;
    // Views of the cast kundli, never copies of their own.
    const app::KundliProfile& m_profile = m_cast.profile;
    const engine::VedicChart& m_chart = m_cast.chart;
};

} // namespace velari::screens
