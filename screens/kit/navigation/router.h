#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"
#include "screens/kit/navigation/page_navigator.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::app {
struct CastKundli;
} // namespace velari::app

namespace velari::screens {

struct CoupleRoute; // screens/kit/navigation/couple_route.h

// The tool screens a router opens by id.
namespace tool_id {
    inline constexpr const char* helpGuides = "helpGuides";
    inline constexpr const char* calculators = "calculators";
    inline constexpr const char* prashna = "prashna";
    inline constexpr const char* numerology = "numerology";
    inline constexpr const char* marriageMuhurta = "marriageMuhurta";
    inline constexpr const char* lalKitab = "lalKitab";
} // namespace tool_id

// The wizard to open: a new kundli, or an edit of a saved one.
struct WizardRoute {
    std::optional<app::KundliProfile> editing; // none: a new kundli
    // An edit was saved: the changed profile (the opener recomputes its chart).
    std::function<void(const app::KundliProfile&)> onEdited;
    // The wizard closed, whether saved or left.
    std::function<void()> onClosed;
};

// The one way a screen opens another. The shell implements it and hands it
// to every screen it builds; screens never construct each other. A tool or
// guide id it does not know answers false to its canOpen..., and the screen
// leaves its button out.
class Router : public PageNavigator {
public:
    // The chart result screen of a saved kundli, on a tab (none: the
    // defaultChartTab setting) and, on Analysis, one of its pages
    // (analysis_tile); on Dasha, analysisPage names the view (dasha_view).
    virtual void openChart(const app::KundliProfile& profile,
        std::optional<app::DefaultChartTab> tab = std::nullopt, int analysisPage = 0)
        = 0;
    // After a new kundli is saved: its chart screen, with the chart just
    // computed, takes the place of page (the wizard), so Back returns where
    // the wizard was opened from. False when no chart screen exists; page
    // then stays.
    virtual bool replaceWithChart(
        QWidget* page, const app::KundliProfile& profile, const engine::VedicChart& chart)
        = 0;

    virtual void openWizard(WizardRoute route = {}) = 0;

    // A tool screen by its tool_id.
    [[nodiscard]] virtual bool canOpenTool(const QString& toolId) const = 0;
    virtual void openTool(const QString& toolId) = 0;
    // A tool screen for the kundli at hand (numerology reads its name and
    // birth date); without one, or for a tool that reads none, as openTool.
    virtual void openToolFor(
        const QString& toolId, const std::optional<app::KundliProfile>& profile)
    {
        static_cast<void>(profile);
        openTool(toolId);
    }
    // A page of a kundli already cast, read under the preferences it was
    // cast with. The yearly forecast opens on year (none: the kundli's
    // current year); the other pages ignore it.
    enum class KundliPage { dailyForecast, insights, lalKitab, yearlyForecast };
    virtual void openKundliPage(
        KundliPage page, const app::CastKundli& cast, std::optional<int> year = std::nullopt)
        = 0;
    // The wedding-date wizard for a compared couple: their names, saved
    // kundli names and charts rank the days by their tithi and Taras, and
    // the note (the Navamsha Moons) heads the page.
    virtual void openWeddingDates(const CoupleRoute& route) = 0;
    // A guide by id.
    [[nodiscard]] virtual bool canOpenGuide(const QString& guideId) const = 0;
    virtual void openGuide(const QString& guideId) = 0;

    // The Guru tab, which asks the question once it is shown.
    virtual void askGuru(const QString& question) = 0;
    // A tab of the shell, by its index.
    virtual void selectTab(int tab) = 0;

    // The match flow with the profile as its first partner.
    virtual void openMatch(const app::KundliProfile& partner) = 0;

    // The help button of a heading's glossary topic, or nullptr when the
    // topic has no entry or no glossary exists (the heading shows none).
    [[nodiscard]] virtual QWidget* helpButton(const QString& topicKey, QWidget* parent) = 0;
    // True once headings can show help buttons (a glossary exists): only then
    // may a page point the user to them. None by default.
    [[nodiscard]] virtual bool offersTermHelp() const { return false; }
};

// The help button for a heading: nullptr without a router or a topic.
[[nodiscard]] QWidget* createHelpButton(Router* router, const QString& topicKey, QWidget* parent);

// The router of the page stack that widget is shown in (its owner marks the
// stack with markRouterOf), or nullptr. For sheets and dialogs opened from a
// shown widget, which are not handed the router themselves.
[[nodiscard]] Router* routerOf(const QWidget* widget);
void markRouterOf(QWidget& stack, Router* router);

} // namespace velari::screens
