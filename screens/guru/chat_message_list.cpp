/*
 * Shows a conversation as a scrolling list of bubbles and section cards. The view passes messages
 * to its model, which reports just the rows that changed; the delegate turns a message into a
 * stack of blocks and uses the same blocks for row height and for painting. These layouts are
 * cached by message id, since wrapping text is the costly part. While the last message is pending,
 * the view's timer repaints its row and the delegate reads the view's elapsed clock to animate the
 * dots.
 */
#include "screens/guru/chat_message_list.h"

#include "app/theme/app_colors.h"
#include "screens/guru/guru_message_text.h"
#include "screens/kit/controls/pulsing_dot.h"
#include "screens/kit/theme/apply_theme.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr int ItemGap = 6; // above and below each message
    constexpr int BlockGap = 6;
    constexpr int Side = 4;
    constexpr int PadX = 12;
    constexpr int PadY = 8;
    constexpr int HeaderHeight = 24;
    constexpr int Dot = 6;
    constexpr double Radius = 14.0;
    constexpr double SpeakerRadius = 4.0;

    // Traces the outline clockwise from the top left; each corner is a quadratic curve with the
    // rectangle's own corner as its control point.
    QPainterPath bubblePath(const QRectF& r, bool user)
    {
        // Rounded by 14 except the lower corner on the speaker's side.
        const double bl = user ? Radius : SpeakerRadius;
        const double br = user ? SpeakerRadius : Radius;
        QPainterPath path;
        path.moveTo(r.left() + Radius, r.top());
        path.lineTo(r.right() - Radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + Radius));
        path.lineTo(r.right(), r.bottom() - br);
        path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
        path.lineTo(r.left() + bl, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
        path.lineTo(r.left(), r.top() + Radius);
        path.quadTo(r.topLeft(), QPointF(r.left() + Radius, r.top()));
        path.closeSubpath();
        return path;
    }

    // The shadow is the same shape in faint black, shifted down by 1.5. It must be painted before
    // the bubble's fill, which covers all but the lower rim.
    void paintSoftShadow(QPainter& painter, const QPainterPath& path)
    {
        painter.save();
        painter.translate(0, 1.5);
        painter.fillPath(path, QColor(0, 0, 0, 18));
        painter.restore();
    }

    // Laid out once per message and width, as QPainter::drawText(rect,
    // Qt::TextWordWrap, text) lays it out on every call: the same line breaks,
    // leading and line positions, so a cached paragraph draws the same pixels.
    std::shared_ptr<const QTextLayout> wrappedText(
        const QFont& font, const QString& text, int width)
    {
        QString shown = text;
        // QTextLayout does not break lines at a newline character, but does at a line separator.
        // One character replaces one, so the text keeps its length.
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_shared<QTextLayout>(shown, font);
        // Keeps the shaped glyphs after the layout ends, so that repeated draws need not shape the
        // text again.
        layout->setCacheEnabled(true);
        const qreal leading = QFontMetricsF(font).leading();
        const qreal lineWidth = std::max(width, 1);
        // Starting at minus the leading puts the first line at 0 and the leading only between
        // lines: with leading 2 and line height 16, the lines start at 0, 18 and 36.
        qreal height = -leading;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(lineWidth);
            height += leading;
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        return layout;
    }

    // The width is that of the widest line as set, not the wrapping width, so short text gets a
    // narrow bubble. The lines run downwards, so the last one gives the height. Fractions round
    // outwards: 100.2 becomes 101, and nothing is cut off.
    QSize sizeOf(const QTextLayout& layout)
    {
        qreal width = 0;
        qreal bottom = 0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            width = std::max(width, line.naturalTextWidth());
            bottom = line.y() + line.height();
        }
        return QRectF(0, 0, width, bottom).toAlignedRect().size();
    }

    QFont boldOf(QFont font)
    {
        font.setBold(true);
        return font;
    }

    // The theme may size fonts in pixels, which leaves no point size to scale.
    void scaleFont(QFont& font, double factor)
    {
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * factor);
        } else if (font.pixelSize() > 0) {
            // Rounds to the nearest pixel and stays at 1 or more, as a pixel size must be
            // positive: 13 times 0.85 is 11.05, which gives 11.
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor + 0.5)));
        }
    }

    // Sizing and painting both take the viewport's width, so they agree on one cached layout
    // whatever rectangle the option carries. The rectangle serves only when the option's widget is
    // not an item view.
    int listWidthOf(const QStyleOptionViewItem& option)
    {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            return view->viewport()->width();
        return option.rect.width();
    }

    int windowWidthOf(const QStyleOptionViewItem& option)
    {
        return option.widget != nullptr ? option.widget->window()->width() : option.rect.width();
    }

} // namespace

