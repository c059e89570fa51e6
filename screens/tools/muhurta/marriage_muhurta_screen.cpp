/*
 * Walks the user through three steps, a city, a span of days and the ranked wedding days, and
 * shares or copies the result. The choices live in members; most changes end in refresh(), which
 * throws away the card of the current step and builds a new one from those members, so a step's
 * widgets hold nothing that must last. A search runs through m_scan on copies of the choices, and
 * its change signal leads back to refresh(). The finished ranking carries its own place, first day
 * and span, and the results and share texts read those, not the current choices.
 */
#include "screens/tools/muhurta/marriage_muhurta_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/theme/app_colors.h"
#include "engine/common/text_util.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/text_share_service.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/muhurta/marriage_day_list.h"
#include "screens/tools/muhurta/marriage_muhurta_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace velari::screens {

namespace {

    constexpr int SpanChoices[] = { 30, 60, 90, 180 };
    // Counted with both ends included: the last date offered is start + 365, and setChosenRange()
    // cuts longer ranges to the same length.
    constexpr int LongestChosenRange = 366;

    // Names, hints and city names pass through here, so the format is fixed to plain text: a value
    // such as "<b>" shows as typed instead of being read as rich text.
    QLabel* plain(const QString& value, const QString& style = {})
    {
        auto* label = new QLabel(value);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        if (!style.isEmpty()) label->setStyleSheet(style);
        return label;
    }

    // One muted line per reason days were left out, under the ranked days.
    QLabel* exclusionNote(const MarriageRanking& ranking)
    {
        auto* note
            = plain(app::toQString(joinedLines(exclusionLines(ranking.excluded, ranking.firstDay))),
                QStringLiteral("color: #6D4C41; font-size: 13px;"));
        note->setObjectName(QStringLiteral("exclusionNote"));
        return note;
    }

    // Fills in only what the caller left empty, so a source, a city list or a clock can each be
    // replaced alone.
    MarriageMuhurtaDeps completed(MarriageMuhurtaDeps deps, const ScreenServices& services)
    {
        if (!deps.source) deps.source = std::make_shared<ServiceMuhurtaSource>(services.engine);
        if (!deps.cities) deps.cities = app::bundledCities();
        // The lambda keeps a reference, not a copy, so the clock behind services.clock must
        // outlive the screen and every copy of its deps.
        if (!deps.clock) deps.clock = [&clock = services.clock] { return clock.now(); };
        return deps;
    }

