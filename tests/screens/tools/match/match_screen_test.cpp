/*
 * Drives a Match screen and its kundli chooser through their methods, widgets and key presses,
 * then checks the state, texts and geometry that follow. The screen tests build a Fixture, which
 * joins a controller over a temporary storage folder, a fake router and a chart function with
 * fixed longitudes. A comparison runs on after compareMatch returns, so a test calls settle before
 * it reads insights, results or save buttons; what is read before settle is the busy state or a
 * refusal. The chooser tests need only a host widget and a callback, and the logic tests call
 * plain functions.
 */
#include "screens/tools/match/match_screen.h"

#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/kit/share/share_dialog.h"
#include "screens/kit/theme/bidi_text.h"
#include "screens/tools/match/kundli_chooser.h"
#include "screens/tools/match/match_screen_logic.h"
#include "screens/tools/match/match_verdict_card.h"
#include "tests/screens/kit/devanagari_labels.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"

#include "tests/support/focus_ring_pixels.h"
#include <QAbstractScrollArea>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <stdexcept>

#include "tests/support/screen_services.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;

namespace {

// Makes a stored person from an id, a name and a place label. Birth moment and coordinates are the
// same for everyone, so tests can tell people apart only by these three values, and a chart that
// should differ has to be chosen by name.
app::KundliProfile saved(const std::string& id, const std::string& name, const std::string& place)
{
    app::KundliProfile p;
    p.id = id;
    p.name = name;
    p.birthDateTime = { 1990, 5, 17, 6, 3, 4, 0 };
    p.latitude = 28.6139;
    p.longitude = 77.209;
    p.placeLabel = place;
    p.utcOffsetMinutes = 330;
    return p;
}

// Two charts whose Moons differ, so the kootas have something to read.
engine::VedicChart chartFor(const app::KundliProfile& profile)
{
    // The name decides the Moon: 215.0 is 5 degrees into Scorpio, 45.5 is 15.5 degrees into
    // Taurus. "Person B" is listed beside "Ravi" so that the untouched quick cards differ too. Any
    // other name, an edited one included, gets 45.5, so a pair without one of these two names
    // would share a Moon.
    const double moon = profile.name == "Ravi" || profile.name == "Person B" ? 215.0 : 45.5;
    // The first argument is the ascendant. At 45.5 it gives Taurus for everyone, which the copied
    // text shows later as "Taurus / Taurus".
    return test::chartWith(45.5,
        { { engine::Planet::sun, 10 }, { engine::Planet::moon, moon },
            { engine::Planet::mercury, 20 }, { engine::Planet::venus, 30 },
            { engine::Planet::mars, 100 }, { engine::Planet::jupiter, 200 },
            { engine::Planet::saturn, 300 } },
        120);
}

using velari::test::settle;

// Holds all that a Match screen needs while a test runs. Members are destroyed in reverse order,
// so the window, which owns the screen, goes before the services, engine, router, controller and
// storage folder declared above it. Keep that order when adding members.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<app::AppController> controller;
    velari::screens::testing::FakeRouter router;
    // Given to the services, and used by tests to word the error texts they expect. The charts of
    // a comparison come from the function passed to the screen below, not from here.
    app::JyotishService idleEngine { std::make_unique<engine::Jyotish>(),
        velari::test::testAssetsEphemerisFolders() };
    std::unique_ptr<velari::test::TestScreenServices> services;
    QWidget window;
    MatchScreen* screen = nullptr;
    // Atomic, as is the flag below, so that the chart function may use them from another thread
    // than the one the test reads and sets them on.
    std::atomic<int> chartCalls { 0 };
    std::atomic<bool> failCharts { false };

    // The default width of 1000 lies under the 1400 at which the screen goes to two columns, so
    // tests that give no width see the one-column layout.
    explicit Fixture(const std::vector<app::KundliProfile>& profiles = {}, int width = 1000)
    {
        const std::filesystem::path dir = folder.path().toStdString();
        auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
        storage->initStorage();
        controller = std::make_unique<app::AppController>(
            std::move(storage), [](engine::InterpretationLocale) {});
        // The state is loaded and the profiles are saved before the screen is built, so the screen
        // finds them in the controller from its first moment.
        controller->loadAppState();
        for (const auto& p : profiles)
            controller->saveProfile(p);
        auto* column = new QVBoxLayout(&window);
        // Without margins the screen is as wide as the window, which lets a test probe the column
        // limit to the pixel with 1399 and 1400.
        column->setContentsMargins(0, 0, 0, 0);
        services
            = std::make_unique<velari::test::TestScreenServices>(*controller, idleEngine, router);
        screen = new MatchScreen(
            *services, [this](const app::KundliProfile& p, const app::ChartPreferences&) {
                // Counted before the possible throw, so a failed chart counts as a call too. A
                // full comparison adds two, one for each person.
                ++chartCalls;
                if (failCharts) throw engine::CalculationException("chart failed");
                return chartFor(p);
            });
        // The layout belongs to the window, so adding the screen makes the window its parent and
        // owner; nothing here deletes it by hand.
        column->addWidget(screen);
        velari::screens::testing::showAtWidth(&window, width, 900);
        settle();
    }
};

