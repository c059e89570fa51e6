#pragma once

#include "app/settings/app_enums.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velari::app {

// "Using Velari" or "Vedic Astrology Basics". The groups show in the order
// of their enumeration.
[[nodiscard]] QString guideCategoryLabel(GuideCategory category);

struct GuideSection {
    std::optional<QString> title; // none: the section shows no heading
    QStringList paragraphs;
    QStringList bullets;
};

// One guide's text. How it looks (its icon, its group's colour) belongs to
// the screens that show it.
struct GuideEntry {
    QString id; // unique in the catalogue
    GuideCategory category = GuideCategory::usingVelari;
    QString title;
    QString subtitle;
    int minutes = 0; // the reading time
    std::vector<GuideSection> sections; // at least one
};

// The 36 guides in catalogue order, read once from the compiled-in resource
// file. The order is the display order inside each category and the order
// in which the glossary and the assistant search it.
[[nodiscard]] const std::vector<GuideEntry>& guideCatalogue();

// The first guide whose id equals id exactly, or none.
[[nodiscard]] const GuideEntry* guideById(const QString& id);

// The help screen's filter. query: the search text trimmed and lower-cased;
// category: none for "All". Only the title and the subtitle are searched.
[[nodiscard]] bool guideMatchesFilter(
    const GuideEntry& entry, const QString& query, std::optional<GuideCategory> category);

// The search text as the filter reads it.
[[nodiscard]] QString normalizedGuideQuery(const QString& text);

} // namespace velari::app
