/*
 * Keeps the sentence in one function, so the exception and direct callers give the same words.
 */
#include "app/errors/profiles_not_loaded.h"

namespace velari::app {

std::string profilesStillLoadingText()
{
    return "Your saved kundlis are still loading. Try again in a moment.";
}

ProfilesNotLoadedError::ProfilesNotLoadedError()
    : std::runtime_error(profilesStillLoadingText())
{
}

} // namespace velari::app
