/*
 * Turns the engine's vrata, festival and transit calendars into rows of ready display text and
 * shows them in a list under a bar that names the date span. Each setCalendar() converts its
 * entries, prepares a sentence for the empty case and hands both to setRows(), which fills the
 * model and chooses between list and sentence. The delegate then paints each row from the model's
 * roles. The step buttons do not move the span themselves: they emit signals, and the bar's text
 * changes through setSpan(). setCalendar() uses its span just for the empty text, so the two calls
 * have to be given the same one.
 */
#include "screens/tools/panchang/calendar_range_lists.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "engine/ephemeris/enums.h"
#include "screens/kit/theme/icons.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr int RowHeight = 64;
    constexpr int BadgeRadius = 16;
    // The gap between a row's date and the scroll bar beside the rows.
    constexpr int DateRightInset = 12;
    constexpr int Margin = 16;

    QString dateText(const engine::CivilDate& date)
    {
        return app::toQString(app::formatDisplayDate(date));
    }

    // Title over subtitle, the date at the right end, an optional badge in
    // front, a 1-pixel divider under every row but the last.
    class CalendarRowDelegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

        // No width of its own: a row spans the view, which never scrolls
        // sideways; long titles are elided.
        QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            return { 1, RowHeight };
        }

        // Works from the outside in: the badge takes space at the left, the date at the right, and
        // the title and subtitle share what remains between them.
        void paint(QPainter* painter, const QStyleOptionViewItem& option,
            const QModelIndex& index) const override
        {
            // The view paints its rows with one painter, so the fonts, pens and brush set here
            // must not carry over to the next row.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            QRect rect = option.rect;
            if (option.state & QStyle::State_MouseOver)
                painter->fillRect(rect, app::withOpacity(app::BrandColor::LightSaffron, 0.08));

            const QChar badge = index.data(CalendarRowModel::BadgeRole).toChar();
            int left = rect.left() + 4;
            // Without a badge the text starts 4 pixels from the left edge; with one it moves on by
            // 2 × 16 + 12 = 44 pixels.
            if (!badge.isNull()) {
                // The added 1 makes up for QRect::center() rounding down. In a row from y = 0 to
                // 63 the centre is 31, so the circle starts at 16 and ends at 48, with 16 pixels
                // free on both sides.
                const QRectF circle(
                    left, rect.center().y() - BadgeRadius + 1, 2 * BadgeRadius, 2 * BadgeRadius);
                painter->setPen(Qt::NoPen);
                painter->setBrush(app::withOpacity(app::BrandColor::Saffron, 0.14));
                painter->drawEllipse(circle);
                QFont font = option.font;
                font.setPixelSize(16); // 12 points
                font.setBold(true);
                painter->setFont(font);
                painter->setPen(QColor(app::BrandColor::Saffron));
                painter->drawText(circle, Qt::AlignCenter, QString(badge));
                left += 2 * BadgeRadius + 12;
            }

            QFont small = option.font;
            small.setPixelSize(12);
            const QString date = index.data(CalendarRowModel::DateRole).toString();
            // Measured with the same small font that draws the date, plus 8 pixels of slack.
            const int dateWidth = QFontMetrics(small).horizontalAdvance(date) + 8;
            const int dateRight = rect.right() - DateRightInset;
            // For a row 300 pixels wide from x = 0, without a badge and with a date measuring 70
            // pixels, dateRight is 287, dateWidth is 78 and the text gets 287 - 78 - 4 - 8 = 197
            // pixels.
            const QRect textRect(
                left, rect.top() + 10, dateRight - dateWidth - left - 8, rect.height() - 20);

            QFont title = option.font;
            title.setPixelSize(14);
            title.setWeight(QFont::DemiBold);
            painter->setFont(title);
            painter->setPen(QColor(app::BrandColor::Ink));
            const QFontMetrics titleMetrics(title);
            // The title sits at the bottom of the upper half and the subtitle at the top of the
            // lower half, so they meet in the middle. With a row height of 64 the text area is 44
            // high: the title has the upper 22 pixels and the subtitle starts at 24.
            painter->drawText(textRect.adjusted(0, 0, 0, -textRect.height() / 2),
                Qt::AlignLeft | Qt::AlignBottom,
                titleMetrics.elidedText(
                    index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width()));
            painter->setFont(small);
            painter->setPen(QColor(app::BrandColor::Slate));
            painter->drawText(textRect.adjusted(0, textRect.height() / 2 + 2, 0, 0),
                Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(small).elidedText(
                    index.data(CalendarRowModel::SubtitleRole).toString(), Qt::ElideRight,
                    textRect.width()));
            // Uses the small font and the slate pen still set from the subtitle, so it has to
            // follow that drawing.
            painter->drawText(QRect(dateRight - dateWidth, rect.top(), dateWidth, rect.height()),
                Qt::AlignRight | Qt::AlignVCenter, date);

            if (index.row() + 1 < index.model()->rowCount()) {
                painter->setPen(QColor(app::BrandColor::Sand));
                // The line lies on the last pixel row inside this item, so the next row does not
                // paint over it.
                painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
            }
            painter->restore();
        }
    };

} // namespace

