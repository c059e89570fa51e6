/*
 * Maps guide categories and guide ids to the colours and icons the help screens draw. The category
 * functions choose between two fixed looks, and guideIcon scans a compile-time table by id;
 * nothing here keeps changing state, so the calls can come in any order.
 */
#include "screens/home/guides/guide_look.h"

#include "app/theme/app_colors.h"

#include <array>
#include <string_view>

namespace velari::screens {

namespace {

    constexpr QRgb Indigo = 0xFF5C6BC0;

    // The array below has a fixed size of 36: a further row needs that number raised, and a number
    // raised without a row leaves an entry with an empty id and code point 0. Icons may repeat, as
    // 0xE8D0 does for "planets-strength" and "jaimini-guide", so a code point does not identify a
    // guide.
    struct GuideIconRow {
        std::string_view id;
        char16_t codePoint; // Material Icons
    };

    // One row per guide of the catalogue, in its order.
    constexpr std::array<GuideIconRow, 36> GuideIcons { {
        { "welcome", 0xE88A },
        { "velari-guru", 0xE0B7 },
        { "create-kundli", 0xE7FE },
        { "manage-kundlis", 0xE2C8 },
        { "chart-wheels", 0xE917 },
        { "planets-strength", 0xE8D0 },
        { "dasha", 0xE922 },
        { "vargas", 0xE9B0 },
        { "analysis", 0xF092 },
        { "summary-exports", 0xF071 },
        { "panchang-guide", 0xE430 },
        { "match", 0xE7FB },
        { "marriage-muhurta", 0xEA65 },
        { "prashna", 0xF04C },
        { "settings-guide", 0xE8B8 },
        { "what-is-jyotish", 0xE666 },
        { "lagna-houses", 0xE87A },
        { "nine-grahas", 0xE838 },
        { "signs-nakshatras", 0xE3A8 },
        { "panchang-elements", 0xEBCC },
        { "vimshottari", 0xE88B },
        { "yogas-doshas", 0xE65F },
        { "ashtakvarga", 0xE3EC },
        { "transits", 0xE80B },
        { "ashtakoota", 0xE87D },
        { "numerology-guide", 0xEAC7 },
        { "lal-kitab-guide", 0xE865 },
        { "yearly-forecast-guide", 0xE8E5 },
        { "kp-guide", 0xE97A },
        { "jaimini-guide", 0xE8D0 },
        { "varshaphal-guide", 0xE935 },
        { "shadbala-bphs", 0xEB43 },
        { "kalachakra-dasha", 0xE028 },
        { "calendar-reminders", 0xE7F4 },
        { "calculators-hub", 0xEA5F },
        { "pdf-export", 0xE415 },
    } };

} // namespace

QColor guideCategoryColor(app::GuideCategory category)
{
    return QColor::fromRgb(
        category == app::GuideCategory::vedicBasics ? app::BrandColor::Saffron : Indigo);
}

Icon guideCategoryIcon(app::GuideCategory category)
{
    // touch_app for the application's own screens, auto_stories for the basics.
    return category == app::GuideCategory::vedicBasics ? Icon { 0xE666 } : Icon { 0xE913 };
}

Icon guideIcon(const QString& guideId)
{
    // key only views the bytes of id, so id must stay in scope for the whole search.
    const QByteArray id = guideId.toUtf8();
    const std::string_view key(id.constData(), static_cast<std::size_t>(id.size()));
    // Compares exact bytes: "Dasha" does not find "dasha" and ends in the empty icon.
    for (const GuideIconRow& row : GuideIcons)
        if (row.id == key) return Icon { row.codePoint };
    return Icon {};
}

} // namespace velari::screens
