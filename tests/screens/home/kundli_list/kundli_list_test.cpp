#include "screens/home/kundli_list/choice_dialog.h"
#include "screens/home/kundli_list/elided_label.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/share/share_dialog.h"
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
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

struct KundliListTest : ::testing::Test {
    wt::ScreenFixture fx;
    KundliListScreen* screen = nullptr;

    void build(int width = 1000)
    {
        screen = new KundliListScreen(*fx.controller, fx.navigator);
        fx.window->layout()->addWidget(screen);
        wt::showAtWidth(fx.window.get(), width, 800);
        wt::processEvents();
    }

    void addThree()
    {
        fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar", "Delhi, India", "", 1),
            wt::sampleProfile("b", "Anita", "Mumbai, India", "Sister in law", 2),
            wt::sampleProfile("c", "Sunil", "Pune, India", "  ", 3) });
    }

    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> names;
        for (KundliListRow* row : screen->rows())
            names.push_back(row->profile().name);
        return names;
    }

    void search(const QString& text)
    {
        screen->searchField()->setText(text);
        wt::processEvents();
    }
};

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
}

TEST(KundliListTexts, AvatarShowsTheFirstCharacterInUpperCase)
{
    EXPECT_EQ(avatarInitial("ravi"), "R");
    EXPECT_EQ(avatarInitial(""), "?");
    EXPECT_EQ(
        avatarInitial("\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF"), QString::fromUtf8("\xE0\xA4\xB0"));
}

TEST(KundliListFilter, SearchesNamePlaceAndNotesOnly)
{
    const app::KundliProfile p = wt::sampleProfile("id-77", "Ravi", "Delhi", "Born during Diwali");
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("")));
    EXPECT_TRUE(profileMatchesQuery(p, searchQueryOf("RAV")));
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

    search("  sister ");
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita" }));

    search("nobody");
    EXPECT_TRUE(screen->rows().empty());
    auto* empty = qobject_cast<EmptyState*>(screen->emptyState());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No matches");
    EXPECT_EQ(empty->messageLabel()->text(), "Try a different search term.");
    EXPECT_TRUE(empty->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "3 saved charts");
}

TEST_F(KundliListTest, FollowsSavesAndTheSortSettingAtOnce)
{
    addThree();
    build();
    app::AppSettings byName = fx.controller->settings();
    byName.profileSort = app::ProfileSortOrder::nameAsc;
    fx.setSettings(byName);
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Ravi Kumar", "Sunil" }));
    fx.addProfiles({ wt::sampleProfile("d", "Bela", "Agra", "", 4) });
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Bela", "Ravi Kumar", "Sunil" }));
    EXPECT_EQ(screen->header()->subtitleLabel()->text(), "4 saved charts");
}

TEST_F(KundliListTest, RowShowsStoredTextAsPlainTextAndNotesOnlyWhenGiven)
{
    fx.addProfiles({ wt::sampleProfile("a", "<b>Ravi</b>", "<i>Delhi</i>", "", 1) });
    // A profile without a name is refused today; one stored before that rule
    // still shows.
    {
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
    fx.controller->loadAppState();
    build();
    ASSERT_EQ(screen->rows().size(), 2u);
    KundliListRow* noName = screen->rows()[0];
    KundliListRow* markup = screen->rows()[1];
    EXPECT_EQ(noName->avatarLabel()->text(), "?");
    ASSERT_NE(noName->notesLabel(), nullptr);
    EXPECT_EQ(static_cast<ElidedLabel*>(noName->notesLabel())->fullText(), "note");
    EXPECT_EQ(markup->notesLabel(), nullptr);
    for (QLabel* label : markup->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    auto* name = static_cast<ElidedLabel*>(markup->nameLabel());
    EXPECT_EQ(name->fullText(), "<b>Ravi</b>");
    EXPECT_EQ(name->toolTip(), "<p>&lt;b&gt;Ravi&lt;/b&gt;</p>"); // markup shown, not applied
}

TEST_F(KundliListTest, RowMenusOfferTheirEntriesInOrder)
{
    addThree();
    build();
    KundliListRow* row = screen->rows().front();
    EXPECT_EQ(menuLabels(row->card()->actions()),
        (QStringList {
            "Open chart", "Match", "Copy birth details", "Export JSON", "-", "Edit", "Delete" }));
    EXPECT_TRUE(row->card()->actions().back().destructive);

    KundliListRow bare(
        wt::sampleProfile("x", "X", "Y"), false, [] {}, [](const QString&) {});
    EXPECT_FALSE(menuLabels(bare.card()->actions()).contains("Match"));

    std::vector<QString> chosen;
    KundliListRow overflow(
        wt::sampleProfile("x", "X", "Y"), false, [] {},
        [&](const QString& id) { chosen.push_back(id); });
    wt::showAtWidth(&overflow, 500, 120);
    overflow.overflowButton()->click();
    wt::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList { "Edit", "Delete" }));
    menu->actions().back()->trigger();
    menu->close();
    EXPECT_EQ(chosen, (std::vector<QString> { "delete" }));
}

