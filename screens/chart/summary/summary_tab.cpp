/*
 * Shows the summary of one cast kundli and keeps it current with as little work as possible.
 * Changes of data, language, look or width call need(), which records the strongest work waiting;
 * flush() does it at once while the tab is on view, or when it is next shown. Reading fills either
 * the facts or a failure text, and a rebuild then replaces the whole content from them. The widget
 * pointers handed out by the accessors therefore hold only until the next rebuild. Clicks leave as
 * signals, and the tab changes neither the house view nor the page itself.
 */
#include "screens/chart/summary/summary_tab.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/theme/app_colors.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/interpretation/narrative.h"
#include "engine/jyotish.h"
#include "engine/varga/varga_chart.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/chart/dasha/dasha_browser_state.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/chart/summary/highlight_grid.h"
#include "screens/chart/summary/summary_chips.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/info_table.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

#include <algorithm>

namespace velari::screens {

namespace {

    // The same shade as the Retrograde group's colour in the summary rows, written out separately
    // there; change both to keep them alike.
    const QColor Indigo(0x5C, 0x6B, 0xC0);
    constexpr int Inset = 16;
    constexpr int NarrowMaxWidth = 960;

    Icon highlightIcon(HighlightKind kind)
    {
        switch (kind) {
        case HighlightKind::lagna:
            return Icon { 0xE88A }; // home: the first house
        case HighlightKind::moon:
            return Icon { 0xE3A8 }; // brightness_2: a crescent
        case HighlightKind::nakshatra:
            return Icons::star;
        case HighlightKind::vimshottari:
            return Icons::schedule;
        case HighlightKind::yogini:
            return Icon { 0xE922 }; // timeline
        case HighlightKind::navamsha:
            return Icon { 0xE3EC }; // grid_on
        case HighlightKind::rahu:
        case HighlightKind::ketu:
            return Icon { 0xE3B4 }; // center_focus_strong
        }
        // Reached only by a value outside the enumerators. The switch has no default, so a
        // compiler can warn when a new kind has no icon.
        return Icons::info;
    }

    // The engine's reading of a chart for the summary.
    SummaryFacts readFromEngine(const app::JyotishService& service,
        engine::InterpretationLocale locale, const app::KundliProfile& profile,
        const engine::VedicChart& chart, const engine::CivilDateTime& now)
    {
        // Whatever this or a later engine call throws passes up to readFacts, which turns it into
        // the text of the error card.
        service.ensureReady();
        const engine::Jyotish& engine = service.engine();
        SummaryFacts facts;
        // The Dasha tab's own rule: only periods that contain now.
        int vimshottari = 0;
        // buildDashaBrowserInput is given a position in dashaSystems() and not a type, so the
        // position is looked up here; without a match it stays 0, the first system.
        for (int i = 0; i < DashaSystemCount; ++i)
            if (dashaSystems()[static_cast<std::size_t>(i)].type
                == engine::DashaSystemType::vimshottari)
                vimshottari = i;
        const DashaBrowserState state(
            buildDashaBrowserInput(engine, vimshottari, chart, profile.birthDateTime, profile.name),
            now);
        facts.running = state.running();

        const engine::ChartInsights insights
            = engine.insights(profile.birthDateTime, chart, locale, now);
        // The narrative and the names below come from the same insights, read at the same moment,
        // so they cannot contradict each other.
        facts.openingLines = engine::chartOpeningLines(chart, insights, locale);
        for (const engine::YogaInsight& yoga : insights.yogas)
            facts.yogaNames.push_back(yoga.result.name);
        // A dosha two rules find is still one dosha: each is listed once.
        for (const engine::DoshaInsight& dosha : insights.doshas)
            if (dosha.result.present
                && std::find(facts.doshaNames.begin(), facts.doshaNames.end(), dosha.result.name)
                    == facts.doshaNames.end())
                facts.doshaNames.push_back(dosha.result.name);

        // Without a Moon entry facts.moon stays empty, and highlightRows then leaves out the five
        // rows that depend on it.
        if (chart.planetEntry(engine::Planet::moon) != nullptr) {
            // The values are matched to the fields by position, and all three are texts: a swap of
            // the two balances would compile and show each under the other's label.
            facts.moon = MoonHighlights {
                engine::balanceAtBirthText(engine::DashaSystemType::vimshottari, chart),
                engine::balanceAtBirthText(engine::DashaSystemType::yogini, chart),
                engine::vargaChart(chart, engine::VargaType::d9).lagnaSign,
            };
        }
        return facts;
    }

