#pragma once

#include <stdexcept>
#include <string>

namespace velari::app {

// "Your saved kundlis are still loading. Try again in a moment."
[[nodiscard]] std::string profilesStillLoadingText();

// An action over the whole list of saved kundlis asked for before the list
// has been read: it is refused rather than run on a partial list. Its text
// is profilesStillLoadingText(), the user's words.
class ProfilesNotLoadedError : public std::runtime_error {
public:
    ProfilesNotLoadedError();
};

} // namespace velari::app
