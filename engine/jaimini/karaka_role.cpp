/*
 * Holds the fixed label and meaning of each chara karaka and looks them up by the role's position
 * in the enum.
 */
#include "engine/jaimini/karaka_role.h"

#include <array>

namespace velari::engine {

namespace {

    // Rows are found by position, so their order must follow KarakaRole. An added role without a
    // row would still compile and give empty texts.
    constexpr std::array<KarakaRoleInfo, enumCount<KarakaRole>()> KarakaRoles { {
        { "Atmakaraka (AK)",
            "Soul significator — highest degree among chara karakas. Shows core life lessons and "
            "atma's desire." },
        { "Amatyakaraka (AmK)",
            "Minister significator — career, advisors, and how the soul's desire manifests in "
            "action." },
        { "Bhratrukaraka (BK)", "Sibling significator — brothers, sisters, and close peers." },
        { "Matrukaraka (MK)", "Mother significator — nurturing, home, and emotional support." },
        { "Putrakaraka (PK)", "Child significator — progeny, creativity, and disciples." },
        { "Gnatikaraka (GK)", "Relative significator — extended family, cousins, and obstacles." },
        { "Darakaraka (DK)",
            "Spouse significator — marriage partner and significant relationships." },
    } };

} // namespace

// The reference points into a constant table and stays valid for the whole run. The index is not
// range-checked, so the role must be a declared enumerator.
const KarakaRoleInfo& karakaRoleInfo(KarakaRole role)
{
    return KarakaRoles[enumIndex(role)];
}
std::string_view label(KarakaRole role)
{
    return karakaRoleInfo(role).label;
}
std::string_view meaning(KarakaRole role)
{
    return karakaRoleInfo(role).meaning;
}

} // namespace velari::engine
