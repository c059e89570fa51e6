#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

#include <array>
#include <cstdint>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

// Icons are glyphs of the Material Icons font (assets/fonts/MaterialIcons-Regular.ttf).
namespace velari::screens {

struct Icon {
    char16_t glyph = 0; // code point in the Material Icons font; 0 for none
    [[nodiscard]] bool isNull() const { return glyph == 0; }
    friend bool operator==(const Icon&, const Icon&) = default;
};

// The icon numbers the screens name their icons by, mapped to the named glyph of the
// Material Icons font. The font has one (filled) style, so an outlined icon
// and its filled counterpart share a glyph where the font has no outline.
struct IconCodeGlyph {
    std::uint32_t code;
    const char* name;
    char16_t glyph;
};

inline constexpr std::array<IconCodeGlyph, 23> IconCodeTable { {
    { 0xE047, "add", 0xE145 },
    { 0xE050, "add_circle_outline", 0xE148 },
    { 0xE154, "chat_bubble", 0xE0CA },
    { 0xE155, "chat_bubble_outline", 0xE0CB },
    { 0xE245, "expand_less", 0xE5CE },
    { 0xE246, "expand_more", 0xE5CF },
    { 0xE25B, "favorite", 0xE87D },
    { 0xE25C, "favorite_border", 0xE87E },
    { 0xE318, "home", 0xE88A },
    { 0xF107, "home", 0xE88A },
    { 0xE3DC, "menu", 0xE5D2 },
    { 0xE491, "person", 0xE7FD },
    { 0xE497, "person_outline", 0xE7FF },
    { 0xE57F, "settings", 0xE8B8 },
    { 0xF36E, "settings", 0xE8B8 },
    { 0xE6D9, "wb_sunny", 0xE430 },
    { 0xF4BC, "wb_sunny", 0xE430 },
    { 0xEEAF, "menu_book", 0xEA19 },
    { 0xEF10, "calculate", 0xEA5F },
    { 0xEF38, "celebration", 0xEA65 },
    { 0xF0542, "numbers", 0xEAC7 },
    { 0xF1C2, "help_outline", 0xE8FD },
    { 0xF2D2, "quiz", 0xF04C },
} };

// The glyph for an icon number of the table; a null icon for an unknown number.
[[nodiscard]] Icon iconForCode(std::uint32_t code);

// Icons the building blocks name by meaning.
namespace Icons {
    inline constexpr Icon add { 0xE145 };
    inline constexpr Icon arrowBack { 0xE5C4 };
    inline constexpr Icon arrowForward { 0xE5C8 };
    inline constexpr Icon arrowDropDown { 0xE5C5 };
    inline constexpr Icon autoAwesome { 0xE65F };
    inline constexpr Icon book { 0xE865 };
    inline constexpr Icon calendarToday { 0xE935 };
    inline constexpr Icon check { 0xE5CA };
    inline constexpr Icon chevronLeft { 0xE5CB };
    inline constexpr Icon chevronRight { 0xE5CC };
    inline constexpr Icon close { 0xE5CD };
    inline constexpr Icon copy { 0xE14D };
    inline constexpr Icon deleteOutline { 0xE92E };
    inline constexpr Icon edit { 0xE3C9 };
    inline constexpr Icon errorOutline { 0xE001 };
    inline constexpr Icon expandLess { 0xE5CE };
    inline constexpr Icon expandMore { 0xE5CF };
    inline constexpr Icon favorite { 0xE87D };
    inline constexpr Icon fileDownload { 0xE2C4 };
    inline constexpr Icon folderOpen { 0xE2C8 };
    inline constexpr Icon gridOn { 0xE3EC };
    inline constexpr Icon helpOutline { 0xE8FD };
    inline constexpr Icon inbox { 0xE156 };
    inline constexpr Icon info { 0xE88E };
    inline constexpr Icon menu { 0xE5D2 };
    inline constexpr Icon moreVert { 0xE5D4 };
    inline constexpr Icon openInNew { 0xE89E };
    inline constexpr Icon person { 0xE7FD };
    inline constexpr Icon place { 0xE55F };
    inline constexpr Icon save { 0xE161 };
    inline constexpr Icon schedule { 0xE8B5 };
    inline constexpr Icon send { 0xE163 };
    inline constexpr Icon share { 0xE80D };
    inline constexpr Icon star { 0xE838 };
    inline constexpr Icon today { 0xE8DF };
    inline constexpr Icon warning { 0xE002 };
    inline constexpr Icon wbSunny { 0xE430 };
} // namespace Icons

// The icon font at a pixel size.
[[nodiscard]] QFont iconFont(int pixelSize);

// Paints the glyph centred in rect, as large as the rect's smaller side.
void paintIcon(QPainter& painter, const QRectF& rect, Icon icon, const QColor& color);

// A QIcon that draws the glyph in color at any size (disabled: 38 % ink).
[[nodiscard]] QIcon toQIcon(Icon icon, const QColor& color);

// A fixed-size label showing the glyph.
[[nodiscard]] QLabel* makeIconLabel(
    Icon icon, int size, const QColor& color, QWidget* parent = nullptr);

} // namespace velari::screens
