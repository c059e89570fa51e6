/*
 * Checks the saved-kundli screen from the outside, after testing its count text, avatar letter and
 * filter functions on their own. Profiles and settings go in through the fixture's controller, and
 * the screen is built on the same services. The tests then type, click, press keys or run menu
 * entries. Results are read back from the model, the header's count, open dialogs, the clipboard
 * and the navigator, which records the routes asked for. Row numbers rest on the default order,
 * newest first, unless a test sets another sort.
 */
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/kundli_list/kundli_list_view.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/elided_label.h"
#include "screens/kit/share/share_dialog.h"
#include "screens/kit/theme/bidi_text.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"

#include "app/bundle/kundli_bundle.h"
#include "app/executor/engine_executor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Screen tests share this fixture. The window's layout takes the screen in, so the window owns it
// and no test deletes it. The pointer is null until build() runs, so shownNames() and search()
// need build() first.
struct KundliListTest : ::testing::Test {
    wt::ScreenFixture fx;
    KundliListScreen* screen = nullptr;

    // The default width of 1000 lies between the layout's two limits, 900 and 1400: one column and
    // no floating button. Pending events are run so that geometry and scroll ranges are settled
    // when a test reads them.
    void build(int width = 1000)
    {
        screen = new KundliListScreen(*fx.services);
        fx.window->layout()->addWidget(screen);
        wt::showAtWidth(fx.window.get(), width, 800);
        wt::processEvents();
    }

    // The last number sets the age, and a higher one is newer, so the default order shows Sunil,
    // Anita, Ravi Kumar as rows 0, 1 and 2. Tests that use a fixed row number depend on this.
    void addThree()
    {
        fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar", "Delhi, India", "", 1),
            wt::sampleProfile("b", "Anita", "Mumbai, India", "Sister in law", 2),
            wt::sampleProfile("c", "Sunil", "Pune, India", "  ", 3) });
    }

    // Reads the names from the model, so it tells which rows passed the filter and in what order,
    // whether or not they are scrolled into view.
    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < screen->model()->rowCount(); ++row)
            names.push_back(screen->model()->profileAt(row).name);
        return names;
    }

    // Goes through the search field rather than the model's setQuery, so the screen's own handling
    // of typed text is tested too.
    void search(const QString& text)
    {
        screen->searchField()->setText(text);
        wt::processEvents();
    }
};

// A divider becomes "-", so one comparison covers the labels, their order and where the divider
// sits.
QStringList menuLabels(const std::vector<ActionMenuItem>& items)
{
    QStringList labels;
    for (const auto& item : items)
        labels << (item.divider ? QStringLiteral("-") : item.label);
    return labels;
}

} // namespace

TEST(KundliListTexts, CountsSavedChartsWithThePlural)
{
    EXPECT_EQ(savedChartsText(0), "0 saved charts");
    EXPECT_EQ(savedChartsText(1), "1 saved chart");
    EXPECT_EQ(savedChartsText(12), "12 saved charts");
    EXPECT_EQ(savedChartsText(10001), "10,001 saved charts");
    // With a second argument the text gives shown and total counts. The plural follows the total,
    // not the shown count: 0 shown of 1 still reads "chart".
    EXPECT_EQ(savedChartsText(10001, 12), "12 of 10,001 saved charts");
    EXPECT_EQ(savedChartsText(1, 0), "0 of 1 saved chart");
}

TEST(KundliListTexts, AvatarShowsTheFirstCharacterInUpperCase)
{
    EXPECT_EQ(avatarInitial("ravi"), "R");
    EXPECT_EQ(avatarInitial(""), "?");
    // The name has three code points, and the first of them is the whole initial. The script has
    // no upper case, so it comes back unchanged.
    EXPECT_EQ(
        avatarInitial("\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF"), QString::fromUtf8("\xE0\xA4\xB0"));
    // A whole grapheme: a family emoji (four people joined by U+200D), a
    // letter with its mark, a leading blank skipped.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                               "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
    // The emoji is seven code points, four people and three joiners, in 25 bytes of UTF-8. Cutting
    // after the first code point or UTF-16 unit would show one person or half a surrogate pair.
    EXPECT_EQ(avatarInitial(family + " Sharma"), QString::fromStdString(family));
    EXPECT_EQ(avatarInitial("  e\xCC\x81lise"), QString::fromUtf8("E\xCC\x81"));
}

