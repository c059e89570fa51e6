#include "screens/home/wizard/kundli_wizard_page.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "app/settings/app_settings.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/home/blocks/app_card.h"
#include "screens/home/blocks/page_scaffold.h"
#include "screens/home/blocks/scrollable_body.h"
#include "screens/home/blocks/states.h"
#include "screens/home/controls/progress.h"
#include "screens/home/controls/snackbar.h"
#include "screens/home/layout/responsive.h"
#include "screens/home/navigation/page_navigator.h"
#include "screens/home/theme/apply_theme.h"
#include "screens/home/theme/icons.h"
#include "screens/home/wizard/city_search_field.h"
#include "screens/home/wizard/date_time_pickers.h"
#include "screens/home/wizard/wizard_form.h"
#include "screens/home/wizard/wizard_inputs.h"
#include "screens/home/wizard/wizard_step_header.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPropertyAnimation>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace velari::screens {

namespace {

    constexpr int ContentMaxWidth = 720;
    const QString DefaultPlacesCaption = QStringLiteral("Search cities worldwide — fully offline.");
    constexpr int DefaultOffsetMinutes = 345; // Kathmandu, the default coordinates' own

    QString qstr(const std::string& text) { return QString::fromStdString(text); }

    // What the start reads from the place lists, off the UI thread.
    struct StartData {
        std::optional<app::Place> firstCity;
        std::string caption;
        std::optional<app::Place> editedPlace;
    };

    QLabel* stepTitle(const QString& text)
    {
        auto* label = makeLabel(text, app::headingTextStyle(20));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(app::BrandColor::Saffron));
        label->setPalette(palette);
        return label;
    }

    QLabel* caption(const QString& text)
    {
        auto* label = makeLabel(text, secondaryTextStyle(13));
        label->setWordWrap(true);
        return label;
    }

    // A step page: one card in a scrolling body.
    ScrollableBody* stepPage(AppCard* card)
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 4, 4, 4);
        column->addWidget(card);
        column->addStretch(1);
        return new ScrollableBody(content);
    }

    AppCard* stepCard(const QString& title)
    {
        auto* card = new AppCard(QMargins(20, 20, 20, 20));
        card->body()->setSpacing(14);
        card->body()->addWidget(stepTitle(title));
        return card;
    }

    bool sameCoordinates(const app::KundliProfile& profile, const Coordinates& c)
    {
        // The fields hold six decimals of the stored values.
        return std::abs(profile.latitude - c.latitude) < 5e-7
            && std::abs(profile.longitude - c.longitude) < 5e-7;
    }

} // namespace

// Everything the page holds; the page's slots live here so the header stays small.
class KundliWizardState {
public:
    KundliWizardState(KundliWizardPage& page, app::AppController& controller,
        PageNavigator& navigator, std::optional<app::KundliProfile> editing)
        : page(page)
        , controller(controller)
        , navigator(navigator)
        , editing(std::move(editing))
    {
    }

    void buildUi();
    void startLoad();
    void fillFromProfile(const app::KundliProfile& profile);
    void applyStart(const StartData& data);
    void failStart();
    void buildCityField();

    void goToNextStep();
    void goToPreviousStep();
    void showStep(int index);
    void slideIn(QWidget* stepPage, bool forward);
    bool validateTimeStep();
    bool validatePlaceStep();
    void submit();
    void finishSubmit(const app::KundliProfile& profile, const engine::VedicChart& chart);
    void openCreatedKundli(const app::KundliProfile& profile, const engine::VedicChart& chart);
    void closePage();

    void setBusy(bool value);
    void setError(const std::optional<QString>& message);
    void refreshButtons();
    void refreshPlaceMode();
    void refreshTimeText();
    void setOffset(int minutes);
    void choosePlace(const std::optional<app::Place>& place);
    void decimalCoordinatesEdited();
    [[nodiscard]] CoordinateInputs coordinateInputs() const;

    KundliWizardPage& page;
    app::AppController& controller;
    PageNavigator& navigator;
    std::optional<app::KundliProfile> editing;
    app::JyotishService* service = &app::JyotishService::instance();
    app::LatestRequest startRequest;
    app::LatestRequest submitRequest;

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
    // The kundli this wizard created: a second "Generate Kundli" updates it.
    std::optional<app::KundliProfile> created;
    bool closing = false;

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
};

