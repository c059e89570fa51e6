/*
 * Checks, cleans, stores and orders kundli profiles. Stored records pass through small typed
 * readers into fromJson, and a field they refuse ends in failField as a ProfileReadError, while
 * profileFieldProblem looks over a finished profile and returns the first problem as text.
 * Removing and counting controls share controlAt, so the two agree on what a control is. A birth
 * time stays a wall clock without a zone and becomes an instant only when an offset is subtracted,
 * either the profile's own or one looked up from the birth place.
 */
#include "app/profile/kundli_profile.h"

#include "app/format/formatting.h"
#include "app/format/iso_date_time.h"
#include "app/places/places.h"
#include "app/profile/profile_order.h"
#include "engine/common/number_format.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string_view>
#include <type_traits>

namespace velari::app {

namespace {

    // Controls and the bidi embeddings, overrides and isolates: characters
    // that change how the text around them shows, or show as nothing at all.
    bool isStrippedFromName(char32_t c)
    {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E)
            || (c >= 0x2066 && c <= 0x2069);
    }

    // Wider than isStrippedFromName, because it only judges whether a name shows anything. A
    // zero-width joiner (U+200D) counts as invisible here but is not stripped from a name, where
    // it can shape the letters around it.
    bool isInvisible(char32_t c)
    {
        if (isStrippedFromName(c)) return true;
        const QChar::Category category = QChar::category(c);
        return QChar::isSpace(c) || category == QChar::Other_Format
            || category == QChar::Other_Control || category == QChar::Separator_Space;
    }

} // namespace

// One visible character is enough to make a name not blank; an empty name passes both loops and is
// blank. Bytes of 0x80 and above never settle the first loop, so a name such as "é" is decoded and
// judged by its code points.
bool isBlankProfileName(std::string_view name)
{
    // A printable ASCII character other than the space shows: most names
    // settle on their first byte without being decoded.
    for (const char c : name)
        if (c > ' ' && c < 0x7F) return false;
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const char32_t c : text.toUcs4())
        if (!isInvisible(c)) return false;
    return true;
}

std::string cleanProfileName(std::string_view name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QList<uint> kept;
    // The UTF-16 length is never less than the number of code points, so this is room enough.
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        if (!isStrippedFromName(c)) kept.push_back(c);
    // Trimming follows the stripping, so that a space behind a removed control goes too: U+0001, a
    // space and "Asha" becomes "Asha". Spaces inside the name stay.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
        .trimmed()
        .toStdString();
}

namespace {

    // The length in bytes of the control at i that text of this kind loses,
    // 0 when there is none there. Read on the UTF-8 bytes: this runs on
    // every field of every imported kundli.
    std::size_t controlAt(std::string_view text, std::size_t i, FreeText kind)
    {
        // Reads 0 past the end, so a sequence cut short at the end of the text matches none of the
        // patterns below.
        const auto byte = [&](std::size_t k) {
            return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
        };
        const unsigned char b = byte(i);
        if (b < 0x20) {
            // Text of several lines keeps its tabs and line breaks; in a single line they are
            // controls like the others.
            const bool lineBreakOrTab = b == '\t' || b == '\n' || b == '\r';
            return kind == FreeText::lines && lineBreakOrTab ? 0 : 1;
        }
        if (b == 0x7F) return 1;
        // U+0080 to U+009F are the two bytes C2 80 to C2 9F in UTF-8.
        if (b == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
        // The bidi controls, removed from single-line text only: U+202A to U+202E are E2 80 AA to
        // E2 80 AE, and U+2066 to U+2069 are E2 81 A6 to E2 81 A9.
        if (kind == FreeText::line && b == 0xE2) {
            const unsigned b1 = byte(i + 1);
            const unsigned b2 = byte(i + 2);
            if ((b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE)
                || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9))
                return 3;
        }
        return 0;
    }

} // namespace

// Copies byte by byte and skips what controlAt measures. This cannot split a character: the
// continuation bytes of UTF-8 lie in 0x80 to 0xBF, and controlAt starts a match on none of them.
// With FreeText::line, "a", a tab and "b" give "ab"; with FreeText::lines the tab stays.
std::string withoutControls(std::string_view text, FreeText kind)
{
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = controlAt(text, i, kind)) {
            i += length;
            continue;
        }
        kept.push_back(text[i++]);
    }
    return kept;
}

