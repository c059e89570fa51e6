/*
 * Writes a kundli's full calculations as one plain-text report. The overload taking the service
 * supplies the engine, the calculations and the error wording, then calls the other, which fills
 * one Context and hands it with one TextDocument to the section functions. Sections append to that
 * document and share nothing else that changes, so the order of the calls is the order of the
 * report. A section run through guarded turns a std::exception into a line of text; an exception
 * from any other section leaves buildFullCalculations, and no text is returned.
 */
#include "reports/text/full_calculations.h"

#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/number_format.h"
#include "engine/common/text_util.h"
#include "engine/timing/gochar.h"
#include "reports/csv/csv_exports.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_engine.h"
#include "reports/text/chart_calculations.h"
#include "reports/text/result_texts.h"

#include <algorithm>

namespace velari::reports {

namespace {

    using engine::DashaSystemType;

    // Makes a std::string of the name, so that callers can join it with + and place it among the
    // cells of joinedCells.
    std::string sign(double longitude)
    {
        return std::string(signNameOfLongitude(longitude));
    }

    std::string nakshatra(double longitude)
    {
        return std::string(nakshatraNameOfLongitude(longitude));
    }

    std::string name(engine::Planet planet)
    {
        return std::string(engine::displayName(planet));
    }

    // The number is not checked against 1 to 12: 0 gives "H0", which transits prints when a house
    // from the Moon is 0.
    std::string house(int n)
    {
        return "H" + std::to_string(n);
    }

    // Joins cells with tabs for the rows under a tab-separated heading. The first cell must not be
    // empty: a tab is written only once the row has text, so { "", "A" } gives "A" and the columns
    // move left, while { "A", "", "B" } keeps its blank column.
    std::string joinedCells(std::initializer_list<std::string> cells)
    {
        std::string row;
        for (const std::string& cell : cells) {
            if (!row.empty()) row += '\t';
            row += cell;
        }
        return row;
    }

    // Collects the words that apply, in a fixed order, and joins them with commas: a retrograde,
    // exalted and combust planet gives "R, Exalted, Combust". A planet with none gets a dash, so
    // its cell is never blank.
    std::string status(const engine::ChartPlanet& p)
    {
        std::vector<std::string> words;
        if (p.position.isRetrograde) words.emplace_back("R");
        if (p.dignity == engine::PlanetaryDignity::exalted) words.emplace_back("Exalted");
        if (p.dignity == engine::PlanetaryDignity::debilitated) words.emplace_back("Debilitated");
        if (p.isCombust) words.emplace_back("Combust");
        if (words.empty()) return "—";
        // The early return above guarantees a first word here, so front() is valid and the loop
        // can start at the second word with its separator.
        std::string out = words.front();
        for (std::size_t i = 1; i < words.size(); ++i)
            out += ", " + words[i];
        return out;
    }

    // What every section reads: the inputs and the values derived once.
    struct Context {
        // The references own nothing: what they refer to must outlive the Context.
        // buildFullCalculations builds it as a local and uses it during that one call.
        ReportEngine& engine;
        const ChartCalculations& calculations;
        const app::CastKundli& kundli;
        const engine::VedicChart& chart;
        const FullCalculationsRequest& request;
        const ErrorText& errorText;
        engine::GeographicLocation location;
        engine::CivilDateTime now; // the request's instant on the kundli's clock
        // The year of now on the kundli's clock, not in UTC: near New Year the two can differ, and
        // Varshaphal and the yearly forecast are both made for this one.
        int year;
        // Worked out from the house cusps and Ketu's longitude, since the sections read a stored
        // house for Rahu but none for Ketu.
        int ketuHouse;
    };

    // A section that may fail on its own: its opening, its lines as far as
    // they got, then one "(<what> unavailable: <reason>)" line.
    template <typename Body>
    void guarded(TextDocument& doc, const Context& c, std::string_view title, std::string_view what,
        Body&& body)
    {
        // Written before the try, so a section that fails at its first step still shows its
        // heading above the reason.
        doc.sectionRule(title);
        try {
            body();
        } catch (const std::exception&) {
            // Passes the exception on as a pointer rather than as its what() text, so errorText
            // can rethrow it and choose words by its real type. current_exception refers to this
            // error only inside the handler. Anything not derived from std::exception is not
            // caught and ends the report.
            doc.line("(" + std::string(what)
                + " unavailable: " + c.errorText(std::current_exception()) + ")");
        }
    }