TEST_F(KundliListTest, CopyBirthDetailsPutsNameTimeAndPlaceOnTheClipboard)
{
    fx.addProfiles({ wt::sampleProfile("a", "Ravi", "Delhi, India") });
    build();
    const auto& items = screen->rows().front()->card()->actions();
    items[2].onSelected();
    wt::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "Ravi\n17 May 1990, 06:03 AM\nDelhi, India");
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "Copied to clipboard");
}

TEST_F(KundliListTest, ExportJsonWritesTheCleanedNameAndSharesIt)
{
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar (Delhi)", "Delhi") });
    build();
    screen->rows().front()->card()->actions()[3].onSelected();
    wt::processEvents();
    qputenv("TMPDIR", oldTmp);

    ShareDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ShareDialog*>(widget); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->request().filePath, temp.filePath("velari_Ravi_Kumar_Delhi.json"));
    EXPECT_EQ(dialog->request().subject, QString::fromUtf8("Ravi Kumar (Delhi) \u2014 kundli"));
    EXPECT_EQ(dialog->request().message, "Kundli export from Velari");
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
    bool answered = false, deleted = true;
    const app::KundliProfile ravi = fx.controller->profiles().back();
    deleteKundliFlow(screen, *fx.controller, ravi, [&](bool d) { answered = true, deleted = d; });
    wt::processEvents();
    ChoiceDialog* dialog = wt::openChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Delete kundli?");
    EXPECT_EQ(
        dialog->bodyLabel()->text(), "Remove \"Ravi Kumar\" permanently? This cannot be undone.");
    ASSERT_TRUE(wt::answerDialog("Cancel"));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    deleteKundliFlow(screen, *fx.controller, ravi);
    wt::processEvents();
    wt::openChoiceDialog()->reject(); // Escape or a click outside
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    kundliRowMenuAction(screen, *fx.controller, fx.navigator, ravi, "delete");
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
    // From the row's own menu entry, which the refresh then replaces.
    screen->rows().front()->card()->actions().back().onSelected();
    EXPECT_EQ(wt::openChoiceDialog(), nullptr);
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 2u);
    EXPECT_EQ(shownNames(), (std::vector<std::string> { "Anita", "Ravi Kumar" }));
}

TEST_F(KundliListTest, LayoutFollowsTheWindowWidth)
{
    addThree();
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
    EXPECT_EQ(screen->width() - fab.right() - 1, 20);
    EXPECT_EQ(screen->height() - fab.bottom() - 1, 20);
}

