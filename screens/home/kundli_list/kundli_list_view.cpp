#include "screens/home/kundli_list/kundli_list_view.h"

#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/bidi_text.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextLayout>

namespace velari::screens {

namespace {

    constexpr int Radius = 16;
    constexpr int InsetY = 12;
    constexpr int InsetLeft = 10;
    constexpr int InsetRight = 6;
    constexpr int AccentWidth = 4;
    constexpr int AvatarSize = 48;
    constexpr int Spacing = 12;
    constexpr int LineGap = 2;
    constexpr int ShadowRoom = 3; // below each card, inside its gap

    QColor mix(const QColor& a, const QColor& b, double t)
    {
        auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
        return QColor(
            channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
    }

    // Whether a line layout places the text as QPainter::drawText places a
    // run: in a layout tabs go to tab stops and breaks start lines, and
    // QFontMetrics measures a text only up to a U+009C (the separator of a
    // text's variants) where a layout measures all of it.
    bool laysOutAsARun(const QString& text)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x9C || u == 0x2028 || u == 0x2029
                || u == 0xFFFC)
                return false;
        }
        return true;
    }

} // namespace

CardTextLines::CardTextLines() = default;
CardTextLines::~CardTextLines() = default;

std::size_t CardTextLines::KeyHash::operator()(const Key& key) const
{
    return qHashMulti(0, key.text, key.width, key.font, key.drawn, static_cast<int>(key.direction),
        key.dpi, key.pixelRatio);
}

CardTextLines::Line CardTextLines::laidOut(
    const QString& shown, const QFont& font, Qt::LayoutDirection direction)
{
    // Shaped as QPainter::drawText shapes a run: in the painter's font and
    // the line's direction, from the left edge, on one line. Its advance is
    // the one QFontMetrics::horizontalAdvance gives the text in that font.
    Line line;
    line.shown = shown;
    line.layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    line.layout->setTextOption(option);
    line.layout->setCacheEnabled(true);
    line.layout->beginLayout();
    QTextLine only = line.layout->createLine();
    only.setLineWidth(1 << 20); // unwrapped: any width holds the one line
    only.setPosition(QPointF(0, 0));
    line.layout->endLayout();
    line.ascent = only.ascent();
    line.advance = qRound(only.horizontalAdvance());
    return line;
}

const CardTextLines::Line& CardTextLines::line(QPainter& painter, const Key& key)
{
    if (const auto kept = m_lines.find(key); kept != m_lines.end()) return kept->second;
    if (m_lines.size() >= LinesPerTurn) {
        m_olderLines = std::move(m_lines);
        m_lines.clear();
    }
    if (const auto older = m_olderLines.find(key); older != m_olderLines.end()) {
        auto node = m_olderLines.extract(older);
        return m_lines.insert(std::move(node)).position->second;
    }
    // Measured in the font asked for, drawn in the painter's (that font
    // completed from the device's): when the two are one pixel-sized font,
    // the layout's advance is the measured one and a second shaping is
    // saved.
    const QFont& drawn = painter.font();
    const QString whole = bidiIsolated(key.text);
    const bool runs = laysOutAsARun(whole);
    const bool measuredAsDrawn = runs && drawn == key.font && key.font.pixelSize() > 0;
    const QFontMetrics metrics(key.font);
    Line line;
    if (measuredAsDrawn) {
        line = laidOut(whole, drawn, key.direction);
        if (line.advance > key.width)
            line = laidOut(bidiIsolated(metrics.elidedText(key.text, Qt::ElideRight, key.width)),
                drawn, key.direction);
    } else {
        line.shown = whole;
        line.advance = metrics.horizontalAdvance(line.shown);
        if (line.advance > key.width) {
            line.shown = bidiIsolated(metrics.elidedText(key.text, Qt::ElideRight, key.width));
            line.advance = metrics.horizontalAdvance(line.shown);
        }
        if (runs) {
            Line laid = laidOut(line.shown, drawn, key.direction);
            line.layout = std::move(laid.layout);
            line.ascent = laid.ascent;
        }
    }
    return m_lines.emplace(key, std::move(line)).first->second;
}

