/*
 * Builds the chat answers on divisional charts, the Yogini dasha, the Jaimini karakas and the
 * Avakhada traits of a birth chart. Each answer computes its engine result afresh from the
 * context's chart, then fills two outputs side by side: text lines, which are joined into sections
 * and composed into the reply, and cards, which are appended in the order they are pushed. No
 * state is kept between answers. Values the engine may not supply are shown as a dash or left out,
 * so a partial result still gives a reply.
 */
#include "assistant/answers/special_system_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/avakhada/avakhada_chakra.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/jaimini/ishta_devta.h"
#include "engine/jaimini/jaimini.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/varga/varga_chart.h"

namespace velari::assistant {

namespace {

    using answer_text::pair;
    using engine::Planet;
    using engine::VargaType;

    // Anything without a case is titled Navamsa, which matches the fallback of vargaOfSlot. A
    // further varga needs an entry in both functions, or it would be computed or titled as D9.
    std::string vargaTitle(VargaType type)
    {
        switch (type) {
        case VargaType::d10:
            return "Dashamsha (D10)";
        case VargaType::d7:
            return "Saptamsha (D7)";
        case VargaType::d12:
            return "Dwadasamsa (D12)";
        default:
            return "Navamsa (D9)";
        }
    }

    // An empty optional equals no string, so a question without a varga slot falls through to D9,
    // as does a slot with any other word.
    VargaType vargaOfSlot(const std::optional<std::string>& slot)
    {
        if (slot == "d10") return VargaType::d10;
        if (slot == "d7") return VargaType::d7;
        if (slot == "d12") return VargaType::d12;
        return VargaType::d9;
    }

    // The line of a house lord in the varga: "• 7th lord Venus: Libra".
    std::string lordLine(const engine::VargaChart& varga, const char* which, int offset)
    {
        // The offset is the house number less one, counted from the varga's own lagna and not the
        // birth chart's. With lagna index 8 and the 7th house, 8 + 6 = 14, and 14 % 12 gives sign
        // index 2.
        const Planet lord = answer_text::signLord((varga.lagnaSignIndex + offset) % 12);
        const std::string name(engine::displayName(lord));
        const auto* placed = varga.placementOf(name);
        return std::string("• ") + which + " lord " + name + ": "
            + (placed != nullptr ? placed->signName : std::string("—"));
    }

