#pragma once

// Enumerations whose value names are their stored and printed form.
//
//   VELARI_ENUM(NodeType, mean, trueNode)
//
// declares `enum class NodeType { mean, trueNode }` with its names, so that
// enumName(NodeType::mean) is "mean", enumText(NodeType::mean) is
// "NodeType.mean" and enumFromName<NodeType>("trueNode") finds the value.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velari::engine {

namespace detail {

    constexpr std::size_t countEnumNames(std::string_view list)
    {
        std::size_t count = 1;
        for (char c : list)
            if (c == ',') ++count;
        return count;
    }

    constexpr bool isNameSpace(char c)
    {
        return c == ' ' || c == '\n' || c == '\t' || c == '\r';
    }

    template <std::size_t N>
    constexpr std::array<std::string_view, N> splitEnumNames(std::string_view list)
    {
        std::array<std::string_view, N> names {};
        std::size_t index = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= list.size(); ++i) {
            if (i == list.size() || list[i] == ',') {
                std::size_t b = start;
                std::size_t e = i;
                while (b < e && isNameSpace(list[b]))
                    ++b;
                while (e > b && isNameSpace(list[e - 1]))
                    --e;
                // A keyword cannot be an enumerator: `char_` stands for "char".
                if (e > b && list[e - 1] == '_') --e;
                names[index++] = list.substr(b, e - b);
                start = i + 1;
            }
        }
        return names;
    }

} // namespace detail

// Declares the enumeration and, beside it, a function that argument-dependent
// look-up finds from any namespace, so enumerations can live in every layer.
#define VELARI_ENUM(Name, ...)                                                                     \
    enum class Name { __VA_ARGS__ };                                                               \
    struct Name##EnumInfo {                                                                        \
        static constexpr std::string_view typeName = #Name;                                        \
        static constexpr std::size_t count                                                         \
            = ::velari::engine::detail::countEnumNames(#__VA_ARGS__);                              \
        static constexpr std::array<std::string_view, count> names                                 \
            = ::velari::engine::detail::splitEnumNames<count>(#__VA_ARGS__);                       \
    };                                                                                             \
    [[maybe_unused]] constexpr Name##EnumInfo velariEnumInfo(Name)                                 \
    {                                                                                              \
        return {};                                                                                 \
    }

template <typename E> using EnumInfo = decltype(velariEnumInfo(E {}));

template <typename E> constexpr std::size_t enumCount()
{
    return EnumInfo<E>::count;
}

// Every value in declaration order.
template <typename E> constexpr std::array<E, EnumInfo<E>::count> enumValues()
{
    std::array<E, EnumInfo<E>::count> values {};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

template <typename E> constexpr std::size_t enumIndex(E value)
{
    return static_cast<std::size_t>(value);
}

// The value name, as stored ("meanNode").
template <typename E> constexpr std::string_view enumName(E value)
{
    return EnumInfo<E>::names[enumIndex(value)];
}

// The printed form: type name, a point, value name ("Planet.meanNode").
template <typename E> std::string enumText(E value)
{
    return std::string(EnumInfo<E>::typeName) + "." + std::string(enumName(value));
}

// The first value with this name, or none.
template <typename E> constexpr std::optional<E> enumFromName(std::string_view name)
{
    for (std::size_t i = 0; i < EnumInfo<E>::count; ++i)
        if (EnumInfo<E>::names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <typename E> constexpr E enumFromName(std::string_view name, E fallback)
{
    return enumFromName<E>(name).value_or(fallback);
}

} // namespace velari::engine
