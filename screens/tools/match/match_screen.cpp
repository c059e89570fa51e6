/*
 * Lets the user pick two people, typed in or saved, and runs their comparison. State lives in the
 * members: the mode, a quick pair, a saved pair and the compared pair. Handlers change that state
 * and then call refreshInputs and rebuildResults, which bring the widgets into line with it.
 * compareMatch copies its inputs into a job run by m_compare, whose signals drive the loading card
 * and, at the end, the new results, the focus and the scroll position.
 */
#include "screens/tools/match/match_screen.h"

#include "app/clock/clock.h"
#include "app/jyotish_service.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/kit/navigation/couple_route.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/bidi_text.h"
#include "screens/tools/match/kundli_chooser.h"
#include "screens/tools/match/match_texts.h"
#include "screens/tools/match/match_verdict_card.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace velari::screens {

namespace {

    // The width from which inputs and results may stand side by side: 1399 pixels still stacks
    // them, 1400 does not, provided results are on show.
    constexpr int TwoColumnWidth = 1400;
    // These are positions in m_inputStack and must match the order in which buildUi adds the
    // pages.
    constexpr int QuickPage = 0;
    constexpr int SavedPage = 1;
    constexpr int EmptyPage = 2;
    constexpr int LoadingPage = 3; // the saved kundlis have not arrived yet

    QColor colorA()
    {
        return QColor::fromRgb(MatchColor::DeepOrange);
    }
    QColor colorB()
    {
        return QColor::fromRgb(MatchColor::Maroon);
    }

} // namespace

