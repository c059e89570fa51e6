#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_data_service.h"
#include "reports/kundli/report_snapshot.h"
#include "tests/reports/kundli/printed_reports.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

#include <gtest/gtest.h>

// How the kundli report falls on pages, checked against the rules of its
// pagination on the paginator's own page model and on the PDF's text read
// back by poppler: no page but the last is less than a quarter full, no
// heading ends a page, no card is cut, and the contents list the page on
// which each section really starts.
using namespace velari;
using namespace velari::reports;
using engine::InterpretationLocale;
using engine::KundliReportPreset;

namespace {

using velari::testing::printed::Kundli;
using velari::testing::printed::presetName;
using velari::testing::printed::Presets;
using velari::testing::printed::printedBirths;
using velari::testing::printed::reportFor;

// A Hindi report with a Devanagari name, and a New York summer birth under
// Raman, the true node and Bhava Chalit.
std::vector<Kundli> kundlis()
{
    auto hindi = app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b", "आशा राव");
    auto newYork
        = app::testing::sampleProfile("0c9d8e7f-6a5b-4c3d-8e1f-2a3b4c5d6e7f", "Maya O'Neil");
    newYork.birthDateTime = { 1988, 7, 14, 21, 45, 0, 0 };
    newYork.latitude = 40.7128;
    newYork.longitude = -74.006;
    newYork.altitude = 10;
    newYork.placeLabel = "New York";
    newYork.utcOffsetMinutes = -240;
    app::ChartPreferences raman;
    raman.siderealMode = engine::SiderealMode::raman;
    raman.nodeType = engine::NodeType::trueNode;
    raman.houseMode = engine::VedicHouseMode::chalit;
    return {
        { "Hindi, New Delhi", hindi, app::DefaultChartPreferences, InterpretationLocale::hi, true },
        { "English, New York", newYork, raman, InterpretationLocale::en, false },
    };
}

// The first page whose dumped lines hold one of the entry's headings; the
// cover and the contents page itself do not count.
std::optional<int> pageOfHeadings(
    const pdf::TextDump& dump, const ContentsEntry& entry, int contentsPage)
{
    for (int page = 2; page <= dump.pageCount(); ++page) {
        if (page == contentsPage) continue;
        for (const QString& line : dump.linesOfPage(page))
            for (const QString& heading : entry.headings)
                if (line == heading || line.startsWith(heading + u' ')) return page;
    }
    return std::nullopt;
}

std::optional<QStringList> pdfTextPages(const QByteArray& pdf, const QStringList& options)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
        file.write(pdf);
    }
    QProcess process;
    process.start(
        tool, options + QStringList { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, "-" });
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
}

} // namespace

TEST(ReportPagination, PagesFollowTheRulesInEveryPresetAndLanguage)
{
    for (const Kundli& k : kundlis()) {
        for (const KundliReportPreset preset : Presets) {
            SCOPED_TRACE(std::string(k.label) + ", " + presetName(preset));
            const auto document = reportFor(k, preset);
            const auto pages = document.layout();
            const auto dump = document.dump();
            ASSERT_EQ(static_cast<int>(pages.size()), dump.pageCount());
            ASSERT_GE(pages.size(), 3u);
            for (const auto& page : pages) {
                SCOPED_TRACE(page.number);
                if (!page.flow) continue;
                ASSERT_FALSE(page.pieces.empty());
                // No page but the last is less than a quarter full.
                if (page.number < static_cast<int>(pages.size())) {
                    EXPECT_GE(page.used, page.bodyHeight / 4)
                        << dump.linesOfPage(page.number).join(u'|').toStdString();
                }
                // A heading never ends a page.
                EXPECT_FALSE(page.pieces.back().heading)
                    << dump.linesOfPage(page.number).join(u'|').toStdString();
                // Nothing is cut across pages: every card fits and stays whole.
                for (const auto& piece : page.pieces)
                    EXPECT_FALSE(piece.cut);
            }
        }
    }
}

namespace {

// The height of the block that opens a page: a piece, and with a heading or a
// table's header the pieces that keep with it and the first two of a table's
// rows; the rest of a table may follow on the next page.
double openingBlockHeight(const pdf::PageLayout& page)
{
    double need = 0;
    std::size_t rows = 0;
    for (const auto& piece : page.pieces) {
        if (piece.repeatedHeader) continue;
        need += piece.height;
        if (piece.keepWithNext) continue;
        if (!piece.groupRow || ++rows >= 2) break;
    }
    return need;
}

} // namespace

// A table or a heading never waits alone at a page's foot: a table's header
// goes with at least two of its rows (or all it has), and a page is filled
// to at least half before the next block is moved on, unless it ends its
// section. The page counts are printed for the record.
TEST(ReportPagination, TablesKeepTheirRowsAndPagesFillInEveryPrintedReport)
{
    for (const Kundli& k : printedBirths()) {
        for (const KundliReportPreset preset : Presets) {
            SCOPED_TRACE(std::string(k.label) + ", " + presetName(preset));
            const auto document = reportFor(k, preset);
            const auto pages = document.layout();
            const auto dump = document.dump();
            std::cout << k.label << ", " << presetName(preset) << ": " << pages.size()
                      << " pages\n";
            for (std::size_t q = 0; q < pages.size(); ++q) {
                const auto& page = pages[q];
                SCOPED_TRACE(page.number);
                if (!page.flow || page.pieces.empty()) continue;
                const auto text
                    = [&] { return dump.linesOfPage(page.number).join(u'|').toStdString(); };
                EXPECT_FALSE(page.pieces.back().keepWithNext) << text();
                for (std::size_t p = 0; p < page.pieces.size(); ++p) {
                    const auto& header = page.pieces[p];
                    if (!header.keepWithNext || !header.group || header.groupRow) continue;
                    std::size_t rows = 0;
                    for (std::size_t r = p + 1; r < page.pieces.size(); ++r)
                        rows += page.pieces[r].groupRow && page.pieces[r].group == header.group;
                    const bool continues = q + 1 < pages.size() && !pages[q + 1].pieces.empty()
                        && pages[q + 1].pieces.front().group == header.group;
                    if (continues) {
                        EXPECT_GE(rows, 2u) << text();
                    }
                }
                const bool sectionsLast
                    = q + 1 == pages.size() || pages[q + 1].opensSection || !pages[q + 1].flow;
                if (sectionsLast || page.used >= page.bodyHeight / 2) continue;
                EXPECT_GT(page.used + openingBlockHeight(pages[q + 1]), page.bodyHeight + 0.01)
                    << text() << "\n next: "
                    << dump.linesOfPage(page.number + 1).mid(0, 6).join(u'|').toStdString();
            }
        }
    }
}

