// The widgets of the panchang screen: the page, the "Today" column, the
// calendar tabs, and how they follow the screen's state.

#include "screens/tools/panchang/panchang_screen.h"

#include "app/controller/app_controller.h"
#include "app/theme/app_colors.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/state/view_state_stack.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/panchang/calendar_range_lists.h"
#include "screens/tools/panchang/panchang_date_dialog.h"
#include "screens/tools/panchang/panchang_day_cards.h"
#include "screens/tools/panchang/panchang_day_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace velari::screens {

namespace {

    constexpr Icon PanchangIcon { 0xE430 };
    constexpr int CardGap = 16;

    // Creating the layout with its owner installs it there, so the owner must not have a layout
    // yet. The owner then also deletes it.
    QVBoxLayout* plainColumn(QWidget* owner, int spacing)
    {
        auto* column = new QVBoxLayout(owner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
        return column;
    }

    // A stacked page sized by its current page alone, not by the tallest.
    void showOnly(QStackedWidget* stack, int index)
    {
        // A page with an Ignored policy counts as zero in the stack's size hint, so a tall hidden
        // page leaves no blank space below a short one. The policies are set again on each call
        // because the page that was current has to give up its size.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setSizePolicy(
                QSizePolicy::Preferred, i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        stack->setCurrentIndex(index);
        stack->updateGeometry();
    }

} // namespace

// Needs m_selectedDate to be set already, since the day navigator is made with it. m_tabPages gets
// just the "Today" page at index 0 here; ensureCalendarPage adds the calendars behind it later,
// and refreshView relies on that order.
void PanchangScreen::buildUi()
{
    auto* outer = plainColumn(this, 0);

    // The page's frame is put together empty, then filled: a widget moved to
    // another parent is styled again with all it holds.
    auto* content = new QWidget;
    auto* column = plainColumn(content, 12);
    column->setContentsMargins(pagePadding(1000.0));
    auto* body = new ScrollableBody(new MaxWidthBox(content), this);
    m_menuCard = new ActionCard({}, body, this);
    outer->addWidget(m_menuCard);

    // A hidden widget takes neither height nor spacing in a box layout. Showing the bar therefore
    // moves the page down by 15 pixels: 3 of its own and the column's 12 of spacing.
    m_refreshBar = new LinearProgress(content);
    m_refreshBar->setFixedHeight(3);
    m_refreshBar->hide();
    column->addWidget(m_refreshBar);

    m_copyButton = new QToolButton(content);
    m_copyButton->setObjectName(QStringLiteral("copyPanchangButton"));
    m_copyButton->setIcon(toQIcon(Icons::copy, QColor(app::BrandColor::Maroon)));
    m_copyButton->setToolTip(QStringLiteral("Copy panchang"));
    m_copyButton->setAutoRaise(true);
    connect(m_copyButton, &QToolButton::clicked, this, [this] { copyPanchang(); });
    m_header = new SectionHeader(
        { QStringLiteral("Panchang"), QStringLiteral("Select location"), PanchangIcon,
            QColor(app::BrandColor::Saffron), m_copyButton, QString(), true, &m_router },
        content);
    column->addWidget(m_header);

    m_tabBar = new SegmentedButton({ { QStringLiteral("Today"), Icons::today, {} },
                                       { QStringLiteral("Vratas"), std::nullopt, {} },
                                       { QStringLiteral("Festivals"), std::nullopt, {} },
                                       { QStringLiteral("Transits"), std::nullopt, {} } },
        0, content);
    connect(m_tabBar, &SegmentedButton::selectionChanged, this,
        [this](int index) { selectPanchangTab(index); });
    column->addWidget(m_tabBar, 0, Qt::AlignLeft);

    m_tabPages = new QStackedWidget(content);
    m_tabPages->addWidget(buildTodayPage(m_tabPages));
    column->addWidget(m_tabPages);
    column->addStretch(1);

    // The desktop's pull to refresh.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 fires while the focus is on this screen or a widget inside it, so other screens in the
    // same window can use the key for themselves.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { loadPanchangDay(); });

    // Comparing with m_twoColumns first avoids a new arrangement while the width stays on one side
    // of the breakpoint. With no day on view, arrangeCards just hides the host and returns, so a
    // placement made ahead by prepareDayCards is kept.
    new WindowWidthWatcher(this, [this] {
        const bool wanted = isWideWidth(this) && dayTimings() != nullptr;
        if (wanted != m_twoColumns) arrangeCards();
    });
}

QWidget* PanchangScreen::buildTodayPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    m_todayColumn = plainColumn(page, 12);

