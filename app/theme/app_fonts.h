#pragma once

#include <QFont>
#include <QString>

#include <array>

// The font files the application ships in assets/fonts and their registration.
namespace velari::app {

struct AppFontFile {
    const char* fileName;
    const char* family; // the family screens ask for
    int weight; // QFont::Weight
};

// Inter's static weights 400 to 700 form one family "Inter"; Cinzel comes at 600 only.
inline constexpr std::array<AppFontFile, 9> AppFontFiles { {
    { "Inter-Regular.otf", "Inter", QFont::Normal },
    { "Inter-Medium.otf", "Inter", QFont::Medium },
    { "Inter-SemiBold.otf", "Inter", QFont::DemiBold },
    { "Inter-Bold.otf", "Inter", QFont::Bold },
    { "Cinzel.ttf", "Cinzel", QFont::DemiBold },
    // Inter's semi-bold digits alone: Cinzel's "1" reads as "I".
    { "VelariHeadingDigits.otf", "Velari Heading Digits", QFont::DemiBold },
    { "NotoSansDevanagari-Regular.ttf", "Noto Sans Devanagari", QFont::Normal },
    { "NotoSansDevanagari-Bold.ttf", "Noto Sans Devanagari", QFont::Bold },
    { "MaterialIcons-Regular.ttf", "Material Icons", QFont::Normal },
} };

// assets/fonts beside the executable.
[[nodiscard]] QString defaultFontsDir();

// Registers every file of AppFontFiles found in fontsDir with the platform.
// Registers what it can, then throws std::runtime_error naming each file that
// is missing or unreadable. Safe to call again: a file is registered once.
void registerAppFonts(const QString& fontsDir);

// Reads the platform's font database, which Qt keeps for the whole process:
// called off the UI thread once the fonts are registered (a registration
// empties it), it spares the first text on the UI thread the reading.
void readFontDatabase();

// Loads the text faces a first frame measures (the body and heading
// families, and the platform's own font, which the start-up theme uses) on
// the calling thread. Their engines stay with that thread, but the lists of
// fallback fonts Qt keeps for the whole process are read on the way, each a
// search of every installed font, so the UI thread finds them read.
void readFallbackLists();

// Some platform font databases file each static weight under a family of its
// own ("Inter SemiBold"). This gives the family the platform registered for
// family at weight, or an empty text when no shipped file matches.
[[nodiscard]] QString registeredFamilyFor(const QString& family, int weight);

} // namespace velari::app
