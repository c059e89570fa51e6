/*
 * Shows the guide catalogue as grouped cards and rebuilds that part of the page whenever the
 * search text, the category or the column count changes. Those three values, m_query, m_category
 * and m_columns, are the whole input of rebuildResults(), which discards the old result widgets
 * and creates new ones. The handlers follow one order: store the new value, sync the chips if the
 * category changed, then rebuild. Everything above the results is built once in buildUi(), so the
 * search field keeps its focus and text while the results are replaced. Wide windows place the
 * cards in a grid that computes its own height from its width.
 */
#include "screens/home/guides/help_guides_screen.h"

#include "app/theme/app_colors.h"
#include "screens/home/guides/credits.h"
#include "screens/home/guides/guide_widgets.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velari::screens {

namespace {

    // The groups in display order.
    constexpr auto GuideCategories = app::enumValues<app::GuideCategory>();

    // Used both between columns and between rows. heightForWidth() and resizeEvent() must agree on
    // it, or the last row would be cut off or leave a gap.
    constexpr int GridSpacing = 8;

    // Two columns of cards; the two of a row are as tall as the taller one's
    // text needs, and no taller.
    class GuideGrid : public QWidget {
    public:
        explicit GuideGrid(QWidget* parent)
            : QWidget(parent)
        {
            // The height is fixed for a given width, so the grid asks for exactly what its rows
            // need and takes no spare vertical space.
            QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            policy.setHeightForWidth(true);
            setSizePolicy(policy);
        }

        // Cards are positioned in resizeEvent() alone and adding one starts no layout, so add them
        // all before the grid gets its size.
        void addCard(QWidget* card)
        {
            card->setParent(this);
            card->show(); // a re-parented widget starts hidden
            m_cards.push_back(card);
        }

        [[nodiscard]] bool hasHeightForWidth() const override { return true; }
        [[nodiscard]] int heightForWidth(int width) const override
        {
            const std::vector<int> rows = rowHeights(width);
            // Without this check an empty grid would count -1 gaps and return -8.
            if (rows.empty()) return 0;
            // There is one gap fewer than there are rows. Cards of 60, 80 and 70 form rows of 80
            // and 70, so the total is 80 + 70 + 8 = 158.
            int total = (static_cast<int>(rows.size()) - 1) * GridSpacing;
            for (int h : rows)
                total += h;
            return total;
        }
        [[nodiscard]] QSize sizeHint() const override
        {
            const int w = width() > 0 ? width() : 800;
            return { w, heightForWidth(w) };
        }

    protected:
        void resizeEvent(QResizeEvent*) override
        {
            // The height follows the width; a fixed height keeps the column
            // layouts above from shrinking the grid to its size hint.
            const int wanted = heightForWidth(width());
            // Setting the height can send another resize event. The comparison ends that chain,
            // since the second pass finds the height already right.
            if (wanted != height()) setFixedHeight(wanted);
            // A width of 600 gives cells of 296, with the second column starting at 304. An odd
            // width leaves one pixel unused at the right.
            const int cellWidth = (width() - GridSpacing) / 2;
            const std::vector<int> rows = rowHeights(width());
            int top = 0;
            for (std::size_t i = 0; i < m_cards.size(); ++i) {
                const int column = static_cast<int>(i % 2);
                const int height = rows[i / 2];
                m_cards[i]->setGeometry(column * (cellWidth + GridSpacing), top, cellWidth, height);
                // The top moves down after the right-hand card or after the last card, so both
                // cards of a row share the same top.
                if (column == 1 || i + 1 == m_cards.size()) top += height + GridSpacing;
            }
        }

    private:
        // Cards with wrapped text are asked for their height at the real cell width, others for
        // their plain size hint. The minimum size hint is the floor, so a cell is never smaller
        // than its card allows.
        [[nodiscard]] static int cardHeight(const QWidget* card, int cellWidth)
        {
            const int wanted = card->hasHeightForWidth() ? card->heightForWidth(cellWidth)
                                                         : card->sizeHint().height();
            return std::max(wanted, card->minimumSizeHint().height());
        }