void CardTextLines::draw(QPainter& painter, const QRect& rect, const QFont& font,
    const QString& text, const QColor& color, Qt::LayoutDirection direction)
{
    if (text.isEmpty() || rect.width() <= 0) return;
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    const QPaintDevice* device = painter.device();
    const Line& kept = line(painter,
        { text, rect.width(), font, painter.font(), direction, device->logicalDpiY(),
            device->devicePixelRatioF() });
    const QFontMetrics metrics(font);
    const int x = direction == Qt::RightToLeft ? rect.right() + 1 - kept.advance : rect.left();
    const int baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    if (kept.layout)
        // The layout adds the line's ascent back: its runs sit on the baseline.
        kept.layout->draw(&painter, QPointF(x, baseline - kept.ascent));
    else
        painter.drawText(QPoint(x, baseline), kept.shown);
}

KundliListDelegate::KundliListDelegate(QWidget* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    const QFont base = view->font();
    m_nameFont = app::fontOf(app::bodyTextStyle(std::nullopt, 15, QFont::DemiBold), base);
    m_lineFont = app::fontOf(app::bodyTextStyle(std::nullopt, 13), base);
    m_notesFont = app::fontOf(app::bodyTextStyle(std::nullopt, 12), base);
    m_notesFont.setItalic(true);
    m_avatarFont = app::fontOf(app::bodyTextStyle(std::nullopt, 20, QFont::DemiBold), base);
    m_rowHeights = { measuredRowHeight(false), measuredRowHeight(true) };
}

KundliListDelegate::~KundliListDelegate() = default;

void KundliListDelegate::setCellWidth(int width, int columns)
{
    if (width == m_cellWidth && columns == m_columns) return;
    m_cellWidth = width;
    m_columns = columns;
    emit sizeHintChanged(QModelIndex());
}

int KundliListDelegate::rowHeight(bool withNotes) const
{
    return m_rowHeights[withNotes ? 1 : 0];
}

int KundliListDelegate::measuredRowHeight(bool withNotes) const
{
    int texts = QFontMetrics(m_nameFont).height() + LineGap + 2 * QFontMetrics(m_lineFont).height()
        + LineGap;
    if (withNotes) texts += LineGap + QFontMetrics(m_notesFont).height();
    return qMax(AvatarSize, texts) + 2 * InsetY + 2 + Gap;
}

QRect KundliListDelegate::cardRect(const QRect& cell) const
{
    // Columns share the gap between them; the outer edges line up with the
    // blocks above the list.
    const int column = m_cellWidth > 0 ? (cell.x() + m_cellWidth / 2) / m_cellWidth : 0;
    const int columns = m_columns;
    const int left = column > 0 ? Gap / 2 : 0;
    const int right = column + 1 < columns ? Gap - Gap / 2 : 0;
    return cell.adjusted(left, 0, -right, -Gap);
}

QRect KundliListDelegate::overflowRect(const QRect& cell) const
{
    const QRect card = cardRect(cell);
    if (m_view->layoutDirection() == Qt::RightToLeft)
        return QRect(card.left() + InsetRight, card.center().y() - OverflowSize / 2, OverflowSize,
            OverflowSize);
    return QRect(card.right() - InsetRight - OverflowSize + 1, card.center().y() - OverflowSize / 2,
        OverflowSize, OverflowSize);
}

QSize KundliListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Asked for every row at each layout: read the entry, not a QVariant.
    const auto* model = qobject_cast<const KundliListModel*>(index.model());
    const bool notes = model != nullptr
        ? model->entryAt(index.row()).hasNotes()
        : !index.data(KundliListModel::NotesRole).toString().isEmpty();
    return QSize(m_cellWidth, rowHeight(notes));
}

QRect KundliListDelegate::innerRect(const QRect& card)
{
    return card.adjusted(InsetLeft + 1, InsetY + 1, -InsetRight - 1, -InsetY - 1);
}

QRect KundliListDelegate::fromLeading(
    const QRect& inner, int x, int width, Qt::LayoutDirection direction)
{
    // x counted from the leading edge of inner.
    return direction == Qt::RightToLeft
        ? QRect(inner.right() - x - width + 1, inner.top(), width, inner.height())
        : QRect(inner.left() + x, inner.top(), width, inner.height());
}

