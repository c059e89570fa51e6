#pragma once

#include "shell/shell_namespace.h"
#include "shell/shell_pages.h"

namespace velari::shell {

// The screens of this build, for the shell of the application: the kundli
// list, the settings and the create-kundli wizard. Everything else keeps the
// shell's "not available yet" placeholder.
[[nodiscard]] ShellPages applicationPages(MainShell& shell);

} // namespace velari::shell
