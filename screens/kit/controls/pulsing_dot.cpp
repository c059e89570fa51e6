/*
 * Works out and paints a dot whose opacity swings between a low value and 1. pulsingDotOpacity()
 * derives it from the elapsed time alone; PulsingDot follows the same curve with a delay timer
 * that starts an animation, which turns round at each end and hands its value to paintEvent()
 * through m_opacity.
 */
#include "screens/kit/controls/pulsing_dot.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velari::screens {

double pulsingDotOpacity(qint64 elapsedMs, int delayMs)
{
    const qint64 running = elapsedMs - delayMs;
    if (running <= 0) return PulsingDotLowOpacity;
    // A full cycle is 1800 ms. With no delay, 1350 ms falls in the fading half: t = 450 / 900 =
    // 0.5, and the opacity is 0.35 + 0.65 * 0.5 = 0.675.
    const qint64 phase = running % (2 * PulsingDotPeriodMs);
    const double t = phase < PulsingDotPeriodMs
        ? static_cast<double>(phase) / PulsingDotPeriodMs
        : static_cast<double>(2 * PulsingDotPeriodMs - phase) / PulsingDotPeriodMs;
    return PulsingDotLowOpacity + (1.0 - PulsingDotLowOpacity) * t;
}

PulsingDot::PulsingDot(int delayMs, QColor color, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_delay(new QTimer(this))
    , m_pulse(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    m_pulse->setDuration(PulsingDotPeriodMs);
    m_pulse->setStartValue(PulsingDotLowOpacity);
    m_pulse->setEndValue(1.0);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toDouble();
        update();
    });
    // Forward then in reverse, for ever.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        // The direction must change before start(), which then begins at the end just reached, so
        // the opacity carries on without a jump.
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward
                ? QAbstractAnimation::Backward
                : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    m_delay->setSingleShot(true);
    connect(m_delay, &QTimer::timeout, m_pulse, [this] { m_pulse->start(); });
    m_delay->start(delayMs);
}

bool PulsingDot::isRunning() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void PulsingDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(m_opacity);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(rect()));
}

} // namespace velari::screens

#include "moc_pulsing_dot.cpp"
