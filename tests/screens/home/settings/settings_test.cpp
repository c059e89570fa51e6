/*
 * Drives the settings screen and its import and export flows through real widgets, and checks what
 * reaches the controller, the storage and the recorded routes. A test seeds the fixture's
 * services, builds the screen in the fixture's window, finds a control by its visible text, works
 * it and lets pending events run before it reads results. Import and export do their file work on
 * a separate lane, so those tests settle or wait before they look at the snackbar, the dialog or
 * the saved profiles. The tests at the top need no widgets and check the texts and option lists
 * the screen shows.
 */
#include "app/bundle/kundli_bundle.h"
#include "app/jyotish_service.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/settings/settings_controls.h"
#include "screens/home/settings/settings_flows.h"
#include "screens/home/settings/settings_options.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/share/file_folder.h"
#include "screens/kit/share/share_dialog.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/ui_gap_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Holds the services and the screen for one test. The screen pointer stays null until build()
// runs, so the lookups below and the import helpers need build() first, while selectedTabs() and
// addProfiles() work without it.
struct SettingsTest : ::testing::Test {
    wt::ScreenFixture fx;
    SettingsScreen* screen = nullptr;
    // The shell tabs the screen asked the router for.
    std::vector<int> selectedTabs() const
    {
        std::vector<int> tabs;
        for (const wt::RecordedRoute& route : fx.navigator.routes)
            if (route.name == "tab") tabs.push_back(route.index);
        return tabs;
    }

    // Kept apart from the fixture's construction so that a test can store settings or profiles
    // first and see how a new screen starts from them.
    void build(int width = 1000)
    {
        screen = new SettingsScreen(*fx.services);
        // Adding the widget to the window's layout makes the window its parent, which then deletes
        // it; the fixture must not delete the raw pointer.
        fx.window->layout()->addWidget(screen);
        wt::showAtWidth(fx.window.get(), width, 800);
    }

    QStringList cardTitles() const
    {
        QStringList titles;
        for (SectionCard* card : screen->cards())
            titles << card->titleLabel()->text();
        return titles;
    }

    // Gives null when no tile has the title, so a caller has to assert on the result before using
    // it.
    SwitchTile* switchTile(const QString& title) const
    {
        for (auto* tile : screen->findChildren<SwitchTile*>())
            if (tile->title() == title) return tile;
        return nullptr;
    }

    // The label belongs to the field around the combo box, so the search goes by field and then
    // takes its control. The result is null both for an unknown label and for a control that is
    // not a combo box.
    QComboBox* dropdown(const QString& label) const
    {
        for (auto* field : screen->findChildren<DecoratedField*>())
            if (field->label() == label) return qobject_cast<QComboBox*>(field->control());
        return nullptr;
    }

    QPushButton* button(const QString& text) const
    {
        // In Qt a single ampersand in a button's text marks a shortcut key and a literal one is
        // doubled. Folding "&&" to "&" lets tests pass the text as the user reads it, such as
        // "Reset display & workflow defaults". Hidden buttons are passed over, so a null result
        // can also mean that the button exists but is hidden.
        for (auto* b : screen->findChildren<QPushButton*>())
            if (QString(b->text()).replace("&&", "&") == text && !b->isHidden()) return b;
        return nullptr;
    }

    // Returns void because the fatal assertion inside needs it. A missing entry ends this helper
    // but not the calling test, which goes on and reports its own mismatches too.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not from setCurrentIndex, so the
        // signal is sent by hand to reach the screen's handler.
        emit combo->activated(index);
        wt::processEvents();
    }

    // Ids run from "id-0" upwards and the last argument differs per profile, which gives a list
    // sorted by age a definite order.
    void addProfiles(int count)
    {
        std::vector<app::KundliProfile> profiles;
        for (int i = 0; i < count; ++i)
            profiles.push_back(wt::sampleProfile(
                "id-" + std::to_string(i), "Person " + std::to_string(i), "Delhi", "", i));
        fx.addProfiles(profiles);
    }

    // Imports the file through the flow with a picker that answers it.
    void importFile(const std::string& text)
    {
        const std::filesystem::path file = fx.folder.filePath("import.json").toStdString();
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the import starts. Opening it also empties the file, which lets one test
        // import several times under the same name.
        std::ofstream(file, std::ios::binary) << text;
        startImport(file);
        // The file is read on the file lane: run it dry, then take the reply.
        velari::test::settle();
        wt::processEvents();
    }

    // Starts the flow and returns without waiting for the read. Tests that watch the read in
    // progress, or cancel it, call this directly; importFile() adds the waiting.
    void startImport(const std::filesystem::path& file)
    {
        importKundlisFlow(screen, *fx.services,
            [file](QWidget*, std::function<void(std::optional<std::filesystem::path>)> onPicked) {
                // The picker answers before it returns, so the flow is already past the file
                // choice when startImport() comes back.
                onPicked(file);
            });
    }
};

std::string bundleOf(const std::vector<app::KundliProfile>& profiles)
{
    // The instant is a fixed date and not the current time, so the text does not depend on when
    // the test runs.
    return app::encodeKundliBundle(profiles, engine::instantFromCivilUtc({ 2025, 1, 1 }));
}

} // namespace

