// Walks the whole application window as a user would and writes a PNG of
// every stop, for looking at:
//   velari_tour_snapshot --out DIR [--width 1400] [--height 900] [--hindi] [--road]
// The tour: the six tabs of the shell, the six tabs of a saved kundli's
// chart screen, its eleven Analysis pages, the pages its menu pushes and
// every tool with each calculator, then the answers a user reads first: the
// match of two saved kundlis, the Prashna after Cast, the Panchang's calendar
// lists and the wedding dates' spans. --road instead drives the keyboard road
// through the window's keys: open the saved kundli from the list, go to the
// Dasha tab, open Vimshottari, drill to Praana with Return and back out to
// the list with Esc, a picture after each key. The last part, keys, shows
// the screens after the steps the keyboard fixes changed (see Tour::keys).
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/calculators/calculator_catalogue.h"
#include "screens/chart/analysis/analysis_hub.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/kundli_list/kundli_list_view.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/kit/navigation/dasha_views.h"
#include "screens/kit/navigation/router.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/muhurta/marriage_muhurta_screen.h"
#include "screens/tools/muhurta/muhurta_finder_card.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "screens/tools/prashna/prashna_screen.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "shell/shell_router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace velari;

app::KundliProfile tourKundli()
{
    app::KundliProfile profile;
    profile.id = "tour-asha";
    profile.name = "Asha Verma";
    profile.birthDateTime = { 1990, 8, 15, 14, 20, 0, 0 };
    profile.latitude = 19.0760;
    profile.longitude = 72.8777;
    profile.placeLabel = "Mumbai, India";
    profile.utcOffsetMinutes = 330;
    profile.createdAt = engine::instantFromCivilUtc({ 2025, 1, 1, 10, 0, 0, 0 });
    return profile;
}

app::KundliProfile tourPartner()
{
    app::KundliProfile profile;
    profile.id = "tour-ravi";
    profile.name = "Ravi Kumar";
    profile.birthDateTime = { 1988, 3, 2, 6, 45, 0, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.2090;
    profile.placeLabel = "New Delhi, India";
    profile.utcOffsetMinutes = 330;
    profile.createdAt = engine::instantFromCivilUtc({ 2025, 1, 2, 10, 0, 0, 0 });
    return profile;
}

void seedStore(const std::filesystem::path& folder, bool hindi)
{
    auto storage = std::make_unique<app::StorageRepository>([folder] { return folder; });
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();
    controller.saveProfile(tourKundli());
    controller.saveProfile(tourPartner());
    app::AppSettings settings = controller.settings();
    settings.seenContextualTermHelp = true;
    if (hindi) settings.interpretationLanguage = app::InterpretationLanguage::hi;
    controller.setDisplaySettings(settings);
}

// Lets loads, lanes and animations finish: a tool, so plain waiting is fine.
void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        pump(50);
}

class Tour {
public:
    Tour(shell::AppRoot& root, QString folder)
        : m_root(root)
        , m_folder(std::move(folder))
    {
    }

    void shoot(const QString& name, int settleMs = 600)
    {
        pump(settleMs);
        const QString file = QDir(m_folder).filePath(name + ".png");
        m_root.grab().save(file);
        std::printf("%s\n", file.toLocal8Bit().constData());
        reportSidewaysScrolling(name);
    }

