/*
 * Collects a birth's name, date, time and place and hands the owner a KundliProfile after changes,
 * or an empty one while nothing can be computed. A place has two sources: m_place is one from the
 * city list, m_kundliPlace is a saved kundli's own, and while the latter is set its coordinates
 * and stored offset are the ones reported. After an edit of date, time or place
 * refreshPlaceOffset() comes first, as refreshTexts() and report() read the offset it sets. The
 * city list and the look-ups run as requests whose handlers come back to the card later.
 */
#include "screens/kit/inputs/birth_details_card.h"

#include "app/clock/clock.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/places/birth_offset.h"
#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/places/time_zone.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/inputs/birth_offset_texts.h"
#include "screens/kit/inputs/city_search_field.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <chrono>

namespace velari::screens {

namespace {

    // A row that opens a picker: icon, title and the current value beneath.
    class TapRow : public QWidget {
    public:
        // The value pointer is filled in here: the card passes its own member and later writes the
        // current value into that label.
        TapRow(Icon icon, const QColor& accent, const QString& title, QLabel*& value,
            std::function<void()> onTap)
            : m_onTap(std::move(onTap))
        {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setAccessibleName(title);
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(10, 8, 10, 8);
            row->setSpacing(12);
            row->addWidget(makeIconLabel(icon, 22, accent));
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            text->addWidget(makeLabel(title,
                app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Ink), 14, QFont::Medium)));
            value = makeLabel(QString(), secondaryTextStyle(13));
            text->addWidget(value);
            row->addLayout(text, 1);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
                m_onTap();
        }
        void keyPressEvent(QKeyEvent* event) override
        {
            if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                || event->key() == Qt::Key_Enter) {
                m_onTap();
                return;
            }
            QWidget::keyPressEvent(event);
        }
        void paintEvent(QPaintEvent*) override
        {
            if (!underMouse() && !hasFocus()) return;
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(app::withOpacity(app::BrandColor::Saffron, hasFocus() ? 0.08 : 0.05));
            painter.drawRoundedRect(QRectF(rect()), 10, 10);
            paintFocusRingIfFocused(painter, *this, QRectF(rect()), 10);
        }
        // The wash depends on underMouse(), so entering and leaving have to ask for a repaint.
        void enterEvent(QEnterEvent*) override { update(); }
        void leaveEvent(QEvent*) override { update(); }

    private:
        std::function<void()> m_onTap;
    };

    QString clockText(const QTime& time, bool use24HourTime)
    {
        // The date is filler, as only a time comes in. Seconds are passed as 0, so a birth at
        // 14:30:25 reads as one at 14:30 does.
        const engine::CivilDateTime clock { 2000, 1, 1, time.hour(), time.minute(), 0, 0 };
        return app::toQString(app::formatClockTime(clock, use24HourTime));
    }

} // namespace

QString birthDetailsDateText(const QDate& date)
{
    // The app's one date form, as every date a person reads.
    return app::toQString(
        app::formatDisplayDate(engine::CivilDate { date.year(), date.month(), date.day() }));
}

