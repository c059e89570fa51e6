/*
 * Checks the two ways of turning free text into a file name. cleanedFileSubject keeps a narrow
 * ASCII set, while readableFileName also keeps other scripts and apostrophes, joins several parts
 * with " - " and adds the extension.
 */
#include "app/format/file_names.h"

#include <gtest/gtest.h>

using velari::app::cleanedFileSubject;

TEST(CleanedFileSubject, KeepsSafeAsciiTrimsAndCutsAtEighty)
{
    struct Case {
        std::string subject;
        std::string expected;
    };
    // Blanks are trimmed before and after the cut. Three leading blanks do not use up the limit,
    // and 79 letters followed by " b" are cut to 80 characters ending in a blank, which then goes,
    // leaving 79.
    const Case cases[] = {
        { "—", "" },
        { "राम — all calculations", "all calculations" },
        { "  Ravi / Kumar!  ", "Ravi  Kumar" },
        { "a_b-c 9", "a_b-c 9" },
        // A line break or tab never reaches a file name; it stands as a blank.
        { "Line\nbreak\tand\r\ntab", "Line break and  tab" },
        { "../../etc/passwd", "etcpasswd" },
        { std::string(79, 'a') + " b" + std::string(20, 'c'), std::string(79, 'a') },
        { std::string(100, 'z'), std::string(80, 'z') },
        { "   " + std::string(85, 'y'), std::string(80, 'y') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(cleanedFileSubject(c.subject), c.expected);
    }
}

namespace {

// Takes a string, not a char, because a Devanagari letter is several bytes and std::string(n, c)
// can repeat just one.
std::string repeated(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(ReadableFileName, JoinsCleanedPartsWithDashes)
{
    struct Case {
        std::vector<std::string> parts;
        std::string expected;
    };
    // The extension is added after the cut, so 80 letters become 84 characters. When no part has
    // anything left, as with ".." and " ", the name falls back to "Velari".
    const Case cases[] = {
        { { "Arjun Mehta — all calculations", "2026-12-17" },
            "Arjun Mehta - all calculations - 2026-12-17.txt" },
        { { "Maya O'Neil", "D1 chart" }, "Maya O'Neil - D1 chart.txt" },
        // Devanagari stays; blanks do not double; an empty part is skipped.
        { { "राम  शर्मा", "", "Vimshottari dasha" }, "राम शर्मा - Vimshottari dasha.txt" },
        { { " Ravi: 2026/27 – year? ", "x" }, "Ravi 202627 - year - x.txt" },
        { { "Line\nbreak\tand\r\ntab" }, "Line break and tab.txt" },
        { { "../../etc/passwd" }, "etcpasswd.txt" },
        { { "..", " " }, "Velari.txt" },
        { { repeated("a", 79) + " b" + repeated("c", 20) }, repeated("a", 79) + ".txt" },
        // Cut at 80 characters, not bytes: a Devanagari letter is three bytes.
        { { repeated("क", 90) }, repeated("क", 80) + ".txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(velari::app::readableFileName(c.parts, ".txt"), c.expected);
    }
}
