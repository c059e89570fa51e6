#include "screens/home/kundli_list/choice_dialog.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_flows.h"
#include "screens/home/settings/settings_screen.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QDir>
#include <QLayout>
#include <QScrollArea>

#include <gtest/gtest.h>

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
    for (int width : { 700, 800, 1000, 1400, 1500 }) {
        wt::ScreenFixture fx;
        fx.addProfiles({ wt::sampleProfile("a", "Ravi Kumar", "New Delhi, Delhi, India",
                             "Born during Diwali evening, family astrologer's note", 1),
            wt::sampleProfile("b", "Anita Sharma", "Mumbai, Maharashtra, India", "", 2),
            wt::sampleProfile("c", "", "Pune, Maharashtra, India", "", 3),
            wt::sampleProfile(
                "d", "<b>Meera</b> Iyer", "Chennai, Tamil Nadu, India", "Sister", 4) });
        auto* list = new KundliListScreen(*fx.controller, fx.navigator);
        fx.window->layout()->addWidget(list);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        fx.window->grab().save(QDir(folder).filePath(QStringLiteral("list_%1.png").arg(width)));
        delete list;

        auto* settings = new SettingsScreen(*fx.controller, fx.navigator);
        fx.window->layout()->addWidget(settings);
        wt::showAtWidth(fx.window.get(), width, 900);
        wt::processEvents();
        fx.window->grab().save(QDir(folder).filePath(QStringLiteral("settings_%1.png").arg(width)));
        auto* scroll = settings->findChild<QScrollArea*>();
        scroll->widget()->grab().save(
            QDir(folder).filePath(QStringLiteral("settings_full_%1.png").arg(width)));
    }
    wt::ScreenFixture empty;
    auto* list = new KundliListScreen(*empty.controller, empty.navigator);
    empty.window->layout()->addWidget(list);
    wt::showAtWidth(empty.window.get(), 800, 900);
    empty.window->grab().save(QDir(folder).filePath(QStringLiteral("list_empty_800.png")));
    delete list;
    auto* settings = new SettingsScreen(*empty.controller, empty.navigator);
    empty.window->layout()->addWidget(settings);
    wt::showAtWidth(empty.window.get(), 1000, 900);
    settings->findChild<QScrollArea*>()->widget()->grab().save(
        QDir(folder).filePath(QStringLiteral("settings_empty_full_1000.png")));
    ChoiceDialog* dialog = importConflictDialog(settings, 2, {});
    wt::processEvents();
    dialog->grab().save(QDir(folder).filePath(QStringLiteral("conflict_dialog.png")));
    dialog->reject();
    dialog = askConfirmation(settings, QStringLiteral("Delete kundli?"),
        deleteConfirmationText("<b>Meera</b> Iyer"), QStringLiteral("Delete"), true, {});
    wt::processEvents();
    dialog->grab().save(QDir(folder).filePath(QStringLiteral("delete_dialog.png")));
    dialog->reject();
}
