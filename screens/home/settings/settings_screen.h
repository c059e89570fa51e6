#pragma once

#include "app/places/place.h"
#include "app/settings/app_settings.h"
#include "app/settings/chart_preferences.h"
#include "screens/home/settings/settings_options.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class KundliListRow;
class Router;
class SavedKundlisPending;
class SectionCard;
class SegmentedButton;
class SwitchTile;

// The "Settings" tab: one scrolling page of cards that change every display
// setting, the chart preferences, the chart style and the default city,
// export and import kundlis, reset defaults and reach the saved kundlis.
// It keeps no copy of any setting: every change goes to the controller, and
// every control shows the controller's value again when it notifies.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    // The router opens the saved kundlis, the Prashna tool and the
    // "Kundli" tab (shell tab 2).
    explicit SettingsScreen(const ScreenServices& services, QWidget* parent = nullptr);

    // The places other sections fill: the about section under the header,
    // the help and guides card first among the cards, and the reminders card
    // between "Date & time" and "Default location". Each takes ownership.
    void setAboutSection(QWidget* section);
    void setHelpSection(QWidget* section);
    void setRemindersSection(QWidget* section);

    // The city list for the default city; the screen loads the bundled
    // cities itself, tests may give their own.
    void setCities(std::vector<app::Place> cities);

    [[nodiscard]] std::vector<SectionCard*> cards() const;
    [[nodiscard]] SectionCard* card(const QString& title) const;
    [[nodiscard]] std::vector<KundliListRow*> savedRows() const { return m_savedRows; }
    [[nodiscard]] QPushButton* exportAllButton() const { return m_exportButton; }
    [[nodiscard]] QPushButton* importButton() const { return m_importButton; }
    // The saved kundlis' loading state (or failed read with "Retry") in the
    // "Saved kundlis" card until they arrive, else nullptr.
    [[nodiscard]] QWidget* savedKundlisLoadingState() const;

private:
    void buildUi();
    void refresh();
    void loadSettingsCities();
    // Runs a change through the controller; a failed write is reported and
    // the controls show the stored values again.
    void apply(const std::function<void()>& change);
    void rebuildSavedKundlis();
    void fillSlot(QWidget* slot, QWidget* section);

    SwitchTile* addDisplaySwitch(SectionCard* card, const QString& title, const QString& subtitle,
        bool app::AppSettings::*field);
    template <class Value>
    void addDisplayDropdown(
        SectionCard* card, const QString& label, Value app::AppSettings::*field);
    template <class Value>
    void addPreferenceDropdown(SectionCard* card, const QString& label,
        std::vector<SettingOption<Value>> options, Value app::ChartPreferences::*field);
    SectionCard* addCard(const QString& title, const QString& subtitle, char16_t icon,
        const QString& helpKey = QString());
    void buildChartDisplayCard();
    void buildReportsCard();
    void buildDateTimeCard();
    void buildLocationCard();
    void buildCalculationCard();
    void buildDataCard();
    void buildPrashnaCard();
    void buildSavedKundlisCard();

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    std::vector<app::Place> m_cities;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_aboutSlot = nullptr;
    QWidget* m_helpSlot = nullptr;
    QWidget* m_remindersSlot = nullptr;
    QWidget* m_locationSlot = nullptr;
    std::vector<SectionCard*> m_cards;
    std::vector<std::function<void()>> m_refreshers;
    std::function<void()> m_locationRefresher; // the current location card's

    QPushButton* m_exportButton = nullptr;
    QPushButton* m_importButton = nullptr;
    SectionCard* m_savedCard = nullptr;
    QWidget* m_savedBody = nullptr;
    std::vector<KundliListRow*> m_savedRows;
    // The saved kundlis' loading state or failed read while they are not in.
    SavedKundlisPending* m_savedPending = nullptr; // while the saved kundlis are not in
};

} // namespace velari::screens
