/*
 * Assembles a report from fixed text, generated rows and pictures drawn in memory, so two runs
 * start from the same input. sampleDocument is the way in: it fills the frame with a name, birth
 * line, preset and fixed generation time, then hands it to kundliReportDocument with the elements
 * of sampleBody. The same assets serve both the frame and the body. The other functions make the
 * parts and share no state, so each can also be called alone.
 */
#pragma once

// A sample kundli report document that shows every block of the kit: the
// cover, a table over three pages, cards, badges, notices, Hindi lines, a
// 2,000-word paragraph and a name long enough to wrap.

#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_frame.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/pdf/elements.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace velari::testing::sample {

// Also sets the last year in the table: row 100 is dated 1990 + 100 = 2090.
inline constexpr int SampleTableRows = 100;
inline constexpr int SampleParagraphWords = 2000;

inline QString sampleLongName()
{
    // The compiler joins these pieces into one string, so each piece but the last has to end with
    // a space to keep the words apart.
    return QStringLiteral(
        "Shrimati Annapurna Lakshmi Venkataraghavan-Subramaniam Iyer of Kanchipuram and "
        "Tiruchirappalli, Tamil Nadu, born under the rising Moon of the Margashirsha month, "
        "daughter of Shri Raghunathan Venkataraghavan and Shrimati Kamakshi Subramaniam of "
        "Srirangam, granddaughter of the Thanjavur Iyers");
}

inline QStringList sampleHindiLines()
{
    return { QString::fromUtf8("लग्न: सिंह — सूर्य का राशि"),
        QString::fromUtf8("क्षेत्र: स्वास्थ्य, धन और परिवार"), QString::fromUtf8("श्री गणेशाय नमः") };
}

// "word1 word2 ... wordN".
inline QString sampleParagraph()
{
    QStringList words;
    for (int i = 1; i <= SampleParagraphWords; ++i)
        words << QStringLiteral("word%1").arg(i);
    return words.join(u' ');
}

// Draws a filled circle on a transparent square and returns it as encoded PNG bytes. The circle is
// inset by 2 pixels on each side, so size 64 gives one 60 pixels wide; a size of 4 or less leaves
// nothing to draw.
inline QByteArray samplePng(QColor color, int size = 64)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the corners around the circle are transparent only
    // because of this fill.
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter at its end, which finishes the drawing before the
        // image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, and it must be open for writing before the image is
    // saved to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every picture of the report, as small drawn PNGs.
inline reports::ReportAssets sampleAssets()
{
    reports::ReportAssets assets;
    assets.coverMandala = samplePng(QColor(0xE6, 0xA8, 0x17), 256);
    assets.brandMark = samplePng(QColor(0x5C, 0x6B, 0xC0));
    assets.headerBand = samplePng(QColor(0xE6, 0xA8, 0x17), 32);
    // The keys come from the report's own list, so a key added there gets a picture without a
    // change here.
    for (const char* key : reports::SectionIconKeys)
        assets.sectionIcons[key] = samplePng(QColor(0x5C, 0x6B, 0xC0));
    return assets;
}

inline std::vector<QStringList> sampleTableRows()
{
    std::vector<QStringList> rows;
    // Counting from 1 makes the label and the year go together: "Row 1" is dated 15/05/1991.
    for (int i = 1; i <= SampleTableRows; ++i)
        rows.push_back({ QStringLiteral("Row %1").arg(i), QStringLiteral("Jupiter"),
            QStringLiteral("15/05/%1").arg(1990 + i), QStringLiteral("Mesha · Aries") });
    return rows;
}

// The order of the push_back calls is the reading order. The page breaks make the dasha table, the
// long paragraph and the glossary each start on a fresh page, whatever the height of the blocks
// before them.
inline std::vector<reports::pdf::ElementPtr> sampleBody(const reports::ReportAssets* assets)
{
    using namespace reports;
    std::vector<pdf::ElementPtr> body;
    body.push_back(methodNote(app::ChartPreferences {}));
    body.push_back(sectionHeading(
        assets, QStringLiteral("Birth Details"), "chart", QStringLiteral("Janma Vivaran")));
    body.push_back(infoCardGrid({ { "Name", "Asha" }, { "Date", "15/05/1990" },
        { "Time", "10:30 (UTC+5:30)" }, { "Place", "New Delhi, India" },
        { "Chart system", "Whole Sign houses | Lahiri ayanamsa" } }));
    body.push_back(keyValueRow(QStringLiteral("Lagna"), QStringLiteral("Leo (Simha)")));
    body.push_back(sectionHeading(assets, QStringLiteral("Doshas"), "dosha"));
    // The four status rows use four different colours of the style: negative, caution, positive
    // and muted.
    body.push_back(statusRow(QStringLiteral("Mangal Dosha"), QStringLiteral("Present"),
        QColor::fromRgb(ReportPdfStyle::negative)));
    body.push_back(statusRow(QStringLiteral("Kaal Sarp Dosha"), QStringLiteral("Mitigated"),
        QColor::fromRgb(ReportPdfStyle::caution)));
    body.push_back(statusRow(QStringLiteral("Pitra Dosha"), QStringLiteral("Clear"),
        QColor::fromRgb(ReportPdfStyle::positive)));
    body.push_back(statusRow(QStringLiteral("Shrapit Dosha"), QStringLiteral("Unknown"),
        QColor::fromRgb(ReportPdfStyle::muted)));
    body.push_back(noticeBox(QStringLiteral("No yogas found in this chart.")));
    body.push_back(titledLines(QStringLiteral("Hindi Lines"), sampleHindiLines()));
    body.push_back(bulletItem(QStringLiteral("Chant the Gayatri mantra at sunrise.")));
    body.push_back(pdf::pageBreak());
    body.push_back(sectionHeading(assets, QStringLiteral("Vimshottari Dasha"), "dasha"));
    body.push_back(pdfTable({ "Row", "Lord", "Start", "Sign" }, sampleTableRows()));
    body.push_back(pdf::pageBreak());
    body.push_back(headingBlock(QStringLiteral("A Long Reading")));
    body.push_back(pdfText(sampleParagraph(), bodyStyle()));
    body.push_back(pdf::pageBreak());
    body.push_back(glossarySection());
    return body;
}

// A caller that gives no name gets the long one, so the wrapping case is the default.
inline reports::pdf::PdfDocument sampleDocument(
    const reports::ReportAssets& assets, const QString& name = sampleLongName())
{
    reports::KundliDocumentFrame frame;
    frame.profileName = name;
    frame.subtitle = QStringLiteral("15/05/1990 10:30 | New Delhi, India");
    frame.preset = engine::KundliReportPreset::full;
    frame.generatedAt = engine::CivilDateTime { 2025, 3, 14, 9, 30, 0 };
    frame.assets = assets;
    return reports::kundliReportDocument(frame, sampleBody(&assets));
}

} // namespace velari::testing::sample
