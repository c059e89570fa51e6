#include "reports/kundli/report_data.h"

#include "app/profile/cast_kundli.h"
#include "reports/format/report_formats.h"

#include <cmath>

namespace velari::reports {

KundliReportData withChartImages(KundliReportData data, const std::optional<QByteArray>& d1Png,
    const std::optional<QByteArray>& d9Png)
{
    if (d1Png) data.d1ChartPng = d1Png;
    if (d9Png) data.d9ChartPng = d9Png;
    return data;
}

std::vector<LabelValue> birthDetailRows(const app::CastKundli& kundli)
{
    const app::KundliProfile& profile = kundli.profile;
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const QString coordinates = QString::number(std::abs(profile.latitude), 'f', 2)
        + (profile.latitude >= 0 ? QStringLiteral(" N, ") : QStringLiteral(" S, "))
        + QString::number(std::abs(profile.longitude), 'f', 2)
        + (profile.longitude >= 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
    return {
        { QStringLiteral("Name"), q(profile.name) },
        { QStringLiteral("Date"), q(formatDateDmy(profile.birthDateTime)) },
        { QStringLiteral("Time"),
            q(formatTimeHm(profile.birthDateTime)) + QStringLiteral(" (")
                + q(utcOffsetLabel(kundli.birthOffsetMinutes)) + u')' },
        { QStringLiteral("Place"), q(profile.placeLabel) },
        { QStringLiteral("Coordinates"), coordinates },
        { QStringLiteral("Chart system"), q(chartSystemStatement(kundli.preferences).detailRow) },
    };
}

} // namespace velari::reports