        [[nodiscard]] std::vector<int> rowHeights(int width) const
        {
            const int cellWidth = (width - GridSpacing) / 2;
            // Rounds up so that an odd last card gets its own row: 5 cards make 3 rows, and cards
            // 0 to 4 fall in rows 0, 0, 1, 1, 2.
            std::vector<int> rows((m_cards.size() + 1) / 2, 0);
            for (std::size_t i = 0; i < m_cards.size(); ++i)
                rows[i / 2] = std::max(rows[i / 2], cardHeight(m_cards[i], cellWidth));
            return rows;
        }

        std::vector<QWidget*> m_cards;
    };

    // The text wraps and takes the remaining width, while the icon stays level with its first
    // line.
    QWidget* contextualHelpCard(QWidget* parent)
    {
        auto* card = new AppCard(QMargins(14, 14, 14, 14), parent);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(
            makeIconLabel(Icons::helpOutline, 22, QColor::fromRgb(app::BrandColor::Saffron), card),
            0, Qt::AlignTop);
        QLabel* text = makeLabel(
            QStringLiteral("Contextual help: click the ? icon beside headings throughout Velari "
                           "(charts, panchang, match, Guru, and more) for short tutorials without "
                           "leaving the screen."),
            secondaryTextStyle(), card);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        card->body()->addLayout(row);
        return card;
    }

} // namespace

HelpGuidesScreen::HelpGuidesScreen(Router& router, UrlLauncher launcher, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_router(router)
    , m_launcher(std::move(launcher))
{
    // buildUi() must come first: it creates the results layout and settles the column count, and
    // rebuildResults() uses both.
    buildUi();
    rebuildResults();
}

void HelpGuidesScreen::buildUi()
{
    setAppBar(makePageAppBar(QStringLiteral("Help & Guides"), [this] { m_router.popPage(this); }));
    // Has to follow setAppBar(), because it is given the bar just installed.
    addBackShortcutsFromAppBar(this, appBar());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);

    column->addWidget(new BrandHeader(46, false, true, content));
    column->addSpacing(12);
    column->addWidget(
        new SectionHeader({ QStringLiteral("Help & Guides"), creditData().guidesCreditLine,
            Icons::helpOutline, QColor::fromRgb(app::BrandColor::Saffron) }));
    column->addSpacing(12);
    column->addWidget(new AuthorCard(AuthorCard::Form::full, m_launcher, content));
    column->addSpacing(16);
    column->addWidget(contextualHelpCard(content));
    column->addSpacing(16);

    auto* searchCard = new AppCard(QMargins(4, 0, 4, 0), content);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(8, 0, 0, 0);
    searchRow->addWidget(
        makeIconLabel(Icon { 0xE8B6 }, 20, appColorsOf(this).textSecondary, searchCard));
    m_search = new QLineEdit(searchCard);
    m_search->setPlaceholderText(QStringLiteral("Search guides…"));
    m_search->setFrame(false);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; "
                                           "padding: 10px 4px; }"));
    searchRow->addWidget(m_search, 1);
    searchCard->body()->addLayout(searchRow);
    column->addWidget(searchCard);
    column->addSpacing(12);
    // The stored query is the normalised text, the form passed to guideMatchesFilter(), so query()
    // can differ from what the field shows. The chosen category stays in force while typing.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = app::normalizedGuideQuery(text);
        rebuildResults();
    });

    auto* chipRow = new QWidget(content);
    auto* flow = new FlowLayout(chipRow, 8, 8);
    auto addChip = [&](const QString& label, std::optional<app::GuideCategory> category) {
        auto* chip = new Chip(label, ChipKind::choice, chipRow);
        chip->setCheckable(true);
        connect(chip, &Chip::clicked, this, [this, category] { tapCategory(category); });
        flow->addWidget(chip);
        m_chips.push_back(chip);
    };
    // "All" must be the first chip and the categories must follow in GuideCategories order,
    // because syncChips() maps chip i to category i - 1.
    addChip(QStringLiteral("All"), std::nullopt);
    for (app::GuideCategory category : GuideCategories)
        addChip(app::guideCategoryLabel(category), category);
    column->addWidget(chipRow);
    column->addSpacing(20);
    syncChips();

    m_results = new QWidget(content);
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(0);
    column->addWidget(m_results);
    column->addStretch(1);

    setBody(new ScrollableBody(new MaxWidthBox(content)));
    // Runs on width changes. The padding is refreshed each time, but the cards are rebuilt only
    // when the window crosses between one and two columns, so ordinary resizing stays cheap.
    auto onWidth = [this, column] {
        column->setContentsMargins(pageBodyPadding(windowWidthOf(this)));
        const int wanted = isWideWidth(this) ? 2 : 1;
        if (wanted != m_columns) {
            m_columns = wanted;
            rebuildResults();
        }
    };
    new WindowWidthWatcher(this, onWidth);
    // Sets the starting values without a rebuild, as the constructor fills the results right after
    // this method.
    column->setContentsMargins(pageBodyPadding(windowWidthOf(this)));
    m_columns = isWideWidth(this) ? 2 : 1;
}