// Updates in place as long as the old ids are a prefix of the new ones, which is the case when an
// answer changes or arrives. Going from a, b to a, b, c reports row 1 only if b differs, then
// inserts row 2. A shorter, reordered or replaced list resets the model.
void ChatMessageModel::setMessages(const std::vector<assistant::ChatMessage>& messages)
{
    const std::size_t old = m_messages.size();
    // The size test has to come first: std::equal reads as many new messages as there are old
    // ones.
    const bool samePrefix = messages.size() >= old
        && std::equal(m_messages.begin(), m_messages.end(), messages.begin(),
            [](const auto& a, const auto& b) { return a.id == b.id; });
    if (!samePrefix) {
        beginResetModel();
        m_messages = messages;
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < old; ++i) {
        if (m_messages[i] == messages[i]) continue;
        m_messages[i] = messages[i];
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
    if (messages.size() > old) {
        // The last row is inclusive: growing from 2 to 4 messages inserts rows 2 to 3. The vector
        // may change only between the begin and end calls.
        beginInsertRows({}, static_cast<int>(old), static_cast<int>(messages.size()) - 1);
        m_messages.insert(
            m_messages.end(), messages.begin() + static_cast<std::ptrdiff_t>(old), messages.end());
        endInsertRows();
    }
}

// The row must exist, as at throws otherwise. The reference points into the model's vector and
// should not be kept across setMessages.
const assistant::ChatMessage& ChatMessageModel::message(int row) const
{
    return m_messages.at(static_cast<std::size_t>(row));
}

int ChatMessageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

QVariant ChatMessageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const assistant::ChatMessage& m = message(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(m.text);
    // Hands out the address of the stored message instead of a copy. It holds until the next
    // setMessages, so the delegate fetches it afresh for each size and each paint.
    if (role == MessageRole) return QVariant::fromValue(static_cast<const void*>(&m));
    return {};
}

// One painted piece of a message. The rectangle is relative to the row's top left corner, and text
// holds the time in a header. Header and typing blocks have no text layouts, so paint must not
// draw any for them.
struct ChatMessageDelegate::Block {
    enum Kind { header, bubble, typing, section } kind = bubble;
    QRect rect;
    QString text;
    QString heading;
    bool user = false;
    // The wrapped paragraphs of a bubble (text) or a section (heading, body).
    std::shared_ptr<const QTextLayout> textLayout;
    std::shared_ptr<const QTextLayout> headingLayout;
    int headingHeight = 0;
};

// The blocks of one message, kept with the width, text, pending state and timestamp they were made
// from; layoutOf compares these to decide whether the entry can be used again.
struct ChatMessageDelegate::Layout {
    int width = 0;
    std::string text;
    bool pending = false;
    engine::Instant timestamp {};
    QString time;
    std::vector<Block> blocks;
    int painted = 0;
    int height = 0;
};

ChatMessageDelegate::ChatMessageDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// The formatted time is stored in the cached layouts, so a change of format has to drop them all.
// An unchanged value returns early and keeps the cache.
void ChatMessageDelegate::setUse24HourTime(bool use24HourTime)
{
    if (m_use24HourTime == use24HourTime) return;
    m_use24HourTime = use24HourTime;
    m_layouts.clear();
}

// Sets the clock that message times are read on, which is also part of the cached layouts. It is
// separate from m_clock, the elapsed timer behind the typing dots.
void ChatMessageDelegate::setClock(const app::ZoneClock& clock)
{
    if (m_placeClock == clock) return;
    m_placeClock = clock;
    m_layouts.clear();
}

QString ChatMessageDelegate::timeText(
    const engine::Instant& timestamp, const app::ZoneClock& clock, bool use24HourTime)
{
    // On the chat's place's clock, never the computer's zone.
    const engine::CivilDateTime wall = clock.wallClock(timestamp);
    // A fixed locale keeps the digits and the AM/PM mark the same on every computer: five past two
    // in the afternoon reads "14:05" or "2:05 PM".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QTime(wall.hour, wall.minute, wall.second),
            use24HourTime ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
}

// Returns the cached blocks of a message or builds them from top to bottom, with y as the running
// edge of the next block. The reference stays good until this message is laid out anew or the
// cache is cleared.
const ChatMessageDelegate::Layout& ChatMessageDelegate::layoutOf(
    const QStyleOptionViewItem& option, const assistant::ChatMessage& message) const
{
    const int width = listWidthOf(option);
    const int window = windowWidthOf(option);
    // On first sight this creates an empty slot, which the test below treats as a miss; the
    // finished layout is stored through the same reference at the end.
    auto& cached = m_layouts[QString::fromStdString(message.id)];
    // The list lays out every row on each change; the time is formatted only
    // for a new layout, as reading a zone's rules costs time.
    if (cached && cached->width == width && cached->text == message.text
        && cached->pending == message.pending && cached->height > 0
        && cached->timestamp == message.timestamp)
        return *cached;
    auto layout = std::make_shared<Layout>();
    layout->width = width;
    layout->text = message.text;
    layout->pending = message.pending;
    layout->timestamp = message.timestamp;
    layout->time = timeText(message.timestamp, m_placeClock, m_use24HourTime);
    const int available = std::max(width - 2 * Side, 40);
    // Bubbles take up to 82 % of the window, but no more than the list has room for: in a window
    // of 1000 with a list of 400, the limit is 392, not 820.
    const int bubbleMax = std::min(static_cast<int>(window * 0.82), available);
    const int messageMax = messageWidth(option);
    const QString text = QString::fromStdString(message.text);
    int y = ItemGap;
    auto addBubble = [&](const QString& body, bool user) {
        // Wraps at the widest allowed text width, then shrinks the bubble to its longest line. The
        // user's bubbles are placed from the right edge: 100 wide in a list of 400, x is 400 - 4 -
        // 100 = 296.
        auto wrapped = wrappedText(option.font, body, bubbleMax - 2 * PadX);
        const QSize size = sizeOf(*wrapped);
        const int w = std::min(size.width() + 2 * PadX, bubbleMax);
        const int x = user ? width - Side - w : Side;
        Block block { Block::bubble, QRect(x, y, w, size.height() + 2 * PadY), body, {}, user };
        block.textLayout = std::move(wrapped);
        layout->blocks.push_back(std::move(block));
        y += size.height() + 2 * PadY + BlockGap;
    };
    if (message.isUser) {
        addBubble(text, true);
    } else {
        // The header is as wide as the message area, so the time, drawn at its right end, lines up
        // with the edge of the section cards.
        layout->blocks.push_back(
            { Block::header, QRect(Side, y, messageMax, HeaderHeight), layout->time, {}, false });
        y += HeaderHeight + BlockGap;
        if (message.pending) {
            // A pending message shows dots in place of its text. Three dots with gaps one dot wide
            // take five dot widths, so the bubble is 24 + 30 = 54 wide.
            layout->blocks.push_back({ Block::typing,
                QRect(Side, y, 2 * PadX + 5 * Dot, 2 * PadY + Dot + 8), {}, {}, false });
            y += 2 * PadY + Dot + 8 + BlockGap;
        } else {
            const GuruMessageText split = splitGuruMessage(text);
            if (!split.preamble.isEmpty()) addBubble(split.preamble, false);
            const QFont bold = boldOf(option.font);
            for (const GuruMessageSection& section : split.sections) {
                const int inner = messageMax - 2 * PadX;
                auto heading = wrappedText(bold, section.heading, inner);
                auto body = wrappedText(option.font, section.body, inner);
                const int headingHeight = sizeOf(*heading).height();
                // A heading of 18 and a body of 40 give 18 + 4 + 40 + 16 = 78. The gap of 4 is
                // repeated in paint and must match there.
                const int h = headingHeight + 4 + sizeOf(*body).height() + 2 * PadY;
                Block block { Block::section, QRect(Side, y, messageMax, h), section.body,
                    section.heading, false };
                block.textLayout = std::move(body);
                block.headingLayout = std::move(heading);
                block.headingHeight = headingHeight;
                layout->blocks.push_back(std::move(block));
                y += h + BlockGap;
            }
        }
    }
    // The last block has already added a BlockGap below itself, which is exchanged for the ItemGap
    // that closes the row. A single user bubble 30 high gives 6 + 30 + 6 = 42.
    layout->painted = y - BlockGap + ItemGap;
    layout->height = layout->painted;
    cached = layout;
    return *cached;
}

// The width shared by the header, the section cards and whatever m_extrasHeight measures below
// them, so that all keep one right edge.
int ChatMessageDelegate::messageWidth(const QStyleOptionViewItem& option)
{
    const int available = std::max(listWidthOf(option) - 2 * Side, 40);
    return std::min(static_cast<int>(windowWidthOf(option) * 0.88), available);
}

// The height of the message's own blocks, without the extras that sizeHint adds below them.
int ChatMessageDelegate::paintedHeight(
    const QStyleOptionViewItem& option, const assistant::ChatMessage& message) const
{
    return layoutOf(option, message).painted;
}

QSize ChatMessageDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* message = static_cast<const assistant::ChatMessage*>(
        index.data(ChatMessageModel::MessageRole).value<const void*>());
    if (message == nullptr) return {};
    const Layout& layout = layoutOf(option, *message);
    // The cards below the text are measured each time: they may be placed
    // after the row was first laid out.
    const int extras = m_extrasHeight ? m_extrasHeight(*message, messageWidth(option)) : 0;
    // Extras add their height and one more gap: a layout of 102 with extras of 80 makes a row of
    // 188. Without extras no gap is added.
    return { layout.width, layout.height + (extras > 0 ? extras + ItemGap : 0) };
}

void ChatMessageDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class finds the same rectangle by laying out the row's whole
    // text, for every row widget on every layout of the list: with a long
    // conversation that costs more than the rest of an answer's arrival.
    static_cast<void>(index);
    editor->setGeometry(option.rect);
}

void ChatMessageDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* message = static_cast<const assistant::ChatMessage*>(
        index.data(ChatMessageModel::MessageRole).value<const void*>());
    if (message == nullptr) return;
    // The same layout sizeHint used, so what is drawn fits the row's height. The translation below
    // turns the blocks' relative rectangles into positions in the list.
    const Layout& layout = layoutOf(option, *message);
    const app::AppColors colors = appColorsOf(option.widget);
    const QColor accent = QColor::fromRgb(app::BrandColor::Saffron);
    QColor surface = colors.surface;
    surface.setAlphaF(0.95f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(option.rect.topLeft());
    for (const Block& block : layout.blocks) {
        const QRectF r = QRectF(block.rect);
        switch (block.kind) {
        case Block::header: {
            const QRectF badge(r.left(), r.top() + 2, 20, 20);
            painter->setPen(Qt::NoPen);
            painter->setBrush(app::withOpacity(app::BrandColor::Saffron, 0.15));
            painter->drawEllipse(badge);
            QFont bold = boldOf(option.font);
            scaleFont(bold, 0.9);
            painter->setFont(bold);
            painter->setPen(accent);
            painter->drawText(badge, Qt::AlignCenter, QStringLiteral("G"));
            painter->setPen(colors.textPrimary);
            // The name starts after the badge of 20 and a gap of 6.
            painter->drawText(r.adjusted(26, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Velari Guru"));
            QFont small = option.font;
            scaleFont(small, 0.85);
            painter->setFont(small);
            painter->setPen(colors.textSecondary);
            painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, block.text);
            break;
        }
        case Block::bubble:
        case Block::typing: {
            const QPainterPath path = bubblePath(r, block.user);
            paintSoftShadow(*painter, path);
            const QColor fill
                = block.user ? app::withOpacity(app::BrandColor::Saffron, 0.92) : surface;
            painter->fillPath(path, fill);
            const QColor ink = block.user ? QColor(Qt::white) : colors.textPrimary;
            if (block.kind == Block::typing) {
                // Without a running clock the elapsed time is 0, and the dots are drawn at rest.
                const qint64 elapsed
                    = m_clock != nullptr && m_clock->isValid() ? m_clock->elapsed() : 0;
                painter->setPen(Qt::NoPen);
                for (int i = 0; i < 3; ++i) {
                    // Each dot runs 120 ms apart from the one before, so the pulse travels along
                    // the row.
                    painter->setOpacity(pulsingDotOpacity(elapsed, i * 120));
                    painter->setBrush(ink);
                    painter->drawEllipse(QRectF(
                        r.left() + PadX + i * 2 * Dot, r.center().y() - Dot / 2.0, Dot, Dot));
                }
                // The painter goes on to later blocks, which would otherwise be drawn with the
                // last dot's opacity.
                painter->setOpacity(1.0);
            } else {
                // The layout carries its own font but takes its colour from the painter's pen, so
                // the pen has to be set before drawing.
                painter->setPen(ink);
                block.textLayout->draw(painter, r.topLeft() + QPointF(PadX, PadY));
            }
            break;
        }
        case Block::section: {
            QPainterPath path;
            path.addRoundedRect(r, 12, 12);
            paintSoftShadow(*painter, path);
            painter->fillPath(path, colors.surface);
            const QPointF inner = r.topLeft() + QPointF(PadX, PadY);
            painter->setPen(accent);
            block.headingLayout->draw(painter, inner);
            painter->setPen(colors.textPrimary);
            block.textLayout->draw(painter, inner + QPointF(0, block.headingHeight + 4));
            break;
        }
        }
    }
    painter->restore();
}

ChatMessageView::ChatMessageView(QWidget* parent)
    : QListView(parent)
    , m_model(new ChatMessageModel(this))
    , m_delegate(new ChatMessageDelegate(this))
    , m_typing(new QTimer(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The delegate reads the view's own clock through this pointer, so restarting it in
    // followTyping restarts the dots' pulse.
    m_delegate->setTypingClock(&m_clock);
    // Rows can be taller than the window, so scrolling by whole rows would jump; scrollToEnd also
    // relies on bar values being pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setAccessibleName(QStringLiteral("Conversation"));
    // About 30 frames a second, and only while an answer is pending.
    m_typing->setInterval(33);
    connect(m_typing, &QTimer::timeout, this, [this] {
        // Only the pending row repaints.
        const int last = m_model->rowCount() - 1;
        if (last >= 0) viewport()->update(visualRect(m_model->index(last)));
    });
}

void ChatMessageView::setMessages(const std::vector<assistant::ChatMessage>& messages)
{
    m_model->setMessages(messages);
    // Must follow the model's update, as it looks at the model's last message.
    followTyping();
}

void ChatMessageView::followTyping()
{
    const auto& messages = m_model->messages();
    const bool pending = !messages.empty() && messages.back().pending;
    // The clock starts only when the timer was idle. Further updates during the same wait leave it
    // running, so the pulse does not jump back.
    if (pending && !m_typing->isActive()) {
        m_clock.start();
        m_typing->start();
    } else if (!pending) {
        m_typing->stop();
    }
}

void ChatMessageView::scrollToEnd()
{
    QScrollBar* bar = verticalScrollBar();
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(250);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation->setEasingCurve(curve);
    animation->setStartValue(bar->value());
    // The target is fixed when the animation starts, but rows may still grow while it runs. The
    // finished handler therefore reads the maximum again: if it rose from 500 to 620, the bar
    // glides to 500 and then moves to 620.
    animation->setEndValue(bar->maximum());
    connect(animation, &QVariantAnimation::valueChanged, bar,
        [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    connect(animation, &QVariantAnimation::finished, bar, [bar] { bar->setValue(bar->maximum()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// An option for measuring rows outside the list's own layout and painting. The widget must be set,
// as the delegate takes both list and window width from it.
QStyleOptionViewItem ChatMessageView::itemOption() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.widget = this;
    return option;
}

void ChatMessageView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // Text wraps anew at another width, so row heights change too. The relayout is deferred, which
    // lets several resizes in a row share one pass.
    scheduleDelayedItemsLayout();
}

} // namespace velari::screens

#include "moc_chat_message_list.cpp"
