// Storing an imported bundle of 10,000 (and 40,000) kundlis, beside a lean program that
// writes the same rows ("native..."): its own JSON of each kundli and one
// SQLite transaction for the whole bundle, on a database opened as the store
// opens its own (WAL, synchronous=FULL). main checks that both leave the same
// rows before timing; the ratios are printed after the table. One
// transaction per row, as the import once wrote, is timed too: every commit
// syncs the log to disk, so its cost per row is one disk sync.
// The import and its lean program are paired twice: by their CPU time, and
// by their wall time ("/manual_time"), which counts the disk syncs too.
#include "app/bundle/kundli_bundle.h"
#include "app/bundle/kundli_import.h"
#include "app/storage/storage_repository.h"
#include "bench/bench_checks.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <utility>

using namespace velari::app;

namespace {

constexpr int BundleSize = 10'000;

std::vector<KundliProfile> bundle(int size = BundleSize)
{
    std::vector<KundliProfile> profiles;
    profiles.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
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

// A fresh, empty store per iteration, opened outside the timing; the wall
// time of the store alone is the iteration's manual time. store is given the
// bundle's profiles as the import is (a copy of its own, made outside the
// timing, as the read hands its profiles over); what it leaves in them is
// freed outside the timing too, as memory keeps the profiles an import stored.
template <typename Store>
void withFreshStore(benchmark::State& state, Store store, int size = BundleSize)
{
    const auto profiles = bundle(size);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const std::filesystem::path base = dir.path().toStdString();
        auto repository = std::make_unique<StorageRepository>([base] { return base; });
        repository->initStorage();
        std::vector<KundliProfile> given = profiles;
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        store(*repository, given);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        given.clear();
        repository.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(profiles.size()));
}

void wrapperOneTransactionForTheBundle(benchmark::State& state)
{
    withFreshStore(state, [](StorageRepository& repository, const auto& profiles) {
        repository.putProfiles(profiles);
    });
}

// ---- the lean program: sqlite3 and nlohmann-json, nothing of ours.

std::string leanCivilText(const velari::engine::CivilDateTime& t, bool withMilliseconds)
{
    char text[48];
    if (withMilliseconds)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month,
            t.day, t.hour, t.minute, t.second, t.millisecond);
    else
        std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
            t.hour, t.minute, t.second);
    return text;
}

std::string leanUtcText(velari::engine::Instant instant)
{
    using namespace std::chrono;
    const auto day = floor<days>(instant);
    const year_month_day date(day);
    const hh_mm_ss clock(instant - day);
    return leanCivilText({ int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
                             int(clock.hours().count()), int(clock.minutes().count()),
                             int(clock.seconds().count()), int(clock.subseconds().count()) },
               true)
        + "Z";
}

// The stored form of a kundli: its fields in the documented order.
std::string leanRowText(const KundliProfile& p)
{
    nlohmann::ordered_json row;
    row["id"] = p.id;
    row["name"] = p.name;
    row["birthDateTime"] = leanCivilText(p.birthDateTime, false);
    row["birthYear"] = p.birthDateTime.year;
    row["birthMonth"] = p.birthDateTime.month;
    row["birthDay"] = p.birthDateTime.day;
    row["birthHour"] = p.birthDateTime.hour;
    row["birthMinute"] = p.birthDateTime.minute;
    row["birthSecond"] = p.birthDateTime.second;
    row["latitude"] = p.latitude;
    row["longitude"] = p.longitude;
    row["altitude"] = p.altitude;
    row["placeLabel"] = p.placeLabel;
    row["utcOffsetMinutes"] = p.utcOffsetMinutes.value_or(0);
    row["createdAt"] = leanUtcText(p.createdAt);
    row["notes"] = p.notes;
    return row.dump();
}

void leanExec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "The lean store failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A fresh database file with the profiles table, opened as the store opens its own.
sqlite3* leanOpen(const std::string& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "The lean store cannot open %s\n", file.c_str());
        std::exit(1);
    }
    leanExec(db, "PRAGMA journal_mode=WAL");
    leanExec(db, "PRAGMA synchronous=FULL");
    leanExec(
        db, "CREATE TABLE IF NOT EXISTS \"profiles\" (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    return db;
}

