/*
 * Shows a child at its own width inside a scroll area and overlays a fading strip on the right
 * edge. Scroll bar signals, resizes and showing lead to updateFade, which alone decides whether
 * the strip is visible and where it stands. The strip belongs to the scroller, not to the scrolled
 * child, so it stays put as the content moves.
 */
#include "screens/kit/layout/horizontal_scroller.h"

#include "screens/kit/layout/responsive.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

namespace velari::screens {

namespace {

    constexpr int FadeWidth = 28;

    class EdgeFade final : public QWidget {
    public:
        explicit EdgeFade(QWidget* parent)
            : QWidget(parent)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            // The transparent left end must show the content beneath, not a filled background.
            setAttribute(Qt::WA_NoSystemBackground);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            QLinearGradient gradient(0, 0, width(), 0);
            gradient.setColorAt(0.0, QColor(255, 255, 255, 0));
            gradient.setColorAt(1.0, QColor(255, 255, 255, 217)); // 85 %
            painter.fillRect(rect(), gradient);
        }
    };

} // namespace

HorizontalScroller::HorizontalScroller(QWidget* child, QWidget* parent)
    : QScrollArea(parent)
    , m_fade(new EdgeFade(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // Tab goes to the chips inside, scrolled into view
    setWidget(child);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With widgetResizable off the area leaves the child's size alone, so the child takes its
    // hinted size here.
    child->adjustSize();
    // The hint follows what is left to scroll to: none once the row fits or
    // its end is in view.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateFade(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFade(); });
    updateFade();
}

QSize HorizontalScroller::sizeHint() const
{
    // Room for the bar is counted even while it is hidden: a 40-pixel child and a 12-pixel bar
    // give 52, so a bar that appears covers nothing.
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return QSize(content.width(), content.height() + horizontalScrollBar()->sizeHint().height());
}

bool HorizontalScroller::isEdgeFadeShown() const
{
    return !m_fade->isHidden();
}

void HorizontalScroller::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The hint does not depend on this widget's own size, so the resize this may cause settles at
    // once.
    setFixedHeight(sizeHint().height());
    updateFade();
}

void HorizontalScroller::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    updateFade();
}

void HorizontalScroller::updateFade()
{
    const QScrollBar* bar = horizontalScrollBar();
    // A 900-pixel child in a 700-pixel viewport has maximum 200: the strip shows at 199 and goes
    // at 200.
    m_fade->setVisible(!isNarrowWidth(this) && bar->value() < bar->maximum());
    m_fade->setGeometry(width() - FadeWidth, 0, FadeWidth, height());
    m_fade->raise();
}

} // namespace velari::screens

#include "moc_horizontal_scroller.cpp"