// Zero takes the plural like any other count but one. In the conflict text the verb and the
// pronoun change with the noun: "exists ... it" for 1, "exist ... them" for 2.
TEST(SettingsOptions, CountedTextsUseTheSingularOnlyForOne)
{
    EXPECT_EQ(chartsOnDeviceText(0), "0 charts on this device");
    EXPECT_EQ(chartsOnDeviceText(1), "1 chart on this device");
    EXPECT_EQ(exportAllButtonText(0), "Export all kundlis (0)");
    EXPECT_EQ(importConflictBody(1),
        "1 profile in the file already exists on this device. How should Velari handle it?");
    EXPECT_EQ(importConflictBody(2),
        "2 profiles in the file already exist on this device. How should Velari handle them?");
}

TEST(SettingsOptions, AyanamsaListLeadsWithTheSevenCommonModes)
{
    const auto options = ayanamsaOptions();
    ASSERT_EQ(options.size(), 47u); // 46 modes and the heading
    QStringList firstEight;
    // Indexes 0 to 6 are the common modes and index 7 is the heading. That leaves 47 - 8 = 39
    // modes after it.
    for (int i = 0; i < 8; ++i)
        firstEight << options[static_cast<std::size_t>(i)].label;
    EXPECT_EQ(firstEight,
        (QStringList { "Lahiri", "Raman", "Krishnamurti", "Yukteshwar", "True Citra", "True Revati",
            "JN Bhasin", QString::fromUtf8("\u2014 More ayanamsa \u2014") }));
    // The empty value is what tells the heading apart from a real mode.
    EXPECT_FALSE(options[7].value.has_value());
    EXPECT_EQ(options[8].value, engine::SiderealMode::faganBradley); // declaration order resumes
    EXPECT_EQ(options.back().value, engine::SiderealMode::valensBow);
    // Every entry names a system; the one stored as "Ayanamsa" is the library's J2000 mode.
    for (const auto& option : options) {
        EXPECT_NE(option.label, "Ayanamsa");
        // The heading's empty value compares unequal to every mode, so it passes through this loop
        // without a special case.
        if (option.value == engine::SiderealMode::ayanamsa) {
            EXPECT_EQ(option.label, "Ayanamsa (J2000)");
        }
    }
}

// Nothing stored and an unknown name are different cases: the first falls back to the standard
// preset, the second gives no preset, so the screen can show the stored name instead of claiming
// another choice.
TEST(SettingsOptions, ReportPresetShownFromTheStoredName)
{
    EXPECT_EQ(shownReportPreset(std::nullopt), engine::KundliReportPreset::standard);
    EXPECT_EQ(shownReportPreset("full"), engine::KundliReportPreset::full);
    EXPECT_EQ(shownReportPreset("deluxe"), std::nullopt);
}

TEST_F(SettingsTest, CardsStandInOrderAndTheLocationCardWaitsForTheCities)
{
    build();
    const QStringList withoutCities { "Chart display", "PDF reports", "Date & time",
        "Calculation settings", "Data & export", "Prashna (Horary)", "Saved kundlis" };
    // An empty answer about the cities counts as no cities: the location card must stay away,
    // since it would have nothing to offer.
    screen->setCities({});
    wt::processEvents();
    EXPECT_EQ(cardTitles(), withoutCities);
    screen->setCities({ { "Delhi", 28.6, 77.2 }, { "Mumbai", 19.0, 72.8 } });
    wt::processEvents();
    QStringList withCities = withoutCities;
    // Index 3 lies just behind "Date & time" and moves "Calculation settings" and the cards after
    // it one place down.
    withCities.insert(3, "Default location");
    EXPECT_EQ(cardTitles(), withCities);
}