MatchScreen::MatchScreen(const ScreenServices& services, ChartSource charts, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
    , m_charts(std::move(charts))
    , m_compare(services.engineLane, services.engine)
{
    // Nothing is compared until the user asks.
    m_compare.cancel();
    // Without a source from the caller, charts come from the engine service. The default captures
    // the engine and the zones by reference but not the screen, so both must outlive any running
    // comparison.
    if (!m_charts)
        m_charts
            = [&service = services.engine, &zones = services.zones](
                  const app::KundliProfile& profile, const app::ChartPreferences& preferences) {
                  // Every comparison first waits for the engine's start.
                  service.ensureInitialized();
                  return service.chartForProfile(zones, profile, preferences);
              };
    // The widgets must exist before the signals are connected, as the handlers use them without
    // null checks.
    buildUi();
    connect(
        &m_compare, &LoadableState::changed, this, [this] { setComparing(m_compare.isLoading()); });
    connect(&m_compare, &LoadableState::finished, this, [this] {
        rebuildResults();
        refreshInputs();
        // A new result is brought into view, and takes the keys Calculate
        // had, once the page has laid it out and shown it; rebuilding for a
        // save leaves the scroll where the user put it.
        QTimer::singleShot(0, this, [this, fresh = m_results->isVisibleTo(this)] {
            // The new rows were shown by queued calls just run; their layout
            // requests wait behind this one: the page is measured now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            takeKeysAfterCompare();
            // The flag was taken when the comparison ended, so a failure that leaves no results on
            // show does not move the page.
            if (fresh) scrollResultsIntoView();
        });
    });
    connect(&m_controller, &app::AppController::changed, this, [this] {
        applyPendingMatchPartners();
        refreshInputs();
        if (matchInsights()) rebuildResults(); // a saved profile loses its "Save" button
    });
    // Partners may have been handed over before this screen existed, in which case no later signal
    // would announce them.
    applyPendingMatchPartners();
    refreshInputs();
}

MatchScreen::~MatchScreen() = default;

// Returns a reference, so a shared empty optional stands in while there is no outcome. A caller
// must not keep the reference beyond the next change of m_compare.
const std::optional<engine::MatchInsights>& MatchScreen::matchInsights() const
{
    static const std::optional<engine::MatchInsights> none;
    return m_compare.value() ? m_compare.value()->insights : none;
}

// Points into the held outcome and is null while there is none. The pointer lasts only as long as
// that outcome, so take it afresh after a new comparison.
const engine::VedicChart* MatchScreen::chartA() const
{
    return m_compare.value() ? &m_compare.value()->chartA : nullptr;
}

const engine::VedicChart* MatchScreen::chartB() const
{
    return m_compare.value() ? &m_compare.value()->chartB : nullptr;
}

// ---- layout -------------------------------------------------------------------------

void MatchScreen::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own between the controls
    outer->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    // A plain QBoxLayout, because refreshLayout turns its direction between stacked and side by
    // side.
    m_columns = new QBoxLayout(QBoxLayout::TopToBottom, content);
    m_columns->setContentsMargins(24, 20, 24, 24);
    m_columns->setSpacing(24);

    m_left = new QWidget;
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(16);
    SectionHeaderFields header;
    header.title = QStringLiteral("Horoscope Match");
    header.subtitle = QStringLiteral("Ashtakoota · 36-point compatibility");
    header.icon = Icons::favorite;
    header.color = colorB();
    header.helpKey = QStringLiteral("ashtakoota");
    header.router = &m_router;
    header.withMenuButton = true; // the drawer's button, as on the other tabs
    left->addWidget(new SectionHeader(header));

    m_modeSwitch = new SegmentedButton({ Segment { QStringLiteral("Quick compare") },
        Segment { QStringLiteral("Saved kundlis") } });
    connect(m_modeSwitch, &SegmentedButton::selectionChanged, this, [this](int index) {
        selectMatchInputMode(index == 0 ? MatchInputMode::quick : MatchInputMode::saved);
    });
    left->addWidget(m_modeSwitch, 0, Qt::AlignLeft);

    m_inputStack = new QStackedWidget;
    // The order of these calls fixes the page numbers: quick 0, saved 1, empty 2, loading 3.
    // Moving one means changing the constants as well.
    m_inputStack->addWidget(buildQuickInputs());
    m_inputStack->addWidget(buildSavedInputs());
    auto* useQuick = new QPushButton(QStringLiteral("Use Quick compare"));
    connect(useQuick, &QPushButton::clicked, this,
        [this] { selectMatchInputMode(MatchInputMode::quick); });
    m_inputStack->addWidget(
        new EmptyState(Icons::favorite, QStringLiteral("Need at least 2 saved kundlis"),
            QStringLiteral("Save two charts in the Kundli tab, or switch to Quick compare."),
            useQuick));
    m_inputStack->addWidget(new SavedKundlisPending(m_controller));
    left->addWidget(m_inputStack);

    m_calculate = new QPushButton(QStringLiteral("Calculate Match"));
    m_calculate->setObjectName(QStringLiteral("calculateMatch"));
    m_calculate->setMinimumHeight(48);
    connect(m_calculate, &QPushButton::clicked, this, [this] { compareMatch(); });
    left->addWidget(m_calculate);

    // Retry takes the same path as Calculate, so the pair is checked again and the current inputs
    // are used.
    m_errorCard = new ErrorCard(QString(), [this] { compareMatch(); });
    m_errorCard->hide();
    left->addWidget(m_errorCard);
    // Keeps the inputs together at the top when the column is taller than they are.
    left->addStretch(1);
    m_columns->addWidget(m_left);

    m_results = new QWidget;
    m_results->setObjectName(QStringLiteral("matchResults"));
    m_resultsColumn = new QVBoxLayout(m_results);
    m_resultsColumn->setContentsMargins(0, 0, 0, 0);
    m_resultsColumn->setSpacing(16);
    // Hidden until there is a result, which also keeps refreshLayout in a single column.
    m_results->hide();
    m_columns->addWidget(m_results);
}

QWidget* MatchScreen::buildQuickInputs()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        makeLabel(QStringLiteral("Compare instantly — no need to save kundlis first."),
            secondaryTextStyle(13)));
    // Both cards share this builder, so they differ only in label, role and accent. The label is
    // also the fallback name.
    const auto options = [this](bool personA) {
        BirthDetailsCardOptions o;
        o.label = personA ? PersonALabel : PersonBLabel;
        o.role = personA ? BrideRole : GroomRole;
        o.fallbackName = o.label;
        o.accentColor = personA ? colorA() : colorB();
        o.use24HourTime = m_controller.settings().use24HourTime;
        return o;
    };
    // The card reports each change as an optional profile, and m_quickA mirrors it; an empty one
    // leaves that side missing for the pair check.
    m_cardA = new BirthDetailsCard(m_services, options(true),
        [this](const std::optional<app::KundliProfile>& p) { m_quickA = p; });
    m_cardB = new BirthDetailsCard(m_services, options(false),
        [this](const std::optional<app::KundliProfile>& p) { m_quickB = p; });
    column->addWidget(m_cardA);
    column->addWidget(m_cardB);
    return page;
}

