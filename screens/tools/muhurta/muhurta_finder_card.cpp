/*
 * Lets the user scan the coming days for auspicious windows and lists the finds by day.
 * runMuhurtaFinder() copies the current settings into a job for m_scan; when that finishes, the
 * rows are rebuilt, the controls refreshed and the page scrolled to the outcome, in that order.
 * The setters only change a field and call refresh(), which derives the state of the controls from
 * the scan, the place and the settings. A scan needs a place, so setPlaceClock() has to come
 * before it.
 */
#include "screens/tools/muhurta/muhurta_finder_card.h"

#include "app/clock/clock.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/page_scroll.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/text_label.h"
#include "screens/tools/muhurta/day_timeline.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace velari::screens {

namespace {

    // The day counts double as the combo box's item data, through which refresh() finds the entry
    // to select.
    constexpr std::array<int, 3> FinderSpanChoices { 7, 14, 30 };
    // Must keep the order of the segments in the filter bar: a segment's index is used as the
    // index here, and refresh() maps back the same way.
    constexpr std::array<engine::MuhurtaFinderFilter, 3> FilterChoices {
        engine::MuhurtaFinderFilter::choghadiya, engine::MuhurtaFinderFilter::hora,
        engine::MuhurtaFinderFilter::both
    };
    constexpr Icon SearchIcon { 0xE8B6 };
    constexpr Icon EventIcon { 0xE878 };

    // Plain text format keeps Qt from reading markup into names and times that come from data.
    QLabel* plainLabel(const QString& value, const QString& style)
    {
        auto* label = new TextLabel(value);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(style);
        return label;
    }

    // A label of the card itself, its colour, size and weight set as its
    // font and palette: a style sheet of its own would be parsed and polished
    // with every panchang page.
    QLabel* cardLabel(const QString& value, const TextLook& look)
    {
        auto* label = new TextLabel(value);
        label->setTextFormat(Qt::PlainText);
        applyTextLook(label, look);
        return label;
    }

    // The background is the text colour at 12 per cent opacity. It is written as #AARRGGBB because
    // the plain name() would drop the alpha.
    QWidget* pill(const QString& value, QRgb colour)
    {
        auto* label = plainLabel(value,
            QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 1px 8px; "
                           "font-size: 11px;")
                .arg(QColor(colour).name(), app::withOpacity(colour, 0.12).name(QColor::HexArgb)));
        return label;
    }

    // One window: a rail with a dot and the connector, and the tinted box.
    QWidget* windowTile(const engine::MuhurtaWindow& window, const engine::CivilDate& day,
        bool showConnector, const app::PlaceClock& clock)
    {
        auto* tile = new QWidget;
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* rail = new QWidget;
        // 28 less the side margins of 9 and 9 leaves 10, just the width of the dot.
        rail->setFixedWidth(28);
        auto* railColumn = new QVBoxLayout(rail);
        railColumn->setContentsMargins(9, 14, 9, 0);
        railColumn->setSpacing(0);
        auto* dot = new QLabel;
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(QStringLiteral("background: #2E7D32; border-radius: 5px;"));
        railColumn->addWidget(dot, 0, Qt::AlignHCenter);
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("windowConnector"));
        line->setFixedWidth(2);
        line->setStyleSheet(QStringLiteral("background: #A5D6A7;"));
        // The connector fills the height below the dot and leads to the next window, so the caller
        // turns it off where none follows.
        line->setVisible(showConnector);
        railColumn->addWidget(line, 1, Qt::AlignHCenter);
        row->addWidget(rail);

        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("windowBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name keeps the border and tint on the box; a bare rule would pass
        // on to the labels inside it.
        box->setStyleSheet(QStringLiteral("#windowBox { background: #F1F8F1; border: 1px solid "
                                          "#C8E6C9; border-radius: 10px; }"));
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(10, 8, 10, 8);
        auto* main = new QVBoxLayout;
        main->setSpacing(2);
        auto* top = new QHBoxLayout;
        auto* name
            = plainLabel(app::toQString(window.period.name), QStringLiteral("font-weight: 600;"));
        name->setObjectName(QStringLiteral("windowName"));
        top->addWidget(name);
        top->addWidget(pill(app::toQString(window.period.kind), 0xFF5C5C6F));
        top->addStretch(1);
        main->addLayout(top);
        auto* range = plainLabel(app::toQString(periodRange(window.period, clock)),
            QStringLiteral("color: #B03E00; font-weight: 600;"));
        range->setObjectName(QStringLiteral("windowRange"));
        main->addWidget(range);
        boxRow->addLayout(main, 1);
        auto* duration
            = plainLabel(app::toQString(windowDurationText(window.period.start, window.period.end)),
                QStringLiteral("color: #5C5C6F; font-size: 11px;"));
        duration->setObjectName(QStringLiteral("windowDuration"));
        boxRow->addWidget(duration);
        row->addWidget(box, 1);

        // The text is made now and captured by value: window and clock are references that need
        // not outlive this call, while the copy action can run much later.
        const QString copy = app::toQString(windowCopyText(day, window, clock));
        auto* card = new ActionCard({ { QStringLiteral("Copy window"), Icons::copy,
                                        [tile, copy] { copyToClipboard(tile, copy); } } },
            tile);
        card->setObjectName(QStringLiteral("muhurtaWindowTile"));
        return card;
    }

} // namespace