    // Starts with a space because it is appended straight after the lord's name.
    std::string periodRange(const engine::DashaPeriod& period)
    {
        return " (" + answer_text::shortDate(period.start) + " → "
            + answer_text::shortDate(period.end) + ")";
    }

} // namespace

// Lists the varga's Lagna, Moon and Sun, adds a house lord for D9 and D10 only, then the planet or
// node the question names. The varga is computed from the birth chart on each call.
ChartAnswer answerDivisional(const GuruChartContext& context, const IntentMatch& match,
    engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const VargaType type = vargaOfSlot(match.slot(slot_name::varga));
    const engine::VargaChart varga = engine::vargaChart(context.chart, type);
    const auto planetWord = match.slot(slot_name::planet);
    // The nodes are no Planet value; the varga has rows of their own.
    const bool node = planetWord == "rahu" || planetWord == "ketu";
    std::optional<Planet> planet;
    if (planetWord && !node) planet = engine::enumFromName<Planet>(*planetWord);

    std::vector<std::string> lines { "• Lagna: " + varga.lagnaSign };
    const auto* moon = varga.placementOf("Moon");
    if (moon != nullptr)
        lines.push_back(
            "• Moon: " + moon->signName + " (house " + std::to_string(moon->house) + ")");
    if (const auto* sun = varga.placementOf("Sun"))
        lines.push_back("• Sun: " + sun->signName + " (house " + std::to_string(sun->house) + ")");
    // Offset 6 is the 7th house and, on the next line, 9 is the 10th. D7 and D12 get no lord line.
    if (type == VargaType::d9) lines.push_back(lordLine(varga, "7th", 6));
    if (type == VargaType::d10) lines.push_back(lordLine(varga, "10th", 9));
    // Records that a body was named, not that it was found: if the varga has no placement for it,
    // its line is missing and the Moon's meaning below is still left out.
    const bool asked = planet.has_value() || node;
    if (planet) {
        // Hides the outer bool of the same name; within this branch asked is the planet itself.
        // The branch runs only when planet holds a value, so the Sun fallback is not reached.
        const Planet asked = planet.value_or(Planet::sun);
        const std::string name(engine::displayName(asked));
        if (const auto* placed = varga.placementOf(name)) {
            lines.push_back("• " + name + ": " + placed->signName + " — "
                + engine::planetInSignText(asked, placed->signName, locale));
        }
    } else if (node) {
        // The dereference is sound because node is true only when planetWord holds one of the two
        // node names.
        const bool ketu = *planetWord == "ketu";
        const std::string name = ketu ? "Ketu" : "Rahu";
        if (const auto* placed = varga.placementOf(name)) {
            lines.push_back("• " + name + ": " + placed->signName + " — "
                + answer_text::nodeInSignText(ketu, placed->signName, locale));
        }
    }
    std::vector<std::string> sections { section("Chart fact", answer_text::join(lines), locale) };
    // The line of a named body already carries its interpretation, so the Moon's is given only for
    // a general question.
    if (!asked && moon != nullptr) {
        sections.push_back(section(
            "Meaning", engine::planetInSignText(Planet::moon, moon->signName, locale), locale));
    }
    ChartAnswer answer;
    answer.text
        = composeReply(chartIntro(context.profile.name, locale), sections, std::nullopt, detail);
    const std::string title = vargaTitle(type);
    answer.cards.push_back(
        GuruFactCard { title, varga.lagnaSign, pair("Lagna sign", "लग्न राशि", locale) });
    // The card gets the birth chart together with the varga type, not the varga computed above.
    answer.cards.push_back(GuruChartCard { title, context.chart, type, "", false, "" });
    return answer;
}

// Gives the Yogini at birth, the period running at now and up to two that follow. The periods are
// worked out from the birth's civil time and compared directly with now, so both must be on the
// same clock.
ChartAnswer answerYoginiDasha(const GuruChartContext& context, engine::InterpretationLocale locale,
    GuruReplyDetail detail, const engine::CivilDateTime& now)
{
    const engine::YoginiDashaCalculator calculator;
    const auto balance = calculator.balanceAtBirth(context.chart);
    // Without a balance the birth Yogini is shown as a dash, in the line and on the card alike.
    const std::string birthYogini = balance ? balance->lord : "—";
    const auto periods
        = calculator.dashaTimeline(context.chart, context.profile.birthDateTime, false, false);
    // These pointers refer to elements of periods, which must stay alive and unchanged until the
    // cards are built.
    const engine::DashaPeriod* running = nullptr;
    std::vector<const engine::DashaPeriod*> upcoming;
    for (const auto& period : periods) {
        // The start is included and the end is not, so at the exact moment of a change only the
        // new period runs. With periods 2020–2021, 2021–2023, 2023–2026 and 2026–2030 and now in
        // mid-2022, the second is running and the last two are upcoming.
        if (period.start <= now && now < period.end) running = &period;
        // Takes the first two later periods in the order of the timeline, without sorting them.
        if (period.start > now && upcoming.size() < 2) upcoming.push_back(&period);
    }

    ChartAnswer answer;
    const std::string birthLabel = pair("Birth yogini", "जन्म योगिनी", locale);
    std::vector<std::string> lines { "• " + birthLabel + ": " + birthYogini };
    answer.cards.push_back(
        GuruFactCard { birthLabel, birthYogini, pair("36-year cycle", "36 वर्ष चक्र", locale) });
    // When now lies outside every period, the running line and card are left out, while later
    // periods are still listed.
    if (running != nullptr) {
        const std::string label = pair("Running", "चल रही", locale);
        lines.push_back("• " + label + ": " + running->lord + periodRange(*running));
        answer.cards.push_back(GuruPeriodCard { label, running->lord,
            answer_text::shortDate(running->start), answer_text::shortDate(running->end), "" });
    }
    for (const auto* period : upcoming) {
        lines.push_back(
            "• " + pair("Next", "अगली", locale) + ": " + period->lord + periodRange(*period));
        answer.cards.push_back(
            GuruPeriodCard { answer_text::cardLabel("Upcoming", "आगामी", locale), period->lord,
                answer_text::shortDate(period->start), answer_text::shortDate(period->end), "" });
    }
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", answer_text::join(lines), locale),
            section("Guidance",
                pair("Yogini dasha highlights shorter karmic themes than Vimshottari — pair with "
                     "your running mahadasha for timing.",
                    "योगिनी दशा विम्शोत्तरी से छोटे कर्म-चक्र दिखाती है — समय के लिए महादशा से जोड़ें।",
                    locale),
                locale) },
        std::nullopt, detail);
    return answer;
}

