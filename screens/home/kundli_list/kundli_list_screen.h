#pragma once

#include "app/profile/kundli_profile.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ActionCard;
class KundliListRow;
class Router;
class SectionHeader;

// "1 saved chart", "0 saved charts", "12 saved charts".
[[nodiscard]] QString savedChartsText(std::size_t count);
// The search text as the filter uses it: trimmed and in lower case.
[[nodiscard]] QString searchQueryOf(const QString& text);
// True for an empty query, or when the name, place or notes, lower-cased,
// contain it. Dates, coordinates and ids are not searched.
[[nodiscard]] bool profileMatchesQuery(const app::KundliProfile& profile, const QString& query);

// The "Kundli" tab: every saved kundli as a row, filtered by the search text,
// each with its actions. Follows the controller's profiles at once.
class KundliListScreen : public QWidget {
    Q_OBJECT
public:
    KundliListScreen(app::AppController& controller, Router& router, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] bool isSearchShown() const;
    [[nodiscard]] std::vector<KundliListRow*> rows() const;
    [[nodiscard]] int columnCount() const { return m_columns; }
    [[nodiscard]] QPushButton* floatingCreateButton() const { return m_fab; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] ActionCard* contentCard() const { return m_content; }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; } // nullptr while rows show
    // The notice of a store recovered at start-up, nullptr when there was none.
    [[nodiscard]] QWidget* recoveryBanner() const { return m_recoveryBanner; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void scheduleRefresh();
    void refresh();
    void relayoutRows();
    void updateRowHeights();
    void placeFloatingButton();
    void openNewKundli();

    app::AppController& m_controller;
    Router& m_router;
    QString m_query;
    bool m_refreshPending = false;
    SectionHeader* m_header = nullptr;
    QWidget* m_searchCard = nullptr;
    QWidget* m_recoveryBanner = nullptr;
    QLineEdit* m_search = nullptr;
    ActionCard* m_content = nullptr;
    QWidget* m_rowsHost = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<KundliListRow*> m_rows;
    QWidget* m_empty = nullptr;
    int m_columns = 1;
    QPushButton* m_fab = nullptr;
};

} // namespace velari::screens
