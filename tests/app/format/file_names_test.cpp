#include "app/format/file_names.h"

#include <gtest/gtest.h>

using velari::app::cleanedFileSubject;

TEST(CleanedFileSubject, KeepsSafeAsciiTrimsAndCutsAtEighty)
{
    struct Case {
        std::string subject;
        std::string expected;
    };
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
