/*
 * Shows the calculator catalogue as tiles grouped by category, narrowed by a search text and a
 * category chip. Typing and chip taps store their part of the filter and call rebuild(), which
 * sets the chips, discards the old groups and builds new ones from filteredCalculators(). A resize
 * rebuilds only when the column count changes. A tile calls back into openCalculator(), which
 * hands its entry and the hub's profile to the router.
 */
#include "screens/tools/calculators/calculators_hub_screen.h"

#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/calculators/calculator_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <map>

namespace velari::screens {

namespace {

    constexpr Icon Search { 0xE8B6 };
    constexpr Icon Calculate { 0xEA5F };
    constexpr int TileGap = 8;

    // The tiles of one group: three columns on wide windows, else one tile
    // per row; each row as tall as its tiles' two lines need.
    class TileGrid : public QWidget {
    public:
        // Tiles fill row by row: with 3 columns, the tile at index 4 goes to row 1, column 1. The
        // column count is a divisor, so it must be at least 1. Adding a tile to the layout makes
        // this widget its parent, so the tiles are deleted with the grid.
        TileGrid(std::vector<CalculatorTile*> tiles, int columns)
            : m_tiles(std::move(tiles))
            , m_columns(columns)
        {
            auto* grid = new QGridLayout(this);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(TileGap);
            for (std::size_t i = 0; i < m_tiles.size(); ++i)
                grid->addWidget(
                    m_tiles[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
            // Equal stretch on all columns, filled or not, keeps a lone tile from spreading over
            // the whole row.
            for (int c = 0; c < columns; ++c)
                grid->setColumnStretch(c, 1);
        }

    private:
        std::vector<CalculatorTile*> m_tiles;
        int m_columns;
    };

} // namespace

// An entry must pass both filters; no category or an empty query lets everything through. Only the
// catalogue's text is lower-cased here, so a query with a capital letter finds nothing. The
// pointers returned aim into the catalogue itself, not at copies.
std::vector<const engine::CalculatorEntry*> filteredCalculators(
    const QString& query, std::optional<engine::CalculatorCategory> category)
{
    std::vector<const engine::CalculatorEntry*> out;
    for (const engine::CalculatorEntry& entry : engine::CalculatorCatalogue) {
        if (category && entry.category != *category) continue;
        if (!query.isEmpty() && !app::toQString(entry.title).toLower().contains(query)
            && !app::toQString(entry.subtitle).toLower().contains(query))
            continue;
        out.push_back(&entry);
    }
    return out;
}

// Holds the entry by reference, so it must outlive the tile; the hub passes entries of the
// catalogue.
CalculatorTile::CalculatorTile(
    const engine::CalculatorEntry& entry, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent)
    , m_entry(entry)
    , m_onOpen(std::move(onOpen))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new AppCard(QMargins(14, 12, 14, 12), this);
    outer->addWidget(m_card);
    // The tap and the menu's "Open" both go through open(), so they cannot drift apart.
    m_card->setOnTap([this] { open(); });
    m_card->setActions({ { QStringLiteral("Open"), std::nullopt, [this] { open(); } },
        { QStringLiteral("Copy title"), Icons::copy,
            [this] { copyToClipboard(this, app::toQString(m_entry.title)); } } });

