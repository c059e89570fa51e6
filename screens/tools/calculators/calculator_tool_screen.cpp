/*
 * Drives one calculator page from birth details to a shown result. The input card reports a
 * profile to setInput(), runCalculator() hands a copy of it to the runner through m_result, and
 * the finished signal brings control back to render(), which rebuilds the views that depend on
 * state. m_lastRunInput ties a run to the input it was started for; when setInput() sees a change
 * that matters to the result, it drops run and result together. The default runner waits for the
 * engine, then casts a chart if the calculator needs one.
 */
#include "screens/tools/calculators/calculator_tool_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/calculators/calculator_service.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/failure_text.h"
#include "screens/tools/calculators/calculator_result_cards.h"
#include "screens/tools/calculators/calculator_result_text.h"
#include "screens/tools/calculators/calculator_style.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace velari::screens {

namespace {

    constexpr int SingleColumnMaxWidth = 720;

} // namespace

// The returned function keeps references to the service and the clock, so both must outlive it.
// Zones and preferences are copied, so a later change of preferences needs a new runner.
CalculatorRunner engineCalculatorRunner(app::JyotishService& service, const app::PlaceZones& zones,
    const app::ChartPreferences& preferences, const app::Clock& clock)
{
    return [&service, zones, preferences, &clock](
               const std::string& id, const app::KundliProfile& input) {
        service.ensureInitialized();
        const engine::CalculatorEntry* entry = engine::calculatorById(id);
        engine::CalculatorSubject subject;
        subject.birthDateTime = input.birthDateTime;
        engine::CalculatorClock at;
        // Read after the wait for the engine, so a slow start does not age the moment. This one
        // reading serves both local times below.
        at.now = clock.now();
        // Biorhythm reads the birth date alone, its today on the clock of the
        // place given (UTC for none); every other calculator reads the chart,
        // and the running Yogini period is read on the kundli's clock, as
        // its periods are.
        at.localNow = app::zoneClockOfBirth(zones, input).wallClock(at.now);
        // An unknown id gives a null entry and takes the chart path too; run() is left to deal
        // with the id. For a date-only entry the subject's place and chart stay as constructed.
        if (entry == nullptr || entry->inputKind != engine::CalculatorInputKind::dateOnly) {
            const app::CastKundli kundli = service.castKundli(zones, input, preferences);
            subject.birthPlace = kundli.location();
            subject.chart = kundli.chart;
            at.localNow = kundli.wallClock(at.now);
        }
        return service.engine().calculatorService().run(id, subject, at);
    };
}

// The settings are read when a card is built, not when the factory is made.
CalculatorInputCardFactory defaultCalculatorInputCard(const ScreenServices& services)
{
    return [services](const CalculatorInputOptions& options,
               CalculatorInputChanged onChanged) -> QWidget* {
        BirthDetailsCardOptions card;
        card.accentColor = options.accentColour;
        card.requiresPlace = options.requiresPlace;
        card.initialProfile = options.initialProfile;
        card.prefill = options.savedProfiles;
        // The birth time reads on the clock the settings choose.
        card.use24HourTime = services.controller.settings().use24HourTime;
        return new BirthDetailsCard(services, std::move(card), std::move(onChanged));
    };
}

// Plain inequality without tolerance: offsets of 330 and 345 minutes differ, while profiles that
// differ only in some other field count as equal.
bool calculatorInputsDiffer(const app::KundliProfile& a, const app::KundliProfile& b)
{
    return a.birthDateTime != b.birthDateTime || a.latitude != b.latitude
        || a.longitude != b.longitude || a.utcOffsetMinutes != b.utcOffsetMinutes;
}