// Draws on two calculators over the same chart: one for the karakas, Karakamsha and Upapada, the
// other for the Ishta Devta and its explanation.
ChartAnswer answerJaimini(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const engine::JaiminiResult jaimini
        = engine::JaiminiCalculator().calculateJaimini(context.chart);
    const engine::IshtaDevtaResult ishta = engine::IshtaDevtaCalculator().ishtaDevta(context.chart);
    ChartAnswer answer;
    std::vector<std::string> lines;
    // Writes to answer and lines by reference, adding a card and a line together. A role missing
    // from the result adds neither, so the two stay in step.
    const auto karaka = [&](engine::KarakaRole role, const char* cardTitle, const char* lineLabel) {
        const auto it = jaimini.karakas.find(role);
        if (it == jaimini.karakas.end()) return;
        const std::string planet(engine::displayName(it->second));
        // The card's title names the role and its value the planet; its
        // detail says what the role signifies.
        answer.cards.push_back(
            GuruFactCard { cardTitle, planet, std::string(engine::meaning(role)) });
        lines.push_back(std::string("• ") + lineLabel + ": " + planet);
    };
    karaka(engine::KarakaRole::atmakaraka, "Atmakaraka (AK)", "Atmakaraka");
    karaka(engine::KarakaRole::amatyakaraka, "Amatyakaraka (AmK)", "Amatyakaraka");
    const std::string house = std::to_string(jaimini.karakamshaHouse);
    answer.cards.push_back(GuruFactCard { pair("Karakamsha", "करकांश", locale),
        jaimini.karakamshaSign, pair("House " + house, "भाव " + house, locale) });
    const std::string lord(engine::displayName(ishta.lord));
    answer.cards.push_back(GuruFactCard {
        pair("Ishta Devta", "ईष्ट देवता", locale), ishta.deity, lord + " · " + ishta.explanation });
    lines.push_back("• Karakamsha: " + jaimini.karakamshaSign + " (house " + house + ")");
    // The Upapada appears in the text only; it has no card.
    lines.push_back("• Upapada: " + jaimini.upapadaSign + " (house "
        + std::to_string(jaimini.upapadaHouse) + ")");
    lines.push_back("• Ishta Devta: " + ishta.deity + " (" + lord + ")");
    std::vector<std::string> sections { section("Chart fact", answer_text::join(lines), locale) };
    // A concise reply drops this section, but the explanation still reaches the user in the detail
    // of the Ishta Devta card.
    if (detail != GuruReplyDetail::concise)
        sections.push_back(section("Meaning", ishta.explanation, locale));
    answer.text
        = composeReply(chartIntro(context.profile.name, locale), sections, std::nullopt, detail);
    return answer;
}

// Shows the traits twice: on cards, where each metric card puts a second trait beside the first,
// and as one text fact. The paya is found only in the text.
ChartAnswer answerAvakhada(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const engine::AvakhadaChakra a = engine::AvakhadaCalculator().avakhadaChakra(context.chart);
    ChartAnswer answer;
    answer.cards.push_back(GuruMetricCard { pair("Gana", "गण", locale), a.gana, a.deity, true });
    // The nadi has no card of its own; it is carried here beside the yoni.
    answer.cards.push_back(GuruMetricCard { pair("Yoni", "योनि", locale), a.yoni, a.nadi, true });
    answer.cards.push_back(
        GuruMetricCard { pair("Varna", "वर्ण", locale), a.varna, a.vashya, true });
    const std::string pada = std::to_string(a.moonPada);
    answer.cards.push_back(GuruFactCard {
        pair("Moon", "चंद्र", locale), a.moonSign, a.moonNakshatra + " · pada " + pada });
    // Both language versions are built before one is chosen. Only the labels are translated: the
    // trait values are the same strings in each, so a trait added to one version must be added to
    // the other.
    const std::string fact = pair("Gana " + a.gana + " · Yoni " + a.yoni + " · Nadi " + a.nadi
            + "\nVarna " + a.varna + " · Vashya " + a.vashya + " · Paya " + a.paya + "\nMoon "
            + a.moonSign + " · " + a.moonNakshatra + " (pada " + pada + ")",
        "गण " + a.gana + " · योनि " + a.yoni + " · नाड़ी " + a.nadi + "\nवर्ण " + a.varna + " · वश्य "
            + a.vashya + " · पाय " + a.paya + "\nचंद्र " + a.moonSign + " · " + a.moonNakshatra
            + " (पाद " + pada + ")",
        locale);
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", fact, locale),
            section("Guidance",
                pair("Gana, yoni, and nadi are used in match-making — ask about partner "
                     "compatibility next.",
                    "गण, योनि और नाड़ी मिलान में उपयोग होते हैं — साथी मिलान पूछें।", locale),
                locale) },
        std::nullopt, detail);
    return answer;
}

} // namespace velari::assistant
