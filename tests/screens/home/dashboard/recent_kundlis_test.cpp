/*
 * Checks displayOrderHead, which picks the leading profiles in a sort order and returns them as
 * indices into the given list. Its result has two parts: matching holds up to the requested count
 * of profiles that pass the filter, while first is the leader of the whole list, filter or not.
 * Small hand-worked cases pin down each order, and a larger generated list is compared with a full
 * stable sort.
 */
#include "screens/home/dashboard/recent_kundlis.h"

#include "app/profile/profile_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace velari;
using namespace velari::screens;

namespace {

// The name doubles as the id, and only the birth year varies, so birth order depends on the year
// alone.
app::KundliProfile kundli(const char* name, long long createdMs, int birthYear)
{
    app::KundliProfile p;
    p.id = name;
    p.name = name;
    p.createdAt = engine::Instant(std::chrono::milliseconds(createdMs));
    p.birthDateTime = { birthYear, 6, 15, 10, 30, 0, 0 };
    return p;
}

// In the order the store gives them. "aarav" and "Aarav" tie on every key.
std::vector<app::KundliProfile> saved()
{
    return { kundli("Meera", 300, 1990), kundli("aarav", 500, 1985), kundli("Kabir", 100, 2001),
        kundli("Aarav", 500, 1985), kundli("Zoya", 200, 1970), kundli("Rohan", 400, 1995) };
}

// The bound is inclusive: Meera, created at exactly 300, passes, while Kabir (100) and Zoya (200)
// do not.
bool createdFrom300(const app::KundliProfile& p)
{
    return p.createdAt >= engine::Instant(std::chrono::milliseconds(300));
}

} // namespace

TEST(DisplayOrderHead, TakesTheFirstInEachOrderWithTiesInListOrder)
{
    using Order = app::ProfileSortOrder;
    // Numbers are positions in saved(). Oldest with the filter gives 0, 5, 1 (created 300, 400,
    // 500), yet first is 2, the Kabir entry that the filter drops. A count above the number of
    // matches returns them all, and a count of 0 still reports first.
    const struct {
        Order order;
        std::size_t count;
        bool filtered;
        std::vector<std::size_t> matching;
        std::size_t first;
    } cases[] = {
        { Order::newest, 3, false, { 1, 3, 5 }, 1 },
        { Order::oldest, 3, false, { 2, 4, 0 }, 2 },
        { Order::nameAsc, 3, false, { 1, 3, 2 }, 1 },
        { Order::nameDesc, 3, false, { 4, 5, 0 }, 4 },
        { Order::birthAsc, 3, false, { 4, 1, 3 }, 4 },
        { Order::birthDesc, 3, false, { 2, 5, 0 }, 2 },
        { Order::newest, 10, false, { 1, 3, 5, 0, 4, 2 }, 1 },
        // The filter limits the head, not the first of all.
        { Order::oldest, 3, true, { 0, 5, 1 }, 2 },
        { Order::nameAsc, 2, true, { 1, 3 }, 1 },
        { Order::birthDesc, 5, true, { 5, 0, 1, 3 }, 2 },
        { Order::newest, 0, false, {}, 1 },
    };
    const std::vector<app::KundliProfile> profiles = saved();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << int(c.order) << " count " << c.count << " filtered " << c.filtered);
        // An empty std::function means no filter.
        const DisplayOrderHead head = displayOrderHead(profiles, c.order, c.count,
            c.filtered ? createdFrom300 : std::function<bool(const app::KundliProfile&)>());
        EXPECT_EQ(head.matching, c.matching);
        EXPECT_EQ(head.first, c.first);
    }
}

// With no profiles first is empty, but when the filter rejects everyone it still points at Zoya,
// last by name.
TEST(DisplayOrderHead, AnEmptyListOrAFilterThatPassesNoneGivesNoHead)
{
    const DisplayOrderHead none
        = displayOrderHead({}, app::ProfileSortOrder::newest, 5, createdFrom300);
    EXPECT_TRUE(none.matching.empty());
    EXPECT_FALSE(none.first);
    const DisplayOrderHead filtered = displayOrderHead(
        saved(), app::ProfileSortOrder::nameDesc, 5, [](const auto&) { return false; });
    EXPECT_TRUE(filtered.matching.empty());
    EXPECT_EQ(filtered.first, 4u);
}

TEST(DisplayOrderHead, AgreesWithAStableSortOfAManyTiedList)
{
    // Few distinct keys, so that most profiles tie with many others.
    std::vector<app::KundliProfile> profiles;
    const char* names[] = { "Asha", "asha", "Dev", "Ira", "ira", "Om" };
    // The 600 profiles share 17 creation times and 11 birth years, so each time recurs 35 or 36
    // times.
    for (int i = 0; i < 600; ++i)
        profiles.push_back(kundli(names[(i * 7) % 6], 1000 + (i * 13) % 17, 1950 + (i * 5) % 11));
    for (const app::ProfileSortOrder order :
        { app::ProfileSortOrder::newest, app::ProfileSortOrder::oldest,
            app::ProfileSortOrder::nameAsc, app::ProfileSortOrder::nameDesc,
            app::ProfileSortOrder::birthAsc, app::ProfileSortOrder::birthDesc }) {
        SCOPED_TRACE(int(order));
        std::vector<std::size_t> sorted(profiles.size());
        for (std::size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = i;
        // Indices start ascending, so stable sorting leaves tied profiles in list order, the rule
        // the head must follow.
        std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
            return app::profileComesBefore(profiles[a], app::profileNameKey(profiles[a]),
                profiles[b], app::profileNameKey(profiles[b]), order);
        });
        std::vector<std::size_t> expected;
        // Filtering after the sort gives the reference answer; the limit of 7 and the name test
        // must match the call below.
        for (const std::size_t i : sorted)
            if (expected.size() < 7 && profiles[i].name != "Dev") expected.push_back(i);
        const DisplayOrderHead head = displayOrderHead(
            profiles, order, 7, [](const app::KundliProfile& p) { return p.name != "Dev"; });
        EXPECT_EQ(head.matching, expected);
        EXPECT_EQ(head.first, sorted.front());
    }
}
