/*
 * Lays out one sample Kundli report and checks it from two sides. The KundliReportDocument tests
 * read the document's own text dump, a list of entries with page, block, kind, colour and text, so
 * they need no PDF reader. The KundliReportPdf tests write the same document to a temporary file
 * and compare what the poppler command-line tools say about it, skipping themselves where a tool
 * is not installed. Both sides draw on function-local statics, the dump without assets and the
 * written sample, which are built on first use and then shared, so the tests can run alone or in
 * any order.
 */
#include "reports/assets/report_assets.h"
#include "tests/reports/sample_report.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace velari;
using namespace velari::reports;
using pdf::DumpEntry;
namespace sample = velari::testing::sample;

namespace {

// The dump of the sample report with no pictures at all. It is laid out on the first call and
// handed out by const reference, so one test cannot change what another reads.
const pdf::TextDump& noAssetsDump()
{
    static const pdf::TextDump dump = sample::sampleDocument(ReportAssets {}).dump();
    return dump;
}

int indexOf(const QStringList& lines, const QString& line, int from = 0)
{
    // A line matches only as a whole, and one that is missing gives -1.
    return static_cast<int>(lines.indexOf(line, from));
}

// Keeps the order in which the dump recorded the fallbacks; the cover test relies on that order
// when it reads them by position.
std::vector<DumpEntry> fallbacksOnPage(const pdf::TextDump& dump, int page)
{
    std::vector<DumpEntry> out;
    for (const auto& e : dump.entries())
        if (e.kind == DumpEntry::Kind::fallback && e.page == page) out.push_back(e);
    return out;
}

} // namespace

TEST(KundliReportDocument, CoverComesFirstAndTheBodyOpensOnPageTwo)
{
    const auto& dump = noAssetsDump();
    const QStringList cover = dump.linesOfPage(1);
    // Stops the test here, because first() and last() below must not be called on an empty list.
    ASSERT_FALSE(cover.isEmpty());
    EXPECT_EQ(cover.first(), "Vedic Astrology Report");
    EXPECT_TRUE(cover.contains("Full Report"));
    EXPECT_TRUE(cover.contains("Whole Sign | Lahiri Ayanamsa | Mean Node"));
    EXPECT_TRUE(cover.contains("Generated 14/03/2025"));
    EXPECT_EQ(cover.last(), "Confidential - for personal guidance only.");
    EXPECT_FALSE(cover.contains("Page 1")); // the cover has no footer

    const QStringList second = dump.linesOfPage(2);
    EXPECT_EQ(second.first(), "Velari");
    EXPECT_TRUE(second.contains("Page 2"));
    // Pins the reading order of the first body page: birth details, then the dosha heading, then a
    // "Present" badge.
    EXPECT_LT(indexOf(second, "Birth Details"), indexOf(second, "Doshas"));
    EXPECT_LT(indexOf(second, "Doshas"), indexOf(second, "Present"));
    // Every body page numbers itself, counting the cover.
    for (int page = 2; page <= dump.pageCount(); ++page)
        EXPECT_TRUE(dump.linesOfPage(page).contains(QStringLiteral("Page %1").arg(page))) << page;
}

