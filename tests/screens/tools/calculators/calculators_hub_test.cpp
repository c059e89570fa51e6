// The calculators hub: the filter by query and category, the chips, the
// group counts, the wide grid and where each entry leads.

#include "screens/tools/calculators/calculators_hub_screen.h"

#include "screens/kit/controls/chips.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/tools/calculators/calculator_tool_screen.h"
#include "tests/support/fake_router.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::CalculatorCategory;

    // Each title is converted from its pointer and length, so the text need not end in a null
    // character. The order of the entries is kept, which means a comparison with an expected list
    // also checks the order the filter returns.
    QStringList titles(const std::vector<const engine::CalculatorEntry*>& entries)
    {
        QStringList out;
        for (const auto* entry : entries)
            out << QString::fromUtf8(
                entry->title.data(), static_cast<qsizetype>(entry->title.size()));
        return out;
    }

    // Reads the titles from the tiles the hub holds at this moment, in tile order. Call it again
    // after a change of query or category, since the returned list does not follow the hub.
    QStringList tileTitles(const CalculatorsHubScreen& hub)
    {
        QStringList out;
        for (const CalculatorTile* tile : hub.tiles())
            out << QString::fromUtf8(
                tile->entry().title.data(), static_cast<qsizetype>(tile->entry().title.size()));
        return out;
    }

    TEST(CalculatorsHub, FiltersByQueryAndCategory)
    {
        // One query and category with what the hub should then show. The loop reads `none` first,
        // so `expected` is not looked at when `none` is true; without that flag an empty
        // `expected` could not tell the full catalogue from no match.
        struct Case {
            QString typed;
            std::optional<CalculatorCategory> category;
            QStringList expected; // empty: the 14 of the catalogue, or none when `none`
            bool none = false;
            QStringList headings;
        };
        // The counts in the first row add up to the catalogue: 3 + 4 + 3 + 2 + 2 = 14. "MOON"
        // finds Sadesati Calculator, whose title lacks the word, so more than the title is
        // searched, and case is ignored. "dosha" finds three of the four entries under Doshas, so
        // the group's own name does not count as a match.
        const std::vector<Case> cases {
            { "   ", std::nullopt, {}, false,
                { "Birth Essentials (3)", "Doshas (4)", "Dasha & Jaimini (3)", "Remedies (2)",
                    "Wellness (2)" } },
            { "dosha", std::nullopt,
                { "Manglik Calculator", "Kaalsarpa Dosha", "Pitra Dosha Calculator" }, false,
                { "Doshas (3)" } },
            { "MOON", std::nullopt, { "Moon Sign Calculator", "Sadesati Calculator" }, false,
                { "Birth Essentials (1)", "Doshas (1)" } },
            { "", CalculatorCategory::wellness, { "Numerology For You", "Biorhythm Calculator" },
                false, { "Wellness (2)" } },
            { "manglik", CalculatorCategory::wellness, {}, true, {} },
        };
        testing::FakeRouter router;
        for (const Case& c : cases) {
            // A new hub for each case, so no query or chosen category carries over from the case
            // before.
            CalculatorsHubScreen hub(router, std::nullopt);
            hub.setQuery(c.typed);
            if (c.category) hub.tapCategory(c.category);
            const QStringList shown = tileTitles(hub);
            if (c.none) {
                EXPECT_TRUE(shown.isEmpty()) << c.typed.toStdString();
                // ASSERT rather than EXPECT, because the next line reads through the pointer.
                ASSERT_NE(hub.emptyLabel(), nullptr);
                EXPECT_EQ(hub.emptyLabel()->text(), NoCalculatorMatchText);
            } else if (c.expected.isEmpty()) {
                EXPECT_EQ(shown.size(), 14);
                EXPECT_EQ(hub.emptyLabel(), nullptr);
            } else {
                EXPECT_EQ(shown, c.expected) << c.typed.toStdString();
            }
            // Checked for the no-match case too, where the list must be empty: a group without
            // tiles leaves no heading behind.
            EXPECT_EQ(hub.groupHeadings(), c.headings) << c.typed.toStdString();
        }
        // The filter itself takes the query as the hub prepared it.
        EXPECT_EQ(titles(filteredCalculators("moon", std::nullopt)),
            QStringList({ "Moon Sign Calculator", "Sadesati Calculator" }));
        EXPECT_TRUE(filteredCalculators("manglik", CalculatorCategory::wellness).empty());
    }

    // Clicks go through the real chips, and the chosen category, the checked chips, the headings
    // and the tiles must then agree. Chip 0 stands for no category and is checked again as soon as
    // the choice is cleared.
    TEST(CalculatorsHub, ACategoryChipTappedTwiceShowsAllGroupsAgain)
    {
        testing::FakeRouter router;
        CalculatorsHubScreen hub(router, std::nullopt);
        EXPECT_TRUE(hub.chip(0)->isChecked());
        hub.chip(5)->click(); // Wellness
        EXPECT_EQ(hub.category(), CalculatorCategory::wellness);
        EXPECT_TRUE(hub.chip(5)->isChecked());
        EXPECT_FALSE(hub.chip(0)->isChecked());
        EXPECT_EQ(hub.groupHeadings(), QStringList({ "Wellness (2)" }));
        hub.chip(5)->click();
        EXPECT_FALSE(hub.category().has_value());
        EXPECT_TRUE(hub.chip(0)->isChecked());
        EXPECT_EQ(hub.tiles().size(), 14u);
        // The other way back: with Doshas chosen, the All chip clears the category without a
        // second click on Doshas.
        hub.chip(2)->click(); // Doshas
        hub.chip(0)->click(); // All
        EXPECT_FALSE(hub.category().has_value());
    }

    TEST(CalculatorsHub, TilesStandThreeAcrossOnAWideWindow)
    {
        testing::FakeRouter router;
        CalculatorsHubScreen hub(router, std::nullopt);
        hub.resize(1400, 900);
        hub.show();
        // Lets the pending show, resize and layout events run; before that the column count and
        // the tile positions need not match the new size.
        QCoreApplication::processEvents();
        EXPECT_EQ(hub.gridColumns(), 3);
        const CalculatorTile* first = hub.tiles()[0];
        const CalculatorTile* second = hub.tiles()[1];
        EXPECT_EQ(first->y(), second->y());
        EXPECT_LT(first->x(), second->x());
        // As tall as the title and subtitle lines with the card's padding,
        // not a share of the width; the tiles of a row alike.
        EXPECT_LE(first->height(), 100);
        // The lower bound to the limit of 100 above: a tile squeezed below its minimum size hint
        // would cut its text.
        EXPECT_GE(first->height(), first->minimumSizeHint().height());
        EXPECT_EQ(first->height(), second->height());
        // The switch from three columns to one lies somewhere between 1000 and 1400 pixels. The
        // tile pointers taken above are not used after this resize.
        hub.resize(1000, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(hub.gridColumns(), 1);
    }

    TEST(CalculatorsHub, NumerologyOpensItsOwnPageAndTheOthersTheirCalculatorRoute)
    {
        app::KundliProfile asha;
        asha.id = "k1";
        asha.name = "Asha";
        // Declared before the router and the hub and so destroyed after both, as the router is
        // built on this stack.
        QStackedWidget stack;
        testing::FakeRouter router(stack);
        CalculatorsHubScreen hub(router, asha);
        for (CalculatorTile* tile : hub.tiles()) {
            const int depth = router.depth();
            // Emptied before each tile, so the size check below proves that one open() asks for
            // exactly one route.
            router.routes.clear();
            tile->open();
            // Numerology has a tool id of its own; another entry gets the calculator prefix, as
            // "manglik" gives "calculator/manglik".
            const QString expected = tile->entry().id == "numerology"
                ? QString::fromLatin1(tool_id::numerology)
                : calculatorToolId(tile->entry().id);
            ASSERT_EQ(router.routes.size(), 1u) << tile->entry().id;
            EXPECT_EQ(router.routes[0].name, "tool");
            EXPECT_EQ(router.routes[0].id, expected);
            ASSERT_TRUE(router.routes[0].profile.has_value());
            EXPECT_EQ(router.routes[0].profile->id, "k1");
            // The hub builds no page itself: the router does.
            EXPECT_EQ(router.depth(), depth);
        }
    }

    // The two functions are inverses for calculator ids: "sadesati" goes in and comes back.
    // Reading back gives no value for the id of the hub itself, for another tool such as
    // "prashna", and for the bare prefix with no name after it.
    TEST(CalculatorToolId, NamesOneCalculatorAndReadsBackOnlyItsOwnIds)
    {
        EXPECT_EQ(calculatorToolId("manglik"), "calculator/manglik");
        EXPECT_EQ(calculatorIdOfTool(calculatorToolId("sadesati")), "sadesati");
        EXPECT_EQ(calculatorIdOfTool(QString::fromLatin1(tool_id::calculators)), std::nullopt);
        EXPECT_EQ(calculatorIdOfTool("calculator/"), std::nullopt);
        EXPECT_EQ(calculatorIdOfTool("prashna"), std::nullopt);
    }

} // namespace
} // namespace velari::screens
