#pragma once

#include "reports/pdf/element.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The small conversions every section of the kundli report writes with, kept
// in one place: the library compiles its files in batches, where a helper
// repeated in two files would be defined twice.
namespace velari::reports {

[[nodiscard]] inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

[[nodiscard]] inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Appends the elements of `more` that are there (a section may give none).
inline void append(std::vector<pdf::ElementPtr>& out, std::vector<pdf::ElementPtr> more)
{
    for (auto& e : more)
        if (e) out.push_back(std::move(e));
}

} // namespace velari::reports
