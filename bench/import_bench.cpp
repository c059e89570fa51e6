// Storing an imported bundle of 10,000 kundlis: one transaction for the whole
// bundle against one transaction per row. Every commit of the store syncs its
// log to disk (synchronous=FULL), so the cost per row is one disk sync.
#include "app/bundle/kundli_bundle.h"
#include "app/bundle/kundli_import.h"
#include "app/storage/storage_repository.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velari::app;

namespace {

constexpr int BundleSize = 10'000;

std::vector<KundliProfile> bundle()
{
    std::vector<KundliProfile> profiles;
    profiles.reserve(BundleSize);
    for (int i = 0; i < BundleSize; ++i) {
        KundliProfile p;
        p.id = "00000000-0000-4000-8000-" + std::to_string(100000000000LL + i);
        p.name = "Kundli " + std::to_string(i);
        p.birthDateTime = { 1950 + i % 70, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60, 0 };
        p.latitude = 8.0 + (i % 2800) / 100.0;
        p.longitude = 68.0 + (i % 2900) / 100.0;
        p.altitude = 200;
        p.placeLabel = "Place " + std::to_string(i % 500);
        p.utcOffsetMinutes = 330;
        p.createdAt = velari::engine::Instant(std::chrono::milliseconds(1'700'000'000'000LL + i));
        p.notes = "Imported for the benchmark";
        profiles.push_back(std::move(p));
    }
    return profiles;
}

// A fresh, empty store per iteration, opened outside the timing.
template <typename Store> void withFreshStore(benchmark::State& state, Store store)
{
    const auto profiles = bundle();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const std::filesystem::path base = dir.path().toStdString();
        auto repository = std::make_unique<StorageRepository>([base] { return base; });
        repository->initStorage();
        state.ResumeTiming();
        store(*repository, profiles);
        state.PauseTiming();
        repository.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BundleSize);
}

void oneTransactionForTheBundle(benchmark::State& state)
{
    withFreshStore(state, [](StorageRepository& repository, const auto& profiles) {
        repository.putProfiles(profiles);
    });
}

void oneTransactionPerRow(benchmark::State& state)
{
    withFreshStore(state, [](StorageRepository& repository, const auto& profiles) {
        for (const KundliProfile& profile : profiles)
            repository.putProfile(profile);
    });
}

// The whole import as the app runs it: every profile checked, then stored.
void importOfTheBundle(benchmark::State& state)
{
    withFreshStore(state, [](StorageRepository& repository, const auto& profiles) {
        benchmark::DoNotOptimize(
            importProfilesInto(repository, {}, profiles, ImportConflictPolicy::skip));
    });
}

// Start-up's open of a store holding the bundle: the file check (SQLite's
// quick_check) included.
void openingAStoreOfTheBundle(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::filesystem::path base = dir.path().toStdString();
    {
        StorageRepository repository([base] { return base; });
        repository.initStorage();
        repository.putProfiles(bundle());
    }
    for (auto _ : state) {
        StorageRepository repository([base] { return base; });
        repository.initStorage();
        benchmark::DoNotOptimize(repository.recovery());
    }
}

// Reading and checking a bundle file's text, against parsing the same text
// into one JSON document (the baseline: no reader is faster than the parse).
// The bytes per second stay level from 10,000 to 40,000 kundlis, and for one
// file of two kundlis, one with a note of 1 MiB (refused by its length): the
// read is linear in the file's length.
std::string bundleText(int kundlis, std::size_t noteBytes)
{
    auto profiles = bundle();
    profiles.resize(static_cast<std::size_t>(std::min(kundlis, BundleSize)));
    while (static_cast<int>(profiles.size()) < kundlis) {
        KundliProfile p = profiles[profiles.size() % BundleSize];
        p.id += "-" + std::to_string(profiles.size());
        profiles.push_back(std::move(p));
    }
    if (noteBytes > 0) profiles.front().notes = std::string(noteBytes, 'n');
    return encodeKundliBundle(profiles, {});
}

void readingABundle(benchmark::State& state)
{
    const std::string text
        = bundleText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readKundliBundleContents(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void parsingTheSameTextAsOneDocument(benchmark::State& state)
{
    const std::string text
        = bundleText(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK(readingABundle)
    ->Args({ 10'000, 0 })
    ->Args({ 40'000, 0 })
    ->Args({ 2, 1 << 20 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(parsingTheSameTextAsOneDocument)
    ->Args({ 10'000, 0 })
    ->Args({ 40'000, 0 })
    ->Args({ 2, 1 << 20 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(openingAStoreOfTheBundle)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(oneTransactionForTheBundle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(importOfTheBundle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(oneTransactionPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
