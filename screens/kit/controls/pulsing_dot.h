#pragma once

#include <QColor>
#include <QWidget>

class QTimer;
class QVariantAnimation;

namespace velari::screens {

inline constexpr int PulsingDotPeriodMs = 900;
inline constexpr double PulsingDotLowOpacity = 0.35;

// The opacity of a pulsing dot elapsedMs after it was shown: 0.35 until its
// delay has run out, then fading in linearly to 1.0 over 900 ms and out over
// the next 900 ms, for ever. Painted dots read it from the same clock.
[[nodiscard]] double pulsingDotOpacity(qint64 elapsedMs, int delayMs);

// A small filled circle whose opacity pulses as pulsingDotOpacity says.
class PulsingDot : public QWidget {
    Q_OBJECT

public:
    PulsingDot(int delayMs, QColor color, int diameter = 6, QWidget* parent = nullptr);

    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] bool isRunning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    double m_opacity = PulsingDotLowOpacity;
    QTimer* m_delay;
    QVariantAnimation* m_pulse;
};

} // namespace velari::screens
