#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace velari::screens {

// The head of the saved kundlis in a display order: the first few that pass
// a filter, and the first of all. Equal keys keep the order of the list, as
// the Kundli tab's stable sort leaves them.
struct DisplayOrderHead {
    std::vector<std::size_t> matching; // indices into the list, in display order
    std::optional<std::size_t> first; // none for an empty list
    friend bool operator==(const DisplayOrderHead&, const DisplayOrderHead&) = default;
};

// One pass over the list, without ordering the rest of it: the Home tab
// shows five of what may be thousands.
[[nodiscard]] DisplayOrderHead displayOrderHead(const std::vector<app::KundliProfile>& profiles,
    app::ProfileSortOrder order, std::size_t count,
    const std::function<bool(const app::KundliProfile&)>& matches);

} // namespace velari::screens
