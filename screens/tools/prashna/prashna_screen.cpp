/*
 * Builds the horary page, casts its chart on the engine lane and shows the verdict, the drawn
 * chart and the planets. A press of Cast reads the moment, place, question and preferences once
 * and hands the caster its own copies. The moment, place and question wait in the m_casting
 * members and become those of the chart on view only when the cast succeeds, so a failed one
 * cannot relabel the old chart. rebuildResult then redraws everything that depends on the result,
 * while refresh only sets the Cast button, its error and the loading card. Places load on their
 * own, and without one nothing can be cast.
 */
#include "screens/tools/prashna/prashna_screen.h"

#include "app/clock/clock.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/settings/chart_preferences.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/jyotish.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/planets_table.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/prashna/prashna_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace velari::screens {

namespace {

    constexpr Icon HelpIcon { 0xE8FD };
    constexpr Icon SparkIcon { 0xE65F };

} // namespace

PrashnaScreen::PrashnaScreen(
    const ScreenServices& services, Caster caster, app::CityListSource cities, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
    , m_caster(std::move(caster))
    , m_cities(*this, services.fileLane, std::move(cities))
    , m_cast(services.engineLane, services.engine)
{
    // Nothing is cast until the user asks.
    m_cast.cancel();
    // A caster passed in, as a test would do, is kept; only an empty one is replaced by the
    // engine's own prashna call.
    if (!m_caster)
        m_caster = [&service = services.engine](const engine::GeographicLocation& location,
                       engine::Instant at, const engine::OffsetClock& clock,
                       const engine::CalculationFlags& flags) {
            // The cast waits for the engine's start, as every engine screen does.
            service.ensureInitialized();
            return service.engine().prashna(location, at, clock, flags);
        };
    m_drawnStyle = m_controller.chartStyle();
    buildUi();
    // Success and failure both end here. The three values are moved over before rebuildResult,
    // because the verdict card it builds prints castAtText(), which reads m_castAt and
    // m_castPlace.
    connect(&m_cast, &LoadableState::finished, this, [this] {
        if (!m_cast.error()) {
            // The time belongs to the chart: it changes only with a new result.
            m_castAt = m_castingAt;
            m_castPlace = m_castingPlace;
            m_castQuestion = m_castingQuestion;
            rebuildResult();
        }
        // refresh comes before the keys are placed: it enables the Cast button again, and
        // takeKeysAfterCast gives the button focus only if it is enabled.
        refresh();
        takeKeysAfterCast();
    });
    connect(&m_controller, &app::AppController::changed, this, [this] {
        applyPendingPrashnaQuestion();
        // A style switch in the settings redraws the chart without a new cast.
        if (result() && m_controller.chartStyle() != m_drawnStyle) rebuildResult();
    });
    // A question left with the controller before this page existed raises no signal here, so it is
    // fetched once by hand. Both calls need the widgets buildUi has made.
    applyPendingPrashnaQuestion();
    reloadPlaces();
}

PrashnaScreen::~PrashnaScreen() = default;

// Lays out the fixed parts once. What depends on loaded data goes into slots that start empty: the
// place field, the verdict, the result column and the planets. Later code fills or clears a slot
// without touching the rest of the page.
void PrashnaScreen::buildUi()
{
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 16, 6);
    auto* back = new QToolButton;
    back->setIcon(toQIcon(Icons::arrowBack, QColor::fromRgb(app::BrandColor::Maroon)));
    back->setToolTip(QStringLiteral("Back"));
    back->setAutoRaise(true);
    // Goes through leavePage and not straight to the router, so an uncast question is asked about
    // first.
    connect(back, &QToolButton::clicked, this, [this] { leavePage(); });
    barRow->addWidget(back);
    barRow->addWidget(makeLabel(QStringLiteral("Prashna (Horary)"), app::headingTextStyle(20)), 1);
    setAppBar(bar);
    // Must follow setAppBar, since it is handed the bar that call installed.
    addBackShortcutsFromAppBar(this, appBar());

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own between the controls
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 16, 24, 24);
    auto* inputs = new QWidget;
    auto* column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    SectionHeaderFields header;
    header.title = QStringLiteral("Cast a horary chart");
    header.subtitle = QStringLiteral("Chart for the moment of your question");
    header.icon = HelpIcon;
    header.color = QColor::fromRgb(app::BrandColor::Maroon);
    header.helpKey = QStringLiteral("prashna");
    header.router = &m_router;
    column->addWidget(new SectionHeader(header));

    m_question = new QTextEdit;
    m_question->setObjectName(QStringLiteral("prashnaQuestion"));
    m_question->setAcceptRichText(false);
    m_question->setPlaceholderText(QStringLiteral("e.g. Will this deal succeed?"));
    // Room for two lines of text and 16 pixels around them: with a line spacing of 20 the field is
    // 20 * 2 + 16 = 56 high.
    m_question->setFixedHeight(m_question->fontMetrics().lineSpacing() * 2 + 16);
    // Tab moves on to the place and the Cast button, as in every other field.
    m_question->setTabChangesFocus(true);
    column->addWidget(new DecoratedField(QStringLiteral("Your question (optional)"), m_question));

    // Holds the place of the dropdown above the error card until the cities arrive; reloadPlaces
    // puts the field in.
    m_placeSlot = new QVBoxLayout;
    m_placeSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_placeSlot);
    m_placesError = new ErrorCard(QString(), [this] { reloadPlaces(); });
    m_placesError->hide();
    column->addWidget(m_placesError);

    m_castButton = new QPushButton(
        toQIcon(SparkIcon, QColor(Qt::white)), QStringLiteral("Cast Prashna Chart"));
    m_castButton->setObjectName(QStringLiteral("castPrashna"));
    m_castButton->setMinimumHeight(48);
    connect(m_castButton, &QPushButton::clicked, this, [this] { castPrashna(); });
    column->addWidget(m_castButton);
    // A retry is a full new cast: castPrashna reads the clock again, so the chart is for the
    // moment of the retry and not of the cast that failed.
    m_castError = new ErrorCard(QString(), [this] { castPrashna(); });
    m_castError->hide();
    column->addWidget(m_castError);
    // The answer stands under the question that asked it.
    m_verdictSlot = new QVBoxLayout;
    m_verdictSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_verdictSlot);

    m_resultColumn = new QWidget;
    m_resultLayout = new QVBoxLayout(m_resultColumn);
    m_resultLayout->setContentsMargins(0, 8, 0, 0);
    m_resultLayout->setSpacing(16);
    // Stays hidden until rebuildResult has a result to show.
    m_resultColumn->hide();
    // Side by side on wide windows once a result is there; stacked otherwise.
    // The question with its verdict beside the chart, then the planets across
    // the page, so neither half stands empty as the page scrolls.
    page->addWidget(new ResponsiveColumns(inputs, m_resultColumn, 1, 1, 24));
    m_planetsSlot = new QVBoxLayout;
    m_planetsSlot->setContentsMargins(0, 0, 0, 0);
    m_planetsSlot->setSpacing(0);
    page->addLayout(m_planetsSlot);
    page->addStretch(1);
    setBody(scroll);
    // Sets the first state of the controls: with no place loaded yet, the Cast button starts
    // disabled.
    refresh();
}

