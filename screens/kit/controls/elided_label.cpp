#include "screens/kit/controls/elided_label.h"

#include "screens/kit/theme/bidi_text.h"

#include <QEvent>
#include <QFontMetrics>

namespace velari::screens {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    // Stored text may hold line breaks; one line shows them as blanks.
    m_fullText = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Tool tips render markup they find; an imported name must show as typed.
    setToolTip(m_fullText.isEmpty()
            ? QString()
            : QStringLiteral("<p>") + m_fullText.toHtmlEscaped() + QStringLiteral("</p>"));
    updateElided();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

QSize ElidedLabel::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(m_fullText), QLabel::sizeHint().height() };
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateElided();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateElided();
}

void ElidedLabel::updateElided()
{
    setText(bidiIsolated(fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(0, width()))));
}

} // namespace velari::screens

#include "moc_elided_label.cpp"
