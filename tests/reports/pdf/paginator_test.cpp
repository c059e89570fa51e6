#include "reports/pdf/elements.h"
#include "reports/pdf/pdf_document.h"
#include "reports/pdf/table.h"
#include "tests/reports/pdf/rendered_page.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velari::reports::pdf;

namespace {

// A4 less 36 points on every side, no header or footer: 769.89 points of body.
constexpr double BodyHeight = A4HeightPt - 72;

PdfDocument flowOf(std::vector<ElementPtr> content)
{
    PdfDocument document(PdfMetadata { "Test", "Tests", "Tests", "Flow" });
    document.addFlow(std::move(content), QMarginsF(36, 36, 36, 36), nullptr, nullptr);
    return document;
}

ElementPtr label(const QString& value)
{
    return text(value, PdfTextStyle {});
}

ElementPtr block(double height)
{
    return std::make_shared<Shape>(ShapeSpec { ShapeSpec::Kind::rect, -1, height, Qt::gray });
}

} // namespace

TEST(Paginator, PieceTallerThanAPageIsCutAcrossPagesNotDropped)
{
    const auto document = flowOf({ label("before"), block(BodyHeight * 2.5), label("after") });
    const auto dump = document.dump();
    EXPECT_EQ(dump.lines(), QStringList({ "before", "after" }));
    EXPECT_EQ(dump.pageCount(), 4); // "before" and the first cut, two more cuts, then "after"
    EXPECT_FALSE(document.write().isEmpty());
}

TEST(Paginator, TallDecoratedBoxBreaksInsideAndKeepsItsLines)
{
    std::vector<ElementPtr> lines;
    for (int i = 1; i <= 120; ++i)
        lines.push_back(label(QStringLiteral("line %1").arg(i)));
    BoxStyle style;
    style.fill = Qt::yellow;
    style.border = Qt::black;
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(10, 10, 10, 10);
    const auto document = flowOf({ box(column(lines), style) });
    const auto dump = document.dump();
    ASSERT_EQ(dump.lines().size(), 120);
    EXPECT_EQ(dump.lines().first(), "line 1");
    EXPECT_EQ(dump.lines().last(), "line 120");
    EXPECT_GE(dump.pageCount(), 2);
    EXPECT_FALSE(document.write().isEmpty());
}

TEST(Paginator, SmallGroupsMoveWholeAndHeadingsStayWithWhatFollows)
{
    // A filler that leaves less room than the kept group needs.
    const auto filler = block(BodyHeight - 30);
    const auto kept = keepTogether({ label("card title"), label("card value"), label("more") });
    const auto dump = flowOf({ filler, kept }).dump();
    EXPECT_EQ(dump.linesOfPage(2), QStringList({ "card title", "card value", "more" }));

    const auto heading = keepWithNext(label("Heading"));
    const auto dump2 = flowOf({ block(BodyHeight - 16), heading, spacer(4), label("body") }).dump();
    EXPECT_EQ(dump2.linesOfPage(2), QStringList({ "Heading", "body" }));
}

TEST(Paginator, PageBreaksStartPagesAndNeverLeaveABlankOne)
{
    const auto dump
        = flowOf({ label("one"), pageBreak(), pageBreak(), label("two"), pageBreak() }).dump();
    EXPECT_EQ(dump.pageCount(), 2);
    EXPECT_EQ(dump.linesOfPage(1), QStringList({ "one" }));
    EXPECT_EQ(dump.linesOfPage(2), QStringList({ "two" }));
}

TEST(Text, LineLimitEndsInAnEllipsisAndKeepsShortTexts)
{
    QStringList words;
    for (int i = 0; i < 200; ++i)
        words << "name";
    const Text longText(words.join(u' '), PdfTextStyle {}, Qt::AlignLeft, 2);
    TextDump dump;
    longText.dump(dump, 200);
    ASSERT_EQ(dump.lines().size(), 2);
    EXPECT_TRUE(dump.lines().last().endsWith(QChar(0x2026)));

    const Text shortText("Asha", PdfTextStyle {}, Qt::AlignLeft, 2);
    TextDump shortDump;
    shortText.dump(shortDump, 200);
    EXPECT_EQ(shortDump.lines(), QStringList({ "Asha" }));
}

TEST(Table, ContentWidthsFillTheWidthAndFlexFactorsShareIt)
{
    TableStyle style;
    const Table content({ "A", "Much longer header" }, { { "x", "y" } }, style);
    const auto widths = content.columnWidths(400);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_NEAR(widths[0] + widths[1], 400, 0.01);
    EXPECT_LT(widths[0], widths[1]);

    const Table flex(
        { "A", "B", "C" }, { { "1", "2", "3" } }, style, std::vector { 1.0, 2.0, 1.0 });
    const auto shares = flex.columnWidths(400);
    EXPECT_NEAR(shares[0], 100, 0.01);
    EXPECT_NEAR(shares[1], 200, 0.01);
    EXPECT_NEAR(shares[2], 100, 0.01);
}

