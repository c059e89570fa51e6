/*
 * Turns dasha periods into display rows and shows them as a list of painted cards. dashaRows works
 * out texts, tags and progress once, the model holds the result, and the delegate paints from it,
 * so painting does no date work beyond what the rows carry. The view is as tall as its rows and
 * leaves scrolling to the page around it. A change of level can be animated: the view keeps a
 * picture of the old rows and one progress value, which the delegate reads back to fade and slide
 * the new rows in. Clicks, keys and context menus leave the view as signals carrying a row number.
 */
#include "screens/chart/dasha/dasha_period_list.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/layout/page_scroll.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace velari::screens {

namespace {

    // The row's pill: the level below and a chevron, right-aligned.
    void paintPill(QPainter& p, const QRectF& card, engine::DashaLevel level, const QFont& base)
    {
        const DashaLevelStyle style = dashaLevelStyle(level);
        const QFont font = app::fontOf(app::bodyTextStyle(std::nullopt, 12, QFont::DemiBold), base);
        const QString text = app::toQString(dashaLevelName(level));
        // The 36 pixels are 12 before the text, 22 for the chevron and 2 to spare. A text 60 wide
        // gives a pill of 96, and the text rectangle below keeps 62.
        const double width = QFontMetricsF(font).horizontalAdvance(text) + 36;
        const QRectF pill(card.right() - 16 - width, card.center().y() - 14, width, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(style.tint));
        p.drawRoundedRect(pill, 14, 14);
        p.setFont(font);
        p.setPen(smallTextShade(
            QColor::fromRgb(style.accent), flattenedOver(QColor::fromRgb(style.tint))));
        p.drawText(pill.adjusted(12, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        paintIcon(p, QRectF(pill.right() - 22, pill.top() + 5, 18, 18), Icons::chevronRight,
            QColor::fromRgb(style.accent));
    }

} // namespace

std::vector<DashaRowData> dashaRows(const std::vector<engine::DashaPeriod>& periods,
    const std::vector<engine::DashaPeriod>& running, const engine::CivilDateTime& now,
    const engine::CivilDateTime& birth, bool use24HourTime, engine::InterpretationLocale locale)
{
    std::vector<DashaRowData> rows;
    rows.reserve(periods.size());
    for (const engine::DashaPeriod& period : periods) {
        DashaRowData row;
        row.period = period;
        row.name = engine::dashaLordName(period.lord, locale);
        row.containsNow = engine::dashaPeriodContains(period, now);
        // Matched by equality with a period of the running chain, while containsNow is tested
        // against the clock value given, so the two flags are set independently.
        row.inRunning = std::find(running.begin(), running.end(), period) != running.end();
        row.tag = dashaRowTag(period, now, birth);
        row.dates = dashaMomentText(period.start, period.level, use24HourTime) + " → "
            + dashaMomentText(period.end, period.level, use24HourTime);
        row.duration = dashaDurationText(period);
        row.badge = dashaBadgeText(row.name);
        // Zero outside the running period; the progress strip is painted only when containsNow is
        // set.
        row.elapsed = row.containsNow ? dashaElapsedFraction(period, now) : 0.0;
        // Empty when no level lies below, and the row then gets no pill.
        row.below = levelBelow(period.level);
        rows.push_back(std::move(row));
    }
    return rows;
}

void DashaPeriodModel::setRows(std::vector<DashaRowData> rows)
{
    // A reset drops the view's current index, so whoever replaces the rows has to set the current
    // row again for the keyboard to go on from it.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int DashaPeriodModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant DashaPeriodModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DashaRowData& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) return app::toQString(row.name);
    if (role == Qt::ToolTipRole) return app::toQString(row.dates);
    return {};
}

DashaPeriodDelegate::DashaPeriodDelegate(const DashaPeriodModel& model, DashaPeriodListView& view)
    : QStyledItemDelegate(&view)
    , m_model(model)
    , m_view(view)
{
}

QSize DashaPeriodDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The gap belongs to the row's own height, so rows touch each other and a click in the gap
    // still hits the row above it. rowsHeight counts on the same sum.
    return { option.rect.width(), RowHeight + RowGap };
}

void DashaPeriodDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Read straight from the model rather than through data(), which offers only the name and the
    // dates.
    const DashaRowData& row = m_model.rowAt(index.row());
    const DashaLevelStyle style = dashaLevelStyle(row.period.level);
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Opacity and shift hold for everything painted until the last restore, so the whole card
    // moves as one during a switch.
    p.setOpacity(m_view.revealOpacity());
    p.translate(m_view.revealOffset(), 0);

