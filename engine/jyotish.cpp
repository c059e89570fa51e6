/*
 * Puts one object in front of the whole engine and decides when its parts may be used. Calculators
 * that need no ephemeris are built in the constructor; those that do are built by initialize over
 * one started service, and an atomic flag then opens both groups to callers. Operations check that
 * flag, directly or through another member, and hand over to a calculator that is either stored or
 * made for the call; numerology alone among them skips the check. Chart and panchang failures are
 * wrapped in the engine's own exceptions, while the other operations let a calculator's exception
 * pass unchanged.
 */
#include "engine/jyotish.h"

#include "engine/calculators/calculator_service.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/remedies.h"
#include "engine/jaimini/jaimini.h"
#include "engine/kp/kp_calculator.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "engine/matching/match_insights_engine.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/gochar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/prashna.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/varshaphal.h"
#include "engine/timing/vrata_calendar.h"
#include "engine/upagraha/upagraha.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

namespace velari::engine {

namespace {

    constexpr const char* NotInitializedText
        = "Jyotish is not initialized. Call initialize() first.";

} // namespace

// Only stores how to make the service; no ephemeris exists until initialize calls the factory.
Jyotish::Jyotish()
    : Jyotish([] { return std::make_unique<EphemerisService>(); })
{
}

// The members that need an ephemeris stay null here, and the initialisation check keeps callers
// away from them. The factory is kept, not consumed, since each start attempt calls it again. The
// calculator service's callback captures this, which holds because the facade can be neither
// copied nor moved.
Jyotish::Jyotish(EphemerisFactory factory)
    : m_factory(std::move(factory))
    , m_vimshottari(std::make_unique<VimshottariDashaCalculator>())
    , m_yogini(std::make_unique<YoginiDashaCalculator>())
    , m_char(std::make_unique<CharDashaCalculator>())
    , m_ashtottari(std::make_unique<AshtottariDashaCalculator>())
    , m_kalachakra(std::make_unique<KalachakraDashaCalculator>())
    , m_multiLevel(std::make_unique<MultiLevelDashaCalculator>())
    , m_ashtakavarga(std::make_unique<AshtakavargaCalculator>())
    , m_shadbala(std::make_unique<ShadbalaCalculator>())
    , m_vimshopaka(std::make_unique<VimshopakaCalculator>())
    , m_yogas(std::make_unique<YogaDetector>())
    , m_doshas(std::make_unique<DoshaDetector>())
    , m_upagrahas(std::make_unique<UpagrahaCalculator>())
    , m_jaimini(std::make_unique<JaiminiCalculator>())
    , m_matching(std::make_unique<MatchInsightsEngine>())
    , m_insights(std::make_unique<InsightsEngine>())
    , m_numerology(std::make_unique<NumerologyEngine>())
    , m_remedies(std::make_unique<RemedyAdvisor>())
    // The Sade Sati calculator reads Saturn's transit in the zodiac the natal
    // chart was cast in, so Saturn and the natal Moon are measured alike; it
    // is handed out only once the engine started.
    , m_calculators(std::make_unique<CalculatorService>([this](const VedicChart& natal,
                                                            const GeographicLocation& place,
                                                            Instant now) {
        // Only the ayanamsa is taken from the natal chart; the other flags keep their defaults.
        // The callback goes through gocharCalculator, so it makes the initialisation check on its
        // own as well.
        CalculationFlags flags;
        flags.ayanamsa = natal.siderealMode;
        // Only Saturn is read, so the node's kind does not matter.
        const SadeSatiStatus status
            = gocharCalculator().currentTransits(place, natal, now, flags, NodeType::mean).sadeSati;
        return SadeSatiReading { status.isActive, status.phase };
    }))
    , m_lalKitab(std::make_unique<LalKitabEngine>())
    , m_lalKitabYear(std::make_unique<LalKitabYearEngine>())
{
}

// Defined here, where the calculator types are complete, because the header only declares them and
// unique_ptr needs the full type to delete. Members are destroyed in reverse order of declaration,
// so the calculators go before m_ephemeris, which is declared ahead of them.
Jyotish::~Jyotish() = default;

// Starts the service first, builds the calculators over it next and sets the flag last. The
// factory must return a non-null service, as it is used at once. An empty factory throws
// std::bad_function_call, which is reported as a start failure like any other standard exception.
void Jyotish::initialize(const std::string& epheFolder)
{
    std::lock_guard lock(m_initMutex);
    // Tested under the lock, so a thread that waited for another's start returns here instead of
    // building a second set. The folder passed by such a later call is ignored.
    if (m_initialized.load(std::memory_order_acquire)) return;
    try {
        // A fresh service each time, so a retry after a failed start does not
        // inherit a half-started library.
        auto ephemeris = m_factory();
        ephemeris->startEphemeris(epheFolder);
        // These two and the service stay in locals until everything else is built. A throw on the
        // way destroys them and leaves m_ephemeris null.
        auto chartCalculator = std::make_unique<VedicChartCalculator>(*ephemeris);
        auto bhavaChalit = std::make_unique<BhavaChalitCalculator>(*ephemeris);
        // Members assigned from here on may stay set if a later step throws, but the flag is still
        // false then, so no getter hands them out. A later successful start replaces them.
        m_kp = std::make_unique<KpCalculator>(*chartCalculator);
        m_panchang = std::make_unique<PanchangCalculator>(*ephemeris);
        m_muhurta = std::make_unique<MuhurtaCalculator>(*ephemeris);
        m_marriageMuhurta = std::make_unique<MarriageMuhurtaPlanner>(*ephemeris);
        m_vratas = std::make_unique<VrataCalculator>(*ephemeris);
        m_festivals = std::make_unique<FestivalCalculator>(*ephemeris);
        m_transitEvents = std::make_unique<TransitEventCalculator>(*ephemeris);
        // Moving a unique_ptr changes the owner and not the object's address, so references to the
        // service or the chart calculator taken above stay valid.
        m_chartCalculator = std::move(chartCalculator);
        m_bhavaChalit = std::move(bhavaChalit);
        m_ephemeris = std::move(ephemeris);
        // Must remain the last step. The release store pairs with the acquire load in
        // isInitialized: a thread that reads true also sees every member assigned above.
        m_initialized.store(true, std::memory_order_release);
    } catch (const std::exception&) {
        // Kept as an exception_ptr so that the new exception carries both the original's text and
        // the original itself as its cause. Something thrown that is not a std::exception leaves
        // unwrapped.
        const std::exception_ptr error = std::current_exception();
        throw EngineStartException("Failed to initialize Jyotish: " + errorText(error), error);
    }
}

bool Jyotish::isInitialized() const
{
    return m_initialized.load(std::memory_order_acquire);
}

void Jyotish::ensureInitialized() const
{
    // The flag is read first and short-circuits the test: while it is false, m_ephemeris is not
    // touched, so this does not race with an initialize running in another thread.
    if (!isInitialized() || !m_ephemeris) throw EngineNotInitializedException(NotInitializedText);
}

VedicChart Jyotish::calculateVedicChart(Instant instant, const CalculationFlags& flags,
    const GeographicLocation& location, int utcOffsetMinutes, const ChartOptions& options) const
{
    // Stands outside the try block so that a missing initialisation reaches the caller as
    // EngineNotInitializedException and not as a calculation failure.
    ensureInitialized();
    try {
        return m_chartCalculator->calculateChart(
            instant, flags, location, utcOffsetMinutes, options);
    } catch (const std::exception&) {
        const std::exception_ptr error = std::current_exception();
        throw CalculationException("Failed to calculate Vedic chart: " + errorText(error), error);
    }
}

// The reference stays valid as long as the facade lives, since initialize returns early once it
// has succeeded and never replaces the service.
const EphemerisService& Jyotish::ephemerisService() const
{
    ensureInitialized();
    return *m_ephemeris;
}

const VedicChartCalculator& Jyotish::vedicChartCalculator() const
{
    ensureInitialized();
    return *m_chartCalculator;
}

const BhavaChalitCalculator& Jyotish::bhavaChalitCalculator() const
{
    ensureInitialized();
    return *m_bhavaChalit;
}

JaiminiResult Jyotish::jaimini(const VedicChart& natal) const
{
    // The calculation works on the chart alone and its calculator exists from construction; the
    // check only keeps the rule that the engine must be started first.
    ensureInitialized();
    return m_jaimini->calculateJaimini(natal);
}

Panchang Jyotish::panchangOfDate(
    const CivilDate& date, const GeographicLocation& location, const CalculationFlags& flags) const
{
    // As with the natal chart, the check comes before the try block, so its exception keeps its
    // own type.
    ensureInitialized();
    try {
        return m_panchang->calculateForDate(date, location, flags);
    } catch (const std::exception&) {
        const std::exception_ptr error = std::current_exception();
        throw JyotishException("Failed to calculate panchang: " + errorText(error), error);
    }
}

// The civil date is passed along as given; nothing here derives it from the instant or compares
// the two, so the caller must keep them consistent.
Panchang Jyotish::panchang(Instant dateTime, const GeographicLocation& location,
    const CalculationFlags& flags, const CivilDate& date) const
{
    ensureInitialized();
    try {
        return m_panchang->calculate(dateTime, location, flags, date);
    } catch (const std::exception&) {
        const std::exception_ptr error = std::current_exception();
        throw JyotishException("Failed to calculate panchang: " + errorText(error), error);
    }
}

DayTimings Jyotish::dayTimings(const CivilDate& date, const GeographicLocation& location) const
{
    ensureInitialized();
    // Not wrapped, unlike the panchang: a failure keeps the type the calculator threw.
    return m_muhurta->dayTimings(date, location);
}

VrataCalendar Jyotish::vratas(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
    std::stop_token stop, const ScanProgress& progress) const
{
    ensureInitialized();
    // The stop token is this function's own copy, so it can be moved on; the progress callback is
    // passed by reference.
    return m_vratas->vratas(start, end, location, clock, flags, std::move(stop), progress);
}

FestivalCalendar Jyotish::festivals(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
    std::stop_token stop, const ScanProgress& progress) const
{
    ensureInitialized();
    return m_festivals->festivals(start, end, location, clock, flags, std::move(stop), progress);
}

TransitCalendar Jyotish::transitCalendar(const std::optional<VedicChart>& natal, int year,
    const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType,
    std::stop_token stop, const ScanProgress& progress) const
{
    ensureInitialized();
    // An empty natal is passed on as it is, so the calculator decides what a calendar without a
    // chart holds.
    return m_transitEvents->yearCalendar(
        natal, year, clock, flags, nodeType, std::move(stop), progress);
}

// clang-format off
#define VELARI_CALCULATOR(Type, getter, member) \
    const Type& Jyotish::getter() const { ensureInitialized(); return member; }
// Each line expands to a getter that runs the check before it evaluates the member argument. The
// order matters for the calculators built by initialize, such as m_kp and m_muhurta, whose
// pointers are null before the first start. A new getter needs its line here and a declaration in
// the header.
VELARI_CALCULATOR(VimshottariDashaCalculator, vimshottariDashaCalculator, *m_vimshottari)
VELARI_CALCULATOR(YoginiDashaCalculator, yoginiDashaCalculator, *m_yogini)
VELARI_CALCULATOR(CharDashaCalculator, charDashaCalculator, *m_char)
VELARI_CALCULATOR(AshtottariDashaCalculator, ashtottariDashaCalculator, *m_ashtottari)
VELARI_CALCULATOR(KalachakraDashaCalculator, kalachakraDashaCalculator, *m_kalachakra)
VELARI_CALCULATOR(MultiLevelDashaCalculator, multiLevelDashaCalculator, *m_multiLevel)
VELARI_CALCULATOR(AshtakavargaCalculator, ashtakavargaCalculator, *m_ashtakavarga)
VELARI_CALCULATOR(ShadbalaCalculator, shadbalaCalculator, *m_shadbala)
VELARI_CALCULATOR(VimshopakaCalculator, vimshopakaCalculator, *m_vimshopaka)
VELARI_CALCULATOR(YogaDetector, yogaDetector, *m_yogas)
VELARI_CALCULATOR(DoshaDetector, doshaDetector, *m_doshas)
VELARI_CALCULATOR(UpagrahaCalculator, upagrahaCalculator, *m_upagrahas)
VELARI_CALCULATOR(KpCalculator, kpCalculator, *m_kp)
VELARI_CALCULATOR(JaiminiCalculator, jaiminiCalculator, *m_jaimini)
VELARI_CALCULATOR(MuhurtaCalculator, muhurtaCalculator, *m_muhurta)
VELARI_CALCULATOR(MarriageMuhurtaPlanner, marriageMuhurtaPlanner, *m_marriageMuhurta)
VELARI_CALCULATOR(VrataCalculator, vrataCalculator, *m_vratas)
VELARI_CALCULATOR(FestivalCalculator, festivalCalculator, *m_festivals)
VELARI_CALCULATOR(TransitEventCalculator, transitEventCalculator, *m_transitEvents)
#undef VELARI_CALCULATOR
// clang-format on

const MatchInsightsEngine& Jyotish::matchInsightsEngine() const
{
    ensureInitialized();
    return *m_matching;
}

// ---- chart insights

const InsightsEngine& Jyotish::insightsEngine() const
{
    ensureInitialized();
    return *m_insights;
}

ChartInsights Jyotish::insights(const CivilDateTime& birth, const VedicChart& chart,
    InterpretationLocale locale, const CivilDateTime& now) const
{
    // The empty braces become an empty transit list; the longer overload makes the initialisation
    // check.
    return insights(birth, chart, locale, now, {});
}

ChartInsights Jyotish::insights(const CivilDateTime& birth, const VedicChart& chart,
    InterpretationLocale locale, const CivilDateTime& now,
    const std::vector<InsightTransit>& transits) const
{
    ensureInitialized();
    return m_insights->analyse(birth, chart, locale, now, transits);
}

PrashnaResult Jyotish::prashna(const GeographicLocation& location, Instant dateTime,
    const OffsetClock& clock, const CalculationFlags& flags) const
{
    ensureInitialized();
    // The calculator is a temporary that lives until the end of this statement; the result is
    // returned by value.
    return PrashnaCalculator(*m_ephemeris).judge(location, dateTime, clock, flags);
}

TransitSnapshot Jyotish::currentTransits(const GeographicLocation& location,
    const VedicChart& natal, Instant date, const CalculationFlags& flags, NodeType nodeType) const
{
    // The initialisation check happens inside gocharCalculator, so it is not repeated here.
    return gocharCalculator().currentTransits(location, natal, date, flags, nodeType);
}

// Returned by value but working over the facade's ephemeris, so a caller must not keep it longer
// than the facade.
GocharCalculator Jyotish::gocharCalculator() const
{
    ensureInitialized();
    return GocharCalculator(*m_ephemeris);
}

VarshaphalYear Jyotish::varshaphal(
    const GeographicLocation& location, const VedicChart& natal, int year) const
{
    ensureInitialized();
    return VarshaphalCalculator(*m_ephemeris).varshaphal(location, natal, year);
}

// ---- numerology, remedies and the quick calculators
NumerologyReport Jyotish::numerology(const CivilDate& birthDate, std::string_view fullName,
    const CivilDate& today, NumerologySystem system) const
{
    // The engine takes the system before today's date, the reverse of this method's own parameter
    // order.
    return m_numerology->analyse(birthDate, fullName, system, today);
}

const RemedyAdvisor& Jyotish::remedyAdvisor() const
{
    ensureInitialized();
    return *m_remedies;
}

const CalculatorService& Jyotish::calculatorService() const
{
    ensureInitialized();
    return *m_calculators;
}

// ---- Lal Kitab
LalKitabAnalysis Jyotish::lalKitab(const VedicChart& natal, InterpretationLocale locale) const
{
    ensureInitialized();
    return m_lalKitab->analyse(natal, locale);
}

LalKitabYearReading Jyotish::lalKitabYear(
    const GeographicLocation& location, const VedicChart& natal, int year) const
{
    // varshaphal runs as an argument, so its initialisation check and any failure come before the
    // reading starts. The year goes in twice, once to cast the chart and once for the reading
    // itself.
    return m_lalKitabYear->read(natal, varshaphal(location, natal, year), year);
}

// ---- forecasts: light engines over the started ephemeris, made per call;
// the year calendars they read are cached by the transit-event calculator.
DailyForecast Jyotish::dailyForecast(const CivilDateTime& birth, const GeographicLocation& location,
    const VedicChart& natal, InterpretationLocale locale, const CivilDateTime& date,
    const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType) const
{
    ensureInitialized();
    // The daily engine needs only the ephemeris; the week, month and year engines also take the
    // shared transit-event calculator. The argument order differs from the facade's and from one
    // engine to the next, so check each call when changing a signature.
    return DailyForecastEngine(*m_ephemeris)
        .forecastDay(birth, date, locale, location, natal, clock, flags, nodeType);
}

WeeklyForecast Jyotish::weeklyForecast(const CivilDateTime& birth,
    const GeographicLocation& location, const VedicChart& natal, const CivilDate& date,
    InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    ensureInitialized();
    // Passing the stored m_transitEvents, and not a new calculator, is what lets separate forecast
    // calls share its cached year calendars.
    return WeeklyForecastEngine(*m_ephemeris, *m_transitEvents)
        .forecastWeek(birth, locale, location, natal, date, clock, flags, nodeType);
}

MonthlyForecast Jyotish::monthlyForecast(const CivilDateTime& birth,
    const GeographicLocation& location, int month, const VedicChart& natal, int year,
    InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    ensureInitialized();
    return MonthlyForecastEngine(*m_ephemeris, *m_transitEvents)
        .forecastMonth(birth, locale, location, month, natal, year, clock, flags, nodeType);
}

YearlyForecast Jyotish::yearlyForecast(const CivilDateTime& birth,
    const GeographicLocation& location, const VedicChart& natal, int year,
    InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    ensureInitialized();
    return YearlyForecastEngine(*m_ephemeris, *m_transitEvents)
        .forecastYear(birth, location, natal, year, locale, clock, flags, nodeType);
}

} // namespace velari::engine
