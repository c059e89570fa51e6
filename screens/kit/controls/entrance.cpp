/*
 * Fades and slides a widget into place when it is first shown. A short-lived starter puts the
 * effect on the widget, waits for the show event, sets a timer for the delay and deletes itself;
 * an animation then drives the effect's progress from 0 to 1, from which the effect derives
 * opacity and offset. Starter, effect and animation all belong to the widget and go with it.
 */
#include "screens/kit/controls/entrance.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace velari::screens {

namespace {

    // Starts the entrance on the widget's first show, then removes itself.
    class EntranceStarter : public QObject {
    public:
        // Replaces any graphics effect the widget already has, since a widget holds only one.
        EntranceStarter(QWidget* widget, int delayMs, EntranceSlide slide)
            : QObject(widget)
            , m_widget(widget)
            , m_delayMs(delayMs)
            , m_effect(new EntranceEffect(slide))
        {
            // Hidden until it enters, so that no frame shows it at rest first.
            widget->setGraphicsEffect(m_effect);
            widget->installEventFilter(this);
            // A widget already on screen gets no show event to wait for.
            if (widget->isVisible()) start();
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_widget && event->type() == QEvent::Show) start();
            return false;
        }

    private:
        void start()
        {
            // deleteLater acts only later, so this is what stops a second show from starting
            // another entrance.
            m_widget->removeEventFilter(this);
            // The timer outlives this starter, so the lambda holds guarded copies instead of
            // members; the effect may be replaced during the delay.
            QPointer<QWidget> widget(m_widget);
            QPointer<EntranceEffect> effect(m_effect);
            QTimer::singleShot(m_delayMs, m_widget, [widget, effect] {
                if (!widget || !effect) return;
                auto* animation = new QVariantAnimation(widget);
                animation->setDuration(EntranceEffect::DurationMs);
                animation->setStartValue(0.0);
                animation->setEndValue(1.0);
                animation->setEasingCurve(QEasingCurve::OutCubic);
                QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                    [effect](const QVariant& value) { effect->setProgress(value.toDouble()); });
                // The cast leaves an effect of another type alone if one was set meanwhile.
                QObject::connect(animation, &QVariantAnimation::finished, widget, [widget] {
                    // At rest the widget paints itself, without the effect's extra pass.
                    if (widget && qobject_cast<EntranceEffect*>(widget->graphicsEffect()))
                        widget->setGraphicsEffect(nullptr);
                });
                animation->start(QAbstractAnimation::DeleteWhenStopped);
            });
            deleteLater();
        }

        QWidget* m_widget;
        int m_delayMs;
        EntranceEffect* m_effect;
    };

} // namespace

EntranceEffect::EntranceEffect(EntranceSlide slide, QObject* parent)
    : QGraphicsEffect(parent)
    , m_slide(slide)
{
}

void EntranceEffect::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    // The offset follows the progress, so the bounds change with each step and Qt must be told.
    updateBoundingRect();
    update();
}

QPointF EntranceEffect::offset() const
{
    // Uses the source's bounds because boundingRect() would call boundingRectFor, which calls this
    // method. From the left, a width of 400 at progress 0.25 gives -0.1 * 400 * 0.75 = -30.
    const QRectF rect = sourceBoundingRect(Qt::LogicalCoordinates);
    const double rest = 1.0 - m_progress;
    switch (m_slide) {
    case EntranceSlide::fromLeft:
        return { -0.1 * rect.width() * rest, 0.0 };
    case EntranceSlide::fromBelow:
        return { 0.0, 0.1 * rect.height() * rest };
    case EntranceSlide::none:
        break;
    }
    return {};
}

QRectF EntranceEffect::boundingRectFor(const QRectF& rect) const
{
    // Covers both the resting and the shifted place.
    return rect.united(rect.translated(offset()));
}

void EntranceEffect::draw(QPainter* painter)
{
    // Draws nothing during the delay, though the widget keeps its place in the layout.
    if (m_progress <= 0.0) return;
    painter->save();
    // Multiplied, so an opacity already set on the painter still counts.
    painter->setOpacity(painter->opacity() * m_progress);
    painter->translate(offset());
    drawSource(painter);
    painter->restore();
}

void playEntrance(QWidget* widget, int delayMs, EntranceSlide slide)
{
    if (widget == nullptr) return;
    // Not leaked: the starter is the widget's child and deletes itself once started.
    new EntranceStarter(widget, delayMs, slide);
}

} // namespace velari::screens

#include "moc_entrance.cpp"
