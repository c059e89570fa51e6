// The report kit against bare drawing: 40 A4 pages of long tables laid out,
// painted and serialised by the kit, beside the same 40 pages drawn as plain
// drawText calls on a QPdfWriter. Counters give each PDF's size and the bytes
// of its embedded font programs. The pair runs first by turns, so that a
// change in the machine's load falls on both: its median ratio (goal: at most
// 2) is the figure to judge by, with the load average before and after. The
// kit keeps what it measured for the process, so the pair runs twice: on the
// same document each time (a report exported again), and cold, on texts that
// no run measured before (every cell carries the pair's own number, and the
// bare side draws the same texts).

#include "reports/kundli/report_frame.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/pdf/elements.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

using namespace velari;
using namespace velari::reports;

namespace {

constexpr int Pages = 40;
constexpr int RowsPerTable = 200;

// The cells of a row; a salt other than 0 makes every text one of its own.
QStringList rowCells(int table, int row, int salt)
{
    const QString mark = salt == 0 ? QString() : QStringLiteral(" %1").arg(salt);
    return { QStringLiteral("Table %1 row %2").arg(table).arg(row) + mark,
        QStringLiteral("Saturn") + mark, QStringLiteral("15/05/%1").arg(1900 + row) + mark,
        QStringLiteral("16/05/%1").arg(1919 + row) + mark };
}

std::vector<QStringList> tableRows(int table, int salt)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= RowsPerTable; ++i)
        rows.push_back(rowCells(table, i, salt));
    return rows;
}

// The compressed bytes of the embedded font programs: the streams with a
// /Length1 entry, whose /Length Qt writes as a reference to its own object.
double fontBytes(const QByteArray& pdf)
{
    static const QRegularExpression fontStream(
        QStringLiteral("/Length1 \\d+\\s*/Length (\\d+) 0 R"));
    const QString text = QString::fromLatin1(pdf);
    double total = 0;
    auto it = fontStream.globalMatch(text);
    while (it.hasNext()) {
        const QString object = it.next().captured(1);
        const QRegularExpression value(QStringLiteral("\\n%1 0 obj\\n(\\d+)\\n").arg(object));
        const auto length = value.match(text);
        if (length.hasMatch()) total += length.captured(1).toDouble();
    }
    return total;
}

pdf::PdfDocument kitDocument(int salt = 0)
{
    std::vector<pdf::ElementPtr> body;
    for (int t = 1; t <= 7; ++t) {
        body.push_back(headingBlock(
            QStringLiteral("Maha Dasha table %1").arg(t), QStringLiteral("Vimshottari")));
        body.push_back(pdfTable({ "Period", "Lord", "Start", "End" }, tableRows(t, salt)));
    }
    KundliDocumentFrame frame;
    frame.profileName = QStringLiteral("Asha Rao");
    frame.subtitle = QStringLiteral("15/05/1990 10:30 | New Delhi");
    frame.preset = engine::KundliReportPreset::full;
    return kundliReportDocument(frame, std::move(body));
}

QByteArray bareDocument(int pages, int rowsPerPage, int salt = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    painter.setFont(pdf::fontOf(bodyStyle().withSize(9)));
    int row = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.drawText(QPointF(36, 40), QStringLiteral("Velari    Asha Rao"));
        for (int r = 0; r < rowsPerPage; ++r, ++row) {
            const double y = 70 + r * 20.0;
            const QStringList cells
                = rowCells(1 + row / RowsPerTable, 1 + row % RowsPerTable, salt);
            static constexpr double Columns[] = { 41, 180, 300, 420 };
            for (int c = 0; c < 4; ++c)
                painter.drawText(QPointF(Columns[c], y), cells[c]);
        }
        painter.drawText(QPointF(36, 820), QStringLiteral("Page %1").arg(page + 1));
    }
    painter.end();
    return bytes;
}

double loadAverage()
{
    double load[1] = { -1 };
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One kit document and one bare one by turns, each timed on its own; cold:
// each pair on texts of its own.
void pairedFortyPages(benchmark::State& state, bool cold)
{
    pdf::ensureReportFonts();
    std::vector<double> kitMs;
    std::vector<double> bareMs;
    std::vector<double> ratios;
    const double loadBefore = loadAverage();
    int salt = 0;
    for (auto _ : state) {
        if (cold) ++salt;
        QElapsedTimer clock;
        clock.start();
        const QByteArray kit = kitDocument(salt).write();
        const double kitTime = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        const QByteArray bare = bareDocument(Pages, 36, salt);
        const double bareTime = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(kit.data());
        benchmark::DoNotOptimize(bare.data());
        kitMs.push_back(kitTime);
        bareMs.push_back(bareTime);
        ratios.push_back(kitTime / bareTime);
        state.SetIterationTime((kitTime + bareTime) / 1000.0);
    }
    state.counters["kit_ms"] = median(kitMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(ratios);
    // The cover page and the body's pages.
    state.counters["kit_pages"] = kitDocument().dump().pageCount();
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
}
BENCHMARK_CAPTURE(pairedFortyPages, again, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK_CAPTURE(pairedFortyPages, cold, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

void kitFortyPages(benchmark::State& state)
{
    pdf::ensureReportFonts();
    QByteArray pdf;
    int pages = 0;
    for (auto _ : state) {
        const auto document = kitDocument();
        pdf = document.write();
        benchmark::DoNotOptimize(pdf.data());
    }
    pages = kitDocument().dump().pageCount();
    state.counters["pages"] = pages;
    state.counters["pdfKiB"] = pdf.size() / 1024.0;
    state.counters["fontKiB"] = fontBytes(pdf) / 1024.0;
}
BENCHMARK(kitFortyPages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void bareFortyPages(benchmark::State& state)
{
    pdf::ensureReportFonts();
    QByteArray pdf;
    for (auto _ : state) {
        pdf = bareDocument(Pages, 36);
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pages"] = Pages;
    state.counters["pdfKiB"] = pdf.size() / 1024.0;
    state.counters["fontKiB"] = fontBytes(pdf) / 1024.0;
}
BENCHMARK(bareFortyPages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
