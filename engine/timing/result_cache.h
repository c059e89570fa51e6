#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace velari::engine {

// Remembers the last few results of a deterministic scan by its inputs, so a
// screen that asks again for the same year and place is answered at once.
// The key holds every input of the scan, so a hit is the answer the scan
// itself would give. Safe to use from several threads.
template <typename Key, typename Value, std::size_t Capacity = 8> class ResultCache {
public:
    [[nodiscard]] std::optional<Value> find(const Key& key) const
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_values.find(key); it != m_values.end()) return it->second;
        return std::nullopt;
    }

    void store(const Key& key, const Value& value) const
    {
        std::lock_guard lock(m_mutex);
        if (m_values.insert_or_assign(key, value).second) m_order.push_back(key);
        if (m_order.size() > Capacity) {
            m_values.erase(m_order.front());
            m_order.pop_front();
        }
    }

private:
    mutable std::mutex m_mutex;
    mutable std::map<Key, Value> m_values;
    mutable std::deque<Key> m_order;
};

} // namespace velari::engine
