/*
 * Builds one window's worth of sample content from the widget kit, with fixed texts, dates and
 * values. Two helpers each return a column of blocks without a parent, and buildGalleryPage() sets
 * them side by side, wraps them in a scrolling body with a header and a navigation rail, and puts
 * the whole into a scaffold with a drawer and a bottom bar. From then on Qt's parent ownership
 * holds the tree together, so the caller has only the returned scaffold to look after. A width
 * watcher keeps either the rail or the bottom bar on view. The sample callbacks are empty, so
 * pressing a sample action runs no code of the gallery.
 */
#include "tests/screens/kit/gallery_page.h"

#include "app/clock/clock.h"
#include "app/theme/app_colors.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/info_line.h"
#include "screens/kit/blocks/info_table.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/shell_page_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/theme/apply_theme.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens::gallery {

namespace {

    using namespace app::BrandColor;

    // A function-local static, built on the first call and kept until the program ends, so a
    // reference to it stays valid while the gallery's widgets are in use.
    const app::Clock& galleryClock()
    {
        static const app::Clock clock;
        return clock;
    }

    // The column comes back without a parent, so the caller must hand it to a layout or a parent
    // widget. Its own margins are zero because the page around it already has padding.
    QWidget* leftColumn()
    {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);

        auto* positions = new SectionCard({ .title = "Planet positions",
            .subtitle = QString("Sidereal longitudes under Lahiri"),
            .icon = Icons::wbSunny,
            .color = QColor::fromRgb(Saffron),
            .actions = { { "Copy", Icons::copy, [] {} }, ActionMenuItem::separator(),
                { "Delete", Icons::deleteOutline, [] {}, true, true } } });
        positions->addChild(new LabelValueRow("Lagna", "Leo 12°04′"));
        positions->addChild(new LabelValueRow("Moon", "Rohini pada 2 — Taurus 15°33′"));
        // Four values against the same maximum of 10.0, falling from 0.78 to 0.5, 0.36 and 0.12 of
        // it, put strong and weak bars next to each other. The last one also passes its own value
        // text.
        positions->addChild(new ValueBar("Shadbala of Jupiter", 7.8, 10.0));
        positions->addChild(new ValueBar("Sun", 5.0, 10.0));
        positions->addChild(new ValueBar("Mars", 3.6, 10.0));
        positions->addChild(new ValueBar("Saturn", 1.2, 10.0, QString("1.2 rupas")));
        positions->addChild(new CopyShareBar(
            galleryClock(), "Lagna Leo, Moon Taurus", "Planet positions", "positions"));
        layout->addWidget(positions);

