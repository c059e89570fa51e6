/*
 * Shows a chart's divisional charts either one at a time with pickers or as a grid of tiles. A new
 * chart, another selection, the view switch, a changed width in the grid and a change in the
 * controller all end in rebuild, which replaces m_content with the result of buildDetail or
 * buildGrid. Grid tiles start with just their code, and drawVisibleTiles adds the charts once the
 * layout has placed them and as the user scrolls. Until setChart has supplied a chart, the other
 * calls only record their choice. Because rebuild discards the widgets that users click, much of
 * the work is put off to the event loop.
 */
#include "screens/chart/vargas/vargas_tab_page.h"

#include "app/controller/app_controller.h"
#include "app/theme/text_styles.h"
#include "engine/interpretation/narrative.h"
#include "engine/varga/varga_chart.h"
#include "screens/chart/vargas/vargas_rows.h"
#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/small_caption.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/horizontal_scroller.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace velari::screens {

namespace {
    // vargaTileChartSide reckons with the same 10 pixels as a number of its own, so the two have
    // to change together.
    constexpr int VargaTileGap = 10;
} // namespace

VargasTabPage::VargasTabPage(app::AppController& controller, const app::JyotishService& engine,
    Router* router, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_engine(engine)
    , m_router(router)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);
    column->addWidget(new SectionHeader({ .title = "Vargas",
        .subtitle = "Shodashvarga divisional charts",
        .icon = Icon { 0xE3EC },
        .color = brand::Maroon,
        .helpKey = "divisional-charts",
        .router = m_router }));
    m_viewSwitch = new SegmentedButton(
        { { "Detail", std::nullopt, {} }, { "Shodashvarga", std::nullopt, {} } }, 0, this);
    // The switch lies outside m_body and survives a rebuild, so its handler can call setShowGrid
    // directly.
    connect(m_viewSwitch, &SegmentedButton::selectionChanged, this,
        [this](int index) { setShowGrid(index == 1); });
    column->addWidget(m_viewSwitch, 0, Qt::AlignLeft);
    m_body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body, 1);
    // The style and the label size redraw the charts.
    connect(&m_controller, &app::AppController::changed, this,
        [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
}

void VargasTabPage::store(const std::function<void()>& write)
{
    // The pickers show what is stored again once this choice has unwound.
    runStoredWrite(
        this, m_engine, write, [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
}

void VargasTabPage::setChart(const engine::VedicChart& chart)
{
    if (m_chart && m_chart->houses == chart.houses
        && m_chart->planets.size() == chart.planets.size())
        return; // the same chart again: nothing to redraw
    // The page keeps its own copy, so the caller's chart need not live on.
    m_chart = chart;
    rebuild();
}

void VargasTabPage::selectVarga(engine::VargaType type)
{
    // While the grid is showing, the new choice becomes visible only after switching back to the
    // detail view.
    m_selected = type;
    rebuild();
}

void VargasTabPage::setShowGrid(bool grid)
{
    m_showGrid = grid;
    // Other code may call this too, so the switch is brought into line with the view.
    m_viewSwitch->setSelectedIndex(grid ? 1 : 0);
    rebuild();
}

int VargasTabPage::drawnTiles() const
{
    int drawn = 0;
    // A tile that was never drawn has no such property, and a missing property reads as false.
    for (QWidget* tile : m_tiles)
        drawn += tile->property("drawn").toBool() ? 1 : 0;
    return drawn;
}

void VargasTabPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid's columns and tile sizes follow from the width, so a resize that keeps the built
    // width needs no new grid. The rebuild waits until this resize has been dealt with, as it
    // replaces child widgets.
    if (m_showGrid && m_chart && width() != m_builtWidth)
        QTimer::singleShot(0, this, [this] { rebuild(); });
}

void VargasTabPage::rebuild()
{
    if (!m_chart) return;
    if (m_content != nullptr) {
        // The old content stays in the layout until it is deleted, but a hidden widget takes up no
        // room there.
        m_content->hide();
        m_content->deleteLater(); // a chip of it may be the sender
    }
    // All of these point into the old content. Clearing m_gridScroll also makes a drawVisibleTiles
    // call that is still queued return early when the detail view has taken over.
    m_chips.clear();
    m_tiles.clear();
    m_title = nullptr;
    m_summary = nullptr;
    m_gridScroll = nullptr;
    m_builtWidth = width();
    m_content = m_showGrid ? buildGrid() : buildDetail();
    m_body->layout()->addWidget(m_content);
    // The new tiles have no final positions until the layout has run, so testing now which of them
    // are in view would give wrong answers.
    if (m_showGrid) QTimer::singleShot(0, this, [this] { drawVisibleTiles(); });
}

QWidget* VargasTabPage::buildDetail()
{
    auto* detail = new QWidget;
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* chipRow = new QWidget;
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (engine::VargaType type : engine::enumValues<engine::VargaType>()) {
        auto* chip = new Chip(
            QString::fromUtf8(engine::vargaInfo(type).code.data()), ChipKind::choice, chipRow);
        chip->setChecked(type == m_selected);
        // Queued, so that the chip has finished handling its click before selectVarga replaces the
        // whole row. With the page as context, the call is dropped if the page is deleted first.
        connect(chip, &QAbstractButton::clicked, this, [this, type] {
            QMetaObject::invokeMethod(
                this, [this, type] { selectVarga(type); }, Qt::QueuedConnection);
        });
        chips->addWidget(chip);
        m_chips.push_back(chip);
    }
    column->addWidget(new HorizontalScroller(chipRow));

    m_title = makeLabel(QString::fromStdString(vargaDetailTitle(*m_chart, m_selected)),
        app::bodyTextStyle(brand::Saffron, 16, QFont::Medium));
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    auto* pickers = new QHBoxLayout;
    pickers->addStretch(1);
    pickers->addWidget(new ChartStyleToggle(
        m_controller.chartStyle(),
        [this](app::ChartStyle style) {
            // Queued like the chips' clicks, since storing a style leads to a rebuild that
            // discards this toggle. The style is captured by value because the argument is gone by
            // the time the call runs.
            QMetaObject::invokeMethod(
                this,
                [this, style] { store([this, style] { m_controller.setChartStyle(style); }); },
                Qt::QueuedConnection);
        },
        false));
    pickers->addWidget(new ChartLabelSizePicker(
        false, [this] { return m_controller.settings(); },
        [this](const app::AppSettings& settings) {
            store([this, settings] { m_controller.setDisplaySettings(settings); });
        }));
    pickers->addStretch(1);
    column->addLayout(pickers);

    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(16, 16, 16, 16);
    // The 64 is the page's side margins of 16 + 16 plus the same again inside the scroll area. A
    // page 1000 wide offers 936; one 300 wide would offer 236, so 280 is used and the area may
    // scroll.
    const double side = chartWheelSize(std::max(width() - 64, 280));
    auto layout = std::make_shared<const ChartLayout>(
        chartLayoutFromVarga(engine::vargaChart(*m_chart, m_selected)));
    ChartView* view = makeChartView(m_controller.chartStyle(), layout, side);
    view->setLabelSize(m_controller.settings().chartFontSize);
    // The box around a chart: a card with 12 pixels inside.
    auto* box = new AppCard(view, QMargins(12, 12, 12, 12));
    innerLayout->addWidget(box, 0, Qt::AlignHCenter);
    for (const engine::VargaSummary& summary : engine::vargaSummaries(*m_chart,
             app::interpretationLocaleOf(m_controller.settings().interpretationLanguage))) {
        // If no summary matches the selected type, no card is added and m_summary stays null.
        if (summary.varga != m_selected) continue;
        auto* card = new SectionCard({ .title = QString::fromStdString(summary.title),
            .icon = Icons::info,
            .color = brand::Maroon });
        for (const std::string& line : summary.lines)
            card->addChild(smallCaption(QString::fromStdString(line)));
        m_summary = card;
        innerLayout->addWidget(card);
    }
    // Takes up the spare height, so the chart and summary stay at the top.
    innerLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls inside
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    return detail;
}

QWidget* VargasTabPage::buildGrid()
{
    // The page's side margins take 32. A page 1000 wide leaves 968, which gives 3 columns and a
    // chart side of (968 - 40) / 3, about 309, cut to 240.
    const double available = std::max(width() - 32, 300);
    m_gridColumns = vargaGridColumns(available);
    m_tileSide = vargaTileChartSide(available);
    // The 24 is the grid's own margins of 12 on both sides. With 968 available and 3 columns, a
    // tile is (968 - 24 - 20) / 3 = 308 wide and 308 / 0.85, rounded to 362, high.
    const double tileWidth = (available - 24 - (m_gridColumns - 1) * VargaTileGap)
        / static_cast<double>(m_gridColumns);
    const int tileHeight = static_cast<int>(std::lround(tileWidth / 0.85));

    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(VargaTileGap);
    int index = 0;
    for (engine::VargaType type : engine::enumValues<engine::VargaType>()) {
        auto* tile = new AppCard(QMargins(8, 8, 8, 8));
        // An empty tile must already have its full height. Otherwise the tiles would crowd
        // together, more of them would count as in view, and their charts would be drawn at once.
        tile->setMinimumHeight(tileHeight);
        // drawVisibleTiles reads the type back from this property, so both sides must use the same
        // name and the same cast.
        tile->setProperty("varga", static_cast<int>(type));
        tile->body()->addWidget(makeLabel(QString::fromUtf8(engine::vargaInfo(type).code.data()),
            app::bodyTextStyle(std::nullopt, 13, QFont::Medium)));
        // Tiles fill row by row: with 3 columns, index 4 goes to row 1, column 1.
        grid->addWidget(tile, index / m_gridColumns, index % m_gridColumns);
        m_tiles.push_back(tile);
        ++index;
    }
    m_gridScroll = new QScrollArea;
    m_gridScroll->setWidgetResizable(true);
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the tiles inside
    m_gridScroll->setWidget(inner);
    // This covers scrolling only; the tiles in view at the start are drawn by the call that
    // rebuild queues.
    connect(m_gridScroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this] { drawVisibleTiles(); });
    return m_gridScroll;
}

void VargasTabPage::drawVisibleTiles()
{
    // The call may come from a timer set before the view was switched, when there is no grid any
    // more.
    if (m_gridScroll == nullptr || !m_chart) return;
    // The visible area is expressed in the coordinates of the scrolled widget, the same ones the
    // tiles' geometry uses. Scrolled down by 400 in a viewport 600 high, it starts at 400, so a
    // tile beginning at 900 is in view.
    const QRect viewport(m_gridScroll->widget()->mapFrom(m_gridScroll->viewport(), QPoint(0, 0)),
        m_gridScroll->viewport()->size());
    for (QWidget* tile : m_tiles) {
        // A tile that is only partly in view counts too.
        if (tile->property("drawn").toBool() || !tile->geometry().intersects(viewport)) continue;
        const auto type = static_cast<engine::VargaType>(tile->property("varga").toInt());
        const engine::VargaChart varga = engine::vargaChart(*m_chart, type);
        // The cast holds because buildGrid puts nothing but AppCards into m_tiles.
        auto* card = static_cast<AppCard*>(tile);
        card->body()->addWidget(makeLabel(
            QString::fromStdString(varga.lagnaSign), app::bodyTextStyle(brand::Maroon, 12)));
        ChartView* view = makeChartView(m_controller.chartStyle(),
            std::make_shared<const ChartLayout>(chartLayoutFromVarga(varga)), m_tileSide);
        view->setLabelSize(m_controller.settings().chartFontSize);
        card->body()->addWidget(view, 1, Qt::AlignCenter);
        // The mark keeps later scrolling from adding a second label and chart. It is not reset; a
        // rebuild makes new, unmarked tiles instead.
        tile->setProperty("drawn", true);
    }
}

} // namespace velari::screens

#include "moc_vargas_tab_page.cpp"
