#include "screens/home/dashboard/home_card.h"

#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

namespace velari::screens {

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent)
    , m_fullText(text)
    , m_maxLines(maxLines)
{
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
    setToolTip(text);
    setText(clampedFor(width()));
    updateGeometry();
}

QString ClampedLabel::clampedFor(int width) const
{
    if (m_maxLines <= 0 || width <= 0) return m_fullText;
    QTextLayout layout(m_fullText, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    int lastStart = 0;
    bool more = false;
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
    if (!more) return m_fullText;
    const QFontMetrics metrics(font());
    const QString last = m_fullText.mid(lastStart).simplified();
    return m_fullText.left(lastStart) + metrics.elidedText(last, Qt::ElideRight, width);
}

int ClampedLabel::heightForWidth(int width) const
{
    const QFontMetrics metrics(font());
    const QRect bounds = metrics.boundingRect(
        QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, clampedFor(width));
    return bounds.height();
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

HomeCard::HomeCard(
    Icon icon, const QColor& color, const QString& title, Lines lines, QWidget* parent)
    : QWidget(parent)
    , m_card(new AppCard(QMargins(16, 16, 16, 16), this))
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
    m_lines = new QVBoxLayout;
    m_lines->setContentsMargins(0, 4, 0, 0);
    m_lines->setSpacing(0);
    if (lines == Lines::besideIcon) column->addLayout(m_lines);
    row->addLayout(column, 1);
    auto* arrow = new QLabel(m_card);
    arrow->setPixmap(toQIcon(Icons::chevronRight, appColorsOf(this).textSecondary).pixmap(22, 22));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    m_card->body()->addLayout(row);
    if (lines == Lines::underHeader) {
        m_lines->setContentsMargins(0, 12, 0, 0);
        m_card->body()->addLayout(m_lines);
    }
}

QString HomeCard::title() const
{
    return m_title->text();
}

QStringList HomeCard::lineTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_lines->count(); ++i) {
        QWidget* widget = m_lines->itemAt(i)->widget();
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
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void HomeCard::clearLines()
{
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        if (QLayout* layout = item->layout()) delete layout;
        delete item;
    }
}

QLabel* HomeCard::addLine(const QString& text, const CardLineLook& look)
{
    const QColor color = look.color.value_or(appColorsOf(this).textSecondary);
    auto* label = new ClampedLabel(text, look.maxLines, m_card);
    applyTextStyle(label, app::bodyTextStyle(color, look.fontSize, look.weight));
    if (look.gapAbove > 0) m_lines->addSpacing(look.gapAbove);
    m_lines->addWidget(label);
    return label;
}

void HomeCard::addLineWidget(QWidget* widget, int gapAbove)
{
    if (gapAbove > 0) m_lines->addSpacing(gapAbove);
    widget->setParent(m_card);
    m_lines->addWidget(widget);
}

} // namespace velari::screens
