/*
 * Paints three progress indicators: a turning arc and a sliding bar that need no value, and a
 * track that fills by a reported fraction. The first two loop an animation from 0 to 1, keep its
 * value in m_phase and derive the picture from it; showing the widget starts the animation and
 * hiding it stops it. WorkProgressBar expects begin(), then setProgress() as work advances, then
 * finish().
 */
#include "screens/kit/controls/progress.h"

#include "app/theme/app_colors.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velari::screens {

CircularProgress::CircularProgress(int size, QWidget* parent)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(1400);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the default size of 36 the stroke is 4; below 27 pixels it stays at 3. The arc is inset
    // by a full stroke because the pen reaches half its width beyond the path.
    const double stroke = std::max(3.0, width() / 9.0);
    const QRectF arcRect = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(
        QPen(QColor::fromRgb(app::BrandColor::Saffron), stroke, Qt::SolidLine, Qt::RoundCap));
    // The arc grows and shrinks while it turns.
    const double span = 40.0 + 230.0 * (0.5 - 0.5 * std::cos(m_phase * 2.0 * M_PI));
    // During one loop the span grows from 40 to 270 degrees and shrinks back, while the start
    // makes two full turns of 360. Both end where they began, so the loop restarts without a jump.
    const double start = 90.0 - m_phase * 720.0;
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the negative span runs
    // clockwise.
    painter.drawArc(arcRect, static_cast<int>(start * 16), static_cast<int>(-span * 16));
}

void CircularProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_spin->start();
}

void CircularProgress::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spin->stop();
}

LinearProgress::LinearProgress(QWidget* parent)
    : QWidget(parent)
    , m_run(new QVariantAnimation(this))
{
    setFixedHeight(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_run->setStartValue(0.0);
    m_run->setEndValue(1.0);
    m_run->setDuration(1500);
    m_run->setLoopCount(-1);
    connect(m_run, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
}

void LinearProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), app::withOpacity(app::BrandColor::Saffron, 0.18));
    const double w = width();
    // The runner is 0.4 of the width. At phase 0 it starts at -0.4 w, just outside the left edge,
    // at 0.5 it is centred from 0.3 w, and at 1 it starts at w, so the restart is out of sight.
    const double left = (m_phase * 1.4 - 0.4) * w;
    painter.fillRect(QRectF(left, 0, 0.4 * w, height()), QColor::fromRgb(app::BrandColor::Saffron));
}

void LinearProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_run->start();
}

void LinearProgress::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_run->stop();
}

namespace {
    constexpr int TrackHeight = 6;
}

WorkProgressBar::WorkProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_delay(new QTimer(this))
    , m_label(new QLabel(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    // Keeps the label clear of the painted track, with a gap of 6 below it.
    layout->setContentsMargins(0, TrackHeight + 6, 0, 0);
    layout->setSpacing(0);
    m_label->setTextFormat(Qt::PlainText);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(app::BrandColor::Slate));
    m_label->setPalette(palette);
    layout->addWidget(m_label);
    m_delay->setSingleShot(true);
    m_delay->setInterval(ShowAfterMs);
    connect(m_delay, &QTimer::timeout, this, [this] {
        if (m_running) show();
    });
    hide();
}

// A call during a run starts afresh: the fill and label are cleared, the bar hides, and the delay
// counts from zero again.
void WorkProgressBar::begin()
{
    m_running = true;
    m_fraction = 0.0;
    m_label->clear();
    hide();
    m_delay->start();
    update();
}

void WorkProgressBar::setProgress(double fraction, const QString& label)
{
    // A NaN would pass through the clamp, so a report that is not finite is dropped whole, label
    // included.
    if (!std::isfinite(fraction)) return;
    // After 0.6, a report of 0.4 leaves the fill at 0.6 but still changes the label.
    m_fraction = std::max(m_fraction, std::clamp(fraction, 0.0, 1.0));
    m_label->setText(label);
    update();
}

// Stopping the timer keeps quick work from showing the bar late. The last fraction and label stay
// readable until the next begin().
void WorkProgressBar::finish()
{
    m_running = false;
    m_delay->stop();
    hide();
}

QString WorkProgressBar::label() const
{
    return m_label->text();
}

void WorkProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, 0, width(), TrackHeight);
    const double radius = TrackHeight / 2.0;
    painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.18));
    painter.drawRoundedRect(track, radius, radius);
    if (m_fraction > 0) {
        painter.setBrush(QColor::fromRgb(app::BrandColor::Saffron));
        // The fill is at least as wide as the track is high, so its round ends fit: 1% of 200
        // pixels would be 2 and is drawn as 6.
        painter.drawRoundedRect(
            QRectF(0, 0, std::max(TrackHeight * 1.0, track.width() * m_fraction), TrackHeight),
            radius, radius);
    }
}

} // namespace velari::screens

#include "moc_progress.cpp"