namespace {

    QWidget* dmsRow(KundliWizardState& s, const QString& title, QLineEdit*& deg, QLineEdit*& min,
        QLineEdit*& sec, const DmsText& initial, const QString& prefix)
    {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(makeLabel(title, app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Ink),
                                               14, QFont::Medium)));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(makeLineField(QStringLiteral("°"), {}, prefix + "Deg", &deg), 1);
        row->addWidget(makeLineField(QStringLiteral("'"), {}, prefix + "Min", &min), 1);
        row->addWidget(makeLineField(QStringLiteral("\""), {}, prefix + "Sec", &sec), 1);
        deg->setText(initial.degrees);
        min->setText(initial.minutes);
        sec->setText(initial.seconds);
        for (auto* edit : { deg, min })
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
        sec->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        column->addLayout(row);
        return box;
    }

} // namespace

void KundliWizardState::buildUi()
{
    const bool isEdit = editing.has_value();
    auto* pageLayout = new QVBoxLayout(&page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    scaffold = new AppPageScaffold;
    pageLayout->addWidget(scaffold);

    // The wizard is always pushed over the shell, so it has an app bar with
    // a back button.
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("wizardAppBar"));
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 8, 16, 4);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("wizardBackButton"));
    back->setIcon(toQIcon(Icons::arrowBack, QColor::fromRgb(app::BrandColor::Maroon)));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(QStringLiteral("Back"));
    QObject::connect(back, &QToolButton::clicked, &page, [this] { closePage(); });
    barRow->addWidget(back);
    auto* title = makeLabel(isEdit ? QStringLiteral("Edit Kundli") : QStringLiteral("Create Kundli"),
        app::headingTextStyle(22));
    title->setObjectName(QStringLiteral("wizardTitle"));
    barRow->addWidget(title, 1);
    scaffold->setAppBar(appBar);

    body = new QWidget;
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(pagePadding(1400.0));
    contentColumn = new QWidget;
    contentColumn->setMaximumWidth(ContentMaxWidth);
    contentColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centre->addStretch(0);
    centre->addWidget(contentColumn, 1);
    centre->addStretch(0);
    auto* column = new QVBoxLayout(contentColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    header = new WizardStepHeader(0);
    header->setObjectName(QStringLiteral("wizardStepHeader"));
    column->addWidget(header);
    pages = new QStackedWidget;
    column->addWidget(pages, 1);

    // Step 0: name and notes.
    {
        auto* card = stepCard(QStringLiteral("Step 1 · Name"));
        card->body()->addWidget(makeLineField(QStringLiteral("Full Name"),
            QStringLiteral("Enter name for this kundli"), QStringLiteral("nameEdit"), &nameEdit));
        notesEdit = new QPlainTextEdit;
        notesEdit->setObjectName(QStringLiteral("notesEdit"));
        notesEdit->setPlaceholderText(QStringLiteral("Client context, consultation notes…"));
        notesEdit->setTabChangesFocus(true);
        notesEdit->setFixedHeight(notesEdit->fontMetrics().lineSpacing() * 3 + 16);
        card->body()->addWidget(new FormField(QStringLiteral("Notes (optional)"), notesEdit));
        card->body()->addWidget(
            caption(QStringLiteral("Name labels saved charts. Notes are private to this device.")));
        pages->addWidget(stepPage(card));
    }
    // Step 1: date and time to the second.
    {
        auto* card = stepCard(QStringLiteral("Step 2 · Birth Date & Time"));
        card->body()->addWidget(caption(QStringLiteral("Enter local clock time at the birth place.")));
        dateRow = new PickerRow(QStringLiteral("Date of Birth"), Icons::calendarToday.glyph);
        dateRow->setObjectName(QStringLiteral("dateRow"));
        card->body()->addWidget(dateRow);
        card->body()->addWidget(makeDivider(Qt::Horizontal));
        timeRow = new PickerRow(QStringLiteral("Time of Birth"), Icons::schedule.glyph);
        timeRow->setObjectName(QStringLiteral("timeRow"));
        card->body()->addWidget(timeRow);
        secondsField = makeLineField(QStringLiteral("Seconds"),
            QStringLiteral("0–59 (use exact birth certificate time)"), QStringLiteral("secondsEdit"),
            &secondsEdit);
        secondsEdit->setText(QStringLiteral("0"));
        secondsEdit->setInputMethodHints(Qt::ImhDigitsOnly);
        card->body()->addWidget(secondsField);
        pages->addWidget(stepPage(card));

        QObject::connect(dateRow, &PickerRow::clicked, &page, [this] {
            if (const auto date = showAppDatePicker(
                    &page, PickerFirstDate, birthDate, QDate::currentDate())) {
                birthDate = *date;
                dateRow->setValue(birthDateText(birthDate));
            }
        });
        QObject::connect(timeRow, &PickerRow::clicked, &page, [this] {
            if (const auto time = showAppTimePicker(&page, birthTime)) {
                birthTime = *time;
                refreshTimeText();
            }
        });
        QObject::connect(secondsEdit, &QLineEdit::textEdited, &page, [this] {
            secondsField->setErrorText(std::nullopt);
            refreshTimeText();
        });
    }
    // Step 2: the birth place and its offset.
    {
        auto* card = stepCard(QStringLiteral("Step 3 · Birth Place"));
        manualSwitch = new ToggleSwitch(QStringLiteral("Enter coordinates manually"));
        manualSwitch->setObjectName(QStringLiteral("manualSwitch"));
        card->body()->addWidget(manualSwitch);

        placeArea = new QWidget;
        auto* placeColumn = new QVBoxLayout(placeArea);
        placeColumn->setContentsMargins(0, 0, 0, 0);
        placeStack = new QStackedWidget;
        auto* progress = new LinearProgress;
        progress->setObjectName(QStringLiteral("placesProgress"));
        auto* progressBox = new QWidget;
        auto* progressColumn = new QVBoxLayout(progressBox);
        progressColumn->setContentsMargins(0, 8, 0, 8);
        progressColumn->addWidget(progress);
        progressColumn->addStretch(1);
        placeStack->addWidget(progressBox);
        auto* searchBox = new QWidget;
        searchColumn = new QVBoxLayout(searchBox);
        searchColumn->setContentsMargins(0, 0, 0, 0);
        searchColumn->setSpacing(6);
        placesCaption = caption(DefaultPlacesCaption);
        placesCaption->setObjectName(QStringLiteral("placesCaption"));
        placesCaption->setContentsMargins(12, 0, 12, 0); // in line with the fields' own lines
        searchColumn->addWidget(placesCaption);
        placeStack->addWidget(searchBox);
        placeColumn->addWidget(placeStack);
        card->body()->addWidget(placeArea);

        manualArea = new QWidget;
        auto* manualColumn = new QVBoxLayout(manualArea);
        manualColumn->setContentsMargins(0, 0, 0, 0);
        manualColumn->setSpacing(12);
        dmsSwitch = new ToggleSwitch(QStringLiteral("Enter as degrees / minutes / seconds"));
        dmsSwitch->setObjectName(QStringLiteral("dmsSwitch"));
        manualColumn->addWidget(dmsSwitch);
        decimalArea = new QWidget;
        auto* decimalRow = new QHBoxLayout(decimalArea);
        decimalRow->setContentsMargins(0, 0, 0, 0);
        decimalRow->setSpacing(12);
        decimalRow->addWidget(
            makeLineField(QStringLiteral("Latitude"), {}, QStringLiteral("latitudeEdit"), &latitudeEdit),
            1);
        decimalRow->addWidget(makeLineField(QStringLiteral("Longitude"), {},
                                  QStringLiteral("longitudeEdit"), &longitudeEdit),
            1);
        latitudeEdit->setText(QStringLiteral("27.7172"));
        longitudeEdit->setText(QStringLiteral("85.3240"));
        for (auto* edit : { latitudeEdit, longitudeEdit }) {
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            QObject::connect(
                edit, &QLineEdit::textEdited, &page, [this] { decimalCoordinatesEdited(); });
        }
        manualColumn->addWidget(decimalArea);
        dmsArea = new QWidget;
        auto* dmsColumn = new QVBoxLayout(dmsArea);
        dmsColumn->setContentsMargins(0, 0, 0, 0);
        dmsColumn->setSpacing(12);
        dmsColumn->addWidget(dmsRow(*this, QStringLiteral("Latitude (North)"), latDeg, latMin, latSec,
            { "22", "21", "0" }, QStringLiteral("lat")));
        dmsColumn->addWidget(dmsRow(*this, QStringLiteral("Longitude (East)"), lonDeg, lonMin, lonSec,
            { "82", "41", "0" }, QStringLiteral("lon")));
        manualColumn->addWidget(dmsArea);
        card->body()->addWidget(manualArea);

        offsetField = makeLineField(QStringLiteral("Timezone offset (hours:minutes)"),
            QStringLiteral("5:30 for IST, 5:45 for Nepal"), QStringLiteral("offsetEdit"), &offsetEdit);
        card->body()->addWidget(offsetField);
        setOffset(DefaultOffsetMinutes);
        QObject::connect(offsetEdit, &QLineEdit::textEdited, &page, [this](const QString& text) {
            if (const auto minutes = parseUtcOffset(text)) {
                utcOffsetMinutes = *minutes;
                offsetField->setErrorText(std::nullopt);
                offsetField->setSupportingText(QStringLiteral("Auto-estimated (")
                    + qstr(app::formatUtcOffset(utcOffsetMinutes)) + QStringLiteral("). Adjust if needed."));
            }
        });
        QObject::connect(manualSwitch, &QAbstractButton::toggled, &page, [this] { refreshPlaceMode(); });
        QObject::connect(dmsSwitch, &QAbstractButton::toggled, &page, [this] { refreshPlaceMode(); });
        pages->addWidget(stepPage(card));
    }

    errorSlot = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorSlot);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorSlot->hide();
    column->addWidget(errorSlot);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    backButton = new QPushButton(QStringLiteral("Back"));
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setProperty("variant", "outlined");
    primaryButton = new QPushButton;
    primaryButton->setObjectName(QStringLiteral("primaryButton"));
    for (auto* button : { backButton, primaryButton })
        button->setMinimumHeight(48);
    buttons->addWidget(backButton, 1);
    buttons->addWidget(primaryButton, 2);
    column->addLayout(buttons);
    QObject::connect(primaryButton, &QPushButton::clicked, &page, [this] { goToNextStep(); });
    QObject::connect(backButton, &QPushButton::clicked, &page, [this] { goToPreviousStep(); });

    scaffold->setBody(body);
    dateRow->setValue(birthDateText(birthDate));
    refreshTimeText();
    refreshPlaceMode();
    showStep(0);
}

