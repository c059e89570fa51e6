#pragma once

// The state behind KundliWizardPage, shared by its two source files (the
// layout and the behaviour). Not for use outside the wizard.

#include "app/controller/app_controller.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/places/place.h"
#include "app/places/time_zone.h"
#include "app/profile/kundli_profile.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/home/wizard/wizard_inputs.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/newest_loader.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace velari::engine {
class VedicChart;
}

namespace velari::screens {

class AppPageScaffold;
class CitySearchField;
class ErrorCard;
class FormField;
class LoadingCard;
class PickerRow;
class ToggleSwitch;
class WizardStepHeader;

inline constexpr int WizardContentMaxWidth = 720;
inline constexpr int DefaultOffsetMinutes = 345; // Kathmandu, the default coordinates' own

// What the start reads from the place lists, off the UI thread.
struct StartData {
    std::optional<app::Place> firstCity;
    std::string caption;
    std::optional<app::Place> editedPlace;
};

class KundliWizardState {
public:
    KundliWizardState(KundliWizardPage& page, const ScreenServices& services,
        std::optional<app::KundliProfile> editing)
        : page(page)
        , services(services)
        , controller(services.controller)
        , router(services.router)
        , editing(std::move(editing))
    {
    }

    void buildUi();
    QWidget* buildNameStep();
    QWidget* buildTimeStep();
    QWidget* buildPlaceStep();
    void startLoad();
    void fillFromProfile(const app::KundliProfile& profile);
    void applyStart(const StartData& data);
    void failStart();
    void buildCityField();

    void goToNextStep();
    void goToPreviousStep();
    void showStep(int index);
    void focusStep();
    void slideIn(QWidget* stepPage, bool forward);
    bool validateTimeStep();
    bool validatePlaceStep();
    void submit();
    void finishSubmit(const app::KundliProfile& profile, const engine::VedicChart& chart);
    void openCreatedKundli(const app::KundliProfile& profile, const engine::VedicChart& chart);
    void closePage();
    // Leaving through the app bar: asks first when anything typed would be lost.
    void leavePage();
    [[nodiscard]] bool hasTypedText() const;
    // The Back keys: one step back, or on the first step leaving as the app bar does.
    bool backOneStep();

    void setBusy(bool value);
    void setError(const std::optional<QString>& message);
    void refreshButtons();
    void refreshPlaceMode();
    void refreshTimeText();
    // The offset and its field; `estimated` says whether the form estimated
    // it (else the user typed it, or the edited kundli stored it).
    void setOffset(int minutes, bool estimated);
    void showOffsetReading(int minutes, bool estimated);
    // The offset of the birth place's zone at the birth's date and time,
    // unless the user typed one or the edited kundli stored one.
    void estimateOffset();
    void showOffsetEstimate();
    void chooseRepeatedOffset(bool first);
    [[nodiscard]] engine::CivilDateTime birthWallClock() const;
    [[nodiscard]] std::optional<QString> offsetRefusal() const;
    void choosePlace(const std::optional<app::Place>& place);
    void fillManualCoordinates(double latitude, double longitude);
    void manualSwitched(bool manual);
    void decimalCoordinatesEdited();
    [[nodiscard]] CoordinateInputs coordinateInputs() const;

    KundliWizardPage& page;
    ScreenServices services;
    app::AppController& controller;
    Router& router;
    std::optional<app::KundliProfile> editing;
    NewestLoader startRequest { page, services.engineLane };
    NewestLoader submitRequest { page, services.engineLane };

    int step = 0;
    bool busy = false;
    std::optional<QString> errorMessage;
    QDate birthDate { 2000, 1, 1 };
    QTime birthTime { 12, 0 };
    std::optional<app::Place> selectedPlace;
    bool placeChosenByUser = false; // an edit keeps the stored place unless this is set
    bool citiesReady = false;
    bool fillDone = false; // an edit may not be saved before its fill
    int utcOffsetMinutes = DefaultOffsetMinutes;
    bool offsetKept = false; // typed by the user, or stored with the edited kundli
    std::string offsetZone; // the zone of the last estimate; empty for none
    std::optional<app::LocalTimeInZone> offsetReading; // the birth time in that zone
    std::optional<bool> repeatedChoice; // for a time shown twice: true for the first
    // The kundli this wizard created: a second "Generate Kundli" updates it.
    std::optional<app::KundliProfile> created;
    bool closing = false;
    bool askingToDiscard = false;

    AppPageScaffold* scaffold = nullptr;
    WizardStepHeader* header = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* errorSlot = nullptr;
    ErrorCard* errorCard = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* primaryButton = nullptr;
    QPointer<LoadingCard> loading;
    QWidget* contentColumn = nullptr;
    QWidget* body = nullptr;

    QLineEdit* nameEdit = nullptr;
    QPlainTextEdit* notesEdit = nullptr;
    PickerRow* dateRow = nullptr;
    PickerRow* timeRow = nullptr;
    QLineEdit* secondsEdit = nullptr;
    FormField* secondsField = nullptr;
    ToggleSwitch* manualSwitch = nullptr;
    ToggleSwitch* dmsSwitch = nullptr;
    QStackedWidget* placeStack = nullptr; // 0 progress, 1 search
    QVBoxLayout* searchColumn = nullptr;
    CitySearchField* cityField = nullptr;
    QLabel* placesCaption = nullptr;
    QWidget* placeArea = nullptr;
    QWidget* manualArea = nullptr;
    QWidget* decimalArea = nullptr;
    QWidget* dmsArea = nullptr;
    QLineEdit* latitudeEdit = nullptr;
    QLineEdit* longitudeEdit = nullptr;
    QLineEdit* latDeg = nullptr;
    QLineEdit* latMin = nullptr;
    QLineEdit* latSec = nullptr;
    QLineEdit* lonDeg = nullptr;
    QLineEdit* lonMin = nullptr;
    QLineEdit* lonSec = nullptr;
    QLineEdit* offsetEdit = nullptr;
    FormField* offsetField = nullptr;
    QWidget* offsetQuestion = nullptr; // which of a time the clocks showed twice
    QLabel* offsetQuestionText = nullptr;
    QPushButton* firstOffsetButton = nullptr;
    QPushButton* laterOffsetButton = nullptr;
};

} // namespace velari::screens