TEST(KundliListFilter, SearchesNamePlaceAndNotesOnly)
{
    const app::KundliProfile p = wt::sampleProfile("id-77", "Ravi", "Delhi", "Born during Diwali");
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("")));
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("RAV")));
    // The trailing blank is trimmed by searchQueryOf; if it were kept, "delhi " would not be found
    // in "Delhi".
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("delhi ")));
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("diwali")));
    EXPECT_FALSE(profileMatchesQuery(p, searchQueryOf("1990"))); // dates are not searched
    EXPECT_FALSE(profileMatchesQuery(p, searchQueryOf("id-77"))); // nor ids
    EXPECT_FALSE(profileMatchesQuery(p, searchQueryOf("28.6"))); // nor coordinates
}

TEST_F(KundliListTest, WithoutProfilesOffersCreateKundliAndNoSearch)
{
    build();
    EXPECT_FALSE(screen->isSearchShown());
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "0 saved charts");
    auto* empty = qobject_cast<EmptyState*>(screen->emptyState());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No saved kundlis");
    EXPECT_EQ(empty->messageLabel()->text(), "Create a birth chart to save and view it anytime.");
    // The button is looked up by its text among the empty state's children, so the check does not
    // depend on where it is placed or on other buttons beside it.
    bool hasCreate = false;
    for (auto* button : empty->findChildren<QPushButton*>())
        hasCreate = hasCreate || button->text() == "Create Kundli";
    EXPECT_TRUE(hasCreate);
}

TEST_F(KundliListTest, FiltersByTheTrimmedQueryAndCountsAllProfiles)
{
    addThree();
    build();
    EXPECT_TRUE(screen->isSearchShown());
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Sunil", "Anita", "Ravi Kumar" }));

    // The word occurs in Anita's notes alone, so this one search covers trimming, ignoring case
    // and looking beyond names. The header counts the match against the total of 3.
    search("  sister ");
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita" }));
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "1 of 3 saved charts");

    search("nobody");
    EXPECT_EQ(screen->model()->rowCount(), 0);
    auto* empty = qobject_cast<EmptyState*>(screen->emptyState());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No matches");
    EXPECT_EQ(empty->messageLabel()->text(), "Try a different search term.");
    // Unlike the state for an empty store, this one offers no button: there are kundlis, just none
    // that match.
    EXPECT_TRUE(empty->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "0 of 3 saved charts");
    search("");
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "3 saved charts");
}

TEST_F(KundliListTest, FollowsSavesAndTheSortSettingAtOnce)
{
    addThree();
    build();
    // The current settings are copied and one field is changed, so the other settings keep their
    // values when the whole set is written back.
    app::AppSettings byName = fx.controller->settings();
    byName.profileSort = app::ProfileSortOrder::nameAsc;
    fx.setSettings(byName);
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Ravi Kumar", "Sunil" }));
    // Bela is the newest profile, so she would come first by age. Landing second, between Anita
    // and Ravi Kumar, shows that a save is placed by the sort now set.
    fx.addProfiles({ wt::sampleProfile("d", "Bela", "Agra", "", 4) });
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Bela", "Ravi Kumar", "Sunil" }));
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "4 saved charts");
}