// Tests use these by index, so the order matters. The texts suit the search tests: "India" is in
// all three places, "pune" in one, and "ra" in the names Ravi and Mira.
const std::vector<app::KundliProfile> Three { saved("a", "Asha", "New Delhi, India"),
    saved("b", "Ravi", "Mumbai, India"), saved("c", "Mira", "Pune, India") };

} // namespace

TEST(MatchScreen, AHindiReaderGetsTheVerdictKootasAndInsightsInHindi)
{
    Fixture f;
    app::AppSettings settings = f.controller->settings();
    settings.interpretationLanguage = app::InterpretationLanguage::hi;
    // The language is set before the comparison, so the texts it produces are already Hindi when
    // they are read below.
    f.controller->setDisplaySettings(settings);
    f.screen->compareMatch();
    settle();
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    const engine::MatchInsights& m = *f.screen->matchInsights();
    // The two ends of the Devanagari block with a hyphen between them; put inside the brackets on
    // the next line they form a character range, which matches any one letter of the script.
    const QString devanagari = QString::fromUtf8("\u0900-\u097F");
    const QRegularExpression hindi(QStringLiteral("[") + devanagari + QStringLiteral("]"));
    // Needs two Latin letters in a row, so a lone one, as in "D1", does not count as leftover
    // English.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    auto* verdict = f.screen->findChild<MatchVerdictCard*>();
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->verdictText()->text().contains(hindi))
        << verdict->verdictText()->text().toStdString();
    EXPECT_EQ(verdict->verdictText()->text(), QString::fromStdString(m.verdict));
    ASSERT_EQ(m.kootas.size(), 8u);
    // The name stays English in a Hindi match, while the explanation checked below is translated.
    // The index fixes the order as well: Nadi is the last of the eight.
    EXPECT_EQ(m.kootas[7].name, "Nadi");
    for (const engine::KootaScore& k : m.kootas)
        EXPECT_FALSE(QString::fromStdString(k.explanation).contains(latin)) << k.explanation;
    ASSERT_FALSE(m.insights.empty());
    for (const engine::MatchInsight& insight : m.insights) {
        EXPECT_TRUE(QString::fromStdString(insight.title).contains(hindi)) << insight.title;
        EXPECT_FALSE(QString::fromStdString(insight.text).contains(latin)) << insight.text;
    }
    // Devanagari stays legible: no Hindi label of the results, the folded
    // koota details and weights among them, is set below 11 px.
    EXPECT_GT(velari::screens::testing::devanagariLabels(*f.screen).size(), 20);
    // Lists the labels that are too small, so empty is the good answer. The count above 20 just
    // before it keeps this from passing on a page that shows no Hindi at all.
    EXPECT_EQ(velari::screens::testing::smallDevanagariLabels(*f.screen), QStringList());
}

TEST(MatchScreen, QuickModeComparesTheTwoCardsWithoutAnyTyping)
{
    Fixture f;
    EXPECT_EQ(f.screen->inputMode(), MatchInputMode::quick);
    ASSERT_TRUE(f.screen->quickCard(true)->currentProfile().has_value());
    f.screen->compareMatch();
    // Read before settle, while the comparison is still under way: the screen reports that it is
    // busy and the button is off, which keeps a second press from starting another run.
    EXPECT_TRUE(f.screen->isComparing());
    EXPECT_FALSE(f.screen->calculateButton()->isEnabled());
    settle();
    EXPECT_FALSE(f.screen->isComparing());
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    EXPECT_EQ(f.chartCalls, 2);
    EXPECT_TRUE(f.screen->results()->isVisible());
    EXPECT_EQ(f.screen->comparedA()->name, "Person A");
    EXPECT_EQ(f.screen->comparedB()->name, "Person B");
    // Neither quick person is saved: both are offered.
    const auto saves = f.screen->saveButtons();
    ASSERT_EQ(saves.size(), 2u);
    // Names are wrapped by bidiIsolated wherever the screen sets them into a sentence, so expected
    // texts have to wrap them the same way or the comparison fails on invisible characters.
    EXPECT_EQ(saves[0]->text(), "Save " + bidiIsolated("Person A"));
    EXPECT_EQ(saves[1]->text(), "Save " + bidiIsolated("Person B"));
}

