/*
 * Prepares the birth details of a report and puts the caller's chart pictures into its data. A
 * cast kundli is first reduced to a ReportBirthDetails, from which the label and value rows are
 * formatted, so both row overloads give the same text.
 */
#include "reports/kundli/report_data.h"

#include "app/profile/cast_kundli.h"
#include "reports/format/report_formats.h"

#include <cmath>

namespace velari::reports {

KundliReportData withChartImages(KundliReportData data, const std::optional<QImage>& d1Picture,
    const std::optional<QImage>& d9Picture)
{
    if (d1Picture) data.d1ChartPicture = d1Picture;
    if (d9Picture) data.d9ChartPicture = d9Picture;
    return data;
}

ReportBirthDetails birthDetailsOf(const app::CastKundli& kundli)
{
    const app::KundliProfile& profile = kundli.profile;
    // The values are matched to the struct's fields by position, so a field added or moved there
    // has to be added or moved here.
    return { profile.name, profile.birthDateTime, kundli.birthOffsetMinutes, profile.placeLabel,
        profile.latitude, profile.longitude, kundli.preferences };
}

std::vector<LabelValue> birthDetailRows(const ReportBirthDetails& details)
{
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    // The sign becomes a letter and the number loses it: -33.868 and 151.209 give "33.87 S, 151.21
    // E". Zero counts as north and as east.
    const QString coordinates = QString::number(std::abs(details.latitudeDeg), 'f', 2)
        + (details.latitudeDeg >= 0 ? QStringLiteral(" N, ") : QStringLiteral(" S, "))
        + QString::number(std::abs(details.longitudeDeg), 'f', 2)
        + (details.longitudeDeg >= 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
    return {
        { QStringLiteral("Name"), q(details.name) },
        { QStringLiteral("Date"), q(formatDateDmy(details.birth)) },
        { QStringLiteral("Time"),
            q(formatTimeHm(details.birth)) + QStringLiteral(" (")
                + q(utcOffsetLabel(details.utcOffsetMinutes)) + u')' },
        { QStringLiteral("Place"), q(details.placeLabel) },
        { QStringLiteral("Coordinates"), coordinates },
        { QStringLiteral("Chart system"), q(chartSystemStatement(details.preferences).detailRow) },
    };
}

std::vector<LabelValue> birthDetailRows(const app::CastKundli& kundli)
{
    return birthDetailRows(birthDetailsOf(kundli));
}

} // namespace velari::reports
