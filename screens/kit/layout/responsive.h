#pragma once

#include <QMargins>

class QWidget;

// The breakpoints, page spacing and content width that every screen adapts
// to. All measures are logical pixels of the window's width. The widget
// overloads read the width of the widget's window on every call.
namespace velari::screens {

inline constexpr double NarrowBelow = 600.0;
inline constexpr double MediumFrom = 900.0;
inline constexpr double WideFrom = 1400.0;

[[nodiscard]] constexpr bool isNarrowWidth(double windowWidth)
{
    return windowWidth < NarrowBelow;
}
[[nodiscard]] constexpr bool isMediumWidth(double windowWidth)
{
    return windowWidth >= MediumFrom;
}
[[nodiscard]] constexpr bool isWideWidth(double windowWidth)
{
    return windowWidth >= WideFrom;
}

// 32/20 from 1200, 24/16 from 600, else 16/12 (sides/top and bottom).
[[nodiscard]] QMargins pagePadding(double windowWidth);
// pagePadding with the bottom raised by the part of the window the system
// covers (none on the desktop).
[[nodiscard]] QMargins pageBodyPadding(double windowWidth, int systemBottomInset = 0);
// 1360 on wide windows, else 1100.
[[nodiscard]] constexpr int contentMaxWidth(double windowWidth)
{
    return isWideWidth(windowWidth) ? 1360 : 1100;
}

[[nodiscard]] double windowWidthOf(const QWidget* widget);
[[nodiscard]] bool isNarrowWidth(const QWidget* widget);
[[nodiscard]] bool isMediumWidth(const QWidget* widget);
[[nodiscard]] bool isWideWidth(const QWidget* widget);
[[nodiscard]] QMargins pagePadding(const QWidget* widget);
[[nodiscard]] QMargins pageBodyPadding(const QWidget* widget);
[[nodiscard]] int contentMaxWidth(const QWidget* widget);

} // namespace velari::screens