// A section is found by the name its heading is given, not by a heading
// whose title merely starts with it.
TEST(ReportContents, AnEntryFindsItsSectionsByTheirAnchorsAlone)
{
    const ContentsEntry entry { QStringLiteral("KP System and Varshaphal"),
        { QStringLiteral("KP System"), QStringLiteral("Varshaphal") } };
    pdf::PageIndex index;
    index.pages = { { QStringLiteral("Varshaphal Lagna"), 4 }, { QStringLiteral("Varshaphal"), 9 },
        { QStringLiteral("KP System Cusps"), 5 } };
    EXPECT_EQ(contentsPageNumber(entry, index), 9);
    index.pages.emplace(QStringLiteral("KP System"), 7);
    EXPECT_EQ(contentsPageNumber(entry, index), 7);
    index.pages = { { QStringLiteral("Varshaphal 2025"), 4 } };
    EXPECT_EQ(contentsPageNumber(entry, index), std::nullopt);
}

TEST(ReportPagination, ContentsListThePageEachSectionStartsOn)
{
    for (const Kundli& k : kundlis()) {
        SCOPED_TRACE(k.label);
        const auto document = reportFor(k, KundliReportPreset::full);
        const auto dump = document.dump();
        // The cover, the snapshot, then the contents.
        constexpr int ContentsPage = 3;
        const QStringList lines = dump.linesOfPage(ContentsPage);
        ASSERT_TRUE(lines.contains(QStringLiteral("Contents")));
        // The entries the report has, in the order of their pages.
        std::vector<std::pair<int, QString>> expected;
        for (const auto& entry : contentsEntries()) {
            SCOPED_TRACE(entry.title.toStdString());
            if (const auto page = pageOfHeadings(dump, entry, ContentsPage))
                expected.emplace_back(*page, entry.title);
            else
                EXPECT_FALSE(lines.contains(entry.title)); // a section left out is not listed
        }
        std::stable_sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        const qsizetype first = lines.indexOf(QStringLiteral("1."));
        ASSERT_GE(first, 0);
        ASSERT_GE(lines.size(), first + 3 * static_cast<qsizetype>(expected.size()));
        int listed = 0;
        for (const auto& [page, title] : expected) {
            SCOPED_TRACE(title.toStdString());
            const qsizetype at = first + 3 * listed;
            EXPECT_EQ(lines[at], QString::number(listed + 1) + u'.');
            EXPECT_EQ(lines[at + 1], title);
            EXPECT_EQ(lines[at + 2], QString::number(page));
            ++listed;
        }
        EXPECT_GE(listed, 15);
    }
}

TEST(ReportPagination, ThePdfTextShowsTheSamePagesAndContents)
{
    for (const Kundli& k : kundlis()) {
        SCOPED_TRACE(k.label);
        const auto document = reportFor(k, KundliReportPreset::full);
        const auto pages = document.layout();
        const auto read = pdfTextPages(document.write(), { QStringLiteral("-raw") });
        if (!read)
            GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
        // Pages end with a form feed.
        ASSERT_EQ(read->size(), static_cast<qsizetype>(pages.size()) + 1);
        // Each contents line reads "<n>. <title> <page>", and that page of the
        // PDF holds the section's heading, which no page before it does.
        const QStringList contents = (*read)[2].split(u'\n');
        const QRegularExpression line(QStringLiteral("^(\\d+)\\. (.+) (\\d+)$"));
        int checked = 0;
        for (const auto& entry : contentsEntries()) {
            SCOPED_TRACE(entry.title.toStdString());
            const auto found
                = std::find_if(contents.begin(), contents.end(), [&](const QString& l) {
                      const auto m = line.match(l.trimmed());
                      return m.hasMatch() && m.captured(2) == entry.title;
                  });
            if (found == contents.end()) continue;
            const int page = line.match(found->trimmed()).captured(3).toInt();
            ASSERT_GE(page, 2);
            ASSERT_NE(page, 3);
            ASSERT_LE(page, static_cast<int>(pages.size()));
            const auto holds = [&](int p) {
                for (const QString& l : (*read)[p - 1].split(u'\n'))
                    for (const QString& heading : entry.headings)
                        if (l.trimmed() == heading || l.trimmed().startsWith(heading + u' '))
                            return true;
                return false;
            };
            EXPECT_TRUE(holds(page));
            for (int before = 2; before < page; ++before)
                if (before != 3) {
                    EXPECT_FALSE(holds(before)) << before;
                }
            ++checked;
        }
        EXPECT_GE(checked, 15);
    }
}