TEST(MatchScreen, SavedModeWithOneKundliShowsTheEmptyStateAndSwitchesBack)
{
    Fixture f({ saved("a", "Asha", "Delhi") });
    f.screen->selectMatchInputMode(MatchInputMode::saved);
    settle();
    EXPECT_FALSE(f.screen->calculateButton()->isVisible());
    const auto empty = f.screen->findChildren<EmptyState*>();
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0]->isVisible());
    EXPECT_EQ(empty[0]->titleLabel()->text(), "Need at least 2 saved kundlis");
    QPushButton* useQuick = nullptr;
    // Looked up by its text inside the empty state and then clicked, so the test goes through the
    // button's own connection rather than calling the mode switch directly.
    for (auto* b : empty[0]->findChildren<QPushButton*>())
        if (b->text() == "Use Quick compare") useQuick = b;
    ASSERT_NE(useQuick, nullptr);
    useQuick->click();
    EXPECT_EQ(f.screen->inputMode(), MatchInputMode::quick);
    EXPECT_TRUE(f.screen->quickCard(true)->isVisible());
}

TEST(MatchScreen, SavedModeWithTwoKundlisOffersBrideAndGroomPickers)
{
    Fixture f(Three);
    f.screen->selectMatchInputMode(MatchInputMode::saved);
    settle();
    EXPECT_TRUE(f.screen->picker(true)->isVisible());
    EXPECT_EQ(f.screen->picker(true)->valueText(), "Choose a kundli");
    // With nobody chosen the comparison is refused at once, so the error can be read without
    // settle. Retry stays hidden, since the same empty input would be refused again.
    f.screen->compareMatch();
    EXPECT_EQ(f.screen->errorText(), "Enter birth details for both people.");
    EXPECT_FALSE(f.screen->errorCard()->retryButton()->isVisible());
    f.screen->choosePartner(true, Three[0]);
    f.screen->choosePartner(false, Three[0]);
    f.screen->compareMatch();
    EXPECT_EQ(f.screen->errorText(), "Please use two different people.");
    // Still zero after two refusals: missing people and the same person twice are both caught
    // before a chart is asked for.
    EXPECT_EQ(f.chartCalls, 0);
    f.screen->choosePartner(false, Three[1]);
    EXPECT_EQ(f.screen->picker(false)->valueText(), bidiIsolated("Ravi"));
    f.screen->compareMatch();
    settle();
    // The successful run has also removed the error left by the refused one.
    EXPECT_FALSE(f.screen->errorText().has_value());
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    EXPECT_TRUE(f.screen->saveButtons().empty()); // saved mode offers no saving
}

