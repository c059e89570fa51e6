/*
 * Reads the place lists from the assets folder once, answers searches and lookups over them, and
 * estimates UTC offsets from coordinates. Each list sits in a slot that is parsed under its own
 * mutex and then published through an atomic flag, so later readers take no lock. Time zones come
 * from a separate run-length table and are matched to a list by position, which is why list order
 * and length matter. A search ranks the merged city lists first and tops the result up from the
 * large list. Lookups by coordinates use a latitude-sorted index built on first use. The free
 * functions at the end forward to one process-wide library, which is replaced when the assets
 * folder changes.
 */
#include "app/places/places.h"

#include "app/format/qt_text.h"
#include "app/places/offset_estimate.h"
#include "app/places/time_zone.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace velari::app {

namespace {

    // The cap is on the whole answer: what the merged cities leave unused is the limit for the
    // large list.
    constexpr std::size_t SearchLimit = 30;
    // Serves both as the cut-off of a nearest-place query and as the source of its latitude band,
    // so the two change together.
    constexpr double NearestCityRadiusKm = 300.0;
    constexpr double EarthRadiusKm = 6371.0088; // IUGG mean radius

    // The lower-cased forms a score needs, from a name already in lower case.
    struct SearchKey {
        std::string full; // the whole name in lower case, not trimmed
        std::string head; // the part before the first comma, trimmed
        std::string key; // the whole name trimmed: the key of placeKey
    };

    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    // Unlike std::isspace it ignores the locale and accepts the negative char values of UTF-8
    // bytes.
    bool isAsciiSpace(char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    // Trimmed as QString::trimmed trims: ASCII white space directly, and
    // through Qt when a non-ASCII character sits at either end.
    std::string trimmed(std::string_view text)
    {
        while (!text.empty() && isAsciiSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isAsciiSpace(text.back()))
            text.remove_suffix(1);
        // Each byte of a non-ASCII character in UTF-8 is 0x80 or above, so looking at the end
        // bytes is enough to notice, say, a no-break space. The casts matter because char may be
        // signed, and a signed byte would not compare as 0x80 or more.
        if (!text.empty()
            && (static_cast<unsigned char>(text.front()) >= 0x80
                || static_cast<unsigned char>(text.back()) >= 0x80))
            return toQString(text).trimmed().toStdString();
        return std::string(text);
    }

    // "paris, texas" gives the head "paris" and the key "paris, texas". Without a comma the find
    // returns npos, and substr then takes the whole name as head. The move into full comes last
    // because both other forms are cut from the same string.
    SearchKey searchKeyOfLower(std::string lower)
    {
        SearchKey key;
        const auto comma = lower.find(',');
        key.head = trimmed(std::string_view(lower).substr(0, comma));
        key.key = trimmed(lower);
        key.full = std::move(lower);
        return key;
    }

    SearchKey searchKeyOf(std::string_view name)
    {
        // Lower-casing goes through Qt so that letters outside ASCII fold too; std::tolower on
        // single bytes would leave them as they are.
        return searchKeyOfLower(toQString(name).toLower().toStdString());
    }

    // The order of the tests makes the score the best class that fits. For "london, england", the
    // query "london" gives 0, "lond" 1, "london, e" 2 (the head stops before the comma), "ondon" 3
    // and "england" 4. 99 means no match, and callers drop it.
    int scoreOf(const SearchKey& key, std::string_view q)
    {
        // Everything below needs q inside full, so most places leave here.
        const auto inFull = key.full.find(q);
        if (inFull == std::string::npos) return 99;
        if (key.head == q) return 0;
        if (key.head.starts_with(q)) return 1;
        if (inFull == 0) return 2;
        if (key.head.find(q) != std::string::npos) return 3;
        return 4;
    }

    std::string readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw PlaceDataError("places: cannot read " + path.string());
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        // A failed size query is not an error here: the text starts empty and the loop below reads
        // the whole file in chunks.
        std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than its reported size would otherwise leave trailing null characters in
        // the text given to the JSON parser.
        text.resize(static_cast<std::size_t>(in.gcount()));
        // A file that grew since its size was asked is read to its end.
        char more[4096];
        while (in.read(more, sizeof more).gcount() > 0)
            text.append(more, static_cast<std::size_t>(in.gcount()));
        // Reaching the end sets the eof and fail bits in normal use, so only badbit, a real read
        // error, counts as failure.
        if (in.bad()) throw PlaceDataError("places: cannot read " + path.string());
        return text;
    }

