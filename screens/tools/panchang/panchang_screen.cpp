/*
 * Runs the panchang page: it holds the chosen place, date, tab and overlay, and loads the day and
 * the year's calendars in the background. The first show loads the cities, which sets the place,
 * and then the day; later user actions change the stored choice first and then ask for a new load.
 * Results come back through the finished signals, which fill the cards or the three calendar
 * lists. The calendars are one shared load, started when a calendar tab needs them. Both loads
 * return at once while no place is known. Changes of preferences, profiles and time format arrive
 * through onControllerChanged, which compares them with the values kept here.
 */
#include "screens/tools/panchang/panchang_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/state/after_next_paint.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/state/view_state_stack.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/panchang/calendar_range_lists.h"
#include "screens/tools/panchang/panchang_date_dialog.h"
#include "screens/tools/panchang/panchang_day_text.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace velari::screens {

namespace {

    // Fills in only the collaborators the caller left empty, so a caller can replace one and keep
    // the defaults for the others.
    PanchangScreenDeps completed(PanchangScreenDeps deps, const ScreenServices& services)
    {
        if (!deps.source)
            deps.source = std::make_shared<ServicePanchangSource>(services.engine, services.zones);
        if (!deps.cities) deps.cities = app::bundledCities();
        if (!deps.pickDate) deps.pickDate = showPanchangDatePicker;
        return deps;
    }

} // namespace

