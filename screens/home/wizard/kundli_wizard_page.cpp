/*
 * Runs a three-step form that creates a birth profile or edits a stored one: name and notes, date
 * and time, then place and UTC offset. Loading fills the fields of an edit at once and fetches the
 * place data in a request, whose result opens the search or leaves manual entry. Each move forward
 * validates the current step, and the last one hands over to the submit, which casts the chart in
 * a second request before the profile is saved. The offset is estimated again as place, date or
 * time change, unless a stored one is being kept. The busy and closing flags guard against a
 * second submit and a second close.
 */
#include "screens/home/wizard/kundli_wizard_page.h"

#include "app/format/qt_text.h"
#include "screens/home/wizard/kundli_wizard_state.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/places/birth_offset.h"
#include "app/places/places.h"
#include "app/places/time_zone.h"
#include "app/settings/app_settings.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/chart/vedic_chart.h"
#include "screens/home/wizard/wizard_form.h"
#include "screens/home/wizard/wizard_inputs.h"
#include "screens/home/wizard/wizard_step_header.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/birth_offset_texts.h"
#include "screens/kit/inputs/city_search_field.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <array>
#include <chrono>
#include <cmath>

namespace velari::screens {

namespace {

    // The tolerance is half a unit in the sixth decimal. A stored 77.2090123 shows as 77.209012, a
    // difference of 3e-7, and counts as unchanged; typing 77.209013 differs by 7e-7 and counts as
    // a new place.
    bool sameCoordinates(const app::KundliProfile& profile, const Coordinates& c)
    {
        // The fields hold six decimals of the stored values.
        return std::abs(profile.latitude - c.latitude) < 5e-7
            && std::abs(profile.longitude - c.longitude) < 5e-7;
    }

} // namespace

// ---- start --------------------------------------------------------------------

void KundliWizardState::startLoad()
{
    // Done before the request starts, so an edit shows its stored values without waiting for the
    // place lists.
    if (editing) fillFromProfile(*editing);
    std::optional<app::KundliProfile> profile = editing;
    startRequest.run(
        [profile] {
            // The job works on its own copy of the profile and never touches the form; its result
            // reaches the widgets through applyStart.
            StartData data;
            const auto& cities = app::loadCities();
            // With an empty list firstCity stays unset, and a new kundli then starts with no place
            // selected.
            if (!cities.empty()) data.firstCity = cities.front();
            data.caption = app::placesCountCaption();
            if (profile)
                data.editedPlace = app::findPlaceNear(
                    profile->placeLabel, profile->latitude, profile->longitude);
            return data;
        },
        [this](const StartData& data) { applyStart(data); },
        [this](const std::exception_ptr&) { failStart(); });
}

void KundliWizardState::fillFromProfile(const app::KundliProfile& profile)
{
    nameEdit->setText(app::toQString(profile.name));
    notesEdit->setPlainText(app::toQString(profile.notes));
    const auto& b = profile.birthDateTime;
    birthDate = QDate(b.year, b.month, b.day);
    birthTime = QTime(b.hour, b.minute);
    // The seconds have to be in their field before refreshTimeText, which builds the time text
    // from birthTime and this field together.
    secondsEdit->setText(QString::number(b.second));
    dateRow->setValue(birthDateText(birthDate));
    refreshTimeText();
    // A stored offset is kept as it is; one left to the estimate is estimated.
    offsetKept = profile.utcOffsetMinutes.has_value();
    // While offsetKept is set, estimateOffset returns at once, so a stored 330 survives a visit to
    // the place step. Picking a place or typing readable coordinates clears the flag.
    setOffset(app::effectiveUtcOffsetMinutes(services.zones, profile), !offsetKept);
    // The manual fields always carry the stored coordinates, so switching to
    // manual entry starts from them.
    fillManualCoordinates(profile.latitude, profile.longitude);
    refreshButtons();
}

// Fills the decimal and the DMS fields from the same values, so either entry form shows the same
// position when the user switches between them.
void KundliWizardState::fillManualCoordinates(double latitude, double longitude)
{
    latitudeEdit->setText(decimalCoordinateText(latitude));
    longitudeEdit->setText(decimalCoordinateText(longitude));
    const DmsText lat = dmsTextOf(latitude);
    const DmsText lon = dmsTextOf(longitude);
    latDeg->setText(lat.degrees);
    latMin->setText(lat.minutes);
    latSec->setText(lat.seconds);
    lonDeg->setText(lon.degrees);
    lonMin->setText(lon.minutes);
    lonSec->setText(lon.seconds);
}

void KundliWizardState::manualSwitched(bool manual)
{
    // Manual entry starts from the place the search shows: the one the user
    // chose, or for a new kundli the one offered first. An edit whose place
    // was not changed keeps its stored coordinates.
    if (manual && selectedPlace && (placeChosenByUser || !editing))
        fillManualCoordinates(selectedPlace->latitude, selectedPlace->longitude);
    refreshPlaceMode();
}

// Takes the loaded data into the form. The selection is settled first, because buildCityField
// hands selectedPlace to the search field as its starting value.
void KundliWizardState::applyStart(const StartData& data)
{
    placesCaption->setText(app::toQString(data.caption));
    if (!editing) {
        selectedPlace = data.firstCity;
        // Does nothing when the list was empty: without a place there is nothing to estimate from.
        estimateOffset();
    } else {
        // The look-up only shows the place: the stored coordinates, altitude
        // and label stay unless the user picks another place.
        selectedPlace = data.editedPlace;
        // A stored place that the look-up does not find again is shown by its coordinates in
        // manual entry.
        manualSwitch->setChecked(!data.editedPlace.has_value());
        // Until this is set, refreshButtons keeps Save Changes disabled, so an edit cannot be
        // saved before its place is known to the form.
        fillDone = true;
    }
    citiesReady = true;
    buildCityField();
    placeStack->setCurrentIndex(1);
    refreshPlaceMode();
    refreshButtons();
}

void KundliWizardState::failStart()
{
    // Without the lists the place step keeps its progress bar; manual entry
    // still works. An edit goes on from its stored coordinates.
    if (editing) {
        manualSwitch->setChecked(true);
        // Set on failure too, or Save Changes would stay disabled for as long as the page is open.
        fillDone = true;
    }
    refreshPlaceMode();
    refreshButtons();
}

void KundliWizardState::buildCityField()
{
    cityField = new CitySearchField(
        services.fileLane, selectedPlace,
        [this](const std::optional<app::Place>& place) { choosePlace(place); },
        QStringLiteral("Search birth place"));
    cityField->setObjectName(QStringLiteral("cityField"));
    // Text typed after a pick names another place: the pick no longer
    // stands, and Generate asks for a place rather than saving the old one
    // under the new text.
    QObject::connect(cityField->lineEdit(), &QLineEdit::textEdited, &page, [this] {
        // textEdited comes from typing and not from setText, so text the code puts into the field
        // does not drop the pick. After the first keystroke the selection is already empty and the
        // rest return here.
        if (!selectedPlace) return;
        selectedPlace.reset();
        placeChosenByUser = true;
    });
    searchColumn->insertWidget(0, cityField);
    // Made after the rest of the form, the search would come last in the Tab
    // order; it belongs where it stands: before the manual switch and the
    // buttons.
    // The order is the one on screen: the manual switch above the search,
    // then the manual fields, the offset and its question, then the buttons.
    const std::array<QWidget*, 17> order { manualSwitch, cityField->lineEdit(), dmsSwitch,
        latitudeEdit, longitudeEdit, latDeg, latMin, latSec, lonDeg, lonMin, lonSec, offsetEdit,
        firstOffsetButton, laterOffsetButton, backButton, primaryButton, nullptr };
    // Links neighbours in pairs, from the manual switch and the search up to the back and primary
    // buttons. The closing nullptr ends the loop: sixteen widgets give fifteen links.
    for (std::size_t i = 0; i + 1 < order.size() && order[i + 1] != nullptr; ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The user may have reached the place step before the lists arrived. The focus is then set
    // again, now that the search field exists.
    if (step == 2) focusStep();
}

// ---- live updates -------------------------------------------------------------

void KundliWizardState::setOffset(int minutes, bool estimated)
{
    utcOffsetMinutes = minutes;
    offsetEdit->setText(app::toQString(app::formatOffsetHours(minutes)));
    // The new value replaces the text a former error was about, so that error goes with it.
    offsetField->setErrorText(std::nullopt);
    showOffsetReading(minutes, estimated);
}

void KundliWizardState::showOffsetReading(int minutes, bool estimated)
{
    // An offset the user gave is shown as it reads, never as an estimate.
    const QString offset = app::toQString(app::formatUtcOffset(minutes));
    offsetField->setSupportingText(estimated
            ? QStringLiteral("Auto-estimated (") + offset + QStringLiteral("). Adjust if needed.")
            : offset);
}

// Takes a pick from the search. offsetKept must be cleared before the estimate, which otherwise
// returns at once and leaves the old place's offset in the field.
void KundliWizardState::choosePlace(const std::optional<app::Place>& place)
{
    selectedPlace = place;
    placeChosenByUser = true;
    offsetKept = false;
    estimateOffset();
}

void KundliWizardState::decimalCoordinatesEdited()
{
    const auto lat = readDecimal(latitudeEdit->text());
    const auto lon = readDecimal(longitudeEdit->text());
    // Half-typed or non-finite input changes nothing: the offset, and a kept one too, stands until
    // both numbers can be read.
    if (lat && lon && std::isfinite(*lat) && std::isfinite(*lon)) {
        offsetKept = false;
        estimateOffset();
    }
}

// Seconds that cannot be read count as 0 here, so an estimate is still possible while they are
// wrong; validateTimeStep is what refuses them.
engine::CivilDateTime KundliWizardState::birthWallClock() const
{
    const int seconds = parseBirthSeconds(secondsEdit->text()).value_or(0);
    return { birthDate.year(), birthDate.month(), birthDate.day(), birthTime.hour(),
        birthTime.minute(), seconds, 0 };
}

// Works out the offset for the shown place at the birth's wall-clock time and puts it into the
// form. With a known zone it stores the zone and its reading, which showOffsetEstimate displays
// and offsetRefusal checks later.
void KundliWizardState::estimateOffset()
{
    if (offsetKept) return;
    // The place the form shows: the typed coordinates in manual entry, else
    // the chosen place.
    std::optional<app::Place> place;
    if (manualSwitch->isChecked()) {
        const auto lat = readDecimal(latitudeEdit->text());
        const auto lon = readDecimal(longitudeEdit->text());
        const auto c = coordinatesFromInputs(coordinateInputs());
        // Coordinates accepted in the chosen entry form come first. Failing that, finite numbers
        // in the decimal fields still serve for an estimate, though the validation of the step
        // does not accept them on that ground.
        if (c)
            place = app::Place { {}, c->latitude, c->longitude, 0, std::nullopt, {} };
        else if (lat && lon && std::isfinite(*lat) && std::isfinite(*lon))
            place = app::Place { {}, *lat, *lon, 0, std::nullopt, {} };
    } else {
        place = selectedPlace;
    }
    // Without a place the last offset and its reading stay as they are.
    if (!place) return;
    const app::BirthOffset resolved
        = app::resolveBirthOffset(services.zones, *place, birthWallClock());
    if (resolved.zone.empty()) {
        // No zone known: the place's standard offset, or the regional estimate.
        offsetZone.clear();
        // The reading of an earlier place must not outlive its zone: offsetRefusal would go on
        // refusing the step for a skipped or repeated hour that no longer applies.
        offsetReading.reset();
        repeatedChoice.reset();
        offsetQuestion->hide();
        setOffset(resolved.offsetMinutes(), true);
        return;
    }
    const std::string& zone = resolved.zone;
    const app::LocalTimeInZone* reading = &resolved.reading;
    // Compared with the previous reading before that is overwritten below. Entering the place step
    // estimates anew each time, and an answer to the repeated hour survives this only if zone,
    // kind and both offsets are the same. Moving from 01:30 to 01:45 within one repeated hour
    // keeps the answer; another zone asks again.
    const bool sameTime = offsetReading && offsetZone == zone
        && offsetReading->offsetMinutes == reading->offsetMinutes
        && offsetReading->laterOffsetMinutes == reading->laterOffsetMinutes
        && offsetReading->kind == reading->kind;
    if (!sameTime) repeatedChoice.reset();
    offsetZone = zone;
    offsetReading = *reading;
    showOffsetEstimate();
}

// Shows the stored reading and makes its offset the current one. offsetReading must hold a value:
// estimateOffset sets it just before the call, and chooseRepeatedOffset checks it.
void KundliWizardState::showOffsetEstimate()
{
    const auto& r = *offsetReading;
    using Kind = app::LocalTimeInZone::Kind;
    // repeatedChoice has three states, and an empty one does not equal false. With offsets -240
    // and -300 for an hour that occurs twice, no answer or true gives -240, and false gives -300.
    const bool later = r.kind == Kind::Twice && repeatedChoice == false;
    const int minutes = later ? r.laterOffsetMinutes : r.offsetMinutes;
    const bool summer = later ? r.laterSummerTime : r.summerTime;
    const bool meanTime = later ? r.laterLocalMeanTime : r.localMeanTime;
    const bool war = later ? r.laterWarTime : r.warTime;
    utcOffsetMinutes = minutes;
    offsetEdit->setText(app::toQString(app::formatOffsetHours(minutes)));
    offsetField->setErrorText(std::nullopt);
    offsetField->setSupportingText(QStringLiteral("Auto-estimated (")
        + app::toQString(app::zoneOffsetDescription(offsetZone, minutes, summer, meanTime, war))
        + QStringLiteral("). Adjust if needed."));
    offsetQuestion->setVisible(r.kind == Kind::Twice);
    if (r.kind != Kind::Twice) return;
    offsetQuestionText->setText(repeatedBirthHourQuestion(
        birthTimeText(birthTime, secondsEdit->text(), controller.settings().use24HourTime),
        offsetZone, birthDateText(birthDate)));
    firstOffsetButton->setText(repeatedHourChoiceText(true, r));
    laterOffsetButton->setText(repeatedHourChoiceText(false, r));
    // With no answer yet both comparisons are false, so neither button is preselected and the user
    // has to choose.
    firstOffsetButton->setChecked(repeatedChoice == true);
    laterOffsetButton->setChecked(repeatedChoice == false);
}

void KundliWizardState::chooseRepeatedOffset(bool first)
{
    // There is no reading when the place has no known zone, and so no repeated hour to decide.
    if (!offsetReading) return;
    repeatedChoice = first;
    showOffsetEstimate();
}

// Gives the reason why the birth time cannot be used as it stands, or nothing. A kept offset and a
// place without a known zone are not questioned.
std::optional<QString> KundliWizardState::offsetRefusal() const
{
    if (offsetKept || !offsetReading) return std::nullopt;
    using Kind = app::LocalTimeInZone::Kind;
    const QString when
        = birthTimeText(birthTime, secondsEdit->text(), controller.settings().use24HourTime);
    // The clock skipped this time in the zone, so no choice of offset can settle it and the step
    // stays refused for this date and time.
    if (offsetReading->kind == Kind::Never)
        return skippedBirthHourText(when, offsetZone, birthDateText(birthDate), *offsetReading);
    if (offsetReading->kind == Kind::Twice && !repeatedChoice)
        return when + QStringLiteral(" occurred twice in ")
            + app::toQString(app::zoneCityName(offsetZone))
            + QStringLiteral(". Choose which one was meant.");
    return std::nullopt;
}

// Gathers the typed text of both entry forms together with the switch that says which one counts,
// so that estimate, validation and submit read the same input.
CoordinateInputs KundliWizardState::coordinateInputs() const
{
    return { dmsSwitch->isChecked(), latitudeEdit->text(), longitudeEdit->text(),
        { latDeg->text(), latMin->text(), latSec->text() },
        { lonDeg->text(), lonMin->text(), lonSec->text() } };
}

void KundliWizardState::refreshTimeText()
{
    timeRow->setValue(
        birthTimeText(birthTime, secondsEdit->text(), controller.settings().use24HourTime));
}

void KundliWizardState::refreshPlaceMode()
{
    const bool manual = manualSwitch->isChecked();
    placeArea->setVisible(!manual);
    manualArea->setVisible(manual);
    decimalArea->setVisible(!dmsSwitch->isChecked());
    dmsArea->setVisible(dmsSwitch->isChecked());
}

// ---- steps --------------------------------------------------------------------

void KundliWizardState::showStep(int index)
{
    // The old index is needed after step changes: it tells whether the pages move at all and in
    // which direction.
    const int from = step;
    step = index;
    // The birth's date or time may have changed since the offset was estimated.
    if (index == 2) estimateOffset();
    pages->setCurrentIndex(index);
    if (from != index && pages->isVisible()) slideIn(pages->currentWidget(), index > from);
    header->setStep(index);
    // The card is built anew with the same message, because setError decides by the current step
    // whether it gets a retry. So step has to be updated before this call.
    setError(errorMessage); // the retry is offered on the place step only
    refreshButtons();
    focusStep();
}

void KundliWizardState::focusStep()
{
    // The keyboard starts at the step's first field.
    QWidget* first = nameEdit;
    if (step == 1)
        first = dateRow;
    else if (step == 2)
        first = manualSwitch->isChecked() ? static_cast<QWidget*>(manualSwitch)
            : cityField != nullptr        ? static_cast<QWidget*>(cityField->lineEdit())
                                          : static_cast<QWidget*>(manualSwitch);
    if (first == nullptr) return;
    if (page.isVisible()) {
        first->setFocus(Qt::TabFocusReason);
        return;
    }
    // Not shown yet (a wizard just opened): once it is.
    QTimer::singleShot(0, &page, [first = QPointer<QWidget>(first)] {
        if (first && first->isVisible()) first->setFocus(Qt::TabFocusReason);
    });
}

// The new step slides in from the side it lies on, in 300 ms with the
// ease-in-out curve (cubic 0.42, 0, 0.58, 1).
void KundliWizardState::slideIn(QWidget* stepPage, bool forward)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    // The animation belongs to the step's page and deletes itself when it stops, so nothing here
    // has to keep it.
    auto* animation = new QPropertyAnimation(stepPage, "pos", stepPage);
    animation->setDuration(300);
    animation->setEasingCurve(curve);
    const int width = pages->width();
    // On pages 800 wide, a step forward starts at x = 800 and a step back at x = -800; both end at
    // 0.
    animation->setStartValue(QPoint(forward ? width : -width, 0));
    animation->setEndValue(QPoint(0, 0));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void KundliWizardState::refreshButtons()
{
    backButton->setVisible(step > 0);
    if (step < 2) {
        primaryButton->setText(QStringLiteral("Continue"));
    } else {
        primaryButton->setText(
            editing ? QStringLiteral("Save Changes") : QStringLiteral("Generate Kundli"));
    }
    // Disabled during a submit, and on the last step of an edit until its stored place has been
    // looked up or the look-up has failed.
    primaryButton->setEnabled(!busy && !(editing && step == 2 && !fillDone));
}

// Steps 0 and 1 advance when their input is accepted; step 2 has no successor and submits instead.
void KundliWizardState::goToNextStep()
{
    if (busy) return;
    if (step == 0) {
        if (const auto tooLong = notesLengthProblemText(notesEdit->toPlainText())) {
            setError(*tooLong);
            return;
        }
        // A message left standing would be carried along, since showStep sets the current one
        // again.
        setError(std::nullopt);
    }
    if (step == 1 && !validateTimeStep()) return;
    if (step == 2) {
        if (validatePlaceStep()) submit();
        return;
    }
    showStep(step + 1);
}

void KundliWizardState::goToPreviousStep()
{
    if (step > 0) showStep(step - 1);
}

// The error belongs to the seconds field, so it is shown there and cleared there; the shared error
// card is emptied once the step passes.
bool KundliWizardState::validateTimeStep()
{
    if (!parseBirthSeconds(secondsEdit->text())) {
        secondsField->setErrorText(QStringLiteral("Enter seconds between 0 and 59."));
        return false;
    }
    secondsField->setErrorText(std::nullopt);
    setError(std::nullopt);
    return true;
}

// Checks the place first and then the offset, and stops at the first problem. Place problems go to
// the error card and offset problems to the offset field; the latter clear the card, so the two do
// not stand side by side.
bool KundliWizardState::validatePlaceStep()
{
    if (manualSwitch->isChecked()) {
        // Asked before the general check, so that a coordinate beyond its limit gets its own
        // message rather than the one for unreadable input.
        if (const auto limit = coordinateLimitText(coordinateInputs())) {
            setError(*limit);
            return false;
        }
        if (!coordinatesFromInputs(coordinateInputs())) {
            setError(QStringLiteral("Enter valid coordinates (decimal or DMS)."));
            return false;
        }
    } else if (!selectedPlace) {
        setError(QStringLiteral("Please select a birth place."));
        return false;
    }
    const auto offset = parseUtcOffset(offsetEdit->text());
    if (!offset) {
        offsetField->setErrorText(utcOffsetProblemText(offsetEdit->text()));
        setError(std::nullopt);
        return false;
    }
    // The typed text becomes the current offset here. The submit saves this number and does not
    // read the field again.
    utcOffsetMinutes = *offset;
    if (const auto refusal = offsetRefusal()) {
        offsetField->setErrorText(*refusal);
        setError(std::nullopt);
        return false;
    }
    offsetField->setErrorText(std::nullopt);
    setError(std::nullopt);
    return true;
}

// Replaces the error card, or removes it when there is no message. The message is kept so that
// showStep can build the card again for another step.
void KundliWizardState::setError(const std::optional<QString>& message)
{
    errorMessage = message;
    if (errorCard) {
        // Later: this may run inside the card's own retry.
        errorCard->hide();
        // The old card lives on until the event loop deletes it. Without its name, a search for
        // "wizardError" finds the new card and not this one.
        errorCard->setObjectName(QString());
        errorCard->deleteLater();
        errorCard = nullptr;
    }
    errorSlot->setVisible(message.has_value());
    if (!message) return;
    // The retry is offered on the place step only, where it runs the submit.
    std::function<void()> retry;
    if (step == 2) retry = [this] { submit(); };
    errorCard = new ErrorCard(*message, retry);
    errorCard->setObjectName(QStringLiteral("wizardError"));
    errorSlot->layout()->addWidget(errorCard);
    errorCard->show();
}

void KundliWizardState::setBusy(bool value)
{
    busy = value;
    // Testing loading as well as the flag means a repeated call with the same value neither adds a
    // second card nor deletes one twice.
    if (busy && !loading) {
        loading = new LoadingCard(editing ? QStringLiteral("Saving changes...")
                                          : QStringLiteral("Calculating your kundli..."),
            &page);
        loading->setObjectName(QStringLiteral("wizardLoading"));
        loading->show();
    } else if (!busy && loading) {
        delete loading.data();
    }
    refreshButtons();
}

// ---- submit -------------------------------------------------------------------

void KundliWizardState::submit()
{
    if (busy) return;
    // From here on each way out must call setBusy(false), or the buttons stay disabled and
    // backOneStep ignores the user.
    setBusy(true);
    setError(std::nullopt);
    // Said before the chart is cast: the save at its end would be refused.
    if (controller.savingOff()) {
        setError(QString::fromUtf8(app::SavingOffText));
        setBusy(false);
        return;
    }

    // Read again although the time step checked it: the value is needed for the profile, and the
    // error card's retry comes here without passing through the steps.
    const auto seconds = parseBirthSeconds(secondsEdit->text());
    if (!seconds) {
        setError(QStringLiteral("Enter birth seconds between 0 and 59."));
        setBusy(false);
        return;
    }
    app::KundliProfile profile;
    const bool manual = manualSwitch->isChecked();
    std::optional<Coordinates> coordinates;
    if (manual) {
        coordinates = coordinatesFromInputs(coordinateInputs());
        if (const auto limit = coordinateLimitText(coordinateInputs())) {
            setError(*limit);
            setBusy(false);
            return;
        }
        if (!coordinates) {
            setError(QStringLiteral("Enter valid coordinates (decimal or DMS)."));
            setBusy(false);
            return;
        }
        profile.latitude = coordinates->latitude;
        profile.longitude = coordinates->longitude;
        // Typed coordinates carry no altitude, so it is 0, unless the stored place is restored
        // below.
        profile.altitude = 0;
        profile.placeLabel = manualPlaceLabel(*coordinates).toStdString();
    } else {
        if (!selectedPlace) {
            setError(QStringLiteral("Please select a birth place."));
            setBusy(false);
            return;
        }
        profile.latitude = selectedPlace->latitude;
        profile.longitude = selectedPlace->longitude;
        profile.altitude = selectedPlace->altitude;
        profile.placeLabel = selectedPlace->name;
    }
    // An edit keeps its stored place unless the user picked another one or
    // typed other coordinates.
    if (editing) {
        // Manual entry is judged by the numbers, the search by whether the user touched it.
        // Opening an edit stored at altitude 216 in manual entry and saving it unchanged therefore
        // keeps 216 and the stored label instead of 0 and a label made from coordinates.
        const bool keepStored
            = manual ? sameCoordinates(*editing, *coordinates) : !placeChosenByUser;
        if (keepStored) {
            profile.latitude = editing->latitude;
            profile.longitude = editing->longitude;
            profile.altitude = editing->altitude;
            profile.placeLabel = editing->placeLabel;
        }
    }
    const QString name = nameEdit->text().trimmed();
    profile.birthDateTime = app::dateTimeFromParts(birthDate.year(), birthDate.month(),
        birthDate.day(), birthTime.hour(), birthTime.minute(), *seconds);
    // An edit, or a kundli this wizard has already saved, keeps its id and creation time.
    // Otherwise a repeated submit would make a second profile.
    const app::KundliProfile* base = editing ? &*editing : created ? &*created : nullptr;
    profile.id = base ? base->id : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    profile.createdAt = base ? base->createdAt : services.clock.now();
    // The blank test runs on the cleaned name, so one with nothing left after cleaning also
    // becomes "My Kundli".
    const std::string cleanName = app::cleanProfileName(name.toStdString());
    profile.name = app::isBlankProfileName(cleanName) ? std::string("My Kundli") : cleanName;
    profile.notes = notesEdit->toPlainText().trimmed().toStdString();
    if (const auto problem = app::profileFieldProblem(profile)) {
        setError(app::toQString(*problem));
        setBusy(false);
        return;
    }
    // An estimate is stored like a typed offset. A profile that comes back with it is treated as
    // having a kept offset.
    profile.utcOffsetMinutes = utcOffsetMinutes;

    // The chart comes before any saving: a profile whose chart cannot be
    // computed is never stored. The engine's start is awaited first.
    const app::ChartPreferences preferences = controller.chartPreferences();
    // The engine and zones are captured by reference and must outlive the request; the profile and
    // preferences are copies, so later typing does not alter what is computed or saved.
    submitRequest.run(
        [&engine = services.engine, &zones = services.zones, profile, preferences] {
            engine.ensureInitialized();
            return engine.chartForProfile(zones, profile, preferences);
        },
        [this, profile](const engine::VedicChart& chart) { finishSubmit(profile, chart); },
        [this](const std::exception_ptr& error) {
            setError(app::toQString(app::userMessageForError(error, services.engine)));
            setBusy(false);
        });
}

// Saves the profile once its chart exists. A save that throws leaves the form open with its input
// and shows the error, and the user can submit again.
void KundliWizardState::finishSubmit(
    const app::KundliProfile& profile, const engine::VedicChart& chart)
{
    try {
        controller.saveProfile(profile);
    } catch (const std::exception&) {
        setError(
            app::toQString(app::userMessageForError(std::current_exception(), services.engine)));
        setBusy(false);
        return;
    }
    setBusy(false);
    if (editing) {
        // The opener gets the new profile before closePage tells it that the page is closed.
        editing = profile;
        emit page.profileEdited(profile);
        closePage();
        return;
    }
    created = profile;
    openCreatedKundli(profile, chart);
}

// Where a new kundli goes once it is saved: its chart result screen, with
// the profile and the chart just computed, in the wizard's place.
void KundliWizardState::openCreatedKundli(
    const app::KundliProfile& profile, const engine::VedicChart& chart)
{
    if (router.replaceWithChart(&page, profile, chart)) {
        // The router has already put the chart in this page's place, so closePage, which would
        // also pop the page, is not used. Its other steps are repeated here, and closing keeps the
        // destructor from emitting closed again.
        closing = true;
        startRequest.cancel();
        submitRequest.cancel();
        emit page.closed();
        return;
    }
    // Fetched while the page is still in its window; after closePage the snackbar needs a parent
    // that remains.
    QWidget* window = page.window();
    const QString message = QStringLiteral("Kundli saved");
    closePage();
    if (window) showSnackbar(window, message);
}

// Compares name and notes with the stored ones, or with empty text for a new kundli. Both sides
// are trimmed, so added spaces at the ends do not lead to the discard question.
bool KundliWizardState::hasTypedText() const
{
    const QString name = editing ? app::toQString(editing->name) : QString();
    const QString notes = editing ? app::toQString(editing->notes) : QString();
    return nameEdit->text().trimmed() != name.trimmed()
        || notesEdit->toPlainText().trimmed() != notes.trimmed();
}

// Returns true in each case, so the caller takes the back action as handled. During a submit it is
// swallowed, and from the first step it leads to leaving the page.
bool KundliWizardState::backOneStep()
{
    if (busy || closing) return true;
    if (step > 0) {
        goToPreviousStep();
        return true;
    }
    leavePage();
    return true;
}

void KundliWizardState::leavePage()
{
    if (closing || askingToDiscard) return;
    if (!hasTypedText()) {
        closePage();
        return;
    }
    // The answer arrives later through the callback, so the flag stops a second request to leave
    // from opening another dialog. It is reset before closing or staying.
    askingToDiscard = true;
    auto* dialog = askConfirmation(&page,
        editing ? QStringLiteral("Discard changes?") : QStringLiteral("Discard this kundli?"),
        editing ? QStringLiteral("The changes you typed will be lost.")
                : QStringLiteral("The details you typed will be lost."),
        QStringLiteral("Discard"), true, [this](bool discard) {
            askingToDiscard = false;
            if (discard) closePage();
        });
    dialog->setObjectName(QStringLiteral("wizardDiscardDialog"));
}

// closing is set first, so a call made in response to the signal returns at once and the
// destructor stays quiet. The pending requests are cancelled and closed is emitted while the page
// is still with the router.
void KundliWizardState::closePage()
{
    if (closing) return;
    closing = true;
    startRequest.cancel();
    submitRequest.cancel();
    emit page.closed();
    router.popPage(&page);
}

// ---- page -----------------------------------------------------------------------

KundliWizardPage::KundliWizardPage(
    const ScreenServices& services, std::optional<app::KundliProfile> editing, QWidget* parent)
    : QWidget(parent)
    , m_state(std::make_unique<KundliWizardState>(*this, services, std::move(editing)))
{
    setObjectName(QStringLiteral("kundliWizardPage"));
    // The widgets have to exist first, because startLoad writes the stored values straight into
    // them.
    m_state->buildUi();
    m_state->startLoad();
}

KundliWizardPage::~KundliWizardPage()
{
    // The callbacks of both requests hold a pointer to the state, so they are cancelled before it
    // is destroyed with the page.
    m_state->startRequest.cancel();
    m_state->submitRequest.cancel();
    // Closed by its navigator rather than by itself: the opener still hears of it.
    if (!m_state->closing) {
        m_state->closing = true;
        emit closed();
    }
}

bool KundliWizardPage::isEditing() const
{
    return m_state->editing.has_value();
}

int KundliWizardPage::step() const
{
    return m_state->step;
}

bool KundliWizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // Events can arrive before buildUi has made the body, hence the check. The event still
        // goes on to QWidget.
        if (m_state->body) m_state->body->layout()->setContentsMargins(pagePadding(this));
    }
    return QWidget::event(event);
}

} // namespace velari::screens

#include "moc_kundli_wizard_page.cpp"
