/*
 * Checks at compile time that two enum sizes and one value name stay fixed.
 */
#include "app/settings/app_enums.h"

namespace velari::app {

static_assert(enumCount<ChatIntentType>() == 41, "the assistant knows 41 intents");
static_assert(enumCount<GuruDeepLink>() == 18);
static_assert(enumName(MatchInputMode::saved) == "saved");

} // namespace velari::app
