#pragma once

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>

namespace velari::screens {

// The text as one isolated run (U+2068 FIRST STRONG ISOLATE ... U+2069 POP
// DIRECTIONAL ISOLATE): it takes its own reading direction inside, while the
// line around it keeps the layout's. A right-to-left name then starts from
// the row's leading edge like every other name, and never reorders the
// texts beside it.
[[nodiscard]] inline QString bidiIsolated(const QString& text)
{
    if (text.isEmpty()) return text;
    return QChar(0x2068) + text + QChar(0x2069);
}

// The letter of a name's avatar: its first grapheme, upper-cased, so that a
// letter with its marks, a surrogate pair or a joined emoji (a family) stays
// whole; "?" for a blank name.
[[nodiscard]] inline QString nameInitial(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : trimmed.size()).toUpper();
}

} // namespace velari::screens
