#pragma once

#include "app/profile/kundli_profile.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The readings of the wizard's text fields, as plain functions so they can be
// checked without widgets.
namespace velari::screens {

// The offsets a kundli can hold: up to 14 hours either side of UTC.
inline constexpr int MaxUtcOffsetMinutes = app::ProfileFieldRanges::utcOffsetMinutes.max;
static_assert(-MaxUtcOffsetMinutes == app::ProfileFieldRanges::utcOffsetMinutes.min);

// "5:30" → 330, "+5:45" → 345, "-0:30" → -30: hours ":" minutes below 60,
// optionally signed; none for anything else or beyond ±14:00.
[[nodiscard]] std::optional<int> parseUtcOffset(const QString& text);
// Why a typed offset is refused, naming the range when only that is wrong
// ("Timezone offset must be between −14:00 and +14:00."); none when it reads.
[[nodiscard]] std::optional<QString> utcOffsetProblemText(const QString& text);

// The seconds field: a whole number 0..59 ("07" reads 7); none otherwise.
[[nodiscard]] std::optional<int> parseBirthSeconds(const QString& text);

// One coordinate as degrees, minutes and seconds. The hemisphere rides on the
// degrees: a leading "-" (also "-0") means south or west.
struct DmsText {
    QString degrees;
    QString minutes;
    QString seconds;
    friend bool operator==(const DmsText&, const DmsText&) = default;
};

struct CoordinateInputs {
    bool dms = false;
    QString latitude; // decimal entry
    QString longitude;
    DmsText latitudeDms;
    DmsText longitudeDms;
};

struct Coordinates {
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, east positive
    friend bool operator==(const Coordinates&, const Coordinates&) = default;
};

// A finite decimal number in the C locale ("-33.8688"), else none.
[[nodiscard]] std::optional<double> readDecimal(const QString& text);
// Signed degrees of a DMS entry: whole degrees, whole minutes 0..59, seconds
// 0 up to but not including 60; none otherwise or beyond ±limitDeg.
[[nodiscard]] std::optional<double> dmsToDegrees(const DmsText& dms, double limitDeg);
// The coordinates the user entered, or none when either is unreadable or
// out of range (|latitude| > 90, |longitude| > 180).
[[nodiscard]] std::optional<Coordinates> coordinatesFromInputs(const CoordinateInputs& inputs);

// The latitudes a kundli can hold, the poles included: the same range the
// store and the bundles keep, so every kundli saved here imports back.
inline constexpr double MaxChartLatitudeDeg = app::ProfileFieldRanges::latitudeDeg.max;
// What is wrong with coordinates a kundli cannot hold, naming the field and
// its range ("Latitude must be between −90 and 90."); none when they are fine
// or cannot be read at all.
[[nodiscard]] std::optional<QString> coordinateLimitText(const CoordinateInputs& inputs);

// Why the notes cannot be kept ("Notes are 120,000 characters long; a kundli
// holds at most 100,000."); none when they fit.
[[nodiscard]] std::optional<QString> notesLengthProblemText(const QString& notes);

// The DMS fields that read back as the value (to the nearest second).
[[nodiscard]] DmsText dmsTextOf(double valueDeg);
// Six decimals, as the decimal fields are filled: "27.717200".
[[nodiscard]] QString decimalCoordinateText(double valueDeg);
// The label of a manually entered place: "27.7172, 85.3240".
[[nodiscard]] QString manualPlaceLabel(const Coordinates& coordinates);

// The second line of "Date of Birth": day/month/year, no padding ("1/1/2000").
[[nodiscard]] QString birthDateText(const QDate& date);
// The second line of "Time of Birth": "14:30:05", or in 12-hour form
// "02:30:05 PM"; the seconds are the field's text, padded to two digits.
[[nodiscard]] QString birthTimeText(const QTime& time, const QString& secondsText, bool use24Hour);

} // namespace velari::screens
