#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

namespace velari::reports::pdf {

// A font that Qt's layout shaped with, told so that the PDF writer can open
// the same face: its family, the weight and slant asked for (which decide a
// synthetic bold as they did for the layout), its size, and its 'head' table,
// whose checksum and dates tell one font file from another of that name.
// Made once per font and size (see text_shaping.h) and never freed, so that
// a writer may key its own fonts by the object's address.
struct ShapedFont {
    QString family;
    int weight = 400; // CSS-like, as QFont::Weight
    bool italic = false;
    double pixelSize = 0; // points: the report is laid out at 72 units per inch
    QByteArray head;
};

// The glyphs of one font as the layout placed them, and the text they show.
struct ShapedGlyphs {
    const ShapedFont* font = nullptr;
    QList<quint32> glyphs;
    QList<QPointF> positions; // on the baseline, from the text's top-left corner
    // The characters the glyphs show; empty when another run of the same
    // word carries them (a word drawn from two fonts).
    QString text;
    // Glyph i shows character i (as Latin text is shaped); otherwise all the
    // glyphs together show the whole text, as a Devanagari word's conjuncts
    // and reordered vowel signs do.
    bool oneToOne = false;
};

// One line of a text, its runs in the order they are drawn.
using ShapedLine = std::vector<ShapedGlyphs>;

} // namespace velari::reports::pdf
