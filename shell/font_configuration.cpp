#include "shell/font_configuration.h"

#include <mutex>

namespace velari::shell {

namespace {

    constexpr const char* LeaveOutWebFonts = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <glob>*.woff</glob>
      <glob>*.woff2</glob>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

} // namespace

FcConfig* fontConfigurationWithoutWebFonts()
{
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) return nullptr;
    // A rule that cannot be read leaves the configuration as the platform has it.
    (void)FcConfigParseAndLoadFromMemory(
        config, reinterpret_cast<const FcChar8*>(LeaveOutWebFonts), FcFalse);
    if (FcConfigBuildFonts(config) != FcTrue) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void prepareFontConfiguration()
{
    // Never replaced once made: the font database holds what it read from it.
    static std::once_flag once;
    std::call_once(once, [] {
        FcConfig* config = fontConfigurationWithoutWebFonts();
        if (config == nullptr) return;
        (void)FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the process's configuration holds it now
    });
}

} // namespace velari::shell
