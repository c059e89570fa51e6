/*
 * Turns the JSON text of a place list into Place values. readPlaces drives nlohmann's SAX parser,
 * whose events reach a PlaceReader; the reader gathers the known fields of one element, checks
 * them when the element's object closes and hands the Place to the callback before the next
 * element is read. Wrong syntax or types leave as PlaceDataError, thrown through the parser, so
 * places handed out earlier stay with the callback. placeKey stands apart from the reading and
 * normalises a name for searching.
 */
#include "app/places/place.h"

#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace velari::app {

namespace {

    // The index counts from zero: a bad first place is reported as element 0.
    [[noreturn]] void failRow(std::size_t index, const std::string& what)
    {
        throw PlaceDataError("places: element " + std::to_string(index) + " " + what);
    }

    // One known field of an element as the reader met it. A key given twice
    // keeps its last value, as a JSON document would.
    struct Field {
        // absent and null leave an optional field at its default, while other (a boolean, array or
        // object) makes the element fail.
        enum class Kind { absent, null, number, text, other } kind = Kind::absent;
        double number = 0;
        std::string text;
    };

    // Reads the list event by event (nlohmann's SAX interface), so a large
    // file never becomes a JSON document in memory: the places are handed out
    // as each element ends. The checks and their order are those of one
    // element read as an object: name, latitude, longitude, altitude, offset.
    class PlaceReader {
    public:
        using number_integer_t = nlohmann::json::number_integer_t;
        using number_unsigned_t = nlohmann::json::number_unsigned_t;
        using number_float_t = nlohmann::json::number_float_t;
        using string_t = nlohmann::json::string_t;
        using binary_t = nlohmann::json::binary_t;

        // Keeps only a reference, so the callback must outlive the reader.
        explicit PlaceReader(const std::function<void(Place&&)>& onPlace)
            : m_onPlace(onPlace)
        {
        }

        bool null() { return scalar(Field::Kind::null, 0, nullptr); }
        bool boolean(bool) { return scalar(Field::Kind::other, 0, nullptr); }
        bool number_integer(number_integer_t v)
        {
            return scalar(Field::Kind::number, static_cast<double>(v), nullptr);
        }
        bool number_unsigned(number_unsigned_t v)
        {
            return scalar(Field::Kind::number, static_cast<double>(v), nullptr);
        }
        bool number_float(number_float_t v, const string_t&)
        {
            return scalar(Field::Kind::number, v, nullptr);
        }
        bool string(string_t& v) { return scalar(Field::Kind::text, 0, &v); }
        bool binary(binary_t&) { return scalar(Field::Kind::other, 0, nullptr); }

        bool start_object(std::size_t)
        {
            if (m_depth == 0) throw PlaceDataError("places: the list is not a JSON array");
            if (m_depth == 1) {
                // Cleared for each element, so that a place without an altitude or offset cannot
                // inherit the one before it.
                m_fields = {};
                m_key = nullptr;
            } else if (m_depth == 2) {
                mark(Field::Kind::other);
            }
            ++m_depth;
            return true;
        }
        bool key(string_t& k)
        {
            // Only the element's own keys count: in {"name": "A", "x": {"name": "B"}} the inner
            // name arrives at depth 3 and "A" stands.
            if (m_depth == 2) m_key = fieldOf(k);
            return true;
        }
        bool end_object()
        {
            --m_depth;
            // Tested after the decrement, so 1 means a whole element has closed; an object nested
            // in it ends at 2 or deeper.
            if (m_depth == 1) m_onPlace(finishElement());
            return true;
        }
        bool start_array(std::size_t)
        {
            if (m_depth == 1) failRow(m_index, "is not an object");
            if (m_depth == 2) mark(Field::Kind::other);
            ++m_depth;
            return true;
        }
        bool end_array()
        {
            --m_depth;
            return true;
        }
        bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e)
        {
            // Throws instead of returning false, as the handlers do for every other failure, so
            // readPlaces has no result to check.
            throw PlaceDataError(std::string("places: not valid JSON (") + e.what() + ")");
        }

    private:
        // The order must match Names in fieldOf, since these values index m_fields.
        enum FieldIndex {
            NameField,
            LatitudeField,
            LongitudeField,
            AltitudeField,
            OffsetField,
            ZoneField
        };