    // The haversine formula, with arguments in degrees. It needs no special case at the 180°
    // meridian: longitudes 179.9 and -179.9 differ by 359.8°, whose half has the same squared sine
    // as 0.1°.
    double distanceKm(double lat1, double lon1, double lat2, double lon2)
    {
        constexpr double Rad = std::numbers::pi / 180.0;
        const double dLat = (lat2 - lat1) * Rad;
        const double dLon = (lon2 - lon1) * Rad;
        const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
            + std::cos(lat1 * Rad) * std::cos(lat2 * Rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
        // Rounding can push the root slightly above 1 for nearly opposite points, and asin would
        // then return NaN.
        return 2 * EarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
    }

    // All four edges are inside. The point is given latitude first but the limits longitude first,
    // so take care when adding a call.
    bool inBox(double lat, double lon, double lonLow, double lonHigh, double latLow, double latHigh)
    {
        return lon >= lonLow && lon <= lonHigh && lat >= latLow && lat <= latHigh;
    }

} // namespace

// One list, read once. `loaded` lets the UI ask without waiting on a load.
// The small lists keep their places as values too, for the callers that walk
// them; the large one lives only in its PlaceList.
struct PlaceLibrary::Slot {
    std::mutex mutex;
    std::atomic<bool> loaded { false };
    std::vector<Place> places;
    PlaceList list;
    // Whether the list's order is the places' weight (population, capital or
    // seat of its region), heaviest first: equal matches then keep it.
    bool weighted = false;

    void fill(std::vector<Place> all)
    {
        // The list is built from the values before they are moved away.
        list = PlaceList(all);
        places = std::move(all);
        // The flag is stored last, with release order: a reader that sees true with an acquire
        // load also sees the finished contents without taking the mutex. Nothing in the slot may
        // change after this.
        loaded.store(true, std::memory_order_release);
    }
    void fill(PlaceList all)
    {
        list = std::move(all);
        loaded.store(true, std::memory_order_release);
    }
};

// Places with an offset or a zone, by latitude, so a query looks only at a band.
class PlaceLibrary::NearestIndex {
public:
    explicit NearestIndex(std::vector<Place> places)
    {
        // A place with either value stays, since the offset and zone queries each filter for the
        // one they need. One with neither could answer no query.
        std::erase_if(places,
            [](const Place& p) { return !p.utcOffsetMinutes.has_value() && p.timeZone.empty(); });
        std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.latitude < b.latitude; });
        m_places = std::move(places);
    }

    // The nearest place within the radius that `wanted` accepts.
    template <typename Wanted>
    const Place* nearest(double lat, double lon, const Wanted& wanted) const
    {
        // 300 km is under 2.7 degrees of latitude anywhere.
        const double band = NearestCityRadiusKm / (EarthRadiusKm * std::numbers::pi / 180.0) + 0.01;
        // The band comes to about 2.71 degrees, so a query at latitude 50 walks only places from
        // about 47.29 to 52.71. This relies on the sort in the constructor. Longitude is not
        // narrowed, and the distance check settles it.
        auto it = std::lower_bound(m_places.begin(), m_places.end(), lat - band,
            [](const Place& p, double value) { return p.latitude < value; });
        const Place* best = nullptr;
        // Starting at the radius makes one comparison do both jobs: a place farther than 300 km
        // cannot win. At equal distance the later place in latitude order is kept.
        double bestKm = NearestCityRadiusKm;
        for (; it != m_places.end() && it->latitude <= lat + band; ++it) {
            if (!wanted(*it)) continue;
            const double km = distanceKm(lat, lon, it->latitude, it->longitude);
            if (km <= bestKm) {
                bestKm = km;
                // Points into m_places, which does not change after construction, so the pointer
                // holds as long as the index.
                best = &*it;
            }
        }
        return best;
    }

    std::optional<int> offsetNear(double lat, double lon) const
    {
        const Place* best
            = nearest(lat, lon, [](const Place& p) { return p.utcOffsetMinutes.has_value(); });
        if (best == nullptr) return std::nullopt;
        return best->utcOffsetMinutes;
    }

    std::optional<std::string> zoneNear(double lat, double lon) const
    {
        // A kundli's place is asked for its zone at every reading of its
        // clock: the last few answers are kept.
        const std::lock_guard lock(m_recentMutex);
        for (const RecentZone& recent : m_recent)
            if (recent.latitude == lat && recent.longitude == lon) return recent.zone;
        const Place* best = nearest(lat, lon, [](const Place& p) { return !p.timeZone.empty(); });
        std::optional<std::string> zone;
        if (best != nullptr) zone = best->timeZone;
        // The eight entries form a ring and the oldest is overwritten first; a hit does not renew
        // an entry.
        m_recent[m_nextRecent] = { lat, lon, zone };
        m_nextRecent = (m_nextRecent + 1) % m_recent.size();
        return zone;
    }

