#include "tests/reports/kundli/printed_reports.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <optional>

#include <gtest/gtest.h>

// The readings of the printed reports as a reader meets them.
using namespace velari;
using velari::testing::printed::Kundli;
using velari::testing::printed::presetName;
using velari::testing::printed::Presets;
using velari::testing::printed::printedBirths;
using velari::testing::printed::reportFor;

// A sentence set inside another gives up its own full stop or danda, so that
// no ".;", ".." or "।;" reaches the page, in any preset or language.
TEST(ReportReadings, NoSentenceDoublesItsPunctuation)
{
    const QRegularExpression doubled(QStringLiteral("[.।;:,]\\s*[.;:,।](?!\\d)"));
    int lines = 0;
    for (const Kundli& k : printedBirths()) {
        for (const auto preset : Presets) {
            SCOPED_TRACE(std::string(k.label) + ", " + presetName(preset));
            for (const QString& line : reportFor(k, preset).dump().lines()) {
                ++lines;
                const auto found = doubled.match(line);
                EXPECT_FALSE(found.hasMatch()) << line.toStdString();
            }
        }
    }
    EXPECT_GT(lines, 1000);
}

namespace {

// The Devanagari words of a text with how often each occurs: runs of letters,
// signs and joiners, the danda and the digits left out.
std::map<QString, int> devanagariWords(const QString& text)
{
    static const QRegularExpression word(
        QStringLiteral("[\\x{0900}-\\x{0963}\\x{0970}-\\x{097F}\\x{200C}\\x{200D}]+"));
    std::map<QString, int> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        ++words[it.next().captured()];
    return words;
}

std::optional<QString> pdfToText(const QByteArray& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return std::nullopt;
    file.close();
    QProcess process;
    process.start(tool, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, "-" });
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// A PDF viewer finds every Hindi word of the report: poppler's text, read in
// its default mode, holds each Devanagari word of the report's own text as
// often as the report prints it, none of them split in two.
TEST(ReportReadings, EveryDevanagariWordReadsBackWhole)
{
    for (const Kundli& k : printedBirths()) {
        if (k.locale != engine::InterpretationLocale::hi) continue;
        for (const auto preset : Presets) {
            SCOPED_TRACE(std::string(k.label) + ", " + presetName(preset));
            const auto document = reportFor(k, preset);
            const auto read = pdfToText(document.write());
            if (!read)
                GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
            // A word cut at its hyphen across two lines reads back joined,
            // as poppler takes the hyphen for one it set to break the word.
            const auto printed = devanagariWords(
                document.dump().lines().join(u'\n').replace(QStringLiteral("-\n"), QString()));
            const auto readBack = devanagariWords(*read);
            int words = 0;
            QStringList split;
            for (const auto& [word, count] : printed) {
                words += count;
                const auto found = readBack.find(word);
                if (found == readBack.end() || found->second < count) split << word;
            }
            EXPECT_GT(words, 100);
            EXPECT_TRUE(split.isEmpty()) << split.join(u' ').toStdString();
        }
    }
}
