/*
 * Scales a biorhythm series to the widget's current size at each paint and strokes it as three
 * lines. Nothing scaled is kept, so a resize needs no bookkeeping.
 */
#include "screens/tools/calculators/biorhythm_graph.h"

#include <QPainter>

#include <utility>

namespace velari::screens {

std::vector<QPolygonF> biorhythmPolylines(
    const std::vector<engine::BiorhythmPoint>& series, const QSizeF& size)
{
    // A single point would make last zero and the division for x undefined.
    if (series.size() < 2) return {};
    const double w = size.width();
    const double h = size.height();
    const double last = static_cast<double>(series.size() - 1);
    std::vector<QPolygonF> lines(3);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double x = w * static_cast<double>(i) / last;
        // The vertical axis points down: at a height of 120, v = 50 gives 120 · (1 − 0.75) = 30.
        const auto y = [h](double v) { return h * (1.0 - (v + 100.0) / 200.0); };
        lines[0] << QPointF(x, y(series[i].physical));
        lines[1] << QPointF(x, y(series[i].emotional));
        lines[2] << QPointF(x, y(series[i].intellectual));
    }
    return lines;
}

BiorhythmGraph::BiorhythmGraph(std::vector<engine::BiorhythmPoint> series, QWidget* parent)
    : QWidget(parent)
    , m_series(std::move(series))
{
    setFixedHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BiorhythmGraph::setSeries(std::vector<engine::BiorhythmPoint> series)
{
    // An equal series schedules no repaint.
    if (series == m_series) return;
    m_series = std::move(series);
    update();
}

void BiorhythmGraph::paintEvent(QPaintEvent*)
{
    const std::vector<QPolygonF> lines = biorhythmPolylines(m_series, QSizeF(size()));
    if (lines.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // QColor ignores the alpha byte of a QRgb, so these values without one come out opaque.
        painter.setPen(QPen(QColor(QRgb(CurveColours.at(i))), 1.5));
        painter.drawPolyline(lines[i]);
    }
}

} // namespace velari::screens

#include "moc_biorhythm_graph.cpp"
