/*
 * Lays out the home cards and keeps their text lines from one redraw to the next. A fill runs from
 * beginLines through addLine and addLineWidget to endLines: the first resets the count m_filled,
 * the adders take or insert the entry at that place and advance it, and the last hides what was
 * not reached. m_entries and the layout m_lines run in parallel and have to change together. The
 * clamped labels cut their text to a number of lines and remember the results by width.
 */
#include "screens/home/dashboard/home_card.h"

#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent)
    , m_fullText(text)
    , m_maxLines(maxLines)
{
    // Shown as plain text, since the cut is measured on the raw characters and would be wrong for
    // markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setToolTip(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedLabel::setFullText(const QString& text)
{
    if (text == m_fullText) return;
    m_fullText = text;
    // Has to come before clampedFor, which would otherwise find the old text's cut under the same
    // width.
    forgetMeasures();
    setToolTip(text);
    setText(clampedFor(width()));
    updateGeometry();
}

void ClampedLabel::setMaxLines(int maxLines)
{
    if (maxLines == m_maxLines) return;
    m_maxLines = maxLines;
    forgetMeasures();
    setText(clampedFor(width()));
    updateGeometry();
}

void ClampedLabel::forgetMeasures()
{
    for (Measure& measure : m_measures)
        measure = Measure {};
    m_nextMeasure = 0;
}

void ClampedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetMeasures();
        setText(clampedFor(width()));
    }
}

QString ClampedLabel::clampedFor(int width) const
{
    if (m_maxLines <= 0 || width <= 0) return m_fullText;
    return measureFor(width).shown;
}

// Looks for a kept result by width alone, so a change of text, limit or font must call
// forgetMeasures. On a miss the slots are overwritten in turn; the returned reference is good
// until its slot comes round again.
const ClampedLabel::Measure& ClampedLabel::measureFor(int width) const
{
    for (const Measure& measure : m_measures)
        if (measure.width == width) return measure;
    Measure& measure = m_measures[m_nextMeasure];
    m_nextMeasure = (m_nextMeasure + 1) % KeptMeasures;
    measure.width = width;
    measure.shown = m_fullText;
    if (m_maxLines > 0 && width > 0) {
        QTextLayout layout(m_fullText, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        int lastStart = 0;
        bool more = false;
        // Lays out one line more than allowed to learn whether the text goes on. With a limit of
        // 2, a valid third line sets more, and lastStart is then the start of the second line.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines == m_maxLines) {
                more = true;
                break;
            }
            lastStart = line.textStart();
            ++lines;
        }
        layout.endLayout();
        if (more) {
            const QFontMetrics metrics(font());
            // Takes all the rest of the text, with line breaks turned into blanks, so elidedText
            // can fill the last line up to the width and end it with the ellipsis.
            const QString last = m_fullText.mid(lastStart).simplified();
            measure.shown
                = m_fullText.left(lastStart) + metrics.elidedText(last, Qt::ElideRight, width);
        }
    }
    const QFontMetrics metrics(font());
    // Measures the cut text, so the height fits what is shown. The 100000 is just ample room; the
    // result has the text's own height.
    measure.height = metrics
                         .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap,
                             measure.shown)
                         .height();
    return measure;
}

int ClampedLabel::heightForWidth(int width) const
{
    return measureFor(width).height;
}

QSize ClampedLabel::minimumSizeHint() const
{
    // Any width will do: the text wraps and is cut.
    return { 0, QFontMetrics(font()).height() };
}

void ClampedLabel::resizeEvent(QResizeEvent* event)
{
    const QString shown = clampedFor(event->size().width());
    if (shown != text()) setText(shown);
    QLabel::resizeEvent(event);
}