// ---- places -------------------------------------------------------------------------

void PrashnaScreen::reloadPlaces()
{
    // An earlier failure is hidden as soon as a new attempt begins; the failure callback below
    // shows the card again if that attempt fails too.
    m_placesError->hide();
    m_cities.load(
        m_controller.defaultCity(),
        [this](const app::CityChoice& choice) {
            m_places = choice.places;
            // Each successful load takes the loader's choice, which replaces a place picked in the
            // old dropdown.
            m_place = choice.place;
            // On the first load this is null and the delete does nothing. On a later one it
            // removes the old field, which Qt also takes out of the slot's layout, so two
            // dropdowns never stand together.
            delete m_placeField;
            std::vector<DropdownEntry<app::Place>> entries;
            for (const auto& p : m_places)
                entries.push_back({ p, app::toQString(p.name) });
            // Choosing here does not change the app's default city.
            m_placeField = new PlaceDropdown<app::Place>(QStringLiteral("Location"),
                std::move(entries), m_place, [this](const app::Place& p) { choosePlace(p); });
            m_placeSlot->addWidget(m_placeField);
            // A place may be set now, which is what the Cast button waits for.
            refresh();
        },
        [this](const QString& userText) {
            // Neither m_place nor the dropdown is touched on failure, so a place from an earlier
            // load can still be cast for.
            m_placesError->setMessage(userText);
            m_placesError->show();
            refresh();
        });
}

