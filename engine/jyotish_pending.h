#pragma once

// Results of engines that are not part of this build yet (the timing and the
// interpretation engines, the Jaimini result). The facade declares its
// operations with these empty stand-ins so that callers can be written
// against it; every such operation throws FeatureUnavailableException and
// never returns one. Each stand-in is replaced by the real record when its
// engine lands.

namespace velari::engine::pending {

struct Panchang { };
struct DayTimings { };
struct PrashnaResult { };
struct VarshaphalYear { };
struct TransitCalendar { };
struct VrataCalendar { };
struct FestivalCalendar { };
struct TransitPosition { };
struct TransitSnapshot { };
struct DailyForecast { };
struct WeeklyForecast { };
struct MonthlyForecast { };
struct YearlyForecast { };
struct ChartInsights { };
struct JaiminiResult { };
struct LalKitabAnalysis { };
struct LalKitabYearReading { };
struct NumerologyReport { };

} // namespace velari::engine::pending
