#pragma once

#include "app/errors/profile_read_error.h"
#include "app/settings/app_enums.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velari::app {

class PlaceZones;

// The text that refuses a profile whose name is empty or only blanks, both
// when it is imported and when it is stored.
inline constexpr const char* EmptyProfileNameText = "Enter a name for this kundli.";
// True for a name of nothing but invisible characters: white space (any
// Unicode blank), control and format characters (zero-width marks, bidi
// controls) or nothing at all.
[[nodiscard]] bool isBlankProfileName(std::string_view name);
// The name without the characters a name cannot show: C0 and C1 controls
// (NUL, BEL, ESC, new lines) and the bidi embeddings, overrides and isolates
// (U+202A..U+202E, U+2066..U+2069), trimmed. Everything else is kept as given.
[[nodiscard]] std::string cleanProfileName(std::string_view name);

// Free text of a kundli as it is kept: a place label is one line and loses
// the characters a name loses (untrimmed); notes keep tabs and line breaks
// and their bidi marks, and lose the other C0 and C1 controls and DEL.
enum class FreeText { line, lines };
[[nodiscard]] std::string withoutControls(std::string_view text, FreeText kind);
// How many characters withoutControls takes out of the text.
[[nodiscard]] std::size_t controlCount(std::string_view text, FreeText kind);

// How a date and time is described to the user where a text must hold one.
inline constexpr const char* DateTimeShapeText = "a date and time like 2026-12-17T10:30:00";

// A closed range [min, max] of one field.
template <typename T> struct FieldRange {
    T min;
    T max;
    [[nodiscard]] constexpr bool contains(T value) const { return value >= min && value <= max; }
};

// The values a kundli can hold, field by field: the wizard, the store and the
// bundle reader and writer all check these, so whatever one of them accepts
// the others accept too. They cover everything this program has ever saved.
struct ProfileFieldRanges {
    static constexpr FieldRange<double> latitudeDeg { -90.0, 90.0 };
    static constexpr FieldRange<double> longitudeDeg { -180.0, 180.0 };
    // The Dead Sea shore to the highest settlements, with room to spare.
    static constexpr FieldRange<double> altitudeM { -1000.0, 10000.0 };
    // The world's clocks run from UTC-12:00 to UTC+14:00; the wizard takes
    // any offset up to 14 hours either way, so the range is symmetric.
    static constexpr FieldRange<int> utcOffsetMinutes { -14 * 60, 14 * 60 };
    // The years the ephemeris computes reliably.
    static constexpr FieldRange<int> birthYear { 1000, 3000 };
    // Lengths in characters (Unicode code points).
    static constexpr std::size_t maxNameLength = 1000;
    static constexpr std::size_t maxPlaceLabelLength = 1000;
    static constexpr std::size_t maxNotesLength = 100000;
};

// The number of characters (Unicode code points) of UTF-8 text.
[[nodiscard]] std::size_t characterCount(std::string_view text);

// One saved kundli, as the user entered it. An edited profile is a new value
// with the same id.
struct KundliProfile {
    std::string id; // UUID v4 text
    std::string name;
    engine::CivilDateTime birthDateTime; // wall clock at the birth place, no zone, to the second
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, east positive
    double altitude = 0; // metres
    std::string placeLabel;
    // East positive; none when not given: the charts estimate it from the
    // coordinates at the birth's date. Stored as 0 when none (files cannot tell
    // a given UTC+00:00 from none; a stored 0 reads back as none).
    std::optional<int> utcOffsetMinutes;
    engine::Instant createdAt {};
    std::string notes;

    // The sixteen-key map of the "profiles" box and of bundles, in its fixed order.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Throws ProfileReadError.
    [[nodiscard]] static KundliProfile fromJson(const nlohmann::ordered_json& map);

    friend bool operator==(const KundliProfile&, const KundliProfile&) = default;
};

// Why a profile cannot be kept, naming the field and its range ("latitude
// must be between -90.0 and 90.0, got 91"), or none when every field lies in
// its range (ProfileFieldRanges), the name is not blank and the birth is a
// real calendar date and clock time.
[[nodiscard]] std::optional<std::string> profileFieldProblem(const KundliProfile& profile);
// The same as a ProfileReadError.
void checkProfileFields(const KundliProfile& profile);

// "1990-05-17T06:03:04": no fraction, no zone; the year is not zero-filled.
[[nodiscard]] std::string formatLocalIso(const engine::CivilDateTime& dateTime);

// The wall clock of a stored birthDateTime text. A leading
// YYYY-MM-DDTHH:MM[:SS] wins (anything after it is ignored); otherwise the text
// must be ISO 8601 and its clock fields as written are taken. Throws
// ProfileReadError when neither reads.
[[nodiscard]] engine::CivilDateTime parseBirthDateTime(std::string_view text);

// The wall clock with these fields and milliseconds 0; fields out of their
// usual range roll over by calendar arithmetic (minute 60 is the next hour).
[[nodiscard]] engine::CivilDateTime dateTimeFromParts(
    int year, int month, int day, int hour, int minute, int second);

// The birth clock read as UTC, minus the offset (minutes east of UTC).
[[nodiscard]] engine::Instant birthInstantUtc(
    const engine::CivilDateTime& birth, int offsetMinutes);

// The offset the profile's charts use: the given one (UTC+00:00 included), or
// when none is given the one of the time zone estimated from the coordinates,
// at the birth's date and time (the zone estimated through the given place
// zones).
[[nodiscard]] int effectiveUtcOffsetMinutes(const PlaceZones& zones, const KundliProfile& profile);

// The UTC instant every chart of the profile is computed for, at the
// profile's effective offset.
[[nodiscard]] engine::Instant birthMomentUtc(const PlaceZones& zones, const KundliProfile& profile);

// The profile's place for the engine. Throws std::invalid_argument for
// coordinates out of range.
[[nodiscard]] engine::GeographicLocation locationOfProfile(const KundliProfile& profile);

// A new list in the chosen display order; the input is not reordered. Equal
// keys keep no defined order.
[[nodiscard]] std::vector<KundliProfile> sortedProfiles(
    std::vector<KundliProfile> profiles, ProfileSortOrder order);
// The same order as indices into profiles, without copying them.
[[nodiscard]] std::vector<std::size_t> profileDisplayOrder(
    const std::vector<KundliProfile>& profiles, ProfileSortOrder order);

} // namespace velari::app