// ---- start --------------------------------------------------------------------

void KundliWizardState::startLoad()
{
    if (editing) fillFromProfile(*editing);
    std::optional<app::KundliProfile> profile = editing;
    startRequest.run(
        &page,
        [profile] {
            StartData data;
            const auto& cities = app::loadCities();
            if (!cities.empty()) data.firstCity = cities.front();
            data.caption = app::placesCountCaption();
            if (profile)
                data.editedPlace
                    = app::findPlaceNear(profile->placeLabel, profile->latitude, profile->longitude);
            return data;
        },
        [this](const StartData& data) { applyStart(data); }, [this](const std::exception_ptr&) { failStart(); });
}

void KundliWizardState::fillFromProfile(const app::KundliProfile& profile)
{
    nameEdit->setText(qstr(profile.name));
    notesEdit->setPlainText(qstr(profile.notes));
    const auto& b = profile.birthDateTime;
    birthDate = QDate(b.year, b.month, b.day);
    birthTime = QTime(b.hour, b.minute);
    secondsEdit->setText(QString::number(b.second));
    dateRow->setValue(birthDateText(birthDate));
    refreshTimeText();
    setOffset(profile.utcOffsetMinutes != 0
            ? profile.utcOffsetMinutes
            : app::estimateUtcOffsetMinutes(profile.latitude, profile.longitude));
    // The manual fields always carry the stored coordinates, so switching to
    // manual entry starts from them.
    latitudeEdit->setText(decimalCoordinateText(profile.latitude));
    longitudeEdit->setText(decimalCoordinateText(profile.longitude));
    const DmsText lat = dmsTextOf(profile.latitude);
    const DmsText lon = dmsTextOf(profile.longitude);
    latDeg->setText(lat.degrees);
    latMin->setText(lat.minutes);
    latSec->setText(lat.seconds);
    lonDeg->setText(lon.degrees);
    lonMin->setText(lon.minutes);
    lonSec->setText(lon.seconds);
    refreshButtons();
}

