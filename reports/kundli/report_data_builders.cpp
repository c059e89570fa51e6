/*
 * Fills KundliReportData from the cast kundli and the engine, one group of fields per function.
 * The functions share nothing but the data object, and a field left unset tells the layout to
 * leave that content out. Order matters in one place: addReadings uses the transits that
 * addTransits stores, so it has to run after it. Transits, Gochar Phal, birth panchang and yearly
 * forecast catch their own exceptions and record the section as failed; an exception from most
 * other calculations passes on to the caller.
 */
#include "reports/kundli/report_data_builders.h"

#include "app/profile/cast_kundli.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/narrative_report.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar.h"
#include "engine/varga/varga_chart.h"
#include "reports/kundli/report_engine.h"

#include <algorithm>
#include <stdexcept>

namespace velari::reports::detail {

namespace {

    // "Saturn: Pisces | H10 from Lagna", "शनि: मीन | लग्न से भाव 10": how the
    // executive summary names its key transit.
    engine::BilingualText keyTransitText(const ReportTransitRow& t)
    {
        const std::string house = std::to_string(t.houseFromLagna);
        return { engine::transitBodyName(t.planet) + ": " + t.sign + " | H" + house + " from Lagna",
            std::string(engine::hindiPlanetName(t.planet)) + ": " + engine::hindiName(t.sign)
                + " | लग्न से भाव " + house };
    }

