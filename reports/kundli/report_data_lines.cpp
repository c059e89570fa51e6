/*
 * Turns the values gathered in the report data into the text lines, table cells and label-value
 * pairs that the report's sections show. The functions keep no state: each reads its arguments and
 * returns fresh Qt strings, so they can be called in any order. Those that take a locale choose
 * the wording through the engine's bilingual helpers; the others write English labels around the
 * engine's text. How much is shown depends on the preset or a flag, on fixed caps on long lists,
 * and on which optional values are present.
 */
#include "reports/kundli/report_data_lines.h"

#include "app/format/formatting.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar.h"
#include "engine/timing/panchang.h"
#include "engine/varga/varga_chart.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_text.h"

namespace velari::reports {

namespace {

    using engine::InterpretationLocale;

    // QString::number ignores the system's locale, so a year stays "1990" and never gains a group
    // separator.
    QString wholeNumber(int n)
    {
        return QString::number(n);
    }

    // Only the years are shown, so a period that starts and ends within 1990 reads "(1990-1990)",
    // and neighbouring periods repeat the year they share.
    QString periodYears(const engine::DashaPeriod& p)
    {
        return qs(engine::dashaLordName(p.lord)) + QStringLiteral(" (") + wholeNumber(p.start.year)
            + u'-' + wholeNumber(p.end.year) + u')';
    }

    // The title brings its own separator. With fewer than three periods all are listed, and with
    // none the title stands alone.
    QString firstThree(const QString& title, const std::vector<engine::DashaPeriod>& mahas)
    {
        QStringList parts;
        for (std::size_t i = 0; i < mahas.size() && i < 3; ++i)
            parts << periodYears(mahas[i]);
        return title + parts.join(QStringLiteral(", "));
    }

    QString clockText(const engine::CivilDateTime& wallClock)
    {
        return qs(formatTimeHm(wallClock));
    }

