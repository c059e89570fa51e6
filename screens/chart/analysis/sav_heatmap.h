#pragma once

#include "engine/strength/ashtakavarga.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace velari::screens {

// The bindus of the seven planets in the twelve signs as a grid of coloured
// cells, a legend, and the SAV of each sign as a bar. A cell opens the sign
// strength sheet of its planet and sign; its tooltip names the bindus.
class SavHeatmap : public QWidget {
    Q_OBJECT
public:
    explicit SavHeatmap(engine::AshtakavargaResult result, QWidget* parent = nullptr);

    [[nodiscard]] QRectF cellRect(int planetRow, int sign) const;
    [[nodiscard]] QRectF barRect(int sign) const;
    [[nodiscard]] QString cellToolTip(int planetRow, int sign) const;
    // The planet row and sign under a point, if a cell is there.
    [[nodiscard]] std::optional<std::pair<int, int>> cellAt(QPointF point) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] int bindus(int planetRow, int sign) const;
    [[nodiscard]] double cellWidth() const;

    engine::AshtakavargaResult m_result;
};

} // namespace velari::screens
