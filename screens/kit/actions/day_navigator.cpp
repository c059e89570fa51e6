/*
 * Lets the user step through days, pick a date or jump back to today, while the date itself
 * belongs to the holder. Clicks and keys only run the callbacks given at construction. The holder
 * answers by calling setDate, which rewrites both labels and shows or hides the "Today" button. A
 * callback left empty makes its control do nothing.
 */
#include "screens/kit/actions/day_navigator.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"

#include "app/theme/app_colors.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace velari::screens {

namespace {

    // The tappable middle of the navigator (rounded corners, radius 10).
    class PickArea final : public QWidget {
    public:
        PickArea(std::function<void()> onPick, QWidget* parent)
            : QWidget(parent)
            , m_onPick(std::move(onPick))
        {
            setCursor(Qt::PointingHandCursor);
            setAttribute(Qt::WA_Hover);
            // Reachable with Tab but not focused by a click, so the focus ring does not appear
            // after a mouse press.
            setFocusPolicy(Qt::TabFocus);
            activateOnKeys(this, [this] {
                if (m_onPick) m_onPick();
            });
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            // At rest nothing is painted and the card shows through; hover adds the tint, focus
            // adds the ring, and both can show together.
            if (!underMouse() && !hasFocus()) return;
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            if (underMouse()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.06));
                painter.drawRoundedRect(rect(), 10, 10);
            }
            paintFocusRingIfFocused(painter, *this, QRectF(rect()), 10);
        }
        // The tint depends on underMouse(), so entering and leaving must each ask for a repaint.
        void enterEvent(QEnterEvent*) override { update(); }
        void leaveEvent(QEvent*) override { update(); }
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            // Dragging off the area before letting go cancels the pick.
            if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onPick)
                m_onPick();
        }

    private:
        std::function<void()> m_onPick;
    };

} // namespace

QString dayNavigatorDateText(const QDate& date)
{
    return app::toQString(
        app::formatWeekdayDate(engine::CivilDate { date.year(), date.month(), date.day() }));
}

// Compares with the day the caller passes rather than the system date, so heading and "Today"
// button follow the holder's clock.
QString dayNavigatorHeading(const QDate& date, const QDate& today)
{
    return date == today ? QStringLiteral("Today") : QStringLiteral("Selected date");
}

DayNavigator::DayNavigator(
    const QDate& date, const QDate& today, DayNavigatorActions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(4, 4, 4, 4), this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    const QColor iconColor = QColor::fromRgb(app::BrandColor::Maroon);
    // The action is copied into the click handler, so each step button keeps the callback it was
    // built with. The tip doubles as the accessible name because the button has only an icon.
    auto makeStep = [&](Icon icon, const QString& tip, const std::function<void()>& action) {
        auto* button = new QToolButton(card);
        button->setIcon(toQIcon(icon, iconColor));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        connect(button, &QToolButton::clicked, this, [action] {
            if (action) action();
        });
        return button;
    };
    // A right-to-left layout mirrors the row, putting "Previous day" on the right. Swapping the
    // chevrons keeps both arrows pointing outwards. The direction is read once, during
    // construction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    row->addWidget(makeStep(rtl ? Icons::chevronRight : Icons::chevronLeft,
        QStringLiteral("Previous day"), m_actions.onPrevious));

    auto* pick = new PickArea(m_actions.onPick, card);
    auto* texts = new QVBoxLayout(pick);
    texts->setContentsMargins(8, 6, 8, 6);
    texts->setSpacing(2);
    m_heading = makeLabel(QString(), secondaryTextStyle(12), pick);
    m_heading->setAlignment(Qt::AlignHCenter);
    m_date = makeLabel(
        QString(), app::bodyTextStyle(appColorsOf(this).textPrimary, 15, QFont::Medium), pick);
    m_date->setAlignment(Qt::AlignHCenter);
    texts->addWidget(m_heading);
    texts->addWidget(m_date);
    row->addWidget(pick, 1);

    m_today = new QPushButton(QStringLiteral("Today"), card);
    m_today->setProperty("variant", QStringLiteral("text"));
    connect(m_today, &QPushButton::clicked, this, [this] {
        if (m_actions.onToday) m_actions.onToday();
    });
    row->addWidget(m_today);
    row->addWidget(makeStep(rtl ? Icons::chevronLeft : Icons::chevronRight,
        QStringLiteral("Next day"), m_actions.onNext));
    card->body()->addLayout(row);
    // Must come after the labels and the "Today" button exist, as setDate touches all three; the
    // labels were created empty and get their first text here.
    setDate(date, today);
}

void DayNavigator::setDate(const QDate& date, const QDate& today)
{
    m_heading->setText(dayNavigatorHeading(date, today));
    m_date->setText(dayNavigatorDateText(date));
    // The button shows only when it would change something: with today 5/1/2026 it is hidden on
    // that date and shown on 4/1/2026 or 6/1/2026.
    m_today->setVisible(date != today);
}

QString DayNavigator::headingText() const
{
    return m_heading->text();
}

QString DayNavigator::dateText() const
{
    return m_date->text();
}

} // namespace velari::screens

#include "moc_day_navigator.cpp"
