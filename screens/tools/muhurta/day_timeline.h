#pragma once

#include "app/places/place_clock.h"
#include "engine/common/time.h"
#include "engine/timing/day_timings.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPainter;

namespace velari::screens {

// The colours of the day's periods: inauspicious red, auspicious green,
// else maroon; the Gulika Kaal bar orange, the Abhijit bar gold (maroon on a
// Wednesday, when it is not auspicious).
inline constexpr QRgb AuspiciousColour = 0xFF2E7D32;
inline constexpr QRgb NeutralColour = 0xFF7B1E1E;
inline constexpr QRgb InauspiciousColour = 0xFFC62828;
inline constexpr QRgb GulikaColour = 0xFFF57C00;
inline constexpr QRgb AbhijitColour = 0xFFC8960C;
inline constexpr QRgb NowColour = 0xFFE65100;

[[nodiscard]] QColor bandColour(const engine::DayPeriod& period);
// The colour of a slot row: red when bad, else green when good, else maroon.
[[nodiscard]] QColor slotColour(bool isGood, bool isBad);

// t's place between dayStart and dayEnd in [0, 1]; 0 for an empty day.
[[nodiscard]] double timeFraction(
    engine::Instant t, engine::Instant dayStart, engine::Instant dayEnd);
// The first period with start <= now < end, or nullptr.
[[nodiscard]] const engine::DayPeriod* periodAt(
    const std::vector<engine::DayPeriod>& periods, engine::Instant now);
// The first period that starts strictly after now, or nullptr.
[[nodiscard]] const engine::DayPeriod* periodAfter(
    const std::vector<engine::DayPeriod>& periods, engine::Instant now);

struct TimelineRow {
    std::string label;
    std::string value;
    friend bool operator==(const TimelineRow&, const TimelineRow&) = default;
};

// The rows of the "Right now" card, each only when it applies.
[[nodiscard]] std::vector<TimelineRow> rightNowRows(
    const engine::DayTimings& timings, engine::Instant now, const app::PlaceClock& clock);
// "start – end" on the place's clock.
[[nodiscard]] std::string periodRange(
    const engine::DayPeriod& period, const app::PlaceClock& clock);
// "Day timeline", one line per choghadiya and the Rahukaal line.
[[nodiscard]] std::string timelineSummaryText(
    const std::optional<engine::DayTimings>& timings, const app::PlaceClock& clock);
// A slot's title, a line feed and its time range.
[[nodiscard]] std::string slotCopyText(const std::string& title, const std::string& timeRange);

// What the bar draws.
struct TimelineBands {
    std::vector<engine::DayPeriod> periods;
    std::optional<engine::DayPeriod> rahukaal;
    std::optional<engine::DayPeriod> gulika;
    std::optional<engine::DayPeriod> abhijit;
    std::optional<engine::Instant> now;
};

// Paints the track, the bands at 35 % opacity, the three highlight strips
// and the now marker on a canvas of the given size (56 high).
void paintDayTimeline(QPainter& painter, const QSizeF& size, const TimelineBands& bands);

// The painted bar of the day.
class DayTimelineBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 56;
    explicit DayTimelineBar(QWidget* parent = nullptr);
    void setBands(TimelineBands bands);
    [[nodiscard]] const TimelineBands& bands() const { return m_bands; }
    // True when the marker is drawn: now lies within the day.
    [[nodiscard]] bool showsMarker() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimelineBands m_bands;
};

// The bar with the "Now ·" line above it, the sunrise, now and sunset labels
// below and the legend. Empty (no size) without a span to draw.
class DayTimeline : public QWidget {
    Q_OBJECT
public:
    DayTimeline(std::optional<engine::Instant> sunrise, std::optional<engine::Instant> sunset,
        TimelineBands bands, app::PlaceClock clock, QWidget* parent = nullptr);
    // Empty until a day is set: made ahead, and filled in place with each day.
    explicit DayTimeline(QWidget* parent = nullptr);
    void setDay(std::optional<engine::Instant> sunrise, std::optional<engine::Instant> sunset,
        TimelineBands bands, app::PlaceClock clock);
    // Moves the live parts to another moment (none: not today).
    void setNow(std::optional<engine::Instant> now);
    // The parts of a day with a span; nullptr while empty.
    [[nodiscard]] DayTimelineBar* bar() const { return m_empty ? nullptr : m_bar; }
    [[nodiscard]] QLabel* nowLine() const { return m_empty ? nullptr : m_nowLine; }
    [[nodiscard]] QLabel* nowLabel() const { return m_empty ? nullptr : m_nowLabel; }
    [[nodiscard]] QLabel* sunriseLabel() const { return m_empty ? nullptr : m_sunrise; }
    [[nodiscard]] bool isEmptyTimeline() const { return m_empty; }

private:
    void showParts(bool shown);

    app::PlaceClock m_clock;
    bool m_empty = true;
    DayTimelineBar* m_bar = nullptr;
    QLabel* m_nowLine = nullptr;
    QLabel* m_nowLabel = nullptr;
    QLabel* m_sunrise = nullptr;
    QLabel* m_sunset = nullptr;
    QWidget* m_sunriseEdge = nullptr;
    QWidget* m_sunsetEdge = nullptr;
    QWidget* m_legend = nullptr;
};

} // namespace velari::screens
