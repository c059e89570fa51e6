/*
 * Drives the guide list, the guide reader, the author and about cards, the term help and the
 * settings tile as real widgets, then reads back their labels, positions and state. A test puts
 * its widget into a host window at a chosen width, because several layouts change between 1399 and
 * 1400. Where a widget would leave its screen, a fake router records the route or holds the pushed
 * page, and a lambda in place of the browser collects the links. Changes that may come through the
 * event loop are followed by processEvents before the checks.
 */
#include "app/version.h"
#include "screens/home/guides/about_card.h"
#include "screens/home/guides/glossary_help.h"
#include "screens/home/guides/guide_reader_page.h"
#include "screens/home/guides/guide_widgets.h"
#include "screens/home/guides/help_guides_screen.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/controls/chips.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/fake_router.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// A window at a width holding the widget under test in its layout.
struct Window {
    // Owns the host and, through Qt's parent tree, the widgets added to its layout; that is why
    // tests create those with a bare new and don't delete them.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Window() { new QVBoxLayout(window.get()); }
    void show(QWidget* widget, int width, int height = 900)
    {
        // Adding to the layout makes the host the widget's parent. A second call would put another
        // widget below the first, not replace it, so tests that need a new width resize the host
        // instead.
        window->layout()->addWidget(widget);
        wt::showAtWidth(window.get(), width, height);
    }
};

// Returns guide ids, not titles, in the order guideCards() gives them, so tests can check both
// presence and order.
QStringList cardTitles(const HelpGuidesScreen& screen)
{
    QStringList ids;
    for (GuideCard* card : screen.guideCards())
        ids << card->guideId();
    return ids;
}

struct HelpGuidesScreenTest : ::testing::Test {
    Window window;
    wt::FakeRouter router;
    // Null until build() runs, then owned by the window. search() and headerCounts() use it
    // unchecked, so a test calls build() first.
    HelpGuidesScreen* screen = nullptr;

    void build(int width = 1000)
    {
        screen = new HelpGuidesScreen(router, [](const QUrl&) { return true; });
        window.show(screen, width);
    }
    void search(const QString& text)
    {
        // Gives the screen a turn of the event loop, so the list is filtered before the caller
        // checks it.
        screen->searchField()->setText(text);
        wt::processEvents();
    }
    // Joins label and count, as in "Using Velari" and "(21)" giving "Using Velari(21)", so one
    // comparison covers which groups are shown, their order and their counts.
    std::vector<QString> headerCounts() const
    {
        std::vector<QString> counts;
        for (GuideCategoryHeader* header : screen->groupHeaders())
            counts.push_back(app::guideCategoryLabel(header->category()) + header->countText());
        return counts;
    }
};

TEST_F(HelpGuidesScreenTest, StartsWithEveryGuideInTwoGroupsAndAllSelected)
{
    build();
    // The sum of the two groups checked next: 21 and 15 make 36. A guide added to the catalogue
    // changes these numbers, here and in the tests below.
    EXPECT_EQ(screen->guideCards().size(), 36u);
    EXPECT_EQ(headerCounts(),
        (std::vector<QString> { "Using Velari(21)", "Vedic Astrology Basics(15)" }));
    // Chip 0 is All, 1 is Using Velari and 2 is Vedic Astrology Basics; later tests pick chips by
    // these positions.
    ASSERT_EQ(screen->chips().size(), 3u);
    EXPECT_EQ(screen->chips()[0]->text(), QStringLiteral("All"));
    EXPECT_TRUE(screen->chips()[0]->isChecked());
    EXPECT_EQ(screen->searchField()->placeholderText(), QStringLiteral("Search guides…"));
    // The using-Velari group keeps catalogue order, so "numerology-guide"
    // (26th) follows "settings-guide" (15th).
    const QStringList ids = cardTitles(*screen);
    EXPECT_LT(ids.indexOf("settings-guide"), ids.indexOf("numerology-guide"));
    EXPECT_LT(ids.indexOf("numerology-guide"), ids.indexOf("what-is-jyotish"));
}