// Sets the place of the next cast only. The chart on view keeps m_castPlace, and a cast already
// running keeps the copy it was started with.
void PrashnaScreen::choosePlace(const app::Place& place)
{
    m_place = place;
    refresh();
}

// ---- question -----------------------------------------------------------------------

void PrashnaScreen::applyPendingPrashnaQuestion()
{
    const auto& pending = m_controller.pendingPrashnaQuestion();
    // An empty question counts as none, so it does not wipe what stands in the field.
    if (!pending || pending->empty()) return;
    m_question->setPlainText(app::toQString(*pending));
    // Taken once: if it stayed pending, the next change signal from the controller would write it
    // over whatever the user has typed since.
    m_controller.clearPendingPrashnaQuestion();
}

QString PrashnaScreen::question() const
{
    return m_question->toPlainText();
}

// ---- cast ---------------------------------------------------------------------------

void PrashnaScreen::castPrashna()
{
    // The disabled button already stops most such calls, but this method is public and also serves
    // the error card's retry, so it checks for itself. Without a place there is no location or
    // clock to cast with.
    if (!m_place || isCasting()) return;
    // One card for each cast: refresh drops it and resets the pointer when the cast is over.
    if (!m_loading) {
        m_loading = new LoadingCard(QStringLiteral("Casting chart..."), this);
        m_loading->show();
    }
    // Read at the press and not inside the job, so that waiting for the engine to start does not
    // move the moment of the question.
    const engine::Instant at = m_services.clock.now();
    // Kept apart from m_castAt, m_castPlace and m_castQuestion, which still describe the chart on
    // view while this cast runs.
    m_castingAt = at;
    m_castingPlace = m_place;
    m_castingQuestion = m_question->toPlainText();
    // The job gets values, not the members: the user may choose another place or change the
    // preferences while it runs.
    const app::Place place = *m_place;
    const engine::CalculationFlags flags
        = app::engineArguments(m_controller.chartPreferences()).flags;
    // A copy for the job to own, so that it does not reach into the screen from the engine lane.
    auto caster = m_caster;
    // A failed cast leaves the last chart, labelled with its own time, beside the error.
    m_cast.run(
        [caster, clock = m_services.zones.clockOf(place), place, at, flags] {
            const engine::GeographicLocation location { place.latitude, place.longitude,
                place.altitude };
            return caster(location, at, clock.offsetClock(), flags);
        },
        LoadInputs::same);
    // refresh reads isCasting(), so it comes after run; this is what disables the button.
    refresh();
}

// Gives nothing until a cast has succeeded. The instant and its place are set together, so the
// time is always read on the clock of the place it belongs to. The 24-hour setting is read afresh
// at each call.
std::optional<std::string> PrashnaScreen::castAtText() const
{
    if (!m_castAt || !m_castPlace) return std::nullopt;
    // The clock of the place cast for, whatever is chosen since; never the
    // computer's zone.
    const app::PlaceClock clock(
        m_services.zones, m_castPlace, m_controller.settings().use24HourTime);
    return app::formatDateTime(clock.toPlaceTime(*m_castAt), clock.use24HourTime());
}

std::string PrashnaScreen::summaryText() const
{
    if (!result()) return {};
    return prashnaSummaryText(*result(), castAtText());
}

void PrashnaScreen::copyPrashnaSummary()
{
    // Without a chart the clipboard keeps what it holds, where going on would replace it with an
    // empty text.
    if (!result()) return;
    copyToClipboard(this, app::toQString(summaryText()));
}

// ---- keys ---------------------------------------------------------------------------

