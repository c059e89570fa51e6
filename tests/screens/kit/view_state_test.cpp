// The view state of a page: its four states on one stack, the
// newest-only loader, and the write that gives a control its stored value
// back when it fails.
#include "app/errors/user_message.h"
#include "screens/kit/state/newest_loader.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/state/view_state_stack.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace velari;
using namespace velari::screens;

namespace {

// Waits until the engine's work is done, then lets this thread handle the replies queued for it.
// Without the wait, a count of zero could just mean that the reply had not arrived yet.
void pumpReplies()
{
    app::EngineExecutor::instance().waitForIdle();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(ViewStateStack, ShowsEachStateOnItsPageAndTheErrorWithRetry)
{
    ViewStateStack stack;
    auto* loading = new QLabel("loading");
    auto* empty = new QLabel("empty");
    auto* content = new QLabel("content");
    stack.setLoadingPage(loading);
    stack.setEmptyPage(empty);
    stack.setContentPage(content);
    int retries = 0;
    stack.setRetry([&] { ++retries; });

    stack.showLoading();
    EXPECT_EQ(stack.currentWidget(), loading);
    stack.showContent();
    EXPECT_EQ(stack.state(), ViewState::content);
    EXPECT_EQ(stack.currentWidget(), content);
    stack.showEmpty();
    EXPECT_EQ(stack.currentWidget(), empty);

    stack.showError("The chart could not be computed.");
    EXPECT_EQ(stack.state(), ViewState::error);
    EXPECT_EQ(stack.errorMessage(), "The chart could not be computed.");
    ASSERT_NE(stack.errorCard(), nullptr);
    EXPECT_EQ(stack.errorCard()->message(), "The chart could not be computed.");
    ASSERT_NE(stack.errorCard()->retryButton(), nullptr);
    // Clicks the card's real button, which shows that the callback given to setRetry is wired
    // through to it.
    stack.errorCard()->retryButton()->click();
    EXPECT_EQ(retries, 1);
    stack.showContent();
    // Leaving the error state clears the message, so an old one cannot linger behind the content.
    EXPECT_TRUE(stack.errorMessage().isEmpty());

    // A page's own error page replaces the card.
    auto* own = new QLabel("unavailable");
    stack.setErrorPage(own);
    stack.showError("Failed");
    EXPECT_EQ(stack.currentWidget(), own);
    // With a page of its own for errors, the stack has no card to offer, so callers must expect
    // null here.
    EXPECT_EQ(stack.errorCard(), nullptr);
}

TEST(NewestLoader, NothingReachesAClosedPageOrACancelledLoad)
{
    // Lives outside the inner scope because the callbacks hold a reference to it and the count is
    // read after the page has gone.
    int delivered = 0;
    {
        auto page = std::make_unique<QWidget>();
        // Declared after the page, so it is destroyed first and does not outlive the page it
        // refers to.
        NewestLoader loader(*page, app::EngineExecutor::instance());
        loader.run([] { return 1; }, [&](int) { ++delivered; }, {});
        loader.cancel();
        // The loader counts as idle right after the cancel, without waiting for the job to finish.
        EXPECT_FALSE(loader.isBusy());
        pumpReplies();
        EXPECT_EQ(delivered, 0);
        // A cancelled loader can be used again. This load is left pending on purpose, with no
        // pumping before the scope ends.
        loader.run([] { return 1; }, [&](int) { ++delivered; }, {});
    } // the page closes before the reply
    pumpReplies();
    EXPECT_EQ(delivered, 0);
}

TEST(StoredWrite, AFailedWriteRestoresTheControlAndSaysWhy)
{
    const app::JyotishService engine { std::make_unique<engine::Jyotish>(),
        app::EphemerisFolders {} };
    QWidget window;
    velari::screens::testing::showAtWidth(&window, 600, 400);
    int restored = 0;
    // A write that succeeds returns true and leaves the control as the user set it, so the restore
    // callback does not run.
    EXPECT_TRUE(runStoredWrite(
        &window, engine, [] {}, [&] { ++restored; }));
    EXPECT_EQ(restored, 0);
    // The exception stays inside the call: it comes back as false, after one run of the restore
    // callback.
    EXPECT_FALSE(runStoredWrite(
        &window, engine, [] { throw std::runtime_error("read-only"); }, [&] { ++restored; }));
    EXPECT_EQ(restored, 1);
    SnackbarHost* host = SnackbarHost::of(&window);
    ASSERT_NE(host, nullptr);
    // The expected text comes from the shared error wording, so this checks that the snackbar uses
    // it, whatever the sentence is.
    EXPECT_EQ(host->message().toStdString(),
        app::userMessageForError(std::make_exception_ptr(std::runtime_error("read-only")), engine));
}

} // namespace