BirthDetailsCard::BirthDetailsCard(const ScreenServices& services, BirthDetailsCardOptions options,
    OnChanged onChanged, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
    , m_cardId(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
    , m_placesRequest(services.fileLane)
    , m_prefillRequest(services.fileLane)
{
    if (!m_options.loadCities) m_options.loadCities = [] { return app::loadCities(); };
    if (!m_options.findPlace)
        m_options.findPlace = [](const app::KundliProfile& p) {
            return app::findPlaceNear(p.placeLabel, p.latitude, p.longitude);
        };
    // The widgets have to exist before prefillFrom() and refreshTexts() write to them. The
    // constructor itself does not report: the first report comes when loadPlaces() ends or the
    // user changes something, which is why the load matters even on a card without a place.
    buildUi();
    if (m_options.initialProfile) prefillFrom(*m_options.initialProfile);
    refreshTexts();
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { report(); });
    loadPlaces();
}

BirthDetailsCard::~BirthDetailsCard()
{
    // The handlers of both requests capture this, so neither may run once the card is going away.
    m_placesRequest.cancel();
    m_prefillRequest.cancel();
}

QDate BirthDetailsCard::lastDate() const
{
    // A limit in the options wins. Otherwise it is worked out at each call, since it moves with
    // the place and at midnight: at 20:00 UTC on 1 March a place at UTC+5:30 already has 2 March,
    // which may then be picked.
    if (m_options.lastDate.isValid()) return m_options.lastDate;
    // Today at the place chosen (the UTC date before one is), never the computer's.
    const engine::CivilDate today
        = app::PlaceClock(m_services.zones, m_place, false).today(m_services.clock.now());
    return QDate(today.year, today.month, today.day);
}

// Builds the rows from top to bottom. A card without a place stops after the date, and an empty
// label, role or prefill list leaves its widget out, so the methods that share these optional
// widgets test them before use.
void BirthDetailsCard::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 16, 16, 16));
    outer->addWidget(card);
    auto* body = card->body();
    body->setSpacing(10);
    const QColor accent = m_options.accentColor;

    if (!m_options.label.isEmpty()) {
        auto* title = makeLabel(
            m_options.label, app::bodyTextStyle(smallTextShade(accent), 16, QFont::DemiBold));
        title->setObjectName(QStringLiteral("birthCardTitle"));
        body->addWidget(title);
    }
    if (!m_options.role.isEmpty()) {
        m_roleLabel = makeLabel(m_options.role, secondaryTextStyle(12));
        m_roleLabel->setObjectName(QStringLiteral("birthCardRole"));
        body->addWidget(m_roleLabel);
    }

    if (m_options.requiresPlace && !m_options.prefill.empty()) {
        m_prefillBox = new QComboBox;
        m_prefillBox->setObjectName(QStringLiteral("prefillBox"));
        // This entry carries no id, and the handler below tells it from a saved kundli by that.
        m_prefillBox->addItem(QStringLiteral("Manual entry"));
        for (const auto& profile : m_options.prefill)
            m_prefillBox->addItem(app::toQString(profile.name), app::toQString(profile.id));
        // The activated signal comes from the user's choice only, so the calls that set the box
        // from code do not start another prefill.
        connect(m_prefillBox, &QComboBox::activated, this, [this](int index) {
            const QVariant id = m_prefillBox->itemData(index);
            choosePrefill(id.isValid() ? std::optional(id.toString().toStdString()) : std::nullopt);
        });
        body->addWidget(
            new DecoratedField(QStringLiteral("Prefill from saved kundli"), m_prefillBox));
    }

    m_nameEdit = new QLineEdit;
    m_nameEdit->setObjectName(QStringLiteral("birthNameEdit"));
    m_nameEdit->addAction(toQIcon(Icons::person, QColor::fromRgb(app::BrandColor::Slate)),
        QLineEdit::LeadingPosition);
    body->addWidget(new DecoratedField(QStringLiteral("Name (optional)"), m_nameEdit));

    body->addWidget(new TapRow(Icons::calendarToday, accent, QStringLiteral("Date of birth"),
        m_dateText, [this] { pickDate(); }));
    if (!m_options.requiresPlace) return;
    body->addWidget(new TapRow(Icons::schedule, accent, QStringLiteral("Time of birth"), m_timeText,
        [this] { pickTime(); }));

    m_placeStack = new QStackedWidget;
    auto* progress = new LinearProgress;
    progress->setFixedHeight(2);
    auto* progressPage = new QWidget;
    auto* progressColumn = new QVBoxLayout(progressPage);
    progressColumn->setContentsMargins(0, 8, 0, 8);
    progressColumn->addWidget(progress);
    // The order of the pages matters, as other methods switch by number: 0 is the progress, 1 the
    // error, 2 the field.
    m_placeStack->addWidget(progressPage);
    m_placeError = new ErrorCard(QString(), [this] { reloadPlaces(); });
    m_placeError->setObjectName(QStringLiteral("placeErrorCard"));
    m_placeStack->addWidget(m_placeError);
    m_placeStack->addWidget(new QWidget); // the field takes this slot once the list is there
    body->addWidget(m_placeStack);

    m_offsetLabel = makeLabel(QString(), secondaryTextStyle(12));
    m_offsetLabel->setObjectName(QStringLiteral("offsetLabel"));
    m_offsetLabel->hide();
    body->addWidget(m_offsetLabel);

    // A birth time the clocks showed twice is not read at either offset
    // until the user says which was meant; one they skipped is refused.
    m_offsetQuestion = new QWidget;
    m_offsetQuestion->setObjectName(QStringLiteral("offsetQuestion"));
    auto* question = new QVBoxLayout(m_offsetQuestion);
    question->setContentsMargins(0, 0, 0, 0);
    question->setSpacing(6);
    m_offsetQuestionText = makeLabel(QString(), secondaryTextStyle(12));
    m_offsetQuestionText->setObjectName(QStringLiteral("offsetQuestionText"));
    m_offsetQuestionText->setWordWrap(true);
    question->addWidget(m_offsetQuestionText);
    auto* buttons = new QHBoxLayout;
    m_firstOffsetButton = new QPushButton;
    m_firstOffsetButton->setObjectName(QStringLiteral("firstOffsetButton"));
    m_laterOffsetButton = new QPushButton;
    m_laterOffsetButton->setObjectName(QStringLiteral("laterOffsetButton"));
    for (auto* button : { m_firstOffsetButton, m_laterOffsetButton }) {
        // A click toggles the button by itself; refreshOffsetQuestion() then sets both from the
        // stored answer, so no more than one stays checked.
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    question->addLayout(buttons);
    connect(
        m_firstOffsetButton, &QPushButton::clicked, this, [this] { chooseRepeatedOffset(true); });
    connect(
        m_laterOffsetButton, &QPushButton::clicked, this, [this] { chooseRepeatedOffset(false); });
    m_offsetQuestion->hide();
    body->addWidget(m_offsetQuestion);
}

