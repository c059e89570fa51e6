#pragma once

#include "app/places/city_loader.h"
#include "app/places/place.h"
#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/tools/calculators/calculator_tool_screen.h"

#include <QDate>
#include <QTime>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace velari::screens {

class ErrorCard;
class LinearProgress;

// The birth details of a calculator: a name, a date and (for the birth-chart
// calculators) a time and a place from the city list, with a list of saved
// kundlis to fill them from. A kundli's own birth data is kept as it is: its
// coordinates, altitude, place label, offset and seconds are reported until
// the user picks another place (or time), whether or not its place is in the
// list. It reports none until a place is chosen, when one is required.
class CalculatorBirthCard : public QWidget {
    Q_OBJECT
public:
    // services: the file lane of the city list, the clock of "today".
    CalculatorBirthCard(const ScreenServices& services, const CalculatorInputOptions& options,
        CalculatorInputChanged onChanged, app::CityListSource cities = app::bundledCities(),
        QWidget* parent = nullptr);

    // As choosing in the fields does.
    void choosePlace(const app::Place& place);
    void chooseTime(const QTime& time);
    void chooseDate(const QDate& date);
    // "Manual entry" (none) or a saved kundli, by id.
    void choosePrefill(const std::optional<std::string>& profileId);
    void reloadPlaces();

    [[nodiscard]] std::optional<app::KundliProfile> profile() const;
    [[nodiscard]] bool placesLoading() const { return m_placesLoading; }
    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    [[nodiscard]] const std::optional<std::string>& selectedProfileId() const
    {
        return m_selectedProfileId;
    }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QTimeEdit* timeField() const { return m_time; }
    [[nodiscard]] QComboBox* placeField() const { return m_placeBox; }
    [[nodiscard]] QComboBox* prefillField() const { return m_prefillBox; }
    [[nodiscard]] ErrorCard* placesError() const { return m_placesError; }
    [[nodiscard]] QLabel* timezoneLabel() const { return m_timezone; }
    [[nodiscard]] const std::string& cardId() const { return m_cardId; }

private:
    // The kundli's own place, reported until another place is chosen.
    struct KundliPlace {
        double latitude = 0;
        double longitude = 0;
        double altitude = 0;
        std::string label;
    };

    void prefillFrom(const app::KundliProfile& kundli);
    void showPlace();
    void emitProfile();

    const app::Clock& m_wallClock;
    CalculatorInputOptions m_options;
    CalculatorInputChanged m_onChanged;
    app::CityLoader m_cities;
    std::string m_cardId;
    QDate m_date { 1995, 6, 15 };
    QTime m_clock { 10, 30 };
    int m_seconds = 0;
    int m_utcOffsetMinutes = 330;
    bool m_placesLoading = true;
    std::vector<app::Place> m_places;
    std::optional<app::Place> m_place;
    std::optional<KundliPlace> m_kundliPlace;
    std::optional<std::string> m_selectedProfileId;

    QLineEdit* m_name = nullptr;
    QDateEdit* m_dateEdit = nullptr;
    QTimeEdit* m_time = nullptr;
    QComboBox* m_placeBox = nullptr;
    QComboBox* m_prefillBox = nullptr;
    LinearProgress* m_progress = nullptr;
    ErrorCard* m_placesError = nullptr;
    QLabel* m_timezone = nullptr;
    QWidget* m_placeRow = nullptr;
};

} // namespace velari::screens
