#pragma once

#include "app/guides/guide_catalogue.h"
#include "screens/home/guides/external_link.h"
#include "screens/kit/blocks/page_scaffold.h"

#include <optional>
#include <vector>

class QLineEdit;
class QLabel;
class QVBoxLayout;

namespace velari::screens {

class Chip;
class GuideCard;
class GuideCategoryHeader;
class Router;

// The "Help & Guides" page: the catalogue in its two groups, filtered by a
// search of titles and subtitles and by category chips. The search and the
// filter live as long as the page; a card opens its guide through the router.
class HelpGuidesScreen : public AppPageScaffold {
    Q_OBJECT
public:
    explicit HelpGuidesScreen(Router& router, UrlLauncher launcher = {}, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    // "All", then one chip per category in display order.
    [[nodiscard]] const std::vector<Chip*>& chips() const { return m_chips; }
    [[nodiscard]] std::optional<app::GuideCategory> category() const { return m_category; }
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] std::vector<GuideCard*> guideCards() const;
    [[nodiscard]] std::vector<GuideCategoryHeader*> groupHeaders() const;
    // Shown when nothing matches.
    [[nodiscard]] QLabel* noMatchLabel() const { return m_noMatch; }
    // 2 at a wide width, else 1.
    [[nodiscard]] int columns() const { return m_columns; }

    // The chip tap: a category, or none for "All"; a second tap on the
    // selected category returns to "All".
    void tapCategory(std::optional<app::GuideCategory> category);

private:
    void buildUi();
    void rebuildResults();
    void syncChips();

    Router& m_router;
    UrlLauncher m_launcher;
    QString m_query;
    std::optional<app::GuideCategory> m_category;
    int m_columns = 1;

    QLineEdit* m_search = nullptr;
    std::vector<Chip*> m_chips;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    QLabel* m_noMatch = nullptr;
};

} // namespace velari::screens
