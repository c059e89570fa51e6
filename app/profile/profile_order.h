#pragma once

#include "app/app_enums.h"
#include "app/profile/kundli_profile.h"

#include <QString>

namespace velari::app {

// The key the name orders compare: the name in lower case. Lists compute it
// once per profile and keep it beside the profile, so a sort of thousands
// lower-cases each name once, not once per comparison.
[[nodiscard]] QString profileNameKey(const KundliProfile& profile);

// True when a comes before b in the display order; aKey and bKey are their
// profileNameKey. Equal keys are not before each other.
[[nodiscard]] bool profileComesBefore(const KundliProfile& a, const QString& aKey,
    const KundliProfile& b, const QString& bKey, ProfileSortOrder order);

} // namespace velari::app
