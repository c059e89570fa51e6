/*
 * Pins the names under which enum values are stored and printed, and one numeric value.
 */
#include "app/settings/app_enums.h"

#include <gtest/gtest.h>

using namespace velari::app;

TEST(AppEnums, StoredNamesAndPrintedForm)
{
    // The printed form carries the type's name; the stored one is the bare value name.
    EXPECT_EQ(enumText(ProfileSortOrder::birthDesc), "ProfileSortOrder.birthDesc");
    EXPECT_EQ(enumFromName<ChartFontSize>("extraLarge"), ChartFontSize::extraLarge);
    EXPECT_EQ(enumName(ImportConflictPolicy::importAsNew), "importAsNew");
    EXPECT_EQ(enumValues<JyotishInitState>().front(), JyotishInitState::idle);
    EXPECT_EQ(enumName(ChatIntentType::fallback), "fallback");
    EXPECT_EQ(static_cast<int>(ChatIntentType::fallback), 40);
}