TEST_F(HelpGuidesScreenTest, FiltersByTrimmedQueryAndCountsOnlyMatches)
{
    build();
    // Three spaces trim to an empty query, which filters nothing, so the 36 guides stay.
    search(QStringLiteral("   "));
    EXPECT_EQ(screen->query(), QString());
    EXPECT_EQ(screen->guideCards().size(), 36u);

    // Titles and subtitles are searched, section headings are not. The two matches are both in the
    // first group, and the group left with none loses its header instead of showing a zero.
    search(QStringLiteral("Guru"));
    const QStringList ids = cardTitles(*screen);
    EXPECT_TRUE(ids.contains("velari-guru")); // the title
    EXPECT_TRUE(ids.contains("calendar-reminders")); // the subtitle
    EXPECT_FALSE(ids.contains("kp-guide")); // only a section heading says Guru
    EXPECT_EQ(headerCounts(), (std::vector<QString> { "Using Velari(2)" }));
    EXPECT_EQ(screen->noMatchLabel(), nullptr);

    // Matches in both groups: one and three, with each header counting its own.
    search(QStringLiteral("dasha"));
    EXPECT_EQ(
        headerCounts(), (std::vector<QString> { "Using Velari(1)", "Vedic Astrology Basics(3)" }));
}

TEST_F(HelpGuidesScreenTest, SecondTapOnAChipReturnsToAll)
{
    build();
    // The first click selects the category and clears All. The second click on the same chip
    // clears the category to nullopt, the state that All stands for.
    screen->chips()[2]->click();
    EXPECT_EQ(screen->category(), app::GuideCategory::vedicBasics);
    EXPECT_TRUE(screen->chips()[2]->isChecked());
    EXPECT_FALSE(screen->chips()[0]->isChecked());
    EXPECT_EQ(headerCounts(), (std::vector<QString> { "Vedic Astrology Basics(15)" }));
    screen->chips()[2]->click();
    EXPECT_EQ(screen->category(), std::nullopt);
    EXPECT_TRUE(screen->chips()[0]->isChecked());
    EXPECT_FALSE(screen->chips()[2]->isChecked());
    EXPECT_EQ(screen->guideCards().size(), 36u);
    // "All" stays selected when tapped again.
    screen->chips()[0]->click();
    EXPECT_TRUE(screen->chips()[0]->isChecked());
}

TEST_F(HelpGuidesScreenTest, ACategoryWithAQueryOfTheOtherShowsNoMatch)
{
    build();
    // Category and query must both hold. The one guide matching the query is in the other group,
    // so the two together leave nothing.
    screen->chips()[1]->click(); // Using Velari
    search(QStringLiteral("nakshatra")); // only "Signs and nakshatras", a basics guide
    EXPECT_TRUE(screen->guideCards().empty());
    // The label exists when the list is empty and is null when there are matches, as the search
    // test checks; ASSERT stops here before the text is read through a null pointer.
    ASSERT_NE(screen->noMatchLabel(), nullptr);
    EXPECT_EQ(screen->noMatchLabel()->text(), QStringLiteral("No guides match your search."));
}

TEST_F(HelpGuidesScreenTest, OneColumnAt1399AndTwoAt1400)
{
    build(1399);
    EXPECT_EQ(screen->columns(), 1);
    const std::vector<GuideCard*> narrow = screen->guideCards();
    // An equal x means the first two cards stand one above the other.
    EXPECT_EQ(narrow[0]->x(), narrow[1]->x());

    // Resizes the same screen instead of building a new one, so this checks that the columns
    // follow a live change of width. The cards are read again afterwards, since the earlier list
    // belongs to the narrow layout.
    wt::showAtWidth(window.window.get(), 1400, 900);
    EXPECT_EQ(screen->columns(), 2);
    const std::vector<GuideCard*> wide = screen->guideCards();
    ASSERT_GE(wide.size(), 2u);
    // The same y with a growing x means the first two cards now share a row.
    EXPECT_EQ(wide[0]->y(), wide[1]->y());
    EXPECT_LT(wide[0]->x(), wide[1]->x());
    // As tall as their text needs, the two of a row alike, not a share of the width.
    EXPECT_EQ(wide[0]->height(), wide[1]->height());
    EXPECT_LT(wide[0]->height(), 140);
}