    const QColor colour = categoryColour(entry.category);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(
        new IconTile(calculatorIcon(entry.id), colour, 22, 10, m_card), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = makeLabel(app::toQString(entry.title), app::bodyTextStyle({}, 15, 600), m_card);
    title->setWordWrap(true);
    texts->addWidget(title);
    QLabel* subtitle = makeLabel(app::toQString(entry.subtitle), secondaryTextStyle(13), m_card);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    // The texts take the spare width and wrap within it, while the icon and the badge column keep
    // their own.
    row->addLayout(texts, 1);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    QLabel* badge = makeLabel(inputKindBadge(entry.inputKind),
        app::bodyTextStyle(smallTextShade(colour), 11, 600), m_card);
    trailing->addWidget(badge, 0, Qt::AlignRight);
    auto* chevron = new QLabel(m_card);
    chevron->setPixmap(toQIcon(Icons::chevronRight, QColor(0x5C, 0x5C, 0x6F)).pixmap(20, 20));
    trailing->addWidget(chevron, 0, Qt::AlignRight);
    row->addLayout(trailing);
    // Centred in the height the grid gives the tile.
    m_card->body()->addStretch(1);
    m_card->body()->addLayout(row);
    m_card->body()->addStretch(1);
}

// The check matters because calling an empty std::function would throw.
void CalculatorTile::open()
{
    if (m_onOpen) m_onOpen();
}

// The search field and the chips are built once and survive each rebuild, so typing is not
// interrupted while the groups below are replaced.
CalculatorsHubScreen::CalculatorsHubScreen(
    Router& router, std::optional<app::KundliProfile> profile, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_router(router)
    , m_profile(std::move(profile))
{
    setAppBar(new PageAppBar(QStringLiteral("Calculators"), [this] { m_router.popPage(this); }));
    addBackShortcutsFromAppBar(this, appBar());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(14);

    SectionHeaderFields header;
    header.title = QStringLiteral("Calculators");
    header.subtitle = QStringLiteral("Quick tools — no save required");
    header.icon = Calculate;
    header.color = QColor(0x7B, 0x1E, 0x1E);
    header.helpKey = QStringLiteral("calculators");
    header.router = &m_router;
    column->addWidget(new SectionHeader(header));

    auto* searchCard = new AppCard(QMargins(12, 4, 12, 4));
    m_search = new QLineEdit(searchCard);
    m_search->setFrame(false);
    m_search->setPlaceholderText(QStringLiteral("Search calculators…"));
    m_search->addAction(toQIcon(Search, QColor(0x5C, 0x5C, 0x6F)), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    searchCard->body()->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Normalised to suit filteredCalculators(): " DoSha " is stored as "dosha". query()
        // therefore returns this form, not the text as typed.
        m_query = text.trimmed().toLower();
        rebuild();
    });
    column->addWidget(searchCard);

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8, 8);
    auto addChip = [this, flow](const QString& label, std::optional<engine::CalculatorCategory> c) {
        auto* chip = new Chip(label, ChipKind::choice);
        chip->setCheckable(true);
        // The click passes on only the category. Which chips look checked is settled by rebuild()
        // from m_category, whatever the click did to the chip itself.
        connect(chip, &Chip::clicked, this, [this, c] { tapCategory(c); });
        flow->addWidget(chip);
        m_chips.push_back(chip);
    };
    // Has to be added first, because rebuild() takes index 0 for "All".
    addChip(QStringLiteral("All"), std::nullopt);
    // The order must follow the enum's values, as rebuild() looks for a category's chip at its
    // value plus 1. A new category needs its chip at the matching place, or the wrong one would be
    // checked.
    for (engine::CalculatorCategory c : { engine::CalculatorCategory::birthEssentials,
             engine::CalculatorCategory::doshas, engine::CalculatorCategory::dashaJaimini,
             engine::CalculatorCategory::remedies, engine::CalculatorCategory::wellness })
        addChip(categoryLabel(c), c);
    column->addWidget(chips);

    m_groups = new QWidget;
    m_groupsLayout = new QVBoxLayout(m_groups);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(8);
    column->addWidget(m_groups);
    column->addStretch(1);

