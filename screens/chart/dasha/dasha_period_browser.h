#pragma once

#include "screens/chart/dasha/dasha_browser_state.h"
#include "screens/kit/actions/action_menu.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace velari::app {
class Clock;
class JyotishService;
}

namespace velari::screens {

class AppCard;
class DashaBreadcrumb;
class DashaLifeTimeline;
class DashaPeriodListView;
class RunningDashaCard;

// The periods of one dasha system of one chart, walked from Maha down to
// Praana: the balance at birth, the chain running now, the breadcrumb, the
// life timeline, the level header and the period rows. Sub-periods are
// computed when a period is opened and kept for the life of the view. The
// running chain is recomputed when its earliest period ends (a timer) and on
// any rebuild that finds now outside it, so the card and the rows' "Now" tags
// always agree. Esc, Alt+Left and the mouse's back button go up one level
// while the path is not empty. After each step down or up the keyboard focus
// stands on a row of the level shown, so the next key goes on from there.
class DashaPeriodBrowser : public QWidget {
    Q_OBJECT
public:
    // Now is the clock's instant read on the kundli's wall clock, where the
    // dasha periods lie. The engine service gives a failed export its user's text.
    using WallClock = std::function<engine::CivilDateTime(engine::Instant)>;
    DashaPeriodBrowser(DashaBrowserInput input, const app::Clock& clock, WallClock wallClock,
        QWidget* parent = nullptr, const app::JyotishService* service = nullptr);

    [[nodiscard]] DashaBrowserState& state() { return m_state; }
    // Now on the kundli's wall clock.
    [[nodiscard]] engine::CivilDateTime now() const;

    void drillInto(const engine::DashaPeriod& period);
    void backOneLevel();
    void jumpToDepth(int n);
    void goDeeper();
    // "Drill deeper" (when a level lies below), "Copy period dates", "Export
    // dasha CSV".
    [[nodiscard]] std::vector<ActionMenuItem> periodActions(const engine::DashaPeriod& period);
    // Recomputes the running chain for now and rearms the timer (the
    // timer's slot).
    void refreshRunning();
    // Shares the periods opened so far as a CSV file ("Export failed: " and
    // the reason on failure).
    void exportDashaCsv();
    // Puts the keyboard focus on the first row of the level shown, leaving
    // the page where it stands: a page just opened keeps its title in sight.
    void focusFirstRow();
    // Shows the running Mahadasha's sub-periods at once (no switch played);
    // false, and nothing changed, when no maha runs now.
    bool openRunningMaha();
    // Puts the keyboard focus on the running period of the level shown (else
    // the first row) and scrolls the page to show the level's heading above
    // it, or, when both do not fit, to bring the row to the middle.
    void focusRunningRow();

    [[nodiscard]] QLabel* balanceLabel() const { return m_balance; }
    // In the balance line's place when the system has no balance.
    [[nodiscard]] QPushButton* exportButton() const { return m_export; }
    [[nodiscard]] RunningDashaCard* runningCard() const { return m_runningCard; }
    [[nodiscard]] DashaBreadcrumb* breadcrumb() const { return m_breadcrumb; }
    [[nodiscard]] DashaLifeTimeline* timeline() const { return m_timeline; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    [[nodiscard]] QLabel* levelTitle() const { return m_levelTitle; }
    [[nodiscard]] QLabel* levelLine() const { return m_levelLine; }
    [[nodiscard]] QLabel* parentLabel() const { return m_parentText; }
    [[nodiscard]] DashaPeriodListView* periodList() const { return m_list; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QTimer* runningTimer() const { return m_timer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildUi();
    // Updates every part from the state; animate replays the list switch.
    void rebuild(bool animate);
    void armTimer(const engine::CivilDateTime& now);
    void showPeriodMenu(const engine::DashaPeriod& period, const QPoint& globalPos);
    // Focuses the row of period when the level shown lists it, else the
    // first; reveal scrolls the page to it.
    void focusRow(const std::optional<engine::DashaPeriod>& period, bool reveal = true);
    // Runs a step, keeping any failure out of the event loop.
    void guarded(const std::function<void()>& step);

    const app::Clock& m_clock;
    const app::JyotishService* m_service;
    WallClock m_wallClock;
    DashaBrowserState m_state;

    QLabel* m_balance = nullptr;
    QPushButton* m_export = nullptr;
    RunningDashaCard* m_runningCard = nullptr;
    DashaBreadcrumb* m_breadcrumb = nullptr;
    DashaLifeTimeline* m_timeline = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_levelIcon = nullptr;
    QLabel* m_levelTitle = nullptr;
    QLabel* m_levelLine = nullptr;
    AppCard* m_parentCard = nullptr;
    QLabel* m_parentText = nullptr;
    DashaPeriodListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QTimer* m_timer = nullptr;
    // What the card, the crumbs and the header show now.
    std::vector<engine::DashaPeriod> m_shownRunning;
    std::vector<engine::DashaPeriod> m_shownPath;
    std::optional<engine::DashaLevel> m_shownLevel;
};

} // namespace velari::screens
