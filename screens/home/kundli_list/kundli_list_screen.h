#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/navigation/screen_services.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ActionCard;
class EmptyState;
class KundliListModel;
class KundliListView;
class Router;
class SavedKundlisGate;
class SectionHeader;

// "1 saved chart", "0 saved charts", "12 saved charts".
// "12 saved charts"; with the number a filter shows, "12 of 10,001 saved charts".
[[nodiscard]] QString savedChartsText(
    std::size_t count, std::optional<std::size_t> shown = std::nullopt);
// The search text as the filter uses it: trimmed and in lower case.
[[nodiscard]] QString searchQueryOf(const QString& text);
// True for an empty query, or when the name, place or notes, lower-cased,
// contain it. Dates, coordinates and ids are not searched.
[[nodiscard]] bool profileMatchesQuery(const app::KundliProfile& profile, const QString& query);

// The "Kundli" tab: every saved kundli as a row of a list that paints only
// the rows in sight, filtered by the search text, each with its actions. A
// save or delete changes one row; a load, an import or a new order or clock
// setting replaces them.
class KundliListScreen : public QWidget {
    Q_OBJECT
public:
    explicit KundliListScreen(const ScreenServices& services, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] bool isSearchShown() const;
    [[nodiscard]] KundliListModel* model() const { return m_model; }
    [[nodiscard]] KundliListView* listView() const { return m_list; }
    [[nodiscard]] int columnCount() const { return m_columns; }
    [[nodiscard]] QPushButton* floatingCreateButton() const { return m_fab; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] ActionCard* contentCard() const { return m_content; }
    [[nodiscard]] QWidget* emptyState() const; // nullptr while rows show
    // The saved kundlis' loading state, or their failed read with "Retry",
    // until they arrive; then nullptr.
    [[nodiscard]] QWidget* loadingState() const;
    [[nodiscard]] SavedKundlisGate* kundlisGate() const { return m_gate; }
    // The notice of a store recovered at start-up, nullptr when there was none.

    // The whole menu of a shown row (right click, long press, menu key) and
    // the short one of its overflow mark.
    [[nodiscard]] std::vector<ActionMenuItem> rowActions(int row);
    [[nodiscard]] std::vector<ActionMenuItem> overflowActions(int row);
    // Opens the chart of a shown row, as a click on it does.
    void openRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUi();
    void followController();
    // whenLong: a long list's rows are made off the window's thread.
    enum class RowsOffThread { never, whenLong };
    void resetRows(RowsOffThread offThread = RowsOffThread::never);
    void showRowsOrEmpty();
    // "No matches" when some are saved, else "No saved kundlis".
    QWidget* emptyPage(bool anySaved);
    void relayout();
    void placeFloatingButton();
    void openNewKundli();

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    SectionHeader* m_header = nullptr;
    QWidget* m_searchCard = nullptr;
    QLineEdit* m_search = nullptr;
    ActionCard* m_content = nullptr;
    SavedKundlisGate* m_gate = nullptr;
    QStackedWidget* m_stack = nullptr;
    KundliListModel* m_model = nullptr;
    KundliListView* m_list = nullptr;
    EmptyState* m_noKundlis = nullptr;
    EmptyState* m_noMatches = nullptr;
    QWidget* m_noKundlisPage = nullptr;
    QWidget* m_noMatchesPage = nullptr;
    int m_columns = 1;
    // A new order's rows are on their way: they start at the top.
    bool m_topOnArrival = false;
    QPushButton* m_fab = nullptr;
};

} // namespace velari::screens