    // The outlined buttons of the wizard ("Back", "Change search range").
    void makeOutlined(QPushButton* button)
    {
        // Saffron outline, its small-text shade for the label; the button's own
        // sheet hides the theme's focus rule, so it carries the ring itself.
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; color: #B03E00; border: 1px solid #E65100; "
            "border-radius: 12px; padding: 10px 16px; font-weight: 600; }"
            "QPushButton:focus { border: 2px solid %1; padding: 9px 15px; }")
                                  .arg(focusRingColor().name()));
    }

    // QColor built from a QRgb ignores the alpha byte, so 0xFF7B1E1E and 0x007B1E1E give the same
    // opaque colour.
    SectionCard* stepSection(const QString& title, const QString& subtitle, QRgb colour)
    {
        return new SectionCard(
            { title, subtitle, Icons::calendarToday, QColor(colour), {}, QString(), nullptr });
    }

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// m_cityLoader reads m_deps.cities, so m_deps has to be declared before it.
MarriageMuhurtaScreen::MarriageMuhurtaScreen(const ScreenServices& services, MarriageCouple couple,
    QString hint, MarriageMuhurtaDeps deps, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
    , m_couple(std::move(couple))
    , m_hint(std::move(hint))
    , m_deps(completed(std::move(deps), services))
    , m_cityLoader(*this, services.fileLane, m_deps.cities)
    , m_dayModel(new MarriageDayModel(this))
{
    // Nothing is ranked until the user asks; every change of the scan redraws the steps.
    m_scan.cancel();
    // Must come before the connection and the city load: both lead to refresh(), which writes to
    // m_shareAll, m_stepLabels and m_stepHost without checking that they exist.
    buildUi();
    connect(&m_scan, &LoadableState::changed, this, [this] { refresh(); });
    // Also puts the first card on the page, through its closing refresh(); buildUi() leaves the
    // step host empty.
    loadMarriageMuhurtaDefaults();
}

// Builds the frame that stays for the life of the screen. Later only the card inside m_stepHost is
// replaced, while the labels and the share button are restyled or hidden in place.
void MarriageMuhurtaScreen::buildUi()
{
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton;
    back->setIcon(toQIcon(Icons::arrowBack, QColor(app::BrandColor::Maroon)));
    back->setToolTip(QStringLiteral("Back"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { m_router.popPage(this); });
    barRow->addWidget(back);
    auto* title = plain(QStringLiteral("Marriage Muhurta"),
        QStringLiteral("color: #7B1E1E; font-size: 18px; font-weight: 600;"));
    barRow->addWidget(title, 1);
    // Kept as a member because refresh() shows it only while a ranking has at least one day.
    m_shareAll = new QToolButton;
    m_shareAll->setIcon(toQIcon(Icons::share, QColor(app::BrandColor::Maroon)));
    m_shareAll->setToolTip(QStringLiteral("Share all dates"));
    m_shareAll->setAutoRaise(true);
    connect(m_shareAll, &QToolButton::clicked, this, [this] { shareAllMarriageDays(); });
    barRow->addWidget(m_shareAll);
    setAppBar(bar);
    // Takes the bar from appBar(), so it has to follow setAppBar().
    addBackShortcutsFromAppBar(this, appBar());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(pagePadding(1000.0));
    column->setSpacing(12);
    // An empty couple text selects the general subtitle, so "For " never stands there without a
    // name.
    const std::string couple = coupleText(m_couple.partnerNameA, m_couple.partnerNameB);
    auto* header = new SectionHeader({ QStringLiteral("Auspicious wedding dates"),
        couple.empty() ? QStringLiteral("Panchang-based timing windows")
                       : QStringLiteral("For ") + app::toQString(couple),
        Icons::favorite, QColor(app::BrandColor::Maroon), nullptr,
        QStringLiteral("marriage-muhurta"), false, &m_router });
    column->addWidget(header);
    column->addWidget(plain(QStringLiteral("These windows use Panchang (Choghadiya & Hora). "
                                           "Consult a pandit for the final muhurta."),
        QStringLiteral("color: #5C5C6F;")));
    if (!m_hint.isEmpty()) {
        auto* hintCard = new AppCard(plain(m_hint), QMargins(14, 12, 14, 12));
        hintCard->setObjectName(QStringLiteral("coupleHint"));
        column->addWidget(hintCard);
    }

    auto* steps = new QWidget;
    auto* stepRow = new QHBoxLayout(steps);
    stepRow->setContentsMargins(0, 0, 0, 0);
    // The labels are stored in step order, because refresh() compares their index with m_step to
    // highlight the current one. The middle dot is not ASCII, hence fromUtf8.
    for (const char* name : { "1 · Where", "2 · When", "3 · Best dates" }) {
        auto* label = plain(QString::fromUtf8(name));
        m_stepLabels.push_back(label);
        stepRow->addWidget(label);
    }
    stepRow->addStretch(1);
    column->addWidget(steps);

    auto* host = new QWidget;
    m_stepHost = new QVBoxLayout(host);
    m_stepHost->setContentsMargins(0, 0, 0, 0);
    column->addWidget(host);
    // Takes up the spare height, so a short step stays at the top of the page.
    column->addStretch(1);
    m_subtitle = header->subtitleLabel();
    setBody(new ScrollableBody(new MaxWidthBox(content, 900)));
}

// Runs once at construction and again from the error card's retry. A successful load overwrites
// m_place with the loader's choice.
void MarriageMuhurtaScreen::loadMarriageMuhurtaDefaults()
{
    // Cleared before the load so that the closing refresh() shows the progress bar instead of the
    // old error.
    m_cityError.reset();
    m_cityLoader.load(
        m_controller.defaultCity(),
        [this](const app::CityChoice& choice) {
            m_places = choice.places;
            m_place = choice.place;
            refresh();
        },
        [this](const QString& message) {
            m_cityError = message;
            refresh();
        });
    // Shows the state as it is now. It does no harm if a callback has already run, since refresh()
    // only reads the members.
    refresh();
}

void MarriageMuhurtaScreen::setStep(int step)
{
    // Keeps m_step within 0 to 2, so setStep(5) opens the results and setStep(-1) the city.
    m_step = std::clamp(step, 0, 2);
    refresh();
}

// An empty m_rangeStart is what marks a "Next N days" search, so clearing it drops any chosen
// dates. An existing ranking stays as it is until the next search.
void MarriageMuhurtaScreen::setSpanDays(int days)
{
    m_spanDays = days;
    m_rangeStart.reset();
    refresh();
}

void MarriageMuhurtaScreen::setChosenRange(
    const engine::CivilDate& first, const engine::CivilDate& last)
{
    // Both ends count: 1 June to 30 June is 29 days apart and gives 30. A last day before the
    // first gives less than 1 and leaves the earlier choice untouched.
    const auto days = engine::daysFromCivil(last) - engine::daysFromCivil(first) + 1;
    if (days < 1) return;
    m_rangeStart = first;
    // The limit is applied in 64 bits before the cast, so the value fits an int. A range of 400
    // days keeps its start and becomes 366 days long.
    m_spanDays = static_cast<int>(std::min<std::int64_t>(days, LongestChosenRange));
    refresh();
}

void MarriageMuhurtaScreen::chooseRange()
{
    // From today at the ceremony city, for at most a year.
    const engine::CivilDate today
        = app::PlaceClock(m_services.zones, m_place, false).today(m_deps.clock());
    const QDate first(today.year, today.month, today.day);
    const auto start = showAppDatePicker(this, first, first, first.addYears(3));
    if (!start) {
        refresh(); // the chip shows the span still in use
        return;
    }
    // With both ends counted, start + 29 makes a range of 30 days and start + 365 one of 366, the
    // longest that setChosenRange() keeps.
    const auto end = showAppDatePicker(
        this, *start, start->addDays(29), start->addDays(LongestChosenRange - 1));
    if (!end) {
        refresh();
        return;
    }
    setChosenRange(
        { start->year(), start->month(), start->day() }, { end->year(), end->month(), end->day() });
}

// Changes only the next search. A finished ranking keeps its own place, so its times and title
// still belong to the city it was made for.
void MarriageMuhurtaScreen::setPlace(const app::Place& place)
{
    m_place = place;
    refresh();
}

void MarriageMuhurtaScreen::toggleDay(int index)
{
    // erase() returns how many entries it removed: 1 means the day was open and is now closed, 0
    // means it was closed and has to be added.
    if (!m_expanded.erase(index)) m_expanded.insert(index);
    // Only the day's row changes: the list keeps its place and its focus.
    updateDayRows();
    // refresh() normally emits this, but it is bypassed here, so listeners have to be told
    // separately.
    emit stateChanged();
}

// Formats all rows anew from the ranking, so a changed 24-hour setting shows at the next call.
// Without a ranking the list becomes empty.
void MarriageMuhurtaScreen::updateDayRows()
{
    m_dayModel->setRows(ranking() ? marriageDayRows(ranking()->days, rankingClock(), m_expanded)
                                  : std::vector<MarriageDayRow> {});
}

void MarriageMuhurtaScreen::scanMarriageDays()
{
    // The place is dereferenced further down, and a search already under way is left to finish
    // rather than started twice.
    if (!m_place || m_scan.isLoading()) return;
    m_scan.forget();
    // The set holds row numbers of the old ranking; kept, they would open unrelated days in the
    // new one.
    m_expanded.clear();
    // No refresh() is called here: the scan's change signal does the redrawing, so the step has to
    // be set before run() for it to build the results page.
    m_step = 2;
    // Read once, so that the start date and the ranking rest on the same instant even if midnight
    // passes in between.
    const engine::Instant now = m_deps.clock();
    // The ranking starts on the place's own date, not the computer's.
    const engine::CivilDate today
        = m_rangeStart.value_or(app::PlaceClock(m_services.zones, *m_place, false).today(now));
    // Captures copies and a shared pointer to the source, never the screen itself, so choices
    // changed during the search can't alter it. Here today means the first day searched, which is
    // the chosen start when there is one.
    m_scan.run(
        [source = m_deps.source, couple = m_couple, span = m_spanDays, place = *m_place, now, today,
            chosen = m_rangeStart.has_value(), preferences = m_controller.chartPreferences()] {
            engine::MarriageDayRanking ranked
                = source->rankDays(couple, span, place, now, today, preferences);
            // Stores the inputs next to the days, because the user may pick another city or span
            // while this ranking is still in use. chosen later decides how an empty result is
            // worded.
            return MarriageRanking { place, span, today, std::move(ranked.days),
                std::move(ranked.excluded), chosen };
        });
}

app::PlaceClock MarriageMuhurtaScreen::rankingClock() const
{
    const bool use24 = m_controller.settings().use24HourTime;
    // The ranked place comes first: if days were ranked for one city and another is picked
    // afterwards, the listed times must stay on the first city's clock.
    if (ranking()) return app::PlaceClock(m_services.zones, ranking()->place, use24);
    return app::PlaceClock(m_services.zones, m_place, use24);
}

// Returns an empty text without a ranking or for an index outside it; the copy and share methods
// take that as nothing to do.
std::string MarriageMuhurtaScreen::dayText(int index) const
{
    if (!ranking() || index < 0 || index >= static_cast<int>(ranking()->days.size())) return {};
    return marriageDayShareText(ranking()->days[static_cast<std::size_t>(index)], rankingClock());
}

// Takes the span from the ranking, since m_spanDays may have changed after the search.
std::string MarriageMuhurtaScreen::allDatesText() const
{
    if (!ranking()) return {};
    return marriageDatesText(ranking()->days, rankingClock(),
        coupleText(m_couple.partnerNameA, m_couple.partnerNameB), ranking()->spanDays);
}

void MarriageMuhurtaScreen::copyMarriageDay(int index)
{
    const auto shared = dayText(index);
    if (shared.empty()) return;
    copyToClipboard(this, app::toQString(shared), QStringLiteral("Day summary copied"));
}

void MarriageMuhurtaScreen::shareMarriageDay(int index)
{
    const auto shared = dayText(index);
    if (shared.empty()) return;
    // Needs no check of its own: a text that isn't empty proves that dayText() found a ranking and
    // a valid index.
    const auto& day = ranking()->days[static_cast<std::size_t>(index)];
    runExportStep(this, &m_services.engine, QStringLiteral("Share failed: "), [&] {
        TextShareService(m_services.clock)
            .shareTextFile(QStringLiteral("marriage_muhurta"),
                QStringLiteral("Marriage muhurta ")
                    + app::toQString(app::formatDisplayDate(day.date)),
                app::toQString(shared), this);
    });
}

void MarriageMuhurtaScreen::shareAllMarriageDays()
{
    // The same condition that shows the button in refresh(), repeated for calls that don't come
    // from it.
    if (!ranking() || ranking()->days.empty()) return;
    runExportStep(this, &m_services.engine, QStringLiteral("Share failed: "), [this] {
        TextShareService(m_services.clock)
            .shareTextFile(QStringLiteral("marriage_muhurta"),
                QStringLiteral("Marriage muhurta — ") + app::toQString(ranking()->place.name),
                app::toQString(allDatesText()), this);
    });
}

// Brings the whole screen in line with the members. Focus and scroll position inside the step card
// are lost with the old card, so a change to a single day goes through updateDayRows() instead.
void MarriageMuhurtaScreen::refresh()
{
    // Comes before the new card, so that a list view built below finds the current rows in the
    // model.
    updateDayRows();
    m_shareAll->setVisible(ranking() && !ranking()->days.empty());
    for (int i = 0; i < static_cast<int>(m_stepLabels.size()); ++i)
        m_stepLabels[static_cast<std::size_t>(i)]->setStyleSheet(i == m_step
                ? QStringLiteral("color: #B03E00; font-weight: 600; padding-right: 16px;")
                : QStringLiteral("color: #5C5C6F; padding-right: 16px;"));
    if (m_stepCard) {
        m_stepCard->hide();
        // Often called from a click on a button inside this very card, so deleting it at once
        // would destroy the sender during its own signal. Deletion waits for the event loop, and
        // hide() keeps the old card from showing beside the new one until then.
        m_stepCard->deleteLater();
    }
    // A step other than 0 or 1 gives the results, which setStep() and scanMarriageDays() limit to
    // 2.
    m_stepCard = m_step == 0 ? buildCityStep() : m_step == 1 ? buildSpanStep() : buildResultsStep();
    m_stepHost->addWidget(m_stepCard);
    emit stateChanged();
}

// An error takes precedence over the city list, and an empty list without an error counts as still
// loading.
QWidget* MarriageMuhurtaScreen::buildCityStep()
{
    auto* card = stepSection(
        QStringLiteral("Step 1 · Where"), QStringLiteral("Ceremony location"), 0xFF7B1E1E);
    card->setObjectName(QStringLiteral("cityStep"));
    if (m_cityError) {
        card->addChild(new ErrorCard(*m_cityError, [this] { loadMarriageMuhurtaDefaults(); }));
    } else if (m_places.empty()) {
        card->addChild(new LinearProgress);
    } else {
        std::vector<DropdownEntry<app::Place>> entries;
        for (const auto& p : m_places)
            entries.push_back({ p, app::toQString(p.name) });
        card->addChild(new PlaceDropdown<app::Place>(QStringLiteral("City"), std::move(entries),
            m_place, [this](const app::Place& p) { setPlace(p); }));
    }
    auto* next = new QPushButton(QStringLiteral("Next: Date range"));
    next->setObjectName(QStringLiteral("nextButton"));
    // The button is the only gate here: setStep() doesn't ask for a place, and scanMarriageDays()
    // checks for one again.
    next->setEnabled(m_place.has_value() && !m_cityError);
    connect(next, &QPushButton::clicked, this, [this] { setStep(1); });
    card->addChild(next);
    return card;
}

QWidget* MarriageMuhurtaScreen::buildSpanStep()
{
    // The last day is start + span - 1, as both ends count: 1 June with 30 days reads to 30 June.
    const QString chosen = m_rangeStart
        ? app::toQString(app::formatDisplayDate(*m_rangeStart)) + QStringLiteral(" – ")
            + app::toQString(app::formatDisplayDate(engine::addDays(*m_rangeStart, m_spanDays - 1)))
        : QString();
    auto* card = stepSection(QStringLiteral("Step 2 · When to search"),
        m_rangeStart ? QStringLiteral("From ") + chosen : QStringLiteral("Starting from today"),
        0xFF7B1E1E);
    card->setObjectName(QStringLiteral("spanStep"));
    // The five choices wrap on a narrow window rather than push it wider.
    auto* chips = new QWidget;
    auto* chipRow = new FlowLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    for (int days : SpanChoices) {
        auto* chip = new Chip(QStringLiteral("Next %1 days").arg(days), ChipKind::choice);
        chip->setObjectName(QStringLiteral("span%1").arg(days));
        // A chosen range leaves these chips unchecked even when its length matches, so 30 days
        // picked by date don't also mark "Next 30 days".
        chip->setChecked(!m_rangeStart && days == m_spanDays);
        connect(chip, &Chip::clicked, this, [this, days] { setSpanDays(days); });
        chipRow->addWidget(chip);
    }
    auto* range
        = new Chip(m_rangeStart ? chosen : QStringLiteral("Choose dates…"), ChipKind::choice);
    range->setObjectName(QStringLiteral("chosenRange"));
    range->setChecked(m_rangeStart.has_value());
    connect(range, &Chip::clicked, this, [this] { chooseRange(); });
    chipRow->addWidget(range);
    card->addChild(chips);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 8, 0, 0); // the buttons stand apart from the choices
    auto* back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("backButton"));
    makeOutlined(back);
    connect(back, &QPushButton::clicked, this, [this] { setStep(0); });
    auto* find = new QPushButton(QStringLiteral("Find dates"));
    find->setObjectName(QStringLiteral("findDatesButton"));
    // Evaluated once per build; the refresh() that follows the end of a scan builds the button
    // again, enabled.
    find->setEnabled(!m_scan.isLoading());
    connect(find, &QPushButton::clicked, this, [this] { scanMarriageDays(); });
    row->addWidget(back, 1);
    row->addWidget(find, 2);
    card->addChild(buttons);
    return card;
}

