#pragma once

#include "shell/shell_namespace.h"

#include "tests/support/event_loop.h"

#include <QCoreApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace velari::app::testing {
}

namespace velari::shell::testing {

// The foundation's test helpers (temporary folders, sample profiles, store
// locks) read as the shell's own.
using namespace velari::app::testing;

using velari::test::waitUntil;

using velari::test::settle;

// True when every pixel of the picture has one colour: nothing but a
// background was drawn.
inline bool isBlank(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != rgb.pixel(0, 0)) return false;
    return true;
}

// The messages of a boot log, without their timestamps.
inline std::vector<std::string> bootLogMessages(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line)) {
        const auto blank = line.find(' ');
        messages.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    return messages;
}

// The index of the first message at or after from that starts with prefix, or -1.
inline int findMessage(
    const std::vector<std::string>& messages, const std::string& prefix, int from = 0)
{
    for (int i = std::max(from, 0); i < static_cast<int>(messages.size()); ++i)
        if (messages[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

} // namespace velari::shell::testing
