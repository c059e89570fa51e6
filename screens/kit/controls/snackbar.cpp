/*
 * Shows one short message at a time in a rounded strip laid over the bottom of a window, with an
 * optional action at its right end. A request finds or creates the window's host, which stores the
 * message, places itself, fades in and starts a timer. The timeout, the action and a direct
 * dismiss all end in the same fade-out, and the widget hides only once that has finished. The flag
 * m_showing tells the two fades apart, as both drive one animation from the present m_opacity.
 */
#include "screens/kit/controls/snackbar.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/page_scaffold.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr int MaxWidth = 560;
    constexpr int Margin = 16;
    constexpr int PaddingX = 16;
    constexpr int PaddingY = 14;

    QFont snackbarFont(const QWidget* widget)
    {
        return app::fontOf(app::bodyTextStyle(std::nullopt, 14), widget->font());
    }

} // namespace

SnackbarHost::SnackbarHost(QWidget* window)
    : QWidget(window)
    , m_timer(new QTimer(this))
    , m_fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("snackbarHost"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SnackbarHost::dismiss);
    m_fade->setDuration(150);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        // The signal also comes at the end of a fade-in, so only a strip that is dismissed by then
        // may hide.
        if (!m_showing) hide();
    });
    window->installEventFilter(this);
    hide();
}

SnackbarHost* SnackbarHost::of(QWidget* widget)
{
    if (widget == nullptr) return nullptr;
    QWidget* window = widget->window();
    // Only direct children count, so a dialog under this window keeps a host of its own. A new
    // host belongs to the window.
    if (auto* host = window->findChild<SnackbarHost*>(
            QStringLiteral("snackbarHost"), Qt::FindDirectChildrenOnly))
        return host;
    return new SnackbarHost(window);
}

void SnackbarHost::show(
    const QString& message, int durationMs, std::optional<SnackbarAction> action)
{
    m_message = message;
    m_action = std::move(action);
    m_showing = true;
    relayout();
    QWidget::show();
    raise();
    m_fade->stop();
    // Starting from the present opacity avoids a jump: a strip caught at 0.4 while fading out goes
    // from 0.4 back to 1.
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(1.0);
    m_fade->start();
    m_timer->start(durationMs);
}

void SnackbarHost::dismiss()
{
    if (!m_showing) return;
    m_showing = false;
    m_timer->stop();
    m_fade->stop();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void SnackbarHost::pressAction()
{
    if (!m_showing || !m_action) return;
    // The copy outlives m_action, and the strip is dismissed first, so a callback that shows a
    // follow-up message neither destroys itself while running nor has that message dismissed.
    auto onPressed = m_action->onPressed;
    dismiss();
    if (onPressed) onPressed();
}

void SnackbarHost::setBottomInset(int inset)
{
    m_bottomInset = inset;
    relayout();
}

bool SnackbarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void SnackbarHost::relayout()
{
    QWidget* window = parentWidget();
    // A window 1000 wide gives min(560, 968) = 560, one 400 wide gives 368, and a very narrow one
    // stops at 0.
    const int width = std::min(MaxWidth, std::max(0, window->width() - 2 * Margin));
    const QFontMetrics metrics(snackbarFont(this));
    const int actionWidth = m_action ? metrics.horizontalAdvance(m_action->label) + 24 : 0;
    const QRect textRect = metrics.boundingRect(
        QRect(0, 0, width - 2 * PaddingX - actionWidth, 10000), Qt::TextWordWrap, m_message);
    const int height = std::max(48, textRect.height() + 2 * PaddingY);
    // Above a bottom navigation bar, as the bar stays usable while a message shows.
    int inset = m_bottomInset;
    QList<AppPageScaffold*> scaffolds = window->findChildren<AppPageScaffold*>();
    // The search covers descendants only, so a window that is itself a scaffold is added here.
    if (auto* own = qobject_cast<AppPageScaffold*>(parentWidget())) scaffolds.prepend(own);
    for (const AppPageScaffold* scaffold : scaffolds) {
        const QWidget* bar = scaffold->bottomBar();
        if (bar != nullptr && bar->isVisibleTo(window))
            inset = std::max(inset, window->height() - bar->mapTo(window, QPoint(0, 0)).y());
    }
    // In a 1000 by 700 window a strip of 560 by 48 with no inset lands at x 220, y 636; a bar
    // whose top is at 644 makes the inset 56 and y 580.
    setGeometry(
        (window->width() - width) / 2, window->height() - inset - Margin - height, width, height);
}

QRectF SnackbarHost::actionRect() const
{
    if (!m_action) return {};
    const QFontMetrics metrics(snackbarFont(this));
    const int w = metrics.horizontalAdvance(m_action->label) + 24;
    return QRectF(width() - w - 4, 0, w, height());
}

void SnackbarHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x32, 0x32, 0x32));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    painter.setFont(snackbarFont(this));
    painter.setPen(QColor(0xF5, 0xF5, 0xF5));
    const QRectF action = actionRect();
    // The text gets the width relayout() wrapped it to; change both together or the height no
    // longer fits.
    const QRectF text(PaddingX, 0, width() - 2 * PaddingX - action.width(), height());
    painter.drawText(text, Qt::AlignVCenter | Qt::TextWordWrap, m_message);
    if (m_action) {
        QFont bold = snackbarFont(this);
        bold.setWeight(QFont::DemiBold);
        painter.setFont(bold);
        painter.setPen(QColor::fromRgb(app::BrandColor::LightSaffron));
        painter.drawText(action, Qt::AlignCenter, m_action->label);
    }
}

void SnackbarHost::mousePressEvent(QMouseEvent* event)
{
    if (actionRect().contains(event->position())) pressAction();
}

void showSnackbar(
    QWidget* context, const QString& message, int durationMs, std::optional<SnackbarAction> action)
{
    if (SnackbarHost* host = SnackbarHost::of(context))
        host->show(message, durationMs, std::move(action));
}

} // namespace velari::screens

#include "moc_snackbar.cpp"
