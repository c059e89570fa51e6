// The place search as a user types: each keystroke is one search, and a
// query of two or more letters that the city lists cannot fill scans the
// large list too. A keystroke should answer well under 10 ms.
#include "app/places/places.h"

#include <benchmark/benchmark.h>

using namespace velari::app;

namespace {

PlaceLibrary& library()
{
    static PlaceLibrary l(VELARI_TEST_ASSETS_DIR);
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
    setPlaceAssetsDir(VELARI_TEST_ASSETS_DIR);
    (void)estimateUtcOffsetMinutes(0, 0); // builds the index
    double lat = -60;
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimateUtcOffsetMinutes(lat, lat * 2.5));
        lat = lat >= 70 ? -60 : lat + 0.37;
    }
}

void parseLargeList(benchmark::State& state)
{
    for (auto _ : state) {
        PlaceLibrary fresh(VELARI_TEST_ASSETS_DIR);
        benchmark::DoNotOptimize(fresh.placesDataset().size());
    }
}

} // namespace

BENCHMARK(commonCity)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(rareVillage)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(noMatch)->DenseRange(2, 6, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(estimateOffset)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseLargeList)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