TEST(Paginator, ABrokenTableLeavesAndCarriesAtLeastThreeRows)
{
    std::vector<QStringList> rows;
    for (int r = 1; r <= 10; ++r)
        rows.push_back({ QStringLiteral("Row %1").arg(r), "x" });
    const auto table
        = std::make_shared<Table>(QStringList { "Name", "Value" }, rows, TableStyle {});
    const auto pieces = table->fragments(A4WidthPt - 72, FlowContext { BodyHeight });
    ASSERT_EQ(pieces.size(), 11u);
    const double header = pieces[0].height;
    const double row = pieces[1].height;
    const auto rowsOn = [](const TextDump& dump, int page) {
        return dump.linesOfPage(page).filter(QRegularExpression("^Row \\d+$")).size();
    };
    struct Case {
        double roomInRows; // the room the filler leaves: the header and this many rows
        qsizetype firstPage; // rows left on the first page
    };
    const Case cases[] = {
        { 2.5, 0 }, // two would fit: the table opens the next page whole
        { 3.5, 3 },
        { 5.5, 5 },
        { 8.5, 7 }, // eight would fit but leave two: three are carried over
        { 9.5, 7 },
        { 10.5, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomInRows);
        const auto dump = flowOf({ block(BodyHeight - header - c.roomInRows * row), table }).dump();
        EXPECT_EQ(rowsOn(dump, 1), c.firstPage);
        EXPECT_EQ(rowsOn(dump, 1) + rowsOn(dump, 2), 10);
        // The header stands above the rows on each page that has any.
        for (int page = 1; page <= 2; ++page) {
            if (rowsOn(dump, page) > 0) {
                EXPECT_TRUE(dump.linesOfPage(page).contains("Name")) << page;
            }
        }
        if (c.firstPage == 0) {
            EXPECT_FALSE(dump.linesOfPage(1).contains("Name"));
        }
    }
}

namespace {

// The pieces each page of the flow holds, repeated table headers left out.
std::vector<int> piecesPerPage(const PdfDocument& document)
{
    std::vector<int> counts;
    for (const auto& page : document.layout())
        counts.push_back(static_cast<int>(std::count_if(page.pieces.begin(), page.pieces.end(),
            [](const PlacedPiece& p) { return !p.repeatedHeader; })));
    return counts;
}

std::vector<ElementPtr> blocks(int count, double height)
{
    std::vector<ElementPtr> out;
    for (int i = 0; i < count; ++i)
        out.push_back(block(height));
    return out;
}

} // namespace

TEST(Paginator, ATableAfterAnotherStartsWithItsRowsUnderItsHeader)
{
    // Tables one after another, each with room for all of it, stay on the
    // page: the rows a table before used up do not move the next one on.
    // Where a table's header and three rows no longer fit, the header moves
    // with its rows instead of waiting at the page's foot.
    const auto tableOf = [](const QString& name, int count) {
        std::vector<QStringList> rows;
        for (int r = 1; r <= count; ++r)
            rows.push_back({ QStringLiteral("%1 %2").arg(name).arg(r), "x" });
        return std::make_shared<Table>(QStringList { name, "Value" }, rows, TableStyle {});
    };
    const auto first = tableOf("First", 4);
    const auto second = tableOf("Second", 4);
    const auto pieces = second->fragments(A4WidthPt - 72, FlowContext { BodyHeight });
    const double row = pieces[1].height;
    struct Case {
        double roomInRows; // after the first table: the second's header and this many rows
        int secondsPage;
    };
    for (const Case c : { Case { 4.5, 1 }, Case { 2.5, 2 } }) {
        SCOPED_TRACE(c.roomInRows);
        const double firstHeight = first->heightFor(A4WidthPt - 72);
        const auto document
            = flowOf({ block(BodyHeight - firstHeight - pieces[0].height - c.roomInRows * row),
                first, second });
        const auto pages = document.layout();
        const auto dump = document.dump();
        ASSERT_EQ(static_cast<int>(pages.size()), c.secondsPage);
        EXPECT_TRUE(dump.linesOfPage(1).contains("First 4"));
        EXPECT_TRUE(dump.linesOfPage(c.secondsPage).contains("Second"));
        EXPECT_TRUE(dump.linesOfPage(c.secondsPage).contains("Second 1"));
        EXPECT_FALSE(pages[0].pieces.back().keepWithNext);
    }
}