QRect KundliListDelegate::avatarRect(const QRect& card, Qt::LayoutDirection direction)
{
    const QRect inner = innerRect(card);
    const QRect column = fromLeading(inner, AccentWidth + Spacing, AvatarSize, direction);
    return QRect(column.left(), inner.center().y() - AvatarSize / 2 + 1, AvatarSize, AvatarSize);
}

void KundliListDelegate::paintCard(QPainter& painter, const QRect& cell, bool hovered,
    Qt::LayoutDirection direction, const app::AppColors& colors) const
{
    const QRect card = cardRect(cell);
    const QColor saffron(app::BrandColor::Saffron);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    // A soft shadow kept inside the cell, so painting one row never leaves
    // marks on its neighbours.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 10));
    painter.drawRoundedRect(box.translated(0, ShadowRoom), Radius, Radius);
    painter.setBrush(colors.surface);
    painter.setPen(QPen(hovered ? mix(colors.border, saffron, 0.35) : colors.border, 1.0));
    painter.drawRoundedRect(box, Radius, Radius);

    const QRect accent = fromLeading(innerRect(card), 0, AccentWidth, direction);
    painter.setPen(Qt::NoPen);
    painter.setBrush(saffron);
    painter.drawRoundedRect(QRectF(accent), 2, 2);
    painter.setBrush(app::withOpacity(app::BrandColor::LightSaffron, 0.22));
    painter.drawEllipse(avatarRect(card, direction));
    paintIcon(painter, QRectF(overflowRect(cell)).adjusted(5, 5, -5, -5), Icons::moreVert,
        colors.textSecondary);
}

