#pragma once

#include <fontconfig/fontconfig.h>

namespace velari::shell {

// The platform's font configuration with the lists of installed fonts read,
// leaving out web fonts (.woff, .woff2): they are packed for browsers, a text
// drawn from one unpacks the whole font first, and a web copy of a family the
// application ships (its icon font among them) would be picked over the file
// it ships. Null when the platform's configuration cannot be read. The caller
// owns the reference.
[[nodiscard]] FcConfig* fontConfigurationWithoutWebFonts();

// Makes that configuration the process's, once: a later call, on any thread,
// waits for the first to be done. Call it before the application's font
// database is first read, which then finds the work done; without one the
// platform's own is read later as usual.
void prepareFontConfiguration();

} // namespace velari::shell
