/*
 * Checks how report pictures are loaded from an assets folder into a ReportAssets value. Most
 * tests build a small tree in a temporary folder with writeFile, load it, and compare the fields
 * with the bytes written. The last but one reads the project's test assets folder instead, so it
 * depends on the pictures really kept there.
 */
#include "reports/assets/report_assets.h"

#include "reports/pdf/elements.h"
#include "tests/reports/sample_report.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velari::reports;

namespace {

// ASSERT macros need a function returning void, and a failed one leaves this helper, not the
// calling test. The file is closed when the QFile goes out of scope, so its bytes are on disk
// before a loader reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folders, so report/icons has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ReportAssets, NoFilesGiveNoPicturesAndNoFailure)
{
    QTemporaryDir dir;
    const ReportAssets assets = loadReportAssets(dir.path());
    EXPECT_EQ(assets, ReportAssets {});
    EXPECT_FALSE(loadAssetBytes("report/cover_mandala.png", dir.path()));
}

TEST(ReportAssets, PicturesThatDecodeAreKeptAndOthersCountAsMissing)
{
    QTemporaryDir dir;
    const QByteArray png = velari::testing::sample::samplePng(Qt::red);
    writeFile(dir.filePath("report/cover_mandala.png"), png);
    writeFile(dir.filePath("report/velari_mark.png"), "not a picture");
    // An empty file exists but holds no picture, so it must count as missing too.
    writeFile(dir.filePath("report/header_band.png"), QByteArray());
    writeFile(dir.filePath("report/icons/dasha.png"), png);
    writeFile(dir.filePath("report/icons/yoga.png"), "broken");
    writeFile(dir.filePath("report/icons/planet_su.png"), png);

    const ReportAssets assets = loadReportAssets(dir.path());
    EXPECT_EQ(assets.coverMandala, png);
    EXPECT_FALSE(assets.brandMark);
    EXPECT_FALSE(assets.headerBand);
    EXPECT_FALSE(assets.zodiacRing);
    // The broken yoga.png leaves no entry at all, rather than a key with empty bytes.
    ASSERT_EQ(assets.sectionIcons.size(), 1u);
    EXPECT_EQ(assets.sectionIcons.at("dasha"), png);
    ASSERT_EQ(assets.planetIcons.size(), 1u);
    // The key is the file name without its planet_ prefix and extension: planet_su.png becomes
    // "su".
    EXPECT_TRUE(assets.planetIcons.contains("su"));
    // The raw bytes are still readable for callers that want them.
    EXPECT_EQ(loadAssetBytes("report/velari_mark.png", dir.path()), QByteArray("not a picture"));
}

TEST(ReportAssets, TheShippedEmblemAndMarksAreDrawings)
{
    const ReportAssets assets = loadReportAssets(QString::fromUtf8(velari::test::testAssetsDir()));
    // These stop the test before the optionals are dereferenced below.
    ASSERT_TRUE(assets.brandMark);
    ASSERT_TRUE(assets.coverMandala);
    EXPECT_TRUE(velari::reports::pdf::isSvgDrawing(*assets.brandMark));
    EXPECT_TRUE(velari::reports::pdf::isSvgDrawing(*assets.coverMandala));
    for (const char* key : SectionIconKeys) {
        SCOPED_TRACE(key);
        // Stops at an absent key, because at() would throw on it.
        ASSERT_TRUE(assets.sectionIcons.contains(key));
        EXPECT_TRUE(velari::reports::pdf::isSvgDrawing(assets.sectionIcons.at(key)));
    }
}

TEST(ReportAssets, ADrawingWinsOverAnImageOfTheSameName)
{
    QTemporaryDir dir;
    const QByteArray png = velari::testing::sample::samplePng(Qt::red);
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                           "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#5C6BC0\"/></svg>";
    writeFile(dir.filePath("report/velari_mark.png"), png);
    writeFile(dir.filePath("report/velari_mark.svg"), svg);
    // With no chart.svg beside it, the image is used as it is.
    writeFile(dir.filePath("report/icons/chart.png"), png);
    writeFile(dir.filePath("report/icons/dosha.svg"), "<svg broken");
    writeFile(dir.filePath("report/icons/dosha.png"), png);
    const ReportAssets assets = loadReportAssets(dir.path());
    EXPECT_EQ(assets.brandMark, svg);
    EXPECT_EQ(assets.sectionIcons.at("chart"), png);
    // A drawing that does not read leaves its image.
    EXPECT_EQ(assets.sectionIcons.at("dosha"), png);
    EXPECT_FALSE(decodesAsImage(QByteArray("<svg broken")));
}