private:
    struct RecentZone {
        // NaN is unequal to itself, so an unused entry cannot pass for a remembered answer, even
        // for a query at 0, 0.
        double latitude = std::numeric_limits<double>::quiet_NaN(); // matches nothing
        double longitude = std::numeric_limits<double>::quiet_NaN();
        std::optional<std::string> zone;
    };

    std::vector<Place> m_places;
    mutable std::mutex m_recentMutex;
    mutable std::array<RecentZone, 8> m_recent {};
    mutable std::size_t m_nextRecent = 0;
};

// place_zones.json: each zone id once, and for each list file its length and
// the runs of [zone index, count] that cover its places in order.
struct PlaceLibrary::ZoneTable {
    struct Runs {
        // The number of places the runs were made for. A list of another length must not take
        // zones from them, because zones are matched by position alone.
        std::size_t count = 0;
        std::vector<std::pair<std::uint16_t, std::uint32_t>> runs;
    };
    std::vector<std::string> zones;
    std::unordered_map<std::string, Runs> lists;

    // Null means that the file has no usable runs, and its places then keep just the zones they
    // carry themselves.
    const Runs* runsOf(const std::string& fileName) const
    {
        const auto it = lists.find(fileName);
        return it == lists.end() ? nullptr : &it->second;
    }
};

namespace {

    // Hands out the zone of each place of a list in turn.
    class ZoneCursor {
    public:
        // Only references are kept, so the zone table must outlive the cursor.
        ZoneCursor(const std::vector<std::string>& zones,
            const std::vector<std::pair<std::uint16_t, std::uint32_t>>& runs)
            : m_zones(zones)
            , m_runs(runs)
        {
        }

        // With runs {3, 2} and {5, 1} the calls return zones[3] twice, then zones[5], then an
        // empty string from there on. The result is a reference into the table, so no string is
        // copied per place.
        const std::string& next()
        {
            static const std::string None;
            // A loop rather than a single test, so that runs of length zero are passed over.
            while (m_run < m_runs.size() && m_used >= m_runs[m_run].second) {
                ++m_run;
                m_used = 0;
            }
            if (m_run >= m_runs.size()) return None;
            ++m_used;
            return m_zones[m_runs[m_run].first];
        }

    private:
        const std::vector<std::string>& m_zones;
        const std::vector<std::pair<std::uint16_t, std::uint32_t>>& m_runs;
        std::size_t m_run = 0;
        std::uint32_t m_used = 0;
    };

} // namespace

// Reads no file. The slots are created here, empty, so the members can use them without a null
// check.
PlaceLibrary::PlaceLibrary(std::filesystem::path assetsDir)
    : m_assetsDir(std::move(assetsDir))
    , m_cities(std::make_shared<Slot>())
    , m_world(std::make_shared<Slot>())
    , m_merged(std::make_shared<Slot>())
    , m_dataset(std::make_shared<Slot>())
{
}