// Keeps a reference to the entry, so the entry must outlive the page. The lasting widgets (card,
// button, spinner, columns) are built once here; header, error, placeholders and result view are
// left to render().
CalculatorToolScreen::CalculatorToolScreen(const ScreenServices& services,
    const engine::CalculatorEntry& entry, std::optional<app::KundliProfile> profile,
    QWidget* parent, CalculatorRunner runner, CalculatorInputCardFactory inputCard,
    std::vector<app::KundliProfile> savedProfiles)
    : AppPageScaffold(nullptr, parent)
    , m_services(services)
    , m_router(services.router)
    , m_entry(entry)
    , m_profile(std::move(profile))
    // The shell hands in a runner under the user's preferences; a page built
    // without one computes under the default preferences.
    , m_runner(runner ? std::move(runner)
                      : engineCalculatorRunner(services.engine, services.zones,
                          app::DefaultChartPreferences, services.clock))
    , m_result(services.engineLane, [&engine = services.engine](const std::exception_ptr& error) {
        return QString::fromStdString(failureText(error, engine));
    })
{
    // Nothing runs until the user asks.
    m_result.cancel();
    // m_resultInput moves on success only. After a failed rerun it still names the input of the
    // result that stays on the page.
    connect(&m_result, &LoadableState::finished, this, [this] {
        if (!m_result.error()) {
            m_resultInput = m_lastRunInput;
            render();
            // Deferred to the event loop so that the new view can be laid out before its position
            // is read.
            QTimer::singleShot(0, this, [this] { scrollToResult(); });
        } else {
            render();
        }
    });
    setAppBar(new PageAppBar(app::toQString(entry.title), [this] { m_router.popPage(this); }));
    addBackShortcutsFromAppBar(this, appBar());

    if (entry.id == "numerology") {
        // An assistant link may name numerology: it has a page of its own.
        QTimer::singleShot(0, this, [this] {
            // Copied before the pop, since popPage() may let go of this page and its members with
            // it.
            const std::optional<app::KundliProfile> profile = m_profile;
            Router& router = m_router;
            router.popPage(this);
            router.openToolFor(QString::fromLatin1(tool_id::numerology), profile);
        });
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    m_contentLayout = column;
    m_left = new QWidget;
    m_leftLayout = new QVBoxLayout(m_left);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(14);
    m_right = new QWidget;
    auto* rightLayout = new QVBoxLayout(m_right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_columns = new ResponsiveColumns(m_left, m_right, 3, 2, 24);
    column->addWidget(m_columns, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);

    CalculatorInputOptions options;
    options.accentColour = categoryColour(entry.category);
    options.requiresPlace = entry.inputKind == engine::CalculatorInputKind::birthChart;
    options.initialProfile = m_profile;
    options.savedProfiles = std::move(savedProfiles);
    const CalculatorInputCardFactory factory
        = inputCard ? std::move(inputCard) : defaultCalculatorInputCard(m_services);
    // The card may hold this callback for longer than the page lives; the guarded pointer turns a
    // late report into a no-op.
    QPointer<CalculatorToolScreen> self(this);
    m_inputCard = factory(options, [self](const std::optional<app::KundliProfile>& input) {
        if (self) self->setInput(input);
    });
    m_leftLayout->addWidget(m_inputCard);

    auto* button = new QWidget;
    auto* buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_calculate = new QPushButton(QStringLiteral("Calculate"), button);
    m_calculate->setFixedHeight(48);
    // The spinner sits in a layout on the button itself, where the label would be, which is why
    // render() empties the label while busy.
    auto* spinnerRow = new QHBoxLayout(m_calculate);
    m_buttonSpinner = new CircularProgress(20, m_calculate);
    spinnerRow->addWidget(m_buttonSpinner, 0, Qt::AlignCenter);
    m_buttonSpinner->hide();
    connect(m_calculate, &QPushButton::clicked, this, &CalculatorToolScreen::runCalculator);
    buttonRow->addWidget(m_calculate);
    m_leftLayout->addWidget(button);

    m_scroll = new ScrollableBody(content);
    setBody(m_scroll);
    // Width decides the number of panes, the column limits and the margins, so a change needs a
    // fresh render.
    new WindowWidthWatcher(this, [this] { render(); });
    // The first render comes last because it writes to the button, the spinner and the layouts,
    // which must exist by then.
    render();
}

bool CalculatorToolScreen::canCalculate() const
{
    // The card reports a profile only once a place is chosen (when one is
    // needed), so any reported input can run; a coordinate of 0 is a place too.
    return m_input.has_value();
}

// Compares with the input of the last run, not with the previous report. After a run for offset
// 330, a report of 345 or of no input clears the result, while a new name alone leaves it. Before
// a first run only the button's state can change.
void CalculatorToolScreen::setInput(const std::optional<app::KundliProfile>& input)
{
    m_input = input;
    // What was computed, or is being computed, for other inputs gives way:
    // a reply still on its way is dropped, the result and its error go.
    if (m_lastRunInput && (!input || calculatorInputsDiffer(*input, *m_lastRunInput))) {
        m_result.clear();
        m_resultInput.reset();
        m_lastRunInput.reset();
    }
    render();
}

// Reached from the button and from the error card's retry, so the guard stands here and does not
// rest on the button being disabled.
void CalculatorToolScreen::runCalculator()
{
    if (isBusy() || !canCalculate()) return;
    const app::KundliProfile input = *m_input;
    // Recorded before the run starts, since the finished handler reads it to label the result.
    m_lastRunInput = input;
    // The work runs on the engine worker, so it captures copies and touches no member of the page.
    // An older result can still be held here only if setInput() found no difference that matters,
    // hence LoadInputs::same.
    m_result.run(
        [runner = m_runner, id = std::string(m_entry.id), input] { return runner(id, input); },
        LoadInputs::same);
    render();
}

// A wide window is not enough: while a run is under way or no result exists, the page falls back
// to the single column.
bool CalculatorToolScreen::isTwoPane() const
{
    return isWideWidth(this) && result().has_value() && !isBusy();
}

void CalculatorToolScreen::scrollToResult()
{
    // With two panes the result already stands beside the inputs.
    if (!m_resultView || isTwoPane()) return;
    // The view's top in content coordinates, held to the end of the scroll range: a top at 900
    // with a maximum of 640 scrolls to 640.
    const int target = std::min(m_scroll->verticalScrollBar()->maximum(),
        m_resultView->mapTo(m_scroll->widget(), QPoint(0, 0)).y());
    auto* animation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Changes of input, run state and width all end here. The views that depend on them are built
// afresh from result(), error() and isBusy(), while the input card and button live on, so what the
// user entered is kept.
void CalculatorToolScreen::render()
{
    // Each state's views go later: a click inside one of them may have got here.
    const auto retire = [](auto& widget) {
        if (widget) {
            // Hidden at once because deleteLater() leaves the widget in place until control
            // returns to the event loop, and old and new views would show together.
            widget->hide();
            widget->deleteLater();
        }
        widget = nullptr;
    };
    retire(m_header);
    retire(m_errorCard);
    retire(m_busyPlaceholder);
    retire(m_idlePlaceholder);
    retire(m_resultView);
    // The bar was handed to the header as its trailing widget, so it is not retired by itself; the
    // reset keeps copyBar() from returning the old one.
    m_copyBar = nullptr;

    SectionHeaderFields fields;
    fields.title = app::toQString(m_entry.title);
    fields.subtitle = app::toQString(m_entry.subtitle);
    fields.icon = calculatorIcon(m_entry.id);
    fields.color = categoryColour(m_entry.category);
    fields.router = &m_router;
    if (result()) {
        auto* bar = new CopyShareBar(m_services.clock, calculatorResultText(*result()),
            app::toQString(m_entry.title), app::toQString(m_entry.id));
        fields.trailing = bar;
        m_copyBar = bar;
    }
    m_header = new SectionHeader(fields);
    // Index 0 keeps the fresh header above the input card; error card and placeholders are
    // appended and so land below the button.
    m_leftLayout->insertWidget(0, m_header);

    m_calculate->setEnabled(!isBusy() && canCalculate());
    m_calculate->setText(isBusy() ? QString() : QStringLiteral("Calculate"));
    m_buttonSpinner->setVisible(isBusy());

    if (error()) {
        m_errorCard = new CalculatorErrorCard(*error(), [this] { runCalculator(); });
        m_leftLayout->addWidget(m_errorCard);
    }
    if (isBusy()) {
        m_busyPlaceholder = new CalculatingPlaceholder;
        m_leftLayout->addWidget(m_busyPlaceholder);
    } else if (!result() && !error()) {
        m_idlePlaceholder = new CalculatorIdlePlaceholder;
        m_leftLayout->addWidget(m_idlePlaceholder);
    }
    if (!isBusy() && result()) {
        // The type index of the view before is passed to the new one and then refreshed; it is -1
        // until a first result is shown.
        m_resultView = new CalculatorResultView(
            *result(), showsRemedyDisclaimer(m_entry.category), nullptr, m_lastResultType);
        m_lastResultType = m_resultView->typeIndex();
        m_right->layout()->addWidget(m_resultView);
    }
    m_right->setVisible(!isBusy() && result().has_value());
    const bool twoPane = isTwoPane();
    // Two panes fill the width; one column stands centred, at most 720 wide.
    m_columns->setMaximumWidth(twoPane ? QWIDGETSIZE_MAX : SingleColumnMaxWidth);
    // A page 500 wide gets a column of 452; one 1000 wide gets 720, equal to the maximum, so the
    // width is fixed there.
    m_columns->setMinimumWidth(twoPane ? 0 : std::min(SingleColumnMaxWidth, width() - 48));
    m_contentLayout->setContentsMargins(pagePadding(this));
    m_contentLayout->setAlignment(
        m_columns, twoPane ? Qt::AlignTop : (Qt::AlignHCenter | Qt::AlignTop));
    emit stateChanged();
}

} // namespace velari::screens

#include "moc_calculator_tool_screen.cpp"