// Walks the dump entry by entry. A table row shows up as a rowStart entry, which carries the fill
// colour, and the text of its first cell is read from the entry right after it.
TEST(KundliReportDocument, TableRepeatsItsHeaderAndStripesByDataRow)
{
    const auto& dump = noAssetsDump();
    const QColor stripe = QColor::fromRgb(ReportPdfStyle::stripe);
    const QColor headerFill = QColor::fromRgb(ReportPdfStyle::primary);
    std::set<int> pagesWithRows;
    std::set<int> pagesWithHeader;
    int expectedRow = 1;
    const auto& entries = dump.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != DumpEntry::Kind::rowStart) continue;
        // Guards the read of entry i + 1, should a rowStart ever close the dump.
        ASSERT_LT(i + 1, entries.size());
        const QString first = entries[i + 1].text;
        // The sample table's header is told by two signs together, the first cell "Row" and the
        // primary fill. It is counted by page and does not advance the row number.
        if (first == "Row" && entries[i].color == headerFill) {
            pagesWithHeader.insert(entries[i].page);
            continue;
        }
        // Rows of the report's other tables are passed over. The trailing space matters: "Row 1"
        // is a data row, while a bare "Row" is not.
        if (!first.startsWith("Row ")) continue;
        EXPECT_EQ(first, QStringLiteral("Row %1").arg(expectedRow));
        // The second, fourth, ... data rows carry the stripe, on every page.
        const bool striped = expectedRow % 2 == 0;
        // A row without a fill has an invalid colour, which counts as unstriped. Row 1 must give
        // false and row 2 true, and since expectedRow is not reset at a page break, the pattern
        // has to run on across pages.
        EXPECT_EQ(entries[i].color.isValid() && entries[i].color == stripe, striped)
            << "row " << expectedRow;
        pagesWithRows.insert(entries[i].page);
        ++expectedRow;
    }
    // The counter stands one past the last row seen, hence the minus one.
    EXPECT_EQ(expectedRow - 1, sample::SampleTableRows);
    EXPECT_GE(pagesWithRows.size(), 3u);
    // Equal sets mean two things: no page shows rows without the header, and no page ends on a
    // header that has no rows under it.
    EXPECT_EQ(pagesWithRows, pagesWithHeader);
    // The sign column's "·" was made plain.
    EXPECT_TRUE(dump.lines().contains("Mesha | Aries"));
}

TEST(KundliReportDocument, LongNameTakesAtMostTwoLinesInHeaderAndFooter)
{
    const auto& dump = noAssetsDump();
    for (int page = 2; page <= dump.pageCount(); ++page) {
        // The name's lines: those of the two blocks that start with its first word.
        std::map<int, QStringList> blocks;
        // Collects the page's text lines by block number. A block enters the map with its first
        // line, so lines.first() below has something to read.
        for (const auto& e : dump.entries())
            if (e.page == page && e.kind == DumpEntry::Kind::text) blocks[e.block] << e.text;
        int nameBlocks = 0;
        for (const auto& [block, lines] : blocks) {
            if (!lines.first().startsWith("Shrimati")) continue;
            ++nameBlocks;
            EXPECT_LE(lines.size(), 2) << "page " << page;
            // The ellipsis character at the end shows that the name was cut to fit, not that it
            // happened to be short enough.
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
        }
        EXPECT_EQ(nameBlocks, 2) << "page " << page; // header and footer
    }
}

TEST(KundliReportDocument, EveryWordOfTheLongParagraphIsThereOnce)
{
    const auto& dump = noAssetsDump();
    QStringList words;
    std::set<int> pages;
    for (const auto& e : dump.entries()) {
        // Picks out the paragraph by its words, which are all of the form "word1", "word2" and so
        // on; a wrapped line begins with such a word too.
        if (e.kind != DumpEntry::Kind::text || !e.text.startsWith("word")) continue;
        words << e.text.split(u' ', Qt::SkipEmptyParts);
        pages.insert(e.page);
    }
    // A word lost or printed twice at a page break changes this count. The check also keeps the
    // comparison below to the numbers word1 up to the last.
    ASSERT_EQ(words.size(), sample::SampleParagraphWords);
    for (int i = 0; i < words.size(); ++i)
        ASSERT_EQ(words[i], QStringLiteral("word%1").arg(i + 1));
    // Makes sure that the paragraph really crosses a page break, without which the test would
    // prove little.
    EXPECT_GE(pages.size(), 2u);
}

TEST(KundliReportDocument, HindiLinesPassAsTheyAre)
{
    // Whole lines are compared, so a dropped or reordered vowel sign fails the test as surely as a
    // missing word.
    const QStringList lines = noAssetsDump().lines();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("लग्न: सिंह - सूर्य का राशि")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("श्री गणेशाय नमः")));
}