    m_navigator = new DayNavigator(toQDate(m_selectedDate), toQDate(today()),
        { [this] { shiftPanchangDay(-1); }, [this] { shiftPanchangDay(1); },
            [this] { pickPanchangDate(); }, [this] { goToPanchangToday(); } },
        page);
    m_todayColumn->addWidget(m_navigator);

    // A host of its own keeps the dropdown's position between the navigator and the cards.
    // rebuildPlaceDropdown can then replace the dropdown without looking up an index in the
    // column.
    auto* placeHost = new QWidget(page);
    m_placeHost = plainColumn(placeHost, 0);
    m_todayColumn->addWidget(placeHost);

    buildCards(page);
    return page;
}

// Built without a parent: the widgets get their owner when ensureCalendarPage adds the returned
// stack to m_tabPages. The pages go in as vratas, festivals, transits, and this order must match
// the tab bar, because refreshView picks the page by m_tabIndex - 1.
QWidget* PanchangScreen::buildCalendarPage()
{
    m_calendarStack = new ViewStateStack;
    m_calendarProgress = new WorkProgressBar;
    auto* loading = new QWidget;
    auto* loadingColumn = plainColumn(loading, 0);
    loadingColumn->addWidget(m_calendarProgress);
    loadingColumn->addStretch(1);
    m_calendarStack->setLoadingPage(loading);
    m_calendarStack->setEmptyPage(new QWidget);
    m_calendarStack->setRetry([this] { loadPanchangCalendars(); });

    m_calendarPages = new QStackedWidget;
    m_vrataList = new VrataRangeList;
    m_festivalList = new FestivalRangeList;
    m_calendarPages->addWidget(m_vrataList);
    m_calendarPages->addWidget(m_festivalList);

    auto* transits = new QWidget;
    auto* transitColumn = plainColumn(transits, 8);
    auto* overlayHost = new QWidget(transits);
    m_overlayHost = plainColumn(overlayHost, 0);
    transitColumn->addWidget(overlayHost);
    m_overlayLine = new QLabel(transits);
    m_overlayLine->setObjectName(QStringLiteral("overlayLagnaLine"));
    m_overlayLine->setTextFormat(Qt::PlainText);
    m_overlayLine->setStyleSheet(QStringLiteral("color: #7B1E1E; font-weight: 600;"));
    m_overlayLine->hide();
    transitColumn->addWidget(m_overlayLine);
    m_transitList = new TransitEventRangeList(transits);
    transitColumn->addWidget(m_transitList);
    transitColumn->addStretch(1);
    m_calendarPages->addWidget(transits);

    // The position in this array is the list number that moveCalendarSpan takes: 0 vratas, 1
    // festivals, 2 transits. Reordering it would make the arrows of one list move another.
    const std::array<CalendarRangeList*, 3> lists { m_vrataList, m_festivalList, m_transitList };
    for (int i = 0; i < 3; ++i) {
        CalendarRangeList* list = lists[static_cast<std::size_t>(i)];
        connect(list, &CalendarRangeList::stepRequested, this,
            [this, i](int months) { moveCalendarSpan(i, months); });
        connect(list, &CalendarRangeList::todayRequested, this,
            [this, i] { moveCalendarSpan(i, std::nullopt); });
    }
    m_calendarStack->setContentPage(m_calendarPages);
    // Nothing has been computed yet; the next refreshCalendarPage chooses the page from the state
    // of m_calendars.
    m_calendarStack->showEmpty();
    return m_calendarStack;
}

// Repeated calls return at once, so the page is added a single time and gets index 1, the one
// refreshView shows for the calendar tabs. The calls after the build catch up on earlier ones:
// without the overlay host and the lists, rebuildOverlayDropdown and updateListHeights return
// without doing anything.
void PanchangScreen::ensureCalendarPage()
{
    if (m_calendarStack) return;
    // Not before: its lists and the overlay's choice of every saved kundli
    // would hold up the day view of the first visit.
    m_tabPages->addWidget(buildCalendarPage());
    m_calendars.bindProgress(*m_calendarProgress);
    rebuildOverlayDropdown();
    updateListHeights();
}