// ---- places -------------------------------------------------------------------

void BirthDetailsCard::loadPlaces()
{
    m_loading = true;
    if (m_placeStack) m_placeStack->setCurrentIndex(0);
    // The work gets copies and does not read the card, whose state may change before it has
    // finished.
    auto loadCities = m_options.loadCities;
    auto findPlace = m_options.findPlace;
    std::optional<app::KundliProfile> initial = m_options.initialProfile;
    m_placesRequest.run(
        this,
        [loadCities, findPlace, initial] {
            const std::vector<app::Place> cities = loadCities();
            // An empty list takes the same way as a failed load, and cities.front() below needs at
            // least one entry.
            if (cities.empty()) throw app::PlaceDataError("the city list is empty");
            PlaceStart start { cities.front(), std::nullopt };
            if (initial) start.initial = findPlace(*initial);
            return start;
        },
        [this](const PlaceStart& start) { applyPlaces(start); },
        [this](const std::exception_ptr& error) { failPlaces(error); });
}

void BirthDetailsCard::reloadPlaces()
{
    loadPlaces();
}

void BirthDetailsCard::applyPlaces(const PlaceStart& start)
{
    m_loading = false;
    if (m_kundliPlace) {
        // The field shows the kundli's place when the lists know it; what is
        // reported stays the kundli's own data, offset included, either way.
        if (!m_place) m_place = start.initial;
    } else if (!m_place) {
        // A place the user chose while the list loaded stays.
        setPlace(start.first);
    }
    if (m_placeStack) {
        // The field is built once, on the first successful load. Removing the placeholder, the
        // last page, lets addWidget() put the field at the same index 2; removeWidget() does not
        // delete, hence deleteLater().
        if (!m_placeField) {
            m_placeField = new CitySearchField(
                m_services.fileLane, m_place,
                [this](const std::optional<app::Place>& p) { choosePlace(p); },
                QStringLiteral("Birth place"));
            m_placeField->setObjectName(QStringLiteral("birthPlaceField"));
            QWidget* slot = m_placeStack->widget(2);
            m_placeStack->removeWidget(slot);
            slot->deleteLater();
            m_placeStack->addWidget(m_placeField);
        }
        m_placeStack->setCurrentIndex(2);
    }
    refreshTexts();
    report();
}