void PrashnaScreen::takeKeysAfterCast()
{
    // The button was disabled while casting, which left the keys nowhere:
    // they go to the verdict (brought into view), or back to Cast after a
    // failure, so that Tab and Escape work at once.
    if (m_cast.error() || m_verdictCard == nullptr) {
        // Qt ignores a focus request to a disabled widget, and the button can still be disabled
        // here if there is no place.
        if (m_castButton->isEnabled()) m_castButton->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_verdictCard->setFocus(Qt::OtherFocusReason);
    // The new card has no final position until the layout has run, so the scrolling waits for the
    // next turn of the event loop. The member is read again then, as a rebuild in between may have
    // cleared or replaced the card. With this as its context, the timer is dropped if the page is
    // gone.
    QTimer::singleShot(0, this, [this] {
        if (m_verdictCard == nullptr) return;
        if (auto* scroll = findChild<QScrollArea*>()) scroll->ensureWidgetVisible(m_verdictCard);
    });
}

void PrashnaScreen::leavePage()
{
    // A question typed and not yet cast is not dropped without asking.
    const QString typed = m_question->toPlainText().trimmed();
    // Leaves at once if the field is blank or holds the question of the chart on view. Spaces at
    // the ends do not count: a cast question with a blank added after it still matches. A question
    // whose cast failed does not, since m_castQuestion changes only on success.
    if (typed.isEmpty() || (result() && typed == m_castQuestion.trimmed())) {
        m_router.popPage(this);
        return;
    }
    // A second press of Back while the dialog is open must not open another.
    if (m_askingToLeave) return;
    m_askingToLeave = true;
    auto* dialog = askConfirmation(this, QStringLiteral("Discard your question?"),
        QStringLiteral("The question you typed will be lost."), QStringLiteral("Discard"), true,
        [this](bool discard) {
            // Reset for either answer, so that after staying the next Back asks again.
            m_askingToLeave = false;
            if (discard) m_router.popPage(this);
        });
    dialog->setObjectName(QStringLiteral("prashnaDiscardDialog"));
}

// ---- view ---------------------------------------------------------------------------

void PrashnaScreen::refresh()
{
    // Brings the controls in line with the state of the cast and the place. It can be called at
    // any time and any number of times; whatever changes m_place or starts or ends a cast must
    // call it, or the button goes stale.
    m_castButton->setEnabled(!isCasting() && m_place.has_value());
    m_castError->setVisible(errorText().has_value());
    if (errorText()) m_castError->setMessage(*errorText());
    if (!isCasting() && m_loading) {
        // Gone from the page at once: the deletion waits for the event loop,
        // which a nested loop (a dialog, a wait) may not reach for a while.
        m_loading->hide();
        m_loading->deleteLater();
        // Cleared so that the next cast makes a new card and does not use one that is waiting to
        // be deleted.
        m_loading = nullptr;
    }
}

namespace {

    // Empties a layout for refilling. Widgets leave the page at once but are deleted later, so one
    // still handling an event survives it. Spacings have no widget and go with their item. Widgets
    // inside a nested layout would not be removed, so the slots cleared this way hold only widgets
    // and spacings.
    void clearLayout(QLayout* layout)
    {
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            delete item;
        }
    }

    QColor verdictColour(engine::PrashnaOutcome outcome)
    {
        switch (outcome) {
        case engine::PrashnaOutcome::favourable:
            return QColor::fromRgb(app::BrandColor::Green);
        case engine::PrashnaOutcome::unfavourable:
            return QColor::fromRgb(app::BrandColor::ErrorRed);
        case engine::PrashnaOutcome::mixed:
            // Leaves the switch for the orange below, which also serves as the colour for a value
            // outside the three named ones.
            break;
        }
        return QColor::fromRgb(app::BrandColor::Orange);
    }

    QLabel* lineLabel(const QString& text, const QString& name)
    {
        auto* label = makeLabel(QStringLiteral("•  ") + text,
            app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Ink), 14));
        label->setObjectName(name);
        label->setWordWrap(true);
        return label;
    }

    QLabel* minorHeading(const QString& text)
    {
        auto* label = makeLabel(
            text, app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Slate), 13, QFont::DemiBold));
        label->setContentsMargins(0, 6, 0, 0);
        return label;
    }

} // namespace