    // Tells whether two charts are the same for this tab. Longitudes are compared exactly, without
    // a tolerance, and planets place by place, so the same planets in another order count as a
    // different chart. The sizes are compared first, which keeps the loop's index valid for both
    // lists.
    bool sameChartFacts(const engine::VedicChart& a, const engine::VedicChart& b)
    {
        if (!(a.dateTime == b.dateTime) || !(a.houses == b.houses)
            || a.planets.size() != b.planets.size() || a.rahu.longitude() != b.rahu.longitude())
            return false;
        for (std::size_t i = 0; i < a.planets.size(); ++i) {
            if (a.planets[i].planet() != b.planets[i].planet()
                || a.planets[i].longitude() != b.planets[i].longitude())
                return false;
        }
        return true;
    }

} // namespace

SummaryTab::SummaryTab(const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_controller(services.controller)
    , m_service(services.engine)
    , m_router(&services.router)
    , m_clock(services.clock)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Another reading language reads the facts again; the chart style and the
    // label size redraw the D1 pane; other settings leave the tab as it is.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        if (!m_data) return;
        // Waits until the signal has been delivered, then compares the settings as they stand at
        // that time. After a second signal in quick succession nothing is left to do if the first
        // pass has already read or rebuilt. The data is checked again inside because the call runs
        // later, and it is dropped if the tab is gone.
        QTimer::singleShot(0, this, [this] {
            if (!m_data) return;
            if (static_cast<int>(m_controller.interpretationLocale()) != m_locale) {
                need(Pending::read);
            } else if (m_split && currentLook() != m_builtLook) {
                need(Pending::rebuild);
            }
        });
    });
    new WindowWidthWatcher(this, [this] {
        if (!m_data) return;
        // Only widths that involve the chart pane matter: 1300 to 1350 does nothing, 1300 to 1500
        // adds the pane, 1500 to 1300 removes it, and 1500 to 1600 rebuilds because the panel was
        // given a fixed width.
        const double w = windowWidthOf(this);
        // Below 1400 the column follows the width by itself.
        if (w != m_builtWidth && (m_split || summaryShowsChart(w))) need(Pending::rebuild);
    });
}

int SummaryTab::currentLook() const
{
    // Packs both settings into one number that can be compared at a glance: style 1 with size 2
    // gives 18. The pairs stay distinct as long as the size's value is below 16.
    return static_cast<int>(m_controller.chartStyle()) * 16
        + static_cast<int>(m_controller.settings().chartFontSize);
}

// isVisibleTo asks whether the tab would show if its window did. A tab that is the current one
// thus counts as on view even while the window itself is hidden.
bool SummaryTab::onView() const
{
    // Alone (a window of its own) it is always on view; in the screen only
    // while its tab is the one shown.
    return window() == this || isVisibleTo(window());
}

void SummaryTab::need(Pending pending)
{
    // The values of Pending are ordered by strength, so a request can raise the waiting work but
    // not lower it: a rebuild asked for after a read leaves the read standing, and a read ends in
    // a rebuild anyway. Keep that order when adding a value.
    if (static_cast<int>(pending) > static_cast<int>(m_pending)) m_pending = pending;
    if (onView()) flush();
}

void SummaryTab::flush()
{
    // Leaves m_pending as it is, so a request made before the first setData is not lost.
    if (!m_data) return;
    const Pending pending = m_pending;
    // Cleared before the work starts, so that a request raised during the reading or rebuilding is
    // kept and not wiped out at the end.
    m_pending = Pending::none;
    if (pending == Pending::read) readFacts();
    if (pending != Pending::none) rebuild();
}

// Catches up on work put off while the tab was hidden, and checks whether time has overtaken the
// facts. The check looks at the last running period, the deepest. An empty chain does not by
// itself cause a new reading.
void SummaryTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_data) return;
    // A running period that has ended since the last reading: read again.
    if (m_facts && !m_facts->running.empty()
        && !engine::dashaPeriodContains(m_facts->running.back(), now()))
        m_pending = Pending::read;
    flush();
}

engine::CivilDateTime SummaryTab::now() const
{
    // Only asked while the tab holds a chart.
    return m_data->cast->wallClock(m_clock.now());
}