const QPixmap& KundliListDelegate::cardPixmap(const QRect& cell, qreal pixelRatio, bool hovered,
    Qt::LayoutDirection direction, const app::AppColors& colors) const
{
    // Every card of one size, column and state looks the same but for its
    // texts: it is painted once and copied for each row in sight.
    const QRect card = cardRect(cell);
    CardKey key { cell.size(), card.translated(-cell.topLeft()), pixelRatio, hovered, direction,
        colors.surface.rgba(), colors.border.rgba(), colors.textSecondary.rgba() };
    for (const auto& [cached, pixmap] : m_cards)
        if (cached == key) return pixmap;
    // Two columns, two heights, hovered or not: eight in one layout. An older
    // size or theme goes first.
    if (m_cards.size() >= 8) m_cards.erase(m_cards.begin());
    QPixmap pixmap(cell.size() * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.translate(-cell.topLeft());
    paintCard(painter, cell, hovered, direction, colors);
    painter.end();
    m_cards.emplace_back(key, std::move(pixmap));
    return m_cards.back().second;
}

void KundliListDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const app::AppColors colors = appColorsOf(m_view);
    const Qt::LayoutDirection direction = option.direction;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
    const QRect card = cardRect(option.rect);
    const QColor saffron(app::BrandColor::Saffron);

    painter->save();
    painter->drawPixmap(option.rect.topLeft(),
        cardPixmap(
            option.rect, painter->device()->devicePixelRatioF(), hovered, direction, colors));
    painter->setRenderHint(QPainter::Antialiasing);
    if (focused) {
        painter->setPen(QPen(saffron, 2.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
    }

    painter->setFont(m_avatarFont);
    painter->setPen(saffron);
    painter->drawText(avatarRect(card, direction), Qt::AlignCenter,
        index.data(KundliListModel::InitialRole).toString());

    const QRect inner = innerRect(card);
    const int textsX = AccentWidth + Spacing + AvatarSize + Spacing;
    const int textsWidth = inner.width() - textsX - OverflowSize - Spacing / 2;
    const QString notes = index.data(KundliListModel::NotesRole).toString();
    const QFontMetrics nameMetrics(m_nameFont);
    const QFontMetrics lineMetrics(m_lineFont);
    const QFontMetrics notesMetrics(m_notesFont);
    int textsHeight = nameMetrics.height() + 2 * (LineGap + lineMetrics.height());
    if (!notes.isEmpty()) textsHeight += LineGap + notesMetrics.height();
    const QRect column = fromLeading(inner, textsX, qMax(0, textsWidth), direction);
    int y = inner.center().y() - textsHeight / 2 + 1;
    auto line = [&](int height) {
        const QRect rect(column.left(), y, column.width(), height);
        y += height + LineGap;
        return rect;
    };
    m_lines.draw(*painter, line(nameMetrics.height()), m_nameFont,
        index.data(Qt::DisplayRole).toString(), colors.textPrimary, direction);
    m_lines.draw(*painter, line(lineMetrics.height()), m_lineFont,
        index.data(KundliListModel::WhenRole).toString(), colors.textSecondary, direction);
    m_lines.draw(*painter, line(lineMetrics.height()), m_lineFont,
        index.data(KundliListModel::PlaceRole).toString(), colors.textSecondary, direction);
    if (!notes.isEmpty())
        m_lines.draw(*painter, line(notesMetrics.height()), m_notesFont, notes,
            colors.textSecondary, direction);
    painter->restore();
}

KundliListView::KundliListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new KundliListDelegate(this))
{
    setItemDelegate(m_delegate);
    setObjectName(QStringLiteral("kundliList"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // The rows in sight are laid out at once, the rest in batches while the
    // list is idle: showing ten thousand does not wait for the last.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Saved kundlis"));
    verticalScrollBar()->setSingleStep(24);
    new LongPressWatcher(viewport(), [this](const QPoint& globalPos) {
        const QModelIndex index = indexAt(viewport()->mapFromGlobal(globalPos));
        if (!index.isValid()) return false;
        emit menuRequested(index.row(), globalPos);
        return true;
    });
}

void KundliListView::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    updateCellWidth();
}

void KundliListView::setSpaceBelowRows(int pixels)
{
    m_spaceBelow = pixels;
    updateGeometries();
}

void KundliListView::updateCellWidth()
{
    // The width QListView wraps its rows at: the largest viewport less the
    // style's scroll bar extent, kept whether or not the bar shows. Cells
    // that fit it never wrap to fewer columns.
    const int extent
        = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int bounds = maximumViewportSize().width() - extent - 1;
    const int width = qMax(120, bounds / m_columns);
    if (width == m_delegate->cellWidth() && m_columns == m_delegate->columns()) return;
    // The rows are laid out once for the new width: at once when the view
    // is on screen, else when it shows. The delegate's sizeHintChanged would
    // have them laid out again on the next turn of the event loop, after the
    // show had laid them out and painted them, and painted once more.
    {
        const QSignalBlocker quiet(m_delegate);
        m_delegate->setCellWidth(width, m_columns);
    }
    scheduleDelayedItemsLayout();
    if (isVisible()) executeDelayedItemsLayout();
}

void KundliListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    updateCellWidth();
}

void KundliListView::updateGeometries()
{
    QListView::updateGeometries();
    if (m_spaceBelow <= 0 || model() == nullptr || model()->rowCount() == 0) return;
    const int needed = contentsSize().height() + m_spaceBelow - viewport()->height();
    if (needed > verticalScrollBar()->maximum()) verticalScrollBar()->setMaximum(needed);
}

void KundliListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    QListView::mousePressEvent(event);
}

void KundliListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const int pressed = m_pressedRow;
    m_pressedRow = -1;
    if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != pressed) return;
    const QRect more = m_delegate->overflowRect(visualRect(index));
    if (more.contains(pos))
        emit overflowRequested(
            index.row(), QRect(viewport()->mapToGlobal(more.topLeft()), more.size()));
    else
        emit openRequested(index.row());
}

void KundliListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit openRequested(current.row());
            event->accept();
            return;
        case Qt::Key_Menu:
            emit menuRequested(
                current.row(), viewport()->mapToGlobal(visualRect(current).center()));
            event->accept();
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void KundliListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos()); // viewport coordinates
    if (!index.isValid()) {
        event->ignore(); // the list's own menu, from the card around it
        return;
    }
    emit menuRequested(index.row(), event->globalPos());
    event->accept();
}

} // namespace velari::screens

#include "moc_kundli_list_view.cpp"
