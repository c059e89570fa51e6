/*
 * Shows a row of painted, checkable buttons inside a scroll area without scroll bars and keeps one
 * of them selected. Clicks, the Left and Right keys and callers all arrive at setCurrentIndex(),
 * which brings the checked states in line, scrolls a newly selected tab into view and emits the
 * signal. Focus on its own scrolls a tab into view and selects nothing. The buttons know neither
 * the strip nor their index: the constructor gives them callbacks that carry both.
 */
#include "screens/kit/controls/tab_strip.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace velari::screens {

namespace {

    constexpr int TabPaddingX = 16;
    constexpr int TabPaddingY = 12;
    constexpr int IndicatorHeight = 2;

    // One tab, painted: its label, the line under the selected one, a light
    // wash under the pointer and the focus ring.
    class TabStripButton final : public QAbstractButton {
    public:
        TabStripButton(const QString& label, QWidget* parent)
            : QAbstractButton(parent)
        {
            setText(label);
            setAccessibleName(label);
            setCheckable(true);
            setCursor(Qt::PointingHandCursor);
            setAttribute(Qt::WA_Hover);
            // Tab reaches every tab; a click leaves the focus where it was,
            // as the rail's destinations do.
            setFocusPolicy(Qt::TabFocus);
            // The fixed size keeps labels from being squeezed: tabs that do not fit make the row
            // wider than the viewport, which is what makes it scroll.
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            clickOnEnter(this);
        }

        std::function<void(int)> onArrow; // -1 for Left, +1 for Right
        std::function<void()> onFocus;

        [[nodiscard]] QSize sizeHint() const override
        {
            const QFontMetrics metrics(labelFont());
            // A label 50 wide and 20 high asks for 82 by 44.
            return { metrics.horizontalAdvance(text()) + 2 * TabPaddingX,
                metrics.height() + 2 * TabPaddingY };
        }
        [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const bool selected = isChecked();
            if (underMouse() && !selected)
                painter.fillRect(rect(), app::withOpacity(app::BrandColor::Saffron, 0.06));
            if (selected)
                painter.fillRect(QRect(0, height() - IndicatorHeight, width(), IndicatorHeight),
                    QColor::fromRgb(app::BrandColor::Saffron));
            painter.setFont(labelFont());
            painter.setPen(
                QColor::fromRgb(selected ? AccentText::Saffron : app::BrandColor::Slate));
            // The label is centred above the line's place whether or not the tab is selected, so
            // it does not move when the selection does.
            painter.drawText(rect().adjusted(0, 0, 0, -IndicatorHeight), Qt::AlignCenter, text());
            paintFocusRingIfFocused(painter, *this, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
        }

        void keyPressEvent(QKeyEvent* event) override
        {
            const bool left = event->key() == Qt::Key_Left;
            // Handled before the base class, which would use the arrows to move the focus without
            // selecting through the strip. With a modifier held they still go there.
            if ((left || event->key() == Qt::Key_Right) && event->modifiers() == Qt::NoModifier
                && onArrow) {
                onArrow(left ? -1 : 1);
                return;
            }
            QAbstractButton::keyPressEvent(event);
        }

        void focusInEvent(QFocusEvent* event) override
        {
            QAbstractButton::focusInEvent(event);
            if (onFocus) onFocus();
        }

    private:
        [[nodiscard]] QFont labelFont() const
        {
            return app::fontOf(app::bodyTextStyle(std::nullopt, 14, QFont::DemiBold), font());
        }
    };

    // A vertical wheel over the strip moves it sideways: with no scroll bar
    // shown, it is how a mouse reaches the tabs past the edge.
    class SidewaysWheel final : public QObject {
    public:
        SidewaysWheel(QScrollArea* area)
            : QObject(area)
            , m_area(area)
        {
            area->viewport()->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Wheel) return false;
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint delta = wheel->angleDelta();
            // The stronger axis wins. A usual notch down is -120, which moves the row 60 pixels to
            // the right.
            const int by = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
            QScrollBar* bar = m_area->horizontalScrollBar();
            // With nothing to scroll the event is left to the widgets around; otherwise it is
            // consumed, even at either end.
            if (bar->maximum() <= 0) return false;
            bar->setValue(bar->value() - by / 2);
            return true;
        }

    private:
        QScrollArea* m_area;
    };

} // namespace

TabStrip::TabStrip(const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    new SidewaysWheel(m_scroll);
    outer->addWidget(m_scroll);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int height = 0;
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new TabStripButton(labels[i], row);
        button->onArrow = [this, i](int by) { step(i, by); };
        button->onFocus = [this, button] { m_scroll->ensureWidgetVisible(button, 0, 0); };
        connect(button, &QAbstractButton::clicked, this, [this, i] { setCurrentIndex(i); });
        layout->addWidget(button);
        m_buttons.push_back(button);
        height = std::max(height, button->sizeHint().height());
    }
    layout->addStretch(1);
    m_scroll->setWidget(row);
    // The height is that of the tallest tab, taken once here; with no labels it is 0.
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This emits currentChanged(0) before a caller can connect, so an owner has to read
    // currentIndex() for the start.
    if (!m_buttons.empty()) setCurrentIndex(0);
}

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count()) return;
    // Has to run before the early return: a click on the selected tab has just unchecked it, and
    // this checks it again.
    for (int i = 0; i < count(); ++i)
        m_buttons[static_cast<std::size_t>(i)]->setChecked(i == index);
    if (index == m_current) return;
    m_current = index;
    m_scroll->ensureWidgetVisible(m_buttons[static_cast<std::size_t>(index)], 0, 0);
    emit currentChanged(index);
}

// The null for a bad index is relied on below: nothing selected is -1, and step() can run past
// either end.
QAbstractButton* TabStrip::tabButton(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QAbstractButton* current = tabButton(m_current))
        m_scroll->ensureWidgetVisible(current, 0, 0);
}

// Counts from the tab that has the focus, not the selected one: with tab 0 selected and the focus
// on 2, Left selects 1. The ends do not wrap.
void TabStrip::step(int from, int by)
{
    const int to = from + by;
    QAbstractButton* next = tabButton(to);
    if (next == nullptr) return;
    next->setFocus(Qt::TabFocusReason);
    setCurrentIndex(to);
}

} // namespace velari::screens

#include "moc_tab_strip.cpp"