// The cases are tested in order: loading, error, ranked days, only excluded days, nothing at all.
QWidget* MarriageMuhurtaScreen::buildResultsStep()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("resultsStep"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_scan.isLoading()) {
        column->addWidget(new CircularProgress(36), 0, Qt::AlignHCenter);
        // Returns before the "Change search range" button is added, so a running search shows only
        // its progress.
        return page;
    }
    if (const auto& error = m_scan.error()) {
        // The retry searches again with the current choices, not with a stored copy of the failed
        // ones.
        column->addWidget(new ErrorCard(*error, [this] { scanMarriageDays(); }));
    } else if (ranking() && !ranking()->days.empty()) {
        auto* card = stepSection(QStringLiteral("Step 3 · Best dates"),
            app::toQString(engine::countedNoun(static_cast<long long>(ranking()->days.size()),
                               "ranked day", "ranked days")
                + " in " + ranking()->place.name),
            0xFFE65100);
        card->setObjectName(QStringLiteral("bestDatesCard"));
        auto* days = new MarriageDayListView;
        // A view doesn't own its model: the model belongs to the screen and survives each list
        // view that refresh() discards.
        days->setModel(m_dayModel);
        // The row numbers are used directly as indexes into ranking()->days, here and in the two
        // connections below, so marriageDayRows() must give one row per day in the same order.
        connect(
            days, &MarriageDayListView::toggleRequested, this, [this](int row) { toggleDay(row); });
        connect(days, &MarriageDayListView::copyRequested, this,
            [this](int row) { copyMarriageDay(row); });
        connect(days, &MarriageDayListView::shareRequested, this,
            [this](int row) { shareMarriageDay(row); });
        card->addChild(days);
        if (!ranking()->excluded.empty()) card->addChild(exclusionNote(*ranking()));
        column->addWidget(card);
    } else if (ranking() && !ranking()->excluded.empty()) {
        // Chosen dates are named by their first and last day, a plain span by its length. A chosen
        // start of 1 June with 90 days ends on 1 June + 89, which is 29 August.
        auto* empty = new EmptyState(Icons::calendarToday,
            app::toQString(ranking()->chosenRange ? noWeddingDatesTitle(ranking()->firstDay,
                               engine::addDays(ranking()->firstDay, ranking()->spanDays - 1))
                                                  : noWeddingDatesTitle(ranking()->spanDays)),
            app::toQString(joinedLines(exclusionLines(ranking()->excluded, ranking()->firstDay))));
        empty->setObjectName(QStringLiteral("noWeddingDates"));
        column->addWidget(empty);
    } else {
        // Also reached when step 2 is opened before any search has produced a ranking.
        column->addWidget(new EmptyState(Icons::calendarToday, QStringLiteral("No windows found"),
            QStringLiteral("Try a longer range or a different city.")));
    }
    auto* change = new QPushButton(QStringLiteral("Change search range"));
    change->setObjectName(QStringLiteral("changeRangeButton"));
    makeOutlined(change);
    // Only the step changes; the ranking stays, so the share button remains visible and setStep(2)
    // brings the same results back.
    connect(change, &QPushButton::clicked, this, [this] { setStep(1); });
    column->addWidget(change);
    return page;
}

} // namespace velari::screens

#include "moc_marriage_muhurta_screen.cpp"
