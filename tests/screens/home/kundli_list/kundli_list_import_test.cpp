// A long list taking new rows: made on a lane and swapped in, while the
// window goes on answering.
#include "app/bundle/kundli_bundle.h"
#include "app/executor/engine_executor.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_flows.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/ui_gap_probe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

std::vector<std::string> rowIdsOf(const KundliListModel& model)
{
    std::vector<std::string> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.push_back(model.profileAt(row).id);
    return ids;
}

std::vector<std::string> rowIdsOf(const std::vector<app::KundliProfile>& profiles)
{
    std::vector<std::string> ids;
    for (const app::KundliProfile& profile : profiles)
        ids.push_back(profile.id);
    return ids;
}

// count kundlis whose creation times interleave with another batch's.
std::vector<app::KundliProfile> interleavedBatch(
    const std::string& prefix, int count, int minuteShift)
{
    std::vector<app::KundliProfile> profiles;
    for (int i = 0; i < count; ++i) {
        app::KundliProfile p
            = wt::sampleProfile(prefix + std::to_string(i), "Person " + prefix + std::to_string(i),
                i % 3 ? "Delhi" : "Pune", i % 5 ? "" : "A note", (i * 7 + minuteShift) % 60);
        p.createdAt += std::chrono::hours(i % 24);
        profiles.push_back(std::move(p));
    }
    return profiles;
}

// Runs the event loop until the model's new rows have come, with no wait of
// its own; the bound only ends a run that went wrong.
bool runUntilRowsArrive(const KundliListModel& model)
{
    QEventLoop loop;
    bool arrived = false;
    QObject::connect(&model, &KundliListModel::preparedRowsArrived, &loop, [&] {
        arrived = true;
        loop.quit();
    });
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    return arrived;
}

} // namespace

// Rows made on the lane come in the order the reset asked, filtered by the
// query typed since, with a store and a remove made while they were on their
// way applied to them.
TEST(KundliListModelOffThread, RowsMadeOnALaneKeepTheEditsMadeWhileTheyCame)
{
    const auto profiles
        = std::make_shared<const std::vector<app::KundliProfile>>(interleavedBatch("k", 40, 0));
    for (const app::ProfileSortOrder order :
        { app::ProfileSortOrder::newest, app::ProfileSortOrder::nameAsc }) {
        SCOPED_TRACE(static_cast<int>(order));
        KundliListModel model;
        model.reset({ wt::sampleProfile("old", "Old", "Agra") }, order, false);
        app::EngineExecutor lane;
        model.resetOn(lane, profiles, order, true);
        EXPECT_TRUE(model.preparing());
        EXPECT_TRUE(model.uses24HourTime());
        EXPECT_EQ(rowIdsOf(model), std::vector<std::string> { "old" }); // until they come
        app::KundliProfile stored = wt::sampleProfile("new", "Person new", "Pune", "", 59);
        stored.createdAt += std::chrono::hours(30);
        model.store(stored);
        model.remove("k3");
        model.setQuery(QStringLiteral("pune"));
        QSignalSpy arrived(&model, &KundliListModel::preparedRowsArrived);
        velari::test::settle(lane);
        ASSERT_EQ(arrived.count(), 1);
        EXPECT_FALSE(model.preparing());

        // What a synchronous reset of the same list, edited, shows.
        std::vector<app::KundliProfile> edited = *profiles;
        std::erase_if(edited, [](const app::KundliProfile& p) { return p.id == "k3"; });
        edited.push_back(stored);
        KundliListModel expected;
        expected.setQuery(QStringLiteral("pune"));
        expected.reset(app::sortedProfiles(edited, app::ProfileSortOrder::newest), order, true);
        EXPECT_EQ(rowIdsOf(model), rowIdsOf(expected));
        EXPECT_EQ(model.totalCount(), 40u);
        EXPECT_TRUE(model.searchKeysReady());
    }
}

