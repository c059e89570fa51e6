/*
 * Paints the wizard's progress bar and its on/off switch by hand. StepProgressBar keeps the
 * current step and fills the segments up to it; WizardStepHeader adds a spoken name for the step
 * and its own done colour. Changes of step should go through setStep(), which clamps the index,
 * asks for a repaint and, in the header, renews the accessible name. ToggleSwitch leaves its state
 * to QAbstractButton and only draws it.
 */
#include "screens/home/wizard/wizard_step_header.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/focus_ring.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace velari::screens {

namespace {

    constexpr int StepCount = 3;
    // Indexed by step, so the order must match the wizard's pages and the count must match
    // StepCount. The accessible name spells out its "of 3" separately.
    constexpr std::array<const char*, StepCount> StepTitles { "Name", "Date & time",
        "Birth place" };
    constexpr int SegmentGap = 6;

} // namespace

StepProgressBar::StepProgressBar(int step, QWidget* parent)
    : QWidget(parent)
    , m_step(step)
{
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StepProgressBar::setStep(int step)
{
    m_step = std::clamp(step, 0, StepCount - 1);
    update();
}

QColor StepProgressBar::doneColor() const
{
    return QColor::fromRgb(app::BrandColor::Maroon);
}

void StepProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The gaps come off first: a width of 312 leaves 300, so segments of 100 start at 0, 106 and
    // 212.
    const double segment = (width() - SegmentGap * (StepCount - 1)) / double(StepCount);
    for (int i = 0; i < StepCount; ++i) {
        // The current step counts as done, so step 0 already fills one segment.
        painter.setBrush(i <= m_step ? doneColor() : QColor::fromRgb(app::BrandColor::Sand));
        const QRectF box(i * (segment + SegmentGap), 0, segment, height());
        painter.drawRoundedRect(box, 2, 2);
    }
}

WizardStepHeader::WizardStepHeader(int step, QWidget* parent)
    : StepProgressBar(step, parent)
{
    // The base constructor stores the step unclamped and sets no accessible name; this call does
    // both jobs.
    setStep(step);
}

void WizardStepHeader::setStep(int step)
{
    StepProgressBar::setStep(step);
    // Uses step() instead of the argument, because an unclamped value could index past StepTitles.
    setAccessibleName(QStringLiteral("Step %1 of 3: %2")
                          .arg(this->step() + 1)
                          .arg(QLatin1String(StepTitles[static_cast<std::size_t>(this->step())])));
}

QColor WizardStepHeader::doneColor() const
{
    return QColor::fromRgb(app::BrandColor::Saffron);
}

ToggleSwitch::ToggleSwitch(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    clickOnEnter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    // The label ends 60 pixels before the right edge (track 48, margin 4, gap 8), so 72 leaves 12
    // to spare.
    return { fontMetrics().horizontalAdvance(text()) + 72, 40 };
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(width() - 52, (height() - 28) / 2.0, 48, 28);
    painter.setPen(QColor::fromRgb(app::BrandColor::Ink));
    painter.setFont(font());
    painter.drawText(
        QRectF(0, 0, track.left() - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    const QColor on = QColor::fromRgb(app::BrandColor::Saffron);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(QColor::fromRgb(app::BrandColor::Slate), 2));
    painter.setBrush(isChecked() ? on : QColor(0xF3, 0xED, 0xE7));
    // Inset by one pixel so that the two-pixel outline of the off state stays inside the track.
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), 13, 13);
    const double knob = isChecked() ? 20 : 14;
    // 14 is half the track's height, which centres the knob in the rounded end on either side.
    const QPointF centre(isChecked() ? track.right() - 14 : track.left() + 14, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(Qt::white) : QColor::fromRgb(app::BrandColor::Slate));
    painter.drawEllipse(centre, knob / 2, knob / 2);
    // The ring reaches 3 pixels beyond the track and fits in the 4-pixel margin on the right.
    paintFocusRingIfFocused(painter, *this, track.adjusted(-3, -3, 3, 3), 17);
}

} // namespace velari::screens

#include "moc_wizard_step_header.cpp"
