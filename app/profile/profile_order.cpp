#include "app/profile/profile_order.h"

namespace velari::app {

QString profileNameKey(const KundliProfile& profile)
{
    return QString::fromStdString(profile.name).toLower();
}

bool profileComesBefore(const KundliProfile& a, const QString& aKey, const KundliProfile& b,
    const QString& bKey, ProfileSortOrder order)
{
    switch (order) {
    case ProfileSortOrder::newest:
        return a.createdAt > b.createdAt;
    case ProfileSortOrder::oldest:
        return a.createdAt < b.createdAt;
    // QString compares UTF-16 code units.
    case ProfileSortOrder::nameAsc:
        return QString::compare(aKey, bKey, Qt::CaseSensitive) < 0;
    case ProfileSortOrder::nameDesc:
        return QString::compare(aKey, bKey, Qt::CaseSensitive) > 0;
    // The birth clocks are compared field by field, as entered: no zone of the
    // computer can shift one inside a daylight-saving gap.
    case ProfileSortOrder::birthAsc:
        return a.birthDateTime < b.birthDateTime;
    case ProfileSortOrder::birthDesc:
        return a.birthDateTime > b.birthDateTime;
    }
    return false;
}

} // namespace velari::app