TEST_F(SettingsTest, EverySwitchStoresItsSetting)
{
    build();
    struct Case {
        const char* title;
        // A pointer to member lets one loop read the matching field from both the controller's
        // settings and the stored copy.
        bool app::AppSettings::*field;
    };
    const Case cases[] = {
        { "Compact planet table", &app::AppSettings::compactPlanetTable },
        { "Load transits on chart open", &app::AppSettings::loadTransitsOnChartOpen },
        { "Include D9 chart image", &app::AppSettings::reportIncludeD9Image },
        { "Remember export choices", &app::AppSettings::rememberReportPreset },
        { "Confirm before delete", &app::AppSettings::confirmBeforeDelete },
        { "Include Velari footer in copies", &app::AppSettings::includeExportFooter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SwitchTile* tile = switchTile(c.title);
        ASSERT_NE(tile, nullptr);
        // The starting value is read and not assumed, so the check works for switches that are on
        // by default as well as for those that are off.
        const bool before = fx.controller->settings().*c.field;
        EXPECT_EQ(tile->isChecked(), before);
        tile->toggle()->click();
        wt::processEvents();
        // One click has to show in three places: the controller's settings, a fresh read from
        // storage, and the tile itself. A change held only in memory would pass the first check
        // and fail the second.
        EXPECT_EQ(fx.controller->settings().*c.field, !before);
        EXPECT_EQ(fx.controller->storage().readDisplaySettings().*c.field, !before);
        EXPECT_EQ(tile->isChecked(), !before);
    }
    // This switch belongs to the chart preferences and not to AppSettings, so it cannot join the
    // table. One click must give true, which means it starts switched off.
    SwitchTile* outer = switchTile("Include outer planets");
    ASSERT_NE(outer, nullptr);
    outer->toggle()->click();
    EXPECT_TRUE(fx.controller->chartPreferences().includeOuterPlanets);
    EXPECT_TRUE(fx.controller->storage().readChartPreferences().includeOuterPlanets);
    fx.controller->resetChartPreferences();
}

TEST_F(SettingsTest, DropdownsShowAndStoreTheirSettings)
{
    build();
    // These texts are read before any choice is made, so they show the defaults of a new
    // controller.
    EXPECT_EQ(dropdown("Default house view")->currentText(), "D1 Whole Sign");
    EXPECT_EQ(dropdown("Chart label size")->currentText(), "Large");
    EXPECT_EQ(dropdown("Default report preset")->currentText(), "Standard Report");
    choose(dropdown("Default house view"), "Bhava Chalit");
    choose(dropdown("Open kundli on tab"), "Summary");
    choose(dropdown("Ask Velari Guru reply detail"), "Detailed");
    choose(dropdown("Chart label size"), "Extra large");
    choose(dropdown("Sort saved kundlis"), QString::fromUtf8("Name Z \u2192 A"));
    choose(dropdown("Default report preset"), "Full Report");
    choose(dropdown("Rahu/Ketu Node"), "True Node");
    choose(dropdown("House System"), "Bhava Chalit");
    const app::AppSettings& s = fx.controller->settings();
    EXPECT_EQ(s.defaultHouseView, app::DefaultHouseView::chalit);
    EXPECT_EQ(s.defaultChartTab, app::DefaultChartTab::summary);
    EXPECT_EQ(s.guruReplyDetail, app::GuruReplyDetail::detailed);
    EXPECT_EQ(s.chartFontSize, app::ChartFontSize::extraLarge);
    EXPECT_EQ(s.profileSort, app::ProfileSortOrder::nameDesc);
    // What is stored is the short name "full", not the label "Full Report"; it is the same name
    // that shownReportPreset() turns back into a preset.
    EXPECT_EQ(s.reportPreset, std::optional<std::string>("full"));
    EXPECT_EQ(fx.controller->chartPreferences().nodeType, engine::NodeType::trueNode);
    EXPECT_EQ(fx.controller->chartPreferences().houseMode, engine::VedicHouseMode::chalit);

    // Values changed elsewhere come back into the controls.
    fx.controller->resetDisplaySettings();
    wt::processEvents();
    // Both dropdowns were moved off these values above, so seeing them again shows that the screen
    // follows the controller and not just its own clicks.
    EXPECT_EQ(dropdown("Default house view")->currentText(), "D1 Whole Sign");
    EXPECT_EQ(dropdown("Default report preset")->currentText(), "Standard Report");
    fx.controller->resetChartPreferences();
}

// The locale is read straight after the choice, with no save step between, and then switched back
// so that both directions are covered.
TEST_F(SettingsTest, InterpretationLanguageChangesTheLocaleAtOnce)
{
    build();
    choose(dropdown("Interpretation language"), "English + Hindi");
    EXPECT_EQ(fx.controller->interpretationLocale(), engine::InterpretationLocale::bilingual);
    choose(dropdown("Interpretation language"), "English");
    EXPECT_EQ(fx.controller->interpretationLocale(), engine::InterpretationLocale::en);
}

TEST_F(SettingsTest, TheMoreAyanamsaHeadingCannotBeChosen)
{
    build();
    QComboBox* combo = dropdown("Ayanamsa");
    ASSERT_NE(combo, nullptr);
    const int heading = combo->findText(QString::fromUtf8("\u2014 More ayanamsa \u2014"));
    ASSERT_EQ(heading, 7);
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    // The entry is switched off through the item's flags, which keeps it visible in the list but
    // stops a user from picking it.
    EXPECT_FALSE(model->item(heading)->flags() & Qt::ItemIsEnabled);
    // Sends the signal a user could not cause on a disabled entry. The handler must ignore it as
    // well, because the heading has no mode to store, and the default lahiri has to remain.
    emit combo->activated(heading);
    wt::processEvents();
    EXPECT_EQ(fx.controller->chartPreferences().siderealMode, engine::SiderealMode::lahiri);

    // This mode is listed behind the heading. It must still be stored as itself, so the extra
    // entry may not shift the modes that follow it.
    choose(combo, "Galactic Center Cochrane");
    EXPECT_EQ(
        fx.controller->chartPreferences().siderealMode, engine::SiderealMode::galcentCochrane);
    EXPECT_EQ(combo->currentText(), "Galactic Center Cochrane");
    fx.controller->resetChartPreferences();
}

TEST_F(SettingsTest, AnUnknownReportPresetIsShownAsStored)
{
    app::AppSettings odd = fx.controller->settings();
    odd.reportPreset = "deluxe";
    // The odd name has to be in the settings before the screen is built, as this test looks at the
    // first display and not at an update.
    fx.setSettings(odd);
    build();
    QComboBox* combo = dropdown("Default report preset");
    // Index -1 means no entry is selected, and Qt then shows the placeholder. The user sees the
    // stored "deluxe" and not a preset that was never chosen.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "deluxe");
}

TEST_F(SettingsTest, DefaultCityShowsTheStoredNameEvenWhenNotListed)
{
    build();
    const std::vector<app::Place> cities { { "Delhi", 28.6, 77.2 }, { "Mumbai", 19.0, 72.8 } };
    screen->setCities(cities);
    wt::processEvents();
    EXPECT_EQ(dropdown("City")->currentText(), "Delhi"); // nothing stored: the first city

    fx.controller->setDefaultCity(std::string("Mumbai"));
    wt::processEvents();
    EXPECT_EQ(dropdown("City")->currentText(), "Mumbai");

    // This name is not in the city list. The dropdown has to show it, and showing it must not
    // replace the stored value with a listed city.
    fx.controller->setDefaultCity(std::string("Atlantis"));
    wt::processEvents();
    EXPECT_EQ(dropdown("City")->currentText(), "Atlantis");
    EXPECT_EQ(fx.controller->defaultCity(), std::optional<std::string>("Atlantis"));

    choose(dropdown("City"), "Delhi");
    EXPECT_EQ(fx.controller->defaultCity(), std::optional<std::string>("Delhi"));
    // Once a listed city is chosen, the unlisted name has no more reason to be offered and must be
    // gone from the entries.
    EXPECT_EQ(dropdown("City")->findText("Atlantis"), -1);
}

TEST_F(SettingsTest, ChartStyleAndClockSegmentsStoreTheChoice)
{
    build();
    // The two controls are told apart by position: chart style comes first and the clock second.
    // Adding another segmented control to the screen, or changing their order, means changing this
    // test.
    auto segments = screen->findChildren<SegmentedButton*>();
    ASSERT_EQ(segments.size(), 2);
    segments[0]->segmentButton(1)->click();
    segments[1]->segmentButton(1)->click();
    wt::processEvents();
    EXPECT_EQ(fx.controller->chartStyle(), app::ChartStyle::southIndian);
    EXPECT_TRUE(fx.controller->settings().use24HourTime);
    EXPECT_EQ(fx.controller->storage().readChartStyle(), app::ChartStyle::southIndian);
}

TEST_F(SettingsTest, ResetDisplayDefaultsAsksAndCancelChangesNothing)
{
    build();
    // A full copy of the changed settings is kept, so the check after Cancel compares the whole
    // struct and would notice a reset of a single field.
    app::AppSettings changed = fx.controller->settings();
    changed.use24HourTime = true;
    changed.profileSort = app::ProfileSortOrder::birthAsc;
    fx.setSettings(changed);

    button("Reset display & workflow defaults")->click();
    wt::processEvents();
    ChoiceDialog* dialog = wt::openChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Reset display settings?");
    EXPECT_EQ(dialog->bodyLabel()->text(),
        "Restore chart display, date format, sort order, and export options to defaults.");
    ASSERT_TRUE(wt::answerDialog("Cancel"));
    EXPECT_EQ(fx.controller->settings(), changed);
    // Cancel must also stay silent; a confirmation here would tell the user of a reset that did
    // not happen.
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "");

    // The first answer closed the dialog, so the button is pressed again to go through the other
    // branch.
    button("Reset display & workflow defaults")->click();
    wt::processEvents();
    ASSERT_TRUE(wt::answerDialog("Reset"));
    EXPECT_EQ(fx.controller->settings(), app::DefaultAppSettings);
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "Display settings restored");
}