    setBody(new ScrollableBody(new MaxWidthBox(content)));
    // Uses the width known so far; resizeEvent() corrects the column count if the page turns out
    // wider or narrower.
    rebuild();
}

// An index past the end throws std::out_of_range, and so does a negative one, which becomes a huge
// unsigned value.
Chip* CalculatorsHubScreen::chip(int index) const
{
    return m_chips.at(static_cast<std::size_t>(index));
}

// Goes through the field so that its textChanged handler does the trimming and the rebuild. Text
// equal to what the field holds emits no signal and rebuilds nothing.
void CalculatorsHubScreen::setQuery(const QString& text)
{
    m_search->setText(text);
}

// With doshas selected, another tap on doshas gives no category, which is the state "All" stands
// for; a tap on remedies switches straight over.
void CalculatorsHubScreen::tapCategory(std::optional<engine::CalculatorCategory> category)
{
    m_category = (category && m_category == category) ? std::nullopt : category;
    rebuild();
}

void CalculatorsHubScreen::openCalculator(const engine::CalculatorEntry& entry)
{
    // Numerology has its own page; every other calculator runs on the
    // calculator page, which the router fills from the saved kundlis.
    if (entry.id == "numerology")
        return m_router.openToolFor(QString::fromLatin1(tool_id::numerology), m_profile);
    m_router.openToolFor(calculatorToolId(entry.id), m_profile);
}

// Reads the hidden one-text labels that rebuild() collects, in the order the groups are shown.
QStringList CalculatorsHubScreen::groupHeadings() const
{
    QStringList out;
    for (const QLabel* heading : m_headings)
        out << heading->text();
    return out;
}

void CalculatorsHubScreen::resizeEvent(QResizeEvent* event)
{
    AppPageScaffold::resizeEvent(event);
    // Compared with the count the tiles were built for, so resizing within one range keeps the
    // tiles, and only crossing the wide limit replaces them.
    const int columns = isWideWidth(this) ? 3 : 1;
    if (columns != m_columns) rebuild();
}

void CalculatorsHubScreen::rebuild()
{
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        // With no category index 0 is checked; a category with the enum value 2 checks index 3.
        const bool selected = i == 0 ? !m_category.has_value()
                                     : m_category && static_cast<std::size_t>(*m_category) + 1 == i;
        m_chips[i]->setChecked(selected);
    }
    // takeAt() gives up the layout item but does not delete its widget, so each is freed on its
    // own. The widget goes later and is hidden now, so that it does not show among the new groups.
    while (QLayoutItem* item = m_groupsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These lists point into the widgets just given up, so they are emptied before new ones are
    // collected.
    m_tiles.clear();
    m_headings.clear();
    m_empty = nullptr;
    // Recorded before the early return below, so that an empty page does not rebuild on each
    // resize.
    m_columns = isWideWidth(this) ? 3 : 1;

    const auto entries = filteredCalculators(m_query, m_category);
    if (entries.empty()) {
        m_empty = makeLabel(QString::fromLatin1(NoCalculatorMatchText), secondaryTextStyle(13));
        m_empty->setAlignment(Qt::AlignCenter);
        m_groupsLayout->addWidget(m_empty);
        return;
    }
    // The map orders the groups by enum value, and entries keep catalogue order within a group. A
    // category gets a key only through a matching entry, so no heading stands over an empty group.
    std::map<engine::CalculatorCategory, std::vector<const engine::CalculatorEntry*>> groups;
    for (const engine::CalculatorEntry* entry : entries)
        groups[entry->category].push_back(entry);
    for (const auto& [category, members] : groups) {
        auto* heading = new QWidget;
        auto* row = new QHBoxLayout(heading);
        row->setContentsMargins(0, 10, 0, 2);
        row->setSpacing(8);
        const QColor colour = categoryColour(category);
        auto* icon = new QLabel(heading);
        icon->setPixmap(toQIcon(categoryIcon(category), colour).pixmap(20, 20));
        row->addWidget(icon);
        QLabel* label
            = makeLabel(categoryLabel(category), app::bodyTextStyle(colour, 15, 700), heading);
        row->addWidget(label);
        // Counts the tiles left by the filter, not the whole category.
        row->addWidget(
            makeLabel(QStringLiteral("(%1)").arg(members.size()), secondaryTextStyle(13), heading));
        row->addStretch(1);
        m_groupsLayout->addWidget(heading);
        // A child of the heading, so it is deleted along with it on the next rebuild.
        auto* headingText = new QLabel(
            categoryLabel(category) + QStringLiteral(" (%1)").arg(members.size()), heading);
        headingText->hide(); // the heading as one text, for reading it back
        m_headings.push_back(headingText);

        std::vector<CalculatorTile*> tiles;
        for (const engine::CalculatorEntry* entry : members) {
            // Captures the entry pointer by value, as the loop variable is gone by the time of a
            // click; the catalogue entry it points to is not.
            auto* tile = new CalculatorTile(*entry, [this, entry] { openCalculator(*entry); });
            tiles.push_back(tile);
            // One flat list over all groups in display order, for tiles(); the local list is moved
            // into the group's grid.
            m_tiles.push_back(tile);
        }
        m_groupsLayout->addWidget(new TileGrid(std::move(tiles), m_columns));
    }
}

} // namespace velari::screens

#include "moc_calculators_hub_screen.cpp"
