#pragma once

#include "app/places/place.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velari::app {

// A read-only list of places that keeps every name once: the names lie in one
// text buffer, one after another, and each place holds its offset and length
// beside its coordinates. The search runs over that same buffer, folding
// ASCII letters as it compares; only the few names whose lower-case form is
// not their ASCII fold ("ÖREBRO", "İzmir") keep a lower-case copy as well.
// 171,000 places take about 11 MiB this way.
class PlaceList {
public:
    PlaceList() = default;
    explicit PlaceList(const std::vector<Place>& places);

    void append(const Place& place);
    // Releases the spare capacity of the buffers once the list is complete.
    void shrinkToFit();

    [[nodiscard]] std::size_t size() const { return m_records.size(); }
    [[nodiscard]] bool empty() const { return m_records.empty(); }
    [[nodiscard]] Place operator[](std::size_t index) const;
    [[nodiscard]] Place back() const { return (*this)[size() - 1]; }
    [[nodiscard]] std::string_view name(std::size_t index) const;
    [[nodiscard]] double latitude(std::size_t index) const { return m_records[index].latitude; }
    [[nodiscard]] double longitude(std::size_t index) const { return m_records[index].longitude; }
    // The place's IANA zone id; empty when unknown.
    [[nodiscard]] std::string_view timeZone(std::size_t index) const;
    // The name's length in UTF-16 code units, as the ranking compares lengths.
    [[nodiscard]] int displayLength(std::size_t index) const
    {
        return m_records[index].displayLength;
    }
    // The name in lower case (QString::toLower), not trimmed.
    [[nodiscard]] std::string lowerName(std::size_t index) const;

    // Calls visit(index) for each place whose lower-case name holds the
    // (lower-case) needle, each at most once. A match never spans two names.
    void forEachHolding(
        std::string_view needle, const std::function<void(std::size_t)>& visit) const;

    // The bytes held, for the benchmarks.
    [[nodiscard]] std::size_t bytesUsed() const;

private:
    struct Record {
        double latitude;
        double longitude;
        std::uint32_t nameOffset;
        std::uint16_t nameBytes;
        std::uint16_t displayLength;
        std::int16_t utcOffsetMinutes;
        std::uint16_t zone; // 1 + its index in m_zones; 0 for none
        std::uint8_t flags;
    };
    static constexpr std::uint8_t HasOffset = 1;
    static constexpr std::uint8_t FoldedApart = 2; // the lower-case copy is in m_folded
    static constexpr std::uint8_t HasAltitude = 4;

    std::string m_names; // every name as given, each followed by '\n'
    std::vector<Record> m_records;
    // Lower-case copies of the names whose ASCII fold is not their lower case.
    std::string m_folded;
    std::vector<std::uint32_t> m_foldedStarts; // into m_folded
    std::vector<std::uint32_t> m_foldedPlaces; // the place of each copy
    std::vector<std::pair<std::uint32_t, double>> m_altitudes; // the few non-zero ones
    std::vector<std::string> m_zones; // each zone id once
    std::unordered_map<std::string, std::uint16_t> m_zoneIndex; // while appending
};

// Reads a place list file's JSON text straight into a PlaceList, without
// building a JSON document in memory. Throws PlaceDataError as parsePlaces.
[[nodiscard]] PlaceList parsePlaceList(std::string_view jsonText);

} // namespace velari::app
