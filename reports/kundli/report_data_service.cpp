#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/narrative.h"
#include "engine/interpretation/narrative_report.h"
#include "engine/jaimini/arudha.h"
#include "engine/jaimini/ishta_devta.h"
#include "engine/jaimini/jaimini.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/kp/kp_calculator.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/panchang.h"
#include "engine/varga/varga_chart.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_text.h"

#include <stdexcept>

namespace velari::reports {

namespace {

    QString num(int n)
    {
        return QString::number(n);
    }

    // "Sade Sati: peak (over Moon sign) (active)" and its Hindi; the summary
    // report names the phase alone.
    std::string sadeSatiLine(
        const std::string& phase, bool active, bool markActive, engine::InterpretationLocale locale)
    {
        return engine::composed(locale, [&](engine::InterpretationLocale l) {
            const bool mark = markActive && active;
            if (l == engine::InterpretationLocale::hi)
                return "साढ़े साती: " + engine::sadeSatiPhaseText(phase, l)
                    + (mark ? " (सक्रिय)" : "");
            return "Sade Sati: " + phase + (mark ? " (active)" : "");
        });
    }

    // "Saturn: Pisces | H10 from Lagna", "शनि: मीन | लग्न से भाव 10".
    engine::BilingualText transitPositionPair(const engine::TransitPosition& t)
    {
        const std::string house = std::to_string(t.houseFromLagna);
        return { engine::transitBodyName(t.planet) + ": " + t.sign + " | H" + house + " from Lagna",
            std::string(engine::hindiPlanetName(t.planet)) + ": " + engine::hindiName(t.sign)
                + " | लग्न से भाव " + house };
    }

    class Steps {
    public:
        Steps(std::stop_token stop, const std::function<void(double)>& progress, int count)
            : m_stop(std::move(stop))
            , m_progress(progress)
            , m_count(count)
        {
        }
        void next()
        {
            if (m_stop.stop_requested()) throw std::runtime_error("Cancelled");
            ++m_done;
            if (m_progress) m_progress(static_cast<double>(m_done) / m_count);
        }

    private:
        std::stop_token m_stop;
        const std::function<void(double)>& m_progress;
        int m_count;
        int m_done = 0;
    };

    QString periodYears(const engine::DashaPeriod& p)
    {
        return qs(engine::dashaLordName(p.lord)) + QStringLiteral(" (") + num(p.start.year) + u'-'
            + num(p.end.year) + u')';
    }

    QString firstThree(const QString& title, const std::vector<engine::DashaPeriod>& mahas)
    {
        QStringList parts;
        for (std::size_t i = 0; i < mahas.size() && i < 3; ++i)
            parts << periodYears(mahas[i]);
        return title + parts.join(QStringLiteral(", "));
    }

    QStringList dashaTable(const QString& title, const std::vector<engine::DashaPeriod>& mahas)
    {
        QStringList table { title };
        for (const auto& p : mahas)
            table << qs(engine::dashaLordName(p.lord)) + u'\t' + qs(formatDateDmy(p.start)) + u'\t'
                    + qs(formatDateDmy(p.end));
        return table;
    }

    std::optional<QStringList> noneWhenEmpty(const QStringList& lines)
    {
        if (lines.isEmpty()) return std::nullopt;
        return lines;
    }

} // namespace

namespace {

