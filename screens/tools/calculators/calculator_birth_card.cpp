/*
 * Collects birth details and reports them as a profile through a callback. The date, time and
 * place fields feed the choose methods, which store the values in members and end in
 * emitProfile(), and that passes on what profile() assembles. Place data has two sources:
 * m_kundliPlace, copied from a saved kundli, outranks m_place, the list entry. The city list is
 * loaded through m_cities, and nothing is reported until that load succeeds or fails. Where code
 * sets a field itself, a QSignalBlocker keeps it from being taken for a user's edit.
 */
#include "screens/tools/calculators/calculator_birth_card.h"

#include "app/clock/clock.h"
#include "app/format/formatting.h"
#include "app/places/places.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/theme/apply_theme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QUuid>
#include <QVBoxLayout>

#include <chrono>

namespace velari::screens {

// The clock is kept as a reference and must outlive the card. m_cardId is made once, so successive
// reports from this card carry the same id.
CalculatorBirthCard::CalculatorBirthCard(const ScreenServices& services,
    const CalculatorInputOptions& options, CalculatorInputChanged onChanged,
    app::CityListSource cities, QWidget* parent)
    : QWidget(parent)
    , m_wallClock(services.clock)
    , m_options(options)
    , m_onChanged(std::move(onChanged))
    , m_cities(*this, services.fileLane, services.engine, std::move(cities))
    , m_cardId(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 14, 16, 14), this);
    outer->addWidget(card);
    QVBoxLayout* column = card->body();
    column->setSpacing(10);

    if (m_options.requiresPlace && !m_options.savedProfiles.empty()) {
        m_prefillBox = new QComboBox;
        m_prefillBox->addItem(QStringLiteral("Manual entry"));
        for (const app::KundliProfile& saved : m_options.savedProfiles)
            m_prefillBox->addItem(
                QString::fromStdString(saved.name), QString::fromStdString(saved.id));
        connect(m_prefillBox, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (index <= 0) return choosePrefill(std::nullopt);
            choosePrefill(m_prefillBox->itemData(index).toString().toStdString());
        });
        column->addWidget(
            new DecoratedField(QStringLiteral("Prefill from saved kundli"), m_prefillBox));
    }

    m_name = new QLineEdit;
    m_name->setFrame(false);
    column->addWidget(new DecoratedField(QStringLiteral("Name (optional)"), m_name));

    m_dateEdit = new QDateEdit;
    m_dateEdit->setDisplayFormat(QStringLiteral("d/M/yyyy"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDateRange(QDate(1900, 1, 1), m_wallClock.localDate());
    column->addWidget(new DecoratedField(QStringLiteral("Date of birth"), m_dateEdit));

    // A date-only calculator gets none of these widgets, so their pointers stay null and the code
    // that uses them checks first.
    if (m_options.requiresPlace) {
        m_time = new QTimeEdit;
        m_time->setDisplayFormat(QStringLiteral("HH:mm"));
        column->addWidget(new DecoratedField(QStringLiteral("Time of birth"), m_time));
        m_progress = new LinearProgress(card);
        m_progress->setFixedHeight(3);
        column->addWidget(m_progress);
        m_placeBox = new QComboBox;
        connect(m_placeBox, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            // Row i of the box stands for m_places[i], as reloadPlaces() fills it.
            if (index >= 0 && index < static_cast<int>(m_places.size()))
                choosePlace(m_places[static_cast<std::size_t>(index)]);
        });
        m_placeRow = new DecoratedField(QStringLiteral("Birth place"), m_placeBox);
        m_placeRow->hide();
        column->addWidget(m_placeRow);
        m_timezone = makeLabel(QString(), secondaryTextStyle(12));
        m_timezone->hide();
        column->addWidget(m_timezone);
    }

    // The state is filled first and the fields are set from it before their signals are connected,
    // so opening the card does not count as an edit.
    if (m_options.initialProfile) prefillFrom(*m_options.initialProfile);
    {
        const QSignalBlocker blockDate(m_dateEdit);
        m_dateEdit->setDate(m_date);
    }
    if (m_time != nullptr) {
        const QSignalBlocker blockTime(m_time);
        m_time->setTime(m_clock);
    }
    connect(m_name, &QLineEdit::textChanged, this, [this] { emitProfile(); });
    connect(
        m_dateEdit, &QDateEdit::dateChanged, this, [this](const QDate& date) { chooseDate(date); });
    if (m_time != nullptr)
        connect(
            m_time, &QTimeEdit::timeChanged, this, [this](const QTime& time) { chooseTime(time); });
    // Last, because the load's callbacks work on the widgets and state set up above.
    reloadPlaces();
}

