#pragma once

#include "app/places/place.h"
#include "app/places/place_list.h"
#include "app/places/place_zones.h"
#include "app/places/zone_clock.h"
#include "engine/common/time.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velari::app {

// The four place assets of one folder (cities.json, world_cities.json,
// places.json, places_meta.json), each read once and kept, with the time
// zone of each place from place_zones.json beside them (a list whose length
// differs from the one that file names keeps its places without zones). A failed read
// leaves its slot empty, so the next call tries again. Thread-safe: the
// large list may be loaded on a worker while the UI reads the small ones.
class PlaceLibrary {
public:
    explicit PlaceLibrary(std::filesystem::path assetsDir);

    // Throw PlaceDataError when the file is missing or malformed.
    [[nodiscard]] const std::vector<Place>& cities();
    [[nodiscard]] const std::vector<Place>& worldCities();
    // cities() then worldCities(), keeping the first place of each key.
    [[nodiscard]] const std::vector<Place>& mergedCities();
    // The large list: slow the first time, call it off the UI thread (the
    // file lane). Each name is held once.
    [[nodiscard]] const PlaceList& placesDataset();
    [[nodiscard]] bool isPlacesDatasetLoaded() const;
    // The metadata object, or none on any failure (not cached then).
    [[nodiscard]] std::optional<nlohmann::json> placesMeta();

    // "Search 150,000+ cities worldwide — fully offline."
    [[nodiscard]] std::string placesCountCaption();

    // At most 30 places for what the user typed: the merged cities ranked,
    // topped up from the large list for queries of two or more characters.
    // With loadLargeList false a large list not yet loaded is left out.
    [[nodiscard]] std::vector<Place> search(std::string_view query, bool loadLargeList = true);

    // Exact name (case and blanks count) in the given list.
    [[nodiscard]] static std::optional<Place> findByName(
        const std::vector<Place>& places, const std::optional<std::string>& name);
    // Trimmed, case-folded name in the merged cities, then in the large list.
    [[nodiscard]] std::optional<Place> findByNameAnywhere(std::string_view name);
    // By name anywhere, else the first place within 0.02° in both coordinates.
    [[nodiscard]] std::optional<Place> findNear(
        std::string_view name, double latitude, double longitude);

    // The standard offset of the nearest place of cities() and worldCities()
    // within 300 km, else none. The index is built on the first call; without
    // readable city lists it stays empty.
    [[nodiscard]] std::optional<int> nearestCityOffsetMinutes(double latitude, double longitude);
    // The zone of the nearest such city that has one, else none.
    [[nodiscard]] std::optional<std::string> nearestCityTimeZone(double latitude, double longitude);

    [[nodiscard]] const std::filesystem::path& assetsDir() const { return m_assetsDir; }

private:
    struct Slot;
    class NearestIndex;
    struct ZoneTable;

    const NearestIndex& nearestIndex();
    const ZoneTable& zoneTable();

    const Slot& slot(Slot& slot, const char* fileName, bool keepValues);
    std::vector<Place> rankSlot(const Slot& slot, std::string_view query, std::size_t limit,
        const std::set<std::string>* excludeKeys) const;

    std::filesystem::path m_assetsDir;
    std::shared_ptr<Slot> m_cities, m_world, m_merged, m_dataset;
    std::shared_ptr<NearestIndex> m_nearest;
    std::once_flag m_nearestOnce;
    std::shared_ptr<ZoneTable> m_zones;
    std::once_flag m_zonesOnce;
};

// ---- the process-wide library of the installed assets ---------------------

// The folder the process-wide library and the offset estimate read. Defaults
// to "assets" beside the executable; set it before the first use.
void setPlaceAssetsDir(const std::filesystem::path& dir);
[[nodiscard]] std::filesystem::path placeAssetsDir();
[[nodiscard]] PlaceLibrary& placeLibrary();

[[nodiscard]] const std::vector<Place>& loadCities();
[[nodiscard]] const std::vector<Place>& loadWorldCities();
[[nodiscard]] const std::vector<Place>& mergedCities();
[[nodiscard]] const PlaceList& loadPlacesDataset();
[[nodiscard]] std::optional<nlohmann::json> loadPlacesMeta();
[[nodiscard]] std::string placesCountCaption();
[[nodiscard]] std::vector<Place> searchPlaces(std::string_view query);
[[nodiscard]] std::optional<Place> findPlaceByName(
    const std::vector<Place>& places, const std::optional<std::string>& name);
[[nodiscard]] std::optional<Place> findPlaceByNameAnywhere(std::string_view name);
[[nodiscard]] std::optional<Place> findPlaceNear(
    std::string_view name, double latitude, double longitude);

// ---- ranking ----------------------------------------------------------------

// 0 head equals q, 1 head starts with q, 2 full starts with q, 3 head
// contains q, 4 full contains q, 99 no match. q is trimmed and lower-case.
[[nodiscard]] int placeMatchScore(std::string_view name, std::string_view query);
// How places of one score are ordered: the shorter name first, or as the list
// has them (a list ordered by the places' weight, heaviest first).
enum class EqualMatches { shorterFirst, inListOrder };
// Best score first, then as `equal` says; at most `limit` places, skipping
// places whose key is in excludeKeys. search() ranks the merged cities in
// list order (they come by weight) and the large list shorter first.
[[nodiscard]] std::vector<Place> rankPlaces(const std::vector<Place>& places,
    std::string_view query, std::size_t limit, const std::set<std::string>* excludeKeys = nullptr,
    EqualMatches equal = EqualMatches::shorterFirst);

} // namespace velari::app
