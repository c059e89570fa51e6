#pragma once

// A router for screen tests: it records every route with its arguments and
// keeps pushed pages either on a real stack (given one) or in a plain list.
// Each route is available unless the test switches it off; tools open
// only when listed.

#include "app/profile/cast_kundli_fwd.h"
#include "screens/kit/navigation/couple_route.h"
#include "screens/kit/navigation/router.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velari::screens::testing {

struct RecordedRoute {
    std::string name; // "chart", "createdChart", "wizard", "tool", "guide", "guru", "tab", "match",
                      // "daily", "insights", "lal_kitab", "yearly", "wedding"
    std::optional<app::KundliProfile> profile;
    std::optional<app::DefaultChartTab> tab;
    int index = 0; // the analysis page, or the shell tab
    QString id; // a tool, a guide, a question, the wedding-date note
    std::optional<int> year; // the yearly forecast's year
    std::optional<CoupleRoute> couple; // the wedding dates' couple
};

class FakeRouter : public Router {
public:
    FakeRouter() = default;
    explicit FakeRouter(QStackedWidget& stack)
        : m_stack(std::make_unique<StackPageNavigator>(stack))
    {
    }
    ~FakeRouter() override
    {
        if (m_stack) return; // the stack's owner deletes its pages
        for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
            delete it->data();
    }

    void pushPage(QWidget* page) override
    {
        if (m_stack) return m_stack->pushPage(page);
        if (page) m_pages.emplace_back(page);
    }
    void popPage(QWidget* page) override
    {
        if (m_stack) return m_stack->popPage(page);
        const auto it = std::find(m_pages.begin(), m_pages.end(), page);
        if (it == m_pages.end()) return;
        const std::vector<QPointer<QWidget>> closing(it, m_pages.end());
        m_pages.erase(it, m_pages.end());
        for (const auto& p : closing)
            if (p) p->deleteLater();
    }
    [[nodiscard]] QWidget* topPage() const override
    {
        if (m_stack) return m_stack->topPage();
        for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
            if (*it) return *it;
        return nullptr;
    }
    [[nodiscard]] int depth() const override
    {
        if (m_stack) return m_stack->depth();
        return static_cast<int>(std::count_if(
            m_pages.begin(), m_pages.end(), [](const auto& p) { return !p.isNull(); }));
    }

    void openChart(const app::KundliProfile& profile, std::optional<app::DefaultChartTab> tab,
        int analysisPage) override
    {
        routes.push_back({ "chart", profile, tab, analysisPage, {} });
    }
    bool replaceWithChart(
        QWidget* page, const app::KundliProfile& profile, const engine::VedicChart& chart) override
    {
        if (!chartAvailable) return false;
        routes.push_back({ "createdChart", profile, std::nullopt, 0, {} });
        replacedPage = page;
        if (onChartCreated) onChartCreated(chart);
        if (createdChartPage) {
            popPage(page);
            pushPage(createdChartPage());
        }
        return true;
    }
    void openWizard(WizardRoute route) override
    {
        routes.push_back({ "wizard", route.editing, std::nullopt, 0, {} });
        wizard = std::move(route);
    }
    [[nodiscard]] bool canOpenTool(const QString& toolId) const override
    {
        return tools.count(toolId) > 0;
    }
    void openTool(const QString& toolId) override
    {
        routes.push_back({ "tool", std::nullopt, std::nullopt, 0, toolId });
    }
    void openToolFor(
        const QString& toolId, const std::optional<app::KundliProfile>& profile) override
    {
        routes.push_back({ "tool", profile, std::nullopt, 0, toolId });
    }
    // Records the route with the kundli's profile (in fake_router.cpp, so that
    // a test that includes this router need not read the cast kundli).
    void openKundliPage(KundliPage page, const app::CastKundli& cast,
        std::optional<int> year = std::nullopt) override;
    void openWeddingDates(const CoupleRoute& route) override
    {
        routes.push_back(
            { "wedding", std::nullopt, std::nullopt, 0, route.note, std::nullopt, route });
    }
    [[nodiscard]] bool canOpenGuide(const QString&) const override { return guidesAvailable; }
    void openGuide(const QString& guideId) override
    {
        routes.push_back({ "guide", std::nullopt, std::nullopt, 0, guideId });
    }
    void askGuru(const QString& question) override
    {
        routes.push_back({ "guru", std::nullopt, std::nullopt, 0, question });
    }
    void selectTab(int tab) override
    {
        routes.push_back({ "tab", std::nullopt, std::nullopt, tab, {} });
    }
    void openMatch(const app::KundliProfile& partner) override
    {
        routes.push_back({ "match", partner, std::nullopt, 0, {} });
    }
    QWidget* helpButton(const QString& topicKey, QWidget* parent) override
    {
        return helpButtonFor ? helpButtonFor(topicKey, parent) : nullptr;
    }
    [[nodiscard]] bool offersTermHelp() const override { return static_cast<bool>(helpButtonFor); }

    // The routes taken, oldest first; the newest, or none.
    std::vector<RecordedRoute> routes;
    [[nodiscard]] std::optional<RecordedRoute> lastRoute() const
    {
        if (routes.empty()) return std::nullopt;
        return routes.back();
    }

    // Whether replaceWithChart finds a chart screen to put in the wizard's place.
    bool chartAvailable = true;
    std::set<QString> tools; // the tool ids that open; none by default
    bool guidesAvailable = true;
    std::function<QWidget*(const QString&, QWidget*)> helpButtonFor;
    // The page replaceWithChart puts in place of the wizard; none: nothing moves.
    std::function<QWidget*()> createdChartPage;
    QWidget* replacedPage = nullptr;
    // Told the chart replaceWithChart hands over (held by the test, so that
    // this fake needs only the chart's name).
    std::function<void(const engine::VedicChart&)> onChartCreated;
    // The last wizard route, with its callbacks.
    WizardRoute wizard;

private:
    std::unique_ptr<StackPageNavigator> m_stack;
    std::vector<QPointer<QWidget>> m_pages;
};

} // namespace velari::screens::testing
