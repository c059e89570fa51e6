#include "tests/reports/kundli/printed_reports.h"

#include <QRegularExpression>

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