void BirthDetailsCard::failPlaces(const std::exception_ptr& error)
{
    // The card never waits for ever: it says why and offers "Retry".
    m_loading = false;
    if (m_placeStack) {
        m_placeError->setMessage(
            QString::fromStdString(app::userMessageForError(error, m_services.engine)));
        m_placeStack->setCurrentIndex(1);
    }
    // Without a place to ask for, or with a kundli's own, the card is
    // complete anyway; else it reports that nothing can be computed yet.
    report();
}

void BirthDetailsCard::setPlace(const std::optional<app::Place>& place)
{
    if (!place) return;
    m_place = place;
    refreshPlaceOffset();
}

void BirthDetailsCard::refreshPlaceOffset()
{
    // A chosen place's offset is its zone's at the birth's date and time; a
    // kundli's own offset is kept as it was stored.
    if (!m_place || m_kundliPlace) {
        // For a kundli m_offsetMinutes stays as stored; only the zone's reading and the answer to
        // it are dropped.
        m_birthOffset.reset();
        m_repeatedChoice.reset();
        refreshOffsetQuestion();
        return;
    }
    // Clocks set back from 02:00 to 01:00 show 01:30 twice, for instance at -240 and then at -300
    // minutes, so date, time and zone may not settle the offset on their own.
    const app::BirthOffset resolved = app::resolveBirthOffset(m_services.zones, *m_place,
        engine::CivilDateTime { m_date.year(), m_date.month(), m_date.day(), m_time.hour(),
            m_time.minute(), m_seconds, 0 });
    // An answer holds for the same repeated hour only.
    if (!m_birthOffset || !(*m_birthOffset == resolved)) m_repeatedChoice.reset();
    // Stored after the comparison, which needs the reading before it: moving the time from a
    // repeated 01:30 to 14:30 drops the answer, while a refresh that reads the same keeps it.
    m_birthOffset = resolved;
    m_offsetMinutes = resolved.offsetMinutes(m_repeatedChoice);
    refreshOffsetQuestion();
}

// A repeated hour is settled by an answer, a skipped one only by another date, time or place. A
// kundli's own place is never unresolved, as its offset is not read from the zone.
bool BirthDetailsCard::isOffsetUnresolved() const
{
    return !m_kundliPlace && m_birthOffset
        && (m_birthOffset->isSkipped() || (m_birthOffset->isRepeated() && !m_repeatedChoice));
}

void BirthDetailsCard::chooseRepeatedOffset(bool first)
{
    if (!m_birthOffset || !m_birthOffset->isRepeated()) return;
    m_repeatedChoice = first;
    m_offsetMinutes = m_birthOffset->offsetMinutes(m_repeatedChoice);
    refreshOffsetQuestion();
    refreshTexts();
    report();
}

void BirthDetailsCard::refreshOffsetQuestion()
{
    if (!m_offsetQuestion) return;
    // Stays true after an answer, so the buttons remain and the choice can be changed.
    const bool ask = !m_kundliPlace && m_birthOffset
        && (m_birthOffset->isRepeated() || m_birthOffset->isSkipped());
    m_offsetQuestion->setVisible(ask);
    if (!ask) return;
    const app::LocalTimeInZone& r = m_birthOffset->reading;
    const QString when = clockText(m_time, m_options.use24HourTime);
    const QString on = birthDetailsDateText(m_date);
    // A skipped time has no offset to offer, so it shows the text alone.
    m_firstOffsetButton->setVisible(m_birthOffset->isRepeated());
    m_laterOffsetButton->setVisible(m_birthOffset->isRepeated());
    if (m_birthOffset->isSkipped()) {
        m_offsetQuestionText->setText(skippedBirthHourText(when, m_birthOffset->zone, on, r));
        return;
    }
    m_offsetQuestionText->setText(repeatedBirthHourQuestion(when, m_birthOffset->zone, on));
    m_firstOffsetButton->setText(repeatedHourChoiceText(true, r));
    m_laterOffsetButton->setText(repeatedHourChoiceText(false, r));
    // The answer is optional: while it is empty both comparisons are false and neither button is
    // checked.
    m_firstOffsetButton->setChecked(m_repeatedChoice == true);
    m_laterOffsetButton->setChecked(m_repeatedChoice == false);
}