QWidget* MatchScreen::buildSavedInputs()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Passed as a function rather than a list, so the pickers can ask for the profiles the
    // controller holds at that moment.
    const auto profiles = [this] { return m_controller.profiles(); };
    // A pick goes through choosePartner, which stores it and then sends it back to the picker by
    // way of refreshInputs.
    m_pickerA = new KundliPickerCard(BrideRole, colorA(), m_router, profiles,
        [this](const app::KundliProfile& p) { choosePartner(true, p); });
    m_pickerB = new KundliPickerCard(GroomRole, colorB(), m_router, profiles,
        [this](const app::KundliProfile& p) { choosePartner(false, p); });
    column->addWidget(m_pickerA);
    column->addWidget(m_pickerB);
    return page;
}

// Brings the input side into line with the stored state. It can be called at any time and as often
// as needed, since it only sets widgets and changes none of the partners.
void MatchScreen::refreshInputs()
{
    m_modeSwitch->setSelectedIndex(m_mode == MatchInputMode::quick ? 0 : 1);
    // Two profiles are the least that make a pair. In saved mode, one loaded profile leads to the
    // empty page, but while loading is unfinished the loading page wins, even if two are already
    // there.
    const bool enough = m_controller.profiles().size() >= 2;
    // The quick cards are only hidden on a switch, never rebuilt: they keep
    // what was typed and their ids. The saved kundlis are chosen from only
    // once they have all arrived.
    const int page = m_mode == MatchInputMode::quick ? QuickPage
        : !m_controller.profilesLoaded()             ? LoadingPage
        : enough                                     ? SavedPage
                                                     : EmptyPage;
    m_inputStack->setCurrentIndex(page);
    // A stacked widget asks for the height of its tallest page, so the height is fixed to the
    // current one; otherwise a short page would leave a gap above Calculate.
    m_inputStack->setFixedHeight(m_inputStack->currentWidget()->sizeHint().height());
    m_pickerA->setChoice(m_partnerA);
    m_pickerB->setChoice(m_partnerB);
    // The empty and loading pages offer nobody to choose, so Calculate is hidden there rather than
    // just disabled.
    m_calculate->setVisible(page != EmptyPage && page != LoadingPage);
    m_calculate->setEnabled(!isComparing());
    refreshError();
}

void MatchScreen::refreshError()
{
    const std::optional<QString> error = errorText();
    m_errorCard->setVisible(error.has_value());
    // Without an error the hidden card keeps its old message, which is replaced before it is shown
    // again.
    if (!error) return;
    m_errorCard->setMessage(*error);
    // A retry is offered only when both people are there to compare.
    if (m_errorCard->retryButton())
        m_errorCard->retryButton()->setVisible(currentA().has_value() && currentB().has_value());
}

bool MatchScreen::isTwoColumn() const
{
    return m_columns->direction() == QBoxLayout::LeftToRight;
}

void MatchScreen::refreshLayout()
{
    // isVisibleTo asks whether the results would show if this screen did, so the answer is right
    // even while the screen itself is hidden.
    const bool two = width() >= TwoColumnWidth && m_results->isVisibleTo(this);
    m_columns->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, neither part takes extra height through a stretch factor; side by side, factors of
    // 1 and 1 halve the width.
    m_columns->setStretchFactor(m_left, two ? 1 : 0);
    m_columns->setStretchFactor(m_results, two ? 1 : 0);
    // Side by side both columns start at the top and share the width equally.
    m_columns->setAlignment(m_left, two ? Qt::AlignTop : Qt::Alignment());
    m_columns->setAlignment(m_results, two ? Qt::AlignTop : Qt::Alignment());
}

void MatchScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshLayout();
}

QWidget* MatchScreen::inputs() const
{
    return m_inputStack;
}

BirthDetailsCard* MatchScreen::quickCard(bool personA) const
{
    return personA ? m_cardA : m_cardB;
}

KundliPickerCard* MatchScreen::picker(bool personA) const
{
    return personA ? m_pickerA : m_pickerB;
}

