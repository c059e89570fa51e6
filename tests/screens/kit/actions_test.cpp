/*
 * Exercises the ways a user acts on a view: context menus, copying with a snackbar as
 * confirmation, sharing text through a file and a dialog, saving that file elsewhere, and stepping
 * between days. The tests build the widgets, drive them with clicks, triggers or hand-made events,
 * and read the outcome from accessors, the clipboard or files on disk. Confirmations and the
 * long-press menu arrive through the event loop, so events must run before those are checked. The
 * clipboard and the remembered save folder are shared by the whole process, so a test sets or
 * resets them before relying on them.
 */
#include "screens/kit/actions/action_menu.h"

#include "app/clock/clock.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/share/file_folder.h"
#include "screens/kit/share/share_dialog.h"
#include "screens/kit/share/text_share_service.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Finds an entry by the item number stored in its action's data, and returns null if no entry has
// it. Separators are skipped because missing data converts to 0 and would pass for the first
// entry.
QAction* actionAt(QMenu* menu, int itemIndex)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toString().toInt() == itemIndex) return action;
    }
    return nullptr;
}

} // namespace

// Item numbers count the divider too, so Delete is 4. Each callback records its own number, which
// makes both the choice and the order visible.
TEST(ActionMenu, RunsOnlyEnabledEntriesThatHaveAnAction)
{
    QWidget context;
    wt::showAtWidth(&context, 300, 200);
    std::vector<int> ran;
    std::vector<ActionMenuItem> items {
        { "Edit", Icons::edit, [&] { ran.push_back(0); } },
        ActionMenuItem::separator(),
        { "Disabled", std::nullopt, [&] { ran.push_back(2); }, false },
        { "No action", std::nullopt, {} },
        { "Delete", Icons::deleteOutline, [&] { ran.push_back(4); }, true, true },
    };
    QMenu* menu = showActionMenu(&context, QPoint(20, 20), items);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_FALSE(actionAt(menu, 2)->isEnabled());

    actionAt(menu, 2)->trigger(); // a disabled entry cannot be chosen
    actionAt(menu, 3)->trigger(); // no action: nothing else happens
    actionAt(menu, 4)->trigger();
    actionAt(menu, 0)->trigger();
    // No events are processed before this check, so a chosen action has to run within trigger()
    // itself.
    EXPECT_EQ(ran, (std::vector<int> { 4, 0 }));
    menu->close();
}

// With nothing to choose the result is null rather than an empty menu, so callers must be ready
// for null.
TEST(ActionMenu, OnlyDividersOpenNothing)
{
    QWidget context;
    EXPECT_EQ(showActionMenu(&context, QPoint(), {}), nullptr);
    EXPECT_EQ(showActionMenu(&context, QPoint(), { ActionMenuItem::separator() }), nullptr);
}

TEST(ActionMenu, ChoiceAfterTheViewIsGoneDoesNothing)
{
    auto* context = new QWidget;
    int ran = 0;
    QMenu* menu = showActionMenu(context, QPoint(), { { "Edit", std::nullopt, [&] { ++ran; } } });
    ASSERT_NE(menu, nullptr);
    // A QPointer becomes null when its object is destroyed, so the test can see the menu's end
    // without touching freed memory.
    QPointer<QMenu> alive(menu);
    delete context; // takes the menu with it
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(ran, 0);
}

