#pragma once

#include "app/places/place.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/app_settings.h"
#include "engine/chart/vedic_chart.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velari::app {

class NotificationService;
class ReminderScheduler;
class StorageRepository;

// The running Vimshottari chain, Mahadasha first: "Maha", its lord, its end.
struct DashaChainRow {
    std::string level;
    std::string lord;
    QDateTime end;
};

// A kundli's chart as the chat holds it, with its clock.
struct ReminderChartContext {
    CastKundli kundli;
    std::vector<DashaChainRow> dashaRows;
};

// What the chat's quick actions work with: its copy of the settings, its
// selected kundli and the way to that kundli's chart.
struct ReminderActionContext {
    AppSettings settings;
    std::optional<KundliProfile> kundli;
    std::function<std::optional<ReminderChartContext>()> chartContext;
    NotificationService* notifications = nullptr;
    ReminderScheduler* scheduler = nullptr;
    StorageRepository* storage = nullptr; // none: the remedy log is not kept
    std::function<std::vector<Place>()> cities;
    std::optional<std::string> defaultCity;
    // The places' zones, for the city's and the kundli's clocks; none: the
    // actions that need a clock fail.
    const PlaceZones* zones = nullptr;
};

// The exact action texts of the quick actions.
namespace reminder_action {
    inline constexpr const char* saturnSign = "Alert me when Saturn changes sign";
    inline constexpr const char* jupiterSeventh = "Alert me when Jupiter enters my 7th house";
    inline constexpr const char* remedyDone = "Mark today's remedy done";
    inline constexpr const char* remedyDaily = "Remind me for remedies daily";
    inline constexpr const char* ekadashi = "Remind me before Ekadashi";
    inline constexpr const char* dashaChange = "Remind me when dasha changes";
} // namespace reminder_action

// Each answers the chat's reply, in the interpretation language of the
// context's settings (English, Hindi or both); an action it does not know
// gives "". Failures of the engine or the store propagate.
[[nodiscard]] std::string transitAlertAction(
    const ReminderActionContext& context, const std::string& action);
[[nodiscard]] std::string remedyAction(
    const ReminderActionContext& context, const std::string& action);
[[nodiscard]] std::string reminderAction(
    const ReminderActionContext& context, const std::string& action);

// The place a default city names in a list, else the list's first; none for
// an empty list.
[[nodiscard]] std::optional<Place> reminderPlace(
    const std::vector<Place>& cities, const std::optional<std::string>& defaultCity);

} // namespace velari::app
