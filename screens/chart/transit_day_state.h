#pragma once

#include "app/profile/cast_kundli.h"
#include "engine/common/time.h"
#include "engine/timing/gochar.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

// The transits of one day against a natal chart, as the transit card and the
// Transit Analysis page hold them: the selected day, the newest load, its
// error, and the last snapshot with the day it belongs to. Only the newest
// load stores its result or error; `loading` stays set until it ends. The
// snapshot is offered only under its own day (snapshotOfSelectedDay), so a
// view never shows one day's sky under another day's date.
class TransitDayState : public QObject {
    Q_OBJECT
public:
    // The clock the settings choose, for the moment the chart is cast for.
    [[nodiscard]] bool use24HourTime() const;
    // Today is the date of the services' "now" on the kundli's clock.
    TransitDayState(const ScreenServices& services, std::shared_ptr<const app::CastKundli> cast,
        QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_snapshot.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_snapshot.error(); }
    [[nodiscard]] const QDate& date() const { return m_date; }
    [[nodiscard]] bool isToday() const;
    // The held snapshot when it belongs to the selected day, else nullptr.
    [[nodiscard]] const engine::TransitSnapshot* snapshotOfSelectedDay() const;
    [[nodiscard]] const app::CastKundli& cast() const { return *m_cast; }
    [[nodiscard]] const engine::VedicChart& natal() const { return m_cast->chart; }
    [[nodiscard]] const app::KundliProfile& profile() const { return m_cast->profile; }

    // Loads the selected day.
    void load();
    // Shows that nothing is loading (a card that does not load on opening).
    void stayIdle();
    // Selects a day and loads it.
    void showDay(const QDate& date);
    void showToday();
    void stepDays(int days);

    // Where the snapshots come from; by default the service's transits under
    // the preferences the kundli was cast with. Called on the engine worker.
    using TransitSource
        = std::function<engine::TransitSnapshot(const app::CastKundli&, engine::Instant moment)>;
    void setTransitSource(TransitSource source) { m_source = std::move(source); }

    // The date of now on the kundli's clock, never the computer's.
    [[nodiscard]] QDate today() const;

signals:
    void changed();

private:
    ScreenServices m_services;
    app::AppController& m_controller;
    app::JyotishService& m_service;
    std::shared_ptr<const app::CastKundli> m_cast;
    TransitSource m_source;

    struct DaySnapshot {
        QDate day;
        engine::TransitSnapshot snapshot;
    };
    Loadable<DaySnapshot> m_snapshot;
    QDate m_date;
};

// A modal calendar from 1 January 1900 to 1 January 2100 opened on a day; the
// chosen day, or none when cancelled.
using DayPicker = std::function<std::optional<QDate>(QWidget* parent, const QDate& initial)>;
[[nodiscard]] std::optional<QDate> pickDay(QWidget* parent, const QDate& initial);
// The picker the transit views open; tests put their own in place.
[[nodiscard]] DayPicker& transitDayPicker();

} // namespace velari::screens