void CalculatorBirthCard::reloadPlaces()
{
    // Mutes emitProfile() until one of the two callbacks clears it.
    m_placesLoading = true;
    if (m_placesError != nullptr) {
        m_placesError->hide();
        // Retry runs this method from the error card's own callback, so the card is hidden now and
        // deleted later from the event loop.
        m_placesError->deleteLater();
        m_placesError = nullptr;
    }
    if (m_progress != nullptr) m_progress->show();
    m_cities.load(
        std::nullopt,
        [this](const app::CityChoice& choice) {
            m_places = choice.places;
            m_placesLoading = false;
            if (m_progress != nullptr) m_progress->hide();
            if (m_kundliPlace) {
                // The field shows the kundli's place when the lists know it;
                // what is reported stays the kundli's own data either way.
                m_place = app::findPlaceNear(
                    m_kundliPlace->label, m_kundliPlace->latitude, m_kundliPlace->longitude);
            } else {
                // With no kundli the loader's choice becomes the place, and its offset replaces
                // the default.
                m_place = choice.place;
                m_utcOffsetMinutes = app::placeUtcOffsetMinutes(choice.place);
            }
            if (m_placeBox != nullptr) {
                const QSignalBlocker block(m_placeBox);
                m_placeBox->clear();
                for (const app::Place& place : m_places)
                    m_placeBox->addItem(QString::fromStdString(place.name));
                m_placeRow->show();
            }
            showPlace();
            emitProfile();
        },
        [this](const QString& userText) {
            // The list failed: its text and "Retry" in place of the progress bar.
            m_placesLoading = false;
            if (m_progress != nullptr) m_progress->hide();
            m_placesError = new ErrorCard(userText, [this] { reloadPlaces(); });
            if (auto* column = findChild<AppCard*>()->body()) column->addWidget(m_placesError);
            emitProfile();
        });
}

// Copies a kundli into the state and the name field without reporting. The date and time fields
// are left to the caller, which sets them from m_date and m_clock.
void CalculatorBirthCard::prefillFrom(const app::KundliProfile& kundli)
{
    {
        const QSignalBlocker block(m_name);
        m_name->setText(QString::fromStdString(kundli.name));
    }
    const engine::CivilDateTime& birth = kundli.birthDateTime;
    m_date = QDate(birth.year, birth.month, birth.day);
    m_clock = QTime(birth.hour, birth.minute);
    // The time field shows hours and minutes, so the seconds are kept apart; otherwise a birth at
    // 10:30:45 would be reported as 10:30:00.
    m_seconds = birth.second;
    m_utcOffsetMinutes = kundli.utcOffsetMinutes;
    m_selectedProfileId = kundli.id;
    m_kundliPlace
        = KundliPlace { kundli.latitude, kundli.longitude, kundli.altitude, kundli.placeLabel };
    if (m_prefillBox != nullptr) {
        const int index = m_prefillBox->findData(QString::fromStdString(kundli.id));
        const QSignalBlocker block(m_prefillBox);
        // findData() gives -1 for a kundli that is not among the saved ones; max turns that into
        // row 0, Manual entry.
        m_prefillBox->setCurrentIndex(std::max(index, 0));
    }
}

void CalculatorBirthCard::choosePrefill(const std::optional<std::string>& profileId)
{
    // Manual entry drops just the selected id: the date, time and kundli's place stay as they are,
    // and nothing is reported.
    if (!profileId) {
        m_selectedProfileId.reset();
        return;
    }
    for (const app::KundliProfile& saved : m_options.savedProfiles) {
        if (saved.id != *profileId) continue;
        prefillFrom(saved);
        {
            const QSignalBlocker blockDate(m_dateEdit);
            m_dateEdit->setDate(m_date);
        }
        if (m_time != nullptr) {
            const QSignalBlocker blockTime(m_time);
            m_time->setTime(m_clock);
        }
        // During a load this waits: the success callback does the same lookup from m_kundliPlace.
        if (!m_placesLoading)
            m_place = app::findPlaceNear(saved.placeLabel, saved.latitude, saved.longitude);
        showPlace();
        emitProfile();
        return;
    }
}

