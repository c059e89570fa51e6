/*
 * Builds the Charts tab as one disposable widget tree and replaces it when what it shows would
 * look different. setData stores the input, lets sameCast decide whether the transit state starts
 * afresh, and calls rebuild, which lays out chips, panels and header for the current window width.
 * Changes of settings or width reach the same rebuild, after a check against the look and width it
 * last used. House view choices leave as a signal, style and size choices go through stored
 * writes. Widget pointers into the tree hold just until the next rebuild, while m_transit lives
 * outside it.
 */
#include "screens/chart/charts_tab_page.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_profile_header.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/transit_day_state.h"
#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace velari::screens {

namespace {

    // The content width of the tab: 1200 on wide windows, 960 from 900, else 720.
    int tabMaxWidth(double windowWidth)
    {
        if (windowWidth >= WideFrom) return 1200;
        if (windowWidth >= MediumFrom) return 960;
        return 720;
    }

    // Whether two charts draw the same: same houses and the same bodies at the
    // same longitudes.
    bool sameDrawing(const engine::VedicChart& a, const engine::VedicChart& b)
    {
        // Longitudes are compared exactly, without a tolerance. Rahu is kept outside planets and
        // needs its own check, and the sizes must agree before the loop below, which indexes both
        // lists by a's length.
        if (!(a.houses == b.houses) || a.planets.size() != b.planets.size()
            || a.rahu.longitude() != b.rahu.longitude())
            return false;
        for (std::size_t i = 0; i < a.planets.size(); ++i) {
            // Bodies are matched by their place in the list, so the same bodies in another order
            // count as a different drawing.
            if (a.planets[i].planet() != b.planets[i].planet()
                || a.planets[i].longitude() != b.planets[i].longitude()
                || a.planets[i].house != b.planets[i].house)
                return false;
        }
        return true;
    }

    // Whether two casts draw the same: one kundli under the same preferences
    // and a chart that draws the same (a reload of the same chart).
    bool sameCast(const app::CastKundli& a, const app::CastKundli& b)
    {
        // Two pointers to one object need no look at the contents. Otherwise all three parts must
        // match: an edited profile makes a different cast even when its chart comes out the same.
        return &a == &b
            || (a.profile == b.profile && a.preferences == b.preferences
                && sameDrawing(a.chart, b.chart));
    }

    // Runs react whenever the watched widget changes size.
    class ResizeHook : public QObject {
    public:
        // The watched widget is also the parent, so the hook is deleted with it and needs no other
        // owner.
        ResizeHook(QWidget* watched, std::function<void()> react)
            : QObject(watched)
            , m_react(std::move(react))
        {
            watched->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // A widget already has its new size when its resize event arrives, so m_react may read
            // width(). The base call returns false, which lets the event go on to the widget
            // itself.
            if (event->type() == QEvent::Resize) m_react();
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> m_react;
    };

} // namespace

ChartsTabPage::ChartsTabPage(const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_service(services.engine)
    , m_router(&services.router)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The style and the label size redraw the chart; other settings (a
    // remembered report choice among them) leave it as drawn.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        // The zero timer lets the sender of the signal finish first, since rebuild deletes the
        // chips and pickers the change may have come from. With the page as context, a pending
        // call is dropped when the page is deleted.
        if (m_data && drawnLook() != m_builtLook)
            QTimer::singleShot(0, this, [this] { rebuild(); });
    });
    new WindowWidthWatcher(this, [this] {
        // A resize that leaves the window's width alone, such as one in height, keeps the tree.
        if (m_data && windowWidthOf(this) != m_builtWidth) rebuild();
    });
}

// The data must hold a cast, because the comparison here and the rebuild dereference it unchecked.
void ChartsTabPage::setData(const ChartsTabData& data)
{
    // A reload that brings the same chart keeps the tab (and its scroll
    // position) as it is.
    if (m_data && sameCast(*m_data->cast, *data.cast) && m_data->chalitHouses == data.chalitHouses
        && m_data->chalitPending == data.chalitPending && m_data->showChalit == data.showChalit)
        return;
    // Another kundli, its chart after an edit or a cast under other
    // preferences: nothing of the former chart stays, the transit card's day
    // and data included.
    const bool fresh = !m_data || !sameCast(*m_data->cast, *data.cast);
    // The order matters: startTransitState reads the cast from m_data, and rebuild hands m_transit
    // to the new panel. When just the Chalit houses or the house view changed, the transit state
    // is kept.
    m_data = data;
    if (fresh) startTransitState();
    rebuild();
}

// The cards on screen still refer to the former state when this deletes it, so a rebuild must
// follow at once, as in setData. The new state is a child of the page, not of m_content, and so
// survives later rebuilds.
void ChartsTabPage::startTransitState()
{
    delete m_transit;
    m_transit = new TransitDayState(m_services, m_data->cast, this);
    if (m_controller.settings().loadTransitsOnChartOpen)
        m_transit->load();
    else
        m_transit->stayIdle();
}

