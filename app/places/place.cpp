#include "app/places/place.h"

#include <QString>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace velari::app {

namespace {

    using Json = nlohmann::json;

    [[noreturn]] void fail(std::size_t index, const std::string& what)
    {
        throw PlaceDataError("places: element " + std::to_string(index) + " " + what);
    }

    double number(
        const Json& object, const char* key, std::size_t index, bool required, bool& present)
    {
        const auto it = object.find(key);
        present = it != object.end() && !it->is_null();
        if (!present) {
            if (required) fail(index, std::string("has no ") + key);
            return 0.0;
        }
        if (!it->is_number()) fail(index, std::string("has a ") + key + " that is not a number");
        const double value = it->get<double>();
        if (!std::isfinite(value)) fail(index, std::string("has a ") + key + " that is not finite");
        return value;
    }

    Place placeOf(const Json& element, std::size_t index)
    {
        if (!element.is_object()) fail(index, "is not an object");
        Place place;
        const auto name = element.find("name");
        if (name == element.end() || !name->is_string()) fail(index, "has no text name");
        place.name = name->get<std::string>();
        bool present = false;
        place.latitude = number(element, "latitude", index, true, present);
        place.longitude = number(element, "longitude", index, true, present);
        place.altitude = number(element, "altitude", index, false, present);
        const double offset = number(element, "utcOffsetMinutes", index, false, present);
        if (present) {
            // Range-checked on the double, so the conversion is always defined.
            if (std::abs(offset) > 24 * 60) fail(index, "has an offset beyond a day");
            place.utcOffsetMinutes = static_cast<int>(std::trunc(offset));
        }
        return place;
    }

} // namespace

std::vector<Place> parsePlaces(std::string_view jsonText)
{
    Json document;
    try {
        document = Json::parse(jsonText.begin(), jsonText.end());
    } catch (const Json::parse_error& e) {
        throw PlaceDataError(std::string("places: not valid JSON (") + e.what() + ")");
    }
    if (!document.is_array()) throw PlaceDataError("places: the list is not a JSON array");
    std::vector<Place> places;
    places.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i)
        places.push_back(placeOf(document[i], i));
    return places;
}

std::string placeKey(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .trimmed()
        .toLower()
        .toStdString();
}

} // namespace velari::app