    // One pixel is kept free on each side so the outline is not cut off at the row's edge, and
    // RowGap is left empty underneath.
    const QRectF card = QRectF(option.rect).adjusted(1, 1, -1, -1 - RowGap);
    QPainterPath shape;
    shape.addRoundedRect(card, 20, 20);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    p.fillPath(shape, hovered ? QColor(0xFFFFFBF6) : QColor(Qt::white));
    // The order matters: a period that contains now is usually in the running chain too, and must
    // get the strong outline rather than the faint one.
    if (row.containsNow)
        p.strokePath(shape, QPen(QColor::fromRgb(style.accent), 1.5));
    else if (row.inRunning)
        p.strokePath(shape, QPen(app::withOpacity(style.accent, 0.35), 1));
    else
        p.strokePath(shape, QPen(QColor(0xFFF1E6DA), 1)); // the card's faint outline
    paintItemFocusRing(p, option, card, 20);

    if (row.containsNow) {
        // The elapsed part along the top edge, clipped to the card's corners.
        p.save();
        p.setClipPath(shape);
        const QRectF track(card.left(), card.top(), card.width(), 3);
        p.fillRect(track, QColor::fromRgb(style.tint));
        // With a card 400 wide and elapsed at 0.25, the accent covers the first 100 pixels of the
        // strip.
        p.fillRect(QRectF(track.left(), track.top(), track.width() * row.elapsed, 3),
            QColor::fromRgb(style.accent));
        p.restore();
    }

    // The badge.
    const QRectF badge(card.left() + 16, card.center().y() - 23, 46, 46);
    if (row.containsNow) {
        p.setBrush(app::withOpacity(style.accent, 0.20));
        p.setPen(QPen(QColor::fromRgb(style.accent), 2));
    } else {
        p.setBrush(QColor::fromRgb(style.tint));
        p.setPen(QPen(app::withOpacity(style.accent, 0.35), 1));
    }
    // The inset of one pixel keeps the 2-pixel pen inside the badge's square, since a pen is
    // centred on its outline.
    p.drawEllipse(badge.adjusted(1, 1, -1, -1));
    p.setPen(QColor::fromRgb(style.accent));
    p.setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 14, QFont::Bold), option.font));
    p.drawText(badge, Qt::AlignCenter, app::toQString(row.badge));

    // Lord and tag, dates, duration.
    const double textLeft = badge.right() + 14;
    const QFont lordFont
        = app::fontOf(app::bodyTextStyle(std::nullopt, 15, QFont::DemiBold), option.font);
    p.setFont(lordFont);
    p.setPen(QColor(0xFF1A1A2E));
    const QString lord = app::toQString(row.name);
    const QRectF lordRect(textLeft, card.top() + 12, card.width(), 22);
    p.drawText(lordRect, Qt::AlignLeft | Qt::AlignVCenter, lord);
    if (!row.tag.empty()) {
        // The colours hang on the tag's exact text, so a change to the wording in dashaRowTag has
        // to be made here as well.
        const bool now = row.tag == "Now";
        const QFont tagFont
            = app::fontOf(app::bodyTextStyle(std::nullopt, 11, QFont::DemiBold), option.font);
        const QString tag = app::toQString(row.tag);
        // Measured with the lord's font, not the tag's, because the tag starts 8 pixels after the
        // painted name.
        const double x = textLeft + QFontMetricsF(lordFont).horizontalAdvance(lord) + 8;
        const QRectF tagRect(
            x, lordRect.top() + 2, QFontMetricsF(tagFont).horizontalAdvance(tag) + 14, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(now ? 0xFFFFF0E0 : 0xFFFCE8E8));
        p.drawRoundedRect(tagRect, 9, 9);
        p.setFont(tagFont);
        p.setPen(QColor(now ? AccentText::Saffron : 0xFF7B1E1E)); // 11-pixel text
        p.drawText(tagRect, Qt::AlignCenter, tag);
    }
    p.setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 13), option.font));
    p.setPen(QColor(0xFF5C5C6F));
    p.drawText(QRectF(textLeft, lordRect.bottom() + 2, card.width(), 18),
        Qt::AlignLeft | Qt::AlignVCenter, app::toQString(row.dates));
    p.setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 12, QFont::Medium), option.font));
    p.setPen(QColor(0xFF7B1E1E));
    // Counted from the card's top, the name takes 12 to 34, the dates 36 to 54 and the duration 54
    // to 70.
    p.drawText(QRectF(textLeft, lordRect.bottom() + 20, card.width(), 16),
        Qt::AlignLeft | Qt::AlignVCenter, app::toQString(row.duration));

    if (row.below) paintPill(p, card, *row.below, option.font);
    p.restore();
}