const PlaceLibrary::ZoneTable& PlaceLibrary::zoneTable()
{
    // Runs once per library. A failure caught inside still completes the call, so unlike the list
    // slots the zone file is not tried again.
    std::call_once(m_zonesOnce, [this] {
        auto table = std::make_shared<ZoneTable>();
        try {
            const auto json = nlohmann::json::parse(readFile(m_assetsDir / "place_zones.json"));
            const auto& zones = json.at("zones");
            for (const auto& z : zones)
                table->zones.push_back(z.get<std::string>());
            for (const auto& [file, list] : json.at("lists").items()) {
                ZoneTable::Runs runs;
                runs.count = list.at("count").get<std::size_t>();
                const auto& flat = list.at("runs");
                std::size_t covered = 0;
                // The runs are stored flat as zone, length, zone, length, so an odd number of
                // entries cannot be paired.
                bool valid = flat.size() % 2 == 0;
                for (std::size_t i = 0; valid && i + 1 < flat.size(); i += 2) {
                    const auto zone = flat[i].get<std::size_t>();
                    const auto length = flat[i + 1].get<std::uint32_t>();
                    valid = zone < table->zones.size();
                    covered += length;
                    runs.runs.emplace_back(static_cast<std::uint16_t>(zone), length);
                }
                // The lengths must add up to the stated count: [0, 3, 2, 4] covers 7 places and is
                // accepted only for a count of 7. A list that fails is left out alone, and the
                // others keep their zones.
                if (valid && covered == runs.count) table->lists.emplace(file, std::move(runs));
            }
        } catch (const std::exception&) {
            // Without the zones every place keeps its standard offset.
            table = std::make_shared<ZoneTable>();
        }
        m_zones = std::move(table);
    });
    return *m_zones;
}

// Returns the slot loaded, or throws. With keepValues the places are kept both as a vector and as
// a PlaceList; without it they go into the PlaceList one at a time, with no vector of the whole
// list in between.
const PlaceLibrary::Slot& PlaceLibrary::slot(Slot& s, const char* fileName, bool keepValues)
{
    if (s.loaded.load(std::memory_order_acquire)) return s;
    // Fetched before the slot's mutex is taken, so the zone file is not read while that lock is
    // held.
    const ZoneTable& zones = zoneTable();
    std::lock_guard lock(s.mutex);
    // A failed read throws before fill(), leaving the slot empty for a retry.
    if (!s.loaded.load(std::memory_order_relaxed)) {
        const std::string text = readFile(m_assetsDir / fileName);
        const ZoneTable::Runs* runs = zones.runsOf(fileName);
        if (keepValues) {
            auto places = parsePlaces(text);
            if (runs != nullptr && runs->count == places.size()) {
                ZoneCursor cursor(zones.zones, runs->runs);
                for (auto& p : places) {
                    // The cursor advances for every place, even one that has its own zone;
                    // skipping a step would shift the zones of all places after it.
                    const std::string& zone = cursor.next();
                    if (p.timeZone.empty()) p.timeZone = zone;
                }
            }
            s.fill(std::move(places));
        } else if (runs == nullptr) {
            s.fill(parsePlaceList(text));
        } else {
            PlaceList list;
            // The length is known only after the last place has been read, so the comparison with
            // the table comes after the zones were given out.
            std::size_t count = 0;
            ZoneCursor cursor(zones.zones, runs->runs);
            readPlaces(text, [&](Place&& place) {
                const std::string& zone = cursor.next();
                if (place.timeZone.empty()) place.timeZone = zone;
                list.append(place);
                ++count;
            });
            // A list that is not the one the zones were made for is read again without them.
            if (count != runs->count) list = parsePlaceList(text);
            list.shrinkToFit();
            s.fill(std::move(list));
        }
    }
    return s;
}

const std::vector<Place>& PlaceLibrary::cities()
{
    return slot(*m_cities, "cities.json", true).places;
}

