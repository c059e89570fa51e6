#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"

#include <QWidget>

#include <utility>

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class Router;

// What a page reading one kundli holds for its whole life (the Daily
// Forecast, the Insights, the Analysis hub): the controller whose settings
// and language it follows, the engine service it loads through, the router of
// its help buttons and links (none in tests of the pages that allow it), and
// the kundli with its computed chart.
class KundliReadingPage : public QWidget {
protected:
    KundliReadingPage(app::AppController& controller, app::JyotishService& service, Router* router,
        app::KundliProfile profile, engine::VedicChart chart, QWidget* parent)
        : QWidget(parent)
        , m_controller(controller)
        , m_service(service)
        , m_router(router)
        , m_profile(std::move(profile))
        , m_chart(std::move(chart))
    {
    }

    app::AppController& m_controller;
    app::JyotishService& m_service;
    Router* m_router;
    app::KundliProfile m_profile;
    engine::VedicChart m_chart;
};

} // namespace velari::screens