QWidget* ChartsTabPage::d1Capture() const
{
    return m_lagnaPanel != nullptr && m_lagnaPanel->lagnaCard() != nullptr
        ? m_lagnaPanel->lagnaCard()->capture()
        : nullptr;
}

// Asks the same drawsChalit rule with the same three inputs that the panel gets, so chips and
// callers can tell the drawn houses from the requested ones.
bool ChartsTabPage::d1DrawsChalit() const
{
    return m_data && m_data->cast
        && drawsChalit(m_data->cast->chart, m_data->showChalit, m_data->chalitHouses);
}

QWidget* ChartsTabPage::d9Capture() const
{
    return m_cardsPanel != nullptr && m_cardsPanel->navamshaCard() != nullptr
        ? m_cardsPanel->navamshaCard()->capture()
        : nullptr;
}

// Matches the exact text among the two house view chips; the style toggle and the size picker are
// not in m_chips. Gives null for another text and before the first rebuild.
QAbstractButton* ChartsTabPage::chipButton(const QString& text) const
{
    for (QAbstractButton* chip : m_chips)
        if (chip->text() == text) return chip;
    return nullptr;
}

QWidget* ChartsTabPage::buildChips(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* flow = new FlowLayout(area, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    auto addChoice = [&](const QString& text, bool selected, auto onChosen) {
        auto* chip = new Chip(text, ChipKind::choice, area);
        chip->setChecked(selected);
        // clicked, unlike toggled, is not emitted by setChecked, so giving a chip its first state
        // does not count as a choice.
        connect(chip, &QAbstractButton::clicked, this, onChosen);
        flow->addWidget(chip);
        m_chips.push_back(chip);
        return chip;
    };
    // The chips say what the card draws: while the Chalit houses are still
    // computed, or cannot place every body, the card draws whole signs.
    const bool chalit = d1DrawsChalit();
    // Queued: the choice rebuilds this tab, and with it the chip being clicked.
    auto choose = [this](bool chalitView) {
        QMetaObject::invokeMethod(
            this, [this, chalitView] { emit houseViewChosen(chalitView); }, Qt::QueuedConnection);
    };
    addChoice("D1 Whole Sign", !chalit, [choose] { choose(false); });
    addChoice("Bhava Chalit", chalit, [choose] { choose(true); });

    m_styleToggle = new ChartStyleToggle(
        m_controller.chartStyle(), [this](app::ChartStyle style) { chooseStyle(style); }, true,
        area);
    flow->addWidget(m_styleToggle);
    m_sizePicker = new ChartLabelSizePicker(
        true, [this] { return m_controller.settings(); },
        [this](const app::AppSettings& settings) { storeDisplaySettings(settings); }, area);
    flow->addWidget(m_sizePicker);
    return area;
}

// The panel that shows the D1 card alone gets no transit state, so when the tab is split just the
// right panel works with it.
ChartViewsPanel* ChartsTabPage::buildPanel(double width, bool hideLagnaCard, bool lagnaCardOnly)
{
    const ChartsTabData& data = *m_data;
    ChartViewsPanelInputs inputs { data.cast, m_controller.chartStyle(),
        m_controller.settings().chartFontSize, data.showChalit, data.chalitHouses, width,
        hideLagnaCard, lagnaCardOnly, data.onCopyAll };
    inputs.onShareImage = [this] { emit shareImageRequested(); };
    return new ChartViewsPanel(inputs, lagnaCardOnly ? nullptr : m_transit, m_router, this);
}

void ChartsTabPage::rebuild()
{
    if (!m_data) return;
    // Deleting m_content deletes its whole tree, so every pointer into it is cleared before
    // anything new is built. Otherwise the accessors could return dead widgets, and m_chips would
    // keep the former chips beside the new ones.
    delete m_content;
    m_content = nullptr;
    m_chips.clear();
    m_styleToggle = nullptr;
    m_sizePicker = nullptr;
    m_chartView = nullptr;
    m_header = nullptr;
    m_lagnaPanel = nullptr;
    m_cardsPanel = nullptr;

    const double w = windowWidthOf(this);
    m_builtWidth = w;
    m_builtLook = drawnLook();
    const QMargins padding = pagePadding(w);
    const int h = padding.left() + padding.right();
    const int maxWidth = tabMaxWidth(w);
    // With 48 pixels of side padding, a 1000-pixel window gives 952, while one of 1100 gives 1052
    // and is cut to the 960 of its width class. The lower bound of 280 wins on very narrow
    // windows.
    const double panelWidth = std::clamp(w - h, 280.0, static_cast<double>(maxWidth));
    m_split = isWideWidth(w);

    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* contentLayout = new QHBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    // The stretch takes the height left over, so short content stays at the top of its pane.
    auto padded = [&](QWidget* inner) {
        auto* holder = new QWidget(m_content);
        auto* box = new QVBoxLayout(holder);
        box->setContentsMargins(padding);
        box->addWidget(inner);
        box->addStretch(1);
        return holder;
    };
    m_header = new ChartProfileHeader(*m_data->cast, m_controller.settings().use24HourTime);

    if (m_split) {
        auto* left = new QWidget;
        auto* leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        leftColumn->setSpacing(12);
        leftColumn->addWidget(buildChips(left));
        // At a window width of 1500 with 48 pixels of padding this is 570 - 48 = 522. It is a
        // starting size: followPane later fits the chart to the pane's real width.
        m_lagnaPanel = buildPanel(0.38 * w - h, false, true);
        leftColumn->addWidget(m_lagnaPanel);

        // The other cards get the right pane's own width, so that they fit it.
        auto* right = new QWidget;
        auto* rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(0, 0, 0, 0);
        rightColumn->setSpacing(0);
        // The shares 0.38 and 0.62 must agree with the stretch factors 38 and 62 given to the
        // panes below, or the cards are sized for another width than they get. At 1500 pixels and
        // 48 of padding this pane's cards get 930 - 48 = 882.
        m_cardsPanel = buildPanel(
            std::clamp(0.62 * w - h, 280.0, static_cast<double>(maxWidth)), true, false);
        rightColumn->addWidget(m_cardsPanel);
        rightColumn->addSpacing(24);
        rightColumn->addWidget(m_header);
        auto* leftPane = new ScrollableBody(padded(left));
        contentLayout->addWidget(leftPane, 38);
        followPane(leftPane, padding);
        contentLayout->addWidget(makeDivider(Qt::Vertical, m_content));
        contentLayout->addWidget(new ScrollableBody(padded(new MaxWidthBox(right, maxWidth))), 62);
    } else {
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(0);
        columnLayout->addWidget(buildChips(column));
        columnLayout->addSpacing(12);
        // Both pointers name the one panel here, so code that looks for the D1 card or the transit
        // card works the same in either layout.
        m_lagnaPanel = m_cardsPanel = buildPanel(panelWidth, false, false);
        columnLayout->addWidget(m_cardsPanel);
        columnLayout->addSpacing(24);
        columnLayout->addWidget(m_header);
        contentLayout->addWidget(new ScrollableBody(padded(new MaxWidthBox(column, maxWidth))));
    }
    // Without a D1 card m_chartView stays null, as cleared above.
    if (m_lagnaPanel->lagnaCard() != nullptr) m_chartView = m_lagnaPanel->lagnaCard()->chartView();
}

// Joins the settings the tab depends on into one key that is compared with m_builtLook. A further
// setting that changes the drawing has to be added here, or a change to it leaves the old tree
// standing.
QString ChartsTabPage::drawnLook() const
{
    const app::AppSettings& settings = m_controller.settings();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(static_cast<int>(m_controller.chartStyle()))
        .arg(static_cast<int>(settings.chartFontSize))
        .arg(settings.use24HourTime)
        .arg(settings.loadTransitsOnChartOpen);
}

// Needs m_lagnaPanel to be built already, and does nothing when it has no D1 card. The sizes
// beside the chart are measured once and captured by value, so they hold for this tree only.
void ChartsTabPage::followPane(QScrollArea* pane, QMargins padding)
{
    ChartCard* card = m_lagnaPanel != nullptr ? m_lagnaPanel->lagnaCard() : nullptr;
    if (card == nullptr || card->chartView() == nullptr) return;
    ChartView* view = card->chartView();
    // What the card and its frame take beside the chart, and what the pane
    // keeps for its padding and its scroll bar (reserved even while hidden,
    // so the chart's size never flips the bar on and off).
    const int chrome = card->minimumSizeHint().width() - view->width();
    const int reserved = padding.left() + padding.right()
        + pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pane);
    // Lifts the panel's width limit, so the card can grow with a chart larger than the width the
    // panel was built for.
    m_lagnaPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    // A pane of 600 pixels with 64 reserved and 40 of chrome gives a side of 496; the result is
    // held within 170 and 640. Differences below one pixel are skipped, which saves a new layout
    // that nobody would see.
    new ResizeHook(pane, [pane, view, chrome, reserved] {
        const double side
            = std::clamp(static_cast<double>(pane->width() - reserved - chrome), 170.0, 640.0);
        if (std::abs(view->side() - side) >= 1.0) view->setSide(side);
    });
}

void ChartsTabPage::chooseStyle(app::ChartStyle style)
{
    // Choosing the style already in use writes nothing and keeps the tree.
    if (style == m_controller.chartStyle()) return;
    // The rebuild reads the style back from the controller, so the new toggle shows what is held
    // there and not merely what was clicked. It waits for the event loop because it deletes the
    // toggle that made this call.
    runStoredWrite(
        this, m_service, [this, style] { m_controller.setChartStyle(style); },
        [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); }); // the stored choice
}

void ChartsTabPage::storeDisplaySettings(const app::AppSettings& settings)
{
    runStoredWrite(
        this, m_service, [this, settings] { m_controller.setDisplaySettings(settings); },
        [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); }); // the stored choice
}

} // namespace velari::screens

#include "moc_charts_tab_page.cpp"
