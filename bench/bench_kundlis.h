#pragma once

// The saved kundlis the start-up and tab benchmarks open: a store of any
// count of plausible profiles, written in one import.

#include "app/profile/kundli_profile.h"
#include "app/storage/storage_repository.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace velari::bench {

inline app::KundliProfile benchKundli(int i)
{
    app::KundliProfile p;
    char id[48];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    p.id = id;
    p.name = "Kundli " + std::to_string(i);
    p.birthDateTime = { 1950 + i % 70, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0, 0 };
    p.latitude = 8.0 + (i % 2800) / 100.0;
    p.longitude = 68.0 + (i % 2900) / 100.0;
    p.placeLabel = "Place " + std::to_string(i % 500);
    p.utcOffsetMinutes = 330;
    p.createdAt = engine::Instant(std::chrono::milliseconds(1'700'000'000'000LL + i));
    return p;
}

// Creates the store in the application-support folder base with count kundlis.
inline void writeKundliStore(const std::filesystem::path& base, int count)
{
    app::StorageRepository repository([base] { return base; });
    repository.initStorage();
    std::vector<app::KundliProfile> profiles;
    profiles.reserve(count);
    for (int i = 0; i < count; ++i)
        profiles.push_back(benchKundli(i));
    if (!profiles.empty()) repository.putProfiles(profiles);
}

} // namespace velari::bench
