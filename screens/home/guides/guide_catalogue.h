#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace velari::screens {

// The two groups of the built-in guides, in display order.
enum class GuideCategory { usingVelari, vedicBasics };

inline constexpr std::array<GuideCategory, 2> GuideCategories { GuideCategory::usingVelari,
    GuideCategory::vedicBasics };

// "Using Velari" (indigo) or "Vedic Astrology Basics" (the accent colour).
[[nodiscard]] QString guideCategoryLabel(GuideCategory category);
[[nodiscard]] QColor guideCategoryColor(GuideCategory category);
[[nodiscard]] Icon guideCategoryIcon(GuideCategory category);

struct GuideSection {
    std::optional<QString> title; // none: the section shows no heading
    QStringList paragraphs;
    QStringList bullets;
};

struct GuideEntry {
    QString id; // unique in the catalogue
    GuideCategory category = GuideCategory::usingVelari;
    QString title;
    QString subtitle;
    Icon icon;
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

} // namespace velari::screens
