#include "screens/chart/dasha/dasha_csv_exporter.h"

#include "app/clock/clock.h"
#include "screens/kit/share/text_share_service.h"

namespace velari::screens {

ShareDialog* DashaCsvExporter::exportDashaCsv(
    const reports::DashaCsvInput& input, QWidget* context) const
{
    const std::string text = reports::dashaCsvText(input);
    const QDate day = m_clock.utcDateTime().date();
    return TextShareService(m_clock).shareNamedFile(
        QString::fromStdString(reports::dashaCsvFileName(
            input.kundliName, input.systemTitle, { day.year(), day.month(), day.day() })),
        QString::fromStdString(reports::dashaCsvSubject(input.kundliName, input.systemTitle)),
        QString::fromUtf8(reports::DashaCsvShareText.data(),
            static_cast<qsizetype>(reports::DashaCsvShareText.size())),
        QByteArray::fromStdString(text), context);
}

} // namespace velari::screens
