/*
 * Connects the dasha browser's widgets to DashaBrowserState. A click, key, menu action or timer
 * first changes the state; rebuild then reads the state and refreshes the widgets, and focusRow
 * places the keyboard in the new list. Widgets never change each other directly, so a new action
 * should follow the same order. Navigation steps run inside guarded, which logs an exception. Each
 * rebuild ends by arming a timer for the next change of the running chain, and that timer calls
 * rebuild again, which keeps the view current while it is open.
 */
#include "screens/chart/dasha/dasha_period_browser.h"

#include "app/clock/clock.h"
#include "app/format/formatting.h"
#include "app/theme/text_styles.h"
#include "screens/chart/dasha/dasha_browser_parts.h"
#include "screens/chart/dasha/dasha_csv_exporter.h"
#include "screens/chart/dasha/dasha_life_timeline.h"
#include "screens/chart/dasha/dasha_period_list.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/layout/page_scroll.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace velari::screens {

namespace {

    using engine::DashaLevel;
    using engine::DashaPeriod;

    // Icons of the five levels: the sun of the great period down to the grain
    // of the breath-long one.
    Icon levelIcon(DashaLevel level)
    {
        switch (level) {
        case DashaLevel::maha:
            return Icon { 0xE430 }; // wb_sunny
        case DashaLevel::antar:
            return Icon { 0xE53B }; // layers
        case DashaLevel::pratyantar:
            return Icon { 0xE3E3 }; // filter_vintage
        case DashaLevel::sookshma:
            return Icon { 0xE3B4 }; // center_focus_strong
        case DashaLevel::praana:
            return Icon { 0xE3EA }; // grain
        }
        // Reached only by a value outside the five levels; the switch has no default, so a
        // compiler can warn about a level left out.
        return Icons::schedule;
    }

    QLabel* styledLabel(double size, int weight, QRgb color, QWidget* parent)
    {
        auto* label = new QLabel(parent);
        // QLabel otherwise guesses the format and could read a text with tags in it as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setFont(app::fontOf(app::bodyTextStyle(std::nullopt, size, weight), label->font()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
        label->setPalette(palette);
        return label;
    }

    bool isBackKey(const QKeyEvent& event)
    {
        // Escape, the platform's Back key, and Alt with the left arrow. keyPressEvent and
        // eventFilter share this test, so the keys are the same whether or not the list has the
        // focus.
        return event.key() == Qt::Key_Escape || event.key() == Qt::Key_Back
            || (event.key() == Qt::Key_Left && event.modifiers().testFlag(Qt::AltModifier));
    }

} // namespace

engine::CivilDateTime DashaPeriodBrowser::now() const
{
    // Each call reads the clock again and may give a later time. A method that needs one instant
    // throughout takes it once and passes it on.
    return m_wallClock(m_clock.now());
}

// The state is initialised with the member m_wallClock, as the parameter has been moved from by
// then. Members are initialised in the order they are declared, so m_wallClock must stay declared
// before m_state.
DashaPeriodBrowser::DashaPeriodBrowser(DashaBrowserInput input, const app::Clock& clock,
    WallClock wallClock, QWidget* parent, const app::JyotishService* service)
    : QWidget(parent)
    , m_clock(clock)
    , m_service(service)
    , m_wallClock(std::move(wallClock))
    , m_state(std::move(input), m_wallClock(clock.now()))
{
    buildUi();
    // Needs the widgets and the timer that buildUi creates, so it must come second.
    rebuild(false);
}