void BirthDetailsCard::choosePlace(const std::optional<app::Place>& place)
{
    if (!place) return; // a cleared field keeps the place chosen before
    setPlace(place);
    m_kundliPlace.reset();
    // Needed in addition to the refresh in setPlace(): that one ran with m_kundliPlace possibly
    // still set and then left the stored offset. Now the zone of the new place decides.
    refreshPlaceOffset();
    // The entry is no longer the saved kundli, so its id goes and the box returns to "Manual
    // entry".
    m_selectedId.reset();
    if (m_prefillBox) m_prefillBox->setCurrentIndex(0);
    refreshTexts();
    report();
}

// ---- prefill ------------------------------------------------------------------

void BirthDetailsCard::prefillFrom(const app::KundliProfile& profile)
{
    // Without the blocker the new name would be reported along with the old date and place.
    const QSignalBlocker blocker(m_nameEdit);
    m_nameEdit->setText(app::toQString(profile.name));
    const auto& b = profile.birthDateTime;
    m_date = QDate(b.year, b.month, b.day);
    // QTime gets no seconds here; m_seconds carries them, so 14:30:25 is reported in full though
    // the row shows it as 14:30.
    m_time = QTime(b.hour, b.minute);
    m_seconds = b.second;
    m_offsetMinutes = profile.utcOffsetMinutes;
    m_kundliPlace
        = KundliPlace { profile.latitude, profile.longitude, profile.altitude, profile.placeLabel };
    m_selectedId = profile.id;
    if (m_prefillBox) {
        const int index = m_prefillBox->findData(app::toQString(profile.id));
        // A profile that is not in the box gives -1 and falls back to "Manual entry".
        m_prefillBox->setCurrentIndex(index < 0 ? 0 : index);
    }
}

void BirthDetailsCard::choosePrefill(const std::optional<std::string>& profileId)
{
    // Going back to manual entry keeps the values on the card; it drops the id and cancels a
    // look-up still under way.
    if (!profileId) {
        m_selectedId.reset();
        m_prefillRequest.cancel();
        return;
    }
    const auto it = std::find_if(m_options.prefill.begin(), m_options.prefill.end(),
        [&](const app::KundliProfile& p) { return p.id == *profileId; });
    if (it == m_options.prefill.end()) return;
    const app::KundliProfile profile = *it;
    auto findPlace = m_options.findPlace;
    // Both outcomes fill the card from the copied profile and differ only in m_place.
    // prefillFrom() neither refreshes the texts nor reports, so each handler does that once
    // everything is set.
    m_prefillRequest.run(
        this, [findPlace, profile] { return findPlace(profile); },
        [this, profile](const std::optional<app::Place>& found) {
            prefillFrom(profile);
            m_place = found; // shown only: the kundli's own place and offset are reported
            refreshTexts();
            report();
        },
        [this, profile](const std::exception_ptr&) {
            // Without the look-up the field shows the kundli's own label.
            prefillFrom(profile);
            m_place.reset();
            refreshTexts();
            report();
        });
}

// ---- date and time ------------------------------------------------------------

bool BirthDetailsCard::setBirthDate(const QDate& date)
{
    // Both limits are included. A refused date returns false and leaves the card untouched.
    if (!date.isValid() || date < FirstDate || date > lastDate()) return false;
    m_date = date;
    // Daylight saving can differ between two dates, so the offset is read again before it is shown
    // and reported. With a kundli's place the stored offset stays.
    refreshPlaceOffset();
    refreshTexts();
    report();
    return true;
}

