/*
 * Checks the small PDF building blocks one at a time, without casting a chart or building a whole
 * report. A block is made from literal input, then either measured through its height or natural
 * width, or dumped to text entries whose order, wording and colour are compared. Input that leaves
 * nothing to show, such as an empty list or an icon that cannot be decoded, is covered next to the
 * ordinary cases.
 */
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/pdf/elements.h"
#include "reports/pdf/pdf_document.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::reports;

namespace {

// Returns the element's text as it is dumped at the given width. The default is the same 523 that
// the height checks below use, so both look at one layout.
pdf::TextDump dumpOf(const pdf::ElementPtr& element, double width = 523)
{
    pdf::TextDump dump;
    element->dump(dump, width);
    return dump;
}

} // namespace

TEST(SanitizePdfText, RewritesTypographicMarksAndTidiesSpaces)
{
    // An em dash between words gains a space on each side, while the en dash of a year range stays
    // tight. Runs of dashes and spaces collapse to one, and Devanagari letters pass through
    // untouched.
    const std::pair<const char*, const char*> cases[] = {
        { "D1 · Rashi Chart (Lagna Kundali) · North Indian",
            "D1 | Rashi Chart (Lagna Kundali) | North Indian" },
        { "Saturn—Moon", "Saturn - Moon" },
        { "1990–2010", "1990-2010" },
        { "• item", "* item" },
        { "Maha → Antar", "Maha -> Antar" },
        { "‘single’ “double”", "'single' \"double\"" },
        { "and so on…", "and so on..." },
        { "a — — b", "a - b" }, // two dashes in a row become one
        { "a  -  -  b", "a - b" },
        { "   spaced    out   ", "spaced out" },
        { "लग्न — सिंह", "लग्न - सिंह" },
        { "", "" },
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(sanitizePdfText(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(StatusRow, TheBadgeShowsTheStatusInItsColourBeforeTheLabel)
{
    // The label is passed first but must be dumped second, after the badge.
    const auto dump
        = dumpOf(statusRow("Mangal Dosha", "Present", QColor::fromRgb(ReportPdfStyle::negative)));
    ASSERT_EQ(dump.entries().size(), 2u);
    EXPECT_EQ(dump.entries()[0].text, "Present");
    EXPECT_EQ(dump.entries()[0].color, QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(dump.entries()[1].text, "Mangal Dosha");
}

TEST(InfoCardGrid, PairsTwoToARowAndAnOddLastCardSpansTheRow)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (int i = 1; i <= 5; ++i)
        pairs.emplace_back(QStringLiteral("Label %1").arg(i), QStringLiteral("Value %1").arg(i));
    const auto grid = infoCardGrid(pairs);
    // One card at full width gives the height of a row. Five cards fill rows of 2, 2 and 1, so the
    // grid must be three of these high, with nothing added between the rows.
    const auto single = infoCard("Label 1", "Value 1");
    // Three rows of cards of one line each.
    EXPECT_NEAR(grid->heightFor(523), 3 * single->heightFor(523), 0.01);
    EXPECT_EQ(dumpOf(grid).lines(),
        QStringList({ "Label 1", "Value 1", "Label 2", "Value 2", "Label 3", "Value 3", "Label 4",
            "Value 4", "Label 5", "Value 5" }));
    EXPECT_EQ(infoCardGrid({})->heightFor(523), 0);
}

TEST(TitledLines, NoLinesShowNothing)
{
    // The title goes too when there are no lines, so no heading is left standing alone.
    const auto empty = titledLines("Transits", {});
    EXPECT_EQ(empty->heightFor(523), 0);
    EXPECT_TRUE(dumpOf(empty).entries().empty());
    EXPECT_EQ(dumpOf(titledLines("Transits", { "Saturn: Aquarius", "Jupiter: Taurus" })).lines(),
        QStringList({ "Transits", "Saturn: Aquarius", "Jupiter: Taurus" }));
}

TEST(SectionHeading, WithoutAssetsHasNoIconAndUndecodableIconsCountAsMissing)
{
    ReportAssets broken;
    broken.sectionIcons["chart"] = QByteArray("not a png");
    EXPECT_FALSE(sectionIcon(nullptr, "chart"));
    const ReportAssets none;
    EXPECT_FALSE(sectionIcon(&none, "chart").has_value());
    // An icon would widen the heading, so an equal width shows that the broken one takes no room
    // either.
    const double plain = headingBlock("Birth Details")->naturalWidth();
    EXPECT_EQ(sectionHeading(&broken, "Birth Details", "chart")->naturalWidth(), plain);
    EXPECT_EQ(
        dumpOf(sectionHeading(nullptr, "Birth Details", "chart", QString("Janma Vivaran"))).lines(),
        QStringList({ "Birth Details", "Janma Vivaran" }));
}

TEST(MethodNote, NamesTheChartPreferences)
{
    app::ChartPreferences preferences;
    preferences.houseMode = engine::VedicHouseMode::chalit;
    preferences.siderealMode = engine::SiderealMode::raman;
    preferences.nodeType = engine::NodeType::trueNode;
    // Joining the lines with spaces keeps the comparison free of where the note wraps.
    EXPECT_EQ(dumpOf(methodNote(preferences), 2000).lines().join(u' '),
        "Calculated with Bhava Chalit houses, Raman ayanamsa and the true node. Birth time "
        "accuracy strongly affects Bhava and Dasha results.");
}