TEST(KundliChooser, FiltersByNameOrPlaceAndHighlightsTheCurrentChoice)
{
    QWidget host;
    std::optional<app::KundliProfile> chosen;
    // The chooser is a local object with a parent. It is declared after the host, so it is
    // destroyed first and leaves the host's children; in the other order the host would try to
    // delete an object on the stack.
    KundliChooser chooser(
        "Groom", QColor::fromRgb(0xFF7B1E1E), Three, std::string("b"),
        [&](const app::KundliProfile& p) { chosen = p; }, &host);
    EXPECT_EQ(chooser.titleLabel()->text(), "Groom");
    EXPECT_EQ(chooser.searchEdit()->placeholderText(), "Search name or place");
    EXPECT_EQ(chooser.shownIds(), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(chooser.highlightedRow(), 1);
    // Spaces at the ends and letter case are ignored: "  INDIA " finds the "India" in all three
    // places.
    chooser.searchEdit()->setText("  INDIA ");
    EXPECT_EQ(chooser.shownIds().size(), 3u);
    chooser.searchEdit()->setText("pune");
    EXPECT_EQ(chooser.shownIds(), (std::vector<std::string> { "c" }));
    // The current choice, "b", is filtered out by "pune", so no row is highlighted; -1 stands for
    // none.
    EXPECT_EQ(chooser.highlightedRow(), -1);
    chooser.searchEdit()->setText("ra");
    EXPECT_EQ(chooser.shownIds(), (std::vector<std::string> { "b", "c" })); // Ravi, Mira
    // Counts rows of the filtered list, not of the full one. With "ra" typed, row 1 is Mira, "c";
    // in the full list it would be Ravi, "b".
    chooser.choose(1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, "c");
}

// Opened to find someone: the search has the keyboard, and each row tells two
// people of one name apart by their birth date and place.
TEST(KundliChooser, TheSearchHasFocusAndRowsShowBirthDates)
{
    QWidget host;
    host.resize(360, 480);
    auto* chooser
        = new KundliChooser("Bride", QColor::fromRgb(0xFFE65100), Three, std::nullopt, {}, &host);
    host.show();
    // A widget gets the keyboard focus only in the active window, and activation may arrive with
    // later events, so the next line waits for the focus instead of reading it once.
    QApplication::setActiveWindow(&host);
    EXPECT_TRUE(velari::test::waitUntil([&] { return chooser->searchEdit()->hasFocus(); }));
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("kundliChoices"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    // Two lines: the name, then the date and the place. Name and place are isolated separately, so
    // a right-to-left one cannot reorder the date beside it.
    EXPECT_EQ(list->item(1)->text(),
        bidiIsolated("Ravi") + "\n17 May 1990 \u00B7 " + bidiIsolated("Mumbai, India"));
}

// The chooser's rows choose from the keyboard: Return on the current row.
TEST(KundliChooser, ReturnChoosesTheCurrentRow)
{
    QWidget host;
    std::optional<app::KundliProfile> chosen;
    KundliChooser chooser(
        "Bride", QColor::fromRgb(0xFFE65100), Three, std::nullopt,
        [&](const app::KundliProfile& p) { chosen = p; }, &host);
    auto* list = chooser.findChild<QListWidget*>(QStringLiteral("kundliChoices"));
    ASSERT_NE(list, nullptr);
    host.resize(360, 480);
    host.show();
    QApplication::setActiveWindow(&host);
    list->setFocus();
    // Only moves the current row to Mira; the choice itself is left to the Return key below, which
    // has to reach the callback.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, "c");
}

TEST(MatchScreen, APendingPartnerSwitchesToSavedKundlisAndAPairFillsBoth)
{
    Fixture f(Three);
    // Chosen while the screen is still in quick mode. The choice is kept, and it is what Person B
    // shows after the switch to saved mode.
    f.screen->choosePartner(false, Three[2]);
    f.controller->setPendingMatchPartner(Three[0]);
    settle();
    EXPECT_EQ(f.screen->inputMode(), MatchInputMode::saved);
    EXPECT_EQ(f.screen->partnerA()->id, "a");
    EXPECT_EQ(f.screen->partnerB()->id, "c"); // Person B stays
    // The screen empties the controller's slot once it has taken the partner, so the same request
    // is not applied a second time.
    EXPECT_FALSE(f.controller->pendingMatchPartnerA().has_value());

    // A pair replaces both sides, unlike the single partner above: A goes from "a" to "b" and B
    // from "c" to "a".
    f.controller->setPendingMatchPair(Three[1], Three[0]);
    settle();
    EXPECT_EQ(f.screen->partnerA()->id, "b");
    EXPECT_EQ(f.screen->partnerB()->id, "a");
    EXPECT_EQ(f.screen->picker(true)->valueText(), bidiIsolated("Ravi"));
}

TEST(MatchScreen, AModeSwitchClearsResultsAndErrorsButKeepsTheChoicesAndTheCards)
{
    Fixture f(Three);
    BirthDetailsCard* cardA = f.screen->quickCard(true);
    // The card's id becomes the id of the profile when the person is saved, so a card that changed
    // its id on a mode switch would save the same person under another one.
    const std::string idA = cardA->cardId();
    cardA->nameEdit()->setText("Asha");
    f.screen->compareMatch();
    settle();
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    f.screen->selectMatchInputMode(MatchInputMode::saved);
    // Checked without settle: the switch clears insights, error and results before it returns.
    EXPECT_FALSE(f.screen->matchInsights().has_value());
    EXPECT_FALSE(f.screen->errorText().has_value());
    EXPECT_FALSE(f.screen->results()->isVisible());
    EXPECT_FALSE(cardA->isVisible());
    f.screen->selectMatchInputMode(MatchInputMode::quick);
    EXPECT_EQ(f.screen->quickCard(true), cardA); // the same card, not a new one
    EXPECT_EQ(cardA->cardId(), idA);
    EXPECT_EQ(cardA->nameEdit()->text(), "Asha");
}

TEST(MatchScreen, AnEditAfterTheComparisonChangesNeitherNamesNorTheSaveTarget)
{
    Fixture f;
    f.screen->quickCard(true)->nameEdit()->setText("Asha");
    f.screen->compareMatch();
    settle();
    // The comparison keeps its own copy of both people. This edit reaches the card only, so the
    // heading, the save button and the saved profile below still say "Asha".
    f.screen->quickCard(true)->nameEdit()->setText("Someone else");
    settle();
    ASSERT_TRUE(f.screen->matchInsights().has_value()); // results stay on screen
    EXPECT_EQ(f.screen->comparedA()->name, "Asha");
    auto saves = f.screen->saveButtons();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]->text(), "Save " + bidiIsolated("Asha"));
    saves[0]->click();
    settle();
    ASSERT_EQ(f.controller->profiles().size(), 1u);
    EXPECT_EQ(f.controller->profiles()[0].name, "Asha");
    EXPECT_EQ(f.controller->profiles()[0].id, f.screen->quickCard(true)->cardId());
    EXPECT_EQ(velari::screens::SnackbarHost::of(f.screen)->message(),
        bidiIsolated("Asha") + " saved to Kundlis");
    // Asked for again because the save changes the set of buttons; the pointers fetched earlier
    // may no longer be valid.
    saves = f.screen->saveButtons();
    ASSERT_EQ(saves.size(), 1u); // the saved person's button is gone
    EXPECT_EQ(saves[0]->text(), "Save " + bidiIsolated("Person B"));
}

