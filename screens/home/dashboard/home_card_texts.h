#pragma once

#include "app/places/place.h"
#include "app/places/zone_clock.h"
#include "engine/common/time.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/panchang.h"
#include "engine/timing/sade_sati.h"
#include "engine/timing/transit_position.h"
#include "engine/timing/vrata_calendar.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {
struct DailyForecast;
} // namespace velari::engine

// The texts of the home dashboard and its cards, as plain functions of the
// results the cards load, so that they are checked without widgets.
namespace velari::screens {

// "Good morning" before 12, "Good afternoon" from 12 to 16, else "Good evening".
[[nodiscard]] QString greetingFor(int localHour);
// The greeting to the kundli the page shows ("Good morning, Asha"), or to no
// one ("Good morning"); a blank name counts as none.
[[nodiscard]] QString homeGreeting(int localHour, const std::optional<QString>& kundliName);
// "1 kundli", "0 kundlis", "2 kundlis".
[[nodiscard]] QString kundliCountText(std::size_t count);
// "Recent kundlis (5 of 7)", or "Recent kundlis" when none is saved.
[[nodiscard]] QString recentKundlisHeading(std::size_t recent, std::size_t all);
// The text a failure of a retrying card shows: the reason as a sentence (a
// full stop added unless it ends in ".", "!" or "?"), then " Click to retry.".
[[nodiscard]] QString withRetryHint(const QString& error);

// What the forecast card shows of today's forecast.
struct ForecastLines {
    std::string headline;
    std::string focusLine;
};

// What the transits card shows and copies.
struct TransitSummary {
    std::optional<std::string> highlight;
    std::string sadeSatiLine;
    std::vector<std::string> transitLines; // Moon, Saturn, Jupiter, Mars
    std::vector<std::string> gocharLines; // at most three
};

// The strongest drishti or conjunction on a natal point ("Saturn aspects
// your Moon (10th drishti)"), else Saturn's (or the first) position as
// "Saturn in Aquarius (H7)"; none for no positions. In Hindi
// "शनि की आपके चंद्र पर दशम दृष्टि", "शनि कुंभ राशि में (भाव 7)".
[[nodiscard]] std::optional<std::string> transitHighlight(
    const std::vector<engine::TransitPosition>& positions,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// "Moon: Taurus · H2" for the Moon, Saturn, Jupiter and Mars, in that order
// (Hindi "चंद्र: वृष · भाव 2").
[[nodiscard]] std::vector<std::string> transitLinesOf(
    const std::vector<engine::TransitPosition>& positions,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// "Sade Sati: Active (<phase>)" or "Sade Sati: Not active", in the locale.
[[nodiscard]] std::string sadeSatiLineOf(const engine::SadeSatiStatus& status,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// One gochar line as the card shows it: "Saturn: <reading>"; in Hindi the
// reading alone when it opens with its planet, else "शनि: <reading>".
[[nodiscard]] std::string gocharCardLine(
    const engine::GocharLine& line, engine::InterpretationLocale locale);
// "Today's Transits", the highlight, the Sade Sati line and every line.
[[nodiscard]] QString transitCopyText(const TransitSummary& summary);

// Today's panchang at a city, with the period running now.
struct PanchangSummary {
    engine::Panchang panchang;
    app::Place city;
    app::ZoneClock clock; // the city's: its times are read on it
    std::optional<engine::DayPeriod> currentChoghadiya;
    std::optional<engine::DayPeriod> rahukaal;
};

// "Monday · Shukla Ekadashi".
[[nodiscard]] std::string panchangDayLine(const engine::Panchang& panchang);
// "Margashirsha · Hemanta".
[[nodiscard]] std::string panchangMonthLine(const engine::Panchang& panchang);
// "Siddhi · Bava · Rohini P2".
[[nodiscard]] std::string panchangLimbsLine(const engine::Panchang& panchang);
// "Now: Labh (Day Choghadiya)".
[[nodiscard]] std::string currentPeriodLine(const engine::DayPeriod& period);
// "Rahukaal: 13:30 – 15:00" on the city's clock.
[[nodiscard]] std::string rahukaalLine(const PanchangSummary& summary, bool use24HourTime);
// "Today's Panchang — <city>" and the day's lines.
[[nodiscard]] QString panchangCopyText(const PanchangSummary& summary, bool use24HourTime);

// One vrata or festival of the coming days.
struct CalendarEntry {
    engine::CivilDate date;
    std::string name;
    friend bool operator==(const CalendarEntry&, const CalendarEntry&) = default;
};

// The vratas, then the festivals, whose date is today or later, earliest
// first (the vrata before the festival on one date).
[[nodiscard]] std::vector<CalendarEntry> upcomingEntries(const engine::VrataCalendar& vratas,
    const engine::FestivalCalendar& festivals, const engine::CivilDate& today);
// "14 Jan 2027 · Makara Sankranti".
[[nodiscard]] QString calendarEntryText(const CalendarEntry& entry);

// The days the calendar card looks ahead.
inline constexpr int CalendarLookAheadDays = 90;

// The tip without a kundli: "Today: <tithi> · <weekday>" and its Hindi form.
[[nodiscard]] engine::BilingualText panchangTip(const engine::Panchang& panchang);
// The tip of a kundli: the day's forecast headline, each language once.
[[nodiscard]] engine::BilingualText forecastTip(const engine::DailyForecast& forecast);
// The tip after a failure: the invitation to ask the assistant.
[[nodiscard]] engine::BilingualText guruInvitationTip();

// One of the tip card's quick questions: its label and the question sent
// (English in every locale; none: the Guru tab without a question).
struct GuruChip {
    engine::BilingualText label;
    std::optional<QString> question;
};
[[nodiscard]] std::vector<GuruChip> guruChips();

} // namespace velari::screens
