/*
 * Covers a whole window with a child widget that paints a dark scrim and a white panel, and places
 * the content in that panel. One number, the height fraction, drives it: a drag or the setter
 * changes it, panelRect turns it into pixels, and layout, painting and hit tests read that
 * rectangle. A click outside the panel, Escape and closeEnclosingSheet all end in dismiss.
 */
#include "screens/kit/controls/bottom_sheet.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr int HandleArea = 24;

} // namespace

// The window must not be null, and minFraction must not exceed maxFraction, as std::clamp
// requires.
BottomSheet::BottomSheet(QWidget* content, BottomSheetOptions options, QWidget* window)
    : QWidget(window)
    , m_content(content)
    , m_options(options)
    , m_fraction(std::clamp(options.initialFraction, options.minFraction, options.maxFraction))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setFocusPolicy(Qt::StrongFocus);
    // The sheet now owns the content. This comes before show(), which makes the children visible
    // too.
    content->setParent(this);
    window->installEventFilter(this);
    relayout();
    show();
    raise();
    // Without the focus, Escape would not reach keyPressEvent.
    setFocus();
}

void BottomSheet::setHeightFraction(double fraction)
{
    m_fraction = std::clamp(fraction, m_options.minFraction, m_options.maxFraction);
    relayout();
}

QRect BottomSheet::panelRect() const
{
    // In a window of 1000 by 800, a fraction of 0.5 gives a panel 640 wide and 400 high at (180,
    // 400).
    const int h = static_cast<int>(height() * m_fraction);
    const int w = std::min(width(), 640); // sheets stay readable on wide windows
    return QRect((width() - w) / 2, height() - h, w, h);
}

void BottomSheet::relayout()
{
    if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
    const QRect panel = panelRect();
    m_content->setGeometry(panel.adjusted(0, HandleArea, 0, 0));
    update();
}

void BottomSheet::dismiss()
{
    // Deletion is deferred because this can run inside the sheet's own event or a click in its
    // content; slots on closed() still find the sheet alive.
    hide();
    emit closed();
    deleteLater();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
    const QRectF panel = panelRect();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // the two shapes overlap: fill their union
    path.addRoundedRect(panel, 16, 16);
    // Starts below the rounded corners and squares off the bottom ones.
    path.addRect(panel.adjusted(0, 16, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path.simplified());
    if (m_options.draggable) {
        painter.setBrush(QColor(0x79, 0x74, 0x7E, 102));
        painter.drawRoundedRect(QRectF(panel.center().x() - 16, panel.top() + 10, 32, 4), 2, 2);
    }
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    const QRect panel = panelRect();
    if (!panel.contains(event->pos())) {
        dismiss();
        return;
    }
    if (m_options.draggable && event->pos().y() < panel.top() + HandleArea) {
        m_dragging = true;
        m_dragOffset = event->pos().y() - panel.top();
    }
}

void BottomSheet::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || height() == 0) return;
    const int top = event->pos().y() - m_dragOffset;
    // Keeps the grabbed point under the pointer: at height 800, a grab 10 pixels below the top
    // moved to y 310 puts the top at 300, a fraction of 0.625.
    setHeightFraction(static_cast<double>(height() - top) / height());
}

void BottomSheet::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

BottomSheet* showBottomSheet(QWidget* context, QWidget* content, BottomSheetOptions options)
{
    return new BottomSheet(content, options, context->window());
}

void closeEnclosingSheet(QWidget* widget)
{
    // The nearest holder wins, so a sheet inside a dialog closes alone.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<BottomSheet*>(w)) {
            sheet->dismiss();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
            return;
        }
    }
}

} // namespace velari::screens

#include "moc_bottom_sheet.cpp"