TEST(MatchScreen, AFailedChartShowsTheUsersTextWithRetry)
{
    Fixture f;
    f.failCharts = true;
    f.screen->compareMatch();
    settle();
    EXPECT_FALSE(f.screen->isComparing());
    EXPECT_FALSE(f.screen->matchInsights().has_value());
    // Worded from an exception of the same type and text as the one the chart function throws, so
    // the test follows the message if its wording changes.
    const auto expected = app::userMessageForError(
        std::make_exception_ptr(engine::CalculationException("chart failed")), f.idleEngine);
    EXPECT_EQ(f.screen->errorText()->toStdString(), expected);
    EXPECT_TRUE(f.screen->errorCard()->isVisible());
    EXPECT_TRUE(f.screen->errorCard()->retryButton()->isVisible());
    // Cleared before the click, because Retry runs the whole comparison again with the same two
    // people and this time has to succeed.
    f.failCharts = false;
    f.screen->errorCard()->retryButton()->click();
    settle();
    EXPECT_TRUE(f.screen->matchInsights().has_value());
    EXPECT_FALSE(f.screen->errorCard()->isVisible());
}

TEST(MatchScreen, AFailedSaveShowsWhyAndKeepsTheButton)
{
    Fixture f;
    f.screen->compareMatch();
    settle();
    auto blank = *f.screen->comparedA();
    blank.name = "   "; // the store refuses a blank name
    std::string expected;
    // Saves the blank name directly first, only to learn the text that belongs to the store's
    // exception. The screen then gets the same profile and must show that text.
    try {
        f.controller->saveProfile(blank);
    } catch (...) {
        expected = app::userMessageForError(std::current_exception(), f.idleEngine);
    }
    // Would stop the test if the store accepted the blank name, as then nothing was thrown and
    // there is no message to compare with.
    ASSERT_FALSE(expected.empty());
    f.screen->saveQuickMatchProfile(blank);
    EXPECT_EQ(velari::screens::SnackbarHost::of(f.screen)->message().toStdString(), expected);
    EXPECT_EQ(f.screen->saveButtons().size(), 2u);
    EXPECT_TRUE(f.controller->profiles().empty());
}

TEST(MatchScreen, InputsAndResultsStandInTwoColumnsFrom1400)
{
    // The limit is inclusive: 1400 gives two columns, 1399 still one.
    Fixture wide({}, 1400);
    wide.screen->compareMatch();
    settle();
    EXPECT_TRUE(wide.screen->isTwoColumn());
    Fixture narrow({}, 1399);
    narrow.screen->compareMatch();
    settle();
    EXPECT_FALSE(narrow.screen->isTwoColumn());
}