void DashaPeriodBrowser::buildUi()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_balance = styledLabel(14, QFont::Medium, 0xFF7B1E1E, this);
    // Filled once and not touched by rebuild, because the balance does not change after
    // construction.
    if (const auto& balance = m_state.input().balance)
        m_balance->setText(
            QString::fromStdString("Balance at birth · " + engine::balanceText(*balance)));
    m_balance->setVisible(m_state.input().balance.has_value());
    // Every system's view offers its export in sight, beside the balance at
    // birth where the system has one.
    m_export = new QPushButton("Export dasha CSV", this);
    m_export->setProperty("variant", QStringLiteral("text"));
    connect(m_export, &QPushButton::clicked, this, [this] { exportDashaCsv(); });
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_balance, 1);
    top->addWidget(m_export, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(top);

    m_runningCard = new RunningDashaCard(this);
    connect(m_runningCard, &RunningDashaCard::goDeeperRequested, this, [this] { goDeeper(); });
    column->addWidget(m_runningCard);

    m_breadcrumb = new DashaBreadcrumb(this);
    connect(m_breadcrumb, &DashaBreadcrumb::depthRequested, this,
        [this](int depth) { jumpToDepth(depth); });
    column->addWidget(m_breadcrumb);

    m_timeline = new DashaLifeTimeline(this);
    connect(m_timeline, &DashaLifeTimeline::periodTapped, this,
        [this](const DashaPeriod& period) { drillInto(period); });
    connect(m_timeline, &DashaLifeTimeline::periodMenuRequested, this,
        [this](const DashaPeriod& period, const QPoint& at) { showPeriodMenu(period, at); });
    column->addWidget(m_timeline);

    // The level header.
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    m_back = new QPushButton(toQIcon(Icons::arrowBack, QColor(0xFFE65100)), "Back one level", this);
    m_back->setProperty("variant", QStringLiteral("text"));
    connect(m_back, &QPushButton::clicked, this, [this] { backOneLevel(); });
    auto* backRow = new QHBoxLayout;
    backRow->addWidget(m_back);
    backRow->addStretch(1);
    header->addLayout(backRow);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    m_levelIcon = new QLabel(this);
    m_levelIcon->setFixedSize(40, 40);
    m_levelIcon->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_levelIcon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_levelTitle = styledLabel(17, QFont::DemiBold, 0xFFE65100, this);
    m_levelLine = styledLabel(13, QFont::Normal, 0xFF5C5C6F, this);
    titles->addWidget(m_levelTitle);
    titles->addWidget(m_levelLine);
    titleRow->addLayout(titles, 1);
    header->addLayout(titleRow);
    column->addLayout(header);

    m_parentCard = new AppCard(QMargins(14, 10, 14, 10), this);
    m_parentText = styledLabel(13, QFont::Medium, 0xFF1A1A2E, m_parentCard);
    m_parentText->setWordWrap(true);
    m_parentCard->body()->addWidget(m_parentText);
    column->addWidget(m_parentCard);

    m_list = new DashaPeriodListView(this);
    connect(m_list, &DashaPeriodListView::rowActivated, this, [this](int row) {
        // A copy, so the period outlives the rows that drillInto replaces.
        const DashaPeriod period = m_list->periodModel()->rowAt(row).period;
        drillInto(period);
    });
    connect(
        m_list, &DashaPeriodListView::rowMenuRequested, this, [this](int row, const QPoint& at) {
            showPeriodMenu(m_list->periodModel()->rowAt(row).period, at);
        });
    column->addWidget(m_list);
    // The list takes keys and clicks itself; the back action is the browser's.
    // Inside a page, Back goes up one level before it leaves the page.
    addBackStep(this, [this] {
        if (m_state.path().empty()) return false;
        backOneLevel();
        return true;
    });
    // Keys arrive at the list itself but mouse events at its viewport, so both need the filter for
    // Back to work over the rows.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_empty = styledLabel(14, QFont::Normal, 0xFF5C5C6F, this);
    m_empty->setText("No dasha periods for this chart.");
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);
    column->addStretch(1);

    m_timer = new QTimer(this);
    // One shot per arming: each rebuild works out the next wait anew.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { refreshRunning(); });
}

// These steps run from slots and event handlers, and an exception must not pass through Qt's event
// loop. Each caller puts the state change first in its step, so a throw there skips the rebuild.
void DashaPeriodBrowser::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        // A division of a period cannot fail for periods the engine made; if
        // it ever does, the view stays as it was.
        qWarning("dasha browser: %s", error.what());
    }
}

void DashaPeriodBrowser::drillInto(const DashaPeriod& period)
{
    guarded([&] {
        // False for a praana, which has nothing below it; the view then stays untouched.
        if (!m_state.drillInto(period)) return;
        rebuild(true);
        focusRow(std::nullopt);
    });
}

void DashaPeriodBrowser::backOneLevel()
{
    guarded([&] {
        // Read before the path shrinks: this period is a row of the list that comes back, and
        // focus returns to it. Going back from maha A, antar B shows A's antars with B focused.
        const std::optional<DashaPeriod> left = m_state.parent();
        if (!m_state.backOneLevel()) return;
        rebuild(true);
        focusRow(left);
    });
}

