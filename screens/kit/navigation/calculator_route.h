#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace velari::screens {

// One calculator of the hub's catalogue opens as a tool: the router's
// openTool / openToolFor with this prefix and the calculator's id.
namespace tool_id {
    inline constexpr const char* calculatorPrefix = "calculator/";
} // namespace tool_id

// The tool id of one calculator ("calculator/manglik").
[[nodiscard]] inline QString calculatorToolId(std::string_view calculatorId)
{
    return QString::fromLatin1(tool_id::calculatorPrefix)
        + QString::fromUtf8(calculatorId.data(), static_cast<qsizetype>(calculatorId.size()));
}

// The calculator id a tool id names, or none for any other tool.
[[nodiscard]] inline std::optional<std::string> calculatorIdOfTool(const QString& toolId)
{
    const QLatin1String prefix(tool_id::calculatorPrefix);
    if (!toolId.startsWith(prefix) || toolId.size() == prefix.size()) return std::nullopt;
    return toolId.mid(prefix.size()).toStdString();
}

} // namespace velari::screens
