/*
 * Small text helpers that turn the values of a numerology reading into the wording shown on
 * screen.
 */
#include "screens/tools/numerology/numerology_reading.h"

#include "app/format/date_format.h"
#include "app/format/qt_text.h"
#include "screens/tools/numerology/numerology_widgets.h"

#include <QStringList>

namespace velari::screens {

QString systemLabel(engine::NumerologySystem system)
{
    return system == engine::NumerologySystem::chaldean ? QStringLiteral("Chaldean")
                                                        : QStringLiteral("Pythagorean");
}

QString numberOrDash(const std::optional<int>& number)
{
    return number ? QString::number(*number) : QStringLiteral("—");
}

QString masterSuffix(bool isMaster)
{
    return isMaster ? QStringLiteral(" (Master)") : QString();
}

QString monthAbbreviation(int month)
{
    // Maps month 1 to index 0 and 12 to 11, since (12 + 11) % 12 is 11. A month of 0 wraps to
    // December.
    const std::string_view name
        = app::EnglishMonthNames.at(static_cast<std::size_t>((month + 11) % 12));
    // The explicit length takes the first three letters without relying on a terminator, which a
    // string_view need not have.
    return QString::fromLatin1(name.data(), 3);
}

QString numerologyCopyLabel(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Numerology reading")
                          : QStringLiteral("Numerology — ") + name;
}

} // namespace velari::screens