    void birthDetails(TextDocument& doc, const Context& c)
    {
        const app::KundliProfile& p = c.kundli.profile;
        doc.sectionRule("Birth details");
        doc.keyValue("Name", p.name);
        // To the second, with the offset the chart was cast with.
        doc.keyValue("Date & time",
            app::formatBirthMoment(
                p.birthDateTime, c.kundli.birthOffsetMinutes, c.request.use24HourTime));
        doc.keyValue("Place", p.placeLabel);
        doc.keyValue("Coordinates",
            engine::formatDouble(p.latitude) + ", " + engine::formatDouble(p.longitude));
        // Trimmed before the test, so notes made of spaces alone print no row.
        const std::string notes = engine::trimmed(p.notes);
        if (!notes.empty()) doc.keyValue("Notes", notes);
    }

    void lagnaAndLuminaries(TextDocument& doc, const Context& c)
    {
        const engine::VedicChart& chart = c.chart;
        doc.sectionRule("Lagna & luminaries");
        doc.keyValue("Ascendant (Lagna)", engine::signDegreeText(chart.houses.ascendant));
        // A chart without a Moon entry loses both Moon rows, and the rest of the section still
        // prints.
        if (const engine::ChartPlanet* moon = chart.planetEntry(engine::Planet::moon)) {
            doc.keyValue("Moon sign", sign(moon->longitude()));
            doc.keyValue("Moon nakshatra",
                nakshatra(moon->longitude()) + " Pada "
                    + std::to_string(padaOfLongitude(moon->longitude())));
        }
        doc.keyValue(
            "Navamsha (D9) Lagna", c.calculations.vargaLagnaSign(chart, engine::VargaType::d9));
        // Rahu carries its own house in the chart; Ketu's sign comes from the nodes and its house
        // from the Context, so the table of positions below shows the same house.
        doc.keyValue("Rahu", sign(chart.rahu.longitude()) + " · " + house(chart.rahu.house));
        doc.keyValue("Ketu", sign(chart.nodes.ketuLongitude()) + " · " + house(c.ketuHouse));
    }

    void planetPositions(TextDocument& doc, const Context& c)
    {
        const engine::VedicChart& chart = c.chart;
        doc.sectionRule("Planet positions (D1)");
        doc.line("Planet\tSign\tHouse\tDegree\tNakshatra\tPada\tStatus");
        for (const engine::Planet planet : engine::ClassicalPlanets) {
            const engine::ChartPlanet* p = chart.planetEntry(planet);
            // A planet the chart has no entry for is left out of the table instead of getting a
            // blank row.
            if (p == nullptr) continue;
            const double l = p->longitude();
            doc.line(
                joinedCells({ name(planet), sign(l), house(p->house), app::formatDegreesInSign(l),
                    nakshatra(l), "P" + std::to_string(padaOfLongitude(l)), status(*p) }));
        }
        // The nodes are not among the entries the loop reads: Rahu is a field of the chart and
        // Ketu's longitude comes from its nodes. Their rows end at the Pada cell, with no Status.
        const double rahu = chart.rahu.longitude();
        doc.line(joinedCells(
            { "Rahu", sign(rahu), house(chart.rahu.house), app::formatDegreesInSign(rahu),
                nakshatra(rahu), "P" + std::to_string(padaOfLongitude(rahu)) }));
        const double ketu = chart.nodes.ketuLongitude();
        doc.line(
            joinedCells({ "Ketu", sign(ketu), house(c.ketuHouse), app::formatDegreesInSign(ketu),
                nakshatra(ketu), "P" + std::to_string(padaOfLongitude(ketu)) }));
    }

