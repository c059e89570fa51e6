#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace velari::shell {
namespace {

    // At 1.5x a 1920 x 1080 screen offers 1280 x 720 logical pixels, less
    // its panel: the wanted 1280 x 800 must shrink to fit, not start off-screen.
    TEST(InitialWindowGeometry, FitsTheAvailableAreaAndIsCentredInIt)
    {
        struct Case {
            QRect available;
            QRect expected;
        };
        const QSize wanted(1280, 800);
        for (const Case& c : {
                 Case { QRect(0, 0, 1920, 1040), QRect(320, 120, 1280, 800) },
                 Case { QRect(0, 32, 1280, 688), QRect(0, 32, 1280, 688) },
                 Case { QRect(1920, 0, 960, 540), QRect(1920, 0, 960, 540) },
                 Case { QRect(0, 0, 1366, 728), QRect(43, 0, 1280, 728) },
             }) {
            SCOPED_TRACE(c.available.width());
            const QRect frame = initialWindowGeometry(wanted, c.available);
            EXPECT_EQ(frame, c.expected);
            EXPECT_TRUE(c.available.contains(frame));
        }
        EXPECT_EQ(initialWindowGeometry(wanted, QRect()).size(), wanted);
    }

} // namespace
} // namespace velari::shell