void SummaryTab::setCopyAllEnabled(bool enabled)
{
    // Remembered apart from the button, which does not exist while the error card shows and is
    // made anew by each rebuild; addFactCards applies the flag to the new one.
    m_copyAllEnabled = enabled;
    if (m_copyAllButton != nullptr) m_copyAllButton->setEnabled(enabled);
}

void SummaryTab::setData(const SummaryTabData& data)
{
    // The same object is equal without a look inside. Two separate objects are equal when profile,
    // preferences and chart facts agree, so a kundli cast again with the same result causes no new
    // reading. The cast must not be null in either.
    const auto sameCast = [](const app::CastKundli& a, const app::CastKundli& b) {
        return &a == &b
            || (a.profile == b.profile && a.preferences == b.preferences
                && sameChartFacts(a.chart, b.chart));
    };
    if (m_data && sameCast(*m_data->cast, *data.cast) && m_data->chalitHouses == data.chalitHouses
        && m_data->showChalit == data.showChalit)
        return;
    // Has to be worked out before m_data is replaced. Another kundli needs its facts read; a
    // change of the house view alone keeps the facts and only redraws.
    const bool fresh = !m_data || !sameCast(*m_data->cast, *data.cast);
    m_data = data;
    need(fresh ? Pending::read : Pending::rebuild);
}

void SummaryTab::reload()
{
    need(Pending::read);
}

void SummaryTab::readFacts()
{
    // Both are emptied first, so that a failed reading does not leave the previous chart's facts
    // on show, nor a successful one an old failure text.
    m_facts.reset();
    m_failure.reset();
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    // Noted before the attempt, so a reading that fails is not tried again at each later settings
    // change in the same language; that is left to the retry button, new data or another language.
    m_locale = static_cast<int>(locale);
    try {
        m_facts = m_source
            ? m_source(m_data->cast->profile, m_data->cast->chart, now())
            : readFromEngine(m_service, locale, m_data->cast->profile, m_data->cast->chart, now());
    } catch (...) {
        // Shown in the tab with a retry; nothing escapes into the event loop.
        m_failure = app::toQString(app::userMessageForError(std::current_exception(), m_service));
    }
}

void SummaryTab::rebuild()
{
    if (!m_data) return;
    if (m_content != nullptr) {
        // A chip or the retry button of the old content may be mid-click.
        m_content->hide();
        // Without a parent the old content leaves the layout at once, although the object lives on
        // until the event loop deletes it. The new content can so take its place straight away.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // These point into the content just given up. They are cleared together because a rebuild may
    // not make all of them again: the error card replaces the fact cards, and a narrow window has
    // no chart panel. A new widget pointer of this kind must be cleared here too.
    m_content = nullptr;
    m_errorCard = nullptr;
    m_notesCard = nullptr;
    m_runningCard = nullptr;
    m_doshasCard = nullptr;
    m_dashaButton = nullptr;
    m_transitsButton = nullptr;
    m_copyAllButton = nullptr;
    m_groupCards.clear();
    m_lagnaPanel = nullptr;
    m_houseChips.clear();
    m_highlights.clear();
    m_runningText.clear();

    // Measured once, so that the split, the pane's width and the value the width watcher compares
    // with all rest on the same number.
    const double w = windowWidthOf(this);
    m_builtWidth = w;
    m_split = summaryShowsChart(w);
    m_builtLook = currentLook();

    m_content = new QWidget(this);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_split) {
        // The 38 to 62 split must agree with the 0.38 in buildChartPane, which works out the
        // panel's width before any layout has run.
        row->addWidget(new ScrollableBody(buildChartPane(w)), 38);
        row->addWidget(makeDivider(Qt::Vertical, m_content));
        row->addWidget(new ScrollableBody(buildContent()), 62);
    } else {
        row->addWidget(new ScrollableBody(buildContent()));
    }
    layout()->addWidget(m_content);
}

QWidget* SummaryTab::buildContent()
{
    // Made without a parent; the box or layout that takes it in below becomes its owner.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SectionHeader({ .title = "Summary",
        .subtitle = "Key highlights at a glance",
        .icon = Icons::info,
        .color = brand::Maroon,
        .router = m_router }));
    layout->addSpacing(12);
    if (m_facts) {
        addFactCards(column, layout);
    } else {
        QPointer<SummaryTab> self(this);
        // The retry leads to a rebuild that removes this very card, which is why rebuild() defers
        // the deletion. The guarded pointer covers a tab that is already gone.
        m_errorCard = new ErrorCard(m_failure.value_or(QString()), [self] {
            if (self) self->reload();
        });
        layout->addWidget(m_errorCard);
    }
    // Takes up the height left over, so that a few cards stay at the top and are not stretched.
    layout->addStretch(1);

    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(Inset, Inset, Inset, Inset);
    // Beside the chart the column is already held to its share of the window; alone it is limited
    // to 960 pixels to keep the lines readable.
    paddedLayout->addWidget(m_split ? column : new MaxWidthBox(column, NarrowMaxWidth));
    return padded;
}

