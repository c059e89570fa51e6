/*
 * Draws a row of joined segments of which one is selected. SegmentedButton makes the buttons,
 * tells each whether it ends the row, and keeps m_selected and the checked states together in
 * setSelectedIndex(). A click that changes the index also emits selectionChanged(); a call from
 * code does not. Each segment keeps its outline and label width between repaints and makes them
 * again only when the size, text or font they rest on changes.
 */
#include "screens/kit/controls/segmented_button.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/shaped_text.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace velari::screens {

namespace {

    class SegmentButton final : public QAbstractButton {
    public:
        SegmentButton(
            const Segment& segment, bool first, bool last, const QColor* fill, QWidget* parent)
            : QAbstractButton(parent)
            , m_segment(segment)
            , m_first(first)
            , m_last(last)
            , m_fill(fill)
        {
            setCheckable(true);
            setText(segment.label);
            setToolTip(segment.tooltip);
            setAccessibleName(segment.label);
            setCursor(Qt::PointingHandCursor);
            setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 13, QFont::Medium), font()));
            setFixedHeight(40);
            setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
            clickOnEnter(this);
        }

        QSize sizeHint() const override
        {
            // The 26 is the 18-pixel icon and a gap of 8, and must agree with paintEvent(). A
            // label 50 wide with an icon asks for 50 + 26 + 32 = 108 pixels.
            const int iconWidth = m_segment.icon ? 26 : 0;
            return QSize(textAdvance() + iconWidth + 32, 40);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const QPainterPath& path = outline();
            painter.setPen(QPen(QColor::fromRgb(app::BrandColor::Slate), 1.0));
            painter.setBrush(isChecked() ? *m_fill : QColor(Qt::white));
            painter.drawPath(path);
            if (hasFocus()) {
                // The ring follows the segment's own outline, rounded only at
                // the row's ends; clipped to the outline, half the pen shows.
                painter.save();
                painter.setPen(QPen(focusRingColor(), 2 * FocusRingWidth));
                painter.setBrush(Qt::NoBrush);
                painter.setClipPath(path);
                painter.drawPath(path);
                painter.restore();
            }
            const QColor color = QColor::fromRgb(app::BrandColor::Ink);
            const double contentWidth = textAdvance() + (m_segment.icon ? 26 : 0);
            // Centres icon and label as one block: at 108 wide with 76 of content, the icon starts
            // at 16 and the label at 42.
            double x = (width() - contentWidth) / 2.0;
            if (m_segment.icon) {
                paintIcon(
                    painter, QRectF(x, (height() - 18) / 2.0, 18, 18), *m_segment.icon, color);
                x += 26;
            }
            painter.setPen(color);
            m_shapedText.draw(painter, QRectF(x, 0, width() - x, height()),
                Qt::AlignVCenter | Qt::AlignLeft, text());
        }

    private:
        // The segment's outline, rounded only at the outer ends of the row;
        // made again when the size changes.
        const QPainterPath& outline()
        {
            // The stored size starts out invalid, so the first paint builds the path. A segment's
            // place in the row is fixed, which leaves the size as the only thing to compare.
            if (m_outlineSize == size()) return m_outline;
            m_outlineSize = size();
            // The half-pixel inset lays the 1-pixel border on whole pixels. A segment that is not
            // the last puts its right edge half a pixel outside itself, at 100.5 for a width of
            // 100, so the line between two neighbours is drawn once, by the left edge of the next.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, m_last ? -0.5 : 0.5, -0.5);
            const double r = box.height() / 2;
            QPainterPath path;
            // An end segment gets all its corners rounded first, then a rectangle squares off the
            // inner end. The winding rule keeps the overlap filled, where the default odd-even
            // rule would cut a hole, and simplified() merges the shapes so that no inner edges are
            // stroked.
            path.setFillRule(Qt::WindingFill);
            path.addRoundedRect(box, m_first || m_last ? r : 0, m_first || m_last ? r : 0);
            if (!m_first) path.addRect(QRectF(box.left(), box.top(), r, box.height()));
            if (!m_last) path.addRect(QRectF(box.right() - r, box.top(), r, box.height()));
            m_outline = path.simplified();
            return m_outline;
        }

        // The label's advance, measured again when the label or font changes.
        int textAdvance() const
        {
            if (m_advanceText != text() || m_advanceFont != font()) {
                m_advanceText = text();
                m_advanceFont = font();
                m_advance = QFontMetrics(font()).horizontalAdvance(text());
            }
            return m_advance;
        }

        Segment m_segment;
        bool m_first;
        bool m_last;
        // Points at the row's m_fill and is read at each paint, so it must stay valid as long as
        // the segment can be painted.
        const QColor* m_fill;
        QPainterPath m_outline;
        QSize m_outlineSize;
        // Mutable because the const sizeHint() measures through textAdvance() too.
        mutable QString m_advanceText;
        mutable QFont m_advanceFont;
        mutable int m_advance = 0;
        KeptShapedText m_shapedText;
    };

} // namespace

SegmentedButton::SegmentedButton(std::vector<Segment> segments, int selected, QWidget* parent)
    : QWidget(parent)
    , m_fill(app::withOpacity(app::BrandColor::LightSaffron, 0.35))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // A single segment is both first and last, and so is rounded at both ends.
        auto* button
            = new SegmentButton(segments[i], i == 0, i + 1 == segments.size(), &m_fill, this);
        m_buttons.push_back(button);
        row->addWidget(button);
        const int index = static_cast<int>(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            // Compared before setSelectedIndex() overwrites m_selected. A click on the selected
            // segment unchecks it by itself, so the call below is needed even when nothing
            // changed.
            const bool changed = index != m_selected;
            setSelectedIndex(index);
            if (changed) emit selectionChanged(index);
        });
    }
    // The row stays at the size its segments ask for, even where the layout around it has room to
    // spare.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Has to follow the loop, since the range check counts the buttons; an index out of range
    // leaves no segment checked.
    setSelectedIndex(selected);
}

void SegmentedButton::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    m_selected = index;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(static_cast<int>(i) == index);
}

void SegmentedButton::setSelectedFill(const QColor& fill)
{
    m_fill = fill;
    update();
    // The segments see the new colour through their pointer, so a repaint is enough.
    for (QAbstractButton* button : m_buttons)
        button->update();
}

// Returns null for an index out of range.
QAbstractButton* SegmentedButton::segmentButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_buttons.size())
        ? m_buttons[static_cast<std::size_t>(index)]
        : nullptr;
}

} // namespace velari::screens

#include "moc_segmented_button.cpp"