TEST_F(KundliListTest, OpeningAChartNeedsTheChartScreenAndPassesTheTab)
{
    addThree();
    build();
    fx.navigator.chartAvailable = false;
    screen->rows().front()->card()->actions().front().onSelected();
    wt::processEvents();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), ChartScreenUnavailableText);
    EXPECT_TRUE(fx.navigator.routes.empty());

    // The router resolves "no tab" to the defaultChartTab setting.
    fx.navigator.chartAvailable = true;
    screen->rows().front()->card()->actions().front().onSelected();
    const app::KundliProfile profile = fx.controller->profiles().front();
    openChartScreen(screen, fx.navigator, profile, app::DefaultChartTab::vargas, 2);
    ASSERT_EQ(fx.navigator.routes.size(), 2u);
    const wt::RecordedRoute& row = fx.navigator.routes[0];
    EXPECT_EQ(row.name, "chart");
    EXPECT_EQ(row.profile->id, screen->rows().front()->profile().id);
    EXPECT_EQ(row.tab, std::nullopt);
    const wt::RecordedRoute& direct = fx.navigator.routes[1];
    EXPECT_EQ(direct.profile, profile);
    EXPECT_EQ(direct.tab, app::DefaultChartTab::vargas);
    EXPECT_EQ(direct.index, 2);
}

TEST_F(KundliListTest, MatchOpensOnlyWhenTheMatchScreenExists)
{
    addThree();
    build();
    const app::KundliProfile profile = fx.controller->profiles().front();
    fx.navigator.matchAvailable = false;
    openMatchFlow(screen, fx.navigator, profile);
    wt::processEvents();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), MatchScreenUnavailableText);
    EXPECT_TRUE(fx.navigator.routes.empty());
    fx.navigator.matchAvailable = true;
    openMatchFlow(screen, fx.navigator, profile);
    ASSERT_EQ(fx.navigator.routes.size(), 1u);
    EXPECT_EQ(fx.navigator.routes[0].name, "match");
    EXPECT_EQ(fx.navigator.routes[0].profile, profile);
}

TEST_F(KundliListTest, CreateAndEditOpenTheWizard)
{
    build(800);
    screen->floatingCreateButton()->click();
    ASSERT_EQ(fx.navigator.routes.size(), 1u);
    EXPECT_EQ(fx.navigator.routes[0].name, "wizard");
    EXPECT_FALSE(fx.navigator.routes[0].profile.has_value());

    fx.addProfiles({ wt::sampleProfile("a", "Ravi", "Delhi") });
    screen->contentCard()->items().front().onSelected(); // "Create kundli" of the list's menu
    EXPECT_EQ(fx.navigator.routes.size(), 2u);

    int closed = 0;
    editKundliFlow(fx.navigator, fx.controller->profiles()[0], [&] { ++closed; });
    ASSERT_EQ(fx.navigator.routes.size(), 3u);
    EXPECT_EQ(fx.navigator.routes[2].name, "wizard");
    EXPECT_EQ(fx.navigator.routes[2].profile, fx.controller->profiles()[0]);
    ASSERT_TRUE(fx.navigator.wizard.onClosed);
    fx.navigator.wizard.onClosed();
    EXPECT_EQ(closed, 1);
}

namespace {

// A store found damaged at start-up: the list says so above everything else,
// with what was recovered and where the damaged file was kept.
TEST(KundliListRecovery, ARecoveredStoreShowsItsBannerAndASoundOneNone)
{
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    std::filesystem::create_directories(dir / "storage");
    {
        std::ofstream empty(dir / "storage" / "velari_boxes.sqlite3"); // zero bytes
    }
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();
    ASSERT_TRUE(controller.storeRecovery().has_value());
    screens::testing::FakeRouter navigator;
    KundliListScreen screen(controller, navigator);
    auto* banner = qobject_cast<ErrorCard*>(screen.recoveryBanner());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->message().toStdString(),
        "Your saved data was damaged. Velari could not recover any kundlis; the damaged file "
        "was kept as "
            + controller.storeRecovery()->keptAs.filename().string() + ".");

    wt::ScreenFixture sound;
    KundliListScreen soundScreen(*sound.controller, sound.navigator);
    EXPECT_EQ(soundScreen.recoveryBanner(), nullptr);
}

} // namespace