// Below the inputs (one column), a new result scrolls its heading to the top
// of the view; beside them (two columns) it is in view already.
TEST(MatchScreen, CalculateBringsTheResultIntoView)
{
    for (const int width : { 800, 1400 }) {
        Fixture f({}, width);
        // A lower window shows less of the page, so in one column the results come into view only
        // if the screen scrolls to them.
        f.window.resize(width, 700);
        settle();
        f.screen->compareMatch();
        settle();
        auto* results = f.screen->findChild<QWidget*>(QStringLiteral("matchResults"));
        ASSERT_NE(results, nullptr);
        auto* scroll = f.screen->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        const QRect view = scroll->viewport()->rect();
        const QPoint top = results->mapTo(scroll->viewport(), QPoint(0, 0));
        // Tests a point 20 pixels below the top edge of the results. In a view 500 high, tops from
        // -20 to 479 pass, so a slight scroll past the edge is accepted.
        EXPECT_TRUE(view.contains(QPoint(view.center().x(), top.y() + 20)))
            << "width " << width << ": results start at " << top.y() << " of " << view.height();
    }
}

// Calculate is disabled while it works: pressed from the keyboard, the keys
// then rest on the verdict, with its ring, not nowhere.
TEST(MatchScreen, CalculateByKeyboardLeavesTheKeysOnTheVerdict)
{
    Fixture f({}, 800);
    f.window.resize(800, 700);
    QApplication::setActiveWindow(&f.window);
    QPushButton* calculate = f.screen->calculateButton();
    calculate->setFocus();
    settle();
    // Space presses the focused button, as a keyboard user would. Calling compareMatch instead
    // would not show where the focus goes when the button is disabled.
    QTest::keyClick(calculate, Qt::Key_Space);
    settle();
    auto* verdict = f.screen->findChild<MatchVerdictCard*>();
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), verdict);
    // Having the focus is not enough, the ring must be drawn: more than 40 ring-coloured pixels
    // are looked for within 4 pixels of the card's edge.
    EXPECT_GT(velari::test::ringPixelsNearEdge(verdict->grab().toImage(), 4), 40);
    for (LoadingCard* card : f.screen->findChildren<LoadingCard*>())
        EXPECT_FALSE(card->isVisible()) << "the comparison's overlay stays";
    // The verdict the keys are on stands in the view, its top in sight.
    auto* scroll = f.screen->findChild<QScrollArea*>();
    const QPoint top = verdict->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_TRUE(scroll->viewport()->rect().contains(QPoint(20, top.y() + 20))) << top.y();
}

// The breakdown that explains the score stands right under it, before the
// charts and every other section, at both layouts.
TEST(MatchScreen, TheKootaBreakdownStandsRightUnderTheScore)
{
    for (const int width : { 1000, 1400 }) {
        SCOPED_TRACE(width);
        Fixture f({}, width);
        f.screen->compareMatch();
        settle();
        QWidget* results = f.screen->results();
        auto* verdict = results->findChild<QWidget*>("matchVerdictActions");
        auto* breakdown = results->findChild<AshtakootaBreakdown*>();
        auto* charts = results->findChild<QWidget*>("chartComparison");
        ASSERT_TRUE(verdict && breakdown && charts);
        // All positions are mapped into the results widget, so they can be compared whatever the
        // nesting. The gap between the score's bottom and the breakdown's top may be 0 to 24
        // pixels: no overlap, and no room for another section.
        const int verdictBottom = verdict->mapTo(results, QPoint(0, verdict->height())).y();
        const int breakdownTop = breakdown->mapTo(results, QPoint(0, 0)).y();
        EXPECT_GE(breakdownTop, verdictBottom);
        EXPECT_LE(breakdownTop - verdictBottom, 24);
        EXPECT_LT(breakdownTop, charts->mapTo(results, QPoint(0, 0)).y());
        // Not beside the score's card, but in line with it.
        EXPECT_EQ(
            breakdown->mapTo(results, QPoint(0, 0)).x(), verdict->mapTo(results, QPoint(0, 0)).x());
    }
}

