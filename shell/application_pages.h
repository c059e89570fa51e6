#pragma once

#include "shell/shell_namespace.h"
#include "shell/shell_pages.h"

namespace velari::shell {

// The screens of the shell's tabs in this build: the home dashboard, the
// kundli list, the panchang, the match and the settings. The Guru tab keeps
// the shell's placeholder until its chat screen is part of the build.
[[nodiscard]] ShellPages applicationPages(MainShell& shell);

} // namespace velari::shell