// Requires m_facts to hold a value, which buildContent checks. The order of the blocks below is
// the order on screen; the doshas and notes cards are left out when they would be empty, and their
// pointers then stay null.
void SummaryTab::addFactCards(QWidget* parent, QVBoxLayout* column)
{
    const SummaryFacts& facts = *m_facts;
    column->addWidget(new ExpandableSection({ .title = "Your chart story",
        .subtitle = "Personalized opening narrative",
        .body = app::toQString(facts.openingLines),
        .accentColor = brand::Saffron,
        .highlighted = true,
        .helpTopic = "personality",
        .router = m_router }));
    column->addSpacing(16);
    // From here the cards stand apart by their own shadow margins.

    m_runningText = runningChainText(facts.running);
    m_runningCard = new SectionCard({ .title = "Running now",
        .icon = Icons::schedule,
        .color = brand::Saffron,
        .helpKey = "vimshottari",
        .router = m_router });
    // The card is shown even when no period runs; the row then holds the dash from
    // runningChainText.
    m_runningCard->addChild(new LabelValueRow("Vimshottari", app::toQString(m_runningText)));
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 4, 0, 0);
    buttonRow->setSpacing(8);
    m_dashaButton = new QPushButton("Dasha", buttons);
    m_transitsButton = new QPushButton("Transits", buttons);
    for (QPushButton* button : { m_dashaButton, m_transitsButton }) {
        button->setProperty("variant", QStringLiteral("outlined"));
        // Equal stretch gives both buttons the same width, whatever the length of their texts.
        buttonRow->addWidget(button, 1);
    }
    connect(m_dashaButton, &QPushButton::clicked, this,
        [this] { emit tabRequested(ChartResultTab::dasha); });
    connect(m_transitsButton, &QPushButton::clicked, this,
        [this] { emit analysisTileRequested(analysis_tile::transits); });
    m_runningCard->addChild(buttons);
    m_copyAllButton = new QPushButton(QStringLiteral("Copy all calculations"));
    m_copyAllButton->setIcon(toQIcon(Icons::copy, brand::Maroon));
    m_copyAllButton->setProperty("variant", QStringLiteral("outlined"));
    m_copyAllButton->setEnabled(m_copyAllEnabled);
    connect(m_copyAllButton, &QPushButton::clicked, this, [this] { emit copyAllRequested(); });
    m_runningCard->addChild(m_copyAllButton);
    column->addWidget(m_runningCard);

    // The same names come back as the Doshas group at the end, where they are tinted chips; both
    // sets lead to the same Analysis tile.
    if (!facts.doshaNames.empty()) {
        m_doshasCard = new SectionCard({ .title = "Active doshas",
            .icon = Icons::info,
            .color = brand::Maroon,
            .helpKey = "doshas",
            .router = m_router });
        auto* wrap = new QWidget;
        auto* flow = new FlowLayout(wrap, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const std::string& name : facts.doshaNames) {
            auto* chip = new Chip(app::toQString(name), ChipKind::action, wrap);
            connect(
                chip, &QAbstractButton::clicked, this, [this] { follow(SummaryLink::yogasTile); });
            flow->addWidget(chip);
        }
        m_doshasCard->addChild(wrap);
        column->addWidget(m_doshasCard);
    }

    if (const std::optional<std::string> notes = summaryNotes(m_data->cast->profile.notes)) {
        m_notesCard
            = new SectionCard({ .title = "Notes", .icon = Icons::edit, .color = brand::Maroon });
        auto* text = new QLabel(app::toQString(*notes));
        // The notes are the user's own words, so anything in them that resembles markup is shown
        // as typed and not interpreted.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notesCard->addChild(text);
        column->addWidget(m_notesCard);
    }

    // Kept in the member as well as drawn, so that highlights() returns exactly the rows on
    // screen.
    m_highlights = highlightRows(m_data->cast->chart, facts.moon);
    auto* highlights = new SectionCard({ .title = "Highlights",
        .subtitle = QStringLiteral("Core birth chart markers"),
        .icon = Icons::star,
        .color = Indigo,
        .helpKey = "personality",
        .router = m_router });
    highlights->setObjectName("highlightsCard");
    std::vector<InfoTableRow> rows;
    for (const HighlightRow& highlight : m_highlights)
        rows.push_back({ highlightIcon(highlight.kind), app::toQString(highlight.label),
            app::toQString(highlight.value) });
    highlights->addChild(new HighlightGrid(rows));
    column->addWidget(highlights);

    addGroupCards(parent, column);
}

