#include "reports/pdf/text_shaping.h"

#include "reports/pdf/elements.h"
#include "reports/pdf/pdf_document.h"
#include "tests/reports/pdf/rendered_page.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace velari::reports::pdf;

namespace {

constexpr double Left = 36;
constexpr double Top = 36;

// The output of poppler's pdftotext with the arguments before the file, or
// none when the tool is not installed.
std::optional<QString> pdftotext(const QByteArray& pdf, const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(tool, arguments + QStringList { path, QStringLiteral("-") });
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One page with each text on a line of its own.
QByteArray pageOf(const QStringList& lines, const PdfTextStyle& style)
{
    std::vector<ElementPtr> texts;
    for (const QString& line : lines)
        texts.push_back(text(line, style));
    PdfDocument document(PdfMetadata { "Lines", "Tests", "Tests", "Tests" });
    document.addPage(column(std::move(texts)), QMarginsF(Left, Top, Left, Top));
    return document.write();
}

} // namespace

TEST(TextShaping, ATextIsMeasuredOncePerTextStyleAndWidth)
{
    ensureReportFonts();
    const PdfTextStyle style { 10 };
    const QString sign = QStringLiteral("Vrishabha");
    const auto first = naturalText(sign, style);
    // The colour is only painted; the size and weight shape the text anew.
    EXPECT_EQ(naturalText(sign, style.withColor(QColor(200, 0, 0))), first);
    EXPECT_NE(naturalText(sign, style.withSize(11)), first);
    EXPECT_NE(naturalText(sign, style.withBold()), first);
    const auto wrapped = wrappedText(sign, style, 30, Qt::AlignLeft, 0);
    EXPECT_EQ(wrappedText(sign, style, 30, Qt::AlignLeft, 0), wrapped);
    EXPECT_NE(wrappedText(sign, style, 31, Qt::AlignLeft, 0), wrapped);
    EXPECT_NE(wrappedText(sign, style, 30, Qt::AlignLeft, 1), wrapped);
}

TEST(TextShaping, TheGlyphsDrawnReadBackAsTheirTextWordForWord)
{
    // Latin with digits and punctuation, Devanagari with conjuncts, a
    // halant before a hyphen, reordered vowel signs and anusvara, and both
    // scripts on one line.
    const QStringList lines {
        QStringLiteral("Lagna: Taurus 17°23′ (Vrishabha) – 10:30"),
        QString::fromUtf8("मिथुन में गुरु वाक्-चातुर्य, जिज्ञासा और बहुमुखी संवाद"),
        QString::fromUtf8("मन की शांति किसी दैनिक ढंग से देता है।"),
        QString::fromUtf8("भाव 5 (कोई ग्रह नहीं): D9 का पंचम भाव"),
        QString::fromUtf8("Sun सूर्य · Ketu केतु"),
    };
    const auto read = pdftotext(pageOf(lines, PdfTextStyle { 10 }), { QStringLiteral("-raw") });
    if (!read) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    QStringList readLines = read->split(u'\n', Qt::SkipEmptyParts);
    readLines.removeAll(QStringLiteral("\f"));
    ASSERT_EQ(readLines.size(), lines.size()) << read->toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(readLines[i].trimmed(), lines[i]);
}

TEST(TextShaping, ATextAfterOneInAnotherColourIsDrawnInItsOwn)
{
    if (velari::test::pageRenderer().isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    // Red, then the painter's own black: setting the pen to black again is
    // no change to the painter, and the writer must not keep the red.
    const PdfTextStyle large { 40, true };
    PdfDocument document(PdfMetadata { "Colours", "Tests", "Tests", "Tests" });
    document.addPage(column({ text(QStringLiteral("MMMM"), large.withColor(QColor(220, 0, 0))),
                         text(QStringLiteral("MMMM"), large) }),
        QMarginsF(Left, Top, Left, Top));
    const QTemporaryDir dir;
    const QImage page
        = velari::test::renderedPage(dir, velari::test::writtenPdf(dir, document.write()), 1);
    ASSERT_FALSE(page.isNull());
    const double lineHeight = naturalText(QStringLiteral("MMMM"), large)->oneLine->height;
    // The dark pixels of each line, and how many of them are red.
    const auto inks = [&](int line) {
        int dark = 0;
        int red = 0;
        const int top = static_cast<int>(Top + line * lineHeight) + 2;
        for (int y = top; y < top + static_cast<int>(lineHeight) - 4; ++y)
            for (int x = static_cast<int>(Left); x < 300; ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.lightness() > 200) continue;
                ++dark;
                if (c.red() > 150 && c.green() < 100) ++red;
            }
        return std::pair { dark, red };
    };
    const auto [firstDark, firstRed] = inks(0);
    const auto [secondDark, secondRed] = inks(1);
    EXPECT_GT(firstDark, 100);
    EXPECT_GT(firstRed, firstDark / 2);
    EXPECT_GT(secondDark, 100);
    EXPECT_EQ(secondRed, 0);
}
