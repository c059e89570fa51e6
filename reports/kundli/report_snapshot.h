#pragma once

#include "reports/pdf/element.h"

#include <memory>
#include <vector>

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

// An entry of the contents: its title and the anchors of the headings of the
// sections it stands for: a heading's title, or the name it is given where
// its title changes (the heading "Varshaphal 2025" is "Varshaphal").
struct ContentsEntry {
    QString title;
    QStringList headings;
};

// The contents of the full report, in their fixed order.
[[nodiscard]] std::vector<ContentsEntry> contentsEntries();
[[nodiscard]] QStringList contentsTitles();
// The first page on which one of the entry's headings stands; none when the
// report has none of them.
[[nodiscard]] std::optional<int> contentsPageNumber(
    const ContentsEntry& entry, const pdf::PageIndex& index);

// The titles alone, numbered.
[[nodiscard]] pdf::ElementPtr contentsPage(const QStringList& titles);
// The entries with the page each starts on, as the document's page index has
// them once the document is laid out, in the order of their pages (entries
// that start on one page in their own order); entries whose sections the
// report leaves out are not listed.
[[nodiscard]] pdf::ElementPtr contentsPage(
    std::vector<ContentsEntry> entries, std::shared_ptr<const pdf::PageIndex> index);

} // namespace velari::reports