TEST(ActionCard, RightClickOpensTheMenuOnlyWithEntries)
{
    QWidget window;
    auto* card = new ActionCard({ ActionMenuItem::separator() }, new QLabel("child"), &window);
    wt::showAtWidth(&window, 300, 200);
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(5, 5), card->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(card, &event);
    // findChild searches the whole tree below the window, so a menu parented to the card would be
    // found as well.
    EXPECT_EQ(window.findChild<QMenu*>(), nullptr);

    // The entries are replaced on a live card, and the next right click has to use the new list.
    card->setItems({ { "Copy", Icons::copy, [] {} } });
    QContextMenuEvent again(
        QContextMenuEvent::Mouse, QPoint(5, 5), card->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(card, &again);
    QMenu* menu = card->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->close();
}

// The clipboard is written at once, while the message comes on a later turn of the event loop and
// is dropped if the view has been deleted by then.
TEST(Clipboard, CopiesAndConfirmsOnlyWhileTheViewLives)
{
    QWidget window;
    auto* view = new QWidget(&window);
    wt::showAtWidth(&window, 500, 400);
    copyToClipboard(view, "Lagna Leo");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Lagna Leo"));
    wt::processEvents();
    SnackbarHost* host = SnackbarHost::of(&window);
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(host->message(), QString("Copied to clipboard"));
    // The first message is cleared so that the last check cannot mistake it for one from the
    // deleted view.
    host->dismiss();

    auto* closing = new QWidget(&window);
    copyToClipboard(closing, "Moon Taurus", "Copied Moon");
    delete closing; // closed before the confirmation is due
    wt::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Moon Taurus"));
    EXPECT_FALSE(host->isShowing());
}

// A window has one host that its messages share: the second call replaces the first message
// instead of queueing behind it or adding another host.
TEST(Snackbar, OneMessageAtATimeAndItsAction)
{
    QWidget window;
    wt::showAtWidth(&window, 800, 600);
    int pressed = 0;
    showSnackbar(&window, "First");
    showSnackbar(&window, "Second", 4000, SnackbarAction { "Undo", [&] { ++pressed; } });
    SnackbarHost* host = SnackbarHost::of(&window);
    EXPECT_EQ(window.findChildren<SnackbarHost*>().size(), 1);
    EXPECT_EQ(host->message(), QString("Second"));
    EXPECT_EQ(host->actionLabel(), QString("Undo"));
    host->pressAction();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(host->isShowing());
    // The bar stays at 560 or less even though the window is 800 wide.
    EXPECT_LE(host->width(), 560);
}

// Text made only of white space counts as blank, and the bar then has a maximum size of zero, so
// it takes no room in a layout.
TEST(CopyShareBar, BlankTextShowsNothing)
{
    const velari::app::Clock clock;
    CopyShareBar blank(clock, "  \n\t ", "Numerology", "numerology");
    EXPECT_TRUE(blank.isEmptyBar());
    EXPECT_EQ(blank.maximumSize(), QSize(0, 0));

    QWidget window;
    auto* bar = new CopyShareBar(clock, "Life path 7", "Numerology", "numerology", &window);
    wt::showAtWidth(&window, 400, 300);
    ASSERT_FALSE(bar->isEmptyBar());
    EXPECT_EQ(bar->copyButton()->toolTip(), QString("Copy"));
    EXPECT_EQ(bar->shareButton()->toolTip(), QString("Share"));
    bar->copyButton()->click();
    wt::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Life path 7"));
    // The confirmation is built from the bar's title, not from the copied text.
    EXPECT_EQ(SnackbarHost::of(&window)->message(), QString("Copied Numerology"));
}

// The name is made of the title and the date; the first argument does not appear in it. Colon and
// slash are dropped, so 2026/27 becomes 202627, the long dash becomes a hyphen and outer spaces
// go.
TEST(TextShare, FileNameKeepsSafeCharactersAndLongTextsPointToTheFile)
{
    EXPECT_EQ(shareTextFileName("yearly_forecast", " Ravi: 2026/27 — year! ", QDate(2026, 1, 5)),
        QString("Ravi 202627 - year! - 2026-01-05.txt"));
    EXPECT_EQ(shareTextFileName("lal_kitab", "Asha-K_1", QDate(1970, 1, 1)),
        QString("Asha-K_1 - 1970-01-01.txt"));
    // A text of 2000 characters is still sent whole; from 2001 on the message only points to the
    // attached file.
    EXPECT_EQ(shareTextMessage("Forecast", QString(2000, 'a')), QString(2000, 'a'));
    EXPECT_EQ(
        shareTextMessage("Forecast", QString(2001, 'a')), QString("Forecast (see attached file)"));
}

TEST(TextShare, WritesTheFileAndOffersItInTheDialog)
{
    QWidget window;
    wt::showAtWidth(&window, 600, 400);
    // 14 November 2023 22:13:20 UTC is 1 700 000 000 000 ms after the epoch.
    const velari::app::Clock clock
        = velari::app::Clock::fixedAt(velari::engine::instantFromMillis(1'700'000'000'000));
    ShareDialog* dialog
        = TextShareService(clock).shareTextFile("numerology", "Life path", "Seven", &window);
    ASSERT_NE(dialog, nullptr);
    const QString path = dialog->request().filePath;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString("Seven"));
    // The date comes from the fixed clock, so the expected name does not depend on the day the
    // test runs.
    EXPECT_TRUE(path.endsWith("/Life path - 2023-11-14.txt"));
    EXPECT_EQ(dialog->saveAsButton()->text(), QString("Save as…"));
    EXPECT_TRUE(dialog->saveAsButton()->isDefault());
    // An earlier save in this process may have left a remembered folder. Once it is forgotten the
    // start path falls back to Documents, which is checked only where that folder exists.
    forgetFileFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QFileInfo(documents).isDir()) {
        EXPECT_EQ(
            QFileInfo(dialog->saveAsStartPath()).absolutePath(), QDir(documents).absolutePath());
    }
    ASSERT_NE(dialog->copyTextButton(), nullptr);
    EXPECT_EQ(dialog->openFolderButton()->text(), QString("Open folder"));

    QTemporaryDir target;
    const QString copy = target.filePath("kept.txt");
    // Saving also records the target folder. The next start path joins that folder with the shared
    // file's own name, not with kept.txt.
    EXPECT_TRUE(dialog->saveTo(copy));
    // The next save starts where this one went.
    EXPECT_EQ(dialog->saveAsStartPath(), QDir(target.path()).filePath(QFileInfo(path).fileName()));
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(kept.readAll()), QString("Seven"));
    EXPECT_EQ(dialog->statusLabel()->text(), "Saved to " + QDir::toNativeSeparators(copy));
    EXPECT_FALSE(dialog->saveTo("/nonexistent-folder/x.txt"));
    // The reason follows, in the system's words.
    EXPECT_TRUE(dialog->statusLabel()->text().startsWith(
        QString("Could not save the file to /nonexistent-folder/x.txt: ")))
        << dialog->statusLabel()->text().toStdString();
    // The shared file lives only as long as its dialog, so code that needs the content later must
    // save a copy first.
    delete dialog;
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ShareDialogSave, AFailedCopyLeavesTheFileItWouldReplaceAsItWas)
{
    QTemporaryDir folder;
    const QString shared = folder.filePath("shared.png");
    {
        // The inner scope closes the file, which flushes the bytes to disk before the dialog or
        // another QFile reads them.
        QFile file(shared);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new picture");
    }
    const QString kept = folder.filePath("mychart.png");
    const QByteArray old("\x89PNG old picture\n", 17);
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ShareDialog dialog(ShareRequest { shared, "S", "M", QString(), QString() });
    // The shared copy is gone before the save: the copy fails.
    ASSERT_TRUE(QFile::remove(shared));
    // The chosen name has no suffix, so .png is added from the shared file and the save aims at
    // the existing mychart.png. That is what puts the old picture at stake.
    EXPECT_FALSE(dialog.saveTo(folder.filePath("mychart")));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    // Nothing else was left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "mychart.png" });
    EXPECT_TRUE(dialog.statusLabel()->text().startsWith("Could not save the file to "));

    // With the shared file back, the save replaces it whole.
    {
        QFile again(shared);
        ASSERT_TRUE(again.open(QIODevice::WriteOnly));
        again.write("new picture");
    }
    // The same dialog is used again after its failure, so the shared file has to be read at the
    // time of each save.
    EXPECT_TRUE(dialog.saveTo(folder.filePath("mychart")));
    QFile replaced(kept);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("new picture"));
}

