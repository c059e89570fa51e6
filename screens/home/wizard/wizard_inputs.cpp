/*
 * Converts what the user typed into numbers the profile can hold, and numbers back into field
 * text. Each reader trims its input and returns nothing instead of a guess when the text does not
 * fit. The two range explainers read the text a second time with looser limits, so they can tell a
 * value out of range from one that is unreadable. No function keeps state between calls, and
 * numbers are read and written independently of the system locale, so filled fields can be read
 * back.
 */
#include "screens/home/wizard/wizard_inputs.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace velari::screens {

namespace {

    // A whole number without sign, leading zeros allowed ("07").
    std::optional<int> readUnsignedWhole(const QString& text)
    {
        // Nine digits at most, so toInt() cannot overflow. Empty text and signs do not match,
        // which lets callers test only the upper bound.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(text).hasMatch()) return std::nullopt;
        return text.toInt();
    }

} // namespace

std::optional<int> parseUtcOffset(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.isEmpty()) return std::nullopt;
    // The sign is taken from the text because the hours may be zero: "-0:30" has hours 0 and
    // minutes 30, and only this flag turns the total of 30 into -30.
    const bool negative = rest.startsWith(u'-');
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) rest.remove(0, 1);
    const QStringList parts = rest.split(u':');
    // Both "5" and "5:30:00" stop here.
    if (parts.size() != 2) return std::nullopt;
    const auto hours = readUnsignedWhole(parts[0]);
    const auto minutes = readUnsignedWhole(parts[1]);
    if (!hours || !minutes || *minutes >= 60) return std::nullopt;
    const int total = *hours * 60 + *minutes;
    // Compares the size without its sign. One test covers both directions because the header
    // asserts that the range is symmetric. "15:00" gives 900, past 840, and is refused.
    if (total > MaxUtcOffsetMinutes) return std::nullopt;
    return negative ? -total : total;
}

std::optional<QString> utcOffsetProblemText(const QString& text)
{
    if (parseUtcOffset(text)) return std::nullopt;
    // Read again without the limits, to tell a range from a form.
    QString rest = text.trimmed();
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) rest.remove(0, 1);
    const QStringList parts = rest.split(u':');
    const auto hours = parts.size() == 2 ? readUnsignedWhole(parts[0]) : std::nullopt;
    const auto minutes = parts.size() == 2 ? readUnsignedWhole(parts[1]) : std::nullopt;
    // Tested before the range, so "15:75" is told about its minutes first.
    if (hours && minutes && *minutes >= 60)
        return QStringLiteral("The minutes of the offset must be between 0 and 59.");
    // Both numbers read and the minutes are below 60, so only the range can have made
    // parseUtcOffset refuse.
    if (hours && minutes)
        return QStringLiteral("Timezone offset must be between \u221214:00 and +14:00.");
    return QStringLiteral("Use hours:minutes format (e.g. 5:30).");
}

std::optional<int> parseBirthSeconds(const QString& text)
{
    const auto seconds = readUnsignedWhole(text.trimmed());
    if (!seconds || *seconds > 59) return std::nullopt;
    return seconds;
}