// Counts controls, not bytes: a three-byte bidi mark adds one.
std::size_t controlCount(std::string_view text, FreeText kind)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = controlAt(text, i, kind);
        count += length > 0 ? 1 : 0;
        // A length of 0 still has to move on by one byte, or the loop would not end.
        i += std::max<std::size_t>(length, 1);
    }
    return count;
}

// Counts code points by skipping the UTF-8 continuation bytes, those of the form 10xxxxxx. "é" is
// C3 A9: C3 is counted and A9 is not, which gives 1.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

namespace {

    std::string wholeOrReal(double value)
    {
        // The bound keeps the cast to long long defined; whole numbers under it print without a
        // decimal part.
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
            return std::to_string(static_cast<long long>(value));
        return engine::formatDouble(value);
    }

    // Returns none when the value lies in the range, both ends included. A month of 13 gives
    // "birthMonth must be between 1 and 12, got 13". Infinities and NaN get their own message,
    // since a range would not explain them.
    template <typename T>
    std::optional<std::string> rangeProblem(const char* key, double value, FieldRange<T> range)
    {
        if (std::isfinite(value) && value >= range.min && value <= range.max) return std::nullopt;
        if (!std::isfinite(value)) return std::string(key) + " is not a finite number";
        const auto bound = [](T v) {
            if constexpr (std::is_floating_point_v<T>)
                return engine::formatDouble(v);
            else
                return std::to_string(v);
        };
        return std::string(key) + " must be between " + bound(range.min) + " and "
            + bound(range.max) + ", got " + wholeOrReal(value);
    }

    // The limit is in characters while size() is in bytes, so the characters are counted only when
    // the bytes exceed the limit: 60 two-byte letters are 120 bytes but fit a limit of 100.
    std::optional<std::string> lengthProblem(
        const char* key, std::string_view text, std::size_t max)
    {
        // A character takes a byte or more: a text of no more bytes fits.
        if (text.size() <= max) return std::nullopt;
        const std::size_t length = characterCount(text);
        if (length <= max) return std::nullopt;
        return std::string(key) + " is " + groupedCount(length)
            + " characters long; a kundli holds at most " + groupedCount(max);
    }

} // namespace

std::optional<std::string> profileFieldProblem(const KundliProfile& profile)
{
    using R = ProfileFieldRanges;
    if (isBlankProfileName(profile.name)) return std::string(EmptyProfileNameText);
    if (profile.id.empty()) return std::string("id is empty");
    const engine::CivilDateTime& t = profile.birthDateTime;
    // In this order, the first problem found is the one told.
    if (auto p = rangeProblem("birthYear", t.year, R::birthYear)) return p;
    if (auto p = rangeProblem("birthMonth", t.month, FieldRange<int> { 1, 12 })) return p;
    if (auto p = rangeProblem("birthDay", t.day, FieldRange<int> { 1, 31 })) return p;
    if (auto p = rangeProblem("birthHour", t.hour, FieldRange<int> { 0, 23 })) return p;
    if (auto p = rangeProblem("birthMinute", t.minute, FieldRange<int> { 0, 59 })) return p;
    if (auto p = rangeProblem("birthSecond", t.second, FieldRange<int> { 0, 59 })) return p;
    // The day range above admits 31 for every month, so a date such as 30 February is caught only
    // here. The month and day are already in range by now.
    if (!engine::isValidDate(t.year, t.month, t.day))
        return "the birth date " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-"
            + std::to_string(t.day) + " is not a calendar date";
    if (auto p = rangeProblem("latitude", profile.latitude, R::latitudeDeg)) return p;
    if (auto p = rangeProblem("longitude", profile.longitude, R::longitudeDeg)) return p;
    if (auto p = rangeProblem("altitude", profile.altitude, R::altitudeM)) return p;
    // A profile without an offset is tested as if it had 0.
    if (auto p = rangeProblem(
            "utcOffsetMinutes", profile.utcOffsetMinutes.value_or(0), R::utcOffsetMinutes))
        return p;
    if (auto p = lengthProblem("name", profile.name, R::maxNameLength)) return p;
    if (auto p = lengthProblem("placeLabel", profile.placeLabel, R::maxPlaceLabelLength)) return p;
    if (auto p = lengthProblem("notes", profile.notes, R::maxNotesLength)) return p;
    return std::nullopt;
}

// The throwing form of profileFieldProblem. The message goes out as it is, without the "profile: "
// that failField puts in front.
void checkProfileFields(const KundliProfile& profile)
{
    if (auto problem = profileFieldProblem(profile)) throw ProfileReadError(*problem);
}

namespace {