const std::vector<Place>& PlaceLibrary::worldCities()
{
    return slot(*m_world, "world_cities.json", true).places;
}

const PlaceList& PlaceLibrary::placesDataset()
{
    // keepValues is false, so the slot's places vector stays empty and only its list may be used.
    return slot(*m_dataset, "places.json", false).list;
}

bool PlaceLibrary::isPlacesDatasetLoaded() const
{
    // Takes no lock: while a worker is still parsing, this returns false at once.
    return m_dataset->loaded.load(std::memory_order_acquire);
}

const std::vector<Place>& PlaceLibrary::mergedCities()
{
    Slot& s = *m_merged;
    if (s.loaded.load(std::memory_order_acquire)) return s.places;
    // Both source lists are loaded before the merged slot is locked, so no other slot's mutex is
    // taken while this one is held. If either throws, the merged slot stays empty for a retry.
    const auto& primary = cities();
    const auto& world = worldCities();
    std::lock_guard lock(s.mutex);
    if (!s.loaded.load(std::memory_order_relaxed)) {
        std::vector<Place> merged;
        std::unordered_set<std::string> seen;
        // The bundled cities go first, so where both lists have a key the bundled entry is the one
        // kept.
        for (const auto* list : { &primary, &world })
            for (const auto& p : *list)
                if (seen.insert(placeKey(p.name)).second) merged.push_back(p);
        // Must be set before fill(), whose release store publishes it along with the list.
        s.weighted = true;
        s.fill(std::move(merged));
    }
    return s.places;
}

std::optional<nlohmann::json> PlaceLibrary::placesMeta()
{
    try {
        auto meta = nlohmann::json::parse(readFile(m_assetsDir / "places_meta.json"));
        if (meta.is_object()) return meta;
    } catch (const std::exception&) {
        // A missing or broken metadata file only costs the caption its count.
    }
    return std::nullopt;
}

std::string PlaceLibrary::placesCountCaption()
{
    // -1 marks a count that the metadata did not supply. The fallback then loads the large list,
    // which can be slow and can throw.
    long long count = -1;
    if (const auto meta = placesMeta()) {
        const auto it = meta->find("count");
        if (it != meta->end() && it->is_number_integer() && it->get<long long>() > 0)
            count = it->get<long long>();
    }
    if (count < 0) count = static_cast<long long>(placesDataset().size());
    // The division rounds down to whole thousands: 152340 becomes "152,000+".
    return "Search " + std::to_string(count / 1000) + ",000+ cities worldwide — fully offline.";
}

// Reads the slot without its lock, so the slot must already be loaded. The query must be trimmed
// and in lower case, as search() prepares it.
std::vector<Place> PlaceLibrary::rankSlot(const Slot& s, std::string_view q, std::size_t limit,
    const std::set<std::string>* excludeKeys) const
{
    struct Hit {
        std::size_t index;
        int score;
    };
    std::vector<Hit> hits;
    const PlaceList& list = s.list;
    list.forEachHolding(q, [&](std::size_t i) {
        const SearchKey key = searchKeyOfLower(list.lowerName(i));
        const int score = scoreOf(key, q);
        if (score == 99) return;
        if (excludeKeys && excludeKeys->contains(key.key)) return;
        hits.push_back({ i, score });
    });
    // partial_sort is not stable, so the comparison ends on the index to give a full order and the
    // same result each time.
    auto better = [&](const Hit& a, const Hit& b) {
        if (a.score != b.score) return a.score < b.score;
        // The merged cities come heaviest first: the bundled list of major
        // cities, then the world's cities by population. "London" is
        // London, England before London, Ontario.
        if (s.weighted) return a.index < b.index;
        const int la = list.displayLength(a.index);
        const int lb = list.displayLength(b.index);
        return la != lb ? la < lb
                        : a.index < b.index; // list order among equals, as rankPlaces keeps
    };
    // Keeps the middle iterator within the hits when there are fewer of them than the limit.
    const std::size_t n = std::min(limit, hits.size());
    std::partial_sort(
        hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), better);
    std::vector<Place> result;
    result.reserve(n);
    // Hits are plain indexes until here, so only the places that made the cut are built as values.
    for (std::size_t i = 0; i < n; ++i)
        result.push_back(list[hits[i].index]);
    return result;
}