// Every stop of the Tab order is a control that shows its focus: none is
// the page's scroll area; and the drawer's button leads the header.
TEST(MatchScreen, TheTabOrderHasNoInvisibleStop)
{
    Fixture f({}, 800);
    f.screen->compareMatch();
    settle();
    int stops = 0;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // screen. Widgets outside the screen, hidden or disabled ones, and those whose focus policy
    // lacks the Tab bit are passed over, since Tab does not stop there.
    for (QWidget* w = f.screen->nextInFocusChain(); w != f.screen; w = w->nextInFocusChain()) {
        if (!f.screen->isAncestorOf(w) || !w->isVisibleTo(f.screen) || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        ++stops;
        EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(w), nullptr)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // Makes sure the walk met real stops; with none, the check inside the loop would never have
    // run.
    EXPECT_GT(stops, 5);
    EXPECT_NE(f.screen->findChild<DrawerMenuButton*>(), nullptr);
}

TEST(MatchScreenLogic, ChartBoxesAreClampedBetween120And200)
{
    // The five results fit half of the width less 12, held between 120 and 200: 332 gives 160, 600
    // would give 294 and is cut to 200, 100 would give 44 and is raised to 120.
    EXPECT_DOUBLE_EQ(matchChartSide(412), 200);
    EXPECT_DOUBLE_EQ(matchChartSide(600), 200);
    EXPECT_DOUBLE_EQ(matchChartSide(252), 120);
    EXPECT_DOUBLE_EQ(matchChartSide(100), 120);
    EXPECT_DOUBLE_EQ(matchChartSide(332), 160);
}

TEST(MatchScreenLogic, TheLagnaCopyAndTheWeddingHintNameTheirSigns)
{
    const auto a = test::chartWith(45.5, { { engine::Planet::moon, 10 } });
    // Just under the full circle, so the sign must be Pisces, the last one, and not wrap round to
    // Aries. 45.5 lies in the second span of 30 degrees, Taurus.
    const auto b = test::chartWith(359.9, { { engine::Planet::moon, 10 } });
    EXPECT_EQ(lagnaComparisonText(false, "Asha", a, "Ravi", b),
        "D1 lagna comparison\nAsha: Taurus\nRavi: Pisces");
    engine::NavamshaComparison navamsha;
    navamsha.moonA = "Pisces";
    navamsha.moonB = "Leo";
    EXPECT_EQ(weddingDatesHint(navamsha),
        "Navamsha Moon signs: Pisces & Leo. Use Panchang windows as a starting shortlist.");
}

TEST(MatchScreen, WeddingDatesOpenThroughTheRouterWhenTheWizardExists)
{
    Fixture f;
    f.screen->compareMatch();
    settle();
    // The router does not offer the wedding tool yet, so the results are built without the button.
    EXPECT_EQ(f.screen->results()->findChild<QPushButton*>("weddingDates"), nullptr);
    f.router.tools.insert(tool_id::marriageMuhurta);
    // Adding the tool to the router changes nothing on a page already built. This call makes the
    // results anew, and only then can the button be found.
    f.screen->setShowNavamshaWheels(true); // rebuilds the results
    settle();
    auto* dates = f.screen->results()->findChild<QPushButton*>("weddingDates");
    ASSERT_NE(dates, nullptr);
    dates->click();
    // The route carries the compared couple: names, charts and the Navamsha note.
    ASSERT_FALSE(f.router.routes.empty());
    const auto& route = f.router.routes.back();
    EXPECT_EQ(route.name, "wedding");
    ASSERT_TRUE(route.couple.has_value());
    EXPECT_EQ(route.couple->couple.partnerNameA, f.screen->comparedA()->name);
    EXPECT_EQ(route.couple->couple.partnerNameB, f.screen->comparedB()->name);
    EXPECT_EQ(route.couple->couple.kundliNameA, f.screen->comparedA()->name);
    ASSERT_TRUE(route.couple->couple.chartA.has_value());
    ASSERT_TRUE(route.couple->couple.chartB.has_value());
    // The 215.0 is the Moon the chart function gives "Person B", so the route carries the compared
    // charts themselves, with B's on B's side.
    EXPECT_DOUBLE_EQ(
        route.couple->couple.chartB->planetEntry(engine::Planet::moon)->longitude(), 215.0);
    EXPECT_EQ(route.couple->note, weddingDatesHint(f.screen->matchInsights()->navamsha));
    EXPECT_TRUE(route.couple->note.startsWith(QStringLiteral("Navamsha Moon signs: ")));
}

TEST(MatchScreen, CopyMatchResultsCopiesTheWholeMatchOnceThereAreResults)
{
    Fixture f;
    // A known text to start from, so that a copy made too early would show as a change.
    QApplication::clipboard()->setText("before");
    f.screen->copyMatchResults(); // no results yet: nothing
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(), QString("before"));
    EXPECT_FALSE(SnackbarHost::of(f.screen)->isShowing());

    f.screen->compareMatch();
    settle();
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    auto* card = f.screen->findChild<ActionCard*>("matchVerdictActions");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->items().size(), 2u);
    EXPECT_EQ(card->items()[0].label, QString("Copy match results"));
    EXPECT_EQ(card->items()[1].label, QString("Export CSV"));
    auto* button = f.screen->findChild<QToolButton*>("copyMatchResults");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString("Copy match results"));
    button->click();
    EXPECT_TRUE(velari::test::waitUntil([&] {
        return SnackbarHost::of(f.screen)->message() == "Match results copied to clipboard";
    }));
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("VELARI HOROSCOPE MATCH\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("\nPerson A: Person A · "));
    EXPECT_TRUE(text.contains("\nPerson B: Person B · "));
    // Both charts are at hand: the D1 reference closes the match, then the footer.
    EXPECT_TRUE(text.contains("\n— D1 reference —\nLagna: Taurus / Taurus\n"));
    EXPECT_TRUE(text.endsWith("\n\nGenerated with Velari\n"));
}

