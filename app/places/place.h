#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velari::app {

// A place of the offline lists.
struct Place {
    std::string name; // "City, Region, Country"; the part before the first comma is the head
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, east positive
    double altitude = 0; // metres; 0 when the list gives none
    std::optional<int> utcOffsetMinutes {}; // standard offset, minutes east of UTC
    std::string timeZone; // IANA zone id ("America/New_York"); empty when unknown

    friend bool operator==(const Place&, const Place&) = default;
};

// A place list that cannot be read: missing file, bad JSON or a wrong type.
class PlaceDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The places of one list file's text: a JSON array of objects with "name",
// "latitude", "longitude" and optional "altitude", "utcOffsetMinutes" and
// "timeZone".
// Plain data in and out, so it can run on a worker. Throws PlaceDataError.
[[nodiscard]] std::vector<Place> parsePlaces(std::string_view jsonText);
// The same, handing each place to onPlace as soon as its element is read, so a
// large list never exists twice in memory.
void readPlaces(std::string_view jsonText, const std::function<void(Place&&)>& onPlace);

// The search key of a name: trimmed and lower-cased.
[[nodiscard]] std::string placeKey(std::string_view name);

} // namespace velari::app
