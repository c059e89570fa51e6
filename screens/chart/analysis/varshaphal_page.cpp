/*
 * Shows the annual chart of one chosen year and lets the user step through the years.
 * VarshaphalState holds the year and a shared copy of the kundli, and runs the calculation through
 * its Loadable; its changes reach the page, whose frame calls buildBody() to lay out cards for the
 * held year. The year buttons and the retry card inside that body call back into the state, which
 * closes the loop. The free functions at the top turn engine values into the texts of the cards
 * and need no page.
 */
#include "screens/chart/analysis/varshaphal_page.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/jyotish.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/planets_table.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/info_line.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/loaded_page_frame.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace velari::screens {

namespace {
    constexpr Icon SunIcon { 0xE430 }; // wb_sunny

    // The instant is shifted by the offset before the time of day is dropped, so the offset can
    // decide the date: 20:00 UTC with an offset of 330 minutes is 01:30 on the following day.
    QString displayDateAt(engine::Instant at, int offsetMinutes)
    {
        return QString::fromStdString(
            app::formatDisplayDate(engine::civilAtOffset(at, offsetMinutes)));
    }

    // Fills the card with one wrapping label per line and returns the same card, so that a caller
    // can create, fill and place it in a single expression.
    QWidget* linesCard(SectionCard* card, const QStringList& lines, double size)
    {
        for (const QString& line : lines) {
            auto* label = makeLabel(line, app::bodyTextStyle(std::nullopt, size), card);
            label->setWordWrap(true);
            card->addChild(label);
        }
        return card;
    }
} // namespace

QString varshaphalSahamBody(const engine::Saham& saham)
{
    // The engine's own meaning wins. Without one, the sentence is built from the position, for
    // example "Tajika sahama in Leo, house 5 of varsha chart."
    if (!saham.meaning.empty()) return app::toQString(saham.meaning);
    return "Tajika sahama in " + app::toQString(saham.sign) + ", house "
        + QString::number(saham.house) + " of varsha chart.";
}

QStringList muddaPeriodLines(
    const std::vector<engine::MuddaPeriod>& periods, int offsetMinutes, int limit)
{
    // An empty list of periods gives no lines at all, and a limit of zero gives just the closing
    // count.
    QStringList lines;
    // The size is cast to int because std::min needs both arguments of one type, and the limit is
    // an int.
    const int shown = std::min(limit, static_cast<int>(periods.size()));
    for (int i = 0; i < shown; ++i) {
        const engine::MuddaPeriod& period = periods[static_cast<std::size_t>(i)];
        lines << app::toQString(period.lord) + ": " + displayDateAt(period.start, offsetMinutes)
                + " – " + displayDateAt(period.end, offsetMinutes);
    }
    // Counts what the loop left out: 81 periods with a limit of 24 give 24 lines and then "… 57
    // more antar periods". A limit equal to the size leaves 0, and the closing line is omitted.
    const int more = static_cast<int>(periods.size()) - shown;
    if (more > 0) lines << "… " + QString::number(more) + " more antar periods";
    return lines;
}

// Differs from the fixed-offset overload in that the kundli's clock is asked anew for the start
// and the end of a period, so two dates on either side of an offset change each get their own
// offset. The wording and the limit rule are the same in both, so a change to one belongs in the
// other too.
QStringList muddaPeriodLines(
    const std::vector<engine::MuddaPeriod>& periods, const app::CastKundli& cast, int limit)
{
    const auto dateOf = [&cast](engine::Instant at) {
        return QString::fromStdString(app::formatDisplayDate(cast.wallClock(at)));
    };
    QStringList lines;
    const int shown = std::min(limit, static_cast<int>(periods.size()));
    for (int i = 0; i < shown; ++i) {
        const engine::MuddaPeriod& period = periods[static_cast<std::size_t>(i)];
        lines << app::toQString(period.lord) + ": " + dateOf(period.start) + " – "
                + dateOf(period.end);
    }
    const int more = static_cast<int>(periods.size()) - shown;
    if (more > 0) lines << "… " + QString::number(more) + " more antar periods";
    return lines;
}