void leanStore(sqlite3* db, const std::vector<KundliProfile>& profiles)
{
    leanExec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO \"profiles\" (key, value) VALUES (?1, ?2)"
        " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        -1, &insert, nullptr);
    for (const KundliProfile& p : profiles) {
        const std::string text = leanRowText(p);
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, p.id.c_str(), int(p.id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "The lean store failed: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    sqlite3_finalize(insert);
    leanExec(db, "COMMIT");
}

// size: the benchmark's argument, where it has one.
void leanStoreOfTheBundle(benchmark::State& state, int size)
{
    const auto profiles = bundle(size);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* db = leanOpen(dir.filePath(QStringLiteral("lean.sqlite3")).toStdString());
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        leanStore(db, profiles);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(profiles.size()));
}

void nativeOneTransactionForTheBundle(benchmark::State& state)
{
    leanStoreOfTheBundle(state, BundleSize);
}

void nativeImportOfTheBundle(benchmark::State& state)
{
    leanStoreOfTheBundle(state, static_cast<int>(state.range(0)));
}

// The rows of a database file, in the order they were written.
std::vector<std::pair<std::string, std::string>> rowsOf(const std::string& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT key, value FROM \"profiles\" ORDER BY rowid", -1, &select, nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// The store's rows and the lean program's are the same, for the import too.
bool storesAgree()
{
    const auto profiles = bundle();
    QTemporaryDir dir;
    const std::filesystem::path base = dir.path().toStdString();
    {
        StorageRepository repository([base] { return base; });
        repository.initStorage();
        (void)importProfilesInto(repository, {}, profiles, ImportConflictPolicy::skip);
    }
    const std::string lean = dir.filePath(QStringLiteral("lean.sqlite3")).toStdString();
    sqlite3* db = leanOpen(lean);
    leanStore(db, profiles);
    sqlite3_close(db);
    const auto ours = rowsOf((base / "storage" / "velari_boxes.sqlite3").string());
    if (ours.size() == profiles.size() && ours == rowsOf(lean)) return true;
    std::fprintf(stderr, "The lean store differs from ours (%zu rows against %zu)\n", ours.size(),
        profiles.size());
    return false;
}

void oneTransactionPerRow(benchmark::State& state)
{
    withFreshStore(state, [](StorageRepository& repository, const auto& profiles) {
        for (const KundliProfile& profile : profiles)
            repository.putProfile(profile);
    });
}

// The whole import as the app runs it: every profile checked, then stored;
// beside the same lean program.
void wrapperImportOfTheBundle(benchmark::State& state)
{
    withFreshStore(
        state,
        [](StorageRepository& repository, std::vector<KundliProfile>& given) {
            std::vector<KundliProfile> written;
            benchmark::DoNotOptimize(importProfilesInto(repository, {}, std::move(given),
                ImportConflictPolicy::skip, newProfileId, &written));
            given = std::move(written);
        },
        static_cast<int>(state.range(0)));
}

// The import's own steps beside the lean program, at the bundle's size: its
// plan (every check, the ids placed), the store's check of each profile
// again, and the encoding of each row beside the lean program's own (paired,
// so its ratio is printed). The shares of nativeImportOfTheBundle's time the
// plan and the check take are the extra the import adds.
void importPlanOfTheBundle(benchmark::State& state)
{
    const auto profiles = bundle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<KundliProfile> given = profiles;
        state.ResumeTiming();
        ImportPlan plan = planImport({}, std::move(given), ImportConflictPolicy::skip);
        benchmark::DoNotOptimize(plan.result.imported);
        state.PauseTiming();
        plan = {};
        state.ResumeTiming();
    }
}

void storeCheckOfTheBundle(benchmark::State& state)
{
    const auto profiles = bundle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const KundliProfile& profile : profiles)
            checkProfileFields(profile);
}

void wrapperRowTextsOfTheBundle(benchmark::State& state)
{
    const auto profiles = bundle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const KundliProfile& profile : profiles)
            benchmark::DoNotOptimize(profile.toJson().dump());
}

void nativeRowTextsOfTheBundle(benchmark::State& state)
{
    const auto profiles = bundle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const KundliProfile& profile : profiles)
            benchmark::DoNotOptimize(leanRowText(profile));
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
BENCHMARK(wrapperOneTransactionForTheBundle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(nativeOneTransactionForTheBundle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(wrapperImportOfTheBundle)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(nativeImportOfTheBundle)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(wrapperImportOfTheBundle)
    ->Arg(10'000)
    ->Arg(40'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(nativeImportOfTheBundle)
    ->Arg(10'000)
    ->Arg(40'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(oneTransactionPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importPlanOfTheBundle)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(storeCheckOfTheBundle)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(wrapperRowTextsOfTheBundle)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(nativeRowTextsOfTheBundle)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);

const velari::bench::CheckRegistration importChecks { [] { return storesAgree(); } };