void KundliWizardState::applyStart(const StartData& data)
{
    placesCaption->setText(qstr(data.caption));
    if (!editing) {
        selectedPlace = data.firstCity;
        if (selectedPlace) setOffset(app::placeUtcOffsetMinutes(*selectedPlace));
    } else {
        // The look-up only shows the place: the stored coordinates, altitude
        // and label stay unless the user picks another place.
        selectedPlace = data.editedPlace;
        manualSwitch->setChecked(!data.editedPlace.has_value());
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
        fillDone = true;
    }
    refreshPlaceMode();
    refreshButtons();
}

void KundliWizardState::buildCityField()
{
    cityField = new CitySearchField(selectedPlace,
        [this](const std::optional<app::Place>& place) { choosePlace(place); },
        QStringLiteral("Search birth place"));
    cityField->setObjectName(QStringLiteral("cityField"));
    searchColumn->insertWidget(0, cityField);
}

// ---- live updates -------------------------------------------------------------

void KundliWizardState::setOffset(int minutes)
{
    utcOffsetMinutes = minutes;
    offsetEdit->setText(qstr(app::formatOffsetHours(minutes)));
    offsetField->setErrorText(std::nullopt);
    offsetField->setSupportingText(QStringLiteral("Auto-estimated (")
        + qstr(app::formatUtcOffset(minutes)) + QStringLiteral("). Adjust if needed."));
}