// Replaces the dropdown as a whole, since its entries are handed over when it is made. The old one
// is hidden to leave the layout at once, but deleted later from the event loop, so that a rebuild
// reached from its own callback does not destroy it while it is still running.
void PanchangScreen::rebuildPlaceDropdown()
{
    if (m_placeDropdown) {
        m_placeDropdown->hide();
        m_placeDropdown->deleteLater();
        m_placeDropdown = nullptr;
    }
    // Without places there is no dropdown and the pointer stays null, which refreshView tests
    // before setting the value.
    if (m_places.empty()) return;
    std::vector<DropdownEntry<app::Place>> entries;
    entries.reserve(m_places.size());
    for (const auto& place : m_places)
        entries.push_back({ place, QString::fromStdString(place.name) });
    m_placeDropdown = new PlaceDropdown<app::Place>(
        QStringLiteral("Location"), std::move(entries), m_place,
        [this](const app::Place& place) { selectPanchangPlace(place); },
        m_placeHost->parentWidget());
    m_placeHost->addWidget(m_placeDropdown);
}

void PanchangScreen::rebuildOverlayDropdown()
{
    if (!m_overlayHost) return;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& profile : m_controller.profiles())
        entries.emplace_back(profile.id, profile.name);
    // Ids and names are compared in order, so a renamed, added, removed or moved kundli leads to a
    // rebuild. Other changes to the profiles just set the selection, and the dropdown the user may
    // have open is left standing.
    if (m_overlayDropdown && entries == m_overlayEntries) {
        m_overlayDropdown->setValue(m_overlayKundliId.value_or(std::string()));
        return;
    }
    m_overlayEntries = entries;
    if (m_overlayDropdown) {
        m_overlayDropdown->hide();
        m_overlayDropdown->deleteLater();
        m_overlayDropdown = nullptr;
    }
    // With no saved kundli there is nothing to choose, so even the "No natal overlay" entry is
    // left out.
    if (entries.empty()) return;
    // The empty id stands for no overlay inside the dropdown. The callback below turns it back
    // into nullopt, and the value_or calls do the reverse when the selection is written.
    std::vector<DropdownEntry<std::string>> items { { std::string(),
        QStringLiteral("No natal overlay") } };
    for (const auto& [id, name] : entries)
        items.push_back({ id, QString::fromStdString(name) });
    m_overlayDropdown = new PlaceDropdown<std::string>(
        QStringLiteral("Natal chart overlay (optional)"), std::move(items),
        m_overlayKundliId.value_or(std::string()), [this](const std::string& id) {
            selectOverlayKundli(id.empty() ? std::nullopt : std::optional<std::string>(id));
        });
    m_overlayHost->addWidget(m_overlayDropdown);
}

void PanchangScreen::buildCards(QWidget* page)
{
    m_cardsHost = new QWidget(page);
    m_cardsHost->setObjectName(QStringLiteral("panchangCards"));
    // The cards take the width they are given: the wide hints of the chip
    // rows and the sideways slot strips must not widen the page.
    m_cardsHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cardsHost->hide();
    // One grid for both layouts, so that the slot changes cells, never its
    // parent: a styled subtree moved under another parent is polished again.
    m_cardsGrid = new QGridLayout(m_cardsHost);
    m_cardsGrid->setContentsMargins(0, 0, 0, 0);
    m_cardsGrid->setHorizontalSpacing(24);
    m_cardsGrid->setVerticalSpacing(CardGap);
    m_summaryCard = new DaySummaryCard(m_cardsHost);
    m_essentialsCard = new EssentialsCard(&m_router, m_cardsHost);
    m_positionsCard = new PositionsCard(m_cardsHost);
    for (QWidget* card :
        std::initializer_list<QWidget*> { m_summaryCard, m_essentialsCard, m_positionsCard })
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_todayColumn->addWidget(m_cardsHost);
}

// Does nothing once a day is on view, whose cards are already placed and filled. The column count
// is taken from the width alone; a day arriving with its timings at the same width asks for the
// same count, and placeCards then returns without touching the grid.
void PanchangScreen::prepareDayCards()
{
    if (panchang()) return;
    m_summaryCard->prepare();
    m_positionsCard->prepare();
    if (m_slot) {
        m_slot->prepare();
        // Nothing appears yet, because the cards host is still hidden. The call clears the slot's
        // own hidden state, which leaves arrangeCards just the host to show.
        m_slot->show();
    }
    // Placed as a day with its timings places them and laid out at the
    // column's width, still hidden: the day then fills them where they are,
    // measuring its new texts alone.
    placeCards(isWideWidth(this));
    fitCardsToColumn();
    // Qt would otherwise style the hidden host and its children when they are first shown.
    // Activating the layout afterwards computes it with the styled sizes and the width set just
    // before.
    m_cardsHost->ensurePolished();
    m_cardsHost->layout()->activate();
}