TEST_F(HelpGuidesScreenTest, ACardOpensItsGuideThroughTheRouter)
{
    build();
    // The second card in catalogue order, which is "velari-guru", as the route's id below
    // confirms.
    GuideCard* card = screen->guideCards()[1];
    card->open();
    // ASSERT, because the checks below dereference the route, which is empty until something has
    // been opened.
    ASSERT_TRUE(router.lastRoute());
    EXPECT_EQ(router.lastRoute()->name, "guide");
    EXPECT_EQ(router.lastRoute()->id, QStringLiteral("velari-guru"));
    ASSERT_EQ(card->items().size(), 2u);
    EXPECT_EQ(card->items()[0].label, QStringLiteral("Open guide"));
    EXPECT_EQ(card->items()[1].label, QStringLiteral("Copy title"));
    // Calls the menu entry's callback directly, so no menu has to be opened. It copies the guide's
    // title, not its id.
    card->items()[1].onSelected();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ask Velari Guru"));
}

TEST(GuideReaderPage, ShowsMinutesBadgeAuthorCardsAndAnUntitledFirstSection)
{
    Window window;
    wt::FakeRouter router;
    // A reference to the catalogue's entry, so the last check compares the page with the source
    // text and not with a copy of it typed here. The id must exist, as the pointer is dereferenced
    // at once.
    const app::GuideEntry& guide = *app::guideById(QStringLiteral("manage-kundlis"));
    auto* page = new GuideReaderPage(guide, router, [](const QUrl&) { return true; });
    window.show(page, 1000);
    EXPECT_EQ(page->header()->titleLabel()->text(), QStringLiteral("Open and manage kundlis"));
    EXPECT_EQ(page->header()->subtitleLabel()->text(), QStringLiteral("Search, edit, delete"));
    EXPECT_EQ(page->minutesLabel()->text(), QStringLiteral("3 min read"));
    EXPECT_EQ(page->badge()->text(), QStringLiteral("Using Velari"));
    EXPECT_EQ(page->compactAuthor()->form(), AuthorCard::Form::compact);
    // The same card type is used twice on the page: the compact form leaves the links out, the
    // full form carries both.
    EXPECT_TRUE(page->compactAuthor()->linkChips().empty());
    EXPECT_EQ(page->fullAuthor()->form(), AuthorCard::Form::full);
    EXPECT_EQ(page->fullAuthor()->linkChips().size(), 2u);
    // The first section has no heading: the body starts with its paragraph,
    // and the only heading is the second section's.
    ASSERT_EQ(page->body()->headings().size(), 1u);
    EXPECT_EQ(page->body()->headings()[0]->text(), QStringLiteral("Actions"));
    // Compares positions, as the lists of texts and headings don't tell how the two are mixed: the
    // first paragraph has to stand above the sole heading.
    EXPECT_LT(page->body()->texts()[0]->y(), page->body()->headings()[0]->y());
    EXPECT_EQ(page->body()->texts()[0]->text(), guide.sections[0].paragraphs[0]);
}

