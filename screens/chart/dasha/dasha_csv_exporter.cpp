/*
 * Turns the periods of one dasha system into CSV text and passes it to the text share service,
 * with a file name and subject derived from the kundli and system.
 */
#include "screens/chart/dasha/dasha_csv_exporter.h"

#include "app/clock/clock.h"
#include "screens/kit/share/text_share_service.h"

namespace velari::screens {

ShareDialog* DashaCsvExporter::exportDashaCsv(
    const reports::DashaCsvInput& input, const engine::CivilDate& day, QWidget* context) const
{
    const std::string text = reports::dashaCsvText(input);
    // The share text goes in by pointer and length, so no terminating null is needed.
    return TextShareService(m_clock).shareNamedFile(
        QString::fromStdString(reports::dashaCsvFileName(input.kundliName, input.systemTitle, day)),
        QString::fromStdString(reports::dashaCsvSubject(input.kundliName, input.systemTitle)),
        QString::fromUtf8(reports::DashaCsvShareText.data(),
            static_cast<qsizetype>(reports::DashaCsvShareText.size())),
        QByteArray::fromStdString(text), context);
}

} // namespace velari::screens
