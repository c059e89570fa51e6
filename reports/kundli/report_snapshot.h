#pragma once

#include "reports/pdf/element.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The first body page of every report, and the contents page of the full one.
namespace velari::reports {

[[nodiscard]] pdf::ElementPtr highlightsGrid(const QStringList& lines);

[[nodiscard]] pdf::ElementPtr snapshotSection(const std::optional<QByteArray>& currentPeriodIcon,
    const QStringList& highlights, const QString& summaryText,
    const std::optional<QString>& currentPeriod, const std::optional<QByteArray>& snapshotIcon);

[[nodiscard]] QStringList contentsTitles();
[[nodiscard]] pdf::ElementPtr contentsPage(const QStringList& titles);

} // namespace velari::reports