void KundliWizardState::choosePlace(const std::optional<app::Place>& place)
{
    selectedPlace = place;
    placeChosenByUser = true;
    if (place) setOffset(app::placeUtcOffsetMinutes(*place));
}

void KundliWizardState::decimalCoordinatesEdited()
{
    const auto lat = readDecimal(latitudeEdit->text());
    const auto lon = readDecimal(longitudeEdit->text());
    if (lat && lon && std::isfinite(*lat) && std::isfinite(*lon))
        setOffset(app::estimateUtcOffsetMinutes(*lat, *lon));
}

CoordinateInputs KundliWizardState::coordinateInputs() const
{
    return { dmsSwitch->isChecked(), latitudeEdit->text(), longitudeEdit->text(),
        { latDeg->text(), latMin->text(), latSec->text() },
        { lonDeg->text(), lonMin->text(), lonSec->text() } };
}

void KundliWizardState::refreshTimeText()
{
    timeRow->setValue(birthTimeText(birthTime, secondsEdit->text(), app::currentSettings().use24HourTime));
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
    const int from = step;
    step = index;
    pages->setCurrentIndex(index);
    if (from != index && pages->isVisible()) slideIn(pages->currentWidget(), index > from);
    header->setStep(index);
    setError(errorMessage); // the retry is offered on the place step only
    refreshButtons();
}

// The new step slides in from the side it lies on, in 300 ms with the
// ease-in-out curve (cubic 0.42, 0, 0.58, 1).
void KundliWizardState::slideIn(QWidget* stepPage, bool forward)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    auto* animation = new QPropertyAnimation(stepPage, "pos", stepPage);
    animation->setDuration(300);
    animation->setEasingCurve(curve);
    const int width = pages->width();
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
    primaryButton->setEnabled(!busy && !(editing && step == 2 && !fillDone));
}