TEST(AuthorCard, LinkChipsOpenOnlyThroughTheCheckedLauncher)
{
    Window window;
    std::vector<QUrl> opened;
    // Records instead of opening, and answers true as a browser that took the link would.
    auto* card = new AuthorCard(AuthorCard::Form::full, [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    window.show(card, 800);
    // linkChips() hands out plain widgets; the cast holds as long as the chips are buttons, and a
    // chip of another type would have to change this loop too.
    for (QWidget* chip : card->linkChips())
        static_cast<QAbstractButton*>(chip)->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://velari.example"));
    EXPECT_EQ(opened[1], QUrl("https://velari.example/about"));
}

// ---- glossary help --------------------------------------------------------------

struct TermHelpTest : ::testing::Test {
    Window window;
    // Read through the callback in context() when the widget asks, so a test sets it before making
    // the sheet it wants in that language.
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    std::vector<QString> guidesOpened;

    // Both callbacks keep a pointer to the fixture, so a context must not be used after its test
    // has ended. The first gives the current locale, the second notes the guide asked for and
    // opens nothing.
    TermHelpContext context()
    {
        return { [this] { return locale; },
            [this](const QString& id) { guidesOpened.push_back(id); } };
    }
    // Puts the button in a row beside a label, as in a heading. The window owns the whole row, so
    // the returned pointer is good while the window lives.
    HelpTopicButton* showButton(const QString& key, int width)
    {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->addWidget(new QLabel(QStringLiteral("Heading"), holder));
        auto* button = new HelpTopicButton(key, context(), holder);
        row->addWidget(button);
        window.show(holder, width);
        return button;
    }
    template <class T> T* openSheetOrDialog()
    {
        // Searches the whole tree below the window and takes the last match, as one closed earlier
        // may stay in the tree until its deferred deletion. Gives null when there is none.
        QList<T*> found = window.window->findChildren<T*>();
        return found.isEmpty() ? nullptr : found.back();
    }
};

TEST_F(TermHelpTest, ButtonExplainsAKnownTermAndVanishesForAnUnknownOne)
{
    HelpTopicButton* tithi = showButton(QStringLiteral("tithi"), 1000);
    EXPECT_TRUE(tithi->hasEntry());
    EXPECT_TRUE(tithi->isVisible());
    EXPECT_EQ(tithi->toolTip(), QStringLiteral("Learn what Tithi means"));
    EXPECT_EQ(tithi->size(), QSize(44, 44));

    // An empty key and an unknown one end alike: the button is hidden and its maximum size is
    // zero, so a heading can hold it without leaving a gap.
    for (const QString& key : { QString(), QStringLiteral("no-such-term") }) {
        auto* unknown = new HelpTopicButton(key, context());
        EXPECT_FALSE(unknown->hasEntry());
        EXPECT_TRUE(unknown->isHidden());
        EXPECT_EQ(unknown->maximumSize().width(), 0);
        EXPECT_EQ(unknown->maximumSize().height(), 0);
        // This button has no parent and was not put in the window, so it is deleted by hand.
        delete unknown;
    }
}

TEST_F(TermHelpTest, OpensABottomSheetAt1399AndADialogAt1400)
{
    HelpTopicButton* button = showButton(QStringLiteral("choghadiya"), 1399);
    button->click();
    wt::processEvents();
    auto* sheet = openSheetOrDialog<BottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.72);
    // The height is a share kept between 0.45 and 0.92: asking for 0.99 gives 0.92, and asking for
    // 0.1 gives 0.45.
    sheet->setHeightFraction(0.99);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.92);
    sheet->setHeightFraction(0.1);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.45);
    EXPECT_EQ(openSheetOrDialog<QDialog>(), nullptr);
    // Closes the sheet before the window grows, so the next click starts with no help open.
    sheet->dismiss();
    wt::processEvents();

    // The same button now opens a dialog, so the form is chosen from the width at the click and
    // not when the button is made.
    wt::showAtWidth(window.window.get(), 1400, 900);
    button->click();
    wt::processEvents();
    auto* dialog = openSheetOrDialog<QDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->width(), 520);
    EXPECT_LE(dialog->height(), 640);
    EXPECT_EQ(dialog->maximumSize(), QSize(520, 640));
    auto* termSheet = dialog->findChild<GlossaryTermSheet*>();
    ASSERT_NE(termSheet, nullptr);
    EXPECT_EQ(termSheet->titleLabel()->text(), QStringLiteral("Choghadiya"));
    // The button belongs to the sheet inside, yet it has to close the dialog around it.
    termSheet->closeButton()->click();
    wt::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TermHelpTest, HindiFallsBackToEnglishPerSection)
{
    // Each pair holds the English text, then the Hindi one. Sections one and three have an empty
    // and a blank Hindi text, and the entry names no related guide.
    engine::GlossaryEntry entry { "test-term", "Test term", { "What in English", "" },
        { "Why in English", "क्यों" }, { "Read in English", "   " }, { "Helps in English", "सहायता" },
        std::nullopt };
    locale = engine::InterpretationLocale::hi;
    GlossaryTermSheet sheet(entry, context());
    ASSERT_EQ(sheet.sectionBodies().size(), 4u);
    // The fallback is decided section by section: an empty text and one of three spaces both count
    // as missing, so one sheet can mix the two languages.
    EXPECT_EQ(sheet.sectionBodies()[0]->text(), QStringLiteral("What in English"));
    EXPECT_EQ(sheet.sectionBodies()[1]->text(), QStringLiteral("क्यों"));
    EXPECT_EQ(sheet.sectionBodies()[2]->text(), QStringLiteral("Read in English"));
    EXPECT_EQ(sheet.sectionBodies()[3]->text(), QStringLiteral("सहायता"));

    // A second sheet is made for the new locale; the first is left as it was.
    locale = engine::InterpretationLocale::bilingual;
    GlossaryTermSheet both(entry, context());
    // With no Hindi text the English stands alone, without the blank line that otherwise parts the
    // two.
    EXPECT_EQ(both.sectionBodies()[0]->text(), QStringLiteral("What in English"));
    EXPECT_EQ(both.sectionBodies()[1]->text(), QStringLiteral("Why in English\n\nक्यों"));
}