std::optional<double> readDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> dmsToDegrees(const DmsText& dms, double limitDeg)
{
    QString degreesText = dms.degrees.trimmed();
    // Kept apart from the number for the same reason as in parseUtcOffset: "-0" degrees would lose
    // its hemisphere once read as 0.
    const bool negative = degreesText.startsWith(u'-');
    if (negative || degreesText.startsWith(u'+')) degreesText.remove(0, 1);
    const auto degrees = readUnsignedWhole(degreesText);
    const auto minutes = readUnsignedWhole(dms.minutes.trimmed());
    const QString secondsText = dms.seconds.trimmed();
    // Seconds carry no sign of their own: the hemisphere rides on the degrees.
    const bool signedSeconds = secondsText.startsWith(u'-') || secondsText.startsWith(u'+');
    // A negative value can stand for "none" because signed seconds are never read. Without that
    // sign check "-0" would become -0.0, which is not below zero and would pass.
    double seconds = -1.0; // none read
    if (!signedSeconds)
        if (const auto value = readDecimal(secondsText)) seconds = *value;
    if (!degrees || !minutes || seconds < 0.0) return std::nullopt;
    if (*minutes >= 60 || seconds >= 60.0) return std::nullopt;
    // "-33", "52", "7.68" gives 33 + 0.866667 + 0.002133 = 33.8688, returned as -33.8688. The
    // limit applies to the whole sum, so 90 degrees and half a second is refused at a limit of 90.
    const double magnitude = *degrees + *minutes / 60.0 + seconds / 3600.0;
    if (magnitude > limitDeg) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::optional<Coordinates> coordinatesFromInputs(const CoordinateInputs& inputs)
{
    std::optional<double> latitude;
    std::optional<double> longitude;
    if (inputs.dms) {
        latitude = dmsToDegrees(inputs.latitudeDms, 90.0);
        longitude = dmsToDegrees(inputs.longitudeDms, 180.0);
    } else {
        latitude = readDecimal(inputs.latitude);
        longitude = readDecimal(inputs.longitude);
    }
    if (!latitude || !longitude) return std::nullopt;
    // Needed for decimal entry, which has had no range check yet; DMS entry was already limited
    // above. The bounds themselves are accepted.
    if (std::abs(*latitude) > 90.0 || std::abs(*longitude) > 180.0) return std::nullopt;
    return Coordinates { *latitude, *longitude };
}

std::optional<QString> coordinateLimitText(const CoordinateInputs& inputs)
{
    // Read without the limits, so a value past them can be named.
    std::optional<double> latitude;
    std::optional<double> longitude;
    if (inputs.dms) {
        // Degrees have at most nine digits, so a well-formed entry stays below 1e9 and reaches the
        // range tests: 91 degrees is read as 91.0 here, where coordinatesFromInputs would return
        // nothing.
        latitude = dmsToDegrees(inputs.latitudeDms, 1e9);
        longitude = dmsToDegrees(inputs.longitudeDms, 1e9);
    } else {
        latitude = readDecimal(inputs.latitude);
        longitude = readDecimal(inputs.longitude);
    }
    // Only one problem is reported at a time, latitude first.
    if (latitude && std::isfinite(*latitude) && std::abs(*latitude) > MaxChartLatitudeDeg)
        return QStringLiteral("Latitude must be between \u221290 and 90.");
    if (longitude && std::isfinite(*longitude) && std::abs(*longitude) > 180.0)
        return QStringLiteral("Longitude must be between \u2212180 and 180.");
    return std::nullopt;
}

std::optional<QString> notesLengthProblemText(const QString& notes)
{
    // Counts code points, not UTF-16 units, so an emoji outside the basic plane counts as one
    // character where size() would give two.
    const std::size_t length = static_cast<std::size_t>(notes.toUcs4().size());
    const std::size_t max = app::ProfileFieldRanges::maxNotesLength;
    if (length <= max) return std::nullopt;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Notes are %1 characters long; a kundli holds at most %2.")
        .arg(english.toString(static_cast<qulonglong>(length)),
            english.toString(static_cast<qulonglong>(max)));
}

DmsText dmsTextOf(double valueDeg)
{
    // Whole seconds first, so that 59.6" carries into the minutes and degrees
    // instead of showing 60.
    const long long totalSeconds = std::llround(std::abs(valueDeg) * 3600.0);
    // 85.324 becomes 307166 seconds, which splits into 85, 19 and 26.
    const long long degrees = totalSeconds / 3600;
    const long long minutes = (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    // The sign goes on the degrees text, so -0.5 gives "-0", "30", "0". A negative value that
    // rounds to zero seconds loses it and shows "0".
    const QString sign = valueDeg < 0 && totalSeconds > 0 ? QStringLiteral("-") : QString();
    return { sign + QString::number(degrees), QString::number(minutes), QString::number(seconds) };
}

QString decimalCoordinateText(double valueDeg)
{
    // Fixed notation with a point in every locale, the form readDecimal() accepts.
    return QString::number(valueDeg, 'f', 6);
}

QString manualPlaceLabel(const Coordinates& coordinates)
{
    return QString::number(coordinates.latitude, 'f', 4) + QStringLiteral(", ")
        + QString::number(coordinates.longitude, 'f', 4);
}

QString birthDateText(const QDate& date)
{
    return app::toQString(
        app::formatDisplayDate(engine::CivilDate { date.year(), date.month(), date.day() }));
}

QString birthTimeText(const QTime& time, const QString& secondsText, bool use24Hour)
{
    // Only padded, not checked: empty text shows "00" and "5" shows "05", while longer text stays
    // as typed.
    const QString seconds = secondsText.trimmed().rightJustified(2, u'0');
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    if (use24Hour) return english.toString(time, QStringLiteral("HH:mm")) + u':' + seconds;
    // The seconds belong to the clock, before the day period: "02:30:05 PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:")
               .arg(hour12, 2, 10, QChar(u'0'))
               .arg(time.minute(), 2, 10, QChar(u'0'))
        + seconds + (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace velari::screens