TEST(ShareDialogSave, TheFilterAndSuffixFollowTheSharedFilesType)
{
    struct Case {
        QString shared;
        QString chosen;
        QString filter;
        QString saved;
    };
    const Case cases[] = {
        { "/t/a.png", "/home/u/mychart", "PNG image (*.png)", "/home/u/mychart.png" },
        { "/t/a.png", "/home/u/mychart.PNG", "PNG image (*.png)", "/home/u/mychart.PNG" },
        { "/t/a.txt", "/home/u/notes.v2", "Text file (*.txt)", "/home/u/notes.v2.txt" },
        { "/t/a.csv", "/home/u/dasha.csv", "CSV table (*.csv)", "/home/u/dasha.csv" },
        { "/t/a.pdf", "/home/u/report", "PDF document (*.pdf)", "/home/u/report.pdf" },
        { "/t/README", "/home/u/x", "All files (*)", "/home/u/x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const SaveFileType type = saveFileTypeOf(c.shared);
        EXPECT_EQ(type.filter, c.filter);
        EXPECT_EQ(pathWithSuffix(c.chosen, type), c.saved);
    }
}

// The same name is shared twice, and the second file must hold just its own text: "c" and its line
// break, with nothing left from the first.
TEST(TextShare, NamedFileKeepsItsName)
{
    QWidget window;
    wt::showAtWidth(&window, 600, 400);
    const velari::app::Clock clock;
    const TextShareService service(clock);
    const QString name = QStringLiteral("velari_named_share_test.csv");
    ShareDialog* first = service.shareNamedFile(name, "S", "M", "a,b\n", &window);
    ASSERT_NE(first, nullptr);
    first->close();
    ShareDialog* second = service.shareNamedFile(name, "Subject", "Message", "c\n", &window);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->request().subject, QString("Subject"));
    EXPECT_EQ(second->request().message, QString("Message"));
    EXPECT_TRUE(second->request().text.isEmpty());
    EXPECT_EQ(QFileInfo(second->request().filePath).fileName(), name);
    QFile file(second->request().filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("c\n"));
    second->close();
    // A folder in the name is not created, so writing fails, and the caller gets an exception
    // rather than a null dialog.
    EXPECT_THROW((void)service.shareNamedFile("no-such-folder/x.csv", "S", "M", "x", &window),
        std::runtime_error);
}