TEST_F(TermHelpTest, RelatedGuideLinkShowsMinutesAndHidesForAnUnknownGuide)
{
    // Null for an unknown key, hence the ASSERT before it is dereferenced.
    const engine::GlossaryEntry* tithi = glossaryEntryByKey(QStringLiteral("tithi"));
    ASSERT_NE(tithi, nullptr);
    GlossaryTermSheet withGuide(*tithi, context());
    ASSERT_NE(withGuide.guideLink(), nullptr);
    EXPECT_EQ(withGuide.guideLink()->text(), QStringLiteral("Read full guide (9 min)"));

    // "personality" names a guide the catalogue does not have; "insights" names none.
    for (const char* key : { "personality", "insights" }) {
        const engine::GlossaryEntry* entry = glossaryEntryByKey(QString::fromLatin1(key));
        ASSERT_NE(entry, nullptr) << key;
        GlossaryTermSheet sheet(*entry, context());
        // Two ways to have no link: a guide named but not found, and none named. The key is
        // printed on failure to tell which round broke.
        EXPECT_EQ(sheet.guideLink(), nullptr) << key;
    }
}

TEST_F(TermHelpTest, ReadFullGuideClosesTheHelpFirstSoBackReturnsToTheScreen)
{
    QStackedWidget* stack = new QStackedWidget;
    auto* screenPage = new QWidget;
    auto* row = new QHBoxLayout(screenPage);
    stack->addWidget(screenPage);
    wt::FakeRouter router(*stack);
    // Starts as true, so the test also fails if the callback is never called.
    bool sheetOpenWhenGuideOpened = true;
    TermHelpContext help { [] { return engine::InterpretationLocale::en; },
        [&](const QString& id) {
            // Looks at the moment the callback runs, as a check after the click could not tell
            // which came first. A sheet still in the tree but hidden counts as closed.
            sheetOpenWhenGuideOpened = window.window->findChild<BottomSheet*>() != nullptr
                && window.window->findChild<BottomSheet*>()->isVisible();
            router.pushPage(new GuideReaderPage(*app::guideById(id), router));
        } };
    auto* button = new HelpTopicButton(QStringLiteral("sade-sati"), help, screenPage);
    row->addWidget(button);
    // At 1000 the help opens as a sheet inside the window, the form the callback looks for.
    window.show(stack, 1000);

    button->click();
    wt::processEvents();
    auto* sheet = window.window->findChild<GlossaryTermSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->guideLink(), nullptr);
    sheet->guideLink()->click();
    wt::processEvents();
    EXPECT_FALSE(sheetOpenWhenGuideOpened);
    // Null if the top page is of another type, so this checks that a reader was pushed; its id
    // shows that the term "sade-sati" leads to the guide "transits".
    auto* reader = qobject_cast<GuideReaderPage*>(router.topPage());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->guideId(), QStringLiteral("transits"));

    router.popPage(reader);
    wt::processEvents();
    // One pop must be enough: nothing of the help may be left between the guide and the screen.
    EXPECT_EQ(router.depth(), 0);
    EXPECT_EQ(stack->currentWidget(), screenPage);
    // Ordinary event processing here may leave deleteLater() requests waiting, so they are sent
    // explicitly before checking that the sheet is gone from the tree.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.window->findChild<GlossaryTermSheet*>(), nullptr);
}

