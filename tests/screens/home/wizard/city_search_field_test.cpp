/*
 * Drives a CitySearchField with simulated keys and clicks and checks what it suggests, shows and
 * reports. Each widget test builds a Host, whose callback appends every reported choice to a
 * vector, so both the value and the number of reports can be checked. Suggestions arrive after the
 * typing, so tests wait for options or a choice before reading them, then settle before looking at
 * the drop-down. The last widget test swaps in its own searcher to control when replies come back.
 */
#include "screens/kit/inputs/city_search_field.h"

#include "app/places/places.h"
#include "tests/screens/home/wizard/wizard_test_support.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/test_paths.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <future>
#include <mutex>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
using velari::screens::testing::settle;
using velari::screens::testing::waitUntil;

namespace {

// The window owns field and below through its layout, so the raw pointers are valid as long as the
// Host. The callback captures this, so a Host must stay where it was built.
struct Host {
    QWidget window;
    CitySearchField* field = nullptr;
    QLineEdit* below = nullptr; // the next field of the form
    // One entry per report; an empty optional means the field reported no place.
    std::vector<std::optional<app::Place>> chosen;

    explicit Host(std::optional<app::Place> initial = std::nullopt)
    {
        app::setPlaceAssetsDir(velari::test::testAssetsDir());
        auto* column = new QVBoxLayout(&window);
        field = new CitySearchField(
            app::EngineExecutor::files(), initial,
            [this](const std::optional<app::Place>& place) { chosen.push_back(place); },
            "Search birth place");
        column->addWidget(field);
        below = new QLineEdit;
        column->addWidget(below);
        // Takes the spare height, leaving the suggestions room to push the lower field down.
        column->addStretch(1);
        velari::screens::testing::showAtWidth(&window, 700, 600);
        field->lineEdit()->setFocus();
    }
};

const app::Place Kathmandu { "Kathmandu, Nepal", 27.7172, 85.324, 1400, 345 };

} // namespace

