// The place search as a user types: each keystroke is one search, and a
// query of two or more letters that the city lists cannot fill scans the
// large list too. A keystroke should answer well under 10 ms.
#include "app/places/places.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace velari::app;

namespace {

PlaceLibrary& library()
{
    static PlaceLibrary l(velari::test::testAssetsDir());
    static bool loaded = (l.placesDataset().size() + l.mergedCities().size() > 0);
    (void)loaded;
    return l;
}

void searchAsTyped(benchmark::State& state, const char* word)
{
    auto& l = library();
    const std::string text(word);
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::string query = text.substr(0, std::min(length, text.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(l.search(query));
    state.SetLabel("\"" + query + "\"");
}

// A common prefix (many matches in the merged list) and a rare village name
// (few matches: every keystroke also ranks the whole large list).
void commonCity(benchmark::State& state)
{
    searchAsTyped(state, "mumbai");
}
void rareVillage(benchmark::State& state)
{
    searchAsTyped(state, "almora");
}
void noMatch(benchmark::State& state)
{
    searchAsTyped(state, "qzxqzx");
}

void estimateOffset(benchmark::State& state)
{
    setPlaceAssetsDir(velari::test::testAssetsDir());
    // A July day, when the northern zones are on summer time.
    const velari::engine::Instant july
        = velari::engine::instantFromCivilUtc({ 2026, 7, 15, 12, 0, 0, 0 });
    (void)velari::test::testPlaceZones().clockNear(0, 0).utcOffsetMinutesAt(
        july); // builds the index
    double lat = -60;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            velari::test::testPlaceZones().clockNear(lat, lat * 2.5).utcOffsetMinutesAt(july));
        lat = lat >= 70 ? -60 : lat + 0.37;
    }
}

void parseLargeList(benchmark::State& state)
{
    for (auto _ : state) {
        PlaceLibrary fresh(velari::test::testAssetsDir());
        benchmark::DoNotOptimize(fresh.placesDataset().size());
    }
}

// Heap bytes in use (small blocks and mapped ones), for memory figures.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::string largeListText()
{
    std::ifstream in(
        std::filesystem::path(velari::test::testAssetsDir()) / "places.json", std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// What the large list holds once loaded, as the library keeps it: each name
// once in one buffer, with offsets beside the coordinates.
void largeListMemory(benchmark::State& state)
{
    const std::string text = largeListText();
    std::size_t held = 0;
    std::size_t places = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto list = std::make_unique<PlaceList>(parsePlaceList(text));
        held = heapInUse() - before;
        places = list->size();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["places"] = static_cast<double>(places);
}

// The layout the library used before, rebuilt here for the side-by-side
// figure: every place as a value with its name, then per place the lower-case
// full name, head and key, and one lower-case buffer of all names.
void largeListMemoryPreviousLayout(benchmark::State& state)
{
    struct SearchKey {
        std::string full, head, key;
        int length = 0;
    };
    struct Previous {
        std::vector<Place> places;
        std::vector<SearchKey> keys;
        std::string names;
        std::vector<std::size_t> starts;
    };
    const std::string text = largeListText();
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto previous = std::make_unique<Previous>();
        previous->places = parsePlaces(text);
        for (const Place& p : previous->places) {
            const QString q = QString::fromStdString(p.name);
            const QString full = q.toLower();
            const qsizetype comma = full.indexOf(u',');
            SearchKey key { full.toStdString(),
                (comma < 0 ? full : full.left(comma)).trimmed().toStdString(),
                full.trimmed().toStdString(), static_cast<int>(q.size()) };
            previous->starts.push_back(previous->names.size());
            previous->names += key.full;
            previous->names += '\n';
            previous->keys.push_back(std::move(key));
        }
        held = heapInUse() - before;
        benchmark::DoNotOptimize(previous.get());
    }
    state.counters["MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(commonCity)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(rareVillage)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(noMatch)->DenseRange(2, 6, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(estimateOffset)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseLargeList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(largeListMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(largeListMemoryPreviousLayout)->Unit(benchmark::kMillisecond)->Iterations(1);