TEST(DayNavigator, TodayAndOtherDays)
{
    EXPECT_EQ(dayNavigatorDateText(QDate(2026, 1, 5)), QString("Mon, 05 Jan 2026"));
    EXPECT_EQ(dayNavigatorDateText(QDate(2025, 11, 30)), QString("Sun, 30 Nov 2025"));
    EXPECT_EQ(dayNavigatorDateText(QDate(2026, 12, 17)), QString("Thu, 17 Dec 2026"));
    const QDate today(2026, 1, 5);
    int todays = 0;
    int picks = 0;
    // Today is passed in beside the shown date. When the two are equal the heading reads Today and
    // the button that leads back is hidden.
    DayNavigator navigator(
        today, today, { .onPick = [&] { ++picks; }, .onToday = [&] { ++todays; } });
    wt::showAtWidth(&navigator, 500, 120);
    EXPECT_EQ(navigator.headingText(), QString("Today"));
    EXPECT_FALSE(navigator.todayButton()->isVisible());

    navigator.setDate(today.addDays(1), today);
    EXPECT_EQ(navigator.headingText(), QString("Selected date"));
    EXPECT_EQ(navigator.dateText(), dayNavigatorDateText(today.addDays(1)));
    EXPECT_TRUE(navigator.todayButton()->isVisible());
    navigator.todayButton()->click();
    EXPECT_EQ(todays, 1);

    std::vector<QString> tips;
    for (auto* button : navigator.findChildren<QToolButton*>())
        tips.push_back(button->toolTip());
    // The list must match exactly, so another QToolButton inside the navigator or a different
    // order of creation fails here.
    EXPECT_EQ(tips, (std::vector<QString> { "Previous day", "Next day" }));
}