    // The full report's strength lines and the year's Varshaphal details.
    void fullStrengthLines(KundliReportData& data, const engine::VedicChart& chart)
    {
        const engine::ShadbalaCalculator shadbala;
        const engine::VimshopakaCalculator vimshopaka;
        QStringList vimshopakaLines;
        for (const auto& [planet, score] : vimshopaka.vimshopakaScores(chart))
            vimshopakaLines << qs(engine::displayName(planet)) + QStringLiteral(": ")
                    + QString::number(score.shodashavarga, 'f', 2) + QStringLiteral(" / 20");
        data.vimshopaka = vimshopakaLines;

        const auto ashtakavarga = engine::AshtakavargaCalculator {}.calculateAshtakavarga(chart);
        QStringList bav;
        for (const auto planet : engine::WeekdayPlanets) {
            QString line = qs(engine::displayName(planet)) + QStringLiteral(": ");
            if (const auto* bindus = ashtakavarga.bav.find(planet)) {
                QStringList values;
                for (int b : *bindus)
                    values << num(b);
                line += values.join(QStringLiteral(", "));
            }
            bav << line;
        }
        data.bavByGraha = bav;

        QStringList detail;
        for (const auto& [planet, e] : shadbala.calculateShadbala(chart))
            detail << qs(engine::displayName(planet)) + QStringLiteral(": ")
                    + QString::number(engine::shadbalaTotal(e), 'f', 1)
                    + QStringLiteral(" virupas (Uccha ") + QString::number(e.uccha, 'f', 0)
                    + QStringLiteral(", Saptavargaja ") + QString::number(e.saptavargaja, 'f', 0)
                    + QStringLiteral(", Ishta/Kashta ") + num(e.ishta) + u'/' + num(e.kashta)
                    + u')';
        data.shadbalaDetail = detail;

        if (data.varshaphal) {
            const auto& year = *data.varshaphal;
            QStringList lines;
            for (std::size_t i = 0; i < year.sahams.size() && i < 8; ++i)
                lines << qs(year.sahams[i].name) + QStringLiteral(": ") + qs(year.sahams[i].sign);
            for (std::size_t i = 0; i < year.tajikaYogas.size() && i < 6; ++i) {
                const auto& yoga = year.tajikaYogas[i];
                lines << qs(yoga.name)
                        + (yoga.description.empty() ? QString()
                                                    : QStringLiteral(": ") + qs(yoga.description));
            }
            if (!year.subPeriods.empty()) {
                const auto& first = year.subPeriods.front();
                lines << QStringLiteral("Mudda antar: ") + qs(first.lord) + QStringLiteral(" (")
                        + qs(formatDateDmy(engine::civilUtcOf(first.start)))
                        + QString::fromUtf8(" – ")
                        + qs(formatDateDmy(engine::civilUtcOf(first.end))) + u')';
            }
            data.varshaphalDetail = lines;
        }
    }

} // namespace

engine::CivilDateTime reportNow(const app::CastKundli& kundli, const ReportDataRequest& request)
{
    return kundli.wallClock(request.now);
}

KundliReportData buildReportData(ReportEngine& jyotish, const app::CastKundli& kundli,
    const ReportDataRequest& request, std::stop_token stop,
    const std::function<void(double)>& progress)
{
    using engine::KundliReportPreset;
    const bool summary = request.preset == KundliReportPreset::summary;
    const bool full = request.preset == KundliReportPreset::full;
    Steps steps(std::move(stop), progress, 19);
    KundliReportData data;

    // 1. The engine, the place, the birth moment and the one "now". The birth
    // instant is the chart's own, read at the kundli's birth offset.
    jyotish.ensureInitialized();
    const app::KundliProfile& profile = kundli.profile;
    const engine::VedicChart& chart = kundli.chart;
    const auto arguments = kundli.arguments();
    const auto location = kundli.location();
    const auto birthUtc = chart.dateTime;
    const auto birth = profile.birthDateTime;
    const int offset = kundli.birthOffsetMinutes;
    const auto now = reportNow(kundli, request);
    const int year = now.year;
    steps.next();

    // 2. Transits. "Transits unavailable" stands only for a failed transit
    // call; a failed gochar reading leaves the transit lines as they are.
    const engine::InterpretationLocale locale = request.locale;
    data.locale = locale;
    std::optional<std::string> phase;
    bool sadeSatiActive = false;
    QStringList transits;
    std::vector<engine::BilingualText> transitPairs;
    try {
        const auto snapshot = jyotish.transits(kundli, request.now);
        phase = snapshot.sadeSati.phase;
        sadeSatiActive = snapshot.sadeSati.isActive;
        transits << qs(sadeSatiLine(*phase, sadeSatiActive, !summary, locale));
        if (!summary) {
            for (const auto& t : snapshot.transits) {
                transitPairs.push_back(transitPositionPair(t));
                // A row of the transit table in the report's language; in a
                // bilingual report the English row, a blank line and the
                // Hindi, as the Sade Sati row above it.
                transits << qs(transitPairs.back().resolve(locale));
            }
            try {
                QStringList gochar;
                for (const auto& line : jyotish.gochar(chart, snapshot.transits, locale))
                    gochar << qs(engine::composed(locale,
                                  [&](engine::InterpretationLocale l) {
                                      const std::string house = std::to_string(line.houseFromLagna);
                                      return l == engine::InterpretationLocale::hi
                                          ? std::string(engine::hindiPlanetName(line.planet))
                                              + " (भाव " + house + "): "
                                          : engine::transitBodyName(line.planet) + " (H" + house
                                              + "): ";
                                  }))
                            + qs(line.text) + QString::fromUtf8(" · ") + qs(line.savLabel);
                data.gocharPhal = gochar;
            } catch (const std::exception&) {
                data.gocharPhal.reset();
            }
        }
    } catch (const std::exception&) {
        transits << QStringLiteral("Transits unavailable");
        phase.reset();
        sadeSatiActive = false;
    }
    steps.next();

    // 3. The birth panchang of the birth's civil date, its instants on the
    // birth place's clock (summer time included where the zone kept it).
    try {
        const auto p = jyotish.panchang(birthUtc, location, birth.date(), arguments);
        const auto at = [&kundli](engine::Instant instant) {
            return qs(formatTimeHm(kundli.wallClock(instant)));
        };
        QStringList lines { QStringLiteral("Vara: ") + qs(p.weekday),
            QStringLiteral("Hindu month: ") + qs(p.hinduMonth),
            QStringLiteral("Ritu: ") + qs(p.ritu),
            QStringLiteral("Tithi: ") + qs(engine::pakshaTithiLabel(p.tithi)) };
        // Ends are found to the second and shown to the nearest minute.
        if (p.tithiEnd)
            lines << QStringLiteral("Tithi ends: ") + at(engine::nearestMinute(*p.tithiEnd));
        lines << QStringLiteral("Paksha: ")
                + (p.tithi.isShukla ? QStringLiteral("Shukla") : QStringLiteral("Krishna"));
        lines << QStringLiteral("Yoga: ") + qs(p.yoga) << QStringLiteral("Karana: ") + qs(p.karana);
        lines << QStringLiteral("Nakshatra: ") + qs(p.nakshatra) + QStringLiteral(" (Pada ")
                + num(p.pada) + u')';
        if (p.nakshatraEnd)
            lines << QStringLiteral("Nakshatra ends: ")
                    + at(engine::nearestMinute(*p.nakshatraEnd));
        lines << QStringLiteral("Sunrise: ") + at(p.sunrise);
        data.birthPanchang = lines;
    } catch (const std::exception&) {
        data.birthPanchang.reset();
    }
    steps.next();

    // 4 and 5. The narrator's reading and executive summary.
    const engine::ReportNarrator narrator;
    const std::optional<std::string> hindiPhase = phase
        ? std::optional(engine::sadeSatiPhaseText(*phase, engine::InterpretationLocale::hi))
        : std::nullopt;
    for (const auto& line :
        narrator.chartReading(birth, chart, now, sadeSatiActive, phase, locale, hindiPhase))
        data.highlights << qs(line);
    std::optional<engine::BilingualText> sadeSatiSentence;
    if (phase)
        sadeSatiSentence = engine::BilingualText {
            "Sade Sati: " + *phase + (sadeSatiActive ? " (active)" : "") + ".",
            "साढ़े साती: " + *hindiPhase + (sadeSatiActive ? " (सक्रिय)" : "") + "।",
        };
    std::vector<engine::BilingualText> keyTransits;
    if (!transitPairs.empty()) keyTransits.push_back(transitPairs.front());
    const auto executive
        = narrator.executiveSummary(birth, chart, now, locale, sadeSatiSentence, keyTransits);
    data.summaryText = qs(executive.opening);
    data.currentPeriod = qs(executive.summary);
    for (const auto& line : executive.placementLines)
        data.planetEffects << qs(line);
    for (const auto& area : executive.lifeAreaRows) {
        ReportLifeArea row { qs(area.title), qs(area.text), area.rating, {} };
        for (const auto& fact : area.facts)
            row.indicators << qs(fact);
        data.lifeAreas.push_back(row);
    }
    steps.next();

    // 6. The Navamsha's lagna.
    data.d9LagnaSign = qs(engine::vargaChart(chart, engine::VargaType::d9).lagnaSign);
    steps.next();

    // 7. Numerology. A name without Latin letters has no name numbers: "—".
    {
        const auto report = jyotish.numerology(birth.date(), profile.name, now.date());
        const auto& n = report.narrative;
        data.numerology << QStringLiteral("Destiny ") + num(report.lifePathNumber)
                + QStringLiteral(" (") + qs(n.lifePathTitle)
                + u')' << qs(n.lifePathText);
        if (!summary) {
            const auto orDash
                = [](const std::optional<int>& v) { return v ? num(*v) : QString::fromUtf8("—"); };
            data.numerology << QStringLiteral("Personality: ") + qs(n.personality);
            data.numerology << QStringLiteral("Chaldean name: ") + orDash(report.chaldeanNumber)
                    + QString::fromUtf8(" · Pythagorean: ") + orDash(report.pythagoreanNumber);
            data.numerology << QStringLiteral("Lucky: ") + qs(n.luckyDay) + QString::fromUtf8(" · ")
                    + qs(n.luckyGems);
        }
        if (full) {
            const auto& cycle = report.cycle;
            data.numerology << QStringLiteral("Personal year ") + num(cycle.personalYear.number)
                    + QStringLiteral(" (") + qs(cycle.personalYear.title) + QStringLiteral("): ")
                    + qs(cycle.personalYear.text);
            data.numerology << QStringLiteral("Personal month ") + num(cycle.personalMonth.number)
                    + QStringLiteral(" (") + qs(cycle.personalMonth.title) + QStringLiteral("): ")
                    + qs(cycle.personalMonth.text);
            data.numerology << QStringLiteral("Lo Shu: ") + qs(n.planesText);
        }
    }
    steps.next();

    // 8. Lal Kitab.
    if (!summary) {
        const auto lk = jyotish.lalKitab(chart, locale);
        const bool hindi = locale == engine::InterpretationLocale::hi;
        QStringList lines;
        for (const auto& p : lk.placements)
            lines << (hindi ? qs(engine::hindiName(p.planet)) + QStringLiteral(" भाव ")
                            : qs(p.planet) + QStringLiteral(" H"))
                    + num(p.house) + QStringLiteral(": ") + qs(p.theme);
        for (const auto& d : lk.debts)
            if (d.isActive)
                lines << qs(hindi ? engine::hindiName(d.name) : d.name) + QStringLiteral(": ")
                        + qs(d.summary);
        if (full) {
            try {
                const auto reading = jyotish.lalKitabYear(location, chart, year);
                const std::string y = std::to_string(year);
                // A reading without its Hindi half keeps the English line.
                lines << qs(engine::bilingual("Year " + y + ": " + reading.summary,
                    reading.summaryHi.empty() ? std::string()
                                              : "वर्ष " + y + ": " + reading.summaryHi,
                    locale));
            } catch (const std::exception&) {
                // The year line is left out.
            }
        }
        data.lalKitab = lines;
    }
    steps.next();

    // 9 and 10. The other dasha systems.
    if (!summary) {
        const auto yogini = jyotish.yoginiMahas(chart, birth);
        const auto charMahas = jyotish.charMahas(chart, birth);
        data.otherDashaSummary = QStringList { firstThree(QStringLiteral("Yogini Maha: "), yogini),
            firstThree(QStringLiteral("Char Maha: "), charMahas) };
        if (full) {
            std::vector<QStringList> tables { dashaTable(
                                                  QStringLiteral("Yogini Maha Dasha"), yogini),
                dashaTable(QStringLiteral("Char Maha Dasha"), charMahas) };
            if (jyotish.ashtottariApplies(chart))
                tables.push_back(dashaTable(QStringLiteral("Ashtottari Maha Dasha"),
                    jyotish.ashtottariMahas(chart, birth)));
            tables.push_back(dashaTable(
                QStringLiteral("Kalachakra Maha Dasha"), jyotish.kalachakraMahas(chart, birth)));
            data.otherDashaTables = tables;
        }
    }
    steps.next();

    // 11. The yearly forecast.
    try {
        const auto forecast = jyotish.yearlyForecast(
            birth, location, chart, year, request.locale, offset, arguments);
        QStringList lines { qs(forecast.munthaSummary) };
        if (!summary) {
            for (std::size_t i = 0; i < forecast.keyEvents.size() && i < 8; ++i)
                lines << qs(forecast.keyEvents[i]);
            for (const auto& area : forecast.lifeAreas)
                lines << qs(area.title) + QStringLiteral(": ") + qs(area.text);
        }
        data.yearlyForecast = lines;
    } catch (const std::exception&) {
        data.yearlyForecast.reset();
    }
    steps.next();

    // 12. KP and the year's Varshaphal.
    if (!summary) {
        const auto kp = jyotish.kp(birthUtc, location, arguments.nodeType);
        data.kp = kp.planets;
        data.kpLagnaSign = qs(engine::rashiDegreeWithSanskrit(kp.chart.houses.ascendant));
        data.varshaphal = jyotish.varshaphal(location, chart, year);
    }
    steps.next();

    // 13. The Navamsha and Dashamsha highlights.
    if (!summary) {
        QStringList lines;
        for (const auto& s : engine::vargaSummaries(chart, locale)) {
            lines << qs(s.title);
            for (const auto& line : s.lines)
                lines << qs(line);
        }
        data.vargaHighlights = lines;
    }
    steps.next();

    // 14. Jaimini.
    if (!summary) {
        const auto jaimini = jyotish.jaimini(chart);
        const auto ak = jaimini.karakas.find(engine::KarakaRole::atmakaraka);
        QStringList lines;
        lines << QStringLiteral("Atmakaraka: ")
                + (ak != jaimini.karakas.end() ? qs(engine::displayName(ak->second))
                                               : QString::fromUtf8("—"));
        lines << QStringLiteral("Karakamsha: ") + qs(jaimini.karakamshaSign) + QStringLiteral(" (H")
                + num(jaimini.karakamshaHouse) + u')';
        const auto akText = jaimini.roleTexts.find(engine::KarakaRole::atmakaraka);
        lines << (akText != jaimini.roleTexts.end() ? qs(akText->second) : QString());
        if (full) {
            for (const auto& [role, planet] : jaimini.karakas)
                lines << qs(engine::label(role)) + QStringLiteral(": ")
                        + qs(engine::displayName(planet));
            const auto ishta = engine::ishtaDevta(chart);
            lines << QStringLiteral("Ishta Devta: ") + qs(ishta.deity) << qs(ishta.explanation);
        }
        data.jaimini = lines;
    }
    steps.next();

    // 15. Divisional lagnas and the full report's further lines.
    if (!summary) {
        const auto lagnaOf = [&chart](engine::VargaType type) {
            return qs(engine::vargaInfo(type).code) + QStringLiteral(": ")
                + qs(engine::vargaChart(chart, type).lagnaSign);
        };
        QStringList lagnas;
        if (full) {
            for (const auto type : engine::enumValues<engine::VargaType>())
                lagnas << lagnaOf(type);
            QStringList arudha;
            for (const auto& pada : engine::arudhaPadas(chart))
                arudha << qs(pada.label) + QStringLiteral(": ") + qs(pada.signName)
                        + QString::fromUtf8(" · Arudha H") + num(pada.house);
            data.arudhaPadas = arudha;
            fullStrengthLines(data, chart);
        } else {
            lagnas << lagnaOf(engine::VargaType::d9) << lagnaOf(engine::VargaType::d10)
                   << lagnaOf(engine::VargaType::d7);
        }
        data.divisionalLagnas = lagnas;
    }
    steps.next();

    // 16. Gemstones and rudraksha.
    {
        QStringList gems;
        for (const auto& g : engine::GemstoneAdvisor {}.recommend(chart)) {
            QString line = qs(g.title) + QStringLiteral(": ") + qs(g.stone) + QStringLiteral(" (")
                + qs(g.planet) + QString::fromUtf8(") — ") + qs(g.reason);
            if (!g.finger.empty())
                line += QString::fromUtf8(" · Wear: ") + qs(g.finger) + QStringLiteral(", ")
                    + qs(g.metal) + QStringLiteral(", ") + qs(g.day);
            gems << line;
        }
        data.gemstones = noneWhenEmpty(gems);
        QStringList beads;
        for (const auto& r : engine::RudrakshaAdvisor {}.recommend(chart))
            beads << (r.isPrimary ? QString::fromUtf8("★ ") : QString()) + num(r.mukhi)
                    + QStringLiteral("-mukhi (") + qs(r.planet) + QStringLiteral("): ")
                    + qs(r.benefit);
        data.rudraksha = noneWhenEmpty(beads);
    }
    steps.next();

    // 17. Birth details and the remedies.
    data.birthDetails = birthDetailRows(kundli);
    data.planetRemedies = jyotish.weakPlanetRemedies(chart);
    std::vector<engine::DoshaRemedy> present;
    for (const auto& r : jyotish.doshaRemedies(chart))
        if (r.present) present.push_back(r);
    data.doshaRemedies = present;
    steps.next();

    // 18. Empty lists become none; notes trimmed.
    data.transits = noneWhenEmpty(transits);
    const QString notes = qs(profile.notes).trimmed();
    if (!notes.isEmpty()) data.notes = notes;
    steps.next();

    // 19. The pictures.
    data.assets
        = request.assetsDir.isEmpty() ? loadReportAssets() : loadReportAssets(request.assetsDir);
    data.chartCaption = request.chartCaption;
    steps.next();
    return data;
}

KundliReportData buildReportData(app::JyotishService& service, const app::CastKundli& kundli,
    const ReportDataRequest& request, std::stop_token stop,
    const std::function<void(double)>& progress)
{
    FacadeReportEngine engine(service);
    return buildReportData(engine, kundli, request, std::move(stop), progress);
}

} // namespace velari::reports