// One row per entry in the calendar's own order, with a null badge, which the delegate takes as no
// badge.
std::vector<CalendarRow> vrataRows(const engine::VrataCalendar& calendar)
{
    std::vector<CalendarRow> rows;
    rows.reserve(calendar.entries.size());
    for (const auto& entry : calendar.entries)
        rows.push_back(
            { app::toQString(entry.title), app::toQString(entry.paksha + " · " + entry.description),
                dateText(entry.date), QChar() });
    return rows;
}

std::vector<CalendarRow> festivalRows(const engine::FestivalCalendar& calendar)
{
    std::vector<CalendarRow> rows;
    rows.reserve(calendar.entries.size());
    for (const auto& entry : calendar.entries)
        rows.push_back({ app::toQString(entry.name), app::toQString(entry.description),
            dateText(entry.date), QChar() });
    return rows;
}

QString transitEventLabel(engine::TransitEventType type)
{
    // There is no default case, so a compiler can warn when a new event type has no label. A value
    // outside the listed ones falls through to an empty string.
    switch (type) {
    case engine::TransitEventType::signIngress:
        return QStringLiteral("Sign change");
    case engine::TransitEventType::retrogradeStart:
        return QStringLiteral("Turns retrograde");
    case engine::TransitEventType::retrogradeEnd:
        return QStringLiteral("Turns direct");
    case engine::TransitEventType::natalHouseChange:
        return QStringLiteral("House change");
    case engine::TransitEventType::sadeSatiPhaseChange:
        return QStringLiteral("Sade Sati phase");
    }
    return {};
}

// Merges the two event lists of the calendar into one sorted list. The Sade Sati events are put in
// first and the sort is stable, so they stay ahead of other events that compare as equal.
std::vector<CalendarRow> transitRows(const engine::TransitCalendar& calendar)
{
    std::vector<engine::TransitEvent> events = calendar.sadeSatiEvents;
    events.insert(events.end(), calendar.events.begin(), calendar.events.end());
    std::stable_sort(events.begin(), events.end(), engine::compareTransitEvents);
    std::vector<CalendarRow> rows;
    rows.reserve(events.size());
    for (const auto& event : events) {
        QString subtitle = transitEventLabel(event.type);
        // The arrow is added just for events that carry a sign; the others show the label alone.
        if (!event.sign.empty()) subtitle += QStringLiteral(" → ") + app::toQString(event.sign);
        const auto name = engine::grahaName(event.planet);
        // The badge is the first letter of the planet's name. An empty name gives a null badge, as
        // front() must not be called on an empty string.
        rows.push_back({ app::toQString(event.description), subtitle, dateText(event.date),
            name.empty() ? QChar() : QChar::fromLatin1(name.front()) });
    }
    return rows;
}

// Counts months from year 0, so a shift across a year end needs no special case: January 2024 is
// 24288, and minus 1 gives 24287, which is December 2023. The day is cut to the length of the
// target month: 31 January 2024 plus 1 gives 29 February. A cut day does not come back, so one
// step forward and one back can end on a different date. The division relies on the index not
// being negative.
engine::CivilDate addCalendarMonths(const engine::CivilDate& date, int months)
{
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int days = QDate(year, month, 1).daysInMonth();
    return { year, month, std::min(date.day, days) };
}

// Both ends belong to the span. Vratas cover 30 days, hence the 29. The other kinds cover twelve
// months less a day: from 1 March 2024 to 28 February 2025.
CalendarSpan calendarSpanFrom(CalendarKind kind, const engine::CivilDate& first)
{
    if (kind == CalendarKind::vratas) return { first, engine::addDays(first, 29) };
    return { first, engine::addDays(addCalendarMonths(first, 12), -1) };
}

QString calendarSpanText(const CalendarSpan& span)
{
    return dateText(span.first) + QStringLiteral(" – ") + dateText(span.last);
}