TEST_F(SettingsTest, ResetCalculationDefaultsRestoresAndStoresThem)
{
    build();
    // Set on the controller after the screen is built. Raman differs from the lahiri that a new
    // controller holds, so the reset has something to undo.
    fx.controller->setChartPreferences({ engine::SiderealMode::raman, engine::NodeType::trueNode,
        true, engine::VedicHouseMode::chalit });
    button("Reset calculation defaults")->click();
    wt::processEvents();
    EXPECT_EQ(wt::openChoiceDialog()->titleLabel()->text(), "Reset calculation settings?");
    ASSERT_TRUE(wt::answerDialog("Reset"));
    EXPECT_EQ(fx.controller->chartPreferences(), app::DefaultChartPreferences);
    // Read back from storage as well, because a reset kept only in memory would bring the old
    // preferences back at the next start.
    EXPECT_EQ(fx.controller->storage().readChartPreferences(), app::DefaultChartPreferences);
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "Calculation settings restored");
}

TEST_F(SettingsTest, SavedKundlisCardWithoutProfilesOffersTheKundliTab)
{
    build();
    SectionCard* saved = screen->card("Saved kundlis");
    EXPECT_EQ(saved->subtitleLabel()->text(), "0 charts on this device");
    // The button stays visible with its count of 0 but cannot be pressed, as there is nothing to
    // write.
    EXPECT_FALSE(button("Export all kundlis (0)")->isEnabled());
    auto empties = saved->findChildren<EmptyState*>();
    ASSERT_EQ(empties.size(), 1);
    EXPECT_EQ(empties[0]->titleLabel()->text(), "No saved kundlis");
    EXPECT_EQ(empties[0]->messageLabel()->text(), "Charts you save will appear in the Kundli tab.");
    button("Open Kundli tab")->click();
    // Index 2 is the shell's Kundli tab. The fixture's navigator records the request, so no shell
    // is needed to see it.
    EXPECT_EQ(selectedTabs(), (std::vector<int> { 2 }));
}