    using Json = nlohmann::ordered_json;

    // Only the years a wall clock can be written in four digits or fewer; this
    // also keeps every later integer conversion defined.
    constexpr int MinYear = 1;
    constexpr int MaxYear = 9999;
    // No zone on Earth is a day away from UTC; a larger stored offset is damage.
    constexpr int MaxOffsetMinutes = 24 * 60;

    [[noreturn]] void failField(const std::string& message)
    {
        throw ProfileReadError("profile: " + message);
    }

    // The pointer refers into the map, so it is good only while the map lives unchanged.
    const Json* find(const Json& map, const char* key)
    {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &*it;
    }

    // An explicit null counts as a missing key, so optional fields may be written either way. The
    // required readers do not use this: to them a null is a value of the wrong type.
    bool isAbsent(const Json* value)
    {
        return value == nullptr || value->is_null();
    }

    std::string requiredText(const Json& map, const char* key)
    {
        const Json* value = find(map, key);
        if (value == nullptr) failField(std::string("missing ") + key);
        if (!value->is_string()) failField(std::string(key) + " is not text");
        return value->get<std::string>();
    }

    double requiredNumber(const Json& map, const char* key)
    {
        const Json* value = find(map, key);
        if (value == nullptr) failField(std::string("missing ") + key);
        if (!value->is_number()) failField(std::string(key) + " is not a number");
        const double number = value->get<double>();
        // The range tests of the callers rely on this: NaN would slip through a test such as value
        // < -limit || value > limit.
        if (!std::isfinite(number)) failField(std::string(key) + " is not finite");
        return number;
    }

    // Truncated toward zero, after checking that the value lies in [low, high]
    // (checked on the double, so a huge value never reaches an int).
    int truncatedInRange(double number, const char* key, int low, int high)
    {
        // A stored 23.9 reads as hour 23 and passes a limit of 23. The test is written as a
        // negated "within", so NaN fails it as well.
        const double whole = std::trunc(number);
        if (!(whole >= low && whole <= high))
            failField(std::string(key) + " " + std::to_string(number) + " is out of range");
        return static_cast<int>(whole);
    }

    // Checks the fields together. Text that fits the date pattern can still say 25:61, and
    // separate fields that are each in range can still name 31 April.
    void checkClockFields(const engine::CivilDateTime& t)
    {
        if (t.year < MinYear || t.year > MaxYear)
            failField("birth year " + std::to_string(t.year) + " is out of range");
        if (!engine::isValidDate(t.year, t.month, t.day))
            failField("birth date " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-"
                + std::to_string(t.day) + " does not exist");
        if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0
            || t.second > 59)
            failField("birth time " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":"
                + std::to_string(t.second) + " is out of range");
    }

    // The separate fields win over the text when birthYear is there, and then the month, day, hour
    // and minute are required too; only the seconds may be left out. Without birthYear the whole
    // time comes from birthDateTime.
    engine::CivilDateTime readBirthTime(const Json& map)
    {
        if (isAbsent(find(map, "birthYear"))) {
            const auto t = parseBirthDateTime(requiredText(map, "birthDateTime"));
            checkClockFields(t);
            return t;
        }
        engine::CivilDateTime t;
        t.year = truncatedInRange(requiredNumber(map, "birthYear"), "birthYear", MinYear, MaxYear);
        t.month = truncatedInRange(requiredNumber(map, "birthMonth"), "birthMonth", 1, 12);
        t.day = truncatedInRange(requiredNumber(map, "birthDay"), "birthDay", 1, 31);
        t.hour = truncatedInRange(requiredNumber(map, "birthHour"), "birthHour", 0, 23);
        t.minute = truncatedInRange(requiredNumber(map, "birthMinute"), "birthMinute", 0, 59);
        if (!isAbsent(find(map, "birthSecond")))
            t.second = truncatedInRange(requiredNumber(map, "birthSecond"), "birthSecond", 0, 59);
        checkClockFields(t);
        return t;
    }

    // createdAt as this program writes it, "2023-11-14T22:13:20.123Z", read
    // without the general ISO 8601 pattern (a regular expression costs more
    // than the rest of a profile's read); any other form takes that pattern.
    std::optional<engine::Instant> createdInstant(std::string_view text)
    {
        // A "d" stands for one digit, and each other character must match itself.
        constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:dd.dddZ";
        bool canonical = text.size() == Shape.size();
        // The length is compared first, so text[i] stays inside the text; the loop stops at the
        // first mismatch.
        for (std::size_t i = 0; canonical && i < Shape.size(); ++i)
            canonical = Shape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == Shape[i];
        if (!canonical) return parseIso8601Instant(text);
        // Reads a run of digits as a decimal number. The shape test has proved that they are
        // digits, so no sign or letter can get in.
        auto number = [&](std::size_t at, std::size_t digits) {
            int value = 0;
            for (std::size_t i = at; i < at + digits; ++i)
                value = value * 10 + (text[i] - '0');
            return value;
        };
        const engine::CivilDateTime t { number(0, 4), number(5, 2), number(8, 2), number(11, 2),
            number(14, 2), number(17, 2), number(20, 3) };
        // The shape admits digits that name no real time, such as month 13 or hour 24. These give
        // none at once, without trying the general pattern.
        if (!engine::isValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59
            || t.second > 59)
            return std::nullopt;
        return engine::instantFromCivilAtOffset(t, 0);
    }

    // Both limits belong to the range, so a latitude of exactly 90 or -90 is accepted.
    double coordinate(const Json& map, const char* key, double limit)
    {
        const double value = requiredNumber(map, key);
        if (value < -limit || value > limit)
            failField(std::string(key) + " " + std::to_string(value) + " is out of range");
        return value;
    }

} // namespace