TEST(KundliReportDocument, MissingAssetsFallBackOnEveryPage)
{
    const auto& dump = noAssetsDump();
    const auto cover = fallbacksOnPage(dump, 1);
    // The size is asserted before the entries are read by position: the mandala's fallback is
    // recorded first, the brand mark's second.
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_EQ(cover[0].text, "cover mandala");
    EXPECT_EQ(cover[1].text, "brand mark");
    for (int page = 2; page <= dump.pageCount(); ++page) {
        const auto onPage = fallbacksOnPage(dump, page);
        ASSERT_EQ(onPage.size(), 1u) << page;
        EXPECT_EQ(onPage[0].text, "header band");
    }
}

TEST(KundliReportDocument, AssetsThatDecodeLeaveNoFallbackAndBrokenOnesDo)
{
    const auto withAssets = sample::sampleDocument(sample::sampleAssets()).dump();
    for (const auto& e : withAssets.entries())
        EXPECT_NE(e.kind, DumpEntry::Kind::fallback) << e.text.toStdString();

    // Breaks the three pictures in three different ways: bytes that are no image, a PNG signature
    // with nothing valid behind it, and no bytes at all.
    ReportAssets broken = sample::sampleAssets();
    broken.coverMandala = QByteArray("not a picture");
    // The length of 16 is made up of the 8 signature bytes, the 7 characters of " broken" and the
    // literal's closing zero byte.
    broken.headerBand = QByteArray("\x89PNG\r\n\x1a\n broken", 16);
    broken.brandMark = QByteArray();
    const auto dump = sample::sampleDocument(broken).dump();
    EXPECT_EQ(fallbacksOnPage(dump, 1).size(), 2u);
    EXPECT_EQ(fallbacksOnPage(dump, 2).size(), 1u);
    // Fallbacks must take up the same room as the pictures they replace, at least so far that the
    // page count stays the same.
    EXPECT_EQ(dump.pageCount(), noAssetsDump().pageCount());
}

TEST(KundliReportDocument, TheShippedEmblemAndMandalaReplaceTheCoversFallbacks)
{
    const ReportAssets shipped = loadReportAssets(QString::fromUtf8(velari::test::testAssetsDir()));
    const auto dump = sample::sampleDocument(shipped).dump();
    // Both cover pictures have to load and decode from the assets folder for this list to be
    // empty.
    EXPECT_TRUE(fallbacksOnPage(dump, 1).empty());
    // No header band is shipped: the accent bar stands in for it on the body pages.
    for (int page = 2; page <= dump.pageCount(); ++page) {
        const auto onPage = fallbacksOnPage(dump, page);
        ASSERT_EQ(onPage.size(), 1u) << page;
        EXPECT_EQ(onPage[0].text, "header band");
    }
}

TEST(KundliReportDocument, TitleUsesPlainQuotesAndDashes)
{
    const auto metadata
        = kundliReportMetadata(QString::fromUtf8("Asha \u201CAshu\u201D Rao \u2014 Jr"),
            engine::KundliReportPreset::summary);
    EXPECT_EQ(metadata.title, "Asha \"Ashu\" Rao - Jr - Kundli Report");
    EXPECT_EQ(metadata.subject, "Summary Report");
    EXPECT_EQ(metadata.author, "Velari");
    EXPECT_EQ(metadata.creator, "Velari Vedic Astrology");
}

// ---- the written PDF, read by Debian's poppler tools --------------------