// Applies the given offset as it stands, so the caller has to pass the one in force at the return
// itself, as buildBody() does.
QString solarReturnText(engine::Instant solarReturn, int offsetMinutes, bool use24HourTime)
{
    return QString::fromStdString(
        app::formatDateTime(engine::civilAtOffset(solarReturn, offsetMinutes), use24HourTime));
}

// The first year is read through m_cast, not through the parameter, which has been moved from by
// then. This relies on m_cast being declared before m_year, since members are initialised in the
// order of declaration. No load starts here: load() must be called, which leaves time to set
// another source and to connect to changed().
VarshaphalState::VarshaphalState(
    const ScreenServices& services, app::CastKundli cast, QObject* parent)
    : QObject(parent)
    , m_service(services.engine)
    , m_cast(std::make_shared<const app::CastKundli>(std::move(cast)))
    , m_varshaphal(services.engineLane, services.engine)
    , m_year(m_cast->today(services.clock.now()).year)
{
    connect(&m_varshaphal, &LoadableState::changed, this, &VarshaphalState::changed);
}

// The pointer leads into the value held by the Loadable, so it should be fetched again after a
// change and not kept across loads. Callers must expect null before the first result.
const engine::VarshaphalYear* VarshaphalState::shown() const
{
    // A failed load of another year has dropped the year held before.
    return m_varshaphal.value() ? &*m_varshaphal.value() : nullptr;
}

void VarshaphalState::load()
{
    // The source is copied, so replacing it later does not affect a load already handed over. The
    // default one captures the service pointer and not this object, so the calculation itself does
    // not touch the state; the service must outlive the load.
    Source source = m_source;
    if (!source) {
        const app::JyotishService* service = &m_service;
        source = [service](const engine::GeographicLocation& place, const engine::VedicChart& natal,
                     int year) { return service->engine().varshaphal(place, natal, year); };
    }
    // The job gets its own share of the kundli and a copy of the year, so a later showYear()
    // cannot alter its inputs while it runs.
    std::shared_ptr<const app::CastKundli> cast = m_cast;
    const int year = m_year;
    // Compares the year stored in the result with the one wanted. With 2026 held, a reload of 2026
    // counts as the same inputs, while a step to 2027 counts as changed; with nothing held, as
    // after a failed step, the inputs also count as changed.
    const bool sameYear = m_varshaphal.value() && m_varshaphal.value()->year == year;
    m_varshaphal.run([source, cast, year] { return source(cast->location(), cast->chart, year); },
        sameYear ? LoadInputs::same : LoadInputs::changed);
}

void VarshaphalState::stepYear(int delta)
{
    // Two quick clicks therefore move one year, not two. showYear() has no such check, so a direct
    // call during a load starts another one.
    if (isLoading()) return;
    showYear(m_year + delta);
}

void VarshaphalState::showYear(int year)
{
    // The year is set before the load, because load() reads it from the member and listeners to
    // changed() show it in their texts.
    m_year = year;
    load();
}