// The birth time is written twice, as text and as separate fields, and fromJson prefers the
// fields. The JSON type keeps the order of insertion, so the order of these lines is the order of
// the keys in the output.
Json KundliProfile::toJson() const
{
    Json map = Json::object();
    map["id"] = id;
    map["name"] = name;
    map["birthDateTime"] = formatLocalIso(birthDateTime);
    map["birthYear"] = birthDateTime.year;
    map["birthMonth"] = birthDateTime.month;
    map["birthDay"] = birthDateTime.day;
    map["birthHour"] = birthDateTime.hour;
    map["birthMinute"] = birthDateTime.minute;
    map["birthSecond"] = birthDateTime.second;
    map["latitude"] = latitude;
    map["longitude"] = longitude;
    map["altitude"] = altitude;
    map["placeLabel"] = placeLabel;
    // No offset is stored as 0, which fromJson turns back into none.
    map["utcOffsetMinutes"] = utcOffsetMinutes.value_or(0);
    map["createdAt"] = engine::toIso8601Utc(createdAt);
    map["notes"] = notes;
    return map;
}

// Builds the profile field by field and throws at the first one it cannot accept, so no half-read
// profile gets out. The order of the reads decides which problem is told when there are several.
// Altitude, offset and notes may be absent and then keep their defaults.
KundliProfile KundliProfile::fromJson(const Json& map)
{
    if (!map.is_object()) failField("the record is not a map");
    KundliProfile p;
    p.birthDateTime = readBirthTime(map);
    p.id = requiredText(map, "id");
    p.name = requiredText(map, "name");
    p.placeLabel = requiredText(map, "placeLabel");
    p.latitude = coordinate(map, "latitude", 90.0);
    p.longitude = coordinate(map, "longitude", 180.0);
    if (!isAbsent(find(map, "altitude"))) p.altitude = requiredNumber(map, "altitude");
    if (!isAbsent(find(map, "utcOffsetMinutes"))) {
        // The stored form says 0 for none given.
        const int offset = truncatedInRange(requiredNumber(map, "utcOffsetMinutes"),
            "utcOffsetMinutes", -MaxOffsetMinutes, MaxOffsetMinutes);
        // With none set, effectiveUtcOffsetMinutes takes the offset from the birth place's clock.
        // A fraction such as 0.4 has been truncated to 0 by now and ends up here too.
        if (offset != 0) p.utcOffsetMinutes = offset;
    }
    const std::string created = requiredText(map, "createdAt");
    const auto createdAt = createdInstant(created);
    if (!createdAt) failField("createdAt \"" + created + "\" is not " + DateTimeShapeText);
    // failField does not return, so the optional holds a value here.
    p.createdAt = *createdAt;
    if (const Json* notes = find(map, "notes"); !isAbsent(notes)) {
        if (!notes->is_string()) failField("notes is not text");
        p.notes = notes->get<std::string>();
    }
    return p;
}

// Writes the fields as they stand, with no zone and no milliseconds: 5 January 1990 at 4:03:02
// gives "1990-01-05T04:03:02".
std::string formatLocalIso(const engine::CivilDateTime& t)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
        t.hour, t.minute, t.second);
    return buffer;
}