std::string windowDurationText(engine::Instant start, engine::Instant end)
{
    // Seconds are cut off, not rounded: 59 min 50 s gives "59m". For 96 minutes, 96 / 60 is 1 hour
    // and 96 - 60 leaves 36, so "1h 36m"; exactly 60 gives "1h 0m".
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(end - start).count();
    if (minutes < 60) return std::to_string(minutes) + "m";
    const auto hours = minutes / 60;
    return std::to_string(hours) + "h " + std::to_string(minutes - 60 * hours) + "m";
}

std::string windowCopyText(
    const engine::CivilDate& day, const engine::MuhurtaWindow& window, const app::PlaceClock& clock)
{
    return app::formatDisplayDate(day) + " · " + window.period.name + " (" + window.period.kind
        + ")\n" + periodRange(window.period, clock);
}

std::string windowCountText(std::size_t count)
{
    return std::to_string(count) + " auspicious window" + (count == 1 ? "" : "s");
}

std::string slotCountText(std::size_t count)
{
    return std::to_string(count) + " slot" + (count == 1 ? "" : "s");
}

std::vector<MuhurtaDayGroup> groupWindowsByDay(const std::vector<engine::MuhurtaWindow>& windows)
{
    // The map's key order puts the days in ascending order whatever order the windows come in. The
    // key is the window's own date field, not a date worked out from its start.
    std::map<engine::CivilDate, std::vector<engine::MuhurtaWindow>> byDay;
    for (const auto& window : windows)
        byDay[window.date].push_back(window);
    std::vector<MuhurtaDayGroup> groups;
    for (auto& [day, list] : byDay) {
        // Stable, so windows with the same start, which can occur when both kinds are listed, keep
        // the order the source gave them.
        std::stable_sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return a.period.start < b.period.start; });
        groups.push_back({ day, std::move(list) });
    }
    return groups;
}

