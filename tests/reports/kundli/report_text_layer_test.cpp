/*
 * Builds kundli PDFs for six pairs of preset and language, runs pdftotext on each and compares the
 * result page by page with the document's own dump. documentFor carries a case from sample profile
 * through cast chart and report data to a finished document. The expected text and the written
 * bytes both come from that one document, so a mismatch points at the text layer and not at
 * differing input.
 */
#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The PDF's text layer, read back by poppler's pdftotext: what a search, a
// copy or a screen reader gets must be what each page shows.
using namespace velari;
using namespace velari::reports;
using engine::InterpretationLocale;
using engine::KundliReportPreset;

namespace {

struct Case {
    KundliReportPreset preset;
    InterpretationLocale locale;
    const char* label;
};

pdf::PdfDocument documentFor(const Case& c)
{
    auto profile = app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b",
        c.locale == InterpretationLocale::hi ? "आशा राव" : "Asha Rao");
    auto& service = test::sharedTestAssetsService();
    const auto kundli
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    ReportDataRequest request;
    request.preset = c.preset;
    request.locale = c.locale;
    request.chartCaption = QString::fromUtf8("D1 · Rashi Chart (Lagna Kundali) · North Indian");
    // A fixed instant instead of the clock gives each run the same input.
    request.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    request.assetsDir = QStringLiteral("/nonexistent");
    const auto data = buildReportData(service, kundli, request);
    KundliPdfRequest pdfRequest;
    pdfRequest.birth = kundli.profile.birthDateTime;
    pdfRequest.subtitle = QString::fromUtf8("17/05/1990 06:30 (UTC+5:30) · New Delhi");
    pdfRequest.profileName = QString::fromStdString(kundli.profile.name);
    pdfRequest.preset = c.preset;
    pdfRequest.preferences = kundli.preferences;
    // Derived from the same request as the data, so the builder and the report data agree on the
    // moment.
    pdfRequest.now = reportNow(kundli, request);
    return KundliPdfBuilder {}.buildKundliPdf(pdfRequest, kundli.chart, data);
}

// pdftotext chooses its own spacing and line breaks, so only the characters and their order are
// compared: "Asha Rao" and "Asha\nRao" both become "AshaRao".
QString withoutWhitespace(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

} // namespace

TEST(ReportTextLayer, EveryPageReadsBackAsItsDump)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    const Case cases[] = {
        { KundliReportPreset::summary, InterpretationLocale::en, "summary, English" },
        { KundliReportPreset::standard, InterpretationLocale::en, "standard, English" },
        { KundliReportPreset::full, InterpretationLocale::en, "full, English" },
        { KundliReportPreset::summary, InterpretationLocale::hi, "summary, Hindi" },
        { KundliReportPreset::standard, InterpretationLocale::hi, "standard, Hindi" },
        { KundliReportPreset::full, InterpretationLocale::hi, "full, Hindi" },
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto document = documentFor(c);
        const pdf::TextDump dump = document.dump();
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        {
            // The inner block destroys the file object, which flushes and closes it before
            // pdftotext opens the path. Each case reuses the name, and WriteOnly truncates the
            // previous PDF.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(document.write());
        }
        QProcess process;
        // With -raw the text keeps its content stream order instead of being rearranged by
        // position; the final "-" sends it to standard output.
        process.start(tool,
            { QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, "-" });
        ASSERT_TRUE(process.waitForFinished(-1));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Pages end with a form feed.
        const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
        // Splitting leaves an empty entry after the last form feed, so three pages give four
        // entries; hence at least, not equal.
        ASSERT_GE(pages.size(), dump.pageCount());
        for (int page = 1; page <= dump.pageCount(); ++page) {
            SCOPED_TRACE(page);
            // Dump pages count from 1, list entries from 0.
            EXPECT_EQ(withoutWhitespace(pages[page - 1]).toStdString(),
                withoutWhitespace(dump.linesOfPage(page).join(QString())).toStdString());
        }
    }
}
