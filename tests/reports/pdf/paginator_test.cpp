#include "reports/pdf/elements.h"
#include "reports/pdf/pdf_document.h"
#include "reports/pdf/table.h"

#include <QRegularExpression>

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