// The counts lie on both sides of the limit of three rows: with 3 profiles all of them fit and
// "View all" is absent, with 4 the card still has 3 rows and the button appears.
TEST_F(SettingsTest, SavedKundlisCardShowsTheFirstThreeRows)
{
    struct Case {
        int count;
        const char* subtitle;
        std::size_t rows;
        bool viewAll;
    };
    const Case cases[] = { { 1, "1 chart on this device", 1, false },
        { 3, "3 charts on this device", 3, false }, { 4, "4 charts on this device", 3, true } };
    build();
    // Carried from case to case, because profiles pile up in the one fixture: the cases add 1,
    // then 2, then 1 more, with ids "id-0" to "id-3" and no repeats.
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<app::KundliProfile> more;
        for (; added < c.count; ++added)
            more.push_back(wt::sampleProfile(
                "id-" + std::to_string(added), "P" + std::to_string(added), "Delhi", "", added));
        // The screen already exists at this point, so the card must pick up new profiles by
        // itself.
        fx.addProfiles(more);
        EXPECT_EQ(screen->card("Saved kundlis")->subtitleLabel()->text(), c.subtitle);
        EXPECT_EQ(screen->savedRows().size(), c.rows);
        const QString n = QString::number(c.count);
        // "1 kundli", "2 kundlis": the noun agrees with its count.
        const QString kundlis = n + (c.count == 1 ? " kundli" : " kundlis");
        ASSERT_NE(button("Manage " + kundlis), nullptr);
        EXPECT_EQ(button("View all " + kundlis) != nullptr, c.viewAll);
        EXPECT_TRUE(button("Export all kundlis (" + n + ")")->isEnabled());
        // The rows are the same widgets a kundli list uses, but here their menus must not offer
        // matching.
        for (KundliListRow* row : screen->savedRows()) {
            QStringList labels;
            for (const auto& item : row->card()->actions())
                labels << item.label;
            EXPECT_FALSE(labels.contains("Match"));
        }
    }
    EXPECT_EQ(screen->savedRows().front()->profile().name, "P3"); // newest first
    button("View all 4 kundlis")->click();
    button("Manage 4 kundlis")->click();
    // Both buttons lead to the same tab, and the two entries show that each click sent one
    // request.
    EXPECT_EQ(selectedTabs(), (std::vector<int> { 2, 2 }));
}

TEST_F(SettingsTest, SavedRowDeleteRunsTheConfirmedFlow)
{
    addProfiles(2);
    build();
    // Takes the last action of the first row, which has to be the delete action, and calls its
    // handler directly instead of opening a menu. Placing another action behind it would break
    // this line.
    screen->savedRows().front()->card()->actions().back().onSelected();
    wt::processEvents();
    ASSERT_TRUE(wt::answerDialog("Delete"));
    wt::processEvents();
    EXPECT_EQ(fx.controller->profiles().size(), 1u);
    EXPECT_EQ(screen->savedRows().size(), 1u);
}

TEST_F(SettingsTest, ExportAllAsksWhereToSaveAtOnceAndConfirmsWithThePath)
{
    QTemporaryDir chosen;
    // The last used folder is kept outside the fixture, so it is cleared here; otherwise an
    // earlier test could decide where the dialog opens.
    forgetFileFolder();
    addProfiles(2);
    build();
    // The button opens the save dialog at once, in Documents when no folder was used.
    button("Export all kundlis (2)")->click();
    wt::processEvents();
    // The flow does not hand out its dialog, so it is looked up among the application's top-level
    // windows. Hidden dialogs are skipped, as one left from before could otherwise be taken for
    // this one.
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(widget); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(startFolderForFiles()).absolutePath());
    dialog->reject(); // cancelled: nothing is written and nothing is said
    wt::processEvents();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "");

    // A chosen file is written there and named in the confirmation.
    const std::filesystem::path file = (chosen.path() + "/mine.json").toStdString();
    // Keeps the path the flow proposes to its picker. Only the start of the file name is checked
    // below, which leaves the rest of it free.
    QString suggested;
    exportAllKundlisFlow(screen, *fx.services,
        [&](QWidget*, const QString& path,
            std::function<void(std::optional<std::filesystem::path>)> onPicked) {
            suggested = path;
            onPicked(file);
        });
    velari::test::settle(); // the file is written on the file lane
    EXPECT_TRUE(QFileInfo(suggested).fileName().startsWith("velari_kundlis_"));
    EXPECT_EQ(wt::snackbarText(fx.window.get()),
        "Exported 2 kundlis to " + QString::fromStdString(file.string()));
    // Reads the file back with the application's own reader and compares whole profiles in order,
    // so a lost or altered field fails the test.
    const auto read = app::readKundliBundleFile(file);
    EXPECT_EQ(read.profiles, fx.controller->profiles());
    // No ".partial" file may be left beside the finished one after a successful export.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
    // A file that cannot be written: the snackbar names it and says why.
    exportAllKundlisFlow(screen, *fx.services,
        [&](QWidget*, const QString&,
            std::function<void(std::optional<std::filesystem::path>)> onPicked) {
            // The temporary folder has no "missing" subfolder, so the write must fail. The message
            // names just the file, not its full path.
            onPicked((chosen.path() + "/missing/mine.json").toStdString());
        });
    velari::test::settle(); // the file is written on the file lane
    EXPECT_EQ(
        wt::snackbarText(fx.window.get()), "Could not write mine.json: The folder does not exist");
}

