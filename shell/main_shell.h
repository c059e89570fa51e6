#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"
#include "shell/shell_pages.h"

#include <QPointer>
#include <QWidget>

#include "shell/shell_namespace.h"
#include <array>
#include <optional>
#include <set>
#include <string>

class QStackedWidget;
class QVBoxLayout;

namespace velari::assistant {
class GuruChatController;
}

namespace velari::screens {
class AppPageScaffold;
class NavigationBar;
class NavigationRail;
class Router;
} // namespace velari::screens

namespace velari::app {
class AppController;
} // namespace velari::app

namespace velari::shell {

class FirstFrameHold;
class NavigationMenu;

// The frame the user works in once start-up is done: six tabs behind a side
// rail (windows at least 900 wide) or a bottom bar and a drawer menu
// (narrower), each tab's page built on its first visit and then kept, the
// keyboard shortcuts, the pages pushed on top, and the hand-offs between
// screens that the app controller carries.
class MainShell : public QWidget {
    Q_OBJECT

public:
    // services: what the shell and the screens of its tabs work with.
    MainShell(const screens::ScreenServices& services, assistant::GuruChatController& chat,
        const ShellPagesBuilder& pages = {}, QWidget* parent = nullptr);
    ~MainShell() override;

    [[nodiscard]] AppController& controller() const { return m_services.controller; }
    [[nodiscard]] assistant::GuruChatController& chatController() const { return m_chat; }
    [[nodiscard]] screens::Router& router() const { return m_services.router; }
    [[nodiscard]] const screens::ScreenServices& services() const { return m_services; }

    // The one way the tab changes. An index outside 0-5 is clamped.
    void selectTab(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] const std::set<int>& visitedTabs() const { return m_visited; }
    // The built page of a tab (inside its keep-alive wrapper), or nullptr.
    [[nodiscard]] QWidget* tabPage(int index) const;
    // The loading state a chosen tab shows until its page is built, or nullptr.
    [[nodiscard]] QWidget* tabLoadingState(int index) const;

    [[nodiscard]] bool pagesReady() const { return m_pagesReady; }
    // The texts the shell's first frame holds back.
    [[nodiscard]] FirstFrameHold& firstFrameHold() const { return *m_firstFrameHold; }
    [[nodiscard]] bool homeReady() const { return m_homeReady; }
    [[nodiscard]] bool isWideLayout() const { return m_wide; }

    // Opens the create-kundli wizard on top of the shell.
    void openNewKundli();
    // The first profile of the sorted list, or none.
    [[nodiscard]] std::optional<KundliProfile> firstProfileForTools() const;
    // Lal Kitab, which needs a saved kundli.
    void openLalKitab();
    // Opens the tool screen through the router.
    void openTool(const char* toolId);

    [[nodiscard]] screens::AppPageScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] NavigationMenu* navigationMenu() const;

signals:
    void tabSelected(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void startPages();
    void updateLayout();
    void showPages();
    void ensurePage(int index);
    void buildPage(int index);
    void refreshHeader();
    void followHandOffs();

    screens::ScreenServices m_services;
    assistant::GuruChatController& m_chat;
    ShellPages m_pages;

    int m_selected = HomeTab;
    std::set<int> m_visited { HomeTab };
    bool m_pagesStarted = false;
    bool m_pagesReady = false;
    bool m_homeReady = false;
    bool m_wide = true;
    bool m_layoutKnown = false;

    // The texts the first frame does without, until that frame is painted.
    FirstFrameHold* m_firstFrameHold = nullptr;
    screens::AppPageScaffold* m_scaffold = nullptr;
    screens::NavigationRail* m_rail = nullptr;
    QWidget* m_railDivider = nullptr;
    QVBoxLayout* m_rightColumn = nullptr;
    QPointer<QWidget> m_header;
    QStackedWidget* m_area = nullptr; // the loading indicator, then the tab stack
    QStackedWidget* m_tabs = nullptr;
    std::array<QWidget*, ShellTabCount> m_slots {};
    std::array<QPointer<QWidget>, ShellTabCount> m_built {};
    std::array<QWidget*, ShellTabCount> m_tabLoading {};
    QPointer<screens::NavigationBar> m_bottomBar;
    QWidget* m_homeLoading = nullptr;

    // What the hand-offs last were, so that one that stays pending (a Guru
    // question while a reply is composed) does not pull the user back on
    // every change.
    std::optional<int> m_seenPanchangTab;
    bool m_seenMatch = false;
    std::optional<std::string> m_seenPrashna;
    std::optional<std::string> m_seenGuru;
};

} // namespace velari::shell
