/*
 * Provides a centred placeholder, a tinted error row with an optional retry button, and a dimming
 * overlay for busy pages. The first two leave their placement to the caller. The overlay fits
 * itself to its parent, follows its size through an event filter, and shows itself and asks for
 * the focus in its constructor, so creating it is enough to cover the page.
 */
#include "screens/kit/blocks/states.h"

#include "app/theme/app_colors.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/tinted_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens {

EmptyState::EmptyState(
    Icon icon, const QString& title, const QString& message, QWidget* action, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    auto* glyph = makeIconLabel(icon, 64, app::withOpacity(app::BrandColor::Saffron, 0.45), this);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_title = makeLabel(title, app::headingTextStyle(24), this);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(8);
    m_message = makeLabel(message, secondaryTextStyle(), this);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    if (action != nullptr) {
        column->addSpacing(24);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    // Composed once from the arguments, for example "No charts. Add one"; text changed later
    // through the labels does not reach it.
    setAccessibleName(title + QStringLiteral(". ") + message);
}

ErrorCard::ErrorCard(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
{
    const QColor red = QColor::fromRgb(app::BrandColor::ErrorRed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(makeIconLabel(Icons::errorOutline, 24, red, this), 0, Qt::AlignTop);
    m_message = makeLabel(message, app::bodyTextStyle(red, 12), this);
    m_message->setWordWrap(true);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    // The button exists only with a callback, so its handler can call onRetry without testing it.
    if (onRetry) {
        m_retry = new QPushButton(QStringLiteral("Retry"), this);
        m_retry->setProperty("variant", QStringLiteral("text"));
        connect(m_retry, &QPushButton::clicked, this, [onRetry] { onRetry(); });
        row->addWidget(m_retry, 0, Qt::AlignVCenter);
    }
    // The label already has this text; the call is needed for the accessible name, which is
    // composed only in setMessage.
    setMessage(message);
}

void ErrorCard::setMessage(const QString& message)
{
    m_message->setText(message);
    // The prefix goes only into the accessible name, so message() returns the bare text.
    setAccessibleName(QStringLiteral("Error: ") + message);
}

QString ErrorCard::message() const
{
    return m_message->text();
}

void ErrorCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTintedBox(
        painter, QRectF(rect()), QColor::fromRgb(app::BrandColor::ErrorRed), 0.08, 0.30, 12);
}

LoadingCard::LoadingCard(const QString& message, QWidget* overlayParent)
    : QWidget(overlayParent)
{
    // Keeps mouse events on the overlay from propagating to the page beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* card = new AppCard(QMargins(32, 24, 32, 24), this);
    QVBoxLayout* column = card->body();
    column->setAlignment(Qt::AlignHCenter);
    column->addWidget(new CircularProgress(36, card), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_message = makeLabel(
        message, app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::Medium), card);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    outer->addWidget(card, 0, Qt::AlignCenter);
    setAccessibleName(message);
    // No layout manages the overlay, so it takes the parent's present size here and watches for
    // Resize events afterwards.
    if (overlayParent != nullptr) {
        overlayParent->installEventFilter(this);
        setGeometry(overlayParent->rect());
    }
    raise();
    show();
    // Takes the focus from the control that had it, so the next keys go to the overlay and not to
    // the page.
    setFocus();
}

QString LoadingCard::message() const
{
    return m_message->text();
}

bool LoadingCard::eventFilter(QObject* watched, QEvent* event)
{
    // The parent already has its new size when its Resize event arrives. The event is only
    // observed, and the base class lets it go on to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void LoadingCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Alpha 66 of 255 is about 26 percent black, so the page stays recognisable below.
    painter.fillRect(rect(), QColor(0, 0, 0, 66));
}

// QWidget's default mouse and wheel handlers ignore their events, which offers them to the parent.
// This handler and the three after it accept them instead, so they end at the overlay.
void LoadingCard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
void LoadingCard::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}
void LoadingCard::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
void LoadingCard::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

} // namespace velari::screens

#include "moc_states.cpp"
