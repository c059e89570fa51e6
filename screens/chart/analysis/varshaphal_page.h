#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "engine/timing/varshaphal.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QToolButton;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class LoadedPageFrame;
class Router;
class SectionCard;
class SectionHeader;
struct AnalysisPageContext;

// A saham's meaning, or the sentence that stands in for an empty one.
[[nodiscard]] QString varshaphalSahamBody(const engine::Saham& saham);
// "Lord: start – end" per period, the first `limit` only, then
// "… N more antar periods" when more remain. Dates at the profile's offset.
[[nodiscard]] QStringList muddaPeriodLines(
    const std::vector<engine::MuddaPeriod>& periods, int offsetMinutes, int limit);
// As above, each date on the kundli's clock at that date.
[[nodiscard]] QStringList muddaPeriodLines(
    const std::vector<engine::MuddaPeriod>& periods, const app::CastKundli& cast, int limit);
// The solar return on the birth place's clock (its UTC offset in minutes),
// never the computer's zone.
[[nodiscard]] QString solarReturnText(
    engine::Instant solarReturn, int offsetMinutes, bool use24HourTime);

// The Varshaphal page's year and loads. Only the newest load stores its
// result or error; the held year is offered only under its own year, so a
// page never shows one year's cards under another year's header.
class VarshaphalState : public QObject {
    Q_OBJECT
public:
    // The year shown first is the year of the services' "now" on the
    // kundli's clock.
    VarshaphalState(
        const ScreenServices& services, app::CastKundli cast, QObject* parent = nullptr);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] bool isLoading() const { return m_varshaphal.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_varshaphal.error(); }
    // The held annual chart: while a load runs, the one held before it; once
    // a load for another year failed, none.
    [[nodiscard]] const engine::VarshaphalYear* shown() const;
    [[nodiscard]] LoadableState& loadable() { return m_varshaphal; }

    void load();
    // Sets the year and loads it; does nothing while a load runs.
    void stepYear(int delta);
    void showYear(int year);

    using Source = std::function<engine::VarshaphalYear(
        const engine::GeographicLocation&, const engine::VedicChart&, int year)>;
    void setSource(Source source) { m_source = std::move(source); }

signals:
    void changed();

private:
    app::JyotishService& m_service;
    std::shared_ptr<const app::CastKundli> m_cast;
    Loadable<engine::VarshaphalYear> m_varshaphal;
    Source m_source;
    int m_year;
};

// The "Varshaphal" page of the Analysis hub: the Tajika annual chart of a
// year, stepped with the header's buttons; F5 loads it again.
class VarshaphalPage : public QWidget {
    Q_OBJECT
public:
    VarshaphalPage(
        const ScreenServices& services, const app::CastKundli& cast, QWidget* parent = nullptr);

    [[nodiscard]] VarshaphalState& state() const { return *m_state; }
    [[nodiscard]] LoadedPageFrame* frame() const { return m_frame; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] QToolButton* previousButton() const { return m_previous; }
    [[nodiscard]] QToolButton* nextButton() const { return m_next; }
    [[nodiscard]] QWidget* body() const { return m_body; }

private:
    [[nodiscard]] QWidget* buildBody(const engine::VarshaphalYear* year);

    app::AppController& m_controller;
    Router* m_router;
    std::shared_ptr<const app::CastKundli> m_cast;
    VarshaphalState* m_state;
    LoadedPageFrame* m_frame;
    QWidget* m_body = nullptr;
    SectionHeader* m_header = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeVarshaphalPage(const AnalysisPageContext& context);

} // namespace velari::screens
