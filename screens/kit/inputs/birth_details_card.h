#pragma once

#include "app/executor/engine_executor.h"
#include "app/places/birth_offset.h"
#include "app/places/place.h"
#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velari::screens {

class CitySearchField;
class ErrorCard;

// How one birth-details card is set up by the screen that shows it.
struct BirthDetailsCardOptions {
    QString label; // the card's title ("Person A"); empty: no title
    QString role; // a line under the title ("Bride"); empty: none
    QString fallbackName = QStringLiteral("Guest"); // the name when none is typed
    QColor accentColor { 0xE6, 0x51, 0x00 };
    // With a place: date, time and place are asked and a profile is reported
    // only once a place is chosen. Without: only the date; the profile then
    // stands at 12:00 at 0°, 0° and is reported at once.
    bool requiresPlace = true;
    // Saved kundlis offered as "Prefill from saved kundli" (with a place only).
    std::vector<app::KundliProfile> prefill;
    std::optional<app::KundliProfile> initialProfile;
    QDate lastDate; // the last selectable date; invalid: today
    bool use24HourTime = false;
    // The city list (run on the file lane); its first city is the default
    // place. Default: the offline city list.
    std::function<std::vector<app::Place>()> loadCities;
    // The place of a saved kundli by its label and coordinates, or none (run
    // on the file lane). Default: the offline place look-up.
    std::function<std::optional<app::Place>(const app::KundliProfile&)> findPlace;
};

// The card that turns one person's birth details into a temporary profile
// without saving a kundli. It starts with 15 June 1995, 10:30 and UTC+5:30,
// loads the city list itself and takes its first city, then reports a full
// profile (or none while it has no place) after every change. Every profile
// it reports carries the one id made when the card was created. A saved
// kundli (the initial profile or a prefill) is reported with its own birth
// data: its seconds until another time is picked, its coordinates, altitude,
// place label and offset until another place is chosen, whether or not the
// city list knows its place. Hiding the card keeps everything it holds.
class BirthDetailsCard : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const std::optional<app::KundliProfile>&)>;

    // services: the file lane that loads the places and the clock of
    // "today" and of a profile's creation time.
    BirthDetailsCard(const ScreenServices& services, BirthDetailsCardOptions options,
        OnChanged onChanged, QWidget* parent = nullptr);
    ~BirthDetailsCard() override;

    static inline const QDate FirstDate { 1800, 1, 1 };
    static inline const QDate DefaultDate { 1995, 6, 15 };
    static inline const QTime DefaultTime { 10, 30 };
    static constexpr int DefaultOffsetMinutes = 330;

    // The profile the fields give now (none while a place is needed and missing).
    [[nodiscard]] std::optional<app::KundliProfile> currentProfile() const;
    [[nodiscard]] const std::string& cardId() const { return m_cardId; }
    [[nodiscard]] QDate birthDate() const { return m_date; }
    [[nodiscard]] QTime birthTime() const { return m_time; }
    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    // The offset the card reports: none for a saved kundli left to the estimate.
    [[nodiscard]] std::optional<int> utcOffsetMinutes() const { return m_offsetMinutes; }
    [[nodiscard]] bool isLoadingPlaces() const { return m_loading; }
    [[nodiscard]] std::optional<std::string> selectedProfileId() const { return m_selectedId; }
    [[nodiscard]] QDate firstDate() const { return FirstDate; }
    [[nodiscard]] QDate lastDate() const;

    // What a pick in the pickers does; a date outside first .. last is refused.
    bool setBirthDate(const QDate& date);
    void setBirthTime(const QTime& time);
    // What choosing a suggestion of the place field does; none (the field
    // cleared) changes nothing.
    void choosePlace(const std::optional<app::Place>& place);
    // What choosing an entry of the prefill list does (none: "Manual entry").
    void choosePrefill(const std::optional<std::string>& profileId);
    // Loads the city list again (the "Retry" of a failed load).
    void reloadPlaces();

    [[nodiscard]] QLineEdit* nameEdit() const { return m_nameEdit; }
    [[nodiscard]] CitySearchField* placeField() const { return m_placeField; }
    [[nodiscard]] ErrorCard* placeErrorCard() const { return m_placeError; }
    [[nodiscard]] QComboBox* prefillBox() const { return m_prefillBox; }
    [[nodiscard]] QLabel* dateText() const { return m_dateText; }
    [[nodiscard]] QLabel* timeText() const { return m_timeText; }
    [[nodiscard]] QLabel* offsetLabel() const { return m_offsetLabel; }
    [[nodiscard]] QLabel* roleLabel() const { return m_roleLabel; }
    // Shown when the birth time at the chosen place was repeated (clocks
    // back: "First" / "Second") or skipped (clocks forward); while it is
    // unanswered or skipped, no profile is reported.
    [[nodiscard]] QWidget* offsetQuestion() const { return m_offsetQuestion; }
    [[nodiscard]] QLabel* offsetQuestionText() const { return m_offsetQuestionText; }
    [[nodiscard]] QPushButton* firstOffsetButton() const { return m_firstOffsetButton; }
    [[nodiscard]] QPushButton* laterOffsetButton() const { return m_laterOffsetButton; }
    // What the question's buttons do: true for the first of the repeated hour.
    void chooseRepeatedOffset(bool first);

private:
    struct PlaceStart {
        app::Place first;
        std::optional<app::Place> initial; // the initial profile's place, when found
    };
    // A saved kundli's own place, reported until another place is chosen.
    struct KundliPlace {
        double latitude = 0;
        double longitude = 0;
        double altitude = 0;
        std::string label;
    };

    void buildUi();
    void loadPlaces();
    void applyPlaces(const PlaceStart& start);
    void failPlaces(const std::exception_ptr& error);
    void prefillFrom(const app::KundliProfile& profile);
    void refreshPlaceOffset();
    void refreshOffsetQuestion();
    [[nodiscard]] bool isOffsetUnresolved() const;
    void setPlace(const std::optional<app::Place>& place);
    void refreshTexts();
    void report();
    void pickDate();
    void pickTime();

    ScreenServices m_services;
    BirthDetailsCardOptions m_options;
    OnChanged m_onChanged;
    std::string m_cardId;
    QDate m_date = DefaultDate;
    QTime m_time = DefaultTime;
    int m_seconds = 0; // a saved kundli's; a picked time has none
    std::optional<app::Place> m_place; // the place the field shows
    std::optional<KundliPlace> m_kundliPlace;
    std::optional<int> m_offsetMinutes = DefaultOffsetMinutes;
    std::optional<app::BirthOffset> m_birthOffset; // the chosen place's reading of the birth time
    std::optional<bool> m_repeatedChoice; // for a repeated hour: true for the first
    bool m_loading = true;
    std::optional<std::string> m_selectedId;
    app::LatestRequest m_placesRequest;
    app::LatestRequest m_prefillRequest;

    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_prefillBox = nullptr;
    QLabel* m_roleLabel = nullptr;
    QLabel* m_dateText = nullptr;
    QLabel* m_timeText = nullptr;
    QStackedWidget* m_placeStack = nullptr; // progress, error, field
    ErrorCard* m_placeError = nullptr;
    CitySearchField* m_placeField = nullptr;
    QLabel* m_offsetLabel = nullptr;
    QWidget* m_offsetQuestion = nullptr;
    QLabel* m_offsetQuestionText = nullptr;
    QPushButton* m_firstOffsetButton = nullptr;
    QPushButton* m_laterOffsetButton = nullptr;
};

// "15 Jun 1995": the app's date form.
[[nodiscard]] QString birthDetailsDateText(const QDate& date);

} // namespace velari::screens