// The cards are filled before arrangeCards shows them, so the host does not come up with the
// previous day's texts. Testing panchang() alone is enough for the slot, which also reads the
// timings, because a day is stored with both; keep that so if the loading changes.
void PanchangScreen::fillCards()
{
    if (!panchang()) {
        arrangeCards();
        return;
    }
    const app::PlaceClock clock = placeClock();
    m_summaryCard->setDay(*panchang(), clock);
    m_essentialsCard->setDay(*panchang(), clock,
        { { QStringLiteral("Copy panchang"), Icons::copy, [this] { copyPanchang(); }, true },
            { QStringLiteral("Go to today"), Icons::today, [this] { goToPanchangToday(); },
                !isSelectedDateToday() } });
    m_positionsCard->setDay(*panchang());
    if (m_slot)
        m_slot->setDay(
            { m_selectedDate, isSelectedDateToday(), clock, *panchang(), *dayTimings() });
    arrangeCards();
}

// m_cardsArranged makes the first call go through: m_twoColumns starts as false, so a first
// request for one column would otherwise look already done. The early return does not consider the
// slot, so one set after a placement gets its cell once the flag is cleared or the column count
// changes.
void PanchangScreen::placeCards(bool twoColumns)
{
    if (m_cardsArranged && twoColumns == m_twoColumns) return;
    m_cardsArranged = true;
    m_twoColumns = twoColumns;
    // Each card leaves its old cell before it gets a new one. removeWidget keeps the parent, so
    // the cards stay children of the host. The slot may be null here.
    for (QWidget* card : std::initializer_list<QWidget*> {
             m_summaryCard, m_essentialsCard, m_positionsCard, m_slot.data() })
        if (card != nullptr) m_cardsGrid->removeWidget(card);
    // One column: summary, essentials, the slot, positions. Two: the slot on
    // its own on the right, beside the other three.
    const int positionsRow = m_twoColumns || !m_slot ? 2 : 3;
    // With one column and a slot the rows are summary 0, essentials 1, slot 2, positions 3. In two
    // columns, or without a slot, row 2 is free and the positions card takes it.
    m_cardsGrid->addWidget(m_summaryCard, 0, 0, Qt::AlignTop);
    m_cardsGrid->addWidget(m_essentialsCard, 1, 0, Qt::AlignTop);
    m_cardsGrid->addWidget(m_positionsCard, positionsRow, 0, Qt::AlignTop);
    if (m_slot) {
        // The two-column slot spans rows 0 to 4, including the stretching row 4. A slot taller
        // than the three cards on the left thus puts its extra height below them, not between
        // them.
        if (m_twoColumns)
            m_cardsGrid->addWidget(m_slot, 0, 1, 5, 1, Qt::AlignTop);
        else
            m_cardsGrid->addWidget(m_slot, 2, 0, Qt::AlignTop);
    }
    // The rows take their cards' heights; what is left stays below them.
    for (int row = 0; row < 5; ++row)
        m_cardsGrid->setRowStretch(row, row == 4 ? 1 : 0);
    // Where the minimum widths allow, the columns share the width 3 to 2: a host 1024 wide, less
    // the gap of 24, gives 600 and 400. With one column the second has no stretch and holds
    // nothing.
    m_cardsGrid->setColumnStretch(0, m_twoColumns ? 3 : 1);
    m_cardsGrid->setColumnStretch(1, m_twoColumns ? 2 : 0);
}

void PanchangScreen::fitCardsToColumn()
{
    // Hidden cards are laid out at their own width when shown: the column's,
    // not a guess the column's own layout would undo.
    const int width = m_todayColumn->contentsRect().width();
    // Before the column's first layout its width is 0, and the host keeps the size it has.
    if (width > 0) m_cardsHost->resize(width, m_cardsHost->height());
}

// Without timings the cards go in one column at any width, as the right column would have little
// reason to stand. A child that was never shown also reports isHidden, so the explicit show/hide
// attribute is what tells a slot hidden on purpose from a new one.
void PanchangScreen::arrangeCards()
{
    if (!panchang()) {
        m_cardsHost->hide();
        return;
    }
    placeCards(isWideWidth(this) && dayTimings() != nullptr);
    // A slot never hidden shows with the cards host, laid out once with it:
    // shown first, under the hidden host, it would be laid out on its own.
    if (m_slot && m_slot->isHidden() && m_slot->testAttribute(Qt::WA_WState_ExplicitShowHide))
        m_slot->show();
    // Needed just before the host appears; while it is visible, the column's layout gives it its
    // width.
    if (m_cardsHost->isHidden()) fitCardsToColumn();
    m_cardsHost->show();
}

