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
        qputenv("TMPDIR", path.toUtf8());
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

TEST(TextShareFileName, CleansTheSubjectToSafeAsciiOfAtMostEightyCharacters)
{
    struct Case {
        QString subject;
        QString expected;
    };
    const Case cases[] = {
        { QString::fromUtf8("—"), "kundli_calculations__7.txt" },
        { QString::fromUtf8("राम शर्मा — all calculations"),
            "kundli_calculations_all calculations_7.txt" },
        { QString::fromUtf8("Zoë & Anaïs. — all calculations"),
            "kundli_calculations_Zo  Anas  all calculations_7.txt" },
        { "Line\nbreak\tand tab", "kundli_calculations_Line break and tab_7.txt" },
        // 79 letters, a blank, more letters: cut at 80, then trimmed again.
        { QString(79, 'a') + " " + QString(30, 'b'),
            "kundli_calculations_" + QString(79, 'a') + "_7.txt" },
        { QString(85, 'c'), "kundli_calculations_" + QString(80, 'c') + "_7.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        EXPECT_EQ(shareTextFileName("kundli_calculations", c.subject, 7), c.expected);
    }
}

TEST(TextShareMessage, TwoThousandUtf16UnitsGoWholeOneMorePointsToTheFile)
{
    EXPECT_EQ(shareTextMessage("S", QString(2000, 'a')), QString(2000, 'a'));
    EXPECT_EQ(shareTextMessage("S", QString(2001, 'a')), QString("S (see attached file)"));
    // A Devanagari letter is one UTF-16 unit, a character outside the basic plane two.
    const QString devanagari = QString(2000, QChar(0x0915));
    EXPECT_EQ(shareTextMessage("S", devanagari), devanagari);
    const QString astral = QString(999, 'a') + QString::fromUtf8("😀") + QString(1000, 'a');
    EXPECT_EQ(astral.size(), 2001);
    EXPECT_EQ(shareTextMessage("S", astral), QString("S (see attached file)"));
}

TEST(TextShare, TwoSharesInOneMillisecondWriteOnePath)
{
    QTemporaryDir folder;
    const TemporaryFolderAt at(folder.path());
    QWidget window;
    wt::showAtWidth(&window, 600, 400);
    const auto clock = velari::app::Clock::fixedAt(velari::engine::instantFromMillis(42));
    const TextShareService service(clock);
    ShareDialog* first = service.shareTextFile("p", "S", "first", &window);
    first->close();
    ShareDialog* second = service.shareTextFile("p", "S", "second", &window);
    EXPECT_EQ(first->request().filePath, second->request().filePath);
    EXPECT_EQ(second->request().filePath, QDir(folder.path()).filePath("p_S_42.txt"));
    QFile file(second->request().filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
    second->close();
}

TEST(TextShare, AFailedWriteIsReportedWithTheFilesOwnErrorText)
{
    QTemporaryDir folder;
    const TemporaryFolderAt at(folder.path());
    // A folder where the file should go: the write fails.
    const QString path = QDir(folder.path()).filePath("numerology_Numerology_42.txt");
    ASSERT_TRUE(QDir().mkpath(path));
    QFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    const QString fileError = probe.errorString();

    const auto clock = velari::app::Clock::fixedAt(velari::engine::instantFromMillis(42));
    QWidget window;
    auto* bar = new CopyShareBar(clock, "Life path 7", "Numerology", "numerology", &window);
    wt::showAtWidth(&window, 400, 300);
    bar->shareButton()->click();
    EXPECT_EQ(SnackbarHost::of(&window)->message(), "Share failed: " + fileError);
    EXPECT_EQ(window.findChildren<ShareDialog*>().size(), 0);
}

TEST(TextShare, NoTemporaryFolderWritesNothing)
{
    const TemporaryFolderAt at(QStringLiteral("/nonexistent-velari-folder"));
    const velari::app::Clock clock;
    QWidget window;
    wt::showAtWidth(&window, 400, 300);
    const QString name = shareTextFileName("p", "S", clock.msecsSinceEpoch());
    try {
        (void)TextShareService(clock).shareTextFile("p", "S", "text", &window);
        ADD_FAILURE() << "the share went ahead";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), "Unable to get temporary directory");
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST(TextShare, FailureReasonsAreOneLineForPeople)
{
    velari::app::JyotishService service(std::make_unique<velari::engine::Jyotish>(), {});
    const auto chained = std::make_exception_ptr(velari::engine::CalculationException(
        "no ephemeris", std::make_exception_ptr(std::runtime_error("file missing"))));
    EXPECT_EQ(exportFailureReason(chained, &service),
        "Could not complete the calculation. Please check the details and retry.");
    EXPECT_EQ(exportFailureReason(std::make_exception_ptr(FileWriteError("Disk full")), &service),
        "Disk full");
    EXPECT_EQ(exportFailureReason(std::make_exception_ptr(std::runtime_error("raw\nchain"))),
        "Something went wrong. Please try again.");
}
