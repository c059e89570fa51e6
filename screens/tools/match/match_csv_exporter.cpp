/*
 * Builds CSV text from a match comparison and hands it, with a file name and subject made from
 * both names, to the share service.
 */
#include "screens/tools/match/match_csv_exporter.h"

#include "app/clock/clock.h"
#include "reports/csv/csv_exports.h"
#include "screens/kit/share/text_share_service.h"

namespace velari::screens {

ShareDialog* MatchCsvExporter::exportMatchCsv(const app::KundliProfile& a,
    const app::KundliProfile& b, const engine::MatchInsights& insights, QWidget* context) const
{
    const std::string text = reports::matchCsvText(a.name, b.name, insights);
    // The day is taken in UTC: at 02:00 on the 5th in a zone of +5:30 it is still the 4th.
    const QDate day = m_clock.utcDateTime().date();
    return TextShareService(m_clock).shareNamedFile(
        QString::fromStdString(
            reports::matchCsvFileName(a.name, b.name, { day.year(), day.month(), day.day() })),
        QString::fromStdString(reports::matchCsvSubject(a.name, b.name)),
        QString::fromUtf8(reports::MatchCsvShareText.data(),
            static_cast<qsizetype>(reports::MatchCsvShareText.size())),
        QByteArray::fromStdString(text), context);
}

} // namespace velari::screens