// Writes the present state into the widgets, but leaves the day's cards alone: fillCards does
// those. Widgets that are made late or replaced, such as the calendar page, the error card and the
// place dropdown, are tested for null first.
void PanchangScreen::refreshView()
{
    m_header->subtitleLabel()->setText(
        m_place ? QString::fromStdString(m_place->name) : QStringLiteral("Select location"));
    m_copyButton->setVisible(panchang() != nullptr);
    // After a click the bar already stands on the new tab; it is written when the tab was changed
    // from elsewhere.
    if (m_tabBar->selectedIndex() != m_tabIndex) m_tabBar->setSelectedIndex(m_tabIndex);
    // For "Festivals", m_tabIndex 2, the outer stack shows page 1 and the calendar stack page 2 -
    // 1 = 1. Until the calendar page is built, the outer stack stays on page 0.
    showOnly(m_tabPages, m_tabIndex == 0 || !m_calendarStack ? 0 : 1);
    if (m_tabIndex >= 1 && m_calendarPages) showOnly(m_calendarPages, m_tabIndex - 1);
    m_navigator->setDate(toQDate(m_selectedDate), toQDate(today()));
    if (m_placeDropdown) m_placeDropdown->setValue(m_place);

    const std::optional<QString> error = errorText();
    // The card must exist before setMessage two steps below. The cards host is not hidden here, so
    // an error over a day still held appears above that day's cards.
    if (error) ensureDayErrorCard();
    if (m_dayError) m_dayError->setVisible(error.has_value());
    if (error) m_dayError->setMessage(*error);
    m_refreshBar->setVisible(isRefreshing());
    updateLoadingOverlay();

    if (m_calendarStack) refreshCalendarPage();
    m_menuCard->setItems(menuItems());
    notify();
}

void PanchangScreen::ensureDayErrorCard()
{
    if (m_dayError) return;
    // Made on the first failure: most visits never show it, and every
    // widget of a page is styled and laid out before its first frame.
    m_dayError = new ErrorCard(
        QString(),
        [this] {
            // Decided when the button is pressed, since one card serves both failures. Without a
            // place there is no day to ask for, so the retry starts again from the defaults.
            if (m_place)
                loadPanchangDay();
            else
                loadPanchangDefaults();
        },
        m_cardsHost->parentWidget());
    m_dayError->setObjectName(QStringLiteral("panchangDayError"));
    m_dayError->hide();
    // Between the place and the cards.
    m_todayColumn->insertWidget(m_todayColumn->indexOf(m_cardsHost), m_dayError);
}

// Must not be called before the calendar page exists; refreshView checks this. The order of the
// tests is the rule: loading comes before an error and an error before content, so calendars still
// held from an earlier scan are covered during a new one and after it fails.
void PanchangScreen::refreshCalendarPage()
{
    if (calendarsLoading())
        m_calendarStack->showLoading();
    else if (calendarError())
        m_calendarStack->showError(*calendarError());
    else if (calendars())
        m_calendarStack->showContent();
    else
        m_calendarStack->showEmpty();
    // The line describes the chart the calendars on view were computed with, while the dropdown
    // shows the current choice. The two can differ until a new scan has finished.
    const bool overlayChart = calendars() && calendars()->overlayChart;
    m_overlayLine->setVisible(overlayChart);
    if (overlayChart)
        m_overlayLine->setText(
            QString::fromStdString(overlayLagnaLine(*calendars()->overlayChart)));
    if (m_overlayDropdown) m_overlayDropdown->setValue(m_overlayKundliId.value_or(std::string()));
}

// Appears just while no day is held; a reload with a day on view has the thin bar instead. The
// card belongs to no layout, so it gets the screen's rectangle by hand and is raised above the
// page.
void PanchangScreen::updateLoadingOverlay()
{
    if (isLoading() && !m_loadingCard) {
        m_loadingCard = new LoadingCard(QStringLiteral("Loading panchang..."), this);
        m_loadingCard->setGeometry(rect());
        m_loadingCard->show();
        m_loadingCard->raise();
    } else if (!isLoading() && m_loadingCard) {
        m_loadingCard->hide();
        m_loadingCard->deleteLater();
        m_loadingCard = nullptr;
    }
}

void PanchangScreen::updateListHeights()
{
    // One pointer answers for the three lists, because buildCalendarPage makes them together.
    if (!m_vrataList) return;
    const int height = rangeListHeight();
    m_vrataList->setFixedHeight(height);
    m_festivalList->setFixedHeight(height);
    m_transitList->setFixedHeight(height);
}

} // namespace velari::screens
