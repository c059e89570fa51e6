#pragma once

#include <QString>

#include <string_view>

namespace velari::app {

// The engine's UTF-8 text (names, labels, readings) as a QString.
[[nodiscard]] inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace velari::app
