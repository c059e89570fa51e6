#pragma once

#include "app/app_enums.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velari::app {

// A stored or imported profile map that cannot be read: a required key is
// missing, a value has the wrong type, or a number is out of its range.
// The storage layer skips and logs such a record; the bundle reader reports it.
class ProfileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text that refuses a profile whose name is empty or only blanks, both
// when it is imported and when it is stored.
inline constexpr const char* EmptyProfileNameText = "Enter a name for this kundli.";
// True for a name of nothing but white space (any Unicode blank).
[[nodiscard]] bool isBlankProfileName(std::string_view name);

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
// at the birth's date and time.
[[nodiscard]] int effectiveUtcOffsetMinutes(const KundliProfile& profile);

// The UTC instant every chart of the profile is computed for, at the
// profile's effective offset.
[[nodiscard]] engine::Instant birthMomentUtc(const KundliProfile& profile);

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