    void avakhadaAndArudha(TextDocument& doc, const Context& c)
    {
        const engine::AvakhadaChakra a = c.calculations.avakhada(c.chart);
        doc.sectionRule("Avakhada Chakra");
        doc.keyValue("Varna", a.varna);
        doc.keyValue("Vashya", a.vashya);
        doc.keyValue("Yoni", a.yoni);
        doc.keyValue("Gana", a.gana);
        doc.keyValue("Nadi", a.nadi);
        doc.keyValue("Paya", a.paya);
        doc.keyValue("Lucky number", std::to_string(a.luckyNumber));
        doc.keyValue("Lucky color", a.colour);
        doc.keyValue("Lucky stone", a.stone);
        doc.keyValue("Deity", a.deity);

        doc.sectionRule("Arudha Padas");
        // The vector is returned by value and the loop keeps that temporary alive to its end, so
        // the references to its padas stay valid.
        for (const engine::ArudhaPada& pada : c.calculations.arudhaPadas(c.chart))
            doc.line(pada.label + ": " + pada.signName + " · Arudha " + house(pada.house));
    }

    void dashas(TextDocument& doc, const Context& c)
    {
        const engine::VedicChart& chart = c.chart;
        const engine::CivilDateTime& birth = c.kundli.profile.birthDateTime;
        // The balance lines follow the line before them without an empty line.
        doc.keyValue("Vimshottari balance at birth",
            c.calculations.balanceText(DashaSystemType::vimshottari, chart));
        // Asked for through now, so the list reaches the present even when the birth lies more
        // than one 120-year Vimshottari cycle back. The same list feeds the table and the running
        // chain, which keeps the two in agreement.
        const auto mahas = c.calculations.vimshottariMahas(chart, birth, c.now);
        doc.dashaTable("Vimshottari Maha Dasha", mahas);

        // The periods are on the birth's wall clock, so "now" is read on the kundli's.
        const auto running = c.calculations.runningChain(c.now, mahas);
        // With no period running, the heading is left out too, so no empty section appears.
        if (!running.empty()) {
            doc.sectionRule("Vimshottari running dasha (now)");
            for (const engine::DashaPeriod& period : running)
                doc.line(dashaLevelWord(period.level) + ": " + period.lord + " · "
                    + formatDateDmy(period.start) + " – " + formatDateDmy(period.end));
        }

        doc.keyValue(
            "Yogini balance at birth", c.calculations.balanceText(DashaSystemType::yogini, chart));
        doc.dashaTable("Yogini Dasha (Maha)", c.engine.yoginiMahas(chart, birth));
        doc.dashaTable("Char Dasha (Maha)", c.engine.charMahas(chart, birth));

        // Asked first, so that the Ashtottari balance and periods are calculated only for a chart
        // the system applies to. Otherwise the section keeps a heading and one line saying why it
        // is empty.
        if (c.engine.ashtottariApplies(chart)) {
            doc.keyValue("Ashtottari balance at birth",
                c.calculations.balanceText(DashaSystemType::ashtottari, chart));
            doc.dashaTable("Ashtottari Dasha (Maha)", c.engine.ashtottariMahas(chart, birth));
        } else {
            doc.sectionRule("Ashtottari Dasha");
            doc.line("Not applicable for this Moon nakshatra.");
        }
        doc.dashaTable("Kalachakra Dasha (Maha)", c.engine.kalachakraMahas(chart, birth));
    }

    void yogasAndDoshas(TextDocument& doc, const Context& c)
    {
        // Leaves out the dash when there is no description, so a bullet never ends in " — ".
        const auto withText = [](const std::string& title, const std::string& text) {
            return text.empty() ? title : title + " — " + text;
        };
        doc.sectionRule("Yogas");
        const auto yogas = c.calculations.yogas(c.chart);
        for (const engine::YogaResult& yoga : yogas)
            doc.bullet(withText(yoga.name, yoga.description));
        if (yogas.empty()) doc.line("None detected");

        doc.sectionRule("Doshas");
        // Doshas come with a present flag, so a list that is not empty may still hold none to
        // print. The flag records whether a bullet was written; for yogas, which have no such
        // test, the list being empty is enough.
        bool any = false;
        for (const engine::DoshaResult& dosha : c.calculations.doshas(c.chart)) {
            if (!dosha.present) continue;
            doc.bullet(withText(dosha.name, dosha.description));
            any = true;
        }
        if (!any) doc.line("None active");
    }

