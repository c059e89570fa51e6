#pragma once

#include "screens/kit/navigation/router.h"
#include "screens/kit/navigation/screen_services.h"
#include "shell/shell_namespace.h"

#include <QPointer>

#include <memory>

class QStackedWidget;

namespace velari::app {
class AppController;
class Clock;
class EngineExecutor;
class JyotishService;
} // namespace velari::app

namespace velari::shell {

class MainShell;

// The application's router: it builds every screen one screen opens from
// another and shows it on the window's page stack. Tabs, the Guru question
// and the match partner go through the main shell once it is set. A tool or
// guide it does not know answers canOpen... false.
class ShellRouter : public screens::Router {
public:
    // The services every screen it builds gets: the controller, the engine
    // with its lane, the file lane, this router and the clock.
    ShellRouter(AppController& controller, QStackedWidget& stack, JyotishService& engine,
        app::EngineExecutor& engineLane, app::EngineExecutor& fileLane, const app::Clock& clock,
        const app::PlaceZones& zones);
    ~ShellRouter() override;

    void setShell(MainShell* shell);
    [[nodiscard]] const screens::ScreenServices& services() const { return m_services; }

    void pushPage(QWidget* page) override;
    void popPage(QWidget* page) override;
    [[nodiscard]] QWidget* topPage() const override;
    [[nodiscard]] int depth() const override;

    void openChart(const KundliProfile& profile, std::optional<DefaultChartTab> tab,
        int analysisPage) override;
    bool replaceWithChart(
        QWidget* page, const KundliProfile& profile, const engine::VedicChart& chart) override;
    void openWizard(screens::WizardRoute route) override;
    [[nodiscard]] bool canOpenTool(const QString& toolId) const override;
    void openTool(const QString& toolId) override;
    void openToolFor(const QString& toolId, const std::optional<KundliProfile>& profile) override;
    void openKundliPage(KundliPage page, const app::CastKundli& cast,
        std::optional<int> year = std::nullopt) override;
    void openWeddingDates(const screens::CoupleRoute& route) override;
    [[nodiscard]] bool canOpenGuide(const QString& guideId) const override;
    void openGuide(const QString& guideId) override;
    void askGuru(const QString& question) override;
    void selectTab(int tab) override;
    void openMatch(const KundliProfile& partner) override;
    QWidget* helpButton(const QString& topicKey, QWidget* parent) override;
    // Every heading with a glossary topic has its help button.
    [[nodiscard]] bool offersTermHelp() const override { return true; }

private:
    [[nodiscard]] QWidget* chartScreen(const KundliProfile& profile,
        std::optional<engine::VedicChart> chart, int initialTab, int analysisPage = 0);

    screens::ScreenServices m_services;
    std::unique_ptr<screens::StackPageNavigator> m_stack;
    QPointer<MainShell> m_shell;
};

} // namespace velari::shell