// Reads the clock as written, trying the plain pattern first and the general ISO 8601 reader after
// it. "1990-05-12T04:30+05:30" gives 04:30:00, the zone dropped and the missing seconds read as 0.
// The pattern checks digits, not ranges, so readBirthTime runs checkClockFields on the result.
engine::CivilDateTime parseBirthDateTime(std::string_view text)
{
    const QString trimmed
        = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    const std::string s = trimmed.toStdString();

    // Anchored at the start only: a fraction or zone after it is ignored, so
    // the clock reads as written whatever zone a text carries.
    static const std::regex Pattern(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?)");
    std::smatch m;
    // match_continuous lets a match begin only at the first character, so a date further into the
    // text is not picked up.
    if (std::regex_search(s, m, Pattern, std::regex_constants::match_continuous)) {
        return engine::CivilDateTime { std::stoi(m[1].str()), std::stoi(m[2].str()),
            std::stoi(m[3].str()), std::stoi(m[4].str()), std::stoi(m[5].str()),
            m[6].matched ? std::stoi(m[6].str()) : 0, 0 };
    }
    const auto parsed = parseIso8601(s);
    if (!parsed) failField("birthDateTime \"" + s + "\" is not " + DateTimeShapeText);
    engine::CivilDateTime t = parsed->fields;
    // Birth times hold whole seconds on both paths.
    t.millisecond = 0;
    return t;
}

// The parts go to an instant and back, so the result is the engine's own civil form of that
// instant and not a plain copy of the parts.
engine::CivilDateTime dateTimeFromParts(
    int year, int month, int day, int hour, int minute, int second)
{
    return engine::civilUtcOf(
        engine::instantFromCivilUtc({ year, month, day, hour, minute, second, 0 }));
}

// The wall clock is read as if it were UTC and the offset then taken off: a birth at 05:30 with
// offset 330 is 00:00 UTC. Offsets east of UTC are positive, hence the minus.
engine::Instant birthInstantUtc(const engine::CivilDateTime& birth, int offsetMinutes)
{
    return engine::instantFromCivilUtc(birth) - std::chrono::minutes(offsetMinutes);
}

// The profile's own offset wins; otherwise the clock near the birth place is asked for its offset
// at the birth's wall-clock time, so summer time in force on that date counts.
int effectiveUtcOffsetMinutes(const PlaceZones& zones, const KundliProfile& profile)
{
    return profile.utcOffsetMinutes ? *profile.utcOffsetMinutes
                                    : zones.clockNear(profile.latitude, profile.longitude)
                                          .utcOffsetMinutesOn(profile.birthDateTime);
}

engine::Instant birthMomentUtc(const PlaceZones& zones, const KundliProfile& profile)
{
    return birthInstantUtc(profile.birthDateTime, effectiveUtcOffsetMinutes(zones, profile));
}

engine::GeographicLocation locationOfProfile(const KundliProfile& profile)
{
    return engine::GeographicLocation(profile.latitude, profile.longitude, profile.altitude);
}

std::vector<KundliProfile> sortedProfiles(
    std::vector<KundliProfile> profiles, ProfileSortOrder order)
{
    std::vector<KundliProfile> sorted;
    sorted.reserve(profiles.size());
    // The order is complete before the first profile is moved, and it names each index once, so no
    // profile is compared or moved after it has been emptied.
    for (std::size_t i : profileDisplayOrder(profiles, order))
        sorted.push_back(std::move(profiles[i]));
    return sorted;
}

// Returns positions in the given list, first shown first: for a result of 2, 0, 1 the third
// profile leads. The profiles themselves stay where they are.
std::vector<std::size_t> profileDisplayOrder(
    const std::vector<KundliProfile>& profiles, ProfileSortOrder order)
{
    // Each name key is made once, then the profiles are ordered by index.
    std::vector<QString> keys;
    const bool byName = order == ProfileSortOrder::nameAsc || order == ProfileSortOrder::nameDesc;
    if (byName) {
        keys.reserve(profiles.size());
        for (const KundliProfile& profile : profiles)
            keys.push_back(profileNameKey(profile));
    } else {
        // The comparison below indexes the keys whatever the order, so the other orders get empty
        // ones.
        keys.resize(profiles.size());
    }
    std::vector<std::size_t> index(profiles.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    // std::sort needs a strict weak order and does not keep the input order of equal elements, so
    // any fixed order among ties has to come from profileComesBefore.
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return profileComesBefore(profiles[a], keys[a], profiles[b], keys[b], order);
    });
    return index;
}

} // namespace velari::app
