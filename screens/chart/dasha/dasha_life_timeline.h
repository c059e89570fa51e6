#pragma once

#include "engine/dasha/dasha_period.h"
#include "screens/chart/dasha/dasha_texts.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace velari::screens {

// The life timeline of the shown periods: a header with the span's dates, a
// bar of one segment per period coloured by its lord (the focus period and the
// one containing now stronger), a marker at now, and the focus period's line.
// Painted in one pass; a click on a segment asks to drill into it, a right
// click asks for its menu.
class DashaLifeTimeline : public QWidget {
    Q_OBJECT
public:
    explicit DashaLifeTimeline(QWidget* parent = nullptr);

    void setData(const std::vector<engine::DashaPeriod>& periods,
        const std::optional<engine::DashaPeriod>& focus, const engine::CivilDateTime& now);
    // The clock of the levels of hours, whose dates read with their time.
    void setUse24HourTime(bool use24HourTime) { m_use24HourTime = use24HourTime; }
    // The language Char and Kalachakra signs are named in.
    void setLocale(engine::InterpretationLocale locale) { m_locale = locale; }

    [[nodiscard]] bool hasGeometry() const { return m_geometry.has_value(); }
    // "dd MMM yyyy – dd MMM yyyy" of the span.
    [[nodiscard]] QString spanText() const;
    // "Running · <lord> until <end>", empty without a focus period.
    [[nodiscard]] QString focusText() const;
    // The segments laid over the current bar width.
    [[nodiscard]] const std::vector<TimelineSegment>& segments() const;
    [[nodiscard]] bool isHighlighted(const engine::DashaPeriod& period) const;
    // The bar's rectangle in widget coordinates.
    [[nodiscard]] QRectF barRect() const;
    // The period under a point of the bar, if any.
    [[nodiscard]] std::optional<engine::DashaPeriod> periodAt(const QPointF& point) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void periodTapped(const engine::DashaPeriod& period);
    void periodMenuRequested(const engine::DashaPeriod& period, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void relayout();

    std::vector<engine::DashaPeriod> m_periods;
    std::optional<engine::DashaPeriod> m_focus;
    std::string m_focusKey;
    engine::CivilDateTime m_now;
    bool m_use24HourTime = false;
    engine::InterpretationLocale m_locale = engine::InterpretationLocale::en;
    std::optional<TimelineGeometry> m_geometry;
    QFont m_titleFont;
    QFont m_smallFont;
    QFont m_labelFont;
    QFont m_focusFont;
};

} // namespace velari::screens
