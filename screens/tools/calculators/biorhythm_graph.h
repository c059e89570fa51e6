#pragma once

#include "engine/calculators/biorhythm.h"

#include <QPolygonF>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <vector>

namespace velari::screens {

// The three curves of a biorhythm series on a canvas: point i of n at
// x = w·i/(n−1), y = h·(1 − (v + 100)/200), so +100 is the top edge and −100
// the bottom. Physical, emotional, intellectual; none below two points.
[[nodiscard]] std::vector<QPolygonF> biorhythmPolylines(
    const std::vector<engine::BiorhythmPoint>& series, const QSizeF& size);

// The graph under the biorhythm bars: three open polylines, 1.5 pixels wide,
// without axes, grid or labels.
class BiorhythmGraph : public QWidget {
    Q_OBJECT
public:
    explicit BiorhythmGraph(std::vector<engine::BiorhythmPoint> series, QWidget* parent = nullptr);

    void setSeries(std::vector<engine::BiorhythmPoint> series);
    [[nodiscard]] const std::vector<engine::BiorhythmPoint>& series() const { return m_series; }

    static constexpr std::array<unsigned, 3> CurveColours { 0xC62828, 0x2E7D32, 0xE65100 };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<engine::BiorhythmPoint> m_series;
};

} // namespace velari::screens