// ---- state changes --------------------------------------------------------------------

std::optional<app::KundliProfile> MatchScreen::currentA() const
{
    // The quick and the saved pair are held in separate members, so changing the mode alone
    // overwrites neither.
    return m_mode == MatchInputMode::quick ? m_quickA : m_partnerA;
}

std::optional<app::KundliProfile> MatchScreen::currentB() const
{
    return m_mode == MatchInputMode::quick ? m_quickB : m_partnerB;
}

// Takes over partners that another part of the program left with the controller. It runs at
// construction and on each controller change, and does nothing without a pending partner A.
void MatchScreen::applyPendingMatchPartners()
{
    // A pending partner B alone waits for its partner A.
    const auto pendingA = m_controller.pendingMatchPartnerA();
    if (!pendingA) return;
    const auto pendingB = m_controller.pendingMatchPartnerB();
    m_mode = MatchInputMode::saved;
    m_partnerA = pendingA;
    // If only A is pending, the B chosen earlier stays, and the user can compare against that
    // person.
    if (pendingB) m_partnerB = pendingB;
    // Cleared once taken, so that a later controller change does not put the same people back over
    // the user's own choice.
    m_controller.clearPendingMatch();
    refreshInputs();
}

void MatchScreen::selectMatchInputMode(MatchInputMode mode)
{
    m_mode = mode;
    m_problem.reset();
    // The result is cleared before the rebuild, which reads it to decide whether anything is
    // shown.
    m_compare.clear();
    rebuildResults();
    refreshInputs();
}

// Changes only the choice for the next comparison. The results on show keep their own pair in
// m_comparedA and m_comparedB.
void MatchScreen::choosePartner(bool personA, const app::KundliProfile& profile)
{
    (personA ? m_partnerA : m_partnerB) = profile;
    refreshInputs();
}

void MatchScreen::setShowNavamshaWheels(bool navamsha)
{
    // Choosing the wheels already shown would only rebuild the whole column for nothing.
    if (m_showNavamsha == navamsha) return;
    m_showNavamsha = navamsha;
    rebuildResults();
}

