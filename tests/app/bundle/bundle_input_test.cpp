#include "app/bundle/kundli_bundle.h"

#include "app/format/formatting.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velari::app {
namespace {

    using testing::sampleProfile;

    // Asha, then Ravi (placeLabel "Delhi", notes "Born at dawn"), with one
    // text of the file replaced as it stands.
    std::string bundleWith(std::string_view from, std::string_view to)
    {
        KundliProfile asha = sampleProfile("a", "Asha");
        KundliProfile ravi = sampleProfile("r", "Ravi");
        ravi.placeLabel = "Delhi";
        ravi.notes = "Born at dawn";
        std::string text = encodeKundliBundle({ asha, ravi }, {});
        const std::size_t at = text.rfind(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        return text;
    }

    TEST(QuotedValue, LongValuesKeepEightyCharactersAndTellTheirLength)
    {
        struct Case {
            std::string value;
            std::string expected;
        };
        const std::string eighty(80, 'a');
        // 81 Devanagari letters: the cut falls between whole characters.
        std::string hindi;
        for (int i = 0; i < 81; ++i)
            hindi += "\xE0\xA4\x95"; // U+0915
        const Case cases[] = {
            { "Ravi", "\"Ravi\"" },
            { eighty, "\"" + eighty + "\"" },
            { eighty + "b", "\"" + eighty + "\u2026\" (81 characters)" },
            { std::string(30'000'000, 'n'),
                "\"" + std::string(80, 'n') + "\u2026\" (30,000,000 characters)" },
            { hindi, "\"" + hindi.substr(0, 240) + "\u2026\" (81 characters)" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value.size());
            EXPECT_EQ(quotedValue(c.value), c.expected);
        }
    }

    TEST(KundliBundleInput, AnOverlongNameIsRefusedWhileReadingInAShortLine)
    {
        const auto contents = readKundliBundleContents(
            bundleWith("\"Ravi\"", "\"" + std::string(30'000'000, 'R') + "\""));
        ASSERT_EQ(contents.profiles.size(), 1u);
        EXPECT_EQ(contents.profiles[0].name, "Asha");
        ASSERT_EQ(contents.itemErrors.size(), 1u);
        EXPECT_EQ(contents.itemErrors[0],
            "Entry 2: name is 30,000,000 characters long; a kundli holds at most 1,000; name \""
                + std::string(80, 'R') + "\u2026\" (30,000,000 characters)");
    }

    TEST(KundliBundleInput, OverlongTextsAreMeasuredInCharactersAsWritten)
    {
        // Escapes count as the one character they stand for, a surrogate
        // pair as one, so a name at the limit written as escapes still reads.
        std::string escaped;
        for (int i = 0; i < 500; ++i)
            escaped += "\\u0915\\ud83d\\ude00";
        const auto atLimit
            = readKundliBundleContents(bundleWith("\"Ravi\"", "\"" + escaped + "\""));
        ASSERT_EQ(atLimit.profiles.size(), 2u);
        EXPECT_EQ(characterCount(atLimit.profiles[1].name), 1000u);
        const auto notes = readKundliBundleContents(
            bundleWith("\"Born at dawn\"", "\"" + std::string(100'001, 'x') + "\""));
        ASSERT_EQ(notes.itemErrors.size(), 1u);
        EXPECT_EQ(
            notes.itemErrors[0].rfind("Entry 2, Ravi: notes is 100,001 characters long", 0), 0u)
            << notes.itemErrors[0];
    }

    TEST(KundliBundleInput, ControlCharactersLeaveEveryTextAndAreNoted)
    {
        struct Case {
            std::string from;
            std::string to;
            std::string kept;
            std::string notice;
        };
        // BEL and ESC escaped, a raw BEL and a C1 control (NEL) as bytes; the
        // notes keep their tab and line break.
        const Case cases[] = {
            { "\"Delhi\"", "\"Del\\u0007hi\\u001b\"", "Delhi",
                "Entry 2, Ravi: placeLabel: 2 control characters were removed" },
            { "\"Delhi\"", "\"Del\x07hi\"", "Delhi",
                "Entry 2, Ravi: placeLabel: 1 control character was removed" },
            { "\"Born at dawn\"", "\"Born\\tat\\ndawn\\u0007\u0085\"", "Born\tat\ndawn",
                "Entry 2, Ravi: notes: 2 control characters were removed" },
            { "\"Ravi\"", "\"Ravi\\u001b\"", "Ravi",
                "Entry 2, Ravi: name: 1 control character was removed" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.notice);
            const auto contents = readKundliBundleContents(bundleWith(c.from, c.to));
            ASSERT_EQ(contents.profiles.size(), 2u);
            const KundliProfile& ravi = contents.profiles[1];
            const std::string field = c.notice.substr(15, c.notice.find(':', 15) - 15);
            EXPECT_EQ(field == "notes" ? ravi.notes
                    : field == "name"  ? ravi.name
                                       : ravi.placeLabel,
                c.kept);
            ASSERT_EQ(contents.notices.size(), 1u);
            EXPECT_EQ(contents.notices[0], c.notice);
        }
    }

    TEST(KundliBundleInput, ANulRefusesOnlyItsEntryNamingTheField)
    {
        struct Case {
            std::string from;
            std::string to;
            std::string expected;
        };
        const std::string nul(1, '\0');
        const std::string reason = " holds a NUL character (\\u0000), which no text of a kundli "
                                   "can hold";
        const Case cases[] = {
            { "\"Delhi\"", "\"Del" + nul + "hi\"", "Entry 2, Ravi: placeLabel" + reason },
            { "\"Born at dawn\"", "\"Born\\u0000\"", "Entry 2, Ravi: notes" + reason },
            { "\"Ravi\"", "\"Ra" + nul + "vi\"", "Entry 2, Ravi: name" + reason },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected);
            const auto contents = readKundliBundleContents(bundleWith(c.from, c.to));
            ASSERT_EQ(contents.profiles.size(), 1u);
            EXPECT_EQ(contents.profiles[0].name, "Asha");
            ASSERT_EQ(contents.itemErrors.size(), 1u);
            EXPECT_EQ(contents.itemErrors[0], c.expected);
        }
    }

    TEST(KundliBundleInput, AKeyGivenTwiceRefusesItsEntryNamingTheKey)
    {
        const auto contents = readKundliBundleContents(
            bundleWith("\"notes\": \"Born at dawn\"", "\"notes\": \"a\",\n      \"notes\": \"b\""));
        ASSERT_EQ(contents.profiles.size(), 1u);
        EXPECT_EQ(contents.profiles[0].name, "Asha");
        ASSERT_EQ(contents.itemErrors.size(), 1u);
        EXPECT_EQ(contents.itemErrors[0], "Entry 2, Ravi: the key \"notes\" is given twice");

        std::string one = sampleProfile("r", "Ravi").toJson().dump();
        one.insert(1, "\"latitude\": 1, ");
        EXPECT_THROW(
            {
                try {
                    (void)readKundliBundleContents(one);
                } catch (const ProfileReadError& e) {
                    EXPECT_STREQ(e.what(), "the key \"latitude\" is given twice");
                    throw;
                }
            },
            ProfileReadError);
    }

    TEST(KundliBundleInput, AFileOverTheLimitIsRefusedFromItsSize)
    {
        const testing::TempFolder folder;
        const auto file = folder.path() / "huge.json";
        testing::writeFile(file, "[]");
        // A sparse file: refusing it costs nothing, reading it 512 MiB.
        std::filesystem::resize_file(file, MaxBundleFileBytes + 1);
        EXPECT_THROW((void)readKundliBundleFile(file), BundleTooLargeError);
    }

} // namespace
} // namespace velari::app
