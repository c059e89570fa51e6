/*
 * Supplies the clickable parts of the chart summary: a button that paints itself in a given
 * colour, and a wrapping row of house view, chart style and label size controls. The row stores no
 * choice itself. Its house view chips start from values passed in at build time; a house view
 * choice leaves through the caller's callback, while style and size go to the controller by way of
 * runStoredWrite. Controller and engine are held by plain pointer, so both must outlive the row.
 */
#include "screens/chart/summary/summary_chips.h"

#include "app/controller/app_controller.h"
#include "app/theme/text_styles.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/tinted_box.h"

#include <QPainter>
#include <QPointer>

namespace velari::screens {

TintedChip::TintedChip(const QString& text, const QColor& color, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus); // Tab reaches it; a click leaves the focus where it was
    clickOnEnter(this);
    setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 13, QFont::Medium), font()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TintedChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // paintEvent centres the text, so the 24 leaves 12 pixels on each side: a text 50 pixels wide
    // gives a chip of 74 by 30.
    return QSize(metrics.horizontalAdvance(text()) + 24, 30);
}

void TintedChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double fillOpacity = underMouse() ? 0.2 : 0.12;
    paintTintedBox(painter, QRectF(rect()), m_color, fillOpacity, 0.25, 8);
    QColor fill = m_color;
    // The same opacity as the box just painted, so that the text shade is worked out against the
    // tint really behind it, hovered or not.
    fill.setAlphaF(static_cast<float>(fillOpacity));
    paintFocusRingIfFocused(painter, *this, QRectF(rect()), 8);
    // 13-pixel text: the small-text shade of the chip's colour on its tint.
    painter.setPen(smallTextShade(m_color, flattenedOver(fill)));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

HouseViewChips buildHouseViewChips(app::AppController& controller,
    const app::JyotishService& engine, bool showChalit,
    std::function<void(bool chalit)> onHouseView, QWidget* parent)
{
    HouseViewChips chips;
    chips.area = new QWidget(parent);
    auto* flow = new FlowLayout(chips.area, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // Turns null when the row is deleted, which the style and size callbacks check before they
    // write.
    QPointer<QWidget> area(chips.area);
    auto addChoice = [&](const QString& text, bool selected, bool chalit) {
        auto* chip = new Chip(text, ChipKind::choice, chips.area);
        chip->setChecked(selected);
        // The value of selected is the one from build time. A click on the chosen chip would
        // untick it, so the handler ticks it again; the callback still runs, with the view already
        // shown.
        QObject::connect(
            chip, &QAbstractButton::clicked, chips.area, [chip, selected, chalit, onHouseView] {
                chip->setChecked(selected || chip->isChecked()); // a chosen view stays chosen
                // With the chip as context, the queued call is dropped if the chip is deleted
                // first. The callback is captured by copy, because the function that received it
                // has long returned by then.
                QMetaObject::invokeMethod(
                    chip, [onHouseView, chalit] { onHouseView(chalit); }, Qt::QueuedConnection);
            });
        flow->addWidget(chip);
        chips.choices.push_back(chip);
    };
    addChoice("D1 Whole Sign", !showChalit, false);
    addChoice("Bhava Chalit", showChalit, true);

    app::AppController* owner = &controller;
    const app::JyotishService* words = &engine;
    flow->addWidget(new ChartStyleToggle(
        controller.chartStyle(),
        [owner, words, area](app::ChartStyle style) {
            if (style == owner->chartStyle() || !area) return;
            runStoredWrite(area, *words, [owner, style] { owner->setChartStyle(style); });
        },
        true, chips.area));
    flow->addWidget(new ChartLabelSizePicker(
        true, [owner] { return owner->settings(); },
        [owner, words, area](const app::AppSettings& settings) {
            if (area)
                runStoredWrite(
                    area, *words, [owner, settings] { owner->setDisplaySettings(settings); });
        },
        chips.area));
    return chips;
}

} // namespace velari::screens

#include "moc_summary_chips.cpp"
