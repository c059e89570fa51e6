/*
 * Prints the best intent type, its score and its slots for each non-empty line of a local text
 * file, under a fixed clock; nothing is asserted, so an unopened file just prints nothing.
 */
#include "assistant/intent_parser.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
namespace velari::assistant {
TEST(ZzProbe, Print)
{
    const GuruIntentParser parser(
        app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
    std::ifstream in("/tmp/gw_q.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto r = parser.parse(line);
        std::cout << app::enumName(r.best.type) << " " << r.best.score << " | " << line << " |";
        for (auto& [k, v] : r.best.slotMap)
            std::cout << " " << k << "=" << v;
        std::cout << "\n";
    }
}
}