TEST_F(SettingsTest, ImportAsksForEachPolicyWhenProfilesExist)
{
    addProfiles(3);
    build();
    // Encoded once before the first import, so each round brings the same three profiles and meets
    // the same three conflicts.
    const std::string file = bundleOf(fx.controller->profiles());

    importFile(file);
    ChoiceDialog* dialog = wt::openChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Duplicate kundlis found");
    EXPECT_EQ(dialog->bodyLabel()->text(), importConflictBody(3));
    for (const char* label : { "Cancel", "Skip duplicates", "Replace", "Import as new" })
        EXPECT_NE(dialog->button(label), nullptr) << label;
    ASSERT_TRUE(wt::answerDialog("Cancel"));
    EXPECT_EQ(fx.controller->profiles().size(), 3u);
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "");

    // An answer ends the flow, so the file is imported anew for each policy. Cancel, skip and
    // replace must all leave the count at 3.
    importFile(file);
    ASSERT_TRUE(wt::answerDialog("Skip duplicates"));
    // The kundlis are written on the file lane.
    velari::test::settle();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "3 skipped");
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    importFile(file);
    ASSERT_TRUE(wt::answerDialog("Replace"));
    // The kundlis are written on the file lane.
    velari::test::settle();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "3 replaced");
    EXPECT_EQ(fx.controller->profiles().size(), 3u);

    importFile(file);
    ASSERT_TRUE(wt::answerDialog("Import as new"));
    // The kundlis are written on the file lane.
    velari::test::settle();
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "3 added");
    // Importing as new keeps the saved profiles and puts the three from the file beside them: 3 +
    // 3 = 6.
    EXPECT_EQ(fx.controller->profiles().size(), 6u);
    EXPECT_EQ(screen->card("Saved kundlis")->subtitleLabel()->text(), "6 charts on this device");
}

TEST_F(SettingsTest, ImportReportsWhatTheFileHeld)
{
    build();
    // An empty list is a readable file with nothing in it, while a bare 42 is valid JSON of the
    // wrong shape. The two get different messages.
    importFile("[]");
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "No valid kundlis found in file");
    importFile("42");
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "This file is not a Velari kundli export.");

    // New profiles go in without a question; the unreadable item is counted.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // A plain list of profiles is accepted as well as the bundle form that bundleOf() writes.
    list.push_back(wt::sampleProfile("n1", "New One", "Agra").toJson());
    nlohmann::ordered_json broken = wt::sampleProfile("n2", "Broken", "Agra").toJson();
    broken.erase("latitude");
    list.push_back(broken);
    importFile(list.dump());
    EXPECT_EQ(fx.controller->profiles().size(), 1u);
    // "1 added" is seven characters long. The rest of the line is left open here and checked in
    // the dialog's body below.
    EXPECT_EQ(wt::snackbarText(fx.window.get()).left(7), "1 added");
    // No conflict question; the summary lists each item that failed and why.
    ChoiceDialog* details = wt::openChoiceDialog();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->titleLabel()->text(), "Import finished");
    EXPECT_EQ(details->bodyLabel()->text(), "1 added, 1 failed");
    auto* lines = details->findChild<QListWidget*>("importDetails");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 1);
    // Entries are counted from 1, so the second item in the list is "Entry 2". Its name can still
    // be shown although the entry as a whole was refused.
    EXPECT_TRUE(lines->item(0)->text().startsWith("Entry 2, Broken: "))
        << lines->item(0)->text().toStdString();
    EXPECT_TRUE(wt::answerDialog("OK"));
}

// A 30 MB name is refused while the file is read: the window answers all
// along, and the line gives the entry and its reason in a few words.
TEST_F(SettingsTest, AThirtyMegabyteNameIsRefusedInAShortLineWhileTheWindowAnswers)
{
    build();
    const std::filesystem::path file = fx.folder.filePath("long-name.json").toStdString();
    std::ofstream(file, std::ios::binary) << bundleOf({ wt::sampleProfile("a", "Asha", "Pune"),
        wt::sampleProfile("r", std::string(30'000'000, 'R'), "Delhi") });
    // Within a second of the program's own time, however busy the machine.
    const qint64 cpuAtStart = velari::test::processCpuMs();
    const velari::test::UiGapProbe probe;
    // importFile() would settle first. Here the event loop has to run during the read, so that the
    // probe can measure how long the window goes without answering.
    startImport(file);
    ASSERT_TRUE(velari::test::waitUntil([] { return wt::openChoiceDialog() != nullptr; }));
    EXPECT_LT(velari::test::processCpuMs() - cpuAtStart, 1000);
    EXPECT_LT(probe.longestGapMs(), 100);
    ChoiceDialog* details = wt::openChoiceDialog();
    EXPECT_EQ(details->bodyLabel()->text(), "1 added, 1 failed");
    auto* lines = details->findChild<QListWidget*>("importDetails");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 1);
    // The name is quoted by its first 80 characters and an ellipsis. Quoting it in full would put
    // 30 million characters into one list line.
    EXPECT_EQ(lines->item(0)->text(),
        "Entry 2: name is 30,000,000 characters long; a kundli holds at most 1,000; name \""
            + QString(80, 'R') + "\u2026\" (30,000,000 characters)");
    EXPECT_TRUE(wt::answerDialog("OK"));
}