MuhurtaFinderCard::MuhurtaFinderCard(
    const ScreenServices& services, std::shared_ptr<MuhurtaSource> source, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_router(services.router)
    , m_source(std::move(source))
    , m_scan(services.engineLane, services.engine)
{
    // Nothing is scanned until the user asks.
    m_scan.cancel();
    // refresh() has to run before showOutcome(), which picks its scroll target by what refresh()
    // has just made visible. After a failure the rows are left as they are and only the controls
    // and the error card change.
    connect(&m_scan, &LoadableState::finished, this, [this] {
        if (!m_scan.error()) rebuildResults();
        refresh();
        showOutcome();
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new SectionCard(
        { QStringLiteral("Muhurta Finder"), QStringLiteral("Scan upcoming auspicious windows"),
            Icons::autoAwesome, QColor(app::BrandColor::Maroon), {}, QString(), nullptr },
        this);
    outer->addWidget(card);

    m_wedding = new QPushButton(toQIcon(Icons::favorite, QColor(app::BrandColor::Saffron)),
        QStringLiteral("Marriage muhurta (wedding dates)"));
    m_wedding->setFlat(true);
    m_wedding->setCursor(Qt::PointingHandCursor);
    // Decided once, here: the button stays hidden when the router cannot open the wedding tool.
    m_wedding->setVisible(m_router.canOpenTool(QString::fromLatin1(tool_id::marriageMuhurta)));
    connect(m_wedding, &QPushButton::clicked, this,
        [this] { m_router.openTool(QString::fromLatin1(tool_id::marriageMuhurta)); });
    card->addChild(m_wedding);

    auto* rangeLabel = cardLabel(QStringLiteral("Scan range"), { 0xFF5C5C6F, 11, std::nullopt });
    card->addChild(rangeLabel);
    m_range = new QComboBox;
    for (int days : FinderSpanChoices)
        m_range->addItem(QStringLiteral("Next %1 days").arg(days), days);
    // activated is emitted for a user's choice only, not for setCurrentIndex(), so refresh() can
    // set the index without coming back through setScanRangeDays().
    connect(m_range, QOverload<int>::of(&QComboBox::activated), this,
        [this](int index) { setScanRangeDays(m_range->itemData(index).toInt()); });
    card->addChild(m_range);

    m_filterBar = new SegmentedButton({ { QStringLiteral("Choghadiya"), std::nullopt, {} },
                                          { QStringLiteral("Hora"), std::nullopt, {} },
                                          { QStringLiteral("Both"), std::nullopt, {} } },
        2);
    connect(m_filterBar, &SegmentedButton::selectionChanged, this, [this](int index) {
        // The clamp keeps the index inside the three choices, so -1 would select the first and 3
        // the last.
        setFinderFilter(FilterChoices[static_cast<std::size_t>(std::clamp(index, 0, 2))]);
    });
    card->addChild(m_filterBar);

    m_find = new QPushButton;
    m_find->setObjectName(QStringLiteral("findWindowsButton"));
    connect(m_find, &QPushButton::clicked, this, [this] { runMuhurtaFinder(); });
    card->addChild(m_find);

    // Kept so that ensureErrorCard() can later insert into this card, just above m_count.
    m_section = card;
    m_count = cardLabel(QString(), { 0xFF2E7D32, std::nullopt, QFont::DemiBold });
    m_count->setObjectName(QStringLiteral("finderCountLine"));
    card->addChild(m_count);
    m_results = new QWidget;
    m_column = new QVBoxLayout(m_results);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    card->addChild(m_results);
    m_hint = cardLabel(QString(), { 0xFF5C5C6F, std::nullopt, std::nullopt });
    m_hint->setWordWrap(true);
    card->addChild(m_hint);
    refresh();
}

void MuhurtaFinderCard::ensureErrorCard()
{
    // Makes repeated calls harmless: refresh() calls this whenever there is an error, and one card
    // serves all failures. Its action starts a new scan with the settings of that moment, not
    // those of the failed one.
    if (m_errorCard) return;
    // Made on the first failed scan, above the count line: a panchang page
    // that never fails need not style and lay it out.
    m_errorCard = new ErrorCard(QString(), [this] { runMuhurtaFinder(); });
    // This is the section card's own children(), which returns its layout, not the object list of
    // QObject.
    QVBoxLayout* column = m_section->children();
    column->insertWidget(column->indexOf(m_count), m_errorCard);
}

void MuhurtaFinderCard::setPlaceClock(const app::PlaceClock& clock)
{
    // Compared before m_placeClock is overwritten. With the same place the windows are kept, but
    // the rows are still rebuilt, since their times and copy texts were formatted with the old
    // clock.
    const bool samePlace = clock.place() == m_placeClock.place();
    m_placeClock = clock;
    if (!samePlace) clearResults();
    rebuildResults();
    refresh();
}

const std::vector<engine::MuhurtaWindow>& MuhurtaFinderCard::finderWindows() const
{
    // Lets the method return a reference when there is no result. The reference is good only until
    // m_scan changes, so callers should not store it.
    static const std::vector<engine::MuhurtaWindow> none;
    return m_scan.value() ? *m_scan.value() : none;
}

void MuhurtaFinderCard::clearResults()
{
    m_scan.clear();
    rebuildResults();
    refresh();
}

void MuhurtaFinderCard::setScanRangeDays(int days)
{
    // Zero and negative spans fall back to 7. A new span does not start a scan; windows already
    // listed stay until the next run.
    m_scanRangeDays = days > 0 ? days : 7;
    refresh();
}

void MuhurtaFinderCard::setFinderFilter(engine::MuhurtaFinderFilter filter)
{
    m_filter = filter;
    refresh();
}

void MuhurtaFinderCard::runMuhurtaFinder()
{
    const auto& place = m_placeClock.place();
    // The disabled button does not cover every way in: the error card and outside callers reach
    // this too. Without a place there is no date to start from, and a second run during a scan is
    // ignored.
    if (!place || isScanning()) return;
    // The clock is read once and used for both the start day and the search, so the two cannot
    // fall on either side of midnight.
    const engine::Instant now = m_services.clock.now();
    const engine::CivilDate startDay = m_placeClock.today(now); // the place's date
    // The button is disabled while it scans: the card holds the focus in
    // its place, so Qt does not pass it on to a control elsewhere on the
    // page and scroll the page away to it.
    if (m_find->hasFocus()) setFocus(Qt::OtherFocusReason);
    m_scan.forget();
    // The job holds its own copies and no pointer to the card, because it runs on the engine lane
    // while the user may change the settings or the place. The shared pointer keeps the source
    // alive until the job is done.
    m_scan.run([source = m_source, days = m_scanRangeDays, filter = m_filter, place = *place, now,
                   startDay] {
        auto windows = source->findWindows(days, filter, place, now, startDay);
        // min() stops resize() from padding a short list with empty windows: 12 stay 12, while 55
        // are cut to 40. The cut drops the end of the source's order, before any grouping by day.
        windows.resize(std::min(windows.size(), MaxFinderWindows));
        return windows;
    });
    rebuildResults();
    refresh();
}

void MuhurtaFinderCard::showOutcome()
{
    // The focus held during the scan goes back to the button.
    if (hasFocus() && m_find->isEnabled()) m_find->setFocus(Qt::OtherFocusReason);
    // The page scrolls to the count line and the first results (or the
    // error), as little as it must.
    QWidget* outcome = m_errorCard && m_errorCard->isVisibleTo(this)
        ? static_cast<QWidget*>(m_errorCard)
        : m_count->isVisibleTo(this) ? static_cast<QWidget*>(m_count)
                                     : nullptr;
    // A scan with neither windows nor an error leaves the page where it is.
    if (outcome == nullptr) return;
    // Laid out first, so the new rows have their places.
    QTimer::singleShot(
        0, this, [scroll = QPointer<QScrollArea>(enclosingPageScroll(this)), outcome] {
            // The scroll area may be gone when the timer fires, hence the guarded pointer; the
            // card as context object drops the call if the card itself is gone. The margin of a
            // third of the viewport, 200 of 600 pixels, brings the first rows into view along with
            // the count line.
            if (scroll) scroll->ensureWidgetVisible(outcome, 0, scroll->viewport()->height() / 3);
        });
}

void MuhurtaFinderCard::rebuildResults()
{
    // takeAt() hands over the layout item but not the widget in it, so each has to be disposed of
    // separately.
    while (auto* item = m_column->takeAt(0)) {
        if (auto* widget = item->widget()) {
            // Hidden before it loses its parent, since a widget without one counts as a window of
            // its own. deleteLater() then keeps it valid for any of its handlers still running.
            widget->hide();
            widget->setParent(nullptr); // gone from the tree at once
            widget->deleteLater();
        }
        delete item;
    }
    const auto groups = groupWindowsByDay(finderWindows());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        auto* header = new QWidget;
        auto* row = new QHBoxLayout(header);
        // Later days get 12 pixels above the header to set them apart, the first only 4.
        row->setContentsMargins(0, g == 0 ? 4 : 12, 0, 4);
        row->addWidget(makeIconLabel(EventIcon, 16, QColor(app::BrandColor::Maroon)));
        row->addWidget(plainLabel(app::toQString(app::formatDisplayDate(group.day)),
            QStringLiteral("color: #7B1E1E; font-weight: 600;")));
        auto* count = pill(app::toQString(slotCountText(group.windows.size())), AuspiciousColour);
        count->setObjectName(QStringLiteral("daySlotCount"));
        row->addWidget(count);
        row->addStretch(1);
        m_column->addWidget(header);
        const bool lastGroup = g + 1 == groups.size();
        for (std::size_t i = 0; i < group.windows.size(); ++i) {
            // True only for the final window of the final day, so the connector carries on from
            // one day to the next. With days of 2 and 3 windows, four tiles have it and the fifth
            // does not.
            const bool last = lastGroup && i + 1 == group.windows.size();
            m_column->addWidget(windowTile(group.windows[i], group.day, !last, m_placeClock));
        }
    }
}

void MuhurtaFinderCard::refresh()
{
    const bool hasPlace = m_placeClock.place().has_value();
    const bool scanning = isScanning();
    const std::vector<engine::MuhurtaWindow>& windows = finderWindows();
    m_range->setEnabled(!scanning);
    // findData() gives -1 for a span that is not among the choices; max() then shows the first
    // entry instead of a blank box.
    m_range->setCurrentIndex(std::max(0, m_range->findData(m_scanRangeDays)));
    m_filterBar->setEnabled(!scanning);
    const auto filterIndex = static_cast<int>(
        std::find(FilterChoices.begin(), FilterChoices.end(), m_filter) - FilterChoices.begin());
    // selectionChanged leads to setFinderFilter() and back to refresh(), so the index is set only
    // when it differs, which stops such a round trip from repeating.
    if (m_filterBar->selectedIndex() != filterIndex) m_filterBar->setSelectedIndex(filterIndex);
    m_find->setText(
        scanning ? QStringLiteral("Scanning...") : QStringLiteral("Find auspicious windows"));
    m_find->setIcon(scanning ? QIcon() : toQIcon(SearchIcon, Qt::white));
    m_find->setEnabled(!scanning && hasPlace);
    // Must come first: the lines below use m_errorCard without a check when there is an error, and
    // hide it again once there is none.
    if (finderError()) ensureErrorCard();
    if (m_errorCard) m_errorCard->setVisible(finderError().has_value());
    if (finderError()) m_errorCard->setMessage(*finderError());
    m_count->setVisible(!windows.empty());
    m_count->setText(QStringLiteral("✓ ") + app::toQString(windowCountText(windows.size())));
    m_results->setVisible(!windows.empty());
    // The hint is for an idle card with a place and nothing to list, which includes a scan that
    // ended without a window.
    const bool hint = windows.empty() && !scanning && !finderError() && hasPlace;
    m_hint->setVisible(hint);
    // The name can be read only when there is a place; without one the old text stays, unseen.
    if (hasPlace)
        m_hint->setText(QStringLiteral("Click Find to list upcoming auspicious slots for ")
            + app::toQString(m_placeClock.place()->name) + QLatin1Char('.'));
    // Emitted at every refresh, even when nothing has changed, and more than once when the place
    // changes. A slot that calls one of the setters runs back into refresh(), so it needs a
    // condition that ends the loop.
    emit stateChanged();
}

} // namespace velari::screens

#include "moc_muhurta_finder_card.cpp"
