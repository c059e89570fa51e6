#pragma once

// The engine service over the ephemeris files the build copies next to the
// test assets, for tests, snapshot programs and benchmarks that compute real
// charts. The program sits beside the build's assets folder (test_paths.h); a
// documents folder is never wanted, so asking for one fails.

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "tests/support/test_paths.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace velari::test {

[[nodiscard]] inline app::EphemerisFolders testAssetsEphemerisFolders()
{
    app::EphemerisFolders folders;
    folders.executableDir = programDir();
    folders.documentsDir = []() -> std::filesystem::path {
        throw std::runtime_error("documents must not be needed");
    };
    return folders;
}

// A service over those files, started (throws when they cannot be opened).
[[nodiscard]] inline std::unique_ptr<app::JyotishService> startedTestAssetsService()
{
    auto service = std::make_unique<app::JyotishService>(
        std::make_unique<engine::Jyotish>(), testAssetsEphemerisFolders());
    service->ensureInitialized();
    return service;
}

// One started service for the whole run, never destroyed: a page a test
// leaves behind may still reach it while the run ends.
[[nodiscard]] inline app::JyotishService& sharedTestAssetsService()
{
    static app::JyotishService* service = startedTestAssetsService().release();
    return *service;
}

} // namespace velari::test
