/*
 * Draws the kundli list, the settings screen and two dialogs into PNG files for a person to
 * compare; no test here checks the pictures itself. Without the environment variable naming the
 * folder, the tests skip. Each round builds a fresh fixture, fills its store, shows a screen at a
 * set width, lets events run and grabs the window. The file names carry the width, and the count
 * where it varies, so the pictures of one run do not overwrite each other.
 */
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_flows.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/actions/choice_dialog.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"

#include "app/storage/storage_repository.h"

#include <QDir>
#include <QLayout>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

// Renders both screens with sample kundlis at several window widths into the
// folder named by VELARI_SCREENSHOT_DIR, for a person to look at.
TEST(Screenshots, KundliListAndSettings)
{
    const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "set VELARI_SCREENSHOT_DIR to write the pictures";
    QDir().mkpath(folder);
    // Each width gives three pictures: the list, the settings as seen in the window, and the
    // settings at full length.
    for (int width : { 700, 800, 1000, 1400, 1500 }) {
        wt::ScreenFixture fx;
        // The mix covers a long note, a short one and none. The name with tags in it shows in the
        // picture whether markup is drawn as typed.
        fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar", "New Delhi, Delhi, India",
                             "Born during Diwali evening, family astrologer's note", 1),
            wt::sampleProfile("b", "Anita Sharma", "Mumbai, Maharashtra, India", "", 2),
            wt::sampleProfile("c", "Priya Nair", "Pune, Maharashtra, India", "", 3),
            wt::sampleProfile(
                "d", "<b>Meera</b> Iyer", "Chennai, Tamil Nadu, India", "Sister", 4) });
        auto* list = new KundliListScreen(*fx.services);
        fx.window->layout()->addWidget(list);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        fx.window->grab().save(QDir(folder).filePath(QStringLiteral("list_%1.png").arg(width)));
        // Deleting the list also takes it out of the layout; otherwise the settings screen would
        // share the window with it.
        delete list;

        auto* settings = new SettingsScreen(*fx.services);
        fx.window->layout()->addWidget(settings);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        fx.window->grab().save(QDir(folder).filePath(QStringLiteral("settings_%1.png").arg(width)));
        // Grabs the widget inside the scroll area, so the picture also has what lies below the
        // visible 900 pixels.
        auto* scroll = settings->findChild<QScrollArea*>();
        scroll->widget()->grab().save(
            QDir(folder).filePath(QStringLiteral("settings_full_%1.png").arg(width)));
    }
    // No profiles are added to this fixture, so both screens are drawn in their empty state.
    wt::ScreenFixture empty;
    auto* list = new KundliListScreen(*empty.services);
    empty.window->layout()->addWidget(list);
    wt::showAtWidth(empty.window.get(), 800, 900);
    empty.window->grab().save(QDir(folder).filePath(QStringLiteral("list_empty_800.png")));
    delete list;
    auto* settings = new SettingsScreen(*empty.services);
    empty.window->layout()->addWidget(settings);
    wt::showAtWidth(empty.window.get(), 1000, 900);
    settings->findChild<QScrollArea*>()->widget()->grab().save(
        QDir(folder).filePath(QStringLiteral("settings_empty_full_1000.png")));
    // The call returns with the dialog still open, which is what allows it to be grabbed before
    // reject() closes it.
    ChoiceDialog* dialog = importConflictDialog(settings, 2, {});
    wt::processEvents();
    dialog->grab().save(QDir(folder).filePath(QStringLiteral("conflict_dialog.png")));
    dialog->reject();
    // Uses the name with tags again, this time inside the text of a confirmation.
    dialog = askConfirmation(settings, QStringLiteral("Delete kundli?"),
        deleteConfirmationText("<b>Meera</b> Iyer"), QStringLiteral("Delete"), true, {});
    wt::processEvents();
    dialog->grab().save(QDir(folder).filePath(QStringLiteral("delete_dialog.png")));
    dialog->reject();
}

namespace {

// Pads to five digits so that sorting by text matches sorting by number: 42 becomes "Kundli 00042"
// and comes before "Kundli 00100". The result is 12 characters here, well within the buffer.
std::string numberedName(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "Kundli %05d", i);
    return text;
}

} // namespace

// The kundli list with one and with ten thousand kundlis, into
// VELARI_SCREENSHOT_DIR.
TEST(Screenshots, KundliListAtOneAndTenThousand)
{
    const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "set VELARI_SCREENSHOT_DIR to write the pictures";
    QDir().mkpath(folder);
    for (int count : { 1, 10000 }) {
        // A new store for each count, so the large round does not meet the "id0" saved by the
        // small one.
        wt::ScreenFixture fx;
        std::vector<app::KundliProfile> profiles;
        // The remainders vary the rows: odd numbers are in New Delhi, every third from 0 has a
        // note, and the minute wraps to stay within 0 to 59, so number 61 gets minute 1.
        for (int i = 0; i < count; ++i)
            profiles.push_back(wt::sampleProfile("id" + std::to_string(i), numberedName(i),
                i % 2 ? "New Delhi, Delhi, India" : "Pune, Maharashtra, India",
                i % 3 ? "" : "Family astrologer's note", i % 60));
        // One import takes the whole list instead of ten thousand separate saves. The ids are
        // unique and the store is empty, so the skip policy has nothing to skip.
        fx.controller->importProfiles(profiles, app::ImportConflictPolicy::skip);
        // The store is kept for both widths and only the screen is rebuilt, giving names such as
        // "list_10000_kundlis_1400.png".
        for (int width : { 800, 1400 }) {
            auto* list = new KundliListScreen(*fx.services);
            fx.window->layout()->addWidget(list);
            wt::showAtWidth(fx.window.get(), width, 900);
            wt::processEvents();
            fx.window->grab().save(QDir(folder).filePath(
                QStringLiteral("list_%1_kundlis_%2.png").arg(count).arg(width)));
            delete list;
        }
    }
}