// A file none of whose entries can be read lists each with its reason, as a
// mixed file does; a bundle of another version says so. Neither answers
// "Something went wrong". With VELARI_SCREENSHOT_DIR set, the summary of a
// mixed file is written there as a picture.
TEST_F(SettingsTest, EveryRefusedEntryIsListedAndNoFileGetsAVagueAnswer)
{
    build();
    const std::size_t saved = fx.controller->profiles().size();
    // The two entries fail for different kinds of reason: 13 is a number as expected but out of
    // range, while an id of 42 has the wrong type.
    nlohmann::ordered_json month = wt::sampleProfile("m", "Ravi", "Agra").toJson();
    month["birthMonth"] = 13;
    nlohmann::ordered_json id = wt::sampleProfile("i", "Asha", "Agra").toJson();
    id["id"] = 42;
    importFile(nlohmann::ordered_json::array({ month, id }).dump());
    EXPECT_EQ(wt::snackbarText(fx.window.get()), "2 failed");
    ChoiceDialog* details = wt::openChoiceDialog();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->bodyLabel()->text(), "2 failed");
    auto* lines = details->findChild<QListWidget*>("importDetails");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 2);
    EXPECT_EQ(lines->item(0)->text(), "Entry 1, Ravi: month 13 is not a month (1\u201312)");
    EXPECT_EQ(lines->item(1)->text(), "Entry 2, Asha: id is a number (42), not text");
    EXPECT_TRUE(wt::answerDialog("OK"));
    EXPECT_EQ(fx.controller->profiles().size(), saved);

    std::string other = bundleOf({ wt::sampleProfile("v", "Vikram", "Agra") });
    // The text searched for is 12 characters long, quotes and space included. If the encoder stops
    // writing it in this form, find() gives npos and replace() throws, so the test fails loudly
    // instead of importing an unchanged file.
    other.replace(other.find("\"version\": 1"), 12, "\"version\": 2");
    importFile(other);
    EXPECT_EQ(wt::snackbarText(fx.window.get()),
        "This file was written by a version of Velari this one cannot read (bundle version 2).");

    const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
    // From here on only the picture is made; without the variable the test is complete.
    if (folder.isEmpty()) return;
    // One entry of the six is good. The other five each show a different reason: a month of 13, a
    // numeric id, a latitude of 91 where 90 is the pole, a bare number in place of a profile, and
    // 31 February, whose day and month are in range only when looked at separately.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back(wt::sampleProfile("g1", "Meera Iyer", "Chennai").toJson());
    list.push_back(month);
    list.push_back(id);
    nlohmann::ordered_json north = wt::sampleProfile("g2", "Kiran", "Agra").toJson();
    north["latitude"] = 91;
    list.push_back(north);
    list.push_back(5);
    nlohmann::ordered_json feb = wt::sampleProfile("g3", "Sunita", "Agra").toJson();
    feb["birthMonth"] = 2;
    feb["birthDay"] = 31;
    list.push_back(feb);
    importFile(list.dump());
    details = wt::openChoiceDialog();
    ASSERT_NE(details, nullptr);
    // Gives the dialog a chance to lay itself out before it is captured.
    wt::processEvents();
    details->grab().save(QDir(folder).filePath(QStringLiteral("import_summary.png")));
    wt::answerDialog("OK");
}

TEST_F(SettingsTest, ConflictDialogAnswersNothingWhenDismissed)
{
    build();
    // Records each callback, so a dialog that answered twice or not at all would show in the final
    // comparison.
    std::vector<std::optional<app::ImportConflictPolicy>> answers;
    importConflictDialog(screen, 1, [&](auto policy) { answers.push_back(policy); });
    wt::processEvents();
    EXPECT_EQ(wt::openChoiceDialog()->bodyLabel()->text(), importConflictBody(1));
    // The default is the choice that changes nothing.
    EXPECT_TRUE(wt::openChoiceDialog()->button("Skip duplicates")->isDefault());
    EXPECT_FALSE(wt::openChoiceDialog()->button("Replace")->isDefault());
    EXPECT_FALSE(wt::openChoiceDialog()->button("Import as new")->isDefault());
    // Stands for closing the dialog without a choice, as the Escape key does. The callback must
    // still run, with an empty answer, so that the waiting flow learns that it is over.
    wt::openChoiceDialog()->reject();
    importConflictDialog(screen, 2, [&](auto policy) { answers.push_back(policy); });
    wt::processEvents();
    wt::answerDialog("Replace");
    EXPECT_EQ(answers,
        (std::vector<std::optional<app::ImportConflictPolicy>> {
            std::nullopt, app::ImportConflictPolicy::replace }));
}