TEST(MatchScreen, ExportMatchCsvFromTheButtonAndTheMenuWritesTheComparedPair)
{
    // Declared before the fixture, so it outlives the window and the share dialogs, whose files
    // lie in this folder.
    velari::test::TemporaryTempPath temp;
    Fixture f;
    // 14 November 2023 22:13:20 UTC is 1 700 000 000 000 ms after the epoch.
    f.services->setNow(engine::instantFromMillis(1'700'000'000'000));
    // Chosen to be awkward in a CSV: the comma needs quotes, and a leading equals sign would be
    // read by a spreadsheet as a formula. In the file an apostrophe stands before it, while the
    // file name and the subject keep the name as typed.
    f.screen->quickCard(true)->nameEdit()->setText("=Asha, Rao");
    f.screen->compareMatch();
    settle();
    ASSERT_TRUE(f.screen->matchInsights().has_value());
    auto* button = f.screen->results()->findChild<QToolButton*>("Export match CSV");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Export match CSV");
    button->click();
    const QString name = QStringLiteral("=Asha, Rao & Person B - Gun Milan - 2023-11-14.csv");
    ASSERT_EQ(temp.files(), QStringList { name });
    QFile file(temp.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[1], "Name,\"'=Asha, Rao\",\"Person B\"");
    auto dialogs = f.window.findChildren<ShareDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0]->request().subject, QString("=Asha, Rao & Person B — Gun Milan"));
    EXPECT_EQ(dialogs[0]->request().message, QString("Compatibility report from Velari"));
    // The copy goes with its dialog.
    delete dialogs[0];
    // The folder is empty again, so the file found after the second export must come from the menu
    // and not from the button.
    EXPECT_TRUE(temp.files().isEmpty());

    ActionCard* card = nullptr;
    // The results may hold several action cards, so the right one is found by its item. The item's
    // callback is then called directly, without opening a menu.
    for (ActionCard* c : f.screen->results()->findChildren<ActionCard*>())
        for (const ActionMenuItem& item : c->items())
            if (item.label == "Export CSV") card = c;
    ASSERT_NE(card, nullptr);
    for (const ActionMenuItem& item : card->items())
        if (item.label == "Export CSV") item.onSelected();
    EXPECT_EQ(temp.files(), QStringList { name });
}

TEST(MatchScreen, AFailedMatchCsvWriteSaysWhy)
{
    velari::test::TemporaryTempPath temp;
    Fixture f;
    f.screen->compareMatch();
    settle();
    // Made unwritable only after the comparison, so the results exist and the export itself is
    // what fails. No share dialog may open, as there is no file to share.
    temp.makeUnwritable();
    f.screen->exportMatchResults();
    SnackbarHost* snackbar = SnackbarHost::of(f.screen);
    EXPECT_TRUE(snackbar->isShowing());
    EXPECT_TRUE(snackbar->message().startsWith("Export failed: "))
        << snackbar->message().toStdString();
    EXPECT_TRUE(f.window.findChildren<ShareDialog*>().isEmpty());
    // A missing temporary directory is a failure too, never a file in the
    // working folder.
    temp.makeMissing();
    // The second failure replaces the first one's message in the same snackbar, so the exact text
    // below proves that this export was refused for its own reason.
    f.screen->exportMatchResults();
    EXPECT_EQ(snackbar->message(), "Export failed: Unable to get temporary directory");
    EXPECT_TRUE(f.window.findChildren<ShareDialog*>().isEmpty());
    EXPECT_FALSE(QDir::current().exists(
        QStringLiteral("match_%1.csv").arg(engine::millisSinceEpoch(f.services->clock().now()))));
}