// Builds the state, the frame and the connections first and starts the load last, so that a change
// sent by that first load already finds its listeners.
VarshaphalPage::VarshaphalPage(
    const ScreenServices& services, const app::CastKundli& cast, QWidget* parent)
    : QWidget(parent)
    , m_controller(services.controller)
    , m_router(&services.router)
    , m_cast(std::make_shared<const app::CastKundli>(cast))
    , m_state(new VarshaphalState(services, cast, this))
{
    auto* loading = new EmptyState(SunIcon, "Calculating Varshaphal", QString());
    // The frame gets one view for loading, one for no data and a builder for the content.
    // buildBody() reads the year without a null check, so the builder may run only while a year is
    // held.
    m_frame = new LoadedPageFrame(
        loading,
        new EmptyState(SunIcon, "No Varshaphal data",
            "Change year or click Retry to calculate the annual chart."),
        m_state->loadable(), [this] { return buildBody(m_state->shown()); }, this);
    setFocusProxy(m_frame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    connect(m_state, &VarshaphalState::changed, this, [this, loading] {
        loading->messageLabel()->setText(
            "Building the solar return chart for " + QString::number(m_state->year()) + "…");
    });
    // These pointers lead to widgets inside the dropped content. Clearing them makes the accessors
    // return null instead of the address of a deleted widget.
    connect(m_frame, &LoadedPageFrame::contentDropped, this, [this] {
        m_body = nullptr;
        m_header = nullptr;
        m_previous = m_next = nullptr;
    });
    // The chart style and the clock are drawn as the controller holds them.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        // A refresh draws the held year again with the new settings and calculates nothing;
        // without a held year there is nothing to draw.
        if (m_state->shown() != nullptr) m_frame->refresh();
    });
    m_state->load();
}