QString calendarEmptyText(
    CalendarKind kind, const CalendarSpan& span, const std::optional<CalendarRow>& next)
{
    // Any kind other than vratas and festivals is worded as transit events.
    const QString what = kind == CalendarKind::vratas ? QStringLiteral("vratas")
        : kind == CalendarKind::festivals             ? QStringLiteral("festivals")
                                                      : QStringLiteral("transit events");
    QString text = QStringLiteral("No %1 from %2 to %3.")
                       .arg(what, dateText(span.first), dateText(span.last));
    // Passing both texts in one arg() call replaces the markers in a single pass, so a title that
    // itself contains "%2" is not altered.
    if (next) text += QStringLiteral("\nNext: %1 on %2.").arg(next->title, next->date);
    return text;
}

// Replaces all rows at once. The reset calls must enclose the change so that the attached view
// drops its old indexes before reading again.
void CalendarRowModel::setRows(std::vector<CalendarRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CalendarRowModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CalendarRowModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, so just the upper end needs a test, for instance against
    // an index kept from before a shorter list was set.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case DateRole:
        return row.date;
    case BadgeRole:
        return row.badge;
    // The delegate elides long texts, so the tooltip is where the full title and subtitle can be
    // read.
    case Qt::ToolTipRole:
        return row.title + QLatin1Char('\n') + row.subtitle;
    default:
        return {};
    }
}

// Builds the bar and two stacked pages, list and empty text. The model is a child of this widget;
// the view, the label and the stack get their parents when they are put into layouts below.
CalendarRangeList::CalendarRangeList(QWidget* parent)
    : QWidget(parent)
    , m_model(new CalendarRowModel(this))
    , m_view(new QListView)
    , m_empty(new QLabel)
    , m_spanLabel(nullptr)
    , m_stack(new QStackedLayout)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_view->setModel(m_model);
    // A view does not take ownership of its delegate, so the view is passed as its parent to have
    // it deleted along with it.
    m_view->setItemDelegate(new CalendarRowDelegate(m_view));
    // Allowed because sizeHint() is the same for every row; the view can then measure one row
    // instead of all of them.
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setMouseTracking(true);
    m_view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));

    auto* framed = new QWidget;
    auto* column = new QVBoxLayout(framed);
    column->setContentsMargins(Margin, Margin, Margin, Margin);
    column->addWidget(m_view);

    // The span and the steps that move it.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("calendarSpanBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Margin - 4, 8, Margin - 4, 0);
    barRow->setSpacing(2);
    // Adds a button to the bar and to m_steps, so the order of the calls is the order on screen.
    // The name doubles as the object name that stepButton() searches for, and is also the tooltip
    // and the accessible name.
    const auto step = [this, barRow](const QString& name, const QString& glyph, auto onClick) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(glyph);
        button->setToolTip(name);
        button->setAccessibleName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, onClick);
        barRow->addWidget(button);
        m_steps.push_back(button);
    };
    // The month steps carry the day navigator's chevrons; the year steps the
    // doubled ones, drawn as large.
    const auto chevron = [this](Icon icon) {
        // Styles the button added last, so it must be called directly after its step(). The glyph
        // remains as the button's text but is not shown in the icon-only style.
        m_steps.back()->setIcon(toQIcon(icon, QColor::fromRgb(app::BrandColor::Maroon)));
        m_steps.back()->setIconSize(QSize(24, 24));
        m_steps.back()->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    const auto doubled = [this] {
        m_steps.back()->setStyleSheet(
            QStringLiteral("QToolButton { color: #7B1E1E; font-size: 22px; padding: 0 4px; }"));
    };
    // In a right-to-left layout the row is mirrored but the icons are not, so the chevrons are
    // swapped to keep pointing outwards. The direction is read once, during construction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The signal carries a number of months, so a year is 12 and backward steps are negative.
    step(QStringLiteral("Previous year"), QStringLiteral("«"), [this] { emit stepRequested(-12); });
    doubled();
    step(QStringLiteral("Previous month"), QStringLiteral("‹"), [this] { emit stepRequested(-1); });
    chevron(rtl ? Icons::chevronRight : Icons::chevronLeft);
    m_spanLabel = new QLabel;
    m_spanLabel->setObjectName(QStringLiteral("calendarSpan"));
    m_spanLabel->setAlignment(Qt::AlignCenter);
    m_spanLabel->setStyleSheet(
        QStringLiteral("color: #1A1A2E; font-size: 13px; font-weight: 600;"));
    // The label takes the spare width, which puts the backward buttons at one end and the forward
    // ones at the other.
    barRow->addWidget(m_spanLabel, 1);
    step(QStringLiteral("Next month"), QStringLiteral("›"), [this] { emit stepRequested(1); });
    chevron(rtl ? Icons::chevronLeft : Icons::chevronRight);
    step(QStringLiteral("Next year"), QStringLiteral("»"), [this] { emit stepRequested(12); });
    doubled();
    step(QStringLiteral("Today"), QStringLiteral("Today"), [this] { emit todayRequested(); });
    m_steps.back()->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    // Titles from the calendar become part of this text; plain text shows characters such as "<"
    // as they are.
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setStyleSheet(QStringLiteral("color: #5C5C6F; font-size: 12px;"));
    setObjectName(QStringLiteral("calendarRangeList"));
    // Needed for a QWidget subclass to paint the style sheet background, and the object name keeps
    // the frame off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#calendarRangeList { background: #FFFFFF; border: 1px solid "
                                 "#E8D5C4; border-radius: 16px; }"));
    // The order fixes the page numbers that setRows() and isEmptyShown() use: 0 for the list, 1
    // for the empty text. The empty page is shown until rows arrive.
    m_stack->addWidget(framed);
    m_stack->addWidget(m_empty);
    m_stack->setCurrentIndex(1);
    outer->addWidget(bar);
    outer->addLayout(m_stack, 1);
}

