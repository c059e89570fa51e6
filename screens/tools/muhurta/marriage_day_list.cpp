/*
 * Paints the ranked marriage days as cards in a list view, with no widget per card.
 * marriageDayRows turns the engine's days into finished texts, and the model holds them and
 * reports which rows changed. The delegate's layoutFor is the only source of geometry: size hints,
 * painting and hit tests all call it, so what is drawn and what can be clicked agree. The view
 * turns mouse and keys into a row and a part and emits a request; it never expands a row itself,
 * but waits for new rows. Its height is fixed to the sum of its rows, which leaves scrolling to
 * the page.
 */
#include "screens/tools/muhurta/marriage_day_list.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/box_shadow.h"
#include "screens/kit/layout/page_scroll.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/muhurta/marriage_muhurta_text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velari::screens {

namespace {

    // The card's room for its shadow, its border and its insets, as the
    // widget cards of the wizard had them.
    const QMargins Shadow = AppCard::shadowMargins();
    // Each inset is the padding plus one pixel for the border, which is drawn inside the box. A
    // cell 400 wide thus leaves 370 for the content.
    constexpr int InsetX = 14 + 1;
    constexpr int InsetY = 10 + 1;
    constexpr int Spacing = 6; // between the date and the chip, a window and its range
    // The copy and share buttons, side by side after the chip.
    constexpr int ButtonWidth = 32;
    constexpr int ButtonHeight = 30;
    constexpr int IconSize = 16;
    constexpr int ChipHeight = 24;
    constexpr int ChipPadding = 20;
    constexpr int ChipRadius = 10;

    const QColor Ink(0x1A, 0x1A, 0x2E);
    const QColor Secondary(0x5C, 0x5C, 0x6F);
    const QColor RangeColour(0xB0, 0x3E, 0x00);

    // Used for measuring as well as for painting the note and the top line. If the two differed,
    // text could wrap onto a line that has no room.
    constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // The rectangle is far taller than any text here, so only the width limits it and the height
    // comes out unclipped. Empty text or no width gives 0 and takes no room in the card.
    int wrappedHeight(const QFont& font, const QString& text, int width)
    {
        if (text.isEmpty() || width <= 0) return 0;
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, width, 100000), WrapFlags, text)
            .height();
    }

    // The tint is translucent, so what is seen depends on the surface below. paint flattens it
    // before it picks a text shade for it.
    QColor chipFill(const QColor& colour)
    {
        QColor tint = colour;
        tint.setAlphaF(0.12f);
        return tint;
    }

} // namespace

// expanded holds positions in days, not dates, so it is meaningful only for the list it was
// collected from. The windows are filled in for collapsed days too, and layoutFor decides whether
// they or the top line get room. A day without windows has an empty top line.
std::vector<MarriageDayRow> marriageDayRows(const std::vector<engine::MarriageMuhurtaDay>& days,
    const app::PlaceClock& clock, const std::set<int>& expanded)
{
    std::vector<MarriageDayRow> rows;
    rows.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const engine::MarriageMuhurtaDay& day = days[i];
        MarriageDayRow row;
        row.date = app::toQString(app::formatDisplayDate(day.date));
        row.rating = app::toQString(ratingLabel(day.rating));
        row.ratingColour = ratingColour(day.rating);
        if (day.note) row.note = app::toQString(*day.note);
        row.expanded = expanded.count(static_cast<int>(i)) != 0;
        if (!day.bestWindows.empty()) row.topLine = app::toQString(marriageTopLine(day, clock));
        for (const auto& window : day.bestWindows)
            row.windows.push_back(
                { app::toQString(window.period.name + " (" + window.period.kind + ")"),
                    app::toQString(clock.formatInZone(window.period.start) + " – "
                        + clock.formatInZone(window.period.end)) });
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- model ----------------------------------------------------------------------

void MarriageDayModel::setRows(std::vector<MarriageDayRow> rows)
{
    // A different number of rows means another result: the reset makes the view forget its current
    // day and part. With the same number the rows are compared one by one, so expanding one day of
    // ten reports just that row and the keyboard focus stays where it is.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i]) continue;
        m_rows[i] = std::move(rows[i]);
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
}

// Throws when row is out of range, so callers check the row first or take it from a valid index.
const MarriageDayRow& MarriageDayModel::rowAt(int row) const
{
    return m_rows.at(static_cast<std::size_t>(row));
}

int MarriageDayModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: rows exist only under the invalid root index, and no row has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// Serves the text for accessibility and plain display only. The delegate needs more than a string
// and reads the whole row through rowAt.
QVariant MarriageDayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const MarriageDayRow& row = rowAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.date + QStringLiteral(" · ") + row.rating;
    return {};
}

