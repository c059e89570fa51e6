/*
 * Checks that the application's font configuration lists the same font files as the platform's,
 * less the web fonts. Both configurations are loaded in the test and reduced to lists of file
 * paths; the platform's list, filtered by file ending, becomes the expected result for the
 * application's. The comparison ignores order, and the web-font case counts as skipped on a
 * machine that has none installed.
 */
#include "shell/font_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace velari::shell {
namespace {

    std::vector<std::string> fontFiles(FcConfig* config)
    {
        std::vector<std::string> files;
        // The set and the strings read from it belong to the configuration, so nothing is freed
        // here and each path is copied out. A null set gives an empty list.
        FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
        return files;
    }

    bool isWebFont(const std::string& file)
    {
        // The size test must come first: for "a.ttf" and ".woff2" the subtraction 5 - 6 would wrap
        // around.
        const auto endsWith = [&](const std::string& tail) {
            return file.size() >= tail.size()
                && file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
        };
        return endsWith(".woff") || endsWith(".woff2");
    }

    using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

    // The platform's own configuration lists web fonts where some are
    // installed (the icon font's package installs one); the application's
    // lists every other font and none of them.
    TEST(FontConfiguration, LeavesOutWebFontsAndKeepsEveryOtherFont)
    {
        Config platform(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
        ASSERT_NE(platform, nullptr);
        Config application(fontConfigurationWithoutWebFonts(), &FcConfigDestroy);
        ASSERT_NE(application, nullptr);

        std::vector<std::string> expected;
        bool platformHasWebFonts = false;
        for (const std::string& file : fontFiles(platform.get())) {
            if (isWebFont(file))
                platformHasWebFonts = true;
            else
                expected.push_back(file);
        }
        const std::vector<std::string> listed = fontFiles(application.get());
        EXPECT_FALSE(listed.empty());
        for (const std::string& file : listed)
            EXPECT_FALSE(isWebFont(file)) << file;
        // Takes its list by value, so the const one can be sorted too. Duplicates stay, so a file
        // listed twice on one side only fails the comparison.
        auto sorted = [](std::vector<std::string> files) {
            std::sort(files.begin(), files.end());
            return files;
        };
        EXPECT_EQ(sorted(listed), sorted(expected));
        if (!platformHasWebFonts) GTEST_SKIP() << "no web fonts installed to leave out";
    }

} // namespace
} // namespace velari::shell
