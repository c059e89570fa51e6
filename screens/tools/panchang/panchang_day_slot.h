#pragma once

#include "app/places/place_clock.h"
#include "engine/common/time.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/panchang.h"

#include <QWidget>

namespace velari::screens {

// A loaded day as the cards below the panchang see it.
struct PanchangDayContext {
    engine::CivilDate date;
    bool isToday = false;
    app::PlaceClock clock;
    engine::Panchang panchang;
    engine::DayTimings timings;
};

// The cards at the end of the "Today" column (the day timeline and the
// muhurta finder), built by another library and plugged in by the shell. The
// panchang screen keeps the one slot and hands it every loaded day.
class PanchangDaySlot : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A day was loaded (or the clock's settings changed).
    virtual void setDay(const PanchangDayContext& day) = 0;
    // The user chose another place: results of the old place must go.
    virtual void placeChanged() { }
    // Called once while the first day loads: makes ahead what does not hang
    // on the day, so that the day, once it lands, only fills it.
    virtual void prepare() { }
};

} // namespace velari::screens