    void strengths(TextDocument& doc, const Context& c)
    {
        const engine::AshtakavargaResult av = c.calculations.ashtakavarga(c.chart);
        doc.sectionRule("Ashtakvarga");
        int savTotal = 0;
        for (const int bindus : av.sav)
            savTotal += bindus;
        doc.keyValue("SAV total bindus", std::to_string(savTotal));
        doc.line("Sign\tSAV");
        // Position s in the SAV counts and in SignNames means the same sign, so the two must keep
        // the same order.
        for (std::size_t s = 0; s < av.sav.size(); ++s)
            doc.line(std::string(engine::SignNames[s]) + '\t' + std::to_string(av.sav[s]));
        doc.line();
        doc.line("Planet BAV by sign (Aries→Pisces):");
        for (const engine::Planet planet : engine::WeekdayPlanets) {
            // find gives a null pointer for a planet without counts. A default BinduCounts then
            // stands in, so the planet still gets its line.
            const engine::BinduCounts* found = av.bav.find(planet);
            const engine::BinduCounts bindus = found ? *found : engine::BinduCounts {};
            std::string values;
            int total = 0;
            for (std::size_t s = 0; s < bindus.size(); ++s) {
                // The separator goes before every value but the first: counts beginning 4, 5, 3
                // start the line as "4, 5, 3".
                if (s > 0) values += ", ";
                values += std::to_string(bindus[s]);
                total += bindus[s];
            }
            doc.line(name(planet) + ": " + values + " (total " + std::to_string(total) + ")");
        }

        doc.sectionRule("Shadbala");
        // A container of its own, not const, because the sort below reorders it in place.
        auto shadbala = c.calculations.shadbala(c.chart).entries;
        // Equal totals keep the calculator's order.
        std::stable_sort(shadbala.begin(), shadbala.end(), engine::compareByShadbalaTotal);
        for (const auto& [planet, entry] : shadbala)
            doc.line(name(planet) + ": " + engine::formatFixed(engine::shadbalaTotal(entry), 2));

        doc.sectionRule("Vimsopaka Bala (Shodashvarga)");
        for (const auto& [planet, score] : c.calculations.vimshopaka(c.chart))
            doc.line(name(planet) + ": " + engine::formatFixed(score.shodashavarga, 2) + " / 20");
    }

    void transits(TextDocument& doc, const Context& c)
    {
        guarded(doc, c, "Transits (today)", "transit calculation", [&] {
            // Takes the request's instant itself, not c.now, which is the same moment already
            // turned into the kundli's wall clock.
            const engine::TransitSnapshot snapshot = c.engine.transits(c.kundli, c.request.now);
            doc.keyValue("Sade Sati", snapshot.sadeSati.phase);
            // The distance from the Moon is printed only while Sade Sati is active; the phase row
            // above is printed either way.
            if (snapshot.sadeSati.isActive)
                doc.keyValue(
                    "Saturn from Moon", std::to_string(snapshot.sadeSati.houseFromMoon) + " signs");
            doc.line("Planet\tSign\tHouse (from Lagna)\tHouse (from Moon)");
            for (const engine::TransitPosition& t : snapshot.transits) {
                doc.line(joinedCells({ engine::transitBodyName(t.planet), t.sign,
                    house(t.houseFromLagna), house(t.houseFromMoon) }));
                // Whichever kind of node the snapshot holds, mean or true, its row is followed by
                // one for Ketu. Other bodies are done at this point.
                if (t.planet != engine::Planet::meanNode && t.planet != engine::Planet::trueNode)
                    continue;
                // Ketu stands opposite Rahu: the seventh sign and house from it.
                const auto seventh = [](int h) { return (h + 5) % 12 + 1; };
                // The snapshot gives the sign as a name, so it is turned back into an index to
                // count from. A name that is not recognised leaves out Ketu's row rather than
                // guessing a sign.
                const std::optional<int> rahuSign = engine::signIndexOf(t.sign);
                if (!rahuSign) continue;
                // Signs count from 0 and houses from 1, hence the two formulas. Rahu in sign 9
                // (Capricorn) puts Ketu in (9 + 6) % 12 = 3 (Cancer); Rahu in house 10 puts it in
                // (10 + 5) % 12 + 1 = 4. A house of 0 from the Moon is passed on as 0, because
                // seventh(0) would give 6, a house that looks real.
                doc.line(joinedCells({ "Ketu", std::string(engine::SignNames[(*rahuSign + 6) % 12]),
                    house(seventh(t.houseFromLagna)),
                    house(t.houseFromMoon == 0 ? 0 : seventh(t.houseFromMoon)) }));
            }
        });
    }