// ---- about card -----------------------------------------------------------------

TEST(AboutCard, CopiesTheCreditAndOpensOnlyHttpsLinks)
{
    Window window;
    std::vector<QUrl> opened;
    auto* about = new AboutCard([&opened](const QUrl& url) {
        opened.push_back(url);
        return false; // no browser: nothing is shown either way
    });
    window.show(about, 1000);
    // The version the build carries, under the heading.
    ASSERT_NE(about->versionLabel(), nullptr);
    // Built from the constant, so a new version needs no change here; the check below keeps an
    // empty version from passing.
    EXPECT_EQ(about->versionLabel()->text(),
        QStringLiteral("Velari version ") + QString::fromLatin1(app::VelariVersion));
    EXPECT_FALSE(QString::fromLatin1(app::VelariVersion).isEmpty());

    const auto& actions = about->card()->actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].label, QStringLiteral("Copy about text"));
    EXPECT_EQ(actions[1].label, QStringLiteral("Open portfolio"));
    // Runs the menu entry's callback directly; the copied text is compared whole, line breaks
    // included.
    actions[0].onSelected();
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("Created and maintained by Velari contributors\n"
                       "Offline Vedic astrology for the desktop\n"
                       "Portfolio: https://velari.example\n"
                       "LinkedIn: https://velari.example/about"));

    // Two rows and one menu entry make three calls. The entry leads to the same address as the
    // first row, so the first and third recorded links are equal.
    about->portfolioRow()->click();
    about->profileRow()->click();
    actions[1].onSelected();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], QUrl("https://velari.example"));
    EXPECT_EQ(opened[1], QUrl("https://velari.example/about"));
    EXPECT_EQ(opened[2], QUrl("https://velari.example"));

    // A row with another scheme never reaches the launcher.
    opened.clear();
    // The row stands alone, with no window; click() works on a button that is not shown. Its
    // launcher would record the link, so an empty list proves it was not called.
    AboutLinkRow local(0xE894, QStringLiteral("Local"), QStringLiteral("file:///tmp/x"),
        [&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    local.click();
    // A scheme of the application's own is held back just like a file link.
    AboutLinkRow custom(0xE894, QStringLiteral("Custom"), QStringLiteral("velari://open"),
        [&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    custom.click();
    EXPECT_TRUE(opened.empty());
}

TEST(HelpGuidesSettingsCard, OpensTheGuidesToolThroughTheRouter)
{
    Window window;
    wt::FakeRouter router;
    SectionCard* card = makeHelpGuidesSettingsCard(router);
    window.show(card, 1000);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Help & Guides"));
    EXPECT_EQ(card->subtitleLabel()->text(), QStringLiteral("Guides by Velari contributors"));
    // Found by object name, so renaming the tile in the card breaks this lookup.
    auto* tile = card->findChild<QAbstractButton*>(QStringLiteral("openHelpGuides"));
    ASSERT_NE(tile, nullptr);
    tile->click();
    ASSERT_TRUE(router.lastRoute());
    // The settings tile asks for a "tool" route, while a guide card asks for a "guide" route with
    // the guide's id.
    EXPECT_EQ(router.lastRoute()->name, "tool");
    EXPECT_EQ(router.lastRoute()->id, QString::fromLatin1(tool_id::helpGuides));
}

} // namespace
