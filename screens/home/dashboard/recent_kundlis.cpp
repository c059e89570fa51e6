/*
 * Picks the leading profiles of a display order in one pass, without sorting or copying the list.
 * Two bounded heads see every profile: one keeps up to the asked count of those that match, the
 * other the single first one whatever the filter says. Results are indices into the caller's
 * vector, valid only while it stays unchanged.
 */
#include "screens/home/dashboard/recent_kundlis.h"

#include "app/profile/profile_order.h"

#include <QString>

#include <algorithm>

namespace velari::screens {

namespace {

    bool byName(app::ProfileSortOrder order)
    {
        return order == app::ProfileSortOrder::nameAsc || order == app::ProfileSortOrder::nameDesc;
    }

    // The best few seen so far, kept in display order. A newcomer comes later
    // in the list than every kept one, so among equal keys it goes last.
    class Head {
    public:
        Head(const std::vector<app::KundliProfile>& profiles, app::ProfileSortOrder order,
            std::size_t count)
            : m_profiles(profiles)
            , m_order(order)
            , m_count(count)
        {
        }

        // The filter is asked only of a profile that would be kept.
        template <typename Filter> void offer(std::size_t index, const QString& key, Filter&& pass)
        {
            // Without this, a zero count would look full while empty, and back() below would read
            // an empty vector.
            if (m_count == 0) return;
            const app::KundliProfile& profile = m_profiles[index];
            const auto comesBefore = [&](const Kept& kept) {
                return app::profileComesBefore(
                    profile, key, m_profiles[kept.index], kept.key, m_order);
            };
            // Once full, a profile that doesn't precede the last kept one can't enter, so the
            // filter call is spared.
            if (m_kept.size() == m_count && !comesBefore(m_kept.back())) return;
            if (!pass(profile)) return;
            // Inserts before the first kept entry the newcomer precedes, or at the end if there is
            // none. With a count of 3 and names a, c, e ascending, d goes before e, then e is
            // dropped, leaving a, c, d.
            const auto at = std::find_if(m_kept.begin(), m_kept.end(), comesBefore);
            m_kept.insert(at, Kept { index, key });
            if (m_kept.size() > m_count) m_kept.pop_back();
        }

        [[nodiscard]] std::vector<std::size_t> indices() const
        {
            std::vector<std::size_t> out;
            out.reserve(m_kept.size());
            for (const Kept& kept : m_kept)
                out.push_back(kept.index);
            return out;
        }

    private:
        struct Kept {
            std::size_t index;
            // Stored so that later comparisons needn't build the name key again.
            QString key;
        };
        const std::vector<app::KundliProfile>& m_profiles;
        app::ProfileSortOrder m_order;
        std::size_t m_count;
        std::vector<Kept> m_kept;
    };

} // namespace

DisplayOrderHead displayOrderHead(const std::vector<app::KundliProfile>& profiles,
    app::ProfileSortOrder order, std::size_t count,
    const std::function<bool(const app::KundliProfile&)>& matches)
{
    Head matching(profiles, order, count);
    Head first(profiles, order, 1);
    const bool names = byName(order);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // Only the name orders compare keys: the others lower no names.
        const QString key = names ? app::profileNameKey(profiles[i]) : QString();
        first.offer(i, key, [](const app::KundliProfile&) { return true; });
        // An empty filter accepts every profile; calling it would throw.
        matching.offer(i, key,
            [&](const app::KundliProfile& profile) { return !matches || matches(profile); });
    }
    DisplayOrderHead head;
    head.matching = matching.indices();
    // For an empty list, the first index keeps its initial value.
    if (const std::vector<std::size_t> top = first.indices(); !top.empty())
        head.first = top.front();
    return head;
}

} // namespace velari::screens
