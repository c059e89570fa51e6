#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"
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
// "today"), and the kundli with its computed chart.
class KundliReadingPage : public QWidget {
protected:
    KundliReadingPage(const ScreenServices& services, app::KundliProfile profile,
        engine::VedicChart chart, QWidget* parent)
        : QWidget(parent)
        , m_services(services)
        , m_controller(services.controller)
        , m_service(services.engine)
        , m_router(&services.router)
        , m_profile(std::move(profile))
        , m_chart(std::move(chart))
    {
    }

    ScreenServices m_services;
    app::AppController& m_controller;
    app::JyotishService& m_service;
    Router* m_router;
    app::KundliProfile m_profile;
    engine::VedicChart m_chart;
};

} // namespace velari::screens