namespace {

// The folder is held beside the path because QTemporaryDir deletes its folder when destroyed, and
// the path would then lead nowhere.
struct Written {
    QTemporaryDir dir;
    QString path;
    int pages = 0;
};

const Written& writtenSample()
{
    // Written cannot be copied, since QTemporaryDir cannot, so it is made on the heap and kept by
    // pointer. The path stays usable for the tests that follow.
    static Written* written = [] {
        auto* w = new Written;
        const auto document = sample::sampleDocument(ReportAssets {});
        // Counted from the dump, so that the pdfinfo test can hold the PDF's page count against
        // the layout's.
        w->pages = document.dump().pageCount();
        w->path = w->dir.filePath("sample.pdf");
        QFile file(w->path);
        if (file.open(QIODevice::WriteOnly)) file.write(document.write());
        // A developer who wants to look at the pages names a folder here.
        const QString keep = qEnvironmentVariable("VELARI_SAMPLE_PDF_DIR");
        if (!keep.isEmpty()) {
            // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first. The
            // second file needs no such step, as opening it for writing truncates it.
            QFile::remove(QDir(keep).filePath("sample-no-assets.pdf"));
            QFile::copy(w->path, QDir(keep).filePath("sample-no-assets.pdf"));
            QFile out(QDir(keep).filePath("sample-assets.pdf"));
            if (out.open(QIODevice::WriteOnly))
                out.write(sample::sampleDocument(sample::sampleAssets()).write());
        }
        return w;
    }();
    return *written;
}

// The tool's standard output, or none when the tool is not installed.
std::optional<QString> runTool(const QString& tool, const QStringList& arguments)
{
    // The two kinds of failure are kept apart. A missing tool gives nullopt, on which the tests
    // skip; a tool that is there but fails gives an empty string, on which their checks fail.
    if (QStandardPaths::findExecutable(tool).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    // With -1 the wait has no time limit, so a slow machine does not turn into a failed test.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(KundliReportPdf, InfoNamesTitleCreatorPagesAndA4)
{
    const auto& w = writtenSample();
    const auto info = runTool("pdfinfo", { w.path });
    if (!info) GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info->contains(
        QRegularExpression("Title:\\s+Shrimati Annapurna Lakshmi .* - Kundli Report")))
        << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression("Creator:\\s+Velari Vedic Astrology")));
    // The newline in the pattern ends the number: without it an expected 1 would also match 12.
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(w.pages))))
        << info->toStdString();
    // A4 is about 595.28 by 841.89 points. The pattern takes the width with or without decimals
    // and the height as 841 or 842, to allow for rounding.
    EXPECT_TRUE(info->contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12]")))
        << info->toStdString();
    // The document information dictionary itself names the author and the preset.
    EXPECT_TRUE(info->contains(QRegularExpression("Author:\\s+Velari\\n"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression("Subject:\\s+Full Report\\n")))
        << info->toStdString();
}

TEST(KundliReportPdf, EveryFontIsEmbeddedAndOurOwn)
{
    const auto fonts = runTool("pdffonts", { writtenSample().path });
    if (!fonts) GTEST_SKIP() << "pdffonts is not installed";
    // The first two lines of pdffonts are the column titles and the rule of dashes below them.
    const QStringList lines = fonts->split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty()) << fonts->toStdString();
    bool inter = false;
    bool devanagari = false;
    for (const QString& line : lines) {
        // Fields are counted from the end because the font type may be several words. The object
        // id is two numbers, so "ABCDEF+Inter CID TrueType Identity-H yes yes yes 12 0" has nine
        // fields, and the embedded flag is field 9 - 5 = 4, counted from zero.
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        // name type [encoding] emb sub uni object id: "emb" is the fourth column from the end.
        EXPECT_EQ(columns[columns.size() - 5], "yes") << line.toStdString();
        // A subset's name carries the usual six-letter tag.
        EXPECT_TRUE(columns[0].contains(QRegularExpression("^[A-Z]{6}\\+[A-Za-z]")))
            << line.toStdString();
        EXPECT_TRUE(line.contains("Inter") || line.contains("Cinzel")
            || line.contains("NotoSansDevanagari") || line.contains("VelariHeadingDigits"))
            << line.toStdString();
        // Seen over all the fonts, as a single line names just one of them; both scripts must have
        // brought in their font by the end.
        inter = inter || line.contains("Inter");
        devanagari = devanagari || line.contains("NotoSansDevanagari");
    }
    EXPECT_TRUE(inter);
    EXPECT_TRUE(devanagari);
}

TEST(KundliReportPdf, LatinTextCanBeReadBack)
{
    // The closing "-" sends the text to standard output, where runTool collects it.
    const auto text = runTool("pdftotext", { "-layout", writtenSample().path, "-" });
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    // The words are spread over the report: cover, headings, the long paragraph, the long table
    // and the page footer.
    for (const char* expected : { "Confidential", "Birth Details", "Janma Vivaran", "Shabdakosh",
             "Glossary", "word1999", "Row 100", "Page 2", "Mangal Dosha" })
        EXPECT_TRUE(text->contains(QLatin1String(expected))) << expected;
}