    // A body for which planetEntry returns null gets Rahu's longitude, the value that the lunar
    // node's row needs.
    double transitLongitude(const engine::TransitSnapshot& snapshot, engine::Planet planet)
    {
        if (const auto* p = snapshot.transitChart.planetEntry(planet)) return p->longitude();
        return snapshot.transitChart.rahu.longitude();
    }

} // namespace

// One snapshot serves the Sade Sati status, the rows and the Gochar Phal, so all three describe
// the same moment.
void addTransits(KundliReportData& data, const ReportInputs& in)
{
    // Declared ahead of the try block, because the steps after it read the snapshot.
    engine::TransitSnapshot snapshot;
    try {
        snapshot = in.engine.transits(in.kundli, in.request.now);
    } catch (const std::exception&) {
        // data.transits stays unset and Gochar Phal is not marked as failed, so gocharSection
        // shows a single note for the whole section.
        data.failed.insert(ReportSection::transits);
        return;
    }
    ReportTransits transits { snapshot.sadeSati, {} };
    if (!in.summary()) {
        // The rows keep the snapshot's order, and their last field, ketu, stays false by default.
        for (const auto& t : snapshot.transits)
            transits.rows.push_back(
                { t.planet, t.sign, t.houseFromLagna, transitLongitude(snapshot, t.planet) });
        // Ketu stands opposite Rahu: the seventh sign and house from it.
        const auto node = std::find_if(snapshot.transits.begin(), snapshot.transits.end(),
            [](const engine::TransitPosition& t) {
                // Either node type can stand in the snapshot, so both are accepted.
                return t.planet == engine::Planet::meanNode || t.planet == engine::Planet::trueNode;
            });
        if (node != snapshot.transits.end()) {
            const double ketu = snapshot.transitChart.nodes.ketuLongitude();
            // Adding 5, wrapping at 12 and adding 1 moves six houses on and stays within 1..12:
            // house 1 gives 7, and house 8 gives 13 % 12 + 1 = 2. The row keeps the node's planet
            // value, so the final true is what tells Ketu from Rahu.
            transits.rows.push_back(
                { node->planet, std::string(engine::SignNames[engine::signIndexOfLongitude(ketu)]),
                    (node->houseFromLagna + 5) % 12 + 1, ketu, true });
        }
    }
    // Stored before the Gochar Phal is tried, so that a failure there still leaves the transit
    // table and the Sade Sati line.
    data.transits = std::move(transits);
    if (in.summary()) return;
    try {
        data.gocharPhal = in.engine.gochar(in.kundli.chart, snapshot.transits, in.request.locale);
    } catch (const std::exception&) {
        data.failed.insert(ReportSection::gocharPhal);
    }
}

void addBirthPanchang(KundliReportData& data, const ReportInputs& in)
{
    // The result is built in a local and moved into the data last; an exception on the way leaves
    // birthPanchang unset, with no half-filled value.
    try {
        const auto& kundli = in.kundli;
        ReportBirthPanchang birth;
        // The instant comes from the chart, but the day is the civil date on the profile's wall
        // clock, which can differ from the date in UTC.
        birth.limbs = in.engine.panchang(kundli.chart.dateTime, kundli.location(),
            kundli.profile.birthDateTime.date(), kundli.arguments());
        // Ends are found to the second and shown to the nearest minute.
        if (birth.limbs.tithiEnd)
            birth.tithiEnd = kundli.wallClock(engine::nearestMinute(*birth.limbs.tithiEnd));
        if (birth.limbs.nakshatraEnd)
            birth.nakshatraEnd = kundli.wallClock(engine::nearestMinute(*birth.limbs.nakshatraEnd));
        // Sunrise is moved to the birth place's clock like the two ends, but without rounding to
        // the minute.
        birth.sunrise = kundli.wallClock(birth.limbs.sunrise);
        data.birthPanchang = std::move(birth);
    } catch (const std::exception&) {
        data.failed.insert(ReportSection::birthPanchang);
    }
}

// Run after addTransits. Without transits the phase stays empty and active stays false, and the
// readings are written with no Sade Sati sentence and no key transit.
void addReadings(KundliReportData& data, const ReportInputs& in)
{
    const auto& birth = in.kundli.profile.birthDateTime;
    const auto& chart = in.kundli.chart;
    const auto locale = in.request.locale;
    std::optional<std::string> phase;
    std::optional<std::string> hindiPhase;
    bool active = false;
    if (data.transits) {
        phase = data.transits->sadeSati.phase;
        // Set together with phase, so the single test of phase further down also covers the use of
        // hindiPhase.
        hindiPhase = engine::sadeSatiPhaseText(*phase, engine::InterpretationLocale::hi);
        active = data.transits->sadeSati.isActive;
    }
    const engine::ReportNarrator narrator;
    data.highlights
        = narrator.chartReading(birth, chart, in.now, active, phase, locale, hindiPhase);
    std::optional<engine::BilingualText> sadeSatiSentence;
    if (phase)
        sadeSatiSentence = engine::BilingualText {
            "Sade Sati: " + *phase + (active ? " (active)" : "") + ".",
            "साढ़े साती: " + *hindiPhase + (active ? " (सक्रिय)" : "") + "।",
        };
    // The key transit is the first row, that is, the first body of the snapshot. A summary has no
    // rows and so names none.
    std::vector<engine::BilingualText> keyTransits;
    if (data.transits && !data.transits->rows.empty())
        keyTransits.push_back(keyTransitText(data.transits->rows.front()));
    auto executive
        = narrator.executiveSummary(birth, chart, in.now, locale, sadeSatiSentence, keyTransits);
    // The names cross over here: the narrator's opening becomes summaryText, and its summary
    // becomes currentPeriod. The parts are moved out, so executive must not be read for them
    // afterwards.
    data.summaryText = std::move(executive.opening);
    data.currentPeriod = std::move(executive.summary);
    data.planetEffects = std::move(executive.placementLines);
    // These rows are appended where the fields above are replaced, so a second call on the same
    // data would list the life areas twice.
    for (auto& area : executive.lifeAreaRows)
        data.lifeAreas.push_back(
            { std::move(area.title), std::move(area.text), area.rating, std::move(area.facts) });
}

// Set at every depth, the summary included.
void addD9Lagna(KundliReportData& data, const ReportInputs& in)
{
    data.d9LagnaSign = engine::vargaChart(in.kundli.chart, engine::VargaType::d9).lagnaSign;
}

void addNumerology(KundliReportData& data, const ReportInputs& in)
{
    const auto& profile = in.kundli.profile;
    data.numerology
        = in.engine.numerology(profile.birthDateTime.date(), profile.name, in.now.date());
}

// The main analysis is not guarded, so an exception from it reaches the caller; the year's reading
// is an addition that may fail by itself.
void addLalKitab(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    ReportLalKitab lalKitab { in.engine.lalKitab(in.kundli.chart, in.request.locale), {},
        in.now.year };
    if (in.full()) {
        // ReportSection has no entry for this reading, so its failure is not recorded and shows
        // only as an unset year.
        try {
            lalKitab.year
                = in.engine.lalKitabYear(in.kundli.location(), in.kundli.chart, in.now.year);
        } catch (const std::exception&) {
            // The year line is left out; the placements and debts stand.
        }
    }
    data.lalKitab = std::move(lalKitab);
}

// The order of the tables here is the order in which otherDashaSections prints them.
void addOtherDashas(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    using engine::DashaSystemType;
    const auto& chart = in.kundli.chart;
    const auto& birth = in.kundli.profile.birthDateTime;
    std::vector<ReportDashaTable> tables {
        { DashaSystemType::yogini, in.engine.yoginiMahas(chart, birth) },
        { DashaSystemType::char_, in.engine.charMahas(chart, birth) },
    };
    if (in.full()) {
        // Ashtottari depends on the chart, so a full report holds three or four tables. Find a
        // table by its system, not by its index.
        if (in.engine.ashtottariApplies(chart))
            tables.push_back(
                { DashaSystemType::ashtottari, in.engine.ashtottariMahas(chart, birth) });
        tables.push_back({ DashaSystemType::kalachakra, in.engine.kalachakraMahas(chart, birth) });
    }
    data.otherDashas = std::move(tables);
}

void addYearlyForecast(KundliReportData& data, const ReportInputs& in)
{
    try {
        const auto& kundli = in.kundli;
        data.yearlyForecast = in.engine.yearlyForecast(kundli.profile.birthDateTime,
            kundli.location(), kundli.chart, in.now.year, in.request.locale, kundli.offsetClock(),
            kundli.arguments());
    } catch (const std::exception&) {
        data.failed.insert(ReportSection::yearlyForecast);
    }
}

// Nothing is caught here. The KP fields are stored before the annual chart is calculated, so they
// are already filled if that throws. KP uses the node type the kundli was cast with.
void addKpAndVarshaphal(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    const auto& kundli = in.kundli;
    const auto kp
        = in.engine.kp(kundli.chart.dateTime, kundli.location(), kundli.arguments().nodeType);
    data.kp = kp.planets;
    data.kpAscendantDeg = kp.chart.houses.ascendant;
    data.varshaphal = in.engine.varshaphal(kundli.location(), kundli.chart, in.now.year);
}

void addVargaHighlights(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    data.vargaHighlights = engine::vargaSummaries(in.kundli.chart, in.request.locale);
}

void addJaimini(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    ReportJaimini jaimini { in.engine.jaimini(in.kundli.chart), std::nullopt };
    if (in.full()) jaimini.ishtaDevta = engine::ishtaDevta(in.kundli.chart);
    data.jaimini = std::move(jaimini);
}

// The middle depth lists the lagnas of D9, D10 and D7, in that order. The full report replaces the
// list with every varga in the enum's order and goes on to the arudha padas and the strengths.
void addDivisionalsAndStrengths(KundliReportData& data, const ReportInputs& in)
{
    if (in.summary()) return;
    const auto& chart = in.kundli.chart;
    std::vector<engine::VargaType> types { engine::VargaType::d9, engine::VargaType::d10,
        engine::VargaType::d7 };
    if (in.full()) {
        const auto all = engine::enumValues<engine::VargaType>();
        types.assign(all.begin(), all.end());
    }
    std::vector<std::pair<engine::VargaType, std::string>> lagnas;
    for (const auto type : types)
        lagnas.emplace_back(type, engine::vargaChart(chart, type).lagnaSign);
    data.divisionalLagnas = std::move(lagnas);
    if (!in.full()) return;
    data.arudhaPadas = engine::arudhaPadas(chart);
    // Of the Ashtakavarga result only the bav part is kept.
    data.strengths = ReportStrengths { engine::VimshopakaCalculator {}.vimshopakaScores(chart),
        engine::AshtakavargaCalculator {}.calculateAshtakavarga(chart).bav,
        engine::ShadbalaCalculator {}.calculateShadbala(chart) };
}

void addGemsAndRudraksha(KundliReportData& data, const ReportInputs& in)
{
    data.gemstones = engine::GemstoneAdvisor {}.recommend(in.kundli.chart);
    data.rudraksha = engine::RudrakshaAdvisor {}.recommend(in.kundli.chart);
}

void addBirthDetailsAndRemedies(KundliReportData& data, const ReportInputs& in)
{
    const auto& chart = in.kundli.chart;
    data.birthDetails = birthDetailsOf(in.kundli);
    data.planetRemedies = in.engine.weakPlanetRemedies(chart);
    // Stored even when no dosha is present: an empty list says that they were looked for and none
    // was found, while an unset field says nothing was calculated.
    std::vector<engine::DoshaRemedy> present;
    for (const auto& r : in.engine.doshaRemedies(chart))
        if (r.present) present.push_back(r);
    data.doshaRemedies = std::move(present);
}

void addNotesAndPictures(KundliReportData& data, const ReportInputs& in)
{
    // Notes made of blanks alone trim to nothing and leave the field unset, as if none had been
    // written.
    const QString notes = QString::fromStdString(in.kundli.profile.notes).trimmed();
    if (!notes.isEmpty()) data.notes = notes;
    const QString& assetsDir = in.request.assetsDir;
    // An empty directory selects the overload without arguments; it is not passed on as a path.
    data.assets = assetsDir.isEmpty() ? loadReportAssets() : loadReportAssets(assetsDir);
    data.chartCaption = in.request.chartCaption;
}

} // namespace velari::reports::detail
