#pragma once

// Below 11 px the vowel signs of Devanagari (the ए-matra above all) blur into
// their letters: every label that carries Hindi is set at 11 px or more.

#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace velari::screens::testing {

inline constexpr double MinDevanagariPx = 11.0;

inline bool holdsDevanagari(const QString& text)
{
    static const QRegularExpression devanagari(QStringLiteral("[\\x{0900}-\\x{097F}]"));
    return text.contains(devanagari);
}

// The size a label's text is drawn at, in logical pixels.
inline double labelPixelSize(const QLabel& label)
{
    const QFont font = label.font();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * label.logicalDpiY() / 72.0;
}

// The labels under root that hold Devanagari, shown or folded away.
inline QList<const QLabel*> devanagariLabels(const QWidget& root)
{
    QList<const QLabel*> out;
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (holdsDevanagari(label->text())) out.push_back(label);
    return out;
}

// "text (9 px)" for each Devanagari label under root set below 11 px.
inline QStringList smallDevanagariLabels(const QWidget& root)
{
    QStringList out;
    for (const QLabel* label : devanagariLabels(root))
        if (labelPixelSize(*label) < MinDevanagariPx)
            out << QStringLiteral("%1 (%2 px)").arg(label->text()).arg(labelPixelSize(*label));
    return out;
}

} // namespace velari::screens::testing