// Members are initialised in the order of their declaration, and m_cityLoader takes m_deps.cities,
// so m_deps has to be declared before it.
PanchangScreen::PanchangScreen(
    const ScreenServices& services, PanchangScreenDeps deps, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
    , m_deps(completed(std::move(deps), services))
    , m_cityLoader(*this, services.fileLane, m_deps.cities)
    , m_day(services.engineLane, services.engine)
    , m_calendars(services.engineLane, services.engine)
{
    // The year's calendars load only once their tab opens.
    m_calendars.cancel();
    // Set before today() is called below, because placeClock() reads it. The preferences stored
    // next are the baseline onControllerChanged compares with.
    m_use24HourTime = m_controller.settings().use24HourTime;
    m_preferences = m_controller.chartPreferences();
    m_selectedDate = today();
    buildUi();
    connect(&m_calendars, &LoadableState::finished, this, [this] { applyCalendars(); });
    connect(&m_day, &LoadableState::finished, this, [this] {
        fillCards();
        refreshView();
    });
    connect(
        &m_controller, &app::AppController::changed, this, &PanchangScreen::onControllerChanged);
    // A pending calendar tab can be selected here although no place is known; its load then
    // returns at once and is made up for in loadPanchangDefaults.
    applyPendingPanchangTab();
    refreshView();
}

PanchangScreen::~PanchangScreen() = default;

void PanchangScreen::setDaySlot(PanchangDaySlot* slot)
{
    // The screen disposes of the slot it held. deleteLater leaves the old widget alive until
    // control returns to the event loop, so events still under way can finish; a null argument
    // just removes it.
    if (m_slot) m_slot->deleteLater();
    m_slot = slot;
    if (m_slot) {
        // As wide as its column: its strips scroll sideways within it.
        m_slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Shown with the cards (or made ready with them while the first day
        // loads): shown now, it would be laid out at once, for a width the
        // cards do not have yet.
        m_slot->setParent(m_cardsHost);
    }
    m_cardsArranged = false;
    fillCards();
}

// Built afresh on each call from the current place and time format, so neither can be out of date
// after a change.
app::PlaceClock PanchangScreen::placeClock() const
{
    return app::PlaceClock(m_services.zones, m_place, m_use24HourTime);
}

bool PanchangScreen::isSelectedDateToday() const
{
    return m_selectedDate == today();
}

engine::CivilDate PanchangScreen::today() const
{
    // The date is the place's, not the computer's: at 20:00 UTC on 1 May it is already 01:30 on 2
    // May in Delhi.
    return placeClock().today(m_services.clock.now());
}

int PanchangScreen::rangeListHeight() const
{
    const int windowHeight = window() ? window()->height() : height();
    // 55% of the window's height within fixed limits: 1000 gives 550, 700 gives 385 and is raised
    // to 420, 1400 gives 770 and is cut to 720.
    return std::clamp(static_cast<int>(0.55 * windowHeight), 420, 720);
}

// ---- loading ---------------------------------------------------------------

void PanchangScreen::loadPanchangDefaults()
{
    // Set here as well as in showEvent, so that a call made before the first show does not lead to
    // a second load.
    m_started = true;
    m_cityLoader.load(
        m_controller.defaultCity(),
        [this](const app::CityChoice& choice) {
            // Today until now was the UTC date; it is the place's once one is known.
            const bool onToday = isSelectedDateToday();
            m_places = choice.places;
            m_place = choice.place;
            if (onToday) m_selectedDate = today();
            rebuildPlaceDropdown();
            // A first visit through a pending calendar tab found no place yet.
            if (m_tabIndex >= 1 && !calendars() && !calendarsLoading()) loadPanchangCalendars();
            loadPanchangDay();
        },
        [this](const QString& message) {
            // This message stays until loadPanchangDay runs with a place, which resets it.
            m_placesError = message;
            m_day.cancel();
            refreshView();
        });
}

void PanchangScreen::loadPanchangDay()
{
    if (!m_place) return;
    m_placesError.reset();
    const app::ChartPreferences preferences = m_controller.chartPreferences();
    m_preferences = preferences;
    // The key travels with the result in ShownDay, so a later request can tell whether the held
    // day answers the same date, place and engine arguments.
    const DayKey key { m_selectedDate, *m_place, app::engineArguments(preferences) };
    // Cards of another date, place or ayanamsa would read as the answer for
    // this one: a failure for them drops the cards on view.
    const bool sameDay = m_day.value() && m_day.value()->key == key;
    // The work runs on the engine lane, so it captures copies and a shared pointer to the source
    // but not this: the user may pick another date, or close the screen, before it ends.
    m_day.run(
        [source = m_deps.source, key, preferences] {
            return ShownDay { key, source->day(key.date, key.place, preferences) };
        },
        sameDay ? LoadInputs::same : LoadInputs::changed);
    refreshView();
}

// Null until a day is held. The pointer leads into m_day's value, so don't keep it across a new
// load; the same holds for dayTimings(), which is null in exactly the same cases.
const engine::Panchang* PanchangScreen::panchang() const
{
    return m_day.value() ? &m_day.value()->day.panchang : nullptr;
}

const engine::DayTimings* PanchangScreen::dayTimings() const
{
    return m_day.value() ? &m_day.value()->day.timings : nullptr;
}

void PanchangScreen::loadPanchangCalendars()
{
    if (!m_place) return;
    // The page has to exist before the result lands, because applyCalendars leaves the lists alone
    // while m_vrataList is null.
    ensureCalendarPage();
    m_calendarsInterrupted = false;

    // The request is a snapshot of everything the scan needs, so changes made on screen while it
    // runs cannot mix into its result.
    CalendarRequest request;
    request.vratas = calendarSpan(0);
    request.festivals = calendarSpan(1);
    request.transits = calendarSpan(2);
    request.place = *m_place;
    request.clock = placeClock().offsetClock();
    request.preferences = m_controller.chartPreferences();
    // An id without a matching profile simply gives a scan without overlay. The whole profile is
    // copied, not just its id, so that reconcileOverlay can notice later edits.
    if (m_overlayKundliId) {
        const auto& profiles = m_controller.profiles();
        const auto it = std::find_if(profiles.begin(), profiles.end(),
            [this](const app::KundliProfile& p) { return p.id == *m_overlayKundliId; });
        if (it != profiles.end()) request.overlay = *it;
    }
    // These describe the scan under way. They become m_overlayProfile and m_shownRequest only when
    // its result is applied, so a failed scan does not relabel the lists still on view.
    m_scanOverlay = request.overlay;
    m_scanRequest = request;
    m_calendars.runLong(
        [source = m_deps.source, request](std::stop_token stop, const app::ProgressSink& progress) {
            return source->calendars(request, stop, progress);
        },
        LoadInputs::same);
    refreshView();
}

void PanchangScreen::applyCalendars()
{
    // A failed load ends here too; the lists then keep their last content and only refreshView
    // runs.
    if (m_vrataList && !m_calendars.error() && calendars()) {
        m_overlayProfile = m_scanOverlay;
        m_shownRequest = m_scanRequest;
        const PanchangCalendars& shown = *calendars();
        const CalendarRequest& spans = m_shownRequest;
        // Read once, so that the three lists agree on today even if midnight passes in between.
        const engine::CivilDate now = today();
        m_vrataList->setCalendar(shown.vratas, spans.vratas, shown.nextVrata);
        m_vrataList->setSpan(spans.vratas, spans.vratas.first == now);
        m_festivalList->setCalendar(shown.festivals, spans.festivals, shown.nextFestival);
        m_festivalList->setSpan(spans.festivals, spans.festivals.first == now);
        m_transitList->setCalendar(shown.transits, spans.transits, shown.nextTransit);
        m_transitList->setSpan(spans.transits, spans.transits.first == now);
    }
    refreshView();
}

CalendarSpan PanchangScreen::calendarSpan(int list) const
{
    // The order ties the list numbers to their kinds: 0 is vratas, 1 festivals and 2 transits, as
    // loadPanchangCalendars and m_spanStarts use them. The index is not checked, so callers must
    // pass 0 to 2.
    static constexpr std::array<CalendarKind, 3> Kinds { CalendarKind::vratas,
        CalendarKind::festivals, CalendarKind::transits };
    const auto index = static_cast<std::size_t>(list);
    // Without a stored start the span begins at today's date on each call, so it moves along with
    // the days.
    return calendarSpanFrom(Kinds[index], m_spanStarts[index].value_or(today()));
}

void PanchangScreen::moveCalendarSpan(int list, std::optional<int> months)
{
    const auto index = static_cast<std::size_t>(list);
    // The step counts from the first day of the current span. If today is 10 March and no start is
    // stored, one month forward stores 10 April; one month back gives 10 March, which is today, so
    // the start is cleared below and the span follows the date again.
    if (months)
        m_spanStarts[index] = addCalendarMonths(calendarSpan(list).first, *months);
    else
        m_spanStarts[index].reset();
    // Back on today, a start equal to it is the same as none.
    if (m_spanStarts[index] == today()) m_spanStarts[index].reset();
    // All three lists are loaded again, though only one span has moved, since one request covers
    // them all.
    loadPanchangCalendars();
}

// For lists that answer for another place or other preferences. The starts in m_spanStarts are
// kept, so the next load covers the same months.
void PanchangScreen::dropCalendars()
{
    m_calendars.clear();
}

// ---- hand-offs and controller changes ---------------------------------------

void PanchangScreen::applyPendingPanchangTab()
{
    const auto pending = m_controller.pendingPanchangTab();
    if (!pending) return;
    // Cleared on every read: a value left behind would snap the user back to
    // that tab on the controller's next notification.
    m_controller.clearPendingPanchangTab();
    if (*pending != m_tabIndex) selectPanchangTab(*pending);
}

void PanchangScreen::onControllerChanged()
{
    applyPendingPanchangTab();
    // The day and the calendars on view were cast under the preferences
    // they were asked with; others replace them at once.
    if (!(m_controller.chartPreferences() == m_preferences)) {
        // Stored here because loadPanchangDay returns before storing it when no place is known;
        // the difference would then be found again at every notification.
        m_preferences = m_controller.chartPreferences();
        // Has to be read before dropCalendars, after which nothing shows that the calendars were
        // in use.
        const bool calendarsInUse = calendars() || calendarsLoading();
        dropCalendars();
        if (calendarsInUse) loadPanchangCalendars();
        loadPanchangDay();
    }
    reconcileOverlay();
    rebuildOverlayDropdown();
    const bool use24 = m_controller.settings().use24HourTime;
    if (use24 != m_use24HourTime) {
        // The format matters only when texts are written, so refilling the cards is enough and the
        // day need not be loaded again.
        m_use24HourTime = use24;
        fillCards();
    }
    refreshView();
}

void PanchangScreen::reconcileOverlay()
{
    if (!m_overlayKundliId) return;
    const auto& profiles = m_controller.profiles();
    const auto it = std::find_if(profiles.begin(), profiles.end(),
        [this](const app::KundliProfile& p) { return p.id == *m_overlayKundliId; });
    const bool calendarsInUse = calendars() || calendarsLoading();
    if (it == profiles.end()) {
        // The chosen profile no longer exists. The id goes first, so that the new request carries
        // no overlay, and the chart is taken out of the held calendars at once instead of staying
        // on view until the new scan ends.
        m_overlayKundliId.reset();
        m_overlayProfile.reset();
        m_calendars.edit([](PanchangCalendars& held) { held.overlayChart.reset(); });
        if (calendarsInUse) loadPanchangCalendars();
        return;
    }
    // m_overlayProfile is the copy the shown lists were made with, so a difference means the
    // profile was edited since then.
    if (calendars() && m_overlayProfile && !(*m_overlayProfile == *it)) loadPanchangCalendars();
}

// ---- user actions -------------------------------------------------------------

void PanchangScreen::selectPanchangTab(int index)
{
    // Index 0 is the day and the higher ones are calendars; a value out of range goes to the
    // nearest tab.
    index = std::clamp(index, 0, PanchangTabCount - 1);
    m_tabIndex = index;
    if (index >= 1) ensureCalendarPage();
    // The calendar tabs share one result, so moving between them neither repeats a finished scan
    // nor restarts a running one.
    if (index >= 1 && !calendars() && !calendarsLoading()) loadPanchangCalendars();
    refreshView();
}

void PanchangScreen::selectPanchangPlace(const std::optional<app::Place>& place)
{
    if (!place) return;
    // Both this and the today check below compare with the old place, so they must be worked out
    // before m_place is overwritten.
    const bool changed = !m_place || !(*m_place == *place);
    // Today at one place may be yesterday at the next: "today" follows the place.
    const bool onToday = isSelectedDateToday();
    m_place = *place;
    if (onToday) m_selectedDate = today();
    if (changed) {
        dropCalendars();
        if (m_slot) m_slot->placeChanged();
    }
    refreshView();
    // The day is shown for the place chosen; only remembering it may fail.
    runStoredWrite(
        this, m_services.engine, [this, &place] { m_controller.setDefaultCity(place->name); });
    // On the day tab the dropped calendars are not replaced yet; selectPanchangTab loads them when
    // their tab is opened.
    if (changed && m_tabIndex >= 1) loadPanchangCalendars();
    loadPanchangDay();
}

void PanchangScreen::selectOverlayKundli(const std::optional<std::string>& kundliId)
{
    // An empty id means the same as none, so either one removes the overlay.
    m_overlayKundliId = kundliId && !kundliId->empty() ? kundliId : std::nullopt;
    loadPanchangCalendars();
}

void PanchangScreen::setSelectedDate(const engine::CivilDate& date)
{
    m_selectedDate = date;
    // Refreshed before the load, so that the new date shows at once, and also when loadPanchangDay
    // returns early for want of a place.
    refreshView();
    loadPanchangDay();
}

void PanchangScreen::shiftPanchangDay(int days)
{
    setSelectedDate(engine::addDays(m_selectedDate, days));
}

void PanchangScreen::goToPanchangToday()
{
    setSelectedDate(today());
}

void PanchangScreen::pickPanchangDate()
{
    // The picker returns only once the user is done, and the screen may be destroyed in the
    // meantime. The guard is therefore tested before a member is touched again.
    QPointer<PanchangScreen> guard(this);
    const auto chosen = m_deps.pickDate(this, toQDate(m_selectedDate));
    if (!guard || !chosen || !chosen->isValid()) return;
    setSelectedDate({ chosen->year(), chosen->month(), chosen->day() });
}

void PanchangScreen::copyPanchang()
{
    // dayTimings() needs no test of its own, since it comes from the same loaded day as
    // panchang().
    if (!panchang() || !m_place) return;
    const auto text = panchangCopyText(m_place->name, *panchang(), *dayTimings(), placeClock(),
        placeClock().toPlaceTime(m_services.clock.now()));
    copyToClipboard(
        this, QString::fromStdString(text), QStringLiteral("Panchang copied to clipboard"));
}

std::vector<ActionMenuItem> PanchangScreen::menuItems()
{
    // The enabled flags are worked out at the time of this call, so the list must be asked for
    // again after a state change. Copying is off during a load, when the held day may belong to
    // the date shown before.
    return {
        { QStringLiteral("Copy panchang"), Icons::copy, [this] { copyPanchang(); },
            panchang() != nullptr && !m_day.isLoading() },
        { QStringLiteral("Go to today"), Icons::today, [this] { goToPanchangToday(); },
            !isSelectedDateToday() },
        { QStringLiteral("Pick date"), Icons::calendarToday, [this] { pickPanchangDate(); }, true },
    };
}

// ---- lifecycle ----------------------------------------------------------------

void PanchangScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateListHeights();
    if (!m_started) {
        m_started = true;
        // The city list and the day load on their lanes while the page
        // paints its loading state; the hidden cards are made ready after
        // that frame, unless the day came first.
        loadPanchangDefaults();
        runAfterNextPaint(*this, [this] { prepareDayCards(); });
        return;
    }
    // Restarts a scan that hideEvent stopped, but only with a calendar tab on view; otherwise the
    // flag stays set.
    if (m_calendarsInterrupted && m_tabIndex >= 1 && !calendarsLoading()) loadPanchangCalendars();
}

void PanchangScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Leaving the page stops a year scan; the next visit starts it again.
    if (!event->spontaneous() && calendarsLoading()) {
        m_calendars.cancel();
        m_calendarsInterrupted = true;
        refreshView();
    }
}

void PanchangScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateListHeights();
    // The loading card covers the whole page, so its geometry is set by hand at each resize.
    if (m_loadingCard) m_loadingCard->setGeometry(rect());
}

void PanchangScreen::notify()
{
    emit stateChanged();
}

} // namespace velari::screens

#include "moc_panchang_screen.cpp"