// Throws away the drawn result and builds it anew, after a successful cast or a change of chart
// style. Verdict, chart and planets are rebuilt together, so they always belong to the same
// result.
void PrashnaScreen::rebuildResult()
{
    for (QLayout* layout : { static_cast<QLayout*>(m_resultLayout),
             static_cast<QLayout*>(m_verdictSlot), static_cast<QLayout*>(m_planetsSlot) })
        clearLayout(layout);
    // The widgets behind these pointers are on their way to deletion. They are reset before the
    // early return, so that the accessors give nullptr and not a dead widget when there is no
    // result.
    m_chartView = nullptr;
    m_planets = nullptr;
    m_verdictCard = nullptr;
    m_resultColumn->setVisible(result().has_value());
    if (!result()) return;
    const engine::PrashnaResult& r = *result();
    const QString lagna = app::toQString(prashnaLagnaText(r.chart));

    // The answer on the card's face: the verdict, what it was counted from,
    // and what else the chart says.
    auto* verdict = new SectionCard({ QStringLiteral("Verdict"), std::nullopt, HelpIcon,
        QColor::fromRgb(app::BrandColor::Saffron), {}, QStringLiteral("prashna"), &m_router });
    verdict->setObjectName(QStringLiteral("prashnaVerdict"));
    verdict->setFocusPolicy(Qt::StrongFocus); // the keys rest here after a cast
    // Where the keys rest must show: the card paints no ring of its own.
    showFocusRing(verdict, AppCard::Radius, QMarginsF(AppCard::shadowMargins()));
    m_verdictCard = verdict;
    app::TextStyle answerStyle = app::headingTextStyle(17);
    answerStyle.color = verdictColour(r.outcome);
    auto* answer = makeLabel(app::toQString(r.verdict), answerStyle);
    answer->setObjectName(QStringLiteral("prashnaVerdictText"));
    answer->setWordWrap(true);
    verdict->addChild(answer);
    if (auto at = castAtText())
        verdict->addChild(new LabelValueRow(QStringLiteral("Cast at"), app::toQString(*at)));
    verdict->addChild(new LabelValueRow(QStringLiteral("Lagna"), lagna));
    verdict->addChild(minorHeading(QStringLiteral("Why")));
    // The factors are worked out from the chart here, while the notes below come ready with the
    // result.
    for (const std::string& factor : engine::prashnaVerdictFactors(r.chart))
        verdict->addChild(lineLabel(app::toQString(factor), QStringLiteral("prashnaFactor")));
    if (!r.notes.empty()) {
        verdict->addChild(minorHeading(QStringLiteral("Also in the chart")));
        for (const std::string& note : r.notes)
            verdict->addChild(lineLabel(app::toQString(note), QStringLiteral("prashnaNote")));
    }
    // The gap belongs to the result: it is cleared with the card and added again, so repeated
    // casts do not push the verdict further down.
    m_verdictSlot->addSpacing(8);
    m_verdictSlot->addWidget(verdict);

    auto* heading = new QWidget;
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(makeLabel(QStringLiteral("Prashna Chart"), app::headingTextStyle(18)), 1);
    // The chosen size reaches the drawn chart only if storing it succeeded, so the page does not
    // show a size that was not kept. m_chartView is read when the choice is made, not now, as the
    // view is created further down.
    headingRow->addWidget(new ChartLabelSizePicker(
        true, [this] { return m_controller.settings(); },
        [this](const app::AppSettings& settings) {
            if (runStoredWrite(this, m_services.engine,
                    [this, &settings] { m_controller.setDisplaySettings(settings); })
                && m_chartView)
                m_chartView->setLabelSize(settings.chartFontSize);
        }));
    m_resultLayout->addWidget(heading);

    // Remembered for the controller's change handler, which redraws only when the style differs
    // from this one.
    m_drawnStyle = m_controller.chartStyle();
    // The 48 are the page's left and right margins of 24 each. A page 1000 wide gives 952 to
    // chartWheelSize; one 300 wide would give 252, so 320 is used instead. The side is worked out
    // only here, at a rebuild.
    const double side = 0.85 * chartWheelSize(std::max(320, width() - 48));
    m_chartView = makeChartView(m_drawnStyle,
        std::make_shared<const ChartLayout>(chartLayoutFromChart(r.chart)), side, r.chart);
    // The view is new at each rebuild, so the stored label size has to be given to it again.
    m_chartView->setLabelSize(m_controller.settings().chartFontSize);
    auto* box = new QWidget;
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    boxColumn->addWidget(m_chartView, 0, Qt::AlignCenter);
    // The summary is put together at the click, from the result held at that time.
    m_resultLayout->addWidget(new ActionCard({ { QStringLiteral("Copy prashna summary"),
                                                 Icons::copy, [this] { copyPrashnaSummary(); } } },
        box));

    // The grahas of the chart as cards, at the height of their content
    // inside the page's scrolling; a horary chart has no birth time.
    m_planetsSlot->addSpacing(24);
    m_planetsSlot->addWidget(makeLabel(QStringLiteral("Planets"), app::headingTextStyle(18)));
    m_planetsSlot->addSpacing(8);
    m_planets = new PlanetsTable(r.chart, false, std::nullopt);
    m_planetsSlot->addWidget(m_planets);
}

} // namespace velari::screens

#include "moc_prashna_screen.cpp"