    void kp(TextDocument& doc, const Context& c)
    {
        guarded(doc, c, "KP System", "KP calculation", [&] {
            const engine::KpChart kp
                = c.engine.kp(c.chart.dateTime, c.location, c.kundli.arguments().nodeType);
            // Read from the KP result's own chart, not from c.chart, so this Lagna need not match
            // the one printed near the top of the report.
            doc.keyValue("KP Lagna", engine::signDegreeText(kp.chart.houses.ascendant));
            doc.line("House\tSign\tNakshatra\tSub-lord\tSub-sub-lord");
            for (std::size_t i = 0; i < kp.cusps.size(); ++i) {
                // Cusps are stored from 0 and houses are numbered from 1, so kp.cusps[0] prints as
                // "H1".
                const engine::KpLords& cusp = kp.cusps[i];
                doc.line(joinedCells({ house(static_cast<int>(i) + 1), cusp.sign,
                    cusp.nakshatra + " P" + std::to_string(cusp.pada), cusp.subLord,
                    cusp.subSubLord }));
            }
            doc.line();
            doc.line("Planet sub-lords:");
            for (const engine::KpPlanetLords& p : kp.planets)
                doc.line(std::string(p.name()) + ": " + p.lords.sign + " · " + p.lords.nakshatra
                    + " · Sub " + p.lords.subLord + " · SSL " + p.lords.subSubLord);
        });
    }

    void varshaphal(TextDocument& doc, const Context& c)
    {
        guarded(doc, c, "Varshaphal " + std::to_string(c.year), "varshaphal", [&] {
            // Uses the same c.year as the heading, so the title and the figures cannot name
            // different years.
            const engine::VarshaphalYear v = c.engine.varshaphal(c.location, c.chart, c.year);
            doc.keyValue("Muntha", "House " + std::to_string(v.munthaHouse));
            doc.keyValue("Varshaphal Lagna", sign(v.annualChart.houses.ascendant));
            // The return is a UTC instant: read on the kundli's clock, never the computer's.
            doc.keyValue("Solar return",
                app::formatDateTime(c.kundli.wallClock(v.solarReturn), c.request.use24HourTime));
            // Planets missing from the annual chart are passed over, as in the table of birth
            // positions.
            for (const engine::Planet planet : engine::ClassicalPlanets)
                if (const engine::ChartPlanet* p = v.annualChart.planetEntry(planet))
                    doc.line(name(planet) + ": " + sign(p->longitude()) + " · " + house(p->house));
        });
    }

    void remedies(TextDocument& doc, const Context& c)
    {
        doc.sectionRule("Remedies");
        const auto planets = c.engine.weakPlanetRemedies(c.chart);
        // Absent doshas are dropped before the test for emptiness. Were the full list tested
        // instead, one holding only absent doshas would print a "Dosha remedies:" line with
        // nothing under it.
        std::vector<engine::DoshaRemedy> doshas;
        for (const engine::DoshaRemedy& r : c.engine.doshaRemedies(c.chart))
            if (r.present) doshas.push_back(r);
        if (planets.empty() && doshas.empty()) {
            doc.line("None listed");
            return;
        }
        // Each group is tested again because the return above covers only the case where both are
        // empty; one group may still have nothing to show.
        if (!planets.empty()) {
            doc.line("Planet remedies:");
            for (const engine::PlanetRemedy& r : planets)
                doc.bullet(
                    name(r.planet) + ": " + r.gemstone + " · " + r.mantra + " (" + r.reason + ")");
        }
        if (!doshas.empty()) {
            doc.line("Dosha remedies:");
            for (const engine::DoshaRemedy& r : doshas)
                doc.bullet(r.doshaName + ": " + r.remedy);
        }
    }

    void vargaLagnas(TextDocument& doc, const Context& c)
    {
        doc.sectionRule("Shodashvarga Lagna signs");
        // Rows follow the order of ShodashavargaSet. A failure for one type is not caught here, so
        // it ends the whole report.
        for (const engine::VargaType type : engine::ShodashavargaSet) {
            const engine::VargaInfo& info = engine::vargaInfo(type);
            doc.line(std::string(info.code) + " (" + std::string(info.name)
                + "): " + c.calculations.vargaLagnaSign(c.chart, type));
        }
    }

