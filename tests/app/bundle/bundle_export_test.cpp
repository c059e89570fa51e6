#include "app/bundle/bundle_export.h"

#include "app/bundle/kundli_bundle.h"
#include "app/errors/user_facing_error.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace velari::app {
namespace {

    using testing::readFile;
    using testing::sampleProfile;
    using testing::TempFolder;

    TEST(ExportFileStem, KeepsLettersDigitsAndJoinsWordsWithUnderscores)
    {
        struct Case {
            const char* name;
            const char* stem;
        };
        const Case cases[] = {
            { "Ravi Kumar (Delhi)", "Ravi_Kumar_Delhi" },
            { "राम कुमार", "kundli" },
            { "", "kundli" },
            { "  a-b_c  d\t e ", "a-b_c_d_e" },
            { "Anita Sharma – 1990", "Anita_Sharma_1990" },
            { "../../etc/passwd", "etcpasswd" },
            { "Raj\u00a0Singh", "Raj_Singh" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(exportFileStem(c.name), c.stem);
        }
    }

    TEST(BundleExport, OneKundliIsWrittenUnderItsCleanedName)
    {
        TempFolder dir;
        const KundliProfile p = sampleProfile("a", "Ravi Kumar (Delhi)");
        const auto now = engine::instantFromCivilUtc({ 2025, 3, 14, 9, 5, 7, 123 });
        const BundleShare share = exportProfile(p, dir.path(), now);
        EXPECT_EQ(share.file, dir.path() / "velari_Ravi_Kumar_Delhi.json");
        EXPECT_EQ(share.subject, "Ravi Kumar (Delhi) \u2014 kundli");
        EXPECT_EQ(share.text, "Kundli export from Velari");
        EXPECT_EQ(readFile(share.file), encodeKundliBundle({ p }, now));
    }

    TEST(BundleExport, AllKundlisAreWrittenUnderTheExportTime)
    {
        TempFolder dir;
        const auto now = engine::instantFromMillis(1741943107123);
        const BundleShare one = exportAllProfiles({ sampleProfile("a", "A") }, dir.path(), now);
        EXPECT_EQ(one.file, dir.path() / "velari_kundlis_1741943107123.json");
        EXPECT_EQ(one.subject, "Velari kundlis (1)");
        EXPECT_EQ(one.text, "Exported 1 kundli");

        const std::vector<KundliProfile> two
            = { sampleProfile("b", "B", 11), sampleProfile("a", "A", 10) };
        const BundleShare both = exportAllProfiles(two, dir.path(), now);
        EXPECT_EQ(both.subject, "Velari kundlis (2)");
        EXPECT_EQ(both.text, "Exported 2 kundlis");
        EXPECT_EQ(readKundliBundle(readFile(both.file)), two);
    }

    TEST(BundleExport, NothingToExportAndUnwritableFoldersFail)
    {
        TempFolder dir;
        try {
            (void)exportAllProfiles({}, dir.path(), {});
            FAIL();
        } catch (const BundleExportError& e) {
            EXPECT_STREQ(e.what(), "No kundlis to export");
        }
        EXPECT_THROW((void)exportProfile(sampleProfile("a", "A"), dir.path() / "missing", {}),
            std::runtime_error);
        EXPECT_THROW((void)exportProfile(sampleProfile("a", "A"), "", {}), BundleExportError);
    }

    TEST(BundleExport, AChosenFileIsReplacedOnlyByACompleteBundle)
    {
        TempFolder dir;
        const auto file = dir.path() / "all.json";
        testing::writeFile(file, "old");
        const std::vector<KundliProfile> two = { sampleProfile("b", "B"), sampleProfile("a", "A") };
        writeAllProfiles(two, file, {});
        EXPECT_EQ(readKundliBundle(readFile(file)), two);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "all.json.partial"));
        EXPECT_EQ(exportAllFileName(engine::instantFromMillis(1741943107123)),
            "velari_kundlis_1741943107123.json");
        // A folder that does not exist: an error that says so, and no file is
        // left behind.
        try {
            writeAllProfiles(two, dir.path() / "missing" / "all.json", {});
            FAIL();
        } catch (const UserFacingError& e) {
            EXPECT_STREQ(e.what(), "Could not write all.json: The folder does not exist");
        }
        EXPECT_THROW(writeAllProfiles({}, file, {}), BundleExportError);
        EXPECT_EQ(readKundliBundle(readFile(file)), two);
    }

    // The reasons a user reads for the failures of a write (POSIX error numbers).
    TEST(BundleExport, AFailedWriteSaysWhyInTheUsersWords)
    {
        EXPECT_EQ(fileWriteFailureReason(ENOSPC), "No space left on device");
        EXPECT_EQ(fileWriteFailureReason(EROFS), "The folder is read-only");
        EXPECT_EQ(fileWriteFailureReason(EACCES), "The folder is read-only");
        EXPECT_EQ(fileWriteFailureReason(ENOENT), "The folder does not exist");
        EXPECT_EQ(fileWriteFailureReason(EIO), std::string(std::strerror(EIO)));
    }

} // namespace
} // namespace velari::app
