// The test programs find the build's assets and the source tree when they
// run, not through folders compiled into them.
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velari::test {
namespace {

    namespace fs = std::filesystem;

    TEST(TestPaths, TheAssetsFolderIsBesideTheRunningProgram)
    {
        EXPECT_EQ(fs::path(testAssetsDir()), programDir() / "assets");
        EXPECT_TRUE(fs::is_directory(testAssetsPath("ephe")));
        EXPECT_TRUE(fs::is_regular_file(testAssetsPath("places.json")));
        EXPECT_TRUE(fs::exists(buildProgram("velari_engine_tests")));
    }

    TEST(TestPaths, TheSourceFolderHoldsThisTest)
    {
        EXPECT_TRUE(fs::is_regular_file(sourceDir() / "tests/engine/test_paths_test.cpp"));
        EXPECT_TRUE(fs::is_regular_file(sourceDir() / "CMakeLists.txt"));
    }

} // namespace
} // namespace velari::test