    // A limb's end on the birth's clock, dated when it is not the birth's day.
    QString endText(const engine::CivilDateTime& end, const engine::CivilDate& birthDay)
    {
        return qs(app::formatDatedClockTime(end, birthDay, true));
    }

} // namespace

QString resolvedText(const engine::BilingualText& text, InterpretationLocale locale)
{
    return qs(text.resolve(locale));
}

// A text that resolves to nothing still takes its line, so line n always belongs to text n.
QStringList resolvedLines(
    const std::vector<engine::BilingualText>& texts, InterpretationLocale locale)
{
    QStringList lines;
    for (const auto& text : texts)
        lines << resolvedText(text, locale);
    return lines;
}

// The lambda writes a whole line for the language it is handed: Hindi for hi, English for any
// other value. The prefix and the mark sit inside it so that each language's line is complete in
// itself.
QString sadeSatiLine(
    const engine::SadeSatiStatus& status, bool markActive, InterpretationLocale locale)
{
    // Both must hold: an inactive status is never marked, whatever the caller asks for.
    const bool mark = markActive && status.isActive;
    return qs(engine::composed(locale, [&](InterpretationLocale l) {
        if (l == InterpretationLocale::hi)
            return "साढ़े साती: " + engine::sadeSatiPhaseText(status.phase, l)
                + (mark ? " (सक्रिय)" : "");
        // The stored phase is the English wording itself, while the Hindi branch has to look its
        // wording up.
        return "Sade Sati: " + status.phase + (mark ? " (active)" : "");
    }));
}

// The order of the cells is fixed: body, sign, house. House 2 becomes "H2 from Lagna" and "लग्न से
// भाव 2".
QStringList transitCells(const ReportTransitRow& row, InterpretationLocale locale)
{
    const std::string house = std::to_string(row.houseFromLagna);
    // The ketu flag decides the first cell before the planet is looked at, so row.planet has no
    // effect on a Ketu row.
    const engine::BilingualText cells[] = {
        row.ketu ? engine::BilingualText { "Ketu", engine::hindiName("Ketu") }
                 : engine::BilingualText { engine::transitBodyName(row.planet),
                     std::string(engine::hindiPlanetName(row.planet)) },
        { row.sign, engine::hindiName(row.sign) },
        { "H" + house + " from Lagna", "लग्न से भाव " + house },
    };
    QStringList out;
    // Bilingual cells are joined here, not by resolvedText, to put the line feed between the
    // halves. An empty Hindi half would still leave that line feed at the end of the cell.
    for (const auto& cell : cells)
        out << (locale == InterpretationLocale::bilingual ? qs(cell.en) + u'\n' + qs(cell.hi)
                                                          : resolvedText(cell, locale));
    return out;
}

// Only the head with planet and house is written per language. The reading and the strength label
// are appended once, exactly as the engine stored them, so a bilingual line has both heads before
// a single reading.
QStringList gocharPhalLines(
    const std::vector<engine::GocharLine>& lines, InterpretationLocale locale)
{
    QStringList out;
    for (const auto& line : lines) {
        const std::string house = std::to_string(line.houseFromLagna);
        const std::string head = engine::composed(locale, [&](InterpretationLocale l) {
            return l == InterpretationLocale::hi
                ? std::string(engine::hindiPlanetName(line.planet)) + " (भाव " + house + "): "
                : engine::transitBodyName(line.planet) + " (H" + house + "): ";
        });
        out << qs(head) + qs(line.text) + QString::fromUtf8(" · ") + qs(line.savLabel);
    }
    return out;
}

// The list holds nine pairs, or up to eleven when the tithi's and the nakshatra's ends are known.
// A missing end drops its pair instead of showing a blank, so find a pair by its label and not by
// its position.
std::vector<LabelValue> birthPanchangPairs(const ReportBirthPanchang& panchang)
{
    const engine::Panchang& p = panchang.limbs;
    std::vector<LabelValue> pairs { { QStringLiteral("Vara"), qs(p.weekday) },
        { QStringLiteral("Hindu month"), qs(p.hinduMonth) }, { QStringLiteral("Ritu"), qs(p.ritu) },
        { QStringLiteral("Tithi"), qs(engine::pakshaTithiLabel(p.tithi)) } };
    if (panchang.tithiEnd)
        pairs.emplace_back(QStringLiteral("Tithi ends"), endText(*panchang.tithiEnd, p.date));
    pairs.emplace_back(QStringLiteral("Paksha"),
        p.tithi.isShukla ? QStringLiteral("Shukla") : QStringLiteral("Krishna"));
    pairs.emplace_back(QStringLiteral("Yoga"), qs(p.yoga));
    pairs.emplace_back(QStringLiteral("Karana"), qs(p.karana));
    pairs.emplace_back(QStringLiteral("Nakshatra"),
        qs(p.nakshatra) + QStringLiteral(" (Pada ") + wholeNumber(p.pada) + u')');
    if (panchang.nakshatraEnd)
        pairs.emplace_back(
            QStringLiteral("Nakshatra ends"), endText(*panchang.nakshatraEnd, p.date));
    pairs.emplace_back(QStringLiteral("Sunrise"), clockText(panchang.sunrise));
    return pairs;
}

// One list grows from preset to preset, and the early returns cut it off. A line added above a
// return therefore also shows in the larger presets, and the line counts change with it.
QStringList numerologyLines(
    const engine::NumerologyReport& report, engine::KundliReportPreset preset)
{
    const auto& n = report.narrative;
    QStringList lines { QStringLiteral("Destiny ") + wholeNumber(report.lifePathNumber)
            + QStringLiteral(" (") + qs(n.lifePathTitle) + u')',
        qs(n.lifePathText) };
    if (preset == engine::KundliReportPreset::summary) return lines;
    // The test is for presence, not for value: a number that is there but zero would print "0",
    // not the dash.
    const auto orDash
        = [](const std::optional<int>& v) { return v ? wholeNumber(*v) : QString::fromUtf8("—"); };
    lines << QStringLiteral("Personality: ") + qs(n.personality);
    lines << QStringLiteral("Chaldean name: ") + orDash(report.chaldeanNumber)
            + QString::fromUtf8(" · Pythagorean: ") + orDash(report.pythagoreanNumber);
    lines << QStringLiteral("Lucky: ") + qs(n.luckyDay) + QString::fromUtf8(" · ")
            + qs(n.luckyGems);
    if (preset != engine::KundliReportPreset::full) return lines;
    const auto& cycle = report.cycle;
    lines << QStringLiteral("Personal year ") + wholeNumber(cycle.personalYear.number)
            + QStringLiteral(" (") + qs(cycle.personalYear.title) + QStringLiteral("): ")
            + qs(cycle.personalYear.text);
    lines << QStringLiteral("Personal month ") + wholeNumber(cycle.personalMonth.number)
            + QStringLiteral(" (") + qs(cycle.personalMonth.title) + QStringLiteral("): ")
            + qs(cycle.personalMonth.text);
    lines << QStringLiteral("Lo Shu: ") + qs(n.planesText);
    return lines;
}

// Placements and debts know only two forms, so a bilingual report gets their English names here.
// Only the year's reading can carry both languages.
QStringList lalKitabLines(const ReportLalKitab& lalKitab, InterpretationLocale locale)
{
    const bool hindi = locale == InterpretationLocale::hi;
    QStringList lines;
    for (const auto& p : lalKitab.analysis.placements)
        lines << (hindi ? qs(engine::hindiName(p.planet)) + QStringLiteral(" भाव ")
                        : qs(p.planet) + QStringLiteral(" H"))
                + wholeNumber(p.house) + QStringLiteral(": ") + qs(p.theme);
    // Inactive debts are in the analysis too and must be skipped, or the report would list debts
    // that do not apply.
    for (const auto& d : lalKitab.analysis.debts)
        if (d.isActive)
            lines << qs(hindi ? engine::hindiName(d.name) : d.name) + QStringLiteral(": ")
                    + qs(d.summary);
    if (const auto& reading = lalKitab.year) {
        // The year number is read only beside a reading. The Hindi prefix is added only to a Hindi
        // summary that exists; otherwise "वर्ष" and the number would make an empty half look
        // filled.
        const std::string y = std::to_string(lalKitab.yearNumber);
        // A reading without its Hindi half keeps the English line.
        lines << qs(engine::bilingual("Year " + y + ": " + reading->summary,
            reading->summaryHi.empty() ? std::string() : "वर्ष " + y + ": " + reading->summaryHi,
            locale));
    }
    return lines;
}

// Lines follow the order of the tables. Systems other than these two add nothing, and a system
// without a table gets no line.
QStringList otherDashaSummaryLines(const std::vector<ReportDashaTable>& tables)
{
    QStringList lines;
    for (const auto& table : tables) {
        if (table.system == engine::DashaSystemType::yogini)
            lines << firstThree(QStringLiteral("Yogini Maha: "), table.mahas);
        else if (table.system == engine::DashaSystemType::char_)
            lines << firstThree(QStringLiteral("Char Maha: "), table.mahas);
    }
    return lines;
}

QString otherDashaTitle(engine::DashaSystemType system)
{
    // Without a default label, compilers can warn when a new system is not handled. Vimshottari
    // leaves the switch for the return below, which also answers for any value outside the list.
    switch (system) {
    case engine::DashaSystemType::yogini:
        return QStringLiteral("Yogini Maha Dasha");
    case engine::DashaSystemType::char_:
        return QStringLiteral("Char Maha Dasha");
    case engine::DashaSystemType::ashtottari:
        return QStringLiteral("Ashtottari Maha Dasha");
    case engine::DashaSystemType::kalachakra:
        return QStringLiteral("Kalachakra Maha Dasha");
    case engine::DashaSystemType::vimshottari:
        break;
    }
    return QStringLiteral("Vimshottari Maha Dasha");
}

// The cap applies to the key events alone; the life areas are all listed. Ten events and twelve
// areas give 1 + 8 + 12 = 21 lines.
QStringList yearlyForecastLines(const engine::YearlyForecast& forecast, bool summary)
{
    QStringList lines { qs(forecast.munthaSummary) };
    if (summary) return lines;
    for (std::size_t i = 0; i < forecast.keyEvents.size() && i < 8; ++i)
        lines << qs(forecast.keyEvents[i]);
    for (const auto& area : forecast.lifeAreas)
        lines << qs(area.title) + QStringLiteral(": ") + qs(area.text);
    return lines;
}

// Titles and lines end up in one flat list with nothing to tell them apart. A summary without
// lines leaves just its title.
QStringList vargaHighlightLines(const std::vector<engine::VargaSummary>& summaries)
{
    QStringList lines;
    for (const auto& s : summaries) {
        lines << qs(s.title);
        for (const auto& line : s.lines)
            lines << qs(line);
    }
    return lines;
}

// The preset is not passed in: whether ishtaDevta holds a value decides between the short and the
// long form.
QStringList jaiminiLines(const ReportJaimini& jaimini)
{
    const auto& result = jaimini.result;
    const auto ak = result.karakas.find(engine::KarakaRole::atmakaraka);
    QStringList lines;
    lines << QStringLiteral("Atmakaraka: ")
            + (ak != result.karakas.end() ? qs(engine::displayName(ak->second))
                                          : QString::fromUtf8("—"));
    lines << QStringLiteral("Karakamsha: ") + qs(result.karakamshaSign) + QStringLiteral(" (H")
            + wholeNumber(result.karakamshaHouse) + u')';
    // A missing reading adds an empty line instead of none, so the short form is three lines long
    // in every case.
    const auto akText = result.roleTexts.find(engine::KarakaRole::atmakaraka);
    lines << (akText != result.roleTexts.end() ? qs(akText->second) : QString());
    if (!jaimini.ishtaDevta) return lines;
    // This walks all the karakas, so the Atmakaraka from the first line appears a second time.
    for (const auto& [role, planet] : result.karakas)
        lines << qs(engine::label(role)) + QStringLiteral(": ") + qs(engine::displayName(planet));
    lines << QStringLiteral("Ishta Devta: ") + qs(jaimini.ishtaDevta->deity)
          << qs(jaimini.ishtaDevta->explanation);
    return lines;
}

QStringList divisionalLagnaLines(
    const std::vector<std::pair<engine::VargaType, std::string>>& lagnas)
{
    QStringList lines;
    for (const auto& [type, sign] : lagnas)
        lines << qs(engine::vargaInfo(type).code) + QStringLiteral(": ") + qs(sign);
    return lines;
}

QStringList arudhaPadaLines(const std::vector<engine::ArudhaPada>& padas)
{
    QStringList lines;
    for (const auto& pada : padas)
        lines << qs(pada.label) + QStringLiteral(": ") + qs(pada.signName)
                + QString::fromUtf8(" · Arudha H") + wholeNumber(pada.house);
    return lines;
}

// Of the planet's scores only the shodashavarga one is shown, with two decimals: 13.456 reads
// "13.46 / 20".
QStringList vimshopakaLines(const ReportStrengths& strengths)
{
    QStringList lines;
    for (const auto& [planet, score] : strengths.vimshopaka)
        lines << qs(engine::displayName(planet)) + QStringLiteral(": ")
                + QString::number(score.shodashavarga, 'f', 2) + QStringLiteral(" / 20");
    return lines;
}

QStringList bavLines(const ReportStrengths& strengths)
{
    QStringList lines;
    // The loop runs over the fixed planet list and not over the stored values, so the lines keep
    // their order and number. A planet without bindus keeps its name and colon with nothing after
    // them.
    for (const auto planet : engine::WeekdayPlanets) {
        QString line = qs(engine::displayName(planet)) + QStringLiteral(": ");
        if (const auto* bindus = strengths.bav.find(planet)) {
            QStringList values;
            for (int b : *bindus)
                values << wholeNumber(b);
            line += values.join(QStringLiteral(", "));
        }
        lines << line;
    }
    return lines;
}

// The total keeps one decimal while Uccha and Saptavargaja are rounded to whole numbers, so a
// Uccha of 41.6 reads "42".
QStringList shadbalaDetailLines(const ReportStrengths& strengths)
{
    QStringList lines;
    for (const auto& [planet, e] : strengths.shadbala)
        lines << qs(engine::displayName(planet)) + QStringLiteral(": ")
                + QString::number(engine::shadbalaTotal(e), 'f', 1)
                + QStringLiteral(" virupas (Uccha ") + QString::number(e.uccha, 'f', 0)
                + QStringLiteral(", Saptavargaja ") + QString::number(e.saptavargaja, 'f', 0)
                + QStringLiteral(", Ishta/Kashta ") + wholeNumber(e.ishta) + u'/'
                + wholeNumber(e.kashta) + u')';
    return lines;
}

QStringList varshaphalDetailLines(const engine::VarshaphalYear& year, const app::ZoneClock& clock)
{
    QStringList lines;
    for (std::size_t i = 0; i < year.sahams.size() && i < 8; ++i)
        lines << qs(year.sahams[i].name) + QStringLiteral(": ") + qs(year.sahams[i].sign);
    for (std::size_t i = 0; i < year.tajikaYogas.size() && i < 6; ++i) {
        const auto& yoga = year.tajikaYogas[i];
        // Without a description the colon is left out too, so the name does not end in a dangling
        // separator.
        lines << qs(yoga.name)
                + (yoga.description.empty() ? QString()
                                            : QStringLiteral(": ") + qs(yoga.description));
    }
    // front() on an empty vector is undefined behaviour, so the check has to come first.
    if (!year.subPeriods.empty()) {
        const auto& first = year.subPeriods.front();
        lines << QStringLiteral("Mudda antar: ") + qs(first.lord) + QStringLiteral(" (")
                + qs(formatDateDmy(clock.wallClock(first.start))) + QString::fromUtf8(" – ")
                + qs(formatDateDmy(clock.wallClock(first.end))) + u')';
    }
    return lines;
}

QStringList gemstoneLines(const std::vector<engine::GemstoneRecommendation>& gems)
{
    QStringList lines;
    for (const auto& g : gems) {
        QString line = qs(g.title) + QStringLiteral(": ") + qs(g.stone) + QStringLiteral(" (")
            + qs(g.planet) + QString::fromUtf8(") — ") + qs(g.reason);
        // The finger alone decides whether the wearing advice appears; metal and day follow it
        // without a check of their own.
        if (!g.finger.empty())
            line += QString::fromUtf8(" · Wear: ") + qs(g.finger) + QStringLiteral(", ")
                + qs(g.metal) + QStringLiteral(", ") + qs(g.day);
        lines << line;
    }
    return lines;
}

// The star marks a primary bead where it stands and does not move it to the front: "★ 5-mukhi
// (Jupiter): ..." may follow unmarked beads.
QStringList rudrakshaLines(const std::vector<engine::RudrakshaRecommendation>& beads)
{
    QStringList lines;
    for (const auto& r : beads)
        lines << (r.isPrimary ? QString::fromUtf8("★ ") : QString()) + wholeNumber(r.mukhi)
                + QStringLiteral("-mukhi (") + qs(r.planet) + QStringLiteral("): ") + qs(r.benefit);
    return lines;
}

} // namespace velari::reports