// A picked place ends the kundli's hold on coordinates and offset. The selected id and the prefill
// row are reset with it, while date, time and seconds stay.
void CalculatorBirthCard::choosePlace(const app::Place& place)
{
    m_place = place;
    m_utcOffsetMinutes = app::placeUtcOffsetMinutes(place);
    m_kundliPlace.reset();
    m_selectedProfileId.reset();
    if (m_prefillBox != nullptr) {
        const QSignalBlocker block(m_prefillBox);
        m_prefillBox->setCurrentIndex(0);
    }
    showPlace();
    emitProfile();
}

void CalculatorBirthCard::chooseTime(const QTime& time)
{
    m_clock = QTime(time.hour(), time.minute());
    m_seconds = 0; // a picked time has no seconds
    if (m_time != nullptr && m_time->time() != m_clock) {
        const QSignalBlocker block(m_time);
        m_time->setTime(m_clock);
    }
    emitProfile();
}

void CalculatorBirthCard::chooseDate(const QDate& date)
{
    // An invalid date leaves the last valid one in place and reports nothing.
    if (!date.isValid()) return;
    m_date = date;
    if (m_dateEdit->date() != date) {
        const QSignalBlocker block(m_dateEdit);
        m_dateEdit->setDate(date);
    }
    emitProfile();
}

void CalculatorBirthCard::showPlace()
{
    if (m_placeBox == nullptr) return;
    // The -1 stays when there is no place or the list lacks it; the box then has no selection and
    // shows its placeholder.
    int index = -1;
    for (std::size_t i = 0; m_place && i < m_places.size(); ++i)
        if (m_places[i] == *m_place) index = static_cast<int>(i);
    {
        const QSignalBlocker block(m_placeBox);
        m_placeBox->setCurrentIndex(index);
        // A kundli's place that the lists do not know shows its own label.
        m_placeBox->setPlaceholderText(
            m_kundliPlace ? QString::fromStdString(m_kundliPlace->label) : QString());
    }
    const bool chosen = m_place.has_value() || m_kundliPlace.has_value();
    m_timezone->setVisible(chosen);
    m_timezone->setText(QStringLiteral("Timezone: ")
        + QString::fromStdString(app::formatUtcOffset(m_utcOffsetMinutes)));
}

std::optional<app::KundliProfile> CalculatorBirthCard::profile() const
{
    app::KundliProfile profile;
    // The card's own id is used even for a saved kundli, so the report does not carry that
    // kundli's id.
    profile.id = m_cardId;
    const QString trimmed = m_name->text().trimmed();
    profile.name = trimmed.isEmpty() ? "Guest" : trimmed.toStdString();
    profile.createdAt = m_wallClock.now();
    if (!m_options.requiresPlace) {
        // Just the date is known here, so noon is used: 15 June 1995 gives 1995, 6, 15 at
        // 12:00:00. Coordinates and offset keep the struct's defaults.
        profile.birthDateTime = { m_date.year(), m_date.month(), m_date.day(), 12, 0, 0, 0 };
        profile.placeLabel = "—";
        return profile;
    }
    if (!m_kundliPlace && !m_place) return std::nullopt;
    profile.birthDateTime = { m_date.year(), m_date.month(), m_date.day(), m_clock.hour(),
        m_clock.minute(), m_seconds, 0 };
    // The kundli's data wins even when showPlace() has a matching list entry selected: the entry's
    // coordinates may differ slightly.
    if (m_kundliPlace) {
        profile.latitude = m_kundliPlace->latitude;
        profile.longitude = m_kundliPlace->longitude;
        profile.altitude = m_kundliPlace->altitude;
        profile.placeLabel = m_kundliPlace->label;
    } else {
        profile.latitude = m_place->latitude;
        profile.longitude = m_place->longitude;
        profile.altitude = m_place->altitude;
        profile.placeLabel = m_place->name;
    }
    profile.utcOffsetMinutes = m_utcOffsetMinutes;
    return profile;
}

void CalculatorBirthCard::emitProfile()
{
    // Until the list has loaded the card has said nothing yet.
    if (m_placesLoading) return;
    // The profile may be empty here, which tells the receiver that a required place is missing.
    if (m_onChanged) m_onChanged(profile());
}

} // namespace velari::screens

namespace velari::screens {

CalculatorInputCardFactory defaultCalculatorInputCard(const ScreenServices& services)
{
    // The services are captured by value, so the factory can outlive the argument, but not the
    // objects it refers to. The card has no parent; the caller takes it over.
    return [services](const CalculatorInputOptions& options,
               CalculatorInputChanged onChanged) -> QWidget* {
        return new CalculatorBirthCard(services, options, std::move(onChanged));
    };
}

} // namespace velari::screens