        layout->addWidget(new InfoTable({ { Icons::calendarToday, "Date", "5 Jan 2026" },
            { Icons::schedule, "Time", "14:30:05" },
            { Icons::place, "Place", "New Delhi, Delhi, India — a long name that is cut" },
            { Icons::star, "Nakshatra", "Rohini" } }));
        layout->addWidget(new InfoLine("Annual summary",
            "Jupiter transits the tenth house: a year of steady work and recognition.",
            Icons::autoAwesome, QColor::fromRgb(Maroon)));
        layout->addWidget(new ExpandableSection({ .title = "Gaja Kesari yoga",
            .subtitle = QString("Jupiter in a kendra from the Moon"),
            .body = "Body text",
            .accentColor = QColor::fromRgb(Saffron),
            .highlighted = true }));
        auto* open = new ExpandableSection({ .title = "Kemadruma yoga",
            .body = "No planet in the second or twelfth from the Moon. Cancelled by a planet in a "
                    "kendra.",
            .accentColor = QColor::fromRgb(Saffron) });
        // One call to toggle() puts this section in the opposite state from the highlighted one
        // above, so the page shows both. A second call would undo it.
        open->toggle();
        layout->addWidget(open);
        // The first navigator gets the same date twice, the second gets two dates 55 days apart,
        // so the page shows a day that matches the other date and one that does not.
        layout->addWidget(new DayNavigator(QDate(2026, 1, 5), QDate(2026, 1, 5), {}));
        layout->addWidget(new DayNavigator(QDate(2026, 1, 5), QDate(2026, 3, 1), {}));
        // This card gets a callback and the next one none, so both forms of the error card are
        // drawn.
        layout->addWidget(new ErrorCard(
            "Could not complete the calculation. Please check the details and retry.", [] {}));
        layout->addWidget(new ErrorCard("Something went wrong. Please try again."));
        // The stretch takes the spare height when the other column is taller, so the blocks stay
        // at the top instead of being pulled apart.
        layout->addStretch(1);
        return column;
    }

    // Like the left column, it is returned without a parent and has no margins of its own.
    QWidget* rightColumn()
    {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);

        auto* tiles = new QWidget;
        auto* grid = new QGridLayout(tiles);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        grid->addWidget(
            new AnalysisHubTile({ .title = "Vimshottari",
                .subtitle = "120-year cycle from the Moon's nakshatra, five levels deep",
                .icon = Icons::schedule,
                .color = QColor::fromRgb(Saffron),
                .onTap = [] {} }),
            0, 0);
        grid->addWidget(new AnalysisHubTile({ .title = "Shadbala",
                            .subtitle = "Six-fold strength",
                            .icon = Icons::star,
                            .color = QColor::fromRgb(Green),
                            .onTap = [] {} }),
            0, 1);
        // Equal stretch shares out the width by the same weight for both tiles, although their
        // subtitles differ much in length.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // findChildren() sees the tiles only because adding them to the grid made them children of
        // this widget, so the loop has to come after both addWidget() calls.
        for (auto* tile : tiles->findChildren<AnalysisHubTile*>())
            tile->setMinimumHeight(170);
        layout->addWidget(tiles);

        auto* kit = new SectionCard(
            { .title = "Controls", .icon = Icons::edit, .color = QColor::fromRgb(Maroon) });
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 8, 8);
        auto* d1 = new Chip("D1 Whole Sign", ChipKind::choice);
        // Only the first of the two choice chips is checked, which puts the checked and the
        // unchecked look side by side.
        d1->setChecked(true);
        flow->addWidget(d1);
        flow->addWidget(new Chip("Bhava Chalit", ChipKind::choice));
        auto* action = new Chip("Mangal dosha", ChipKind::action);
        action->setLeadingIcon(Icons::info);
        flow->addWidget(action);
        auto* label = new Chip("Conjunct natal Moon", ChipKind::label);
        label->setColor(QColor::fromRgb(Saffron));
        flow->addWidget(label);
        auto* trine = new Chip("Trine natal Sun", ChipKind::label);
        trine->setColor(QColor::fromRgb(Green));
        flow->addWidget(trine);
        kit->addChild(chips);
        // An empty widget of fixed height serves as the gap, since the card is filled through
        // addChild() with widgets.
        auto* spacer = new QWidget;
        spacer->setFixedHeight(8);
        kit->addChild(spacer);
        // One segment has an icon and the other passes nullopt, so both forms appear in one
        // control.
        kit->addChild(new SegmentedButton({ { "North", Icons::info, "North Indian" },
            { "South", std::nullopt, "South Indian" } }));
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 12, 0, 4);
        row->addWidget(new QPushButton("Generate Kundli"));
        auto* outlined = new QPushButton("Edit");
        // The property is set before the button is first shown. A style sheet rule that selects on
        // it is then applied at the first polish; changed later, the button would have to be
        // polished again.
        outlined->setProperty("variant", "outlined");
        row->addWidget(outlined);
        auto* text = new QPushButton("Cancel");
        text->setProperty("variant", "text");
        row->addWidget(text);
        row->addStretch(1);
        kit->addChild(buttons);
        auto* edit = new QLineEdit;
        edit->setPlaceholderText("Name");
        kit->addChild(edit);
        // A small local type is enough as the dropdown's value. The defaulted operator== compares
        // names, so the City passed as the selection equals the first entry although they are
        // separate objects.
        struct City {
            QString name;
            bool operator==(const City&) const = default;
        };
        auto* spacer2 = new QWidget;
        spacer2->setFixedHeight(8);
        kit->addChild(spacer2);
        kit->addChild(new PlaceDropdown<City>("City",
            { { City { "New Delhi" }, "New Delhi" }, { City { "Mumbai" }, "Mumbai" } },
            City { "New Delhi" }, [](const City&) {}));
        layout->addWidget(kit);

        auto* brands = new AppCard(QMargins(14, 14, 14, 14));
        auto* brandRow = new QHBoxLayout;
        // Only this header has a stretch factor, so it takes the spare width and the other two
        // marks stay near their own size at the right.
        brandRow->addWidget(new BrandHeader(36, true, false), 1);
        brandRow->addWidget(new BrandHeader(46, false, true));
        brandRow->addWidget(makeAppLogo(72));
        // The row was made without a parent. Adding it to the card's body layout hands over the
        // row, and its widgets become children of the card.
        brands->body()->addLayout(brandRow);
        layout->addWidget(brands);

        layout->addWidget(new EmptyState(Icons::inbox, "No kundlis yet",
            "Create your first kundli to see it here.", new QPushButton("New Kundli")));
        layout->addStretch(1);
        return column;
    }

} // namespace