TEST(Paginator, AShortTailTakesTheEndOfThePageBeforeItAlong)
{
    // Twelve blocks of 60 fill a page (720 of 769.89 points); a quarter page
    // is 192.5. The tail is followed by a page break and more content, so it
    // is not the document's last page.
    struct Case {
        int blocks;
        std::vector<int> pages; // pieces per page, the closing label's page last
    };
    const Case cases[] = {
        { 12, { 12, 1 } }, // one full page: nothing moves
        { 13, { 9, 4, 1 } }, // a tail of one (60) takes three more: 240
        { 14, { 10, 4, 1 } }, // a tail of two (120) takes two more
        { 16, { 12, 4, 1 } }, // a tail of four (240) is a quarter already
        { 24, { 12, 12, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        auto content = blocks(c.blocks, 60);
        content.push_back(pageBreak());
        content.push_back(label("next"));
        const auto document = flowOf(content);
        EXPECT_EQ(piecesPerPage(document), c.pages);
        const auto pages = document.layout();
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_GE(pages[p].used, pages[p].bodyHeight / 4) << p;
    }
}

TEST(Paginator, TheLastPageMayBeShortAndAHeadingIsNeverLeftBehind)
{
    // The document's last page may hold a short tail.
    EXPECT_EQ(piecesPerPage(flowOf(blocks(13, 60))), std::vector<int>({ 12, 1 }));

    // Ten blocks, a heading, two blocks, then two more that spill: the tail
    // must take the heading with the blocks under it, never break after it.
    auto content = blocks(10, 60);
    content.push_back(headingPiece(block(12), "Heading"));
    for (auto& b : blocks(4, 60))
        content.push_back(b);
    content.push_back(pageBreak());
    content.push_back(label("next"));
    const auto document = flowOf(content);
    const auto pages = document.layout();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(piecesPerPage(document), std::vector<int>({ 10, 5, 1 }));
    EXPECT_TRUE(pages[1].pieces.front().heading);
    EXPECT_EQ(pages[1].pieces.front().anchor, "Heading");
}

TEST(Paginator, HeadingsInARowMoveTogetherWithWhatFollows)
{
    // Room for both headings but not for the line under the second: the
    // first heading must not stay behind alone.
    const auto first = headingPiece(block(20), "First");
    const auto second = headingPiece(block(20), "Second");
    const auto document = flowOf({ block(BodyHeight - 45), first, second, label("body") });
    const auto pages = document.layout();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].pieces.back().heading);
    EXPECT_EQ(pages[1].pieces.size(), 3u);
    EXPECT_EQ(document.dump().linesOfPage(2), QStringList({ "body" }));
}

TEST(Paginator, APullIntoATableKeepsThreeRowsOnEachSide)
{
    // A table whose last rows spill onto a page of their own, with more
    // content after a page break: the tail takes rows from the page before,
    // never leaving fewer than three there.
    std::vector<QStringList> rows;
    for (int r = 1; r <= 28; ++r)
        rows.push_back({ QStringLiteral("Row %1").arg(r), "x" });
    const auto table
        = std::make_shared<Table>(QStringList { "Name", "Value" }, rows, TableStyle {});
    const auto pieces = table->fragments(A4WidthPt - 72, FlowContext { BodyHeight });
    const double header = pieces[0].height;
    const double row = pieces[1].height;
    // Room on the first page for the header and 25.5 rows: 25 fit, three
    // spill, and three rows are far less than a quarter page.
    const double filler = BodyHeight - header - 25.5 * row;
    ASSERT_GT(filler, BodyHeight / 4);
    const auto document = flowOf({ block(filler), table, pageBreak(), label("next") });
    const auto dump = document.dump();
    const auto rowsOn = [&](int page) {
        return dump.linesOfPage(page).filter(QRegularExpression("^Row \\d+$")).size();
    };
    const auto pages = document.layout();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_GE(pages[1].used, pages[1].bodyHeight / 4);
    EXPECT_GE(rowsOn(1), 3);
    EXPECT_GT(rowsOn(2), 3);
    EXPECT_EQ(rowsOn(1) + rowsOn(2), 28);
    EXPECT_TRUE(dump.linesOfPage(2).contains("Name")); // the header repeats over the carried rows
    EXPECT_EQ(dump.linesOfPage(3), QStringList({ "next" }));
}

