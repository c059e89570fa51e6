/*
 * Shows one chart layout as a square widget, handing the painting and the hit test to the helpers
 * of its style. The setters change the held state and request a repaint; paintEvent then builds a
 * painter afresh from that state. A left press followed by a release inside the widget is resolved
 * to a house, announced by signal and, unless switched off, opened as a house detail. The layout
 * pointer is never null, so the methods dereference it without a test.
 */
#include "screens/drawing/chart_view.h"

#include "engine/common/math_util.h"
#include "screens/drawing/chart_hit_test.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace velari::screens {

// In the South Indian style the house is first turned into a sign by counting from the lagna's
// sign: with lagnaIndex 9, house 5 gives 9 + 5 - 1 = 13, wrapped to sign index 1.
std::vector<ChartCell> houseOccupants(const ChartLayout& layout, int house, app::ChartStyle style)
{
    if (style == app::ChartStyle::southIndian)
        return layout.cellsInSign(engine::posMod(layout.lagnaIndex + house - 1, 12));
    return layout.cellsInHouse(house);
}

ChartView::ChartView(app::ChartStyle style, std::shared_ptr<const ChartLayout> layout, double size,
    std::optional<engine::VedicChart> chart, std::optional<engine::CivilDateTime> birthDateTime,
    QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_layout(layout ? std::move(layout) : std::make_shared<const ChartLayout>())
    , m_side(size)
    , m_chart(std::move(chart))
    , m_birthDateTime(birthDateTime)
{
    // Qt does not clear the background before paintEvent with this set, so the painters must cover
    // the whole widget or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Repeats the stored side on purpose: this applies the lower bound of 1 and fixes the widget's
    // size.
    setSide(size);
    updateAccessibleName();
}

void ChartView::setChartLayout(std::shared_ptr<const ChartLayout> layout)
{
    if (!layout) layout = std::make_shared<const ChartLayout>();
    // Each style's painter decides whether the two layouts differ. When they do not, the old
    // pointer is kept and neither the accessible name nor the picture is touched.
    const bool changed = m_style == app::ChartStyle::northIndian
        ? NorthIndianChartPainter(layout).shouldRepaint(NorthIndianChartPainter(m_layout))
        : SouthIndianChartPainter(layout).shouldRepaint(SouthIndianChartPainter(m_layout));
    if (!changed) return;
    m_layout = std::move(layout);
    updateAccessibleName();
    update();
}

void ChartView::setSide(double side)
{
    // Zero or a negative side becomes 1. The exact value is kept and only the widget is rounded,
    // so 359.5 gives a widget of 360 pixels while side() still returns 359.5.
    m_side = std::max(1.0, side);
    const int pixels = static_cast<int>(std::lround(m_side));
    setFixedSize(pixels, pixels);
    update();
}

QSize ChartView::sizeHint() const
{
    const int pixels = static_cast<int>(std::lround(m_side));
    return { pixels, pixels };
}

std::optional<int> ChartView::houseAt(QPointF point) const
{
    // Measured from the widget, as the canvas in paintEvent is, and not from m_side, so that taps
    // and drawing share one geometry.
    const double side = std::min(width(), height());
    if (m_style == app::ChartStyle::northIndian) return northHouseAtPoint(point, side);
    return southHouseAtPoint(point, m_layout->lagnaIndex, side);
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF canvas(width(), height());
    if (m_style == app::ChartStyle::northIndian)
        NorthIndianChartPainter(m_layout).paint(painter, canvas, m_labelSize);
    else
        SouthIndianChartPainter(m_layout).paint(painter, canvas, m_labelSize);
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag and so cancels the tap.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on every release, so one press gives at most one tap. A release outside the widget
    // is dropped, which lets the user drag away to cancel.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (!wasPressed || event->button() != Qt::LeftButton
        || !rect().contains(event->position().toPoint()))
        return;
    const std::optional<int> house = houseAt(event->position());
    if (!house) return;
    emit houseTapped(*house);
    // The occupants are passed explicitly because they depend on the style, which the detail sheet
    // does not know.
    if (m_opensHouseDetail)
        showHouseDetail(this, m_birthDateTime, *m_layout, *house, m_chart,
            houseOccupants(*m_layout, *house, m_style));
}

// Must run after m_layout changes, since the label is built from it. The style is fixed at
// construction.
void ChartView::updateAccessibleName()
{
    setAccessibleName(chartSemanticsLabel(*m_layout,
        m_style == app::ChartStyle::northIndian ? QStringLiteral("North Indian chart")
                                                : QStringLiteral("South Indian chart")));
}

NorthIndianChart::NorthIndianChart(std::shared_ptr<const ChartLayout> layout, double size,
    std::optional<engine::VedicChart> chart, std::optional<engine::CivilDateTime> birthDateTime,
    QWidget* parent)
    : ChartView(app::ChartStyle::northIndian, std::move(layout), size, std::move(chart),
        birthDateTime, parent)
{
}

SouthIndianChart::SouthIndianChart(std::shared_ptr<const ChartLayout> layout, double size,
    std::optional<engine::VedicChart> chart, std::optional<engine::CivilDateTime> birthDateTime,
    QWidget* parent)
    : ChartView(app::ChartStyle::southIndian, std::move(layout), size, std::move(chart),
        birthDateTime, parent)
{
}

// A style other than southIndian gives the North Indian view. The parent owns the result; without
// one the caller does.
ChartView* makeChartView(app::ChartStyle style, std::shared_ptr<const ChartLayout> layout,
    double size, std::optional<engine::VedicChart> chart,
    std::optional<engine::CivilDateTime> birthDateTime, QWidget* parent)
{
    if (style == app::ChartStyle::southIndian)
        return new SouthIndianChart(
            std::move(layout), size, std::move(chart), birthDateTime, parent);
    return new NorthIndianChart(std::move(layout), size, std::move(chart), birthDateTime, parent);
}

void ChartView::setLabelSize(app::ChartFontSize size)
{
    if (size == m_labelSize) return;
    m_labelSize = size;
    // The label size is handed to the painter and does not affect the widget's size, so a repaint
    // is enough.
    update();
}

} // namespace velari::screens

#include "moc_chart_view.cpp"