void BirthDetailsCard::setBirthTime(const QTime& time)
{
    if (!time.isValid()) return;
    m_time = QTime(time.hour(), time.minute());
    // A picked time is exact to the minute: changing a prefilled 14:30:25 to 14:31 gives 14:31:00,
    // not 14:31:25.
    m_seconds = 0;
    refreshPlaceOffset();
    refreshTexts();
    report();
}

void BirthDetailsCard::pickDate()
{
    if (auto date = showAppDatePicker(this, FirstDate, m_date, lastDate())) setBirthDate(*date);
}

void BirthDetailsCard::pickTime()
{
    if (auto time = showAppTimePicker(this, m_time, m_options.use24HourTime)) setBirthTime(*time);
}

// ---- reports ------------------------------------------------------------------

void BirthDetailsCard::refreshTexts()
{
    m_dateText->setText(birthDetailsDateText(m_date));
    if (m_timeText) m_timeText->setText(clockText(m_time, m_options.use24HourTime));
    if (m_offsetLabel) {
        // A kundli left to the estimate shows the offset its charts are cast at.
        const std::optional<app::KundliProfile> current
            = m_offsetMinutes ? std::nullopt : currentProfile();
        // The known offset comes first, then the estimate for the profile. With neither the value
        // is 0; before any place is set that 0 is not seen, as the label is hidden below.
        const int shownOffset = m_offsetMinutes ? *m_offsetMinutes
            : current ? app::effectiveUtcOffsetMinutes(m_services.zones, *current)
                      : 0;
        m_offsetLabel->setText(
            QStringLiteral("Timezone: ") + app::toQString(app::formatUtcOffset(shownOffset)));
        m_offsetLabel->setVisible(m_place.has_value() || m_kundliPlace.has_value());
    }
    // A place set by a prefill shows in the field as a chosen one does; a
    // kundli's place the lists do not know shows its own label.
    const std::optional<QString> shown = m_place ? std::optional(app::toQString(m_place->name))
        : m_kundliPlace ? std::optional(app::toQString(m_kundliPlace->label))
                        : std::nullopt;
    // Writing only on a difference leaves the cursor alone when the text already matches.
    // Half-typed search text gives way to the place in force at the next refresh.
    if (m_placeField && shown && m_placeField->lineEdit()->text() != *shown) {
        m_placeField->lineEdit()->setText(*shown);
        m_placeField->lineEdit()->setCursorPosition(0);
    }
}

std::optional<app::KundliProfile> BirthDetailsCard::currentProfile() const
{
    app::KundliProfile profile;
    // The id is the card's own and the same in each report; a prefilled kundli's id is not passed
    // on.
    profile.id = m_cardId;
    const QString name = m_nameEdit->text().trimmed();
    // A name of spaces alone counts as empty and gets the fallback.
    profile.name = (name.isEmpty() ? m_options.fallbackName : name).toStdString();
    profile.createdAt = m_services.clock.now();
    if (!m_options.requiresPlace) {
        // A card that asks for no place reports noon on the date; coordinates and offset keep the
        // profile's defaults.
        profile.birthDateTime = { m_date.year(), m_date.month(), m_date.day(), 12, 0, 0, 0 };
        profile.placeLabel = "—";
        return profile;
    }
    if (!m_place && !m_kundliPlace) return std::nullopt;
    // Neither offset of an unanswered repeated hour, nor a skipped one, is a birth.
    if (isOffsetUnresolved()) return std::nullopt;
    profile.birthDateTime = { m_date.year(), m_date.month(), m_date.day(), m_time.hour(),
        m_time.minute(), m_seconds, 0 };
    // The kundli's place is tested first because m_place may be set as well, for show in the
    // field.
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
    profile.utcOffsetMinutes = m_offsetMinutes;
    return profile;
}

void BirthDetailsCard::report()
{
    // An empty result is reported too, so the owner learns that an earlier profile no longer
    // holds.
    if (m_onChanged) m_onChanged(currentProfile());
}

} // namespace velari::screens

#include "moc_birth_details_card.cpp"