void HelpGuidesScreen::tapCategory(std::optional<app::GuideCategory> category)
{
    // A second tap on the selected category clears the filter; "All" always does.
    m_category = (category && m_category == category) ? std::nullopt : category;
    syncChips();
    rebuildResults();
}

void HelpGuidesScreen::syncChips()
{
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        // Checked states are derived from m_category, not from the clicks, so exactly one chip
        // ends up checked. Tapping "All" twice leaves it checked.
        const bool selected = i == 0 ? !m_category : m_category == GuideCategories[i - 1];
        m_chips[i]->setChecked(selected);
    }
}

void HelpGuidesScreen::rebuildResults()
{
    // Spacers have no widget, and deleting a null pointer does nothing, so one loop clears both
    // kinds of item. Deleting a grid also deletes the cards parented to it. Pointers from
    // guideCards() and groupHeaders() are invalid after this.
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        // Nothing in the results triggers a rebuild, so they can go at once.
        delete item->widget();
        delete item;
    }
    // The loop above has deleted the label if there was one, so the pointer must be cleared before
    // anyone reads it.
    m_noMatch = nullptr;

    bool any = false;
    for (app::GuideCategory category : GuideCategories) {
        std::vector<const app::GuideEntry*> group;
        // The first test sorts entries into groups and the second applies the search and the chip.
        // With a category selected the other groups come out empty and are skipped along with
        // their headers.
        for (const app::GuideEntry& entry : app::guideCatalogue())
            if (entry.category == category && app::guideMatchesFilter(entry, m_query, m_category))
                group.push_back(&entry);
        if (group.empty()) continue;
        any = true;
        // The count is of the matching guides, not of all guides in the category.
        m_resultsLayout->addWidget(
            new GuideCategoryHeader(category, static_cast<int>(group.size()), m_results));
        m_resultsLayout->addSpacing(8);
        GuideGrid* grid = m_columns == 2 ? new GuideGrid(m_results) : nullptr;
        for (const app::GuideEntry* entry : group) {
            // The card starts without a parent and gets one from the grid or the layout below. Its
            // callback holds a copy of the id and looks nothing up in this list later.
            auto* card = new GuideCard(*entry, [this, id = entry->id] { m_router.openGuide(id); });
            if (grid != nullptr) {
                grid->addCard(card);
            } else {
                m_resultsLayout->addWidget(card);
                m_resultsLayout->addSpacing(8);
            }
        }
        if (grid != nullptr) m_resultsLayout->addWidget(grid);
        // In one column this adds to the last card's spacer, 8 + 16 = 24 before the next group.
        // After a grid it is 16 alone.
        m_resultsLayout->addSpacing(16);
    }
    if (!any) {
        m_noMatch = makeLabel(
            QStringLiteral("No guides match your search."), secondaryTextStyle(), m_results);
        m_noMatch->setAlignment(Qt::AlignCenter);
        m_resultsLayout->addSpacing(32);
        m_resultsLayout->addWidget(m_noMatch);
        m_resultsLayout->addSpacing(32);
    }
}

std::vector<GuideCard*> HelpGuidesScreen::guideCards() const
{
    // The search is recursive, so it finds cards inside a grid as well as those placed directly in
    // the layout.
    const QList<GuideCard*> found = m_results->findChildren<GuideCard*>();
    return { found.begin(), found.end() };
}

std::vector<GuideCategoryHeader*> HelpGuidesScreen::groupHeaders() const
{
    const QList<GuideCategoryHeader*> found = m_results->findChildren<GuideCategoryHeader*>();
    return { found.begin(), found.end() };
}

} // namespace velari::screens

#include "moc_help_guides_screen.cpp"