// The page is put together from the inside out: first the content, then the shell around it, then
// the scaffold. The caller owns the returned widget and must show and delete it.
QWidget* buildGalleryPage()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The padding is worked out once, for a width of 1500, and so does not change when the page is
    // shown narrower.
    column->setContentsMargins(pagePadding(1500.0));
    column->setSpacing(12);
    column->addWidget(new SectionHeader({ .title = "Widget gallery",
        .subtitle = "Every building block of the screens",
        .icon = Icons::autoAwesome,
        .color = QColor::fromRgb(Saffron),
        .withMenuButton = true }));
    column->addWidget(new ResponsiveColumns(leftColumn(), rightColumn(), 3, 2, 24));

    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto* rail = new NavigationRail({ { Icons::wbSunny, Icons::wbSunny, "Home" },
        { Icons::info, Icons::info, "Guru" }, { Icons::star, Icons::star, "Kundli" } });
    rail->setHeader(new BrandHeader(36, true, false));
    // The rail is added without stretch and the right side with 1, so the rail keeps its own width
    // and extra width goes to the content.
    pageLayout->addWidget(rail);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(new ShellPageHeader(
        "Home", "Dashboard & quick actions", { new QPushButton("New Kundli") }));
    // The stretch of 1 gives the body the height left under the header.
    right->addWidget(new ScrollableBody(new MaxWidthBox(content)), 1);
    pageLayout->addLayout(right, 1);

    auto* scaffold = new AppPageScaffold(page);
    // The bar must be set before the width callback below can run, because that callback uses
    // bottomBar() without a null check.
    scaffold->setBottomBar(new NavigationBar(
        { { Icons::wbSunny, Icons::wbSunny, "Home" }, { Icons::info, Icons::info, "Guru" },
            { Icons::star, Icons::star, "Kundli" }, { Icons::menu, Icons::menu, "Settings" } }));
    scaffold->setDrawer(new QLabel("Drawer"));
    // As the shell does: the rail from 900, the bottom bar below.
    new WindowWidthWatcher(scaffold, [scaffold, rail] {
        // Exactly one of the two is switched on: at a width of 1000 the rail, at 560 the bottom
        // bar. The rail is already inside the page here; setVisible(true) on a widget without a
        // parent would open it as a window of its own.
        const bool wide = isMediumWidth(scaffold);
        rail->setVisible(wide);
        scaffold->bottomBar()->setVisible(!wide);
    });
    return scaffold;
}

} // namespace velari::screens::gallery