void MatchScreen::setComparing(bool comparing)
{
    // The focus has to be read before the button is disabled, because afterwards it has already
    // moved on.
    const bool keys = comparing && m_calculate->hasFocus();
    m_calculate->setEnabled(!comparing);
    // Qt hands the keys of a disabled button on to the next control, and on
    // again as the old result goes: the new result takes them when it comes.
    if (keys) m_keysOnCalculate = true;
    // m_loading doubles as the mark that the card is up, so repeated signals with the same state
    // neither stack a second card nor delete one twice.
    if (comparing && !m_loading) {
        m_loading = new LoadingCard(QStringLiteral("Calculating compatibility..."), this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        m_loading->show();
    } else if (!comparing && m_loading) {
        // Off the page at once; the deletion waits for the event loop.
        m_loading->hide();
        m_loading->deleteLater();
        m_loading = nullptr;
    }
}

// Checks the pair, records it as the compared one and starts the job. The method returns after
// starting it; the sections are filled when the finished signal arrives.
void MatchScreen::compareMatch()
{
    if (isComparing()) return;
    const auto a = currentA();
    const auto b = currentB();
    // The pair check must come before the dereferences below, which count on it to report a
    // missing person. A problem only updates the error card, so an earlier result stays on show.
    if (auto problem = matchPairProblem(a, b)) {
        m_problem = problem;
        refreshError();
        return;
    }
    m_problem.reset();
    // The earlier result is dropped before the compared pair changes, so old insights are not
    // shown under new names.
    m_compare.forget();
    // In quick mode this also carries the typed pair over to the saved side, so the pickers show
    // the same two people after a switch.
    m_partnerA = a;
    m_partnerB = b;
    m_comparedA = a;
    m_comparedB = b;
    // The job works on copies alone and does not capture the screen, so edits made while it runs
    // cannot change what is compared.
    const auto charts = m_charts;
    const app::KundliProfile pa = *a;
    const app::KundliProfile pb = *b;
    const app::ChartPreferences preferences = m_controller.chartPreferences();
    // Read once, so the whole analysis refers to a single moment.
    const engine::Instant now = m_services.clock.now();
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    m_compare.run([charts, pa, pb, preferences, now, locale] {
        // The charts are made first, A then B, and the insights are filled in from them. Keeping
        // all of it in one outcome means charts, insights and locale change together.
        Outcome outcome { charts(pa, preferences), charts(pb, preferences), {}, locale };
        outcome.insights = engine::MatchInsightsEngine().analyse(
            outcome.chartA, outcome.chartB, pa.birthDateTime, pb.birthDateTime, now, locale);
        return outcome;
    });
    // Brings the column into line with the dropped result straight away; the finished handler
    // rebuilds it once more with the new one.
    rebuildResults();
    refreshInputs();
}

// Reading the mark also resets it, so the focus is moved at most once for each comparison. If
// Calculate did not have the focus at the start, it is left where the user put it.
void MatchScreen::takeKeysAfterCompare()
{
    // Calculate was disabled while comparing, which sent the keys astray:
    // they go to the verdict, or back to Calculate after a failure, so that
    // Tab goes on from the result at once.
    if (!std::exchange(m_keysOnCalculate, false)) return;
    if (auto* verdict = m_results->findChild<MatchVerdictCard*>();
        verdict != nullptr && verdict->isVisibleTo(this))
        return verdict->setFocus(Qt::OtherFocusReason);
    // A disabled button cannot take the focus, so in that case it stays where it is.
    if (m_calculate->isEnabled()) m_calculate->setFocus(Qt::OtherFocusReason);
}

void MatchScreen::scrollResultsIntoView()
{
    if (!m_results->isVisibleTo(this)) return;
    // The top of the results at the top of the view (their heading first),
    // as far as the page scrolls.
    const int top = m_results->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Leaves 12 pixels above the results. A top at 600 scrolls to 588, or to 500 if the page ends
    // there; side by side, the top margin of 20 gives 8.
    bar->setValue(std::clamp(top - 12, bar->minimum(), bar->maximum()));
}

// ---- actions ----------------------------------------------------------------------------

void MatchScreen::saveQuickMatchProfile(const app::KundliProfile& profile)
{
    try {
        // The profile lives in the clicked button's connection. Should the save trigger a rebuild,
        // it remains valid, because the old button is deleted only later.
        m_controller.saveProfile(profile);
    } catch (...) {
        // A slot's boundary: nothing may escape into Qt's event loop.
        // The button stays, so the user can try again.
        showSnackbar(this,
            QString::fromStdString(
                app::userMessageForError(std::current_exception(), m_services.engine)),
            4000);
        return;
    }
    showSnackbar(this,
        bidiIsolated(QString::fromStdString(profile.name)) + QStringLiteral(" saved to Kundlis"),
        4000);
    // Builds the row again so that the person now saved no longer has a Save button.
    rebuildResults();
}

void MatchScreen::copyLagnaComparison()
{
    // All four are dereferenced below, so one missing part means nothing is copied.
    if (!chartA() || !chartB() || !m_comparedA || !m_comparedB) return;
    // The text follows the D1/D9 switch, so it describes the wheels on show.
    copyToClipboard(this,
        lagnaComparisonText(m_showNavamsha, QString::fromStdString(m_comparedA->name), *chartA(),
            QString::fromStdString(m_comparedB->name), *chartB()));
}

void MatchScreen::openWeddingDates()
{
    if (!m_router.canOpenTool(tool_id::marriageMuhurta)) return;
    // The couple of the shown results, whatever was edited since.
    if (!m_comparedA || !m_comparedB || !chartA() || !chartB())
        return m_router.openTool(tool_id::marriageMuhurta);
    // The profile's name fills both the partner name and the kundli name. The charts are copied
    // into the route, so it does not depend on the held outcome.
    CoupleRoute route;
    route.couple.partnerNameA = m_comparedA->name;
    route.couple.partnerNameB = m_comparedB->name;
    route.couple.kundliNameA = m_comparedA->name;
    route.couple.kundliNameB = m_comparedB->name;
    route.couple.chartA = *chartA();
    route.couple.chartB = *chartB();
    // The same hint as the button's tooltip goes along as a note, made from the navamsha part of
    // the shown result.
    if (const auto& insights = matchInsights()) route.note = weddingDatesHint(insights->navamsha);
    m_router.openWeddingDates(route);
}

} // namespace velari::screens

#include "moc_match_screen.cpp"