    // The stop with the dialogs shown over the window drawn where they stand:
    // a dialog is a window of its own, which a grab of the main one misses.
    void shootWithDialogs(const QString& name, int settleMs = 600)
    {
        pump(settleMs);
        QPixmap picture = m_root.grab();
        QPainter painter(&picture);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == &m_root || !top->isVisible() || qobject_cast<QDialog*>(top) == nullptr)
                continue;
            painter.drawPixmap(
                top->geometry().topLeft() - m_root.geometry().topLeft(), top->grab());
        }
        painter.end();
        const QString file = QDir(m_folder).filePath(name + ".png");
        picture.save(file);
        std::printf("%s\n", file.toLocal8Bit().constData());
    }

    // The same stop again with every folded section of the window opened,
    // so that the readings inside can be read.
    void shootOpened(const QString& name)
    {
        bool opened = false;
        for (screens::ExpandableSection* section :
            m_root.window()->findChildren<screens::ExpandableSection*>())
            if (section->isVisible() && !section->isExpanded()) {
                section->toggle();
                opened = true;
            }
        if (opened) shoot(name + "-open", 800);
    }

    // Every shown area that scrolls sideways, by its class and its parent's:
    // chip strips mean to, a list or a page should not.
    void reportSidewaysScrolling(const QString& name)
    {
        for (QAbstractScrollArea* area : m_root.findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisible() || area->horizontalScrollBar()->maximum() <= 0) continue;
            std::printf("  sideways in %s: %s in %s (%d px more)\n", name.toLocal8Bit().constData(),
                area->metaObject()->className(),
                area->parentWidget() ? area->parentWidget()->metaObject()->className() : "-",
                area->horizontalScrollBar()->maximum());
        }
    }

    shell::ShellRouter& router() { return m_root.router(); }

    void popAll()
    {
        while (router().depth() > 0)
            router().popPage(router().topPage());
        pump(200);
    }

    void shellTabs()
    {
        for (int tab = 0; tab < 6; ++tab) {
            m_root.shell()->selectTab(tab);
            shoot(QStringLiteral("shell-tab%1").arg(tab), 1500);
        }
        m_root.shell()->selectTab(2);
    }

    screens::ChartResultScreen* openChart(app::DefaultChartTab tab, int page = 0)
    {
        popAll();
        router().openChart(tourKundli(), tab, page);
        auto* screen = qobject_cast<screens::ChartResultScreen*>(router().topPage());
        waitFor([screen] { return screen == nullptr || screen->chart().has_value(); }, 20000);
        return screen;
    }

    void chartTabs()
    {
        screens::ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        if (screen == nullptr) return;
        static constexpr const char* names[]
            = { "charts", "planets", "dasha", "vargas", "analysis", "summary" };
        for (int tab = 0; tab < 6; ++tab) {
            screen->selectTab(static_cast<screens::ChartResultTab>(tab));
            shoot(QStringLiteral("chart-%1").arg(names[tab]), 2500);
            if (tab == 5) shootOpened(QStringLiteral("chart-%1").arg(names[tab]));
        }
        screen->selectTab(screens::ChartResultTab::dasha);
        if (screens::DashaTab* dasha = screen->dashaTab()) {
            dasha->chooseSystem(0);
            pump(300);
            shoot("chart-dasha-vimshottari");
            if (screens::DashaPeriodBrowser* browser = dasha->browser()) {
                browser->goDeeper();
                shoot("chart-dasha-praana");
            }
            dasha->showTiles();
        }
    }

    void analysisPages()
    {
        screens::setLastAnalysisTile(std::nullopt);
        for (const screens::AnalysisTile& tile : screens::analysisTiles()) {
            screens::setLastAnalysisTile(std::nullopt);
            screens::ChartResultScreen* screen
                = openChart(app::DefaultChartTab::analysis, tile.index);
            if (screen == nullptr) continue;
            // Tile 0 opens the grid from a route: the page is opened as a click does.
            if (screen->analysisHub() != nullptr) screen->analysisHub()->openTile(tile.index);
            shoot(QStringLiteral("analysis-%1").arg(tile.index, 2, 10, QChar('0')), 4000);
            shootOpened(QStringLiteral("analysis-%1").arg(tile.index, 2, 10, QChar('0')));
        }
        screens::setLastAnalysisTile(std::nullopt);
    }

    void chartMenuPages()
    {
        static constexpr const char* entries[]
            = { "daily", "yearly", "lal_kitab", "guides", "prashna", "numerology", "calculators" };
        for (const char* entry : entries) {
            screens::ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
            if (screen == nullptr) return;
            screen->chartMenuAction(entry);
            shoot(QStringLiteral("menu-%1").arg(entry), 4000);
            shootOpened(QStringLiteral("menu-%1").arg(entry));
        }
    }

    void tools()
    {
        static constexpr const char* ids[] = { screens::tool_id::marriageMuhurta,
            screens::tool_id::prashna, screens::tool_id::numerology, screens::tool_id::calculators,
            screens::tool_id::helpGuides, screens::tool_id::lalKitab };
        for (const char* id : ids) {
            popAll();
            router().openTool(id);
            shoot(QStringLiteral("tool-%1").arg(id), 4000);
        }
        for (const engine::CalculatorEntry& entry : engine::CalculatorCatalogue) {
            popAll();
            const QString id = screens::calculatorToolId(entry.id);
            if (!router().canOpenTool(id)) continue;
            router().openToolFor(id, tourKundli());
            shoot(QStringLiteral("calculator-%1")
                      .arg(QString::fromUtf8(entry.id.data(), static_cast<int>(entry.id.size()))),
                3000);
        }
        popAll();
    }

    // Tab from the chart screen's rail into each tab's content: which widget
    // takes each stop, with a picture of the first ones.
    void focusWalk()
    {
        screens::ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        if (screen == nullptr) return;
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        static constexpr const char* names[]
            = { "charts", "planets", "dasha", "vargas", "analysis", "summary" };
        for (int tab = 0; tab < 6; ++tab) {
            screen->selectTab(static_cast<screens::ChartResultTab>(tab));
            pump(1500);
            QWidget* rail = nullptr;
            for (QWidget* w : screen->findChildren<QWidget*>())
                if (QString(w->metaObject()->className()).contains("Rail") && w->isVisible())
                    rail = w;
            QWidget* start = rail != nullptr ? rail->focusWidget() : nullptr;
            if (rail != nullptr && start == nullptr) {
                for (QWidget* w : rail->findChildren<QWidget*>())
                    if (w->focusPolicy() & Qt::TabFocus) {
                        start = w;
                        break;
                    }
            }
            if (start != nullptr) start->setFocus(Qt::TabFocusReason);
            pump(200);
            for (int step = 0; step < 10; ++step) {
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
                pump(150);
                QWidget* focus = QApplication::focusWidget();
                std::printf("%s tab %d: %s \"%s\" %s\n", names[tab], step + 1,
                    focus ? focus->metaObject()->className() : "none",
                    focus ? focus->objectName().toLocal8Bit().constData() : "",
                    focus ? focus->accessibleName().toLocal8Bit().constData() : "");
                if (step < 3)
                    shoot(QStringLiteral("focus-%1-%2").arg(names[tab]).arg(step + 1), 100);
            }
        }
    }

    // The focused "Back to chart hub" of an Analysis page, and a dialog's
    // opener after the dialog closes.
    void focusDetails()
    {
        screens::setLastAnalysisTile(std::nullopt);
        screens::ChartResultScreen* screen
            = openChart(app::DefaultChartTab::analysis, screens::analysis_tile::yogas);
        if (screen == nullptr || screen->analysisHub() == nullptr) return;
        screen->analysisHub()->openTile(screens::analysis_tile::yogas);
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        pump(1500);
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
            if (button->text() == "Back to chart hub" && button->isVisible())
                button->setFocus(Qt::TabFocusReason);
        shoot("focus-back-to-hub", 200);
        screens::setLastAnalysisTile(std::nullopt);
    }

    // The muhurta finder on the Panchang tab: before, while and after it
    // scans, the Find button pressed from the keyboard.
    void muhurtaFinder()
    {
        popAll();
        m_root.shell()->selectTab(3);
        pump(2500);
        auto* card = m_root.shell()->findChild<screens::MuhurtaFinderCard*>();
        if (card == nullptr) {
            std::printf("no muhurta finder on the Panchang tab\n");
            return;
        }
        for (QWidget* p = card->parentWidget(); p != nullptr; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(card);
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        card->findButton()->setFocus(Qt::TabFocusReason);
        shoot("finder-1-before", 300);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        shoot("finder-2-scanning", 50);
        waitFor([card] { return !card->isScanning(); }, 30000);
        shoot("finder-3-results", 500);
    }

    // The answers a user reads first: the match of the two saved kundlis with
    // its breakdown, the Prashna after Cast (top and scrolled), the Panchang's
    // three calendar lists and a year on, and the wedding dates' spans.
    void answers()
    {
        popAll();
        m_root.shell()->selectTab(4);
        pump(1500);
        if (auto* match = m_root.shell()->findChild<screens::MatchScreen*>()) {
            match->selectMatchInputMode(screens::MatchInputMode::saved);
            match->choosePartner(true, tourKundli());
            match->choosePartner(false, tourPartner());
            match->compareMatch();
            waitFor([match] { return !match->isComparing(); }, 30000);
            shoot("answers-match", 1500);
            if (auto* score = match->findChild<QWidget*>("matchVerdictActions")) {
                scrollToTop(score);
                shoot("answers-match-score", 600);
            }
        }
        popAll();
        router().openTool(screens::tool_id::prashna);
        pump(2500);
        if (auto* prashna = qobject_cast<screens::PrashnaScreen*>(router().topPage())) {
            prashna->castPrashna();
            waitFor([prashna] { return !prashna->isCasting(); }, 30000);
            shoot("answers-prashna", 1500);
            scrollPages(0.5);
            shoot("answers-prashna-scrolled", 600);
            scrollPages(1.0);
            shoot("answers-prashna-end", 600);
        }
        popAll();
        m_root.shell()->selectTab(3);
        pump(2500);
        if (auto* panchang = m_root.shell()->findChild<screens::PanchangScreen*>()) {
            static constexpr const char* lists[] = { "vratas", "festivals", "transits" };
            for (int tab = 1; tab <= 3; ++tab) {
                panchang->selectPanchangTab(tab);
                waitFor([panchang] { return !panchang->calendarsLoading(); }, 60000);
                shoot(QStringLiteral("answers-panchang-%1").arg(lists[tab - 1]), 1200);
            }
            panchang->moveCalendarSpan(2, 12);
            waitFor([panchang] { return !panchang->calendarsLoading(); }, 60000);
            shoot("answers-panchang-transits-next-year", 1200);
            panchang->moveCalendarSpan(2, std::nullopt);
            panchang->selectPanchangTab(0);
        }
        popAll();
        router().openTool(screens::tool_id::marriageMuhurta);
        pump(2500);
        if (auto* wedding = qobject_cast<screens::MarriageMuhurtaScreen*>(router().topPage())) {
            wedding->setStep(1);
            shoot("answers-wedding-spans", 1200);
            wedding->setSpanDays(90);
            wedding->scanMarriageDays();
            waitFor([wedding] { return !wedding->isScanning(); }, 120000);
            shoot("answers-wedding-90-days", 1500);
        }
        popAll();
    }

    // The page that holds widget scrolled to put widget at its top.
    void scrollToTop(QWidget* widget)
    {
        for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p); scroll && scroll->widget()) {
                const int y = widget->mapTo(scroll->widget(), QPoint(0, 0)).y();
                scroll->verticalScrollBar()->setValue(y - 12);
                return;
            }
    }

    // Every shown page that scrolls, moved to this part of its length.
    void scrollPages(double part)
    {
        for (QScrollArea* area : m_root.findChildren<QScrollArea*>()) {
            QScrollBar* bar = area->verticalScrollBar();
            if (!area->isVisible() || bar->maximum() <= 0) continue;
            bar->setValue(static_cast<int>(bar->maximum() * part));
        }
    }

    // The screens the keyboard fixes changed, each after its step: the
    // Vimshottari page under the term-help tip and the running period the
    // Guru's "Open dasha view" opens, the kundli list after a search typed
    // over a scrolled list, Prashna after Cast by keyboard, Match after
    // Calculate by keyboard, and the wizard after its discard question was
    // cancelled with Esc. Each stop prints where the keys are.
    void keys()
    {
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        keysDasha();
        keysList(*window);
        keysPrashna(*window);
        keysMatch(*window);
        keysWizard(*window);
        popAll();
    }

    void activate()
    {
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // The pointer rests on the page's right margin, hovering nothing.
        QCursor::setPos(window->mapToGlobal(QPoint(window->width() - 3, window->height() / 2)));
        pump(200);
    }

    void printFocus(const char* stop)
    {
        // With no window active, where the keys go once the main one is.
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                : m_root.window()->focusWidget();
        std::printf("  %s: keys on %s \"%s\" %s\n", stop,
            focus ? focus->metaObject()->className() : "nothing",
            focus ? focus->accessibleName().toLocal8Bit().constData() : "",
            focus ? focus->objectName().toLocal8Bit().constData() : "");
    }

    // Keys go to the window a user's would: a dialog over the main one.
    static QWindow* keyWindow(QWidget& window)
    {
        QWidget* active = QApplication::activeWindow();
        return (active != nullptr ? active : &window)->windowHandle();
    }

    void key(QWidget& window, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(keyWindow(window), k, m);
        pump(150);
    }

    void type(QWidget& window, const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(keyWindow(window), *c);
            pump(40);
        }
    }

    void setTermHelpSeen(bool seen)
    {
        app::AppController& controller = *m_root.controller();
        controller.setDisplaySettings(
            controller.settings().copyWith({ .seenContextualTermHelp = seen }));
    }

    void keysDasha()
    {
        setTermHelpSeen(false);
        if (screens::ChartResultScreen* screen = openChart(app::DefaultChartTab::dasha)) {
            pump(1500);
            if (screens::DashaTab* dasha = screen->dashaTab()) {
                dasha->chooseSystem(0);
                shoot("keys-dasha-vimshottari-tip", 800);
                printFocus("Vimshottari opened from its tile");
                dasha->showTiles();
            }
        }
        setTermHelpSeen(true);
        // The route the Guru's "Open dasha view" takes.
        popAll();
        router().openChart(
            tourKundli(), app::DefaultChartTab::dasha, screens::dasha_view::runningVimshottari);
        auto* screen = qobject_cast<screens::ChartResultScreen*>(router().topPage());
        waitFor([screen] { return screen == nullptr || screen->chart().has_value(); }, 20000);
        shoot("keys-dasha-running-period", 1500);
        printFocus("the running period");
        if (screen != nullptr && screen->dashaTab() != nullptr) screen->dashaTab()->showTiles();
    }

    // Enough kundlis that the list scrolls; added after every other stop, so
    // that the tour's other pictures keep their two.
    void addListKundlis()
    {
        static constexpr const char* first[] = { "Aarav", "Diya", "Kabir", "Meera", "Rohan", "Sana",
            "Vivaan", "Isha", "Arjun", "Kavya", "Neel", "Tara" };
        static constexpr const char* last[] = { "Sharma", "Kumar", "Iyer" };
        int n = 0;
        for (const char* surname : last)
            for (const char* name : first) {
                app::KundliProfile profile = tourPartner();
                profile.id = QStringLiteral("tour-list-%1").arg(n).toStdString();
                profile.name = std::string(name) + " " + surname;
                profile.birthDateTime.day = 1 + n % 28;
                profile.createdAt = engine::instantFromCivilUtc({ 2025, 2, 1, 10, n, 0, 0 });
                m_root.controller()->saveProfile(profile);
                ++n;
            }
    }

    void keysList(QWidget& window)
    {
        popAll();
        activate();
        addListKundlis();
        m_root.shell()->selectTab(shell::KundliTab);
        pump(1500);
        auto* list = m_root.shell()->findChild<screens::KundliListScreen*>();
        if (list == nullptr) {
            std::printf("no kundli list\n");
            return;
        }
        list->listView()->scrollToBottom();
        shoot("keys-list-1-scrolled", 600);
        list->searchField()->setFocus(Qt::TabFocusReason);
        type(window, "kumar");
        shoot("keys-list-2-searched", 800);
        printFocus("after the search");
        list->searchField()->clear();
        pump(300);
    }

    void keysPrashna(QWidget& window)
    {
        popAll();
        activate();
        router().openTool(screens::tool_id::prashna);
        pump(2500);
        auto* prashna = qobject_cast<screens::PrashnaScreen*>(router().topPage());
        if (prashna == nullptr) return;
        printFocus("Prashna opened");
        // Tab to the question box, type, and Tab on to Cast: Tab leaves the box.
        const auto inQuestion = [] {
            return QApplication::focusWidget() != nullptr
                && QApplication::focusWidget()->objectName() == "prashnaQuestion";
        };
        for (int i = 0; i < 12 && !inQuestion(); ++i)
            key(window, Qt::Key_Tab);
        type(window, "Will I get the new job?");
        shoot("keys-prashna-0-typed", 300);
        for (int i = 0; i < 12 && QApplication::focusWidget() != prashna->castButton(); ++i)
            key(window, Qt::Key_Tab);
        printFocus("before Cast");
        shoot("keys-prashna-1-on-cast", 400);
        key(window, Qt::Key_Space);
        waitFor([prashna] { return !prashna->isCasting() && prashna->result(); }, 30000);
        shoot("keys-prashna-2-after-cast", 1500);
        printFocus("after Cast");
        key(window, Qt::Key_Tab);
        shoot("keys-prashna-3-tab-after-cast", 600);
        printFocus("Tab after Cast");
    }

    void keysMatch(QWidget& window)
    {
        popAll();
        activate();
        m_root.shell()->selectTab(shell::MatchTab);
        pump(1500);
        auto* match = m_root.shell()->findChild<screens::MatchScreen*>();
        if (match == nullptr) return;
        match->selectMatchInputMode(screens::MatchInputMode::saved);
        match->choosePartner(true, tourKundli());
        match->choosePartner(false, tourPartner());
        pump(600);
        match->calculateButton()->setFocus(Qt::TabFocusReason);
        shoot("keys-match-1-on-calculate", 400);
        key(window, Qt::Key_Space);
        waitFor([match] { return !match->isComparing(); }, 30000);
        shoot("keys-match-2-after-calculate", 1500);
        std::printf("  the match page scrolled to %d of %d\n",
            match->findChild<QScrollArea*>()->verticalScrollBar()->value(),
            match->findChild<QScrollArea*>()->verticalScrollBar()->maximum());
        printFocus("after Calculate");
    }

    void keysWizard(QWidget& window)
    {
        popAll();
        m_root.shell()->selectTab(shell::KundliTab);
        activate();
        pump(800);
        key(window, Qt::Key_N, Qt::ControlModifier);
        pump(1200);
        printFocus("the wizard opened");
        type(window, "Nisha");
        key(window, Qt::Key_Escape);
        shootWithDialogs("keys-wizard-1-discard-asked", 600);
        printFocus("the discard question");
        key(window, Qt::Key_Escape);
        // The window manager gives the main window back its activation.
        activate();
        shootWithDialogs("keys-wizard-2-discard-cancelled", 600);
        printFocus("the question cancelled");
        type(window, " Rao");
        shoot("keys-wizard-3-typed-after", 400);
        printFocus("typed after");
    }

    // The keyboard road: every step through the window's keys.
    void road()
    {
        popAll();
        m_root.shell()->selectTab(2);
        QWidget* window = m_root.window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        pump(1500);
        // Keys through the window, as a user's come: to its focus widget.
        auto key = [window](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(window->windowHandle(), k, m);
            pump(400);
        };
        auto focusName = [] {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr) return QString("none");
            return QString(focus->metaObject()->className()) + " \"" + focus->accessibleName()
                + "\"";
        };
        // Tab to the given control; false when a round of Tabs never reached it.
        // Each stop is printed, so that a road that never arrives shows where it went.
        auto tabTo = [&](const std::function<bool(QWidget*)>& wanted) {
            for (int i = 0; i < 60; ++i) {
                key(Qt::Key_Tab);
                std::printf("  tab %d: %s\n", i + 1, focusName().toLocal8Bit().constData());
                if (QWidget* focus = QApplication::focusWidget(); focus && wanted(focus))
                    return true;
            }
            return false;
        };
        // The new-kundli wizard from its shortcut, and back.
        key(Qt::Key_N, Qt::ControlModifier);
        shoot("road-00-new-kundli", 800);
        key(Qt::Key_Escape);
        shoot("road-01-list", 800);
        if (!tabTo([](QWidget* w) {
                return QString(w->metaObject()->className()).contains("List");
            })) {
            std::printf("road: Tab never reached the kundli list\n");
            return;
        }
        shoot("road-02-focus-on-list");
        key(Qt::Key_Return);
        auto* screen = qobject_cast<screens::ChartResultScreen*>(router().topPage());
        if (screen == nullptr) {
            std::printf("road: the list did not open the chart (focus %s)\n",
                focusName().toLocal8Bit().constData());
            return;
        }
        waitFor([screen] { return screen->chart().has_value(); }, 20000);
        shoot("road-03-chart", 1500);
        if (!tabTo([](QWidget* w) { return w->accessibleName() == "Dasha"; })) {
            std::printf("road: Tab never reached the Dasha tab\n");
            return;
        }
        key(Qt::Key_Return);
        shoot("road-04-dasha-tiles");
        if (!tabTo([](QWidget* w) {
                return QString(w->metaObject()->className()).contains("AppCard");
            })) {
            std::printf("road: Tab never reached a system tile\n");
            return;
        }
        shoot("road-05-tile-focused");
        key(Qt::Key_Return);
        shoot("road-06-level1");
        for (int level = 2; level <= 5; ++level) {
            key(Qt::Key_Return);
            shoot(QStringLiteral("road-07-level%1").arg(level));
            std::printf("road: level %d, focus %s\n", level, focusName().toLocal8Bit().constData());
        }
        for (int step = 0; step < 8 && router().depth() > 0; ++step) {
            key(Qt::Key_Escape);
            shoot(QStringLiteral("road-08-esc%1").arg(step + 1));
            std::printf("road: Esc %d, depth %d, focus %s\n", step + 1, router().depth(),
                focusName().toLocal8Bit().constData());
        }
    }