void KundliWizardState::goToNextStep()
{
    if (busy) return;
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

bool KundliWizardState::validatePlaceStep()
{
    if (manualSwitch->isChecked()) {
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
        offsetField->setErrorText(QStringLiteral("Use hours:minutes format (e.g. 5:30)."));
        setError(std::nullopt);
        return false;
    }
    utcOffsetMinutes = *offset;
    offsetField->setErrorText(std::nullopt);
    setError(std::nullopt);
    return true;
}

void KundliWizardState::setError(const std::optional<QString>& message)
{
    errorMessage = message;
    if (errorCard) {
        // Later: this may run inside the card's own retry.
        errorCard->hide();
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
    setBusy(true);
    setError(std::nullopt);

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
        if (!coordinates) {
            setError(QStringLiteral("Enter valid coordinates (decimal or DMS)."));
            setBusy(false);
            return;
        }
        profile.latitude = coordinates->latitude;
        profile.longitude = coordinates->longitude;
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
    const app::KundliProfile* base = editing ? &*editing : created ? &*created : nullptr;
    profile.id = base ? base->id
                      : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    profile.createdAt = base ? base->createdAt
                             : std::chrono::time_point_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now());
    profile.name = name.isEmpty() ? std::string("My Kundli") : name.toStdString();
    profile.notes = notesEdit->toPlainText().trimmed().toStdString();
    profile.utcOffsetMinutes = utcOffsetMinutes;

    // The chart comes before any saving: a profile whose chart cannot be
    // computed is never stored. The engine's start is awaited first.
    app::JyotishService* engine = service;
    const app::ChartPreferences preferences = controller.chartPreferences();
    submitRequest.run(
        &page,
        [engine, profile, preferences] {
            engine->ensureInitialized();
            return engine->chartForProfile(profile, preferences);
        },
        [this, profile](const engine::VedicChart& chart) { finishSubmit(profile, chart); },
        [this, engine](const std::exception_ptr& error) {
            setError(qstr(app::userMessageForError(error, *engine)));
            setBusy(false);
        });
}

void KundliWizardState::finishSubmit(
    const app::KundliProfile& profile, const engine::VedicChart& chart)
{
    try {
        controller.saveProfile(profile);
    } catch (...) {
        setError(qstr(app::userMessageForError(std::current_exception(), *service)));
        setBusy(false);
        return;
    }
    setBusy(false);
    if (editing) {
        editing = profile;
        emit page.profileEdited(profile);
        closePage();
        return;
    }
    created = profile;
    openCreatedKundli(profile, chart);
}

// Where a new kundli goes once it is saved. The chart result screen will be
// pushed here, on top of the wizard, with the profile and the chart just
// computed; until it exists the wizard returns to the list it came from.
void KundliWizardState::openCreatedKundli(
    const app::KundliProfile& /*profile*/, const engine::VedicChart& /*chart*/)
{
    QWidget* window = page.window();
    const QString message = QStringLiteral("Kundli saved");
    closePage();
    if (window) showSnackbar(window, message);
}

void KundliWizardState::closePage()
{
    if (closing) return;
    closing = true;
    startRequest.cancel();
    submitRequest.cancel();
    emit page.closed();
    navigator.popPage(&page);
}

// ---- page -----------------------------------------------------------------------

KundliWizardPage::KundliWizardPage(app::AppController& controller, PageNavigator& navigator,
    std::optional<app::KundliProfile> editing, QWidget* parent)
    : QWidget(parent)
    , m_state(std::make_unique<KundliWizardState>(*this, controller, navigator, std::move(editing)))
{
    setObjectName(QStringLiteral("kundliWizardPage"));
    m_state->buildUi();
    m_state->startLoad();
}

KundliWizardPage::~KundliWizardPage()
{
    m_state->startRequest.cancel();
    m_state->submitRequest.cancel();
}

bool KundliWizardPage::isEditing() const
{
    return m_state->editing.has_value();
}

int KundliWizardPage::step() const
{
    return m_state->step;
}

void KundliWizardPage::setJyotishService(app::JyotishService& service)
{
    m_state->service = &service;
}

bool KundliWizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (m_state->body) m_state->body->layout()->setContentsMargins(pagePadding(this));
    }
    return QWidget::event(event);
}

} // namespace velari::screens