void SummaryTab::addGroupCards(QWidget*, QVBoxLayout* column)
{
    const SummaryFacts& facts = *m_facts;
    // The returned list lives until the loop ends and no longer, so the click handler below copies
    // the link and does not refer to the group.
    for (const SummaryGroup& group :
        summaryGroups(m_data->cast->chart, facts.yogaNames, facts.doshaNames)) {
        const QColor color = QColor::fromRgba(group.color);
        auto* card = new SectionCard({ .title = app::toQString(group.title),
            .icon = group.link == SummaryLink::planetsTab ? Icon { 0xE80B } : Icons::autoAwesome,
            .color = color,
            .helpKey = app::toQString(group.helpKey),
            .router = m_router });
        auto* wrap = new QWidget;
        auto* flow = new FlowLayout(wrap, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const std::string& name : group.names) {
            auto* chip = new TintedChip(app::toQString(name), color, wrap);
            connect(
                chip, &QAbstractButton::clicked, this, [this, link = group.link] { follow(link); });
            flow->addWidget(chip);
        }
        card->addChild(wrap);
        m_groupCards.push_back(card);
        column->addWidget(card);
    }
}

QWidget* SummaryTab::buildChartPane(double windowWidth)
{
    const SummaryTabData& data = *m_data;
    const QMargins padding = pagePadding(windowWidth);
    // Both side paddings together, taken off the panel's width below.
    const int h = padding.left() + padding.right();

    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    // A click only emits houseViewChosen. The pane keeps showing the old view until setData
    // arrives with the other showChalit, which asks for a rebuild.
    HouseViewChips chips = buildHouseViewChips(
        m_controller, m_service, data.showChalit,
        [this](bool chalit) { emit houseViewChosen(chalit); }, pane);
    m_houseChips = chips.choices;
    column->addWidget(chips.area);
    // The panel is told its width as a number: with a window of 1500 and paddings of 24 on each
    // side, 570 - 48 = 522 pixels. It does not follow the window afterwards, so in the split
    // layout a new width means a rebuild.
    ChartViewsPanelInputs inputs { data.cast, m_controller.chartStyle(),
        m_controller.settings().chartFontSize, data.showChalit, data.chalitHouses,
        0.38 * windowWidth - h, false, true };
    m_lagnaPanel = new ChartViewsPanel(inputs, nullptr, m_router, pane);
    column->addWidget(m_lagnaPanel);
    column->addStretch(1);
    return pane;
}

// The single place that turns a link into a signal, shared by the group chips and the chips of the
// active doshas. Any link other than planetsTab goes to the yogas tile, so a new SummaryLink value
// needs its own branch.
void SummaryTab::follow(SummaryLink link)
{
    if (link == SummaryLink::planetsTab)
        emit tabRequested(ChartResultTab::planets);
    else
        emit analysisTileRequested(analysis_tile::yogas);
}

// Finds the card by the text of its title label, so the title must match exactly. A group that was
// left out for lack of names gives an empty list, as does the time before the first build.
std::vector<QAbstractButton*> SummaryTab::groupChips(const QString& title) const
{
    for (SectionCard* card : m_groupCards) {
        if (card->titleLabel()->text() != title) continue;
        std::vector<QAbstractButton*> chips;
        for (TintedChip* chip : card->findChildren<TintedChip*>())
            chips.push_back(chip);
        return chips;
    }
    return {};
}

// Looks only among the two house view chips, not the style or size controls. Gives null for an
// unknown text, and also in the narrow layout, where the list is empty.
QAbstractButton* SummaryTab::houseViewChip(const QString& text) const
{
    for (QAbstractButton* chip : m_houseChips)
        if (chip->text() == text) return chip;
    return nullptr;
}

} // namespace velari::screens

#include "moc_summary_tab.cpp"