DashaPeriodListView::DashaPeriodListView(QWidget* parent)
    : QListView(parent)
    , m_model(new DashaPeriodModel(this))
    , m_switch(new QVariantAnimation(this))
{
    setModel(m_model);
    setItemDelegate(new DashaPeriodDelegate(*m_model, *this));
    setFrameShape(QFrame::NoFrame);
    // Without selection the current index alone marks the keyboard's row, and the focus ring and
    // the opening keys work from it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page scrolls the rows: the view never scrolls inside it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed makes the layout take the height from sizeHint, which is the full height of the rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("QListView { background: transparent; }");

    m_switch->setStartValue(0.0);
    m_switch->setEndValue(1.0);
    m_switch->setDuration(SwitchMs);
    connect(m_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        viewport()->update();
    });
    // Emitted when the animation runs to its end, not when stop() cuts it short, so restarting a
    // switch does not throw away the picture just taken.
    connect(m_switch, &QVariantAnimation::finished, this, [this] {
        m_progress = 1.0;
        m_leaving = QPixmap();
        viewport()->update();
    });
}

void DashaPeriodListView::showRows(std::vector<DashaRowData> rows, bool animate)
{
    if (animate && isVisible()) {
        // Taken before the model changes, as afterwards the old rows are gone. If a switch is
        // still running, the picture holds the half-faded mix on screen, and the new switch goes
        // on from that.
        m_leaving = viewport()->grab();
        m_switch->stop();
        m_progress = 0.0;
        ++m_switches;
        m_model->setRows(std::move(rows));
        updateGeometry();
        m_switch->start();
        return;
    }
    // Hidden views skip the animation, yet the switch is still counted.
    if (animate) ++m_switches;
    m_model->setRows(std::move(rows));
    updateGeometry();
}

int DashaPeriodListView::rowsHeight() const
{
    const int frame = 2 * frameWidth();
    return frame
        + m_model->rowCount() * (DashaPeriodDelegate::RowHeight + DashaPeriodDelegate::RowGap);
}

QSize DashaPeriodListView::sizeHint() const
{
    return { QListView::sizeHint().width(), rowsHeight() };
}

QSize DashaPeriodListView::minimumSizeHint() const
{
    // Same height as the hint: with both scroll bars off, a squeezed view would hide its last
    // rows.
    return { QListView::minimumSizeHint().width(), rowsHeight() };
}

void DashaPeriodListView::setCurrentRowInPlace(int row)
{
    // setCurrentIndex calls currentChanged before it returns, so lowering the flag around this one
    // call is enough to keep the page still.
    m_revealCurrent = false;
    setCurrentIndex(m_model->index(row, 0));
    m_revealCurrent = true;
}

void DashaPeriodListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (m_revealCurrent) revealCurrentRow();
}

void DashaPeriodListView::revealCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) revealInPage(viewport(), visualRect(current), 8);
}

bool DashaPeriodListView::isSwitching() const
{
    return m_switch->state() == QAbstractAnimation::Running;
}

double DashaPeriodListView::revealOpacity() const
{
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_progress);
}

double DashaPeriodListView::revealOffset() const
{
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_progress);
    // Starts at 4 percent of the width and eases to zero. In a viewport 800 wide the shift is 32
    // pixels at first and 4 at half progress, where the curve gives 0.875.
    return (1.0 - eased) * 0.04 * viewport()->width();
}

void DashaPeriodListView::paintEvent(QPaintEvent* event)
{
    // The new rows go first, so the old picture fades out on top of them. At half progress it
    // still has an opacity of 0.875, because its curve starts slowly.
    QListView::paintEvent(event);
    if (m_leaving.isNull() || m_progress >= 1.0) return;
    QPainter painter(viewport());
    painter.setOpacity(1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(m_progress));
    painter.drawPixmap(0, 0, m_leaving);
}

void DashaPeriodListView::contextMenuEvent(QContextMenuEvent* event)
{
    // Forwarded from the viewport, in its coordinates.
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // Ignored, the event goes on to the parent widget, which may show a menu of its own.
        event->ignore();
        return;
    }
    emit rowMenuRequested(index.row(), event->globalPos());
    event->accept();
}

void DashaPeriodListView::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Space open the current row, as a click does.
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // The keypad's Enter carries KeypadModifier, so that one is masked out. With Ctrl, Shift or
    // Alt held the key falls through to QListView.
    if (opens && currentIndex().isValid()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        emit rowActivated(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void DashaPeriodListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // The row under the pointer at release counts. The signal comes last, so a receiver may
    // replace the rows without leaving a stale index in use here.
    if (index.isValid()) emit rowActivated(index.row());
}

} // namespace velari::screens

#include "moc_dasha_period_list.cpp"
