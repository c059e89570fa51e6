#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

// The two text styles almost every screen uses. A style names only what it
// sets; everything unset is inherited from the font it is applied over.
namespace velari::app {

inline constexpr const char* BodyFamily = "Inter";
inline constexpr const char* HeadingFamily = "Cinzel";
// Digits 0-9 of Inter semi-bold under a family of their own. Headings ask for
// it before Cinzel, so "D1" and "Step 1" read as written: Cinzel's "1" looks
// like an "I".
inline constexpr const char* HeadingDigitsFamily = "Velari Heading Digits";
// Devanagari glyphs are missing from Inter and Cinzel; Hindi text falls back here.
inline constexpr const char* HindiFallbackFamily = "Noto Sans Devanagari";

struct TextStyle {
    std::optional<QString> family;
    std::optional<QColor> color;
    std::optional<double> fontSize; // logical pixels
    std::optional<int> fontWeight; // CSS-like 100..900, as QFont::Weight
    std::optional<double> lineHeight; // multiple of the font size

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// "Inter" with the given values; unset values inherit.
[[nodiscard]] TextStyle bodyTextStyle(std::optional<QColor> color = std::nullopt,
    std::optional<double> fontSize = std::nullopt, std::optional<int> fontWeight = std::nullopt);

// "Cinzel", maroon #7B1E1E, weight 600, of the given size.
[[nodiscard]] TextStyle headingTextStyle(double fontSize);

// The style laid over base: family (with the Hindi fallback behind it), pixel
// size and weight where the style sets them.
[[nodiscard]] QFont fontOf(const TextStyle& style, const QFont& base = QFont());

} // namespace velari::app
