#pragma once

#include <QString>

#include "shell/shell_namespace.h"
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace velari::shell {

class MainShell;

// One destination of the shell, with its Material Icons code points.
struct ShellDestination {
    const char* label;
    const char* subtitle;
    std::uint32_t icon;
    std::uint32_t selectedIcon;
};

inline constexpr int ShellTabCount = 6;
inline constexpr int HomeTab = 0;
inline constexpr int GuruTab = 1;
inline constexpr int KundliTab = 2;
inline constexpr int PanchangTab = 3;
inline constexpr int MatchTab = 4;
inline constexpr int SettingsTab = 5;

inline constexpr std::array<ShellDestination, ShellTabCount> ShellDestinations { {
    { "Home", "Dashboard & quick actions", 0xF107, 0xE318 },
    { "Guru", "Ask Velari Guru", 0xE155, 0xE154 },
    { "Kundli", "Saved birth charts", 0xE497, 0xE491 },
    { "Panchang", "Today, muhurta & calendars", 0xF4BC, 0xE6D9 },
    { "Match", "Gun Milan compatibility", 0xE25C, 0xE25B },
    { "Settings", "Preferences & data", 0xF36E, 0xE57F },
} };

// Builds a page when it is first needed, inside parent: a page made without
// one and moved in is styled again, with all it holds.
using PageFactory = std::function<QWidget*(QWidget* parent)>;

// The screens of the shell's tabs; pushed pages go through the router. The
// application fills every tab; a shell built without a tab's screen (as the
// shell's own tests build it) shows that tab blank.
struct ShellPages {
    std::array<PageFactory, ShellTabCount> tabs;
};

// Called once by the shell with itself, so that factories can reach its
// controllers and its router.
using ShellPagesBuilder = std::function<ShellPages(MainShell&)>;

} // namespace velari::shell