// A long file is read on the file lane: the window's event loop keeps
// running (between two ticks of its timer, the window's thread never works
// more than 100 ms while the file is read), a bar shows the share read, and
// the kundlis all arrive. The window thread's own CPU time is measured, not
// the clock, so a busy machine that delays a tick does not count as a freeze.
TEST_F(SettingsTest, ALongFileIsReadOnTheFileLaneWithoutFreezingTheWindow)
{
    build();
    std::vector<app::KundliProfile> many;
    for (int i = 0; i < 40000; ++i) {
        app::KundliProfile p
            = wt::sampleProfile("big-" + std::to_string(i), "Person " + std::to_string(i), "Delhi");
        // Padding: 40,000 notes of 300 characters add 12 million characters to the file.
        p.notes = std::string(300, 'n');
        many.push_back(p);
    }
    const std::string text = bundleOf(many);
    // Guards the test itself: a file that is read too quickly would leave too few ticks to judge
    // whether the window stayed responsive.
    ASSERT_GT(text.size(), 30u * 1000 * 1000);
    const std::filesystem::path file = fx.folder.filePath("big.json").toStdString();
    std::ofstream(file, std::ios::binary) << text;

    startImport(file);
    // Looked up right after the start, before any events are run here, so the progress dialog must
    // already exist when the flow returns.
    auto* dialog = screen->window()->findChild<ImportProgressDialog*>("importProgress");
    ASSERT_NE(dialog, nullptr);
    // Becomes null when the dialog is deleted, so the timer and the wait below can go on asking
    // about it after it has closed.
    QPointer<ImportProgressDialog> progress(dialog);
    // The clock counts the time of the thread that calls it, so this must run on the window's
    // thread. Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give
    // 2500.
    const auto windowThreadCpuMs = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    double longestWorkMs = 0;
    double lastTickCpuMs = windowThreadCpuMs();
    int ticks = 0;
    int lastBar = 0;
    bool barMoved = false;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Only while the read runs: the import that follows writes on its own.
        if (!progress || !progress->isVisible()) return;
        const double nowMs = windowThreadCpuMs();
        // The difference to the last tick is the work this thread did in between; the largest one
        // is the longest time the window could not answer.
        longestWorkMs = std::max(longestWorkMs, nowMs - lastTickCpuMs);
        lastTickCpuMs = nowMs;
        ++ticks;
        const int bar = progress->bar()->value();
        // A rise counts only from a value above zero. With readings of 0, 40 and 70 the step to 40
        // is ignored and the step to 70 counts, so a bar that jumps straight from empty to its end
        // does not pass.
        barMoved = barMoved || (bar > lastBar && lastBar > 0);
        lastBar = bar;
    });
    tick.start();
    ASSERT_TRUE(
        velari::test::waitUntil([&] { return !progress || !progress->isVisible(); }, 120000));
    tick.stop();
    // Shows that the loop really ran during the read; without ticks the longest work time would
    // stay 0 and pass for no reason.
    EXPECT_GT(ticks, 10);
    EXPECT_LE(longestWorkMs, 100.0);
    EXPECT_TRUE(barMoved);
    // The progress dialog closes when the read is over, but the profiles are stored after that, so
    // their number has to be waited for.
    ASSERT_TRUE(
        velari::test::waitUntil([&] { return fx.controller->profiles().size() == 40000u; }));
}

// Cancel drops the read: nothing is imported and no question follows.
TEST_F(SettingsTest, CancellingALongReadChangesNothing)
{
    addProfiles(2);
    build();
    // These ids differ from the two saved ones, so an import that ran despite the cancel would add
    // them without a question and change the count.
    std::vector<app::KundliProfile> many;
    for (int i = 0; i < 20000; ++i)
        many.push_back(
            wt::sampleProfile("c-" + std::to_string(i), "Person " + std::to_string(i), "Delhi"));
    const std::filesystem::path file = fx.folder.filePath("cancel.json").toStdString();
    std::ofstream(file, std::ios::binary) << bundleOf(many);
    startImport(file);
    auto* dialog = screen->window()->findChild<ImportProgressDialog*>("importProgress");
    ASSERT_NE(dialog, nullptr);
    dialog->cancelButton()->click();
    // Lets work still running on the file lane finish, so a late result would have its chance to
    // do harm before the checks.
    velari::test::settle();
    // Qt holds back objects marked with deleteLater() until control returns to the event loop that
    // owns them, which processing events inside a test may not do. Sending these events directly
    // makes the lookup below see whether the dialog is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wt::processEvents();
    EXPECT_EQ(screen->window()->findChild<ImportProgressDialog*>("importProgress"), nullptr);
    EXPECT_EQ(wt::openChoiceDialog(), nullptr);
    EXPECT_EQ(fx.controller->profiles().size(), 2u);
    // Storage is checked beside the controller, since a cancelled import must not leave profiles
    // on disk that would turn up at the next start.
    EXPECT_EQ(fx.controller->storage().loadProfiles().size(), 2u);
}