void DashaPeriodBrowser::jumpToDepth(int n)
{
    guarded([&] {
        // A copy, because the entry to focus is one that jumpToDepth cuts off.
        const std::vector<DashaPeriod> path = m_state.path();
        m_state.jumpToDepth(n);
        rebuild(true);
        const auto depth = static_cast<std::size_t>(std::max(n, 0));
        // With a path of three, n = 1 shows the sub-periods of path[0], and path[1] is the row
        // just left. At n = 3 nothing was cut, so the first row is taken.
        focusRow(depth < path.size() ? std::optional(path[depth]) : std::nullopt);
    });
}

void DashaPeriodBrowser::goDeeper()
{
    guarded([&] {
        if (!m_state.goDeeper(now())) return;
        rebuild(true);
        // The state left the deepest running period out of the path, so it is normally a row of
        // this list and receives the focus.
        focusRow(m_state.focusPeriod(now()));
    });
}

void DashaPeriodBrowser::focusRow(const std::optional<DashaPeriod>& period, bool reveal)
{
    // The control that was used (a row, a crumb, the card) is gone or out of
    // place after the switch: the keyboard goes on from a row of the new
    // level, the period just left when it is listed, else the first.
    const std::vector<DashaRowData>& rows = m_list->periodModel()->rows();
    // isVisibleTo asks whether the list would show once the browser does, so focus can be prepared
    // before the page appears. A list hidden for want of mahas is passed over.
    if (rows.empty() || !m_list->isVisibleTo(this)) return;
    int row = 0;
    if (period) {
        const auto found = std::find_if(
            rows.begin(), rows.end(), [&](const DashaRowData& r) { return r.period == *period; });
        if (found != rows.end()) row = static_cast<int>(found - rows.begin());
    }
    const QModelIndex index = m_list->periodModel()->index(row, 0);
    if (reveal) {
        // Setting the index that is already current brings no change and so no scrolling, hence
        // the explicit reveal.
        if (m_list->currentIndex() == index)
            m_list->revealCurrentRow();
        else
            m_list->setCurrentIndex(index);
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_list->setCurrentRowInPlace(row);
    // The window scrolls every control taking the focus into view; a page
    // just opened stays at its top, where its title is.
    QScrollBar* page = nullptr;
    if (QScrollArea* area = enclosingPageScroll(this)) page = area->verticalScrollBar();
    // Read before the focus moves and restored after it, as setFocus is what scrolls the page.
    const int stood = page != nullptr ? page->value() : 0;
    m_list->setFocus(Qt::OtherFocusReason);
    if (page != nullptr) page->setValue(stood);
}

void DashaPeriodBrowser::focusFirstRow()
{
    focusRow(std::nullopt, false);
}

bool DashaPeriodBrowser::openRunningMaha()
{
    bool opened = false;
    guarded([&] {
        const engine::CivilDateTime now = this->now();
        // Time may have passed since the last rebuild, and the maha to open must be the one
        // running at this instant.
        if (m_state.runningIsStale(now)) m_state.recomputeRunning(now);
        if (m_state.running().empty()) return;
        const DashaPeriod maha = m_state.running().front();
        // Empties the path first, so the running maha becomes its only entry whatever was open
        // before.
        m_state.jumpToDepth(0);
        opened = m_state.drillInto(maha);
        rebuild(false);
    });
    return opened;
}

void DashaPeriodBrowser::focusRunningRow()
{
    focusRow(m_state.focusPeriod(now()));
    const QModelIndex current = m_list->currentIndex();
    QScrollArea* area = enclosingPageScroll(this);
    // Without a current row there is nothing to place, and outside a scrolling page there is
    // nothing to scroll.
    if (!current.isValid() || area == nullptr) return;
    const QRect row = m_list->visualRect(current);
    // Landed on from elsewhere: the level's heading (whose sub-periods
    // these are) stands at the top with the row below it when both fit;
    // else the row stands mid-page, between the periods before and after it.
    constexpr int Margin = 12;
    // The back button is the top of the heading, but it is hidden at the maha level, where the
    // level icon is the topmost part.
    const QWidget* heading = m_back->isVisible() ? static_cast<QWidget*>(m_back) : m_levelIcon;
    const int headingTop = heading->mapTo(area->widget(), QPoint(0, 0)).y() - Margin;
    const int rowBottom = m_list->viewport()->mapTo(area->widget(), row.bottomLeft()).y() + Margin;
    // Both positions are in the coordinates of the page's content. With a heading at 300 and a row
    // ending at 700, the 400 pixels fit a viewport of 600, and the page scrolls to 300.
    if (rowBottom - headingTop <= area->viewport()->height()) {
        area->verticalScrollBar()->setValue(headingTop);
        return;
    }
    // Asks for equal space on both sides: a 48-pixel row in a 600-pixel viewport gets (600 - 48) /
    // 2 = 276. A row taller than the viewport gets 0 instead of a negative margin.
    revealInPage(
        m_list->viewport(), row, std::max(0, (area->viewport()->height() - row.height()) / 2));
}

void DashaPeriodBrowser::refreshRunning()
{
    guarded([&] {
        // Changes the running chain but not the path, so a user reading some other level stays
        // there when the timer fires.
        m_state.recomputeRunning(now());
        rebuild(false);
    });
}

std::vector<ActionMenuItem> DashaPeriodBrowser::periodActions(const DashaPeriod& period)
{
    std::vector<ActionMenuItem> items;
    if (levelBelow(period.level)) {
        // The action holds its own copy of the period, since it runs after this method has
        // returned.
        items.push_back(
            { "Drill deeper", Icons::chevronRight, [this, period] { drillInto(period); } });
    }
    items.push_back({ "Copy period dates", Icons::copy, [this, period] {
                         copyToClipboard(this,
                             QString::fromStdString(
                                 periodDatesCopyText(period, m_state.input().use24HourTime)));
                     } });
    items.push_back({ "Export dasha CSV", Icons::fileDownload, [this] { exportDashaCsv(); } });
    return items;
}

void DashaPeriodBrowser::exportDashaCsv()
{
    // A copy to compare with afterwards: running() returns a reference to the chain that the
    // export overwrites.
    const std::vector<DashaPeriod> shownRunning = m_state.running();
    runExportStep(this, m_service, QStringLiteral("Export failed: "), [this] {
        // One instant serves both the running chain and the day in the file name, so they cannot
        // fall on different sides of midnight.
        const engine::CivilDateTime today = now();
        const reports::DashaCsvInput csv = m_state.exportBrowserCsv(today);
        DashaCsvExporter(m_clock).exportDashaCsv(csv, today.date(), this);
    });
    // The export computed the running chain afresh; the card follows a change.
    if (m_state.running() != shownRunning) guarded([&] { rebuild(false); });
}

void DashaPeriodBrowser::showPeriodMenu(const DashaPeriod& period, const QPoint& globalPos)
{
    showActionMenu(this, globalPos, periodActions(period));
}

void DashaPeriodBrowser::rebuild(bool animate)
{
    const engine::CivilDateTime now = this->now();
    // Must come before anything below reads the chain: the card, the focus period, the rows and
    // the timer all have to agree on it.
    if (m_state.runningIsStale(now)) m_state.recomputeRunning(now);
    const std::vector<DashaPeriod>& running = m_state.running();

    m_runningCard->setVisible(!running.empty());
    // The card and the crumbs are rebuilt only when what they show changed.
    if (running != m_shownRunning) {
        m_runningCard->setChain(running,
            runningSystemLines(m_state.input().system, running, m_state.input().locale),
            m_state.input().use24HourTime, m_state.input().locale);
        m_shownRunning = running;
    }

    const std::vector<DashaPeriod>& path = m_state.path();
    m_breadcrumb->setVisible(!path.empty());
    // On the first rebuild the path and the remembered path are both empty and so equal; the test
    // for missing crumbs is what gets them built.
    if (path != m_shownPath || m_breadcrumb->crumbs().empty()) {
        m_breadcrumb->setPath(path, m_state.input().locale);
        m_shownPath = path;
    }

    const std::vector<DashaPeriod> shown = m_state.shownPeriods();
    const std::optional<DashaPeriod> focus = m_state.focusPeriod(now);
    // A single period would fill the whole bar and show no proportion, so the timeline needs at
    // least two.
    m_timeline->setVisible(shown.size() >= 2);
    // The two setters only store their values. setData comes last because it is the call that lays
    // out and repaints.
    m_timeline->setUse24HourTime(m_state.input().use24HourTime);
    m_timeline->setLocale(m_state.input().locale);
    m_timeline->setData(shown, focus, now);

    const DashaLevel level = m_state.shownLevel();
    const DashaLevelStyle style = dashaLevelStyle(level);
    // At the maha list there is no level to return to.
    m_back->setVisible(!path.empty());
    m_levelIcon->setPixmap(
        toQIcon(levelIcon(level), QColor::fromRgba(style.accent)).pixmap(24, 24));
    m_levelIcon->setStyleSheet(QString("QLabel { background: %1; border-radius: 12px; }")
                                   .arg(QColor::fromRgba(style.tint).name()));
    m_levelTitle->setText(QString::fromStdString(dashaLevelName(level) + " Dasha"));
    QPalette palette = m_levelTitle->palette();
    // The 17-pixel title in the small-text shade of the level's colour.
    palette.setColor(QPalette::WindowText, smallTextShade(QColor::fromRgba(style.accent)));
    m_levelTitle->setPalette(palette);
    // Praana rows open nothing deeper: the last level offers no click.
    const int number = dashaLevelNumber(level);
    m_levelLine->setText(number < 5
            ? QString("Level %1 of 5 · click a row to go deeper").arg(number)
            : QString("Level 5 of 5"));

    const std::optional<DashaPeriod> parent = m_state.parent();
    m_parentCard->setVisible(parent.has_value());
    if (parent) {
        m_parentText->setText(QString::fromStdString("Inside "
            + engine::dashaLordName(parent->lord, m_state.input().locale) + " "
            + dashaLevelName(parent->level) + " · "
            + dashaMomentText(parent->start, parent->level, m_state.input().use24HourTime) + " – "
            + dashaMomentText(parent->end, parent->level, m_state.input().use24HourTime)));
    }

    // An empty maha list is the only case with the message; the list and the message are never
    // shown together.
    const bool noMahas = m_state.input().mahas.empty();
    m_empty->setVisible(noMahas);
    m_list->setVisible(!noMahas);
    // The rows are marked against the same chain and instant as the card and the timeline above.
    m_list->showRows(dashaRows(shown, running, now, m_state.input().birthDateTime,
                         m_state.input().use24HourTime, m_state.input().locale),
        animate);
    armTimer(now);
}

void DashaPeriodBrowser::armTimer(const engine::CivilDateTime& now)
{
    // Drops the wait of the previous chain, which would otherwise still fire when no chain is
    // running now.
    m_timer->stop();
    const std::optional<engine::CivilDateTime> change = m_state.nextRunningChange();
    if (!change) return;
    // A timer waits at most a day; a longer wait rearms when it fires.
    constexpr std::int64_t Day = 86'400'000;
    // A change 90 minutes ahead waits 5,400,000 ms. One three days ahead waits a day, fires, and
    // is armed again through refreshRunning and rebuild. One already past gives 0 instead of a
    // negative wait.
    const std::int64_t wait = std::clamp<std::int64_t>(millisBetween(now, *change), 0, Day);
    // The extra millisecond puts the timeout just past the end of the period. The one-day limit
    // keeps the sum at 86,400,001, well within an int.
    m_timer->start(static_cast<int>(wait) + 1);
}

void DashaPeriodBrowser::keyPressEvent(QKeyEvent* event)
{
    // With an empty path the key goes to the base class and on to the page, which can then use it
    // to leave.
    if (isBackKey(*event) && !m_state.path().empty()) {
        backOneLevel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DashaPeriodBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // At the maha list nothing is intercepted, so Escape and the Back button keep the meaning they
    // have outside the browser.
    if (m_state.path().empty()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && isBackKey(*static_cast<QKeyEvent*>(event))) {
        backOneLevel();
        // Returning true ends the event here; otherwise the list would handle the same key after
        // the rows had changed.
        return true;
    }
    // Acts on the release, as mouseReleaseEvent does, so one press of the button goes up one
    // level.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        backOneLevel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DashaPeriodBrowser::mouseReleaseEvent(QMouseEvent* event)
{
    // Covers the parts around the list: child widgets that ignore the release pass it up to here,
    // while the list's own releases are taken by eventFilter.
    if (event->button() == Qt::BackButton && !m_state.path().empty()) {
        backOneLevel();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace velari::screens

#include "moc_dasha_period_browser.cpp"
