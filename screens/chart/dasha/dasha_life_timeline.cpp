/*
 * Paints a row of periods as one proportional bar and turns clicks on it back into periods.
 * setData stores the periods, the focus and now, and timelineGeometry lays them out as segments
 * for the current width; a resize repeats only that layout. Painting, hit testing and the span
 * text all read the same stored geometry, so what is clicked matches what is drawn. Without
 * geometry nothing is painted and no point hits a period. The widget changes no selection itself:
 * it emits the period and leaves the response to its owner.
 */
#include "screens/chart/dasha/dasha_life_timeline.h"

#include "app/format/formatting.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/icons.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velari::screens {

namespace {

    constexpr int TimelineHeaderHeight = 20;
    // 34 pixels down: the dot is centred 4 above the bar with a radius of 5, so its top edge lies
    // near 25, clear of the 20-pixel header.
    constexpr int BarTop = TimelineHeaderHeight + 14; // room for the now-marker's dot
    constexpr int BarHeight = 44;
    constexpr int FooterGap = 8;
    constexpr int FooterHeight = 18;
    constexpr int SegmentInset = 6;

    QString dateText(
        const engine::CivilDateTime& date, engine::DashaLevel level, bool use24HourTime)
    {
        return QString::fromStdString(dashaMomentText(date, level, use24HourTime));
    }

} // namespace

DashaLifeTimeline::DashaLifeTimeline(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleFont = app::fontOf(app::bodyTextStyle(std::nullopt, 13, QFont::DemiBold), font());
    m_smallFont = app::fontOf(app::bodyTextStyle(std::nullopt, 12), font());
    // 11 px: the smallest size at which both scripts' letters stay clear.
    m_labelFont = app::fontOf(app::bodyTextStyle(std::nullopt, 11, QFont::Bold), font());
    m_focusFont = app::fontOf(app::bodyTextStyle(std::nullopt, 12, QFont::Medium), font());
}

void DashaLifeTimeline::setData(const std::vector<engine::DashaPeriod>& periods,
    const std::optional<engine::DashaPeriod>& focus, const engine::CivilDateTime& now)
{
    m_periods = periods;
    m_focus = focus;
    // Kept ready because isHighlighted compares it with each segment on every paint. An empty key
    // means no focus, so it must not be compared.
    m_focusKey = focus ? dashaCacheKey(*focus) : std::string();
    m_now = now;
    relayout();
    // The height depends on whether there is a focus line, so the layout has to ask for the size
    // hint again.
    updateGeometry();
    update();
}

QString DashaLifeTimeline::spanText() const
{
    if (!m_geometry) return {};
    // The level decides how the dates are written. The periods of one list share a level, so the
    // first speaks for all.
    const engine::DashaLevel level
        = m_periods.empty() ? engine::DashaLevel::maha : m_periods.front().level;
    return dateText(m_geometry->first, level, m_use24HourTime) + " – "
        + dateText(m_geometry->last, level, m_use24HourTime);
}

QString DashaLifeTimeline::focusText() const
{
    if (!m_focus) return {};
    return "Running · " + QString::fromStdString(engine::dashaLordName(m_focus->lord, m_locale))
        + " until " + dateText(m_focus->end, m_focus->level, m_use24HourTime);
}

const std::vector<TimelineSegment>& DashaLifeTimeline::segments() const
{
    // A static empty list, because the method returns a reference and has no segments of its own
    // to refer to before there is geometry.
    static const std::vector<TimelineSegment> none;
    return m_geometry ? m_geometry->segments : none;
}

bool DashaLifeTimeline::isHighlighted(const engine::DashaPeriod& period) const
{
    return engine::dashaPeriodContains(period, m_now)
        || (!m_focusKey.empty() && dashaCacheKey(period) == m_focusKey);
}

QRectF DashaLifeTimeline::barRect() const
{
    return QRectF(0, BarTop, width(), BarHeight);
}

std::optional<engine::DashaPeriod> DashaLifeTimeline::periodAt(const QPointF& point) const
{
    if (!m_geometry || !barRect().contains(point)) return std::nullopt;
    // Later segments are painted over earlier ones: the topmost wins.
    for (auto it = m_geometry->segments.rbegin(); it != m_geometry->segments.rend(); ++it)
        if (point.x() >= it->left && point.x() <= it->left + it->width) return it->period;
    return std::nullopt;
}

QSize DashaLifeTimeline::sizeHint() const
{
    // The footer takes room only with a focus period: 34 + 44 = 78 pixels without one, 104 with
    // the 8-pixel gap and the 18-pixel line.
    const int footer = m_focus ? FooterGap + FooterHeight : 0;
    return { 320, BarTop + BarHeight + footer };
}

