/*
 * Pins the text form of a kundli bundle from both sides: the encoder must write exact JSON, and
 * the readers must turn a bundle, a bare list or a single profile back into equal profiles. Most
 * reading tests start from sampleProfile, spoil one value in the JSON or in the finished text, and
 * compare the message that comes back. Errors of single entries are collected in itemErrors beside
 * the readable profiles, while a file that is no export, or has no entry left, makes the reader
 * throw. Many messages are compared word for word, so a new wording in the reader must be made
 * here too.
 */
#include "app/bundle/kundli_bundle.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using testing::sampleProfile;
    using testing::TempFolder;
    using Json = nlohmann::ordered_json;

    // Turns a thrown exception into its text so that it can be compared. An action that throws
    // nothing yields "(no error)", which matches none of the expected texts, so a missing refusal
    // fails the comparison instead of passing unseen.
    std::string messageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Gives the profile as editable JSON, so that a test can erase a key or put in a value the
    // typed fields of KundliProfile could not hold, such as text for latitude.
    Json profileMap(const std::string& id, const std::string& name)
    {
        return sampleProfile(id, name).toJson();
    }

    TEST(KundliBundleEncoding, KeysOrderAndTwoSpaceIndentMatchTheFormat)
    {
        // The text is compared whole, so the order of the keys, the indent and the form of the
        // numbers all count: an altitude of 216 has to appear as 216.0.
        const std::string expected = R"({
  "format": "velari-kundli-bundle",
  "version": 1,
  "app": "Velari",
  "exportedAt": "2025-03-14T09:05:07.123Z",
  "profiles": [
    {
      "id": "6f1c2a52-93d4-4c1e-8a57-2b1f0c9d7e31",
      "name": "Ravi Kumar",
      "birthDateTime": "1990-05-17T06:30:15",
      "birthYear": 1990,
      "birthMonth": 5,
      "birthDay": 17,
      "birthHour": 6,
      "birthMinute": 30,
      "birthSecond": 15,
      "latitude": 28.6139,
      "longitude": 77.209,
      "altitude": 216.0,
      "placeLabel": "New Delhi",
      "utcOffsetMinutes": 330,
      "createdAt": "2024-01-01T10:00:00.000Z",
      "notes": ""
    }
  ]
})";
        // The last value is milliseconds. Hour 9, minute 5, second 7 and 123 ms must come out
        // padded, as 09:05:07.123Z.
        const auto exportedAt = engine::instantFromCivilUtc({ 2025, 3, 14, 9, 5, 7, 123 });
        EXPECT_EQ(encodeKundliBundle(
                      { sampleProfile("6f1c2a52-93d4-4c1e-8a57-2b1f0c9d7e31", "Ravi Kumar") },
                      exportedAt),
            expected);
        // With no profiles the list still has to be there, written as [] on one line.
        EXPECT_EQ(encodeKundliBundle({}, exportedAt), R"({
  "format": "velari-kundli-bundle",
  "version": 1,
  "app": "Velari",
  "exportedAt": "2025-03-14T09:05:07.123Z",
  "profiles": []
})");
    }

    TEST(KundliBundleEncoding, HindiNamesAndNotesTravelUnchanged)
    {
        KundliProfile p = sampleProfile("id-1", "राम कुमार");
        // A line break and quotes must be escaped in JSON, so the comparison after reading shows
        // that the escapes are undone again.
        p.notes = "पहली पंक्ति\n\"दूसरी\"";
        const std::string text = encodeKundliBundle({ p }, {});
        EXPECT_NE(text.find("\"name\": \"राम कुमार\""), std::string::npos);
        EXPECT_EQ(readKundliBundle(text), std::vector { p });
    }

    TEST(KundliBundleReading, AcceptsABundleABareListAndOneProfile)
    {
        const KundliProfile a = sampleProfile("a", "A");
        const KundliProfile b = sampleProfile("b", "B");
        EXPECT_EQ(readKundliBundle(encodeKundliBundle({ a, b }, {})), (std::vector { a, b }));

        Json list = Json::array({ a.toJson(), b.toJson() });
        EXPECT_EQ(readKundliBundle(list.dump()), (std::vector { a, b }));

        Json single = a.toJson();
        // Without the text form of the birth time, the profile must be rebuilt from the separate
        // birth fields alone and still equal the original.
        single.erase("birthDateTime");
        EXPECT_EQ(readKundliBundle(single.dump()), std::vector { a });
        // An empty list is a valid answer and does not throw. That differs from a list whose
        // entries were all refused, which does.
        EXPECT_TRUE(readKundliBundle("[]").empty());
    }

    TEST(KundliBundleReading, UnreadableItemsAreDroppedUnlessNoneIsLeft)
    {
        Json bad = profileMap("b", "B");
        bad.erase("latitude");
        // Parsing the encoder's own output supplies a correct format and version, so that the two
        // bad entries are the only thing wrong with the bundle.
        Json bundle = Json::parse(encodeKundliBundle({ sampleProfile("a", "A") }, {}));
        bundle["profiles"].push_back(bad);
        bundle["profiles"].push_back(7);
        const BundleContents contents = readKundliBundleContents(bundle.dump());
        ASSERT_EQ(contents.profiles.size(), 1u);
        EXPECT_EQ(contents.profiles[0].id, "a");
        ASSERT_EQ(contents.itemErrors.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // Positions count from 1 and include readable entries: "a" is entry 1, so the profile
        // without a latitude is entry 2 and the bare 7 is entry 3, which has no name to show.
        EXPECT_EQ(contents.itemErrors[0].rfind("Entry 2, B: ", 0), 0u);
        EXPECT_EQ(contents.itemErrors[1], "Entry 3: not an object");

        // Here no readable entry remains, so the reader throws and its message joins the entry
        // errors with line breaks. The good profile is gone from the list, so the same two items
        // are now entries 1 and 2.
        const std::string only = messageOf([&] {
            (void)readKundliBundle(Json::array({ bad, 7 }).dump());
        });
        EXPECT_EQ(only.rfind("Entry 1, B: ", 0), 0u) << only;
        EXPECT_NE(only.find("\nEntry 2: not an object"), std::string::npos) << only;
    }

    TEST(KundliBundleReading, JsonThatIsNoExportSaysSo)
    {
        // All of these parse as JSON but have the wrong shape: plain values, an object that is
        // neither bundle nor profile, a "profiles" that is an object instead of a list, and a list
        // under a foreign format name.
        const char* texts[] = { "42", "\"text\"", "null", "{\"hello\": 1}",
            "{\"format\": \"velari-kundli-bundle\", \"profiles\": {}}",
            "{\"format\": \"other\", \"profiles\": []}" };
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            EXPECT_THROW((void)readKundliBundle(text), NotAKundliExportError);
            EXPECT_EQ(messageOf([&] { (void)readKundliBundle(text); }),
                "This file is not a Velari kundli export.");
        }
    }

    // The position is the one an editor shows: lines from 1, columns in
    // characters (the Devanagari name counts three characters, not nine bytes).
    TEST(KundliBundleReading, TextThatIsNoJsonNamesWhereItBreaks)
    {
        struct Case {
            const char* text;
            int line;
            int column;
        };
        // The first text is 48 characters long and breaks off, so the error lies at column 49, one
        // past its end. In the third, the stray word begins at character 16; counted in bytes it
        // would be column 22.
        const Case cases[] = {
            { "{\"format\": \"velari-kundli-bundle\", \"profiles\": [", 1, 49 },
            { "[\n  {\"name\": \"a\"},\n  x\n]", 3, 3 },
            { "{\"name\": \"\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE\" oops}", 1, 16 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            try {
                (void)readKundliBundle(c.text);
                // Reached when the reader accepts the broken text. Without it the case would pass,
                // as the checks below run only in the handler.
                ADD_FAILURE() << "no error";
            } catch (const BundleNotJsonError& e) {
                EXPECT_EQ(e.line(), c.line);
                EXPECT_EQ(e.column(), c.column);
                EXPECT_EQ(std::string(e.what()),
                    "This file is not valid JSON (line " + std::to_string(c.line) + ", column "
                        + std::to_string(c.column) + ").");
            }
        }
    }

    // Values no real birth has are item errors before anything is stored.
    TEST(KundliBundleReading, ImplausibleProfilesAreItemErrors)
    {
        // The value is JSON rather than a number, so that one table can hold text, huge numbers
        // and ordinary ones. The expected text is only a part of the message.
        struct Case {
            const char* key;
            Json value;
            const char* expected;
        };
        // Values such as 1e308, 1e20 and 1e300 are finite doubles that parse without trouble but
        // do not fit an int, so the range has to be checked before any narrowing. "NaN" and
        // "Infinity" are quoted here and so arrive as text; the bare words are tested further
        // below.
        const Case cases[] = {
            { "latitude", 91.5, "latitude" },
            { "longitude", -181.0, "longitude" },
            { "latitude", 1e308, "latitude" },
            { "latitude", "NaN", "latitude" },
            { "longitude", "Infinity", "longitude" },
            { "altitude", 1e6, "altitude 1000000 m is outside \u22121000 to 10000" },
            { "utcOffsetMinutes", 900, "UTC offset 900 minutes is outside \u2212840 to 840" },
            { "utcOffsetMinutes", 1e20, "UTC offset 1e+20 minutes" },
            { "birthMonth", 13, "month 13 is not a month (1\u201312)" },
            { "birthDay", 30, "30 February 1990 is not a date" }, // with birthMonth 2, below
            { "birthHour", 24, "hour 24 is not an hour (0\u201323)" },
            { "birthYear", 1e300, "year 1e+300 is outside" },
            { "birthYear", 500, "year 500 is outside 1000\u20133000" },
            { "id", "", "id is empty" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
            Json map = profileMap("x", "X");
            map[c.key] = c.value;
            // The sample is born in May, where day 30 exists. The day becomes impossible only when
            // the month is changed to February.
            if (std::string(c.key) == "birthDay") map["birthMonth"] = 2;
            const std::string message
                = messageOf([&] { (void)readKundliBundle(Json::array({ map }).dump()); });
            // The list holds this one entry, so its refusal leaves nothing readable and the reader
            // throws with the entry's error as its message.
            EXPECT_EQ(message.rfind("Entry 1, X: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }

    TEST(KundliBundleReading, TheBirthTimeTextIsCheckedToo)
    {
        Json map = profileMap("x", "X");
        // With the year field gone, the year has to come from the text. 0900 lies below the lower
        // limit of 1000, and the message must name birthYear although that key is no longer in the
        // entry.
        map.erase("birthYear");
        map["birthDateTime"] = "0900-05-17T06:30:00";
        EXPECT_NE(messageOf([&] { (void)readKundliBundle(map.dump()); }).find("birthYear"),
            std::string::npos);
    }

    // Gives file tests a folder of their own. The write method uses the same file name on each
    // call, so a test that writes twice has to finish reading the first content before it writes
    // the second.
    class KundliBundleFileTest : public ::testing::Test {
    protected:
        std::filesystem::path write(const std::string& bytes)
        {
            const auto file = m_dir.path() / "in.json";
            testing::writeFile(file, bytes);
            return file;
        }
        TempFolder m_dir;
    };

    TEST_F(KundliBundleFileTest, ReadsUpToTheLimitAndRefusesMore)
    {
        // The limit is far above any export; a smaller one shows its edge.
        constexpr std::size_t Limit = 3u * 1024u * 1024u;
        const KundliProfile a = sampleProfile("a", "A");
        std::string text = encodeKundliBundle({ a }, {});
        // Pads the export to exactly Limit bytes, so that the file sits on the edge and must still
        // be read.
        text.resize(Limit, ' '); // trailing white space is valid JSON
        EXPECT_EQ(readKundliBundleFile(write(text), Limit).profiles, std::vector { a });

        // One byte more is past the limit. The content is still valid JSON, so the size alone
        // causes the refusal, and the message gives the limit of 3 * 1024 * 1024 bytes as 3 MiB.
        text.push_back(' ');
        const auto file = write(text);
        EXPECT_THROW((void)readKundliBundleFile(file, Limit), BundleTooLargeError);
        EXPECT_EQ(messageOf([&] { (void)readKundliBundleFile(file, Limit); }),
            "This file is larger than 3 MiB and cannot be imported.");
        // Checks only the constant, which must be at least 512 MiB; no file of that size is
        // written.
        EXPECT_GE(MaxBundleFileBytes, 512u * 1024u * 1024u);
    }

    // "Export all" of a large collection imports back unchanged: 100,000
    // kundlis are far more than the old 20 MiB limit allowed.
    TEST_F(KundliBundleFileTest, AnExportOfAHundredThousandKundlisImportsBack)
    {
        std::vector<KundliProfile> profiles;
        profiles.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            KundliProfile p
                = sampleProfile("id-" + std::to_string(i), "Kundli " + std::to_string(i));
            // The remainder keeps the minute within 0 to 59 while the births still differ from one
            // profile to the next. Every seventh profile also gets notes with a line break.
            p.birthDateTime.minute = i % 60;
            p.notes = i % 7 == 0 ? "line one\nline two" : "";
            profiles.push_back(std::move(p));
        }
        const std::string text = encodeKundliBundle(profiles, {});
        // Makes sure the text really is above 20 MiB. With smaller samples the rest of the test
        // would pass without showing anything about large files.
        EXPECT_GT(text.size(), 20u * 1024u * 1024u);
        const auto contents = readKundliBundleFile(write(text));
        EXPECT_TRUE(contents.itemErrors.empty());
        ASSERT_EQ(contents.profiles.size(), profiles.size());
        // Compared as one boolean, so a mismatch reports just false and prints no profiles; the
        // size was checked before.
        EXPECT_TRUE(contents.profiles == profiles);
    }

    TEST(KundliBundleReading, TheListMayComeBeforeTheBundlesOwnKeys)
    {
        const KundliProfile a = sampleProfile("a", "A");
        Json bundle = Json::object();
        // ordered_json writes keys in the order they were added, so the reader meets the entries
        // before it has seen any format name.
        bundle["profiles"] = Json::array({ a.toJson(), 5, Json::array({ 1 }) });
        // A key named "profiles" inside another value is not the bundle's list. A reader that
        // ignored the depth could take this empty list in place of the real one.
        bundle["extra"] = Json::object({ { "profiles", Json::array() } });
        bundle["format"] = BundleFormatName;
        bundle["version"] = 1;
        const auto contents = readKundliBundleContents(bundle.dump());
        EXPECT_EQ(contents.profiles, std::vector { a });
        EXPECT_EQ(contents.itemErrors,
            (std::vector<std::string> { "Entry 2: not an object", "Entry 3: not an object" }));
        // A bundle whose "profiles" is not a list is no export.
        bundle["profiles"] = Json::object({ { "a", 1 } });
        EXPECT_THROW((void)readKundliBundleContents(bundle.dump()), NotAKundliExportError);
    }

    TEST_F(KundliBundleFileTest, MalformedUtf8AndMissingFilesFail)
    {
        // Bytes that are no UTF-8 refuse the entry that holds them, named.
        std::string text = encodeKundliBundle({ sampleProfile("a", "A") }, {});
        // The search text includes the quotes, so it finds the name and not the lower-case id. C3
        // announces a two-byte character, but 28 is an ordinary bracket and cannot continue it. As
        // the name itself is broken, the message gives only the position of the entry.
        text.replace(text.find("\"A\""), 3, "\"\xC3\x28\"");
        EXPECT_EQ(messageOf([&] { (void)readKundliBundleFile(write(text)); }),
            "Entry 1: name is not valid text (bytes that are not UTF-8)");
        // A file that is not there is reported with BundleFormatError, the same type the version
        // test catches, so a caller can handle both alike.
        EXPECT_THROW((void)readKundliBundleFile(m_dir.path() / "missing.json"), BundleFormatError);
    }

} // namespace
} // namespace velari::app

namespace velari::app {
namespace {

    // Each entry that cannot be imported gets its own line: its position, its
    // name, the field and the reason in the user's words.
    TEST(KundliBundleReading, EveryRefusedEntryIsNamedWithItsFieldAndReason)
    {
        struct Case {
            const char* key;
            nlohmann::ordered_json value;
            const char* expected;
        };
        // The thirty-digit year is too large for an integer and is parsed as a double, which is
        // why the message shows 1.2345678901234568e+29. A null counts as a missing field, not as
        // one of the wrong type. The notes nest 40 lists where 32 levels are allowed.
        const Case cases[] = {
            { "birthMonth", 13, "Entry 2, Ravi: month 13 is not a month (1\u201312)" },
            { "birthHour", 24, "Entry 2, Ravi: hour 24 is not an hour (0\u201323)" },
            { "birthSecond", 61, "Entry 2, Ravi: second 61 is not a second (0\u201359)" },
            { "birthDay", 31, "Entry 2, Ravi: 31 February 1990 is not a date" },
            { "latitude", 91, "Entry 2, Ravi: latitude 91 is outside \u221290 to 90" },
            { "longitude", 181, "Entry 2, Ravi: longitude 181 is outside \u2212180 to 180" },
            { "utcOffsetMinutes", 100000,
                "Entry 2, Ravi: UTC offset 100000 minutes is outside \u2212840 to 840" },
            { "birthYear", nlohmann::ordered_json::parse("123456789012345678901234567890"),
                "Entry 2, Ravi: year 1.2345678901234568e+29 is outside 1000\u20133000" },
            { "latitude", "north", "Entry 2, Ravi: latitude is text, not a number" },
            { "birthYear", nlohmann::ordered_json::array({ 1990 }),
                "Entry 2, Ravi: birthYear is a list, not a number" },
            { "id", 42, "Entry 2, Ravi: id is a number (42), not text" },
            { "longitude", true, "Entry 2, Ravi: longitude is true, not a number" },
            { "placeLabel", nlohmann::ordered_json::object({ { "city", "Pune" } }),
                "Entry 2, Ravi: placeLabel is a group of values, not text" },
            { "latitude", nullptr, "Entry 2, Ravi: latitude is missing" },
            { "notes", nlohmann::ordered_json::parse(std::string(40, '[') + std::string(40, ']')),
                "Entry 2, Ravi: notes nests values more than 32 levels deep; a kundli has none" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
            auto good = testing::sampleProfile("a", "Asha").toJson();
            auto bad = testing::sampleProfile("r", "Ravi").toJson();
            if (std::string(c.key) == "birthDay") bad["birthMonth"] = 2;
            bad[c.key] = c.value;
            // An empty export supplies the right format and version; only its list is then
            // exchanged.
            nlohmann::ordered_json bundle
                = nlohmann::ordered_json::parse(encodeKundliBundle({}, {}));
            // The good entry comes first, so the spoiled one is entry 2, and because one profile
            // stays readable the reader returns its errors instead of throwing.
            bundle["profiles"] = nlohmann::ordered_json::array({ good, bad });
            const auto contents = readKundliBundleContents(bundle.dump());
            ASSERT_EQ(contents.profiles.size(), 1u);
            ASSERT_EQ(contents.itemErrors.size(), 1u);
            EXPECT_EQ(contents.itemErrors[0].rfind(c.expected, 0), 0u) << contents.itemErrors[0];
        }
    }

    TEST(KundliBundleReading, ABundleOfAnotherVersionIsRefusedAsSuch)
    {
        // Only the number 1 is the known version. The same digit as text is refused just like a
        // lower, a higher or an absurdly large number.
        for (const char* version : { "2", "\"1\"", "1e308", "0" }) {
            SCOPED_TRACE(version);
            std::string text = encodeKundliBundle({ testing::sampleProfile("a", "A") }, {});
            // The replaced part, from the opening quote of the key to the digit, is 12 characters
            // long. A change in the encoder's spacing would make the search fail here.
            text.replace(text.find("\"version\": 1"), 12, std::string("\"version\": ") + version);
            try {
                (void)readKundliBundleContents(text);
                ADD_FAILURE() << "no error";
            } catch (const BundleFormatError& e) {
                EXPECT_EQ(
                    std::string(e.what()).rfind("This file was written by a version of "
                                                "Velari this one cannot read (bundle version ",
                        0),
                    0u)
                    << e.what();
            }
        }
    }

} // namespace
} // namespace velari::app

namespace velari::app {
namespace {

    // Text no file should hold refuses only the entry that holds it: bytes
    // that are no UTF-8, and \u escapes of half a UTF-16 pair.
    TEST(KundliBundleReading, BrokenTextRefusesOnlyItsEntryNamingTheField)
    {
        // Each case replaces one quoted value in the finished text, so that raw bytes and escapes
        // reach the reader exactly as given here.
        struct Case {
            const char* from;
            const char* to;
            const char* expected;
        };
        // FF occurs in no UTF-8 text, and E0 80 AF spends three bytes on a character that needs
        // one. In the fourth case both halves of a pair are there but in the wrong order, so
        // neither has a partner. When the name itself is broken, the message leaves it out.
        const Case cases[] = {
            { "\"Delhi\"", "\"Del\xFFhi\"",
                "Entry 2, Ravi: placeLabel is not valid text (bytes "
                "that are not UTF-8)" },
            { "\"Delhi\"", "\"Del\xE0\x80\xAFhi\"", // an overlong form
                "Entry 2, Ravi: placeLabel is not valid text (bytes that are not UTF-8)" },
            { "\"Delhi\"", "\"Del\\ud800hi\"",
                "Entry 2, Ravi: placeLabel is not valid text (a lone UTF-16 surrogate)" },
            { "\"Delhi\"", "\"Del\\udc00\\ud800hi\"",
                "Entry 2, Ravi: placeLabel is not valid text (a lone UTF-16 surrogate)" },
            { "\"Ravi\"", "\"Ra\\udbffvi\"",
                "Entry 2: name is not valid text (a lone UTF-16 surrogate)" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.to);
            KundliProfile asha = testing::sampleProfile("a", "Asha");
            KundliProfile ravi = testing::sampleProfile("r", "Ravi");
            asha.placeLabel = "Pune";
            // The quoted word must be found at Ravi's entry. The sample's own place, "New Delhi",
            // would not match the search text.
            ravi.placeLabel = "Delhi";
            std::string text = encodeKundliBundle({ asha, ravi }, {});
            text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
            const auto contents = readKundliBundleContents(text);
            ASSERT_EQ(contents.profiles.size(), 1u);
            EXPECT_EQ(contents.profiles[0].name, "Asha");
            ASSERT_EQ(contents.itemErrors.size(), 1u);
            EXPECT_EQ(contents.itemErrors[0], c.expected);
        }
        // A pair that is whole, and an escaped backslash before "u", are text.
        KundliProfile ravi = testing::sampleProfile("r", "Ravi");
        ravi.placeLabel = "Delhi";
        std::string text = encodeKundliBundle({ ravi }, {});
        text.replace(text.find("\"Delhi\""), 7, "\"\\ud83d\\ude00 \\\\ud800\"");
        const auto contents = readKundliBundleContents(text);
        ASSERT_EQ(contents.profiles.size(), 1u);
        EXPECT_EQ(contents.profiles[0].placeLabel, "\xF0\x9F\x98\x80 \\ud800");
    }

    // An editor's "Save as Unicode" writes UTF-16 with a byte-order mark.
    TEST_F(KundliBundleFileTest, AUtf16FileWithItsMarkIsRead)
    {
        // The Devanagari name brings in units whose high byte is not zero, so that swapped bytes
        // would change the name too.
        const KundliProfile ravi
            = testing::sampleProfile("r", "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF");
        const QString text = QString::fromStdString(encodeKundliBundle({ ravi }, {}));
        for (const bool little : { true, false }) {
            SCOPED_TRACE(little);
            std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
            for (const QChar c : text) {
                const char16_t unit = c.unicode();
                const char lo = static_cast<char>(unit & 0xFF);
                const char hi = static_cast<char>(unit >> 8);
                // The braces build the string from single characters, which keeps zero bytes. An
                // ASCII letter such as A becomes 41 00 in little-endian order and 00 41 in
                // big-endian order.
                bytes += little ? std::string { lo, hi } : std::string { hi, lo };
            }
            EXPECT_EQ(readKundliBundleFile(write(bytes)).profiles, std::vector { ravi });
        }
    }

    // Brackets nested past any kundli's shape are not built: the file is no
    // export, and nothing exhausts memory on the way.
    TEST(KundliBundleReading, ValuesNestedPastAnyKundlisShapeAreRefused)
    {
        // A bare list whose first element holds the remaining brackets, so the refusal falls on
        // entry 1, and as there is no other entry, nothing readable is left.
        const std::string deep = std::string(200000, '[') + std::string(200000, ']');
        EXPECT_THROW((void)readKundliBundleContents(deep), NoReadableEntriesError);
        EXPECT_EQ(messageOf([&] { (void)readKundliBundleContents(deep); }),
            "Entry 1: the entry nests values more than 32 levels deep; a kundli has none");
        // Now the nesting sits under one of the bundle's own keys and no "profiles" list follows,
        // so there is no entry to blame and the file as a whole is refused.
        const std::string bundle = "{\"format\": \"velari-kundli-bundle\", \"app\": "
            + std::string(200000, '[') + std::string(200000, ']') + "}";
        EXPECT_THROW((void)readKundliBundleContents(bundle), NotAKundliExportError);
    }

    // No refusal of a file reaches the user as "Something went wrong".
    TEST(KundliBundleReading, EveryRefusalOfAFileSaysWhyToTheUser)
    {
        const JyotishService idle(std::make_unique<engine::Jyotish>(), EphemerisFolders {});
        std::string other = encodeKundliBundle({ testing::sampleProfile("a", "A") }, {});
        other.replace(other.find("\"version\": 1"), 12, "\"version\": 2");
        nlohmann::ordered_json bad = testing::sampleProfile("r", "Ravi").toJson();
        bad["birthMonth"] = 13;
        // One text for each way to fail: another version, a plain value, an object that is no
        // profile, broken JSON, and a refused entry both in a list and alone.
        const std::string texts[] = { other, "42", "{\"a\": 1}", "[1, 2",
            nlohmann::ordered_json::array({ bad }).dump(), bad.dump() };
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 80));
            std::string shown;
            try {
                (void)readKundliBundleContents(text);
            } catch (...) {
                // If the reader throws nothing, the text stays empty and the check below fails.
                shown = userMessageForError(std::current_exception(), idle);
            }
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(shown.find("Something went wrong"), std::string::npos) << shown;
        }
    }

} // namespace
} // namespace velari::app

namespace velari::app {
namespace {

    // The messages a refused file gives name its problem in the user's words.
    TEST(KundliBundleMessages, EachRefusedFileNamesItsProblem)
    {
        const std::string good = testing::sampleProfile("g", "Good").toJson().dump();
        struct Case {
            std::string text;
            std::string expected; // a part of the message
        };
        // NaN and Infinity without quotes are not JSON at all, yet the message names the field and
        // the word instead of a line and column. A good entry in front of the bad one does not
        // keep readKundliBundle from throwing.
        const Case cases[] = {
            { "", "This file is empty." },
            { " \n\t ", "This file is empty." },
            { "[" + good + ", {\"name\": \"X\", \"latitude\": NaN}]",
                "latitude holds NaN, which is not a number a kundli can hold" },
            { "[{\"name\": \"X\", \"longitude\": Infinity}]",
                "longitude holds Infinity, which is not a number a kundli can hold" },
            { "[{\"name\": \"X\", \"altitude\": -Infinity}]", "altitude holds -Infinity" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const std::string message = messageOf([&] { (void)readKundliBundle(c.text); });
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        // 1e400 is a number past any double: the file cannot be read, and
        // the field is named.
        for (const char* key : { "latitude", "altitude", "utcOffsetMinutes", "birthYear" }) {
            SCOPED_TRACE(key);
            std::string text = testing::sampleProfile("h", "Huge").toJson().dump();
            Json map = Json::parse(text);
            // Puts in a 7 as a marker, because a double cannot hold 1e400 and the number can
            // therefore enter only as text. dump writes no spaces, so the marker is the key, a
            // colon and the 7.
            map[key] = 7;
            text = map.dump();
            const std::string marker = "\"" + std::string(key) + "\":7";
            text.replace(text.find(marker), marker.size(), "\"" + std::string(key) + "\":1e400");
            const std::string huge
                = messageOf([&] { (void)readKundliBundle("[" + text + "," + good + "]"); });
            EXPECT_NE(huge.find(std::string(key) + " 1e400 is a number too large to hold"),
                std::string::npos)
                << huge;
        }
        // A date that does not read is described by example, not by a standard's number.
        Json map = testing::sampleProfile("d", "Date").toJson();
        // With the year field removed the reader has to rely on the text form, which is then what
        // the message must describe.
        map.erase("birthYear");
        map["birthDateTime"] = "17/12/2026";
        const std::string message = messageOf([&] { (void)readKundliBundle(map.dump()); });
        EXPECT_NE(
            message.find("is not a date and time like 2026-12-17T10:30:00"), std::string::npos)
            << message;
        EXPECT_EQ(message.find("ISO"), std::string::npos) << message;
    }

} // namespace
} // namespace velari::app