TEST(Paginator, ThePageIndexHoldsThePageOfEachAnchor)
{
    auto index = std::make_shared<PageIndex>();
    PdfDocument document(PdfMetadata { "Test", "Tests", "Tests", "Flow" });
    document.setPageIndex(index);
    document.addPage(label("cover"), QMarginsF(36, 36, 36, 36));
    document.addFlow({ headingPiece(label("One"), "One"), label("text"), pageBreak(),
                         block(BodyHeight - 10), headingPiece(label("Two"), "Two"), label("more"),
                         headingPiece(label("One again"), "One") },
        QMarginsF(36, 36, 36, 36), nullptr, nullptr);
    const auto dump = document.dump();
    // The second heading moved with its line to page 4; an anchor keeps its
    // first page.
    EXPECT_EQ(index->pages, (std::map<QString, int> { { "One", 2 }, { "Two", 4 } }));
    EXPECT_EQ(dump.linesOfPage(4).first(), "Two");
}

TEST(Image, ADrawingIsWrittenAsVectorsAndAnImageAsPixels)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdfimages is not installed";
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                           "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#5C6BC0\"/></svg>";
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    ASSERT_TRUE(isSvgDrawing(svg));
    ASSERT_FALSE(isSvgDrawing(png));
    // pdfimages lists two header lines, then one line per image.
    const auto imagesIn = [&](const QByteArray& bytes) {
        const auto document = flowOf({ std::make_shared<Image>(bytes, 56, 56) });
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("picture.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.write());
        file.close();
        QProcess process;
        process.start(tool, { QStringLiteral("-list"), path });
        EXPECT_TRUE(process.waitForFinished(-1));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n').size() - 2;
    };
    EXPECT_EQ(imagesIn(svg), 0);
    EXPECT_EQ(imagesIn(png), 1);
}

TEST(Image, PictureBytesAreDecodedOnceIntoTheWritersFormat)
{
    const auto pngOf = [](QImage::Format format, const QColor& colour) {
        QImage pixels(6, 4, format);
        pixels.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        return png;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        QImage::Format expected;
    } cases[] = {
        { "opaque", pngOf(QImage::Format_RGB32, Qt::red), QImage::Format_RGB32 },
        { "translucent", pngOf(QImage::Format_ARGB32, QColor(0, 0, 255, 128)),
            QImage::Format_ARGB32_Premultiplied },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage first = decodedImage(c.bytes);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.format(), c.expected);
        EXPECT_EQ(first.size(), QSize(6, 4));
        // Asked again, the same pixels, not decoded anew.
        EXPECT_EQ(decodedImage(QByteArray(c.bytes)).cacheKey(), first.cacheKey());
    }
    EXPECT_TRUE(decodedImage(QByteArrayLiteral("not a picture")).isNull());
}

TEST(Image, APictureDrawnFromItsOwnPixelsShowsThemOnThePage)
{
    if (velari::test::pageRenderer().isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QImage pixels(40, 40, QImage::Format_RGB32);
    pixels.fill(QColor(200, 30, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    // The picture twice, on two pages: cairo reads its pixels only when it
    // writes each page.
    const auto document = flowOf({ std::make_shared<Image>(png, 144, 144), pageBreak(),
        std::make_shared<Image>(png, 144, 144) });
    const QTemporaryDir folder;
    const QString path = velari::test::writtenPdf(folder, document.write());
    for (const int page : { 1, 2 }) {
        SCOPED_TRACE(page);
        const QImage shown = velari::test::renderedPage(folder, path, page);
        ASSERT_FALSE(shown.isNull());
        // The middle of the picture: the flow's body starts 36 pt in; the
        // picture is 144 pt square at its left.
        EXPECT_EQ(shown.pixelColor(36 + 72, 36 + 72), QColor(200, 30, 40));
    }
}

TEST(Image, PixelsHandedOverInAnyFormatShowOnThePageAndNoneGiveTheFallback)
{
    if (velari::test::pageRenderer().isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QColor colour(30, 160, 60);
    std::vector<ElementPtr> pictures;
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32 }) {
        QImage pixels(40, 40, format);
        pixels.fill(colour);
        if (!pictures.empty()) pictures.push_back(pageBreak());
        pictures.push_back(std::make_shared<Image>(pixels, 144, 144));
    }
    pictures.push_back(pageBreak());
    pictures.push_back(std::make_shared<Image>(
        QImage(), 144, 144, text(QStringLiteral("no picture"), { 10 }), QStringLiteral("chart")));
    const auto document = flowOf(std::move(pictures));
    EXPECT_TRUE(document.dump().linesOfPage(4).contains(QStringLiteral("no picture")));
    const QTemporaryDir folder;
    const QString path = velari::test::writtenPdf(folder, document.write());
    for (const int page : { 1, 2, 3 }) {
        SCOPED_TRACE(page);
        const QImage shown = velari::test::renderedPage(folder, path, page);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixelColor(36 + 72, 36 + 72), colour);
    }
}