// An empty query returns the first 30 merged cities. The two-character minimum for the large list
// is counted in UTF-16 units, not bytes, so "é" is one character although it takes two bytes in
// UTF-8.
std::vector<Place> PlaceLibrary::search(std::string_view query, bool loadLargeList)
{
    const std::string q = toQString(query).trimmed().toLower().toStdString();
    const auto& merged = mergedCities();
    if (q.empty())
        return { merged.begin(),
            merged.begin() + static_cast<std::ptrdiff_t>(std::min(SearchLimit, merged.size())) };

    auto result = rankSlot(*m_merged, q, SearchLimit, nullptr);
    // A one-letter query never reaches the large list.
    if (result.size() >= SearchLimit || toQString(q).size() < 2) return result;
    // Lets a caller on the UI thread search what is ready without waiting for the large list.
    if (!loadLargeList && !isPlacesDatasetLoaded()) return result;

    const Slot& large = slot(*m_dataset, "places.json", false);
    // Fewer than 30 results means that every merged match is already in them, so their keys
    // suffice to keep a place from appearing twice.
    std::set<std::string> exclude;
    for (const auto& p : result)
        exclude.insert(placeKey(p.name));
    auto extra = rankSlot(large, q, SearchLimit - result.size(), &exclude);
    // Added after the merged cities whatever the scores: a merged city with score 4 stands before
    // an exact match from the large list.
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

std::optional<Place> PlaceLibrary::findByName(
    const std::vector<Place>& places, const std::optional<std::string>& name)
{
    if (!name) return std::nullopt;
    for (const auto& p : places)
        if (p.name == *name) return p;
    return std::nullopt;
}

std::optional<Place> PlaceLibrary::findByNameAnywhere(std::string_view name)
{
    const std::string key = placeKey(name);
    if (key.empty()) return std::nullopt;
    // The large list is read only when the cities do not have the place. A
    // name whose key is the key holds it, so the scan finds every candidate.
    auto in = [&](const Slot& s) -> std::optional<Place> {
        std::optional<std::size_t> found;
        // The scan cannot be stopped early, so the test on found keeps the first match. The
        // comparison with the key is needed because the scan also reports longer names that
        // contain it.
        s.list.forEachHolding(key, [&](std::size_t i) {
            if (!found && trimmed(s.list.lowerName(i)) == key) found = i;
        });
        if (!found) return std::nullopt;
        return s.list[*found];
    };
    (void)mergedCities();
    // The call above is made to fill the merged slot, whose list is what the lambda reads.
    if (auto found = in(*m_merged)) return found;
    return in(slot(*m_dataset, "places.json", false));
}

std::optional<Place> PlaceLibrary::findNear(
    std::string_view name, double latitude, double longitude)
{
    // A name match is returned without looking at the coordinates, which count only when the name
    // is not found.
    if (auto byName = findByNameAnywhere(name)) return byName;
    auto close = [&](const Place& p) {
        // 0.02° is about 2.2 km of latitude. The first place in list order wins, not the closest
        // one.
        return std::abs(p.latitude - latitude) < 0.02 && std::abs(p.longitude - longitude) < 0.02;
    };
    for (const auto& p : mergedCities())
        if (close(p)) return p;
    // Coordinates are compared by index here, so a Place is built only for the match.
    const PlaceList& large = placesDataset();
    for (std::size_t i = 0; i < large.size(); ++i)
        if (std::abs(large.latitude(i) - latitude) < 0.02
            && std::abs(large.longitude(i) - longitude) < 0.02)
            return large[i];
    return std::nullopt;
}

const PlaceLibrary::NearestIndex& PlaceLibrary::nearestIndex()
{
    // Built once. If the second list cannot be read, the index keeps the cities already copied,
    // and that result stands for the life of the library.
    std::call_once(m_nearestOnce, [this] {
        std::vector<Place> places;
        try {
            // A copy on purpose: the index erases and sorts its places, while the slot's list must
            // stay as callers have it.
            places = cities();
            const auto& world = worldCities();
            places.insert(places.end(), world.begin(), world.end());
        } catch (const PlaceDataError&) {
            // Without the lists the regional estimate still answers.
        }
        m_nearest = std::make_shared<NearestIndex>(std::move(places));
    });
    return *m_nearest;
}

std::optional<int> PlaceLibrary::nearestCityOffsetMinutes(double latitude, double longitude)
{
    return nearestIndex().offsetNear(latitude, longitude);
}

std::optional<std::string> PlaceLibrary::nearestCityTimeZone(double latitude, double longitude)
{
    return nearestIndex().zoneNear(latitude, longitude);
}

// ---- the process-wide library ------------------------------------------------

namespace {

    struct Global {
        std::mutex mutex;
        std::optional<std::filesystem::path> dir;
        // Points into `all`; null means that the next placeLibrary() call creates a library.
        PlaceLibrary* library = nullptr;
        // Replaced libraries stay alive: callers may still hold their lists.
        std::vector<std::unique_ptr<PlaceLibrary>> all;
    };

    // Never destroyed: a file-lane job still parsing a list when the process
    // exits must not write into tables that static destruction took away.
    Global& global()
    {
        static Global* const g = new Global;
        return *g;
    }

    // applicationDirPath() needs an application object, so without one the Linux link to the
    // running executable is used, and the working directory if that cannot be read.
    std::filesystem::path defaultAssetsDir()
    {
        if (QCoreApplication::instance())
            return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                / "assets";
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) return exe.parent_path() / "assets";
        return std::filesystem::current_path() / "assets";
    }

} // namespace

