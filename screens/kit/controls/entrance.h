#pragma once

#include <QGraphicsEffect>
#include <QPointF>

class QVariantAnimation;
class QWidget;

namespace velari::screens {

// Where a section enters from: in place, from a tenth of its width to the
// left, or from a tenth of its height below.
enum class EntranceSlide { none, fromLeft, fromBelow };

// How a section first appears: after delayMs from its first show, it fades
// from transparent to opaque over 300 ms, sliding in as told. The widget is
// drawn whole, with the shadows it paints around its box, so a card enters
// with its shadows; the effect is removed once the entrance ends. Runs once.
void playEntrance(QWidget* widget, int delayMs, EntranceSlide slide = EntranceSlide::none);

// The effect of an entrance under way, for tests: its opacity and offset.
class EntranceEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    EntranceEffect(EntranceSlide slide, QObject* parent = nullptr);

    static constexpr int DurationMs = 300;

    // 0 before the entrance, 1 at its end.
    void setProgress(double progress);
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QPointF offset() const;

protected:
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    EntranceSlide m_slide;
    double m_progress = 0.0;
};

} // namespace velari::screens
