/*
 * Puts together the sentences about a repeated or skipped birth hour from text the caller has
 * already formatted. Each function only joins strings; the offsets and flags come ready from the
 * LocalTimeInZone reading, whose plain fields hold the earlier side of the clock change and whose
 * "later" fields hold the other.
 */
#include "screens/kit/inputs/birth_offset_texts.h"

#include "app/format/qt_text.h"

namespace velari::screens {

namespace {

    QString cityOf(std::string_view zone)
    {
        return app::toQString(app::zoneCityName(zone));
    }

} // namespace

QString repeatedBirthHourQuestion(const QString& when, std::string_view zone, const QString& on)
{
    return when + QStringLiteral(" occurred twice in ") + cityOf(zone) + QStringLiteral(" on ") + on
        + QStringLiteral(", when the clocks went back. Which one was meant?");
}

QString skippedBirthHourText(const QString& when, std::string_view zone, const QString& on,
    const app::LocalTimeInZone& reading)
{
    // With offsetMinutes -300 and laterOffsetMinutes -240 this says the clocks went from UTC−5 to
    // UTC−4.
    return when + QStringLiteral(" did not occur in ") + cityOf(zone) + QStringLiteral(" on ") + on
        + QStringLiteral(": the clocks went forward from ")
        + app::toQString(app::utcOffsetText(reading.offsetMinutes)) + QStringLiteral(" to ")
        + app::toQString(app::utcOffsetText(reading.laterOffsetMinutes))
        + QStringLiteral(". Check the birth time.");
}

QString repeatedHourChoiceText(bool first, const app::LocalTimeInZone& reading)
{
    // All three values must come from the same side of the change, or the offset would carry the
    // wrong label.
    const int minutes = first ? reading.offsetMinutes : reading.laterOffsetMinutes;
    const bool summerTime = first ? reading.summerTime : reading.laterSummerTime;
    const bool meanTime = first ? reading.localMeanTime : reading.laterLocalMeanTime;
    // Local mean time is tested before summer time, so a reading with both flags set is labelled
    // as mean time.
    return (first ? QStringLiteral("First, ") : QStringLiteral("Second, "))
        + app::toQString(app::utcOffsetText(minutes))
        + (meanTime          ? QStringLiteral(" (local mean time)")
                : summerTime ? QStringLiteral(" (summer time)")
                             : QStringLiteral(" (standard time)"));
}

} // namespace velari::screens