// Creates the whole body anew on each call and points m_body, m_header and the two button members
// at the new widgets. Settings, colours and sizes are read once, during the build, so a later
// change shows only after another build.
QWidget* VarshaphalPage::buildBody(const engine::VarshaphalYear* year)
{
    // The callbacks below hold this guarded pointer, so a click that arrives after the state is
    // gone does nothing.
    QPointer<VarshaphalState> state(m_state);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Captures by reference, which holds because it is called only within this function; the click
    // handler outlives the call and so copies the guarded pointer and the step.
    const auto yearButton = [&](Icon icon, const QString& tip, int delta) {
        auto* button = new QToolButton(buttons);
        button->setIcon(toQIcon(icon, brand::Maroon));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        // Read at build time only. stepYear() checks again, so a click on a button built before
        // the load began is ignored as well.
        button->setEnabled(!m_state->isLoading());
        connect(button, &QToolButton::clicked, this, [state, delta] {
            if (state) state->stepYear(delta);
        });
        buttonRow->addWidget(button);
        return button;
    };
    m_previous = yearButton(Icons::chevronLeft, "Previous year", -1);
    m_next = yearButton(Icons::chevronRight, "Next year", 1);
    m_header = new SectionHeader({ .title = "Varshaphal " + QString::number(m_state->year()),
        .subtitle = "Solar return annual chart",
        .icon = SunIcon,
        .color = brand::Maroon,
        .trailing = buttons,
        .helpKey = "varshaphal",
        .router = m_router });
    column->addWidget(m_header);
    column->addSpacing(12);
    // An error can stand above a full set of cards: a failed reload of the held year keeps that
    // year, and the retry asks for the same year again.
    if (m_state->error()) {
        column->addWidget(new ErrorCard(*m_state->error(), [state] {
            if (state) state->load();
        }));
        column->addSpacing(12);
    }

    column->addWidget(new InfoLine("Annual summary",
        QString::fromStdString(engine::VarshaphalNarrator().munthaSummary(
            *year, app::interpretationLocaleOf(m_controller.settings().interpretationLanguage))),
        Icons::info, brand::Maroon));
    column->addSpacing(12);

    auto* details
        = new SectionCard({ .title = "Annual details", .icon = SunIcon, .color = brand::Maroon });
    details->addChild(new LabelValueRow("Muntha",
        app::toQString(year->munthaSign) + " (H" + QString::number(year->munthaHouse) + ")"));
    details->addChild(new LabelValueRow("Muntha Lord", app::toQString(year->munthaLord)));
    details->addChild(new LabelValueRow("Varshesh", app::toQString(year->lagnaLord)));
    details->addChild(
        new LabelValueRow("Varshaphal Lagna", app::toQString(year->annualChart.ascendantSign())));
    // The offset is looked up at the moment of the return, not at birth, as the two can differ in
    // a place whose clock rules changed in between.
    details->addChild(new LabelValueRow("Solar return",
        solarReturnText(year->solarReturn, m_cast->clock.utcOffsetMinutesAt(year->solarReturn),
            m_controller.settings().use24HourTime)));
    column->addWidget(details);
    column->addSpacing(8);

    auto* sahams = new SectionCard(
        { .title = "Tajika Sahams", .icon = Icons::star, .color = brand::Maroon });
    for (const engine::Saham& saham : year->sahams)
        sahams->addChild(new ExpandableSection({ .title = app::toQString(saham.name),
            .subtitle = app::toQString(saham.sign) + " · H" + QString::number(saham.house),
            .body = varshaphalSahamBody(saham),
            .accentColor = brand::Orange,
            .highlighted = true }));
    // This card is added even when the year has no sahams, whereas the yoga and dasha cards below
    // are left out together with their spacing when they have no entries.
    column->addWidget(sahams);

    if (!year->tajikaYogas.empty()) {
        column->addSpacing(8);
        QStringList lines;
        for (const engine::YogaResult& yoga : year->tajikaYogas)
            lines << app::toQString(yoga.name) + ": " + app::toQString(yoga.description);
        column->addWidget(linesCard(new SectionCard({ .title = "Tajika Yogas",
                                        .icon = Icons::autoAwesome,
                                        .color = brand::Maroon,
                                        .helpKey = "tajika-yogas",
                                        .router = m_router }),
            lines, 13));
    }
    if (!year->muddaPeriods.empty()) {
        column->addSpacing(8);
        // The limit is the full count here, so the line about further antar periods cannot appear
        // under the maha periods.
        column->addWidget(linesCard(new SectionCard({ .title = "Mudda Dasha (Maha)",
                                        .icon = Icons::schedule,
                                        .color = brand::Maroon,
                                        .helpKey = "mudda-dasha",
                                        .router = m_router }),
            muddaPeriodLines(
                year->muddaPeriods, *m_cast, static_cast<int>(year->muddaPeriods.size())),
            11));
    }
    if (!year->subPeriods.empty()) {
        column->addSpacing(8);
        auto* card = new SectionCard(
            { .title = "Mudda Antar Dasha", .icon = Icons::schedule, .color = brand::Maroon });
        card->setObjectName("muddaAntarCard");
        column->addWidget(linesCard(card, muddaPeriodLines(year->subPeriods, *m_cast, 24), 10));
    }

    column->addSpacing(8);
    auto* chartCard = new SectionCard({ .title = "Varshaphal chart",
        .subtitle = "Solar return wheel for " + QString::number(m_state->year()),
        .icon = SunIcon,
        .color = brand::Maroon });
    // The page is measured, not the new body, which has no parent yet and so does not belong to
    // the page's window.
    const double side = chartWheelSize(windowWidthOf(this));
    auto* view = makeChartView(m_controller.chartStyle(),
        std::make_shared<const ChartLayout>(chartLayoutFromChart(year->annualChart)), side);
    auto* frame = new QWidget(chartCard);
    frame->setObjectName("varshaphalChartFrame");
    frame->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the background on this frame; a rule without it would also
    // reach the chart view inside.
    frame->setStyleSheet(QStringLiteral("#varshaphalChartFrame { background: %1; border-radius: "
                                        "16px; }")
                             .arg(appColorsOf(this).cardTint.name()));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(12, 12, 12, 12);
    frameLayout->addStretch(1);
    frameLayout->addWidget(view);
    frameLayout->addStretch(1);
    chartCard->addChild(frame);
    column->addWidget(chartCard);

    column->addSpacing(8);
    auto* planets
        = new SectionCard({ .title = "Planets", .icon = Icons::star, .color = brand::Maroon });
    planets->addChild(new PlanetsTable(year->annualChart, false, std::nullopt, planets));
    column->addWidget(planets);
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    column->addStretch(1);
    return m_body;
}

// The page is created without a parent, so the caller has to place it or delete it.
QWidget* makeVarshaphalPage(const AnalysisPageContext& context)
{
    return new VarshaphalPage(context.services, context.cast);
}

} // namespace velari::screens

#include "moc_varshaphal_page.cpp"