TEST(CitySearchField, StartsWithTheInitialPlaceAndOffersRankedSuggestions)
{
    Host host(Kathmandu);
    EXPECT_EQ(host.field->lineEdit()->text(), "Kathmandu, Nepal");
    EXPECT_EQ(host.field->lineEdit()->placeholderText(), "Type city name (e.g. London, Mumbai)");

    host.field->lineEdit()->clear();
    QTest::keyClicks(host.field->lineEdit(), "mumbai");
    // An ASSERT, because options.front() below is undefined on an empty list.
    ASSERT_TRUE(waitUntil([&] { return !host.field->options().empty(); }));
    settle();
    const auto& options = host.field->options();
    ASSERT_LE(options.size(), 30u);
    // Score 1 (the head starts with the query) before any place that only
    // holds it further in, and the shortest such name first.
    EXPECT_TRUE(QString::fromStdString(options.front().name).startsWith("Mumbai"));
    EXPECT_TRUE(host.field->isDropDownShown());
    EXPECT_EQ(host.field->optionList()->count(), static_cast<int>(options.size()));
    // Typing alone chooses nothing.
    EXPECT_TRUE(host.chosen.empty());

    // Enter takes the highlighted (first) suggestion.
    const app::Place first = options.front();
    QTest::keyClick(host.field->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(host.chosen.size(), 1u);
    EXPECT_EQ(host.chosen.back(), first);
    EXPECT_EQ(host.field->lineEdit()->text().toStdString(), first.name);
    EXPECT_FALSE(host.field->isDropDownShown());
}

// Enter typed before the suggestions arrive, or once they were closed, still
// takes the first match of what was typed.
TEST(CitySearchField, EnterOnATypedNameChoosesItsFirstMatchEvenBeforeTheListShows)
{
    Host host;
    QTest::keyClicks(host.field->lineEdit(), "pune");
    QTest::keyClick(host.field->lineEdit(), Qt::Key_Return); // the search is still on its way
    // Waits on the choice rather than on options(), since Enter came first and the choice follows
    // the reply.
    ASSERT_TRUE(waitUntil([&] { return !host.chosen.empty(); }));
    ASSERT_TRUE(host.chosen.back().has_value());
    EXPECT_TRUE(QString::fromStdString(host.chosen.back()->name).startsWith("Pune"));
    EXPECT_FALSE(host.field->isDropDownShown());

    Host closed;
    QTest::keyClicks(closed.field->lineEdit(), "agra");
    ASSERT_TRUE(waitUntil([&] { return !closed.field->options().empty(); }));
    settle();
    QTest::keyClick(closed.field->lineEdit(), Qt::Key_Escape); // the list closes, the name stays
    ASSERT_FALSE(closed.field->isDropDownShown());
    QTest::keyClick(closed.field->lineEdit(), Qt::Key_Return);
    // No wait is needed: the options had already arrived, so Enter must choose within the key
    // press.
    ASSERT_EQ(closed.chosen.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(closed.chosen.back()->name).startsWith("Agra"));
}

TEST(CitySearchField, ATapOnARowChoosesItsPlace)
{
    Host host;
    QTest::keyClicks(host.field->lineEdit(), "del");
    // Needs two options, because the test goes on to use index 1 of both the options and the list.
    ASSERT_TRUE(waitUntil([&] { return host.field->options().size() > 1; }));
    settle();
    QListWidget* list = host.field->optionList();
    ASSERT_TRUE(host.field->isDropDownShown());
    // The suggestions open below the field, as wide as it and at most 280
    // high, and push the next field down rather than cover it.
    QWidget* panel = list->parentWidget();
    // Both rectangles are mapped to the window, as positions relative to different parents could
    // not be compared. QRect::bottom() is top + height - 1: a field at y 40 and 30 high ends at
    // 69, so a panel starting at 70 passes.
    const QRect edit(
        host.field->lineEdit()->mapTo(&host.window, QPoint(0, 0)), host.field->lineEdit()->size());
    const QRect shown(panel->mapTo(&host.window, QPoint(0, 0)), panel->size());
    EXPECT_LE(panel->height(), 280);
    EXPECT_GE(shown.width(), edit.width());
    EXPECT_GT(shown.top(), edit.bottom());
    EXPECT_GT(host.below->mapTo(&host.window, QPoint(0, 0)).y(), shown.bottom());
    // Copied before the click, so the comparison does not depend on what choosing does to the
    // options.
    const app::Place second = host.field->options()[1];
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(host.chosen.size(), 1u);
    EXPECT_EQ(host.chosen.back(), second);
    EXPECT_EQ(host.field->lineEdit()->text().toStdString(), second.name);
}

TEST(CitySearchField, RowsShowTheCoordinatesWithTwoDecimals)
{
    // Rounded, not cut: 27.7172 gives 27.72 while 85.324 gives 85.32. South and west keep a minus
    // sign.
    EXPECT_EQ(placeCoordinatesText(Kathmandu), "27.72°, 85.32°");
    EXPECT_EQ(placeCoordinatesText({ "Rio", -22.9068, -43.1729, 0, {} }), "-22.91°, -43.17°");
}

TEST(CitySearchField, ClearingReportsNoPlace)
{
    Host host(Kathmandu);
    const auto actions = host.field->lineEdit()->actions();
    // The count is checked first because the clear action is found by its place, last of the two.
    ASSERT_EQ(actions.size(), 2);
    QAction* clear = actions.back();
    EXPECT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_TRUE(host.field->lineEdit()->text().isEmpty());
    ASSERT_EQ(host.chosen.size(), 1u);
    EXPECT_EQ(host.chosen.back(), std::nullopt);
    EXPECT_FALSE(clear->isVisible());
}

TEST(CitySearchField, DropsTheRepliesOfOlderQueries)
{
    Host host;
    std::mutex mutex;
    std::vector<std::string> asked;
    std::promise<void> newerSent;
    // Shared because setSearcher's lambda keeps its own copy, and a plain std::future cannot be
    // copied.
    const std::shared_future<void> gate = newerSent.get_future().share();
    host.field->setSearcher([&, gate](const std::string& query) {
        {
            // The inner block drops the lock before the wait below; held longer, it would keep a
            // newer query from recording itself.
            std::lock_guard lock(mutex);
            asked.push_back(query);
        }
        // The older query is the slower one: its reply comes after the
        // newer query has been sent.
        if (query == "de") gate.wait();
        return std::vector<app::Place> { { "Reply to " + query, 0, 0, 0, {} } };
    });
    int applied = 0;
    QObject::connect(host.field, &CitySearchField::optionsChanged, [&] { ++applied; });
    QTest::keyClicks(host.field->lineEdit(), "de");
    QTest::keyClicks(host.field->lineEdit(), "l");
    newerSent.set_value();
    settle();
    // Only the reply for "del" may be applied. A late one for "de" would raise the count to 2 or
    // leave "Reply to de" in the list.
    EXPECT_EQ(applied, 1);
    ASSERT_EQ(host.field->options().size(), 1u);
    EXPECT_EQ(host.field->options().front().name, "Reply to del");
}