TEST(ActionCard, LongPressOpensTheMenuAndSwallowsTheChildsClick)
{
    QWidget window;
    auto* button = new QPushButton("Open chart");
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto* card = new ActionCard({ { "Copy", Icons::copy, [] {} } }, button, &window);
    wt::showAtWidth(&window, 300, 200);
    const QPoint at = button->rect().center();
    // The press goes straight to the button, so the card has to notice it by watching its child's
    // events. The wait that follows ends as soon as the menu exists; its 20 seconds are only an
    // upper bound for slow machines.
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    // Held: the watcher's delay runs out and the card's menu opens.
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->findChild<QMenu*>() != nullptr; }, 20000));
    QMenu* menu = card->findChild<QMenu*>();
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    // The release lands inside the button that saw the press, which would normally make a click.
    // The card must swallow it, or a long press would open the chart as well as the menu.
    QCoreApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks, 0);
    menu->close();

    // A short press is the child's own click.
    button->click();
    EXPECT_EQ(clicks, 1);
}

// A button's menu hangs below it, trailing edges aligned, and never leaves
// the window; a pointer's menu is moved inside it.
TEST(ActionMenuPlacement, MenusAlignToTheirButtonAndStayInsideTheWindow)
{
    const QRect window(0, 0, 1000, 800);
    const QSize menu(200, 150);
    // The button's right edge is 900 + 32 = 932, less the menu's width of 200 gives 732, and its
    // bottom is 100 + 32 = 132.
    EXPECT_EQ(anchoredMenuPosition(QRect(900, 100, 32, 32), menu, window), QPoint(732, 132));
    EXPECT_EQ(anchoredMenuPosition(QRect(900, 100, 32, 32), menu, window, Qt::RightToLeft),
        QPoint(800, 132)); // leading edge at the button's, then kept inside
    // Aligned to the right edge the menu would start at 52 - 200 = -148, so it is moved to 0.
    EXPECT_EQ(anchoredMenuPosition(QRect(20, 100, 32, 32), menu, window), QPoint(0, 132));
    // Below the button the menu would run from 792 to 942, past the window's 800, so it goes above
    // instead: 760 - 150 = 610.
    EXPECT_EQ(anchoredMenuPosition(QRect(900, 760, 32, 32), menu, window), QPoint(732, 610));
    // Sideways the menu is pushed back to 1000 - 200 = 800.
    EXPECT_EQ(menuPositionInside(QPoint(950, 100), menu, window), QPoint(800, 100));
    // Downwards it flips above the pointer, 700 - 150 = 550, rather than stopping at 650.
    EXPECT_EQ(menuPositionInside(QPoint(300, 700), menu, window), QPoint(300, 550));
    EXPECT_EQ(menuPositionInside(QPoint(-40, -10), menu, window), QPoint(0, 0));
}

// After a failed save the dialog keeps its width, its buttons keep their
// whole labels, and the reason wraps onto as many lines as it needs.
TEST(ShareDialogSave, AFailedSaveKeepsTheDialogsSizeAndWrapsTheReason)
{
    QTemporaryDir folder;
    const QString shared = folder.filePath("Asha Rao - Vimshottari dasha - 2026-12-17.csv");
    {
        QFile file(shared);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Profile,Asha\r\n");
    }
    ShareDialog dialog(ShareRequest { shared, "Asha Rao — Vimshottari Dasha",
        "Dasha periods exported from Velari", QString(), QString() });
    dialog.show();
    // Pending layout work has to finish before the width is read, or the later comparison would
    // start from an unsettled size.
    QCoreApplication::processEvents();
    const int width = dialog.width();
    const QString deep = QStringLiteral("/nonexistent-folder/with/a/long/path/that/runs/on/x.csv");
    EXPECT_FALSE(dialog.saveTo(deep));
    // The new status text changes the layout through posted events, so these must run before
    // anything is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.width(), width);
    QLabel* status = dialog.statusLabel();
    EXPECT_TRUE(status->text().startsWith("Could not save the file to " + deep + ": "));
    EXPECT_TRUE(status->wordWrap());
    // A label lower than its wrapped text needs would cut off the reason.
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    // Confirms that the text really takes more than one line at this width; otherwise the height
    // check above would say nothing about wrapping.
    EXPECT_GT(status->heightForWidth(status->width()), status->fontMetrics().height());
    for (QPushButton* button : { dialog.saveAsButton(), dialog.openFolderButton() })
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}
