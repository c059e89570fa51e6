#pragma once

// One painted frame of a widget, as the widget benchmarks time it.

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace velari::bench {

// Paints widget (with its children, by default on no window background)
// into image, and keeps the optimiser from dropping the pixels.
inline void renderWidgetFrame(
    QWidget& widget, QImage& image, QWidget::RenderFlags flags = QWidget::DrawChildren)
{
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), flags);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace velari::bench
