#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"

#include <QChar>
#include <QString>

#include <initializer_list>
#include <string_view>

namespace velari::app {

// The UTF-8 texts in lower case, as QString::toLower makes them, one after
// the other, each followed by separator. Text of nothing but ASCII, as most
// names and places are, is lowered in one pass into one buffer.
[[nodiscard]] QString lowerCaseJoined(
    std::initializer_list<std::string_view> texts, QChar separator);

// The key the name orders compare: the name in lower case. Lists compute it
// once per profile and keep it beside the profile, so a sort of thousands
// lower-cases each name once, not once per comparison.
[[nodiscard]] QString profileNameKey(const KundliProfile& profile);

// True when a comes before b in the display order; aKey and bKey are their
// profileNameKey. Equal keys are not before each other.
[[nodiscard]] bool profileComesBefore(const KundliProfile& a, const QString& aKey,
    const KundliProfile& b, const QString& bKey, ProfileSortOrder order);

} // namespace velari::app
