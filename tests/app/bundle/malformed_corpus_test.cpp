// A corpus of broken files, made in a temporary folder: cut bundles, fields of
// the wrong kind, numbers past any range, dates that do not exist, binary
// junk. Every file that is refused says what is wrong with it, in the user's
// words, and no refused file changes the store.
#include "app/bootlog/boot_log.h"
#include "app/bundle/kundli_bundle.h"
#include "app/bundle/kundli_import.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace velari::app {
namespace {

    using Json = nlohmann::ordered_json;

    struct CorpusFile {
        std::string name;
        std::string bytes;
    };

    std::vector<CorpusFile> malformedCorpus()
    {
        std::vector<CorpusFile> files;
        const std::vector<KundliProfile> two
            = { testing::sampleProfile("c1", "Asha"), testing::sampleProfile("c2", "Ravi") };
        const std::string bundle = encodeKundliBundle(two, {});
        // Cut at twenty points, from the first byte to the last.
        for (int i = 0; i < 20; ++i) {
            const std::size_t at = bundle.size() * static_cast<std::size_t>(i) / 20;
            files.push_back({ "cut at " + std::to_string(at), bundle.substr(0, at) });
        }
        // Every field of an entry with values of the wrong kind.
        const Json base = two[0].toJson();
        const Json wrongKinds[] = { Json("text"), Json(42), Json(true), Json::array({ 1 }),
            Json::object({ { "a", 1 } }) };
        for (const auto& [key, value] : base.items()) {
            for (const Json& wrong : wrongKinds) {
                if (wrong.type() == value.type()) continue;
                if (key == "birthDateTime" || key == "notes") continue; // read beside the fields
                Json entry = base;
                entry[key] = wrong;
                files.push_back({ key + " as " + wrong.dump(), Json::array({ entry }).dump() });
            }
        }
        // Numbers past any range.
        for (const char* key :
            { "latitude", "longitude", "altitude", "utcOffsetMinutes", "birthYear", "birthMonth",
                "birthDay", "birthHour", "birthMinute", "birthSecond" }) {
            for (const char* number : { "1e400", "-1e400", "1e308", "18446744073709551616", "NaN",
                     "Infinity", "-Infinity" }) {
                Json entry = base;
                entry[key] = 7;
                std::string text = Json::array({ entry }).dump();
                const std::string marker = "\"" + std::string(key) + "\":7";
                text.replace(
                    text.find(marker), marker.size(), "\"" + std::string(key) + "\":" + number);
                files.push_back({ std::string(key) + " = " + number, text });
            }
        }
        // Dates that do not exist or do not read.
        for (const char* date : { "2026-02-30T10:00:00", "2026-13-01T00:00:00", "yesterday", "",
                 "17/12/2026 10:30", "2026-12-17T25:00:00" }) {
            Json entry = base;
            entry.erase("birthYear");
            entry["birthDateTime"] = date;
            files.push_back(
                { std::string("birthDateTime ") + date, Json::array({ entry }).dump() });
        }
        const Json impossible = Json::object(
            { { "birthDay", 31 }, { "birthMonth", 0 }, { "birthHour", 24 }, { "birthYear", 999 } });
        for (const auto& [key, value] : impossible.items()) {
            Json entry = base;
            entry["birthMonth"] = 2;
            entry[key] = value;
            files.push_back({ key + " " + value.dump(), Json::array({ entry }).dump() });
        }
        // Binary junk and things that are not kundlis.
        std::mt19937 random(20261217);
        for (int i = 0; i < 10; ++i) {
            std::string junk(1000 + 997 * static_cast<std::size_t>(i), '\0');
            for (char& c : junk)
                c = static_cast<char>(random() & 0xFF);
            files.push_back({ "junk " + std::to_string(i), junk });
        }
        files.push_back({ "a PNG header", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) });
        files.push_back({ "NUL bytes", std::string(64, '\0') });
        files.push_back({ "empty", "" });
        files.push_back({ "blanks", " \n\t\r\n" });
        for (const char* other :
            { "null", "true", "42", "\"text\"", "{}", "{\"profiles\": 5}", "[1, 2, 3]",
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]" })
            files.push_back({ std::string("value ") + other, other });
        return files;
    }

    // A message names its problem when it is not the generic text and says
    // where or what: a field of the entry, the file's form or its place.
    bool namesItsProblem(const std::string& message)
    {
        if (message.empty() || message.find("Something went wrong") != std::string::npos)
            return false;
        static const char* Words[]
            = { "latitude", "longitude", "altitude", "UTC offset", "utcOffsetMinutes", "year",
                  "month", "day", "hour", "minute", "second", "birth", "name", "id", "placeLabel",
                  "createdAt", "notes", "not valid JSON", "empty", "not a Velari kundli export",
                  "cannot be read", "not a date", "not an object", "nests values", "Enter a name" };
        for (const char* word : Words)
            if (message.find(word) != std::string::npos) return true;
        return false;
    }

    TEST(MalformedCorpus, EveryRefusedFileNamesItsProblemAndNoneChangesTheStore)
    {
        testing::TempFolder support;
        testing::TempFolder logs;
        BootLog::init({ std::nullopt, logs.path().string(), "/nonexistent" });
        auto storage = std::make_unique<StorageRepository>(
            [&] { return support.path(); }, std::chrono::milliseconds(200));
        storage->initStorage();
        AppController controller(std::move(storage));
        controller.saveProfile(testing::sampleProfile("saved", "Saved"));
        const auto before = controller.storage().loadProfiles();
        const JyotishService idle(std::make_unique<engine::Jyotish>(), EphemerisFolders {});

        int files = 0;
        int refused = 0;
        int named = 0;
        int partly = 0;
        for (const CorpusFile& file : malformedCorpus()) {
            SCOPED_TRACE(file.name);
            ++files;
            const auto path = support.path() / "corpus.json";
            testing::writeFile(path, file.bytes);
            std::vector<std::string> messages;
            try {
                const BundleContents contents = readKundliBundleFile(path);
                messages = contents.itemErrors;
                if (!contents.profiles.empty()) {
                    // Whole entries of a cut bundle still import; they are
                    // the file's own kundlis, checked as any import.
                    ++partly;
                    continue;
                }
            } catch (const NoReadableEntriesError& e) {
                messages = e.itemErrors();
            } catch (...) {
                messages = { userMessageForError(std::current_exception(), idle) };
            }
            ++refused;
            bool all = !messages.empty();
            for (const std::string& m : messages)
                all = all && namesItsProblem(m);
            if (all) ++named;
            EXPECT_TRUE(all) << (messages.empty() ? std::string("(no message)") : messages[0]);
            EXPECT_EQ(controller.storage().loadProfiles(), before);
        }
        std::cout << "[ corpus   ] " << files << " files, " << refused << " refused, " << named
                  << " of them naming their problem, " << partly
                  << " with entries that import (the whole entries before a cut)" << std::endl;
        EXPECT_EQ(named, refused);
        BootLog::close();
    }

} // namespace
} // namespace velari::app
