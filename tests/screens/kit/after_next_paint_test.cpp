/*
 * Checks when runAfterNextPaint runs its callback: after a paint for a widget on view, on a later
 * event-loop turn for a hidden one, and not at all once the widget is destroyed.
 */
#include "screens/kit/state/after_next_paint.h"

#include "tests/support/event_loop.h"
#include "tests/support/paint_watch.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace velari::screens {
namespace {

    using velari::test::PaintWatch;
    using velari::test::waitUntil;

    TEST(AfterNextPaint, RunsOnceTheWidgetsFrameIsPaintedAndOnlyOnce)
    {
        QLabel label("Loading");
        label.resize(200, 80);
        label.show();
        int runs = 0;
        // Starts at -1, a value no paint count has, so the check for at least 1 fails if the
        // callback runs before a paint.
        int paintsBeforeTheRun = -1;
        PaintWatch watch(label, {});
        runAfterNextPaint(label, [&] {
            ++runs;
            paintsBeforeTheRun = watch.paints();
        });
        EXPECT_EQ(runs, 0) << "nothing runs before the event loop paints";
        ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
        EXPECT_GE(paintsBeforeTheRun, 1);
        // Forces a second paint; without it, a callback that stayed armed would go unnoticed.
        label.update();
        ASSERT_TRUE(waitUntil([&] { return watch.paints() > paintsBeforeTheRun; }));
        velari::test::settle();
        EXPECT_EQ(runs, 1);
    }

    TEST(AfterNextPaint, AWidgetNotOnViewRunsOnTheNextTurnAndAWidgetGoneRunsNothing)
    {
        QLabel hidden("Not shown");
        bool ran = false;
        runAfterNextPaint(hidden, [&] { ran = true; });
        EXPECT_FALSE(ran);
        ASSERT_TRUE(waitUntil([&] { return ran; }));

        auto gone = std::make_unique<QLabel>("Closed");
        gone->show();
        bool ranForGone = false;
        runAfterNextPaint(*gone, [&] { ranForGone = true; });
        // Destroys the label while its callback is pending; settle() then gives a stray run its
        // chance to show.
        gone.reset();
        velari::test::settle();
        EXPECT_FALSE(ranForGone);
    }

} // namespace
} // namespace velari::screens
