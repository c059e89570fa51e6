// The Home, Kundli and Settings screens before the saved kundlis arrive:
// their loading state, the actions over the whole list held, a failed read
// with "Retry"; then their content as before.
#include "app/controller/app_controller.h"
#include "app/errors/storage_error.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/kundli_list/kundli_list_view.h"
#include "screens/home/settings/settings_flows.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Each test starts in the gap between start-up and the arrival of the saved kundlis. It builds its
// screens, checks how they look while waiting, then calls arrive() or failTheRead() to end the
// wait.
struct SavedKundlisLoadingTest : ::testing::Test {
    wt::ScreenFixture fx;

    // Seven kundlis in the store, and the controller as start-up leaves it
    // before they arrive: everything else read, the kundlis not.
    SavedKundlisLoadingTest()
    {
        // The profiles go straight into the storage, past the controller, so it has no word of
        // them. The index is also the creation minute, which gives the seven distinct times from
        // 10:00 to 10:06.
        for (int i = 0; i < 7; ++i)
            fx.controller->storage().putProfile(wt::sampleProfile(
                "id-" + std::to_string(i), "Person " + std::to_string(i), "Delhi", "", i));
        // The fixture has already run loadAppState over the empty store. Adopting a state without
        // profiles puts the controller back to waiting for them.
        fx.controller->adoptAppStateWithoutProfiles(
            app::AppController::readAppStateWithoutProfiles(fx.controller->storage()));
    }
    // The layout hands the new screen to the window, which deletes it, so the returned pointer is
    // only borrowed. Calling this again adds another screen to the same window. The window has to
    // be shown because isVisible() is false for a child of a hidden one.
    template <typename Screen> Screen* build()
    {
        auto* screen = new Screen(*fx.services);
        fx.window->layout()->addWidget(screen);
        wt::showAtWidth(fx.window.get(), 1000, 800);
        return screen;
    }
    // Does in one step what start-up does later: reads the store on the calling thread and hands
    // the result to the controller. The events are then processed so that the screens have changed
    // by the time this returns.
    void arrive()
    {
        fx.controller->adoptProfiles(fx.controller->storage().loadProfiles());
        wt::processEvents();
    }
    // Only the controller is told of a failure. The store keeps its seven kundlis, which is what
    // lets a later retry succeed.
    void failTheRead()
    {
        fx.controller->failProfilesLoad(
            std::make_exception_ptr(app::StorageError("disk I/O error", 10)));
        wt::processEvents();
    }
};

TEST_F(SavedKundlisLoadingTest, TheKundliListShowsTheLoadingStateThenItsRows)
{
    auto* list = build<KundliListScreen>();
    // An assertion rather than an expectation, since the next lines dereference the pointer.
    ASSERT_NE(list->loadingState(), nullptr);
    EXPECT_TRUE(list->loadingState()->isVisible());
    EXPECT_NE(list->loadingState()->findChild<QWidget*>("savedKundlisLoading"), nullptr);
    EXPECT_EQ(list->emptyState(), nullptr);
    EXPECT_FALSE(list->isSearchShown());
    EXPECT_EQ(list->header()->subtitleLabel()->text(), "Loading saved charts…");

    arrive();
    // The getter gives null once the rows are in, so the loading state is gone and not merely
    // hidden.
    EXPECT_EQ(list->loadingState(), nullptr);
    EXPECT_EQ(list->model()->totalCount(), 7u);
    EXPECT_TRUE(list->listView()->isVisible());
    EXPECT_TRUE(list->isSearchShown());
    EXPECT_EQ(list->header()->subtitleLabel()->text(), savedChartsText(7));
}

TEST_F(SavedKundlisLoadingTest, AFailedReadShowsTheErrorWithRetryWhichReadsAgain)
{
    // All three screens share one controller, so a single failure, and later a single retry, must
    // reach each of them.
    auto* list = build<KundliListScreen>();
    auto* home = build<HomeScreen>();
    auto* settings = build<SettingsScreen>();
    failTheRead();
    EXPECT_FALSE(fx.controller->profilesLoaded());
    EXPECT_EQ(list->kundlisGate()->state(), ViewState::error);
    ErrorCard* card = list->kundlisGate()->errorCard();
    ASSERT_NE(card, nullptr);
    // The card has its own wording; the "disk I/O error" text of the exception is not shown to the
    // user.
    EXPECT_EQ(card->message(), "Velari could not read your saved kundlis. Please try again.");
    ASSERT_NE(card->retryButton(), nullptr);
    // Not an empty list: nothing says there are no kundlis.
    EXPECT_EQ(list->emptyState(), nullptr);
    EXPECT_EQ(home->recentEmptyState(), nullptr);
    // The same getter returns the loading state or the error card, whichever stands in that place,
    // so the cast tells them apart.
    ASSERT_NE(qobject_cast<ErrorCard*>(home->recentLoadingState()), nullptr);
    ASSERT_NE(qobject_cast<ErrorCard*>(settings->savedKundlisLoadingState()), nullptr);
    EXPECT_FALSE(settings->exportAllButton()->isEnabled());

    card->retryButton()->click(); // no lane given: read here and now
    wt::processEvents();
    // Retry was pressed on the list's card only, yet Home and Settings fill too. The list holds
    // all 7, Home shows its 5 recent ones and Settings 3.
    EXPECT_TRUE(fx.controller->profilesLoaded());
    EXPECT_EQ(list->kundlisGate()->state(), ViewState::content);
    EXPECT_EQ(list->model()->totalCount(), 7u);
    EXPECT_EQ(home->recentRows().size(), 5u);
    EXPECT_EQ(settings->savedRows().size(), 3u);
    EXPECT_TRUE(settings->exportAllButton()->isEnabled());
}