        // Gives null for an unknown key, and the value that follows is then skipped.
        Field* fieldOf(const std::string& k)
        {
            static constexpr const char* Names[]
                = { "name", "latitude", "longitude", "altitude", "utcOffsetMinutes", "timeZone" };
            for (int i = 0; i < 6; ++i)
                if (k == Names[i]) return &m_fields[i];
            return nullptr;
        }

        // Records a known field whose value is an array or object. The field is let go before the
        // nested values arrive; those come at depth 3 or more, where scalar and key ignore them.
        void mark(Field::Kind kind)
        {
            if (m_key != nullptr) *m_key = Field { kind, 0, {} };
            m_key = nullptr;
        }

        // Takes each value that is neither array nor object. Outside the list or directly in it
        // such a value is an error; inside an element it goes to the field its key chose, if any.
        bool scalar(Field::Kind kind, double number, std::string* text)
        {
            if (m_depth == 0) throw PlaceDataError("places: the list is not a JSON array");
            if (m_depth == 1) failRow(m_index, "is not an object");
            if (m_depth == 2 && m_key != nullptr) {
                m_key->kind = kind;
                m_key->number = number;
                // When a key is repeated with another type, the earlier text may stay here; it
                // does no harm, as finishElement reads text only when the kind is text.
                if (text != nullptr) m_key->text = std::move(*text);
                m_key = nullptr;
            }
            return true;
        }

        // Sets present to false for a missing key and for null alike; an optional field then reads
        // as 0. The caller needs present to tell that 0 from a given one.
        double number(FieldIndex field, const char* key, bool required, bool& present) const
        {
            const Field& f = m_fields[field];
            present = f.kind != Field::Kind::absent && f.kind != Field::Kind::null;
            if (!present) {
                if (required) failRow(m_index, std::string("has no ") + key);
                return 0.0;
            }
            if (f.kind != Field::Kind::number)
                failRow(m_index, std::string("has a ") + key + " that is not a number");
            if (!std::isfinite(f.number))
                failRow(m_index, std::string("has a ") + key + " that is not finite");
            return f.number;
        }

        Place finishElement()
        {
            Place place;
            if (m_fields[NameField].kind != Field::Kind::text) failRow(m_index, "has no text name");
            place.name = std::move(m_fields[NameField].text);
            bool present = false;
            place.latitude = number(LatitudeField, "latitude", true, present);
            place.longitude = number(LongitudeField, "longitude", true, present);
            place.altitude = number(AltitudeField, "altitude", false, present);
            const double offset = number(OffsetField, "utcOffsetMinutes", false, present);
            if (present) {
                // Range-checked on the double, so the conversion is always defined.
                if (std::abs(offset) > 24 * 60) failRow(m_index, "has an offset beyond a day");
                // Drops a fraction toward zero: 330.7 becomes 330 and -210.5 becomes -210.
                place.utcOffsetMinutes = static_cast<int>(std::trunc(offset));
            }
            const Field& zone = m_fields[ZoneField];
            if (zone.kind == Field::Kind::text)
                place.timeZone = std::move(m_fields[ZoneField].text);
            else if (zone.kind != Field::Kind::absent && zone.kind != Field::Kind::null)
                failRow(m_index, "has a timeZone that is not text");
            // Counted only once the element has passed, so the messages above name the element
            // being checked.
            ++m_index;
            return place;
        }

        const std::function<void(Place&&)>& m_onPlace;
        // 0 outside the list, 1 between its elements, 2 inside an element, more inside a nested
        // value.
        int m_depth = 0;
        std::size_t m_index = 0;
        std::array<Field, 6> m_fields {};
        // Points into m_fields from a known key until its value arrives; null otherwise.
        Field* m_key = nullptr;
    };

} // namespace

void readPlaces(std::string_view jsonText, const std::function<void(Place&&)>& onPlace)
{
    PlaceReader reader(onPlace);
    nlohmann::json::sax_parse(jsonText.begin(), jsonText.end(), &reader);
}

// A failure part-way drops the places gathered so far: the caller gets the whole list or an
// exception.
std::vector<Place> parsePlaces(std::string_view jsonText)
{
    std::vector<Place> places;
    readPlaces(jsonText, [&](Place&& place) { places.push_back(std::move(place)); });
    return places;
}

// Goes through QString so that letters beyond ASCII are lowered too: " Örebro " gives "örebro".
std::string placeKey(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .trimmed()
        .toLower()
        .toStdString();
}

} // namespace velari::app