QSize DashaLifeTimeline::minimumSizeHint() const
{
    return { 120, sizeHint().height() };
}

void DashaLifeTimeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DashaLifeTimeline::relayout()
{
    // A widget not yet laid out can be 0 wide, so the geometry is given at least one pixel.
    m_geometry = timelineGeometry(m_periods, std::max(1, width()), m_now);
}

void DashaLifeTimeline::paintEvent(QPaintEvent*)
{
    if (!m_geometry) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = QColor::fromRgba(app::BrandColor::Saffron);

    // Header: icon, title, span at the right.
    paintIcon(painter, QRectF(0, 1, 18, 18), Icon { 0xE922 }, accent); // timeline
    painter.setFont(m_titleFont);
    painter.setPen(QColor(0xFF1A1A2E));
    painter.drawText(QRectF(24, 0, width() - 24, TimelineHeaderHeight),
        Qt::AlignLeft | Qt::AlignVCenter, "Life timeline");
    painter.setFont(m_smallFont);
    painter.setPen(QColor(0xFF5C5C6F));
    painter.drawText(
        QRectF(0, 0, width(), TimelineHeaderHeight), Qt::AlignRight | Qt::AlignVCenter, spanText());

    // Bar and segments.
    const QRectF bar = barRect();
    painter.setPen(QPen(QColor(0xFFE8D5C4), 1));
    painter.setBrush(QColor(0xFFFFF3E6));
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    painter.setFont(m_labelFont);
    const QFontMetricsF labelMetrics(m_labelFont);
    for (const TimelineSegment& segment : m_geometry->segments) {
        const QRgb color = dashaLordColor(segment.period.lord);
        const bool strong = isHighlighted(segment.period);
        // The inset leaves a strip of the bar visible above and below: segments are 44 - 2 * 6 =
        // 32 pixels high.
        const QRectF rect(
            segment.left, bar.top() + SegmentInset, segment.width, bar.height() - 2 * SegmentInset);
        painter.setBrush(app::withOpacity(color, strong ? 0.85 : 0.45));
        painter.setPen(strong ? QPen(QColor::fromRgba(color), 2) : Qt::NoPen);
        painter.drawRoundedRect(rect, 4, 4);
        const QString label = QString::fromStdString(
            dashaSegmentLabel(engine::dashaLordName(segment.period.lord, m_locale)));
        // A label only where it fits whole, with a little room each side.
        if (segment.unclampedWidth > 28
            && labelMetrics.horizontalAdvance(label) + 6 <= rect.width()) {
            // The white pen also replaces the outline set for this segment; the next turn of the
            // loop sets its own pen before drawing.
            painter.setPen(Qt::white);
            painter.drawText(rect, Qt::AlignCenter, label);
        }
    }

    // The now-marker: a line across the bar with a dot just above it.
    const double fraction = m_geometry->nowFraction;
    // At exactly 0 or 1 now lies at or beyond an end of the span, and no marker is drawn. At 0.25
    // on a bar 400 wide it stands at x = 100.
    if (fraction > 0.0 && fraction < 1.0) {
        const double x = fraction * width();
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRect(QRectF(x - 1, bar.top() - 4, 2, bar.height() + 4));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawEllipse(QPointF(x, bar.top() - 4), 5, 5);
    }

    // The same condition as in sizeHint, so the line is drawn only when height was asked for it.
    if (m_focus) {
        painter.setFont(m_focusFont);
        painter.setPen(accent);
        painter.drawText(QRectF(0, bar.bottom() + FooterGap, width(), FooterHeight),
            Qt::AlignLeft | Qt::AlignVCenter, focusText());
    }
}

void DashaLifeTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // periodAt returns a copy, so the period stays valid while the receiver of the signal
        // calls setData and replaces the segments.
        if (const auto period = periodAt(event->position())) {
            emit periodTapped(*period);
            return;
        }
    }
    // The base class ignores the event, which passes it to the parent. A release of the mouse's
    // Back button over the timeline reaches the browser that way.
    QWidget::mouseReleaseEvent(event);
}

void DashaLifeTimeline::contextMenuEvent(QContextMenuEvent* event)
{
    if (const auto period = periodAt(event->pos())) {
        emit periodMenuRequested(*period, event->globalPos());
        event->accept();
        return;
    }
    // Off the segments the request goes on to the parent widget.
    event->ignore();
}

} // namespace velari::screens

#include "moc_dasha_life_timeline.cpp"