private:
    shell::AppRoot& m_root;
    QString m_folder;
};

} // namespace

int tourSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG folder.", "folder", "/tmp/tour" });
    parser.addOption({ "width", "Window width.", "px", "1400" });
    parser.addOption({ "height", "Window height.", "px", "900" });
    parser.addOption({ "hindi", "Interpretations in Hindi." });
    parser.addOption({ "road", "The keyboard road instead of the tour." });
    parser.addOption({ "only",
        "Only this part: shell, chart, analysis, menu, tools, finder, answers, keys, focus.",
        "part" });
    parser.process(application);
    const QString folder = parser.value("out");
    QDir().mkpath(folder);

    QTemporaryDir home;
    const std::filesystem::path support(home.path().toStdString());
    seedStore(support, parser.isSet("hindi"));
    shell::StartupOptions options;
    options.bootLog = { home.path().toStdString(), std::nullopt, home.path().toStdString() };
    options.appSupportDirectory = [support] { return support; };
    options.pages = shell::applicationPages;
    shell::AppRoot root(std::move(options));
    root.resize(parser.value("width").toInt(), parser.value("height").toInt());
    root.show();
    QObject::connect(&root, &shell::AppRoot::fullThemeChanged, &root, [&] {
        QTimer::singleShot(0, &root, [&] {
            waitFor(
                [&root] {
                    return app::JyotishService::instance().state() == app::JyotishInitState::ready
                        && root.controller()->profilesLoaded();
                },
                30000);
            Tour tour(root, folder);
            const QString only = parser.value("only");
            auto wanted = [&only](const char* part) { return only.isEmpty() || only == part; };
            if (parser.isSet("road")) {
                tour.road();
            } else {
                if (wanted("shell")) tour.shellTabs();
                if (wanted("chart")) tour.chartTabs();
                if (wanted("analysis")) tour.analysisPages();
                if (wanted("menu")) tour.chartMenuPages();
                if (wanted("tools")) tour.tools();
                if (wanted("finder")) tour.muhurtaFinder();
                if (wanted("answers")) tour.answers();
                // Last: it adds kundlis to the list.
                if (wanted("keys")) tour.keys();
                if (only == "focus") {
                    tour.focusWalk();
                    tour.focusDetails();
                }
            }
            tour.popAll();
            root.prepareForSessionEnd();
            application.exit(0);
        });
    });
    return application.exec();
}