// An earlier reset still on its way is dropped for a later one.
TEST(KundliListModelOffThread, ALaterResetDropsTheRowsOfAnEarlierOne)
{
    KundliListModel model;
    app::EngineExecutor lane;
    model.resetOn(lane,
        std::make_shared<const std::vector<app::KundliProfile>>(interleavedBatch("a", 5, 0)),
        app::ProfileSortOrder::newest, false);
    model.reset(interleavedBatch("b", 3, 0), app::ProfileSortOrder::newest, false);
    EXPECT_FALSE(model.preparing());
    velari::test::settle(lane);
    EXPECT_EQ(model.totalCount(), 3u);
    EXPECT_EQ(rowIdsOf(model).front().front(), 'b');
}

// A bundle of a few thousand kundlis imported into a long list on show,
// through the import flow from its file: the window never waits 100 ms from
// the pick until the list holds every kundli (its new rows are the flow's
// last step), in the store's order, searchable.
TEST(KundliListImport, AFewThousandKundlisComeInWhileTheWindowKeepsAnswering)
{
    wt::ScreenFixture fx;
    fx.addProfiles(interleavedBatch("saved", 5'000, 0));
    auto* screen = new KundliListScreen(*fx.services);
    fx.window->layout()->addWidget(screen);
    wt::showAtWidth(fx.window.get(), 1000, 800);
    const std::filesystem::path file = fx.folder.filePath("bundle.json").toStdString();
    std::ofstream(file, std::ios::binary)
        << app::encodeKundliBundle(interleavedBatch("new", 4'000, 31), {});
    const KundliListModel& model = *screen->model();
    ASSERT_EQ(model.totalCount(), 5'000u);

    const velari::test::UiGapProbe probe;
    importKundlisFlow(screen, *fx.services,
        [file](QWidget*, std::function<void(std::optional<std::filesystem::path>)> onPicked) {
            onPicked(file);
        });
    ASSERT_TRUE(runUntilRowsArrive(model));
    EXPECT_LT(probe.longestGapMs(), 100);
    EXPECT_FALSE(model.preparing());
    EXPECT_EQ(model.totalCount(), 9'000u);
    EXPECT_TRUE(wt::snackbarText(fx.window.get()).startsWith("4,000 added"));
    EXPECT_EQ(rowIdsOf(model), rowIdsOf(fx.controller->storage().loadProfiles()));
    EXPECT_EQ(fx.controller->profiles(), fx.controller->storage().loadProfiles());

    screen->searchField()->setText(QStringLiteral("person new12"));
    std::size_t matching = 0;
    for (const app::KundliProfile& profile : fx.controller->profiles())
        matching += profileMatchesQuery(profile, QStringLiteral("person new12")) ? 1 : 0;
    EXPECT_EQ(static_cast<std::size_t>(model.rowCount()), matching);
    EXPECT_GT(matching, 100u);
}

// The probe counts the time the window's thread works or waits on our code,
// not the time it stands ready while other programs have every core.
namespace {

// 150 ms of the calling thread's own work, however long the machine
// makes it take.
void workOwnCpuFor150Ms()
{
    const auto threadCpuMs = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
    };
    const long long start = threadCpuMs();
    while (threadCpuMs() - start < 150) { }
}

} // namespace

TEST(UiGapProbe, SeesTheWindowBusyOrBlockedButNotTheMachinesOtherWork)
{
    velari::test::UiGapProbe busy;
    workOwnCpuFor150Ms();
    QCoreApplication::processEvents();
    EXPECT_GE(busy.longestGapMs(), 140);

    // Waiting on another thread freezes the window alike: the window's
    // thread joins one that works 150 ms of its own.
    velari::test::UiGapProbe blocked;
    std::thread other(workOwnCpuFor150Ms);
    other.join();
    QCoreApplication::processEvents();
    EXPECT_GE(blocked.longestGapMs(), 140);
}