// ---- delegate -------------------------------------------------------------------

MarriageDayDelegate::MarriageDayDelegate(QWidget* view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_plainFont(view->font())
    , m_boldFont(view->font())
    , m_chipFont(app::fontOf(app::bodyTextStyle(std::nullopt, 12, QFont::Medium), view->font()))
{
    // The three fonts are fixed when the delegate is made, and layoutFor measures with the same
    // ones that paint draws with.
    m_boldFont.setWeight(QFont::DemiBold);
}

// Works from the top down with y as the running edge and from the right end inwards. Only the
// left, top and width of cell are read; the height is a result, which lets sizeHint pass a cell of
// height 0. A part that is not shown keeps an empty rectangle or, for the windows, an empty list.
MarriageDayCardLayout MarriageDayDelegate::layoutFor(
    const MarriageDayRow& row, const QRect& cell) const
{
    MarriageDayCardLayout layout;
    const int left = cell.left() + InsetX;
    const int width = std::max(0, cell.width() - 2 * InsetX);
    const int right = left + width;
    int y = cell.top() + Shadow.top() + InsetY;

    // The date, then the chip and the two buttons at the right end.
    const int chipWidth = QFontMetrics(m_chipFont).horizontalAdvance(row.rating) + ChipPadding;
    // For a cell at 0 that is 400 wide and a chip text of 40, the chip is 60 and the date gets 370
    // - 60 - 64 - 6 = 240. The share button then starts at 353, copy at 321 and the chip at 261, 6
    // after the date ends at 255. The date wraps when it needs more.
    const int dateWidth = std::max(0, width - chipWidth - 2 * ButtonWidth - Spacing);
    const int dateHeight = wrappedHeight(m_boldFont, row.date, dateWidth);
    // The tallest of the three sets the header, and the others are centred in it. With a one-line
    // date it is 30, so the chip of 24 sits 3 down; a date of several lines moves the chip and
    // buttons to its middle.
    const int header = std::max({ dateHeight, ChipHeight, ButtonHeight });
    layout.date = QRect(left, y, dateWidth, header);
    layout.share
        = QRect(right - ButtonWidth, y + (header - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
    layout.copy = layout.share.translated(-ButtonWidth, 0);
    layout.chip = QRect(
        layout.copy.left() - chipWidth, y + (header - ChipHeight) / 2, chipWidth, ChipHeight);
    y += header;

    if (row.note) {
        const int height = wrappedHeight(m_plainFont, *row.note, width);
        layout.note = QRect(left, y, width, height);
        y += height;
    }
    if (row.expanded) {
        const QFontMetrics bold(m_boldFont);
        for (const MarriageDayRow::Window& window : row.windows) {
            // The range keeps its full width on one line and the name wraps in what is left, so
            // the times stay readable in a narrow card. The bold height is the least a line can
            // have, even with an empty name.
            const int rangeWidth = bold.horizontalAdvance(window.range);
            const int nameWidth = std::max(0, width - rangeWidth - Spacing);
            const int height
                = std::max(wrappedHeight(m_plainFont, window.name, nameWidth), bold.height());
            layout.windows.push_back({ QRect(left, y, nameWidth, height),
                QRect(right - rangeWidth, y, rangeWidth, height) });
            y += height;
        }
    } else if (!row.topLine.isEmpty()) {
        const int height = wrappedHeight(m_plainFont, row.topLine, width);
        layout.topLine = QRect(left, y, width, height);
        y += height;
    }
    y += InsetY;
    // The box is the visible card, and the height adds the shadow's room above and below it. With
    // nothing but a header of 30 the box is 11 + 30 + 11 = 52 high.
    layout.box = QRect(
        cell.left(), cell.top() + Shadow.top(), cell.width(), y - cell.top() - Shadow.top());
    layout.height = y + Shadow.bottom() - cell.top();
    return layout;
}

// The width comes from the viewport, not from the option, because the text must be wrapped at the
// width the card will really have. Any other width could give a height that does not fit the
// painted lines.
QSize MarriageDayDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MarriageDayModel*>(index.model());
    if (model == nullptr) return {};
    const auto* view = qobject_cast<const QAbstractItemView*>(m_view);
    const int width = view != nullptr ? view->viewport()->width() : m_view->width();
    return QSize(width, layoutFor(model->rowAt(index.row()), QRect(0, 0, width, 0)).height);
}

void MarriageDayDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MarriageDayModel*>(index.model());
    const auto* view = qobject_cast<const MarriageDayListView*>(m_view);
    if (model == nullptr || view == nullptr) return;
    const MarriageDayRow& row = model->rowAt(index.row());
    const MarriageDayCardLayout layout = layoutFor(row, option.rect);
    const app::AppColors colors = appColorsOf(m_view);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The ring needs both the view's keyboard focus and the current row. Without the first test
    // the last day visited would keep its ring after Tab had left the list.
    const bool focused = m_view->hasFocus() && view->currentIndex() == index;
    const std::optional<MarriageDayListView::Part> hoveredPart = view->hoveredPart(index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(layout.box);
    for (const BoxShadow& shadow : cardShadows())
        paintBoxShadow(*painter, box, AppCard::Radius, shadow);
    if (hovered) paintBoxShadow(*painter, box, AppCard::Radius, cardHoverShadow());
    // A line one pixel wide is centred on its path, so moving the path in by half a pixel puts the
    // border on whole pixels inside the box.
    const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
    // A hovered card has the border a fully hovered AppCard settles on.
    painter->setPen(
        QPen(hovered ? app::withOpacity(app::BrandColor::Saffron, 0.35) : colors.border, 1.0));
    painter->setBrush(colors.surface);
    painter->drawRoundedRect(edge, AppCard::Radius, AppCard::Radius);
    if (focused && view->focusedPart() == MarriageDayListView::Part::card)
        paintFocusRing(*painter, box, AppCard::Radius);

    painter->setFont(m_boldFont);
    painter->setPen(Ink);
    painter->drawText(layout.date, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.date);

    // The rating as the kit's label chip: its colour's tint, the text in its
    // small-text shade.
    const QColor fill = chipFill(row.ratingColour);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(
        QRectF(layout.chip).adjusted(0.5, 0.5, -0.5, -0.5), ChipRadius, ChipRadius);
    painter->setFont(m_chipFont);
    painter->setPen(smallTextShade(row.ratingColour, flattenedOver(fill)));
    // Half the padding on the left is enough: the chip was made as wide as the text plus the whole
    // padding, so 10 remain on the right.
    painter->drawText(layout.chip.adjusted(ChipPadding / 2, 0, 0, 0),
        Qt::AlignVCenter | Qt::AlignLeft, row.rating);

    const QColor maroon(app::BrandColor::Maroon);
    for (const auto& [rect, icon, part] :
        { std::tuple { layout.copy, Icons::copy, MarriageDayListView::Part::copy },
            std::tuple { layout.share, Icons::share, MarriageDayListView::Part::share } }) {
        // hoveredPart is empty for a row without the mouse, and an empty value equals no part, so
        // only the button under the mouse gets the tint.
        if (hoveredPart == part) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(app::withOpacity(app::BrandColor::Ink, 0.08));
            painter->drawRoundedRect(QRectF(rect), 4, 4);
        }
        const QPointF centre = QRectF(rect).center();
        paintIcon(*painter,
            QRectF(centre.x() - IconSize / 2.0, centre.y() - IconSize / 2.0, IconSize, IconSize),
            icon, maroon);
        if (focused && view->focusedPart() == part) paintFocusRing(*painter, QRectF(rect), 4);
    }

    painter->setFont(m_plainFont);
    painter->setPen(Secondary);
    if (row.note) painter->drawText(layout.note, WrapFlags, *row.note);
    if (!layout.topLine.isEmpty()) painter->drawText(layout.topLine, WrapFlags, row.topLine);
    // layoutFor adds one pair of rectangles per window in the same order, so i fits both lists.
    // For a collapsed day the list is empty and nothing is drawn. Font and pen are set on every
    // turn because the range leaves them bold and orange.
    for (std::size_t i = 0; i < layout.windows.size(); ++i) {
        const auto& [nameRect, rangeRect] = layout.windows[i];
        painter->setFont(m_plainFont);
        painter->setPen(Secondary);
        painter->drawText(
            nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.windows[i].name);
        painter->setFont(m_boldFont);
        painter->setPen(RangeColour);
        painter->drawText(rangeRect, Qt::AlignLeft | Qt::AlignVCenter, row.windows[i].range);
    }
    // The painter is shared with the cells painted after this one, so its font, pen and brush must
    // go back as they were.
    painter->restore();
}

// ---- view -----------------------------------------------------------------------

MarriageDayListView::MarriageDayListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new MarriageDayDelegate(this))
{
    setItemDelegate(m_delegate);
    setObjectName(QStringLiteral("marriageDayList"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    // Without tracking, moves arrive only while a button is held, and neither hoveredPart nor the
    // button tint would follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus); // Tab reaches it; a click leaves the focus where it was
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Ranked days"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

// The rectangle is in viewport coordinates, as mouse positions are. A row out of range gives an
// empty one, which contains no point.
QRect MarriageDayListView::partRect(int row, Part part) const
{
    const auto* days = qobject_cast<const MarriageDayModel*>(model());
    if (days == nullptr || row < 0 || row >= days->rowCount()) return {};
    const MarriageDayCardLayout layout
        = m_delegate->layoutFor(days->rowAt(row), visualRect(days->index(row)));
    switch (part) {
    case Part::copy:
        return layout.copy;
    case Part::share:
        return layout.share;
    case Part::card:
        break;
    }
    return layout.box;
}

std::optional<std::pair<int, MarriageDayListView::Part>> MarriageDayListView::partAt(
    const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return std::nullopt;
    // The buttons are asked before the card, since the card's box encloses them and would
    // otherwise answer for every click. A point in the shadow's room around the box belongs to no
    // part.
    for (Part part : { Part::copy, Part::share, Part::card })
        if (partRect(index.row(), part).contains(pos)) return std::pair { index.row(), part };
    return std::nullopt;
}

std::optional<MarriageDayListView::Part> MarriageDayListView::hoveredPart(
    const QModelIndex& index) const
{
    // Worked out from the last mouse position at each call instead of being stored, so it stays
    // right when a day expands and the cards below move under a still mouse.
    const auto at = partAt(m_hoverPos);
    if (!at || at->first != index.row()) return std::nullopt;
    return at->second;
}

// Only tells the listener what was asked for. A card's new state arrives later through the model's
// setRows.
void MarriageDayListView::activate(int row, Part part)
{
    switch (part) {
    case Part::card:
        emit toggleRequested(row);
        return;
    case Part::copy:
        emit copyRequested(row);
        return;
    case Part::share:
        emit shareRequested(row);
        return;
    }
}

void MarriageDayListView::mousePressEvent(QMouseEvent* event)
{
    m_pressed
        = event->button() == Qt::LeftButton ? partAt(event->position().toPoint()) : std::nullopt;
    event->accept(); // a click neither selects nor takes the focus
}

void MarriageDayListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared before anything else, so that no path out of here, nor a listener reached
    // through activate, meets an old press. Row and part must both match: pressing copy and
    // releasing on the card does nothing.
    const auto pressed = m_pressed;
    m_pressed.reset();
    if (event->button() != Qt::LeftButton || !pressed) return;
    // Released on what was pressed, as a button or a tappable card asks.
    if (partAt(event->position().toPoint()) == pressed) activate(pressed->first, pressed->second);
}

void MarriageDayListView::mouseMoveEvent(QMouseEvent* event)
{
    m_hoverPos = event->position().toPoint();
    // The whole viewport is repainted, because one move can end the hover on one card and start it
    // on another.
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

void MarriageDayListView::leaveEvent(QEvent* event)
{
    // A point outside every card, so partAt finds nothing and no button stays tinted.
    m_hoverPos = QPoint(-1, -1);
    viewport()->update();
    QListView::leaveEvent(event);
}

// Chooses the day and the part that keys act on; it does not take the keyboard focus. A row out of
// range changes nothing, which is how the arrow keys stop at both ends.
void MarriageDayListView::setFocusTo(int row, Part part)
{
    if (model() == nullptr || row < 0 || row >= model()->rowCount()) return;
    m_part = part;
    setCurrentIndex(model()->index(row, 0));
    // Needed when only the part changes: the current index is then the same, and setting it again
    // would not move the ring.
    viewport()->update();
    revealCurrent();
}

void MarriageDayListView::revealCurrent()
{
    // The list is as tall as its rows: the page's scroll area shows the row.
    const QModelIndex current = currentIndex();
    if (current.isValid()) revealInPage(viewport(), visualRect(current));
}

void MarriageDayListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (model() == nullptr || model()->rowCount() == 0) return;
    // Tab enters at the first day's card and Shift+Tab at the last day's share button, as if each
    // stop were a widget. For any other reason, such as the window becoming active again, the
    // earlier stop is kept.
    if (event->reason() == Qt::TabFocusReason) setFocusTo(0, Part::card);
    if (event->reason() == Qt::BacktabFocusReason) setFocusTo(model()->rowCount() - 1, Part::share);
}

bool MarriageDayListView::focusNextPrevChild(bool next)
{
    // Each day is three stops, as its card and its two buttons were.
    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid()) {
        // Stops are numbered through the list, three to a row, which relies on the Part values
        // being 0 to 2 in tab order. With four days they run from 0 to 11: going on from row 1,
        // part 2 is stop 5 to 6, which is row 2, part 0. Below 0 or above 11 the base class moves
        // the focus on.
        const int stop = current.row() * 3 + static_cast<int>(m_part) + (next ? 1 : -1);
        if (stop >= 0 && stop < model()->rowCount() * 3) {
            setFocusTo(stop / 3, static_cast<Part>(stop % 3));
            return true;
        }
    }
    return QListView::focusNextPrevChild(next);
}

void MarriageDayListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // Repeats from a held key are left out, so holding Enter does not open and close a day over
    // and over. The arrows below do accept repeats, and they land on the card whichever part had
    // the focus.
    if (current.isValid() && !event->isAutoRepeat()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activate(current.row(), m_part);
            event->accept();
            return;
        default:
            break;
        }
    }
    if (current.isValid() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        setFocusTo(current.row() + (event->key() == Qt::Key_Down ? 1 : -1), Part::card);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// Adds up the row heights, so an empty list is 0 high. setFixedHeight leads to resizeEvent, which
// calls this again; the heights depend on the width alone, so the second pass finds the same sum
// and the comparison ends the loop.
void MarriageDayListView::fitHeight()
{
    doItemsLayout();
    int height = 0;
    if (model() != nullptr)
        for (int row = 0; row < model()->rowCount(); ++row)
            height += sizeHintForIndex(model()->index(row, 0)).height();
    if (height != this->height()) setFixedHeight(height);
}

void MarriageDayListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // A new width wraps the texts differently, so the rows may need another height.
    fitHeight();
}

void MarriageDayListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    fitHeight();
}

void MarriageDayListView::dataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    fitHeight(); // an expanded day is taller
}

void MarriageDayListView::reset()
{
    QListView::reset();
    // The part belonged to a row that may be gone, so the focus starts again from a whole card.
    m_part = Part::card;
    fitHeight();
}

} // namespace velari::screens

#include "moc_marriage_day_list.cpp"
