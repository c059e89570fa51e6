#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/calculators/calculator_catalogue.h"
#include "screens/kit/blocks/page_scaffold.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velari::screens {

class Chip;
class Router;

inline constexpr const char* NoCalculatorMatchText = "No calculators match your search.";

// The catalogue entries, in catalogue order, of the category (none: all)
// whose lower-cased title or subtitle contains the query. The query is used
// as given: the hub trims and lower-cases the field's text first.
[[nodiscard]] std::vector<const engine::CalculatorEntry*> filteredCalculators(
    const QString& query, std::optional<engine::CalculatorCategory> category);

// One calculator's tile: its icon on a tint of the category colour, title
// over subtitle, the input badge over a chevron. The whole tile opens it; its
// menu offers "Open" and "Copy title".
class CalculatorTile : public QWidget {
    Q_OBJECT
public:
    CalculatorTile(const engine::CalculatorEntry& entry, std::function<void()> onOpen,
        QWidget* parent = nullptr);
    [[nodiscard]] const engine::CalculatorEntry& entry() const { return m_entry; }
    void open();
    [[nodiscard]] class AppCard* card() const { return m_card; }

private:
    class AppCard* m_card;
    const engine::CalculatorEntry& m_entry;
    std::function<void()> m_onOpen;
};

// The calculators hub: a search field, category chips and the fourteen
// calculators grouped by category (three columns on wide windows). It hands
// the kundli it was given on to the page it opens.
class CalculatorsHubScreen : public AppPageScaffold {
    Q_OBJECT
public:
    CalculatorsHubScreen(
        Router& router, std::optional<app::KundliProfile> profile, QWidget* parent = nullptr);

    void setQuery(const QString& text); // as typing it into the search field
    // As tapping a chip: none is "All"; the selected category again clears it.
    void tapCategory(std::optional<engine::CalculatorCategory> category);
    void openCalculator(const engine::CalculatorEntry& entry);

    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] std::optional<engine::CalculatorCategory> category() const { return m_category; }
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] const std::vector<CalculatorTile*>& tiles() const { return m_tiles; }
    // The group headings as shown: label and "(count)".
    [[nodiscard]] QStringList groupHeadings() const;
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] Chip* chip(int index) const; // 0 "All", then the categories
    // The columns of the tile grid of the first group (1 or 3).
    [[nodiscard]] int gridColumns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    Router& m_router;
    std::optional<app::KundliProfile> m_profile;
    QString m_query;
    std::optional<engine::CalculatorCategory> m_category;
    QLineEdit* m_search = nullptr;
    std::vector<Chip*> m_chips;
    QWidget* m_groups = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    QLabel* m_empty = nullptr;
    std::vector<CalculatorTile*> m_tiles;
    std::vector<QLabel*> m_headings;
    int m_columns = 1;
};

} // namespace velari::screens
