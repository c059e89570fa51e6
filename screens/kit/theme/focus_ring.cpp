#include "screens/kit/theme/focus_ring.h"

#include "app/theme/app_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace velari::screens {

namespace {

    bool isEnterKey(int key)
    {
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

    bool hasNoModifiers(const QKeyEvent& event)
    {
        // The keypad flag comes with Enter on the number block.
        return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    // Watches one widget's key presses; owned by that widget.
    class KeyActivation final : public QObject {
    public:
        KeyActivation(QWidget* widget, std::function<void()> activate, bool withSpace)
            : QObject(widget)
            , m_activate(std::move(activate))
            , m_withSpace(withSpace)
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const bool space = m_withSpace && key.key() == Qt::Key_Space;
            if ((!isEnterKey(key.key()) && !space) || !hasNoModifiers(key) || key.isAutoRepeat())
                return false;
            auto* widget = static_cast<QWidget*>(watched);
            // A key a focused child left unhandled is passed up: not this widget's press.
            if (!widget->isEnabled() || !widget->hasFocus()) return false;
            auto activate = m_activate; // the action may delete the widget and this filter
            activate();
            return true;
        }

    private:
        std::function<void()> m_activate;
        bool m_withSpace;
    };

    // The ring's layer over a widget that does not paint one itself.
    class FocusRingLayer final : public QWidget {
    public:
        FocusRingLayer(QWidget* owner, double radius, QMarginsF insets)
            : QWidget(owner)
            , m_owner(owner)
            , m_radius(radius)
            , m_insets(insets)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setAttribute(Qt::WA_NoSystemBackground);
            setFocusPolicy(Qt::NoFocus);
            setGeometry(owner->rect());
            owner->installEventFilter(this);
            hide();
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != m_owner) return QObject::eventFilter(watched, event);
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(m_owner->rect());
                break;
            case QEvent::FocusIn:
                setGeometry(m_owner->rect());
                raise(); // above children added since
                show();
                break;
            case QEvent::FocusOut:
                hide();
                break;
            default:
                break;
            }
            return QObject::eventFilter(watched, event);
        }

        void paintEvent(QPaintEvent*) override
        {
            if (!m_owner->hasFocus()) return;
            QPainter painter(this);
            paintFocusRing(painter, QRectF(rect()).marginsRemoved(m_insets), m_radius);
        }

    private:
        QWidget* m_owner;
        double m_radius;
        QMarginsF m_insets;
    };

} // namespace

QColor focusRingColor()
{
    return QColor::fromRgb(app::BrandColor::SaffronText);
}

void paintFocusRing(QPainter& painter, const QRectF& box, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRingColor(), FocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path: inset by half its width, the ring stays
    // inside box and no neighbour paints over it.
    const double inset = FocusRingWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset),
        std::max(0.0, radius - inset), std::max(0.0, radius - inset));
    painter.restore();
}

bool paintFocusRingIfFocused(
    QPainter& painter, const QWidget& widget, const QRectF& box, double radius)
{
    if (!widget.hasFocus()) return false;
    paintFocusRing(painter, box, radius);
    return true;
}

bool paintItemFocusRing(
    QPainter& painter, const QStyleOptionViewItem& option, const QRectF& box, double radius)
{
    // The view sets HasFocus on its current row only while it has the focus.
    if (!option.state.testFlag(QStyle::State_HasFocus)) return false;
    if (option.widget != nullptr && !option.widget->hasFocus()) return false;
    paintFocusRing(painter, box, radius);
    return true;
}

void clickOnEnter(QAbstractButton* button)
{
    if (button == nullptr) return;
    // Space stays with QAbstractButton, which clicks on its release.
    new KeyActivation(
        button, [button] { button->click(); }, false);
}

void showFocusRing(QWidget* widget, double radius, double inset)
{
    showFocusRing(widget, radius, QMarginsF(inset, inset, inset, inset));
}

void showFocusRing(QWidget* widget, double radius, const QMarginsF& insets)
{
    if (widget == nullptr) return;
    new FocusRingLayer(widget, radius, insets);
}

void activateOnKeys(QWidget* widget, std::function<void()> activate)
{
    if (widget == nullptr || !activate) return;
    new KeyActivation(widget, std::move(activate), true);
}

} // namespace velari::screens