TEST_F(SavedKundlisLoadingTest, HomeShowsTheLoadingStateInPlaceOfTheRecentKundlis)
{
    auto* home = build<HomeScreen>();
    ASSERT_NE(home->recentLoadingState(), nullptr);
    EXPECT_TRUE(home->recentLoadingState()->isVisible());
    EXPECT_EQ(home->recentLoadingState()->objectName(), "savedKundlisLoading");
    EXPECT_TRUE(home->recentRows().empty());
    EXPECT_EQ(home->recentEmptyState(), nullptr);
    EXPECT_FALSE(home->searchField()->isVisible());
    EXPECT_FALSE(home->manageAllButton()->isVisible());
    // The tiles exist from the start and are only hidden, unlike the recent rows, which are not
    // there yet.
    for (AppCard* prompt : home->promptTiles())
        EXPECT_FALSE(prompt->isVisible());

    arrive();
    EXPECT_EQ(home->recentLoadingState(), nullptr);
    EXPECT_EQ(home->recentRows().size(), 5u);
    EXPECT_TRUE(home->searchField()->isVisible());
    EXPECT_TRUE(home->manageAllButton()->isVisible());
    // The heading gives the rows shown and then the total: 5 rows out of 7 saved.
    EXPECT_EQ(home->recentHeading()->text(), "Recent kundlis (5 of 7)");
}

TEST_F(SavedKundlisLoadingTest, SettingsHoldsTheCountTheListAndTheActionsOverIt)
{
    auto* settings = build<SettingsScreen>();
    ASSERT_NE(settings->savedKundlisLoadingState(), nullptr);
    EXPECT_TRUE(settings->savedKundlisLoadingState()->isVisible());
    EXPECT_TRUE(settings->savedRows().empty());
    EXPECT_FALSE(settings->exportAllButton()->isEnabled());
    // No number is given while the total is unknown; "(7)" joins the label after the arrival.
    EXPECT_EQ(settings->exportAllButton()->text(), "Export all kundlis");
    EXPECT_FALSE(settings->importButton()->isEnabled());

    arrive();
    EXPECT_EQ(settings->savedKundlisLoadingState(), nullptr);
    EXPECT_EQ(settings->savedRows().size(), 3u);
    EXPECT_TRUE(settings->exportAllButton()->isEnabled());
    EXPECT_EQ(settings->exportAllButton()->text(), "Export all kundlis (7)");
    EXPECT_TRUE(settings->importButton()->isEnabled());
}

// Reached another way (a shortcut, a menu), export-all and import say the
// kundlis are still loading and act on nothing.
TEST_F(SavedKundlisLoadingTest, ExportAllAndImportBeforeTheArrivalSayTheKundlisAreStillLoading)
{
    auto* settings = build<SettingsScreen>();
    // Set by the fake file pickers of both flows. If it stays false, the flow stopped before
    // asking for a file.
    bool asked = false;
    exportAllKundlisFlow(settings, *fx.services,
        [&](QWidget*, const QString&, std::function<void(std::optional<std::filesystem::path>)>) {
            asked = true;
        });
    wt::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(wt::snackbarText(fx.window.get()),
        "Your saved kundlis are still loading. Try again in a moment.");

    const std::filesystem::path file = fx.folder.filePath("import.json").toStdString();
    std::ofstream(file) << "{}";
    importKundlisFlow(settings, *fx.services,
        [&](QWidget*, std::function<void(std::optional<std::filesystem::path>)>) { asked = true; });
    wt::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(wt::snackbarText(fx.window.get()),
        "Your saved kundlis are still loading. Try again in a moment.");
    // Read from the store itself, since the controller has no list yet: the refused import left
    // the seven kundlis alone.
    EXPECT_EQ(fx.controller->storage().loadProfiles().size(), 7u);

    // Once they are in, export writes the whole list.
    arrive();
    const std::filesystem::path out = fx.folder.filePath("all.json").toStdString();
    // This picker answers at once with a path, so the flow goes straight on to writing.
    exportAllKundlisFlow(settings, *fx.services,
        [&](QWidget*, const QString&,
            std::function<void(std::optional<std::filesystem::path>)> onPicked) { onPicked(out); });
    velari::test::settle(); // the file is written on the file lane
    EXPECT_EQ(wt::snackbarText(fx.window.get()),
        "Exported 7 kundlis to " + QString::fromStdString(out.string()));
}

} // namespace