TEST_F(KundliListTest, ANewSearchOrSortStartsAtTheTopWhileASaveKeepsTheScroll)
{
    // Even numbers are in Delhi, so that search leaves 60 of the 120 rows. These still overflow
    // the window, as the next scrolledDown() confirms; a list that fitted would have its bar at 0
    // anyway and prove nothing.
    std::vector<app::KundliProfile> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(wt::sampleProfile("k" + std::to_string(i), "Kundli " + std::to_string(i),
            i % 2 == 0 ? "Delhi, India" : "Pune, India", "", i));
    fx.addProfiles(many);
    build(1000);
    QScrollBar* bar = screen->listView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Checks that the bar really left the top, since otherwise the later comparison with 0 would
    // pass without any jump. It returns nothing because ASSERT needs a void function.
    const auto scrolledDown = [&] {
        bar->setValue(bar->maximum());
        wt::processEvents();
        ASSERT_GT(bar->value(), 0);
    };

    scrolledDown();
    search("Delhi");
    EXPECT_EQ(bar->value(), 0);

    scrolledDown();
    search("");
    EXPECT_EQ(bar->value(), 0);

    scrolledDown();
    const int before = bar->value();
    // At age 500 against at most 119, the new row goes in at the top, above what is on screen. The
    // bar's value must stay as it was even so.
    fx.addProfiles({ wt::sampleProfile("new", "Zubin", "Agra", "", 500) });
    EXPECT_EQ(bar->value(), before);

    app::AppSettings byName = fx.controller->settings();
    byName.profileSort = app::ProfileSortOrder::nameAsc;
    fx.setSettings(byName);
    wt::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(KundliListTest, RowShowsStoredTextAsPlainTextAndNotesOnlyWhenGiven)
{
    fx.addProfiles({ wt::sampleProfile("a", "<b>Ravi</b>", "<i>Delhi</i>", "", 1) });
    // A profile without a name is refused today; one stored before that rule
    // still shows.
    {
        // The row is written straight into the store's database, which bypasses the controller's
        // check of the name. SQLITE_TRANSIENT makes SQLite copy the bound text. The statement is
        // finalized before the close, because sqlite3_close refuses a connection that still has
        // open statements.
        sqlite3* db = nullptr;
        sqlite3_open(fx.controller->storage().storeFile().c_str(), &db);
        const std::string value = wt::sampleProfile("b", "", "Pune", " note ", 2).toJson().dump();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO profiles (key, value) VALUES ('b', ?1)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The controller has not seen the row written to the database, so it reads its state again
    // before the screen is built from it.
    fx.controller->loadAppState();
    build();
    KundliListModel* model = screen->model();
    ASSERT_EQ(model->rowCount(), 2);
    // The nameless profile has the higher age number, so it is row 0 and Ravi is row 1. Its notes
    // " note " are shown trimmed.
    EXPECT_EQ(model->index(0).data(KundliListModel::InitialRole).toString(), "?");
    EXPECT_EQ(model->index(0).data(KundliListModel::NotesRole).toString(), "note");
    EXPECT_EQ(model->index(1).data(KundliListModel::NotesRole).toString(), "");
    EXPECT_EQ(model->index(1).data(Qt::DisplayRole).toString(), "<b>Ravi</b>");
    EXPECT_EQ(model->index(1).data(KundliListModel::PlaceRole).toString(), "<i>Delhi</i>");
    // The tip shows the markup, it does not apply it.
    EXPECT_EQ(model->index(1).data(Qt::ToolTipRole).toString(), "<p>&lt;b&gt;Ravi&lt;/b&gt;</p>");
    // A row without notes is shorter by the notes line; neither is stretched.
    const KundliListView* list = screen->listView();
    const int noteless = list->visualRect(model->index(1)).height();
    EXPECT_GT(list->visualRect(model->index(0)).height(), noteless);
    EXPECT_LT(noteless, 110);
}

TEST_F(KundliListTest, RowMenusOfferTheirEntriesInOrder)
{
    addThree();
    build(700); // inside the offscreen screen, which menus also keep to
    EXPECT_EQ(menuLabels(screen->rowActions(0)),
        (QStringList {
            "Open chart", "Match", "Copy birth details", "Export JSON", "-", "Edit", "Delete" }));
    EXPECT_TRUE(screen->rowActions(0).back().destructive);
    // Rows run from 0 to 2 here, so 3 is just past the end and gives an empty menu.
    EXPECT_TRUE(screen->rowActions(3).empty());

    // The overflow mark of the first row opens "Edit" and "Delete".
    KundliListView* list = screen->listView();
    // The delegate works out the mark's rectangle from the row's rectangle. Both are in viewport
    // coordinates, which is why the click is sent to the viewport and not to the list.
    const QRect more
        = list->cardDelegate()->overflowRect(list->visualRect(screen->model()->index(0)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, more.center());
    wt::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList { "Edit", "Delete" }));
    // It hangs from the mark, trailing edges aligned.
    const QPoint markRight = list->viewport()->mapToGlobal(QPoint(more.right(), more.bottom()));
    // QRect::right() and bottom() name the last pixel inside, not the one after it. Equal right
    // values therefore mean the same last column, and a mark whose bottom is 50 has its menu start
    // at 51, with no gap or overlap.
    EXPECT_EQ(menu->geometry().right(), markRight.x());
    EXPECT_EQ(menu->geometry().top(), markRight.y() + 1);
    // Running the first entry, "Edit", must open the wizard with the profile of the row whose mark
    // was clicked, here Sunil in row 0.
    menu->actions().front()->trigger();
    menu->close();
    ASSERT_EQ(fx.navigator.routes.size(), 1u);
    EXPECT_EQ(fx.navigator.routes[0].name, "wizard");
    EXPECT_EQ(fx.navigator.routes[0].profile->name, "Sunil");
}

// A row is opened by a click beside its overflow mark, or from the keyboard
// with Enter or Space once it has the focus.
TEST_F(KundliListTest, ARowOpensByClickEnterOrSpace)
{
    addThree();
    build();
    KundliListView* list = screen->listView();
    const QRect first = list->visualRect(screen->model()->index(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    list->setFocus();
    // The current row decides what a key opens. Using a different row for the click, Enter and
    // Space lets the recorded routes show which input opened which profile.
    list->setCurrentIndex(screen->model()->index(1));
    QTest::keyClick(list, Qt::Key_Return);
    list->setCurrentIndex(screen->model()->index(2));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(fx.navigator.routes.size(), 3u);
    EXPECT_EQ(fx.navigator.routes[0].profile->name, "Sunil");
    EXPECT_EQ(fx.navigator.routes[1].profile->name, "Anita");
    EXPECT_EQ(fx.navigator.routes[2].profile->name, "Ravi Kumar");
    // Focus policies are combined bits, so the Tab bit is masked out before comparing; a stronger
    // policy that includes it passes as well.
    EXPECT_EQ(list->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(KundliListTest, CopyBirthDetailsPutsNameTimeAndPlaceOnTheClipboard)
{
    fx.addProfiles({ wt::sampleProfile("a", "Ravi", "Delhi, India") });
    build();
    const auto items = screen->rowActions(0);
    // Entry 2 is "Copy birth details", by the order that the row menu test fixes.
    items[2].onSelected();
    wt::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "Ravi\n17 May 1990, 06:03 AM\nDelhi, India");
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "Copied to clipboard");
}

TEST_F(KundliListTest, ExportJsonWritesTheCleanedNameAndSharesIt)
{
    QTemporaryDir temp;
    // Qt takes its temporary folder from TMPDIR on Unix, so the export lands in a folder of this
    // test's own. That folder is deleted with temp, so the file has to be read back before the
    // test ends.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar (Delhi)", "Delhi") });
    build();
    screen->rowActions(0)[3].onSelected();
    wt::processEvents();
    // The variable is written back ahead of the first ASSERT, because a failing ASSERT leaves the
    // test at once and would skip it.
    qputenv("TMPDIR", oldTmp);

    ShareDialog* dialog = nullptr;
    // The share dialog is a top-level window, so it is searched for among the application's
    // windows. Hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ShareDialog*>(widget); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    // Runs of characters unfit for the file name become one underscore: the space gives
    // "Ravi_Kumar", " (" gives the next "_", and the closing bracket at the end leaves nothing.
    // The subject keeps the name as stored.
    EXPECT_EQ(dialog->request().filePath, temp.filePath("velari_Ravi_Kumar_Delhi.json"));
    EXPECT_EQ(dialog->request().subject, QString::fromUtf8("Ravi Kumar (Delhi) \u2014 kundli"));
    EXPECT_EQ(dialog->request().message, "Kundli export from Velari");
    // Reading the file back and comparing whole profiles shows that the export loses no field that
    // the comparison covers.
    const auto read = app::readKundliBundleFile(dialog->request().filePath.toStdString());
    ASSERT_EQ(read.profiles.size(), 1u);
    EXPECT_EQ(read.profiles[0], fx.controller->profiles()[0]);
    dialog->close();
    delete dialog;
}

TEST_F(KundliListTest, DeleteAsksFirstAndKeepsTheProfileOnCancelOrDismissal)
{
    addThree();
    build();
    // Both flags start at the opposite of what a cancel must report, so the checks can pass only
    // if the callback ran and passed false.
    bool answered = false, deleted = true;
    // Taken by value, so the profile stays usable for all three attempts, including the one that
    // removes it from the controller's list.
    const app::KundliProfile ravi = fx.controller->profiles().back();
    deleteKundliFlow(screen, *fx.services, ravi, [&](bool d) { answered = true, deleted = d; });
    wt::processEvents();
    ChoiceDialog* dialog = wt::openChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Delete kundli?");
    EXPECT_EQ(dialog->bodyLabel()->text(),
        "Remove \"" + bidiIsolated("Ravi Kumar") + "\" permanently? This cannot be undone.");
    ASSERT_TRUE(wt::answerDialog("Cancel"));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    deleteKundliFlow(screen, *fx.services, ravi);
    wt::processEvents();
    wt::openChoiceDialog()->reject(); // Escape or a click outside
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    // The row menu's "delete" action asks the same question, and this time it is confirmed. Ravi
    // Kumar goes and the other two keep their order.
    kundliRowMenuAction(screen, *fx.services, ravi, "delete");
    wt::processEvents();
    ASSERT_TRUE(wt::answerDialog("Delete"));
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 2u);
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Sunil", "Anita" }));
}

TEST_F(KundliListTest, DeleteWithoutConfirmationRemovesAtOnce)
{
    addThree();
    app::AppSettings noConfirm = fx.controller->settings();
    noConfirm.confirmBeforeDelete = false;
    fx.setSettings(noConfirm);
    build();
    // From the row's own menu entry, whose row goes with it.
    screen->rowActions(0).back().onSelected();
    // Checked before events are run: the entry has already acted, and no question was opened. The
    // row removed is Sunil, the newest.
    EXPECT_EQ(wt::openChoiceDialog(), nullptr);
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 2u);
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Ravi Kumar" }));
}

TEST_F(KundliListTest, LayoutFollowsTheWindowWidth)
{
    addThree();
    // Each limit is tested on both sides: 1400 gives two columns and 1399 one; 900 has no floating
    // button and 899 has it.
    build(1400);
    EXPECT_EQ(screen->columnCount(), 2);
    EXPECT_FALSE(screen->floatingCreateButton()->isVisible());
    wt::showAtWidth(fx.window.get(), 1399, 800);
    EXPECT_EQ(screen->columnCount(), 1);
    wt::showAtWidth(fx.window.get(), 900, 800);
    EXPECT_FALSE(screen->floatingCreateButton()->isVisible());
    wt::showAtWidth(fx.window.get(), 899, 800);
    EXPECT_TRUE(screen->floatingCreateButton()->isVisible());
    EXPECT_EQ(screen->floatingCreateButton()->text(), "Create Kundli");
    const QRect fab = screen->floatingCreateButton()->geometry();
    // QRect::right() is the last column inside, hence the extra 1. In a screen 899 wide, a button
    // whose last column is 878 leaves 899 - 878 - 1 = 20 pixels.
    EXPECT_EQ(screen->width() - fab.right() - 1, 20);
    EXPECT_EQ(screen->height() - fab.bottom() - 1, 20);
}

TEST_F(KundliListTest, OpeningAChartPassesTheTab)
{
    addThree();
    build();
    // The router resolves "no tab" to the defaultChartTab setting.
    screen->rowActions(0).front().onSelected();
    const app::KundliProfile profile = fx.controller->profiles().front();
    // The direct call names a tab and an index, and both must reach the route unchanged, while the
    // row's own entry leaves the tab unset.
    openChartScreen(fx.navigator, profile, app::DefaultChartTab::vargas, 2);
    ASSERT_EQ(fx.navigator.routes.size(), 2u);
    const wt::RecordedRoute& row = fx.navigator.routes[0];
    EXPECT_EQ(row.name, "chart");
    EXPECT_EQ(row.profile->id, screen->model()->profileAt(0).id);
    EXPECT_EQ(row.tab, std::nullopt);
    const wt::RecordedRoute& direct = fx.navigator.routes[1];
    EXPECT_EQ(direct.profile, profile);
    EXPECT_EQ(direct.tab, app::DefaultChartTab::vargas);
    EXPECT_EQ(direct.index, 2);
}

TEST_F(KundliListTest, MatchOpensWithTheKundliAsFirstPartner)
{
    addThree();
    build();
    const app::KundliProfile profile = fx.controller->profiles().front();
    openMatchFlow(fx.navigator, profile);
    ASSERT_EQ(fx.navigator.routes.size(), 1u);
    EXPECT_EQ(fx.navigator.routes[0].name, "match");
    EXPECT_EQ(fx.navigator.routes[0].profile, profile);
}

TEST_F(KundliListTest, CreateAndEditOpenTheWizard)
{
    // A width of 800 is under the 900 limit, so the floating button is there to click. The route
    // it asks for carries no profile, which is what sets creating apart from editing.
    build(800);
    screen->floatingCreateButton()->click();
    ASSERT_EQ(fx.navigator.routes.size(), 1u);
    EXPECT_EQ(fx.navigator.routes[0].name, "wizard");
    EXPECT_FALSE(fx.navigator.routes[0].profile.has_value());

    fx.addProfiles({ wt::sampleProfile("a", "Ravi", "Delhi") });
    screen->contentCard()->items().front().onSelected(); // "Create kundli" of the list's menu
    EXPECT_EQ(fx.navigator.routes.size(), 2u);

    // The navigator keeps the wizard's callbacks, so calling onClosed by hand stands for closing
    // the wizard. The count shows that the caller's function is passed on and runs once.
    int closed = 0;
    editKundliFlow(fx.navigator, fx.controller->profiles()[0], [&] { ++closed; });
    ASSERT_EQ(fx.navigator.routes.size(), 3u);
    EXPECT_EQ(fx.navigator.routes[2].name, "wizard");
    EXPECT_EQ(fx.navigator.routes[2].profile, fx.controller->profiles()[0]);
    ASSERT_TRUE(fx.navigator.wizard.onClosed);
    fx.navigator.wizard.onClosed();
    EXPECT_EQ(closed, 1);
}