void CalendarRangeList::setSpan(const CalendarSpan& span, bool startsToday)
{
    m_spanLabel->setText(calendarSpanText(span));
    // "Today" is hidden when the span already starts today, as it would change nothing. The
    // constructor creates a button of that name, so the lookup does not give a null pointer here;
    // renaming it means changing both places.
    stepButton(QStringLiteral("Today"))->setVisible(!startsToday);
}

// Finds a button by the name given to step(), for example "Next month"; an unknown name gives
// nullptr.
QToolButton* CalendarRangeList::stepButton(const QString& name) const
{
    for (QToolButton* button : m_steps)
        if (button->objectName() == name) return button;
    return nullptr;
}

void CalendarRangeList::setRows(std::vector<CalendarRow> rows, const QString& emptyText)
{
    // Read before the move below, after which the contents of rows can no longer be relied on.
    const bool empty = rows.empty();
    m_model->setRows(std::move(rows));
    // Set even when there are rows; it simply stays on the hidden page.
    m_empty->setText(emptyText);
    m_stack->setCurrentIndex(empty ? 1 : 0);
}

bool CalendarRangeList::isEmptyShown() const
{
    return m_stack->currentIndex() == 1;
}

namespace {

    template <class Row> std::optional<CalendarRow> firstRow(std::vector<Row> rows)
    {
        // An empty list has no front(), so it becomes an empty optional and the "Next" line is
        // left out.
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

} // namespace

void VrataRangeList::setCalendar(const engine::VrataCalendar& calendar, const CalendarSpan& span,
    const std::optional<engine::VrataEntry>& next)
{
    std::optional<CalendarRow> nextRow;
    // The next entry is wrapped in a calendar of its own so that it goes through the same
    // conversion as the listed rows, and its title and date read the same in both places.
    if (next) nextRow = firstRow(vrataRows(engine::VrataCalendar { { *next } }));
    setRows(vrataRows(calendar), calendarEmptyText(CalendarKind::vratas, span, nextRow));
}

void FestivalRangeList::setCalendar(const engine::FestivalCalendar& calendar,
    const CalendarSpan& span, const std::optional<engine::FestivalEntry>& next)
{
    std::optional<CalendarRow> nextRow;
    if (next) nextRow = firstRow(festivalRows(engine::FestivalCalendar { { *next } }));
    setRows(festivalRows(calendar), calendarEmptyText(CalendarKind::festivals, span, nextRow));
}

void TransitEventRangeList::setCalendar(const engine::TransitCalendar& calendar,
    const CalendarSpan& span, const std::optional<engine::TransitEvent>& next)
{
    std::optional<CalendarRow> nextRow;
    if (next) {
        // The event goes into the general list whatever its type; transitRows() joins both lists,
        // so it comes out as a row either way.
        engine::TransitCalendar one;
        one.events = { *next };
        nextRow = firstRow(transitRows(one));
    }
    setRows(transitRows(calendar), calendarEmptyText(CalendarKind::transits, span, nextRow));
}

} // namespace velari::screens

#include "moc_calendar_range_lists.cpp"