void setPlaceAssetsDir(const std::filesystem::path& dir)
{
    auto& g = global();
    std::lock_guard lock(g.mutex);
    g.dir = dir;
    // Only the current pointer is cleared. The next use creates a library for the new folder,
    // which reads its files afresh.
    g.library = nullptr;
}

std::filesystem::path placeAssetsDir()
{
    auto& g = global();
    std::lock_guard lock(g.mutex);
    return g.dir ? *g.dir : defaultAssetsDir();
}

PlaceLibrary& placeLibrary()
{
    auto& g = global();
    std::lock_guard lock(g.mutex);
    if (g.library == nullptr) {
        g.all.push_back(std::make_unique<PlaceLibrary>(g.dir ? *g.dir : defaultAssetsDir()));
        // The vector may move its unique_ptrs as it grows, but the libraries stay where they are,
        // so references given out earlier remain valid.
        g.library = g.all.back().get();
    }
    return *g.library;
}

// This and the forwarding functions below look up the library on each call, so they follow a
// change of folder, while lists returned before it stay usable.
const std::vector<Place>& loadCities()
{
    return placeLibrary().cities();
}
const std::vector<Place>& loadWorldCities()
{
    return placeLibrary().worldCities();
}
const std::vector<Place>& mergedCities()
{
    return placeLibrary().mergedCities();
}
const PlaceList& loadPlacesDataset()
{
    return placeLibrary().placesDataset();
}
std::optional<nlohmann::json> loadPlacesMeta()
{
    return placeLibrary().placesMeta();
}
std::string placesCountCaption()
{
    return placeLibrary().placesCountCaption();
}
std::vector<Place> searchPlaces(std::string_view query)
{
    // Uses the default of search(), so a query of two or more characters may load the large list
    // on the calling thread.
    return placeLibrary().search(query);
}

std::optional<Place> findPlaceByName(
    const std::vector<Place>& places, const std::optional<std::string>& name)
{
    return PlaceLibrary::findByName(places, name);
}

std::optional<Place> findPlaceByNameAnywhere(std::string_view name)
{
    return placeLibrary().findByNameAnywhere(name);
}

std::optional<Place> findPlaceNear(std::string_view name, double latitude, double longitude)
{
    return placeLibrary().findNear(name, latitude, longitude);
}

// ---- ranking -------------------------------------------------------------------