// Gives no value for a layout whose height does not depend on its width, and the callers then use
// the plain hint. The layout's hint leaves out the widget's own margins: 200 by 80 with margins of
// 16 gives 232 by 112.
std::optional<QSize> widthLendingSizeHint(const QWidget& widget)
{
    const QLayout* layout = widget.layout();
    if (layout == nullptr || !layout->hasHeightForWidth()) return std::nullopt;
    widget.ensurePolished();
    const QMargins margins = widget.contentsMargins();
    return layout->sizeHint()
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Uses isHidden and not isVisible, which is also false for a shown widget in a hidden parent.
void setShown(QWidget* widget, bool shown)
{
    if (widget->isHidden() == shown) widget->setVisible(shown);
}

HomeCard::HomeCard(
    Icon icon, const QColor& color, const QString& title, Lines lines, QWidget* parent)
    : QWidget(parent)
    , m_card(new WidthLending<AppCard>(QMargins(16, 16, 16, 16), this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconTile(icon, color, 24, 10, m_card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_title = makeLabel(title, app::bodyTextStyle(std::nullopt, 16, QFont::Medium), m_card);
    column->addWidget(m_title);
    m_subtitle = makeLabel(QString(), secondaryTextStyle(11), m_card);
    m_subtitle->hide();
    column->addWidget(m_subtitle);
    m_linesBox = new QWidget(m_card);
    m_lines = new QVBoxLayout(m_linesBox);
    m_lines->setContentsMargins(0, 4, 0, 0);
    m_lines->setSpacing(0);
    if (lines == Lines::besideIcon) column->addWidget(m_linesBox);
    row->addLayout(column, 1);
    auto* arrow = new QLabel(m_card);
    arrow->setPixmap(toQIcon(Icons::chevronRight, appColorsOf(this).textSecondary).pixmap(22, 22));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    m_card->body()->addLayout(row);
    if (lines == Lines::underHeader) {
        m_lines->setContentsMargins(0, 12, 0, 0);
        m_card->body()->addWidget(m_linesBox);
    }
}

QSize HomeCard::sizeHint() const
{
    return widthLendingSizeHint(*this).value_or(QWidget::sizeHint());
}

QString HomeCard::title() const
{
    return m_title->text();
}

QStringList HomeCard::lineTexts() const
{
    QStringList texts;
    for (std::size_t i = 0; i < m_filled; ++i) {
        QWidget* widget = m_entries[i].widget;
        // Tested before QLabel, which it derives from, as text() may return the cut text.
        if (auto* clamped = qobject_cast<ClampedLabel*>(widget))
            texts << clamped->fullText();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (widget != nullptr)
            for (const ClampedLabel* inner : widget->findChildren<ClampedLabel*>())
                texts << inner->fullText();
    }
    return texts;
}

void HomeCard::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    setShown(m_subtitle, !subtitle.isEmpty());
}

void HomeCard::beginLines()
{
    m_filled = 0;
}

// Entry n owns layout items 2n, the gap, and 2n + 1, the widget: entry 3 has items 6 and 7.
void HomeCard::insertLine(std::size_t at, QWidget* widget, std::optional<CardLineLook> look)
{
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_lines->insertItem(static_cast<int>(2 * at), gap);
    m_lines->insertWidget(static_cast<int>(2 * at + 1), widget);
    m_entries.insert(
        m_entries.begin() + static_cast<std::ptrdiff_t>(at), Line { gap, widget, std::move(look) });
}

void HomeCard::setGap(Line& line, int gapAbove)
{
    if (line.gap->sizeHint().height() == gapAbove) return;
    line.gap->changeSize(0, gapAbove, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_lines->invalidate();
}

QLabel* HomeCard::addLine(const QString& text, const CardLineLook& look)
{
    // An entry without a look holds a widget from addLineWidget and is not reused; a new label
    // goes in ahead of it. Hence the cast below holds.
    if (m_filled >= m_entries.size() || !m_entries[m_filled].look)
        insertLine(m_filled, new ClampedLabel(QString(), look.maxLines, m_linesBox), std::nullopt);
    // Taken after insertLine, since the insertion can move the entries in memory.
    Line& line = m_entries[m_filled++];
    auto* label = static_cast<ClampedLabel*>(line.widget);
    if (line.look != look) {
        const QColor color = look.color.value_or(appColorsOf(this).textSecondary);
        applyTextStyle(label, app::bodyTextStyle(color, look.fontSize, look.weight));
        label->setMaxLines(look.maxLines);
        line.look = look;
    }
    label->setFullText(text);
    setGap(line, look.gapAbove);
    showLine(label);
    return label;
}

void HomeCard::addLineWidget(QWidget* widget, int gapAbove)
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
        [widget](const Line& line) { return line.widget == widget; });
    const auto index = static_cast<std::size_t>(at - m_entries.begin());
    // A widget already in place stays there. One kept at 6 while m_filled is 5 is taken out and
    // put in at 5, which pushes the old entry 5 to 6. A widget may be added once per fill.
    if (at == m_entries.end() || index != m_filled) {
        if (at != m_entries.end()) {
            // Kept, but in another place: it moves to this line.
            m_lines->removeItem(at->gap);
            // removeItem hands the spacer back without deleting it.
            delete at->gap;
            m_lines->removeWidget(widget);
            m_entries.erase(at);
        } else {
            widget->setParent(m_linesBox);
        }
        insertLine(m_filled, widget, std::nullopt);
    }
    Line& line = m_entries[m_filled++];
    setGap(line, gapAbove);
    showLine(widget);
}

// endLines has to follow, as the box may stay hidden until then.
void HomeCard::showLine(QWidget* widget)
{
    if (!widget->isHidden()) return;
    // Behind the hidden box the line shows without a layout pass; endLines
    // shows the box, and with it every line of the fill, in one.
    if (m_linesBox->isVisible()) m_linesBox->hide();
    widget->show();
}

void HomeCard::endLines()
{
    for (std::size_t i = m_filled; i < m_entries.size(); ++i) {
        setShown(m_entries[i].widget, false);
        // A hidden widget takes no room, but the spacer above it would.
        setGap(m_entries[i], 0);
    }
    // Without lines the box takes no room, as an empty layout took none.
    setShown(m_linesBox, m_filled > 0);
}

} // namespace velari::screens

#include "moc_home_card.cpp"
