/*
 * Checks how a text becomes a shared file: the file's name, the message that goes with it, the
 * temporary copy behind the dialog, and what the user reads when it fails. A share builds a name
 * from subject and day, writes the text into a folder of its own under the temporary folder, and
 * hands the path to a dialog whose deletion removes both again. The failure tests steer that path
 * through TMPDIR, which belongs to the whole process, so a guard object sets it and puts it back.
 */
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/text_share_service.h"

#include "app/clock/clock.h"
#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/share_dialog.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Points the temporary folder somewhere else for one test.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& path)
        : m_saved(qgetenv("TMPDIR"))
    {
        // On Unix, Qt looks up TMPDIR when the temporary path is asked for, so the change reaches
        // shares made after this point.
        qputenv("TMPDIR", path.toUtf8());
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

TEST(TextShareFileName, ReadsAsTheSubjectAndTheDay)
{
    struct Case {
        QString subject;
        QString expected;
    };
    const QDate day(2026, 12, 17);
    // The em dash becomes a hyphen, Devanagari stays as it is, and a run of line breaks, tabs or
    // spaces shrinks to one space.
    const Case cases[] = {
        { QString::fromUtf8("Arjun Mehta — all calculations"),
            "Arjun Mehta - all calculations - 2026-12-17.txt" },
        { QString::fromUtf8("राम शर्मा — all calculations"),
            QString::fromUtf8("राम शर्मा - all calculations - 2026-12-17.txt") },
        // Nothing of the subject is left: the fallback names the file.
        { QString::fromUtf8("—"), "kundli_calculations - 2026-12-17.txt" },
        { "///", "kundli_calculations - 2026-12-17.txt" },
        { "Line\nbreak\tand  tab", "Line break and tab - 2026-12-17.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        // The fallback is passed for every case, yet shows up just where cleaning leaves the
        // subject empty, as with "///".
        EXPECT_EQ(shareTextFileName("kundli_calculations", c.subject, day), c.expected);
    }
}

TEST(TextShareMessage, TwoThousandUtf16UnitsGoWholeOneMorePointsToTheFile)
{
    EXPECT_EQ(shareTextMessage("S", QString(2000, 'a')), QString(2000, 'a'));
    // 2000 units is the last length sent whole. At 2001 the subject and a pointer to the file take
    // the text's place.
    EXPECT_EQ(shareTextMessage("S", QString(2001, 'a')), QString("S (see attached file)"));
    // A Devanagari letter is one UTF-16 unit, a character outside the basic plane two.
    const QString devanagari = QString(2000, QChar(0x0915));
    EXPECT_EQ(shareTextMessage("S", devanagari), devanagari);
    // 999 + 2 + 1000 gives 2001 units from 2000 characters, so a limit that counted characters
    // would wrongly let this text through.
    const QString astral = QString(999, 'a') + QString::fromUtf8("😀") + QString(1000, 'a');
    EXPECT_EQ(astral.size(), 2001);
    EXPECT_EQ(shareTextMessage("S", astral), QString("S (see attached file)"));
}

TEST(TextShare, EachShareHasItsOwnCopyRemovedWhenItsDialogGoes)
{
    QTemporaryDir folder;
    // Declared after the folder, so TMPDIR is restored before the folder itself is removed.
    const TemporaryFolderAt at(folder.path());
    QWidget window;
    wt::showAtWidth(&window, 600, 400);
    // 42 milliseconds after the epoch falls on 1970-01-01, the day expected in names where no day
    // is passed.
    const auto clock = velari::app::Clock::fixedAt(velari::engine::instantFromMillis(42));
    const TextShareService service(clock);
    ShareDialog* first = service.shareTextFile("p", "S", "first", &window);
    ShareDialog* second = service.shareTextFile("p", "S", "second", &window);
    const QString firstPath = first->request().filePath;
    const QString secondPath = second->request().filePath;
    // Both shares have the same subject and day, hence the same file name, so the paths can differ
    // just by folder.
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(QFileInfo(secondPath).fileName(), QString("S - 1970-01-01.txt"));
    // Going up two levels from the file must reach the temporary folder: one level for the share's
    // own folder, one for its parent.
    EXPECT_EQ(QFileInfo(QFileInfo(secondPath).absolutePath()).absolutePath(),
        QFileInfo(folder.path()).absoluteFilePath());
    QFile file(secondPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
    file.close();
    // The named day wins over the clock's.
    ShareDialog* third = service.shareTextFile("p", "S", "third", &window, QDate(2026, 12, 17));
    EXPECT_EQ(QFileInfo(third->request().filePath).fileName(), QString("S - 2026-12-17.txt"));

    // Deleting one dialog takes its file and folder away but must leave the second share's copy
    // readable.
    delete first;
    EXPECT_FALSE(QFileInfo::exists(firstPath));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(firstPath).absolutePath()));
    EXPECT_TRUE(QFileInfo::exists(secondPath));
    delete second;
    delete third;
    // An empty folder shows that the three shares left nothing behind, neither files nor their
    // enclosing folders.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(TextShare, AFailedWriteIsReportedAndOpensNoDialog)
{
    // A temporary folder where nothing can be made.
    const TemporaryFolderAt at(QStringLiteral("/proc"));
    // The probe fails in the same way as the share will, and so supplies the system's own error
    // text for the expected message.
    QTemporaryDir probe(QStringLiteral("/proc/velari-share-XXXXXX"));
    ASSERT_FALSE(probe.isValid());

    const auto clock = velari::app::Clock::fixedAt(velari::engine::instantFromMillis(42));
    QWidget window;
    auto* bar = new CopyShareBar(clock, "Life path 7", "Numerology", "numerology", &window);
    wt::showAtWidth(&window, 400, 300);
    bar->shareButton()->click();
    EXPECT_EQ(SnackbarHost::of(&window)->message(), "Share failed: " + probe.errorString());
    EXPECT_EQ(window.findChildren<ShareDialog*>().size(), 0);
}

TEST(TextShare, NoTemporaryFolderWritesNothing)
{
    const TemporaryFolderAt at(QStringLiteral("/nonexistent-velari-folder"));
    const velari::app::Clock clock;
    QWidget window;
    wt::showAtWidth(&window, 400, 300);
    // A bare name is looked up in the working directory, where the file would land if a missing
    // temporary folder led to an empty path.
    const QString name = shareTextFileName("p", "S", clock.utcDateTime().date());
    try {
        (void)TextShareService(clock).shareTextFile("p", "S", "text", &window);
        // Without this line, a share that threw nothing would let the test pass.
        ADD_FAILURE() << "the share went ahead";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), "Unable to get temporary directory");
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST(TextShare, FailureReasonsAreOneLineForPeople)
{
    velari::app::JyotishService service(std::make_unique<velari::engine::Jyotish>(), {});
    // An engine error wrapping a second one: neither "no ephemeris" nor "file missing" may reach
    // the user, who gets a fixed sentence instead.
    const auto chained = std::make_exception_ptr(velari::engine::CalculationException(
        "no ephemeris", std::make_exception_ptr(std::runtime_error("file missing"))));
    EXPECT_EQ(exportFailureReason(chained, &service),
        "Could not complete the calculation. Please check the details and retry.");
    EXPECT_EQ(exportFailureReason(std::make_exception_ptr(FileWriteError("Disk full")), &service),
        "Disk full");
    // No service is passed here, and an error of no known kind still gives one general line rather
    // than its raw two-line text.
    EXPECT_EQ(exportFailureReason(std::make_exception_ptr(std::runtime_error("raw\nchain"))),
        "Something went wrong. Please try again.");
}