int placeMatchScore(std::string_view name, std::string_view query)
{
    // The name is folded here but the query is not, so the caller must pass it trimmed and in
    // lower case.
    return scoreOf(searchKeyOf(name), query);
}

std::vector<Place> rankPlaces(const std::vector<Place>& places, std::string_view query,
    std::size_t limit, const std::set<std::string>* excludeKeys, EqualMatches equal)
{
    struct Hit {
        // Points into the caller's vector, so places are copied only once they are in the final
        // result.
        const Place* place;
        int score;
        int length;
    };
    std::vector<Hit> hits;
    for (const auto& p : places) {
        const SearchKey key = searchKeyOf(p.name);
        if (excludeKeys && excludeKeys->contains(key.key)) continue;
        const int score = scoreOf(key, query);
        // The length is in UTF-16 units rather than bytes, so accented letters do not make a name
        // count as longer.
        if (score != 99) hits.push_back({ &p, score, static_cast<int>(toQString(p.name).size()) });
    }
    // Stability is what gives inListOrder its meaning: equal scores compare as equivalent and keep
    // their order in the list. Equal lengths do the same under shorterFirst.
    std::stable_sort(hits.begin(), hits.end(), [equal](const Hit& a, const Hit& b) {
        if (a.score != b.score) return a.score < b.score;
        return equal == EqualMatches::inListOrder ? false : a.length < b.length;
    });
    std::vector<Place> result;
    for (std::size_t i = 0; i < hits.size() && i < limit; ++i)
        result.push_back(*hits[i].place);
    return result;
}

// ---- UTC offsets -----------------------------------------------------------------

int estimateUtcOffsetMinutesByRegion(double lat, double lon)
{
    // Rounding a NaN to an integer has no defined result, so coordinates that are not finite get
    // 0.
    if (!std::isfinite(lat) || !std::isfinite(lon)) return 0;
    // South Asia: the boxes overlap and are tested in this order on purpose.
    if (inBox(lat, lon, 60, 100, 5, 40)) {
        struct Box {
            double lonLow, lonHigh, latLow, latHigh;
            int minutes;
        };
        static constexpr Box Boxes[] = {
            { 80, 89, 26, 31, 345 }, // Nepal
            { 88, 93, 20, 27, 360 }, // Bangladesh
            { 60, 78, 23, 37, 300 }, // Pakistan
            { 68, 98, 6, 37, 330 }, // India
            { 92, 102, 9, 29, 390 }, // Myanmar
            { 79, 82, 5, 10, 330 }, // Sri Lanka
        };
        // The first box that holds the point wins. Kathmandu (27.7, 85.3) lies in the first box
        // and the fourth and gets 345; Mumbai (19.1, 72.9) reaches the fourth and gets 330. A
        // point in no box, such as 39, 64, goes on to the longitude rule at the end and gets 256.
        for (const auto& b : Boxes)
            if (inBox(lat, lon, b.lonLow, b.lonHigh, b.latLow, b.latHigh)) return b.minutes;
    } else if (inBox(lat, lon, -170, -50, 15, 72)) {
        // Each test relies on the ones before it having returned, so the limits must stay in
        // descending order. Longitude -87.6 fails the first, passes the second and gives -360.
        if (lon >= -75) return -300;
        if (lon >= -90) return -360;
        if (lon >= -105) return -420;
        if (lon >= -120) return -480;
        return -540;
    } else if (inBox(lat, lon, -10, 40, 35, 72)) {
        // Here the limits rise instead: longitude 13.4 passes the first test and returns 60 at the
        // second.
        if (lon < 0) return 0;
        if (lon < 15) return 60;
        if (lon < 22) return 120;
        if (lon < 30) return 180;
        return 240;
    }
    // Four minutes of time for each degree, so longitude 139.69 gives 558.76, rounded to 559. The
    // clamp holds the result within -720 to 720. It is solar time and is not rounded to a whole or
    // half hour.
    return static_cast<int>(std::lround(std::clamp(lon, -180.0, 180.0) / 15.0 * 60.0));
}

} // namespace velari::app