    void laterReadings(TextDocument& doc, const Context& c)
    {
        const app::KundliProfile& profile = c.kundli.profile;
        // Three separate guards, so that a failure in one reading still lets the next ones print.
        // Numerology gets today's date on the kundli's clock, in line with the "Generated" row.
        guarded(doc, c, "Numerology", "numerology", [&] {
            numerologyCalculationLines(
                doc, c.engine.numerology(profile.birthDateTime.date(), profile.name, c.now.date()));
        });
        guarded(doc, c, "Lal Kitab", "Lal Kitab",
            [&] { lalKitabCalculationLines(doc, c.engine.lalKitab(c.chart, c.request.locale)); });
        guarded(doc, c, "Yearly Forecast " + std::to_string(c.year), "yearly forecast", [&] {
            const engine::YearlyForecast forecast
                = c.engine.yearlyForecast(profile.birthDateTime, c.location, c.chart, c.year,
                    c.request.locale, c.kundli.offsetClock(), c.kundli.arguments());
            // Gives the forecast text the report's own moment, hour style and clock. The footer
            // choice is used here alone: the closing "End of report" line is printed whatever it
            // says.
            const TextFrame frame { c.now, c.request.use24HourTime, c.request.includeFooter,
                c.kundli.clock };
            // The forecast text is built in full before it is appended, so a failure while
            // building it leaves just the heading and the reason, with no half-written forecast.
            doc.append(yearlyForecastText(forecast, c.year, profile.name, frame));
        });
    }

} // namespace

// Prepares the shared values once, then runs the sections in print order. Engine, calculations and
// error wording come from the caller, so the report can be built with replacements for all three.
std::string buildFullCalculations(ReportEngine& engine, const ChartCalculations& calculations,
    const app::CastKundli& kundli, const FullCalculationsRequest& request,
    const ErrorText& errorText)
{
    // Must come before the sections, which call the engine straight away. It stands outside
    // guarded, so a failure here reaches the caller as an exception and not as a line in the
    // report.
    engine.ensureInitialized();
    const engine::VedicChart& chart = kundli.chart;
    // The instant is turned into the kundli's wall clock once, so the "Generated" row, the running
    // dasha and the year all rest on the same local moment.
    const engine::CivilDateTime now = kundli.wallClock(request.now);
    // The values are matched to the members by position, so a change in the order of Context's
    // members must be made here too.
    const Context c { engine, calculations, kundli, chart, request, errorText, kundli.location(),
        now, now.year, cuspHouseOf(chart.houses.cusps, chart.nodes.ketuLongitude()) };

    TextDocument doc;
    doc.line(std::string(ProductHeading) + " — FULL CALCULATIONS");
    doc.keyValue("Generated", app::formatDateTime(now, request.use24HourTime));
    doc.keyValue("Chart system", chartSystemStatement(kundli.preferences).detailRow);
    birthDetails(doc, c);
    lagnaAndLuminaries(doc, c);
    planetPositions(doc, c);
    avakhadaAndArudha(doc, c);
    dashas(doc, c);
    yogasAndDoshas(doc, c);
    strengths(doc, c);
    transits(doc, c);
    kp(doc, c);
    varshaphal(doc, c);
    remedies(doc, c);
    vargaLagnas(doc, c);
    laterReadings(doc, c);
    doc.line();
    doc.line("— End of report —");
    // Hands over the finished text; nothing may be added to doc after this.
    return doc.take();
}

std::string buildFullCalculations(app::JyotishService& service, const app::CastKundli& kundli,
    const FullCalculationsRequest& request)
{
    // Engine and calculations live on this stack frame and are lent to the other overload by
    // reference. That is enough because the text is complete when the call returns; the lambda
    // likewise holds the service by reference and is needed no longer than that.
    FacadeReportEngine engine(service);
    const ChartCalculations calculations;
    return buildFullCalculations(
        engine, calculations, kundli, request, [&service](const std::exception_ptr& error) {
            return app::userMessageForError(error, service);
        });
}

} // namespace velari::reports
