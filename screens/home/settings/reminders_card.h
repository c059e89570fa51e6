#pragma once

#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/newest_loader.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace velari::app {
class AppController;
class JyotishService;
class NotificationService;
} // namespace velari::app

namespace velari::screens {

class Router;
class SectionCard;
class SwitchTile;

inline constexpr const char* NotificationsUnavailableText
    = "Desktop notifications are not available on this system, so reminders cannot be shown.";

// The settings' "Notifications & reminders" card: the panchang reminders,
// the remedy tracker, Guru reminders and transit alerts. Turning the panchang
// reminders on schedules them first and stores the setting only once that
// worked; a failure, or a system without notifications, leaves it off and
// says why.
class RemindersCard : public QWidget {
    Q_OBJECT
public:
    // The router offers the heading's help button; cities: the default-city
    // list (none given: the bundled cities).
    RemindersCard(const ScreenServices& services, app::NotificationService& notifications,
        std::function<std::vector<app::Place>()> cities = {}, QWidget* parent = nullptr);

    [[nodiscard]] SectionCard* card() const { return m_card; }
    // In order: panchang, remedy tracker, Guru reminders, transit alerts.
    [[nodiscard]] const std::vector<SwitchTile*>& switches() const { return m_switches; }
    [[nodiscard]] bool isScheduling() const { return m_loader.isBusy(); }

    void onPanchangRemindersToggled(bool on);
    void onRemedyTrackerToggled(bool on);

private:
    void refresh();
    // True when the system can show notifications; else says so and keeps
    // the switches as stored.
    bool notificationsWork();
    void store(const std::function<void()>& change);

    app::AppController& m_controller;
    app::NotificationService& m_notifications;
    app::JyotishService& m_service;
    app::PlaceZones m_zones;
    std::function<std::vector<app::Place>()> m_cities;
    SectionCard* m_card = nullptr;
    std::vector<SwitchTile*> m_switches;
    NewestLoader m_loader;
    bool m_shownCalendar = false;
    bool m_shownRemedy = false;
};

} // namespace velari::screens
