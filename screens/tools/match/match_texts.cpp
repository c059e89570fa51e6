/*
 * Turns the match engine's results into the strings, rows, marked lines and colours that the
 * result views show. Nothing is stored between calls: each function reads the engine struct it is
 * given and returns finished text. Sentences with a Hindi form are written in both languages and
 * handed to one helper that picks by locale, while short relation values go through their own
 * helper to stay on one line. For the Kuja section, a partner's reading is gathered first from
 * profile and chart, and the line functions then read only that.
 */
#include "screens/tools/match/match_texts.h"

#include "app/format/qt_text.h"
#include "engine/common/text_util.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/yoga/dosha_detector.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velari::screens {

namespace {

    // The dash keeps an empty side visible where two lists share a row, as in "Sun, Mars / —".
    QString joinedOrDash(const std::vector<std::string>& names)
    {
        if (names.empty()) return QStringLiteral("—");
        QStringList list;
        for (const auto& n : names)
            list << app::toQString(n);
        return list.join(QStringLiteral(", "));
    }

    QString pair(const std::string& a, const std::string& b)
    {
        return app::toQString(a) + QStringLiteral(" / ") + app::toQString(b);
    }

    QString inLocale(const std::string& en, const std::string& hi, engine::InterpretationLocale l)
    {
        return app::toQString(engine::bilingual(en, hi, l));
    }

    // A lords' relation as the row shows it.
    QString relationText(const std::string& relation, engine::InterpretationLocale locale)
    {
        // The engine's relation is already English, so no lookup is needed here.
        if (locale == engine::InterpretationLocale::en) return app::toQString(relation);
        // The lookup compares the engine's exact English wording, letter case included. If that
        // wording changes there, these keys must change with it, or the Hindi is lost.
        const char* hi = relation == "same lord" ? "एक ही स्वामी"
            : relation == "friendly lords"       ? "मित्र स्वामी"
            : relation == "neutral or opposing lords" ? "सम या शत्रु स्वामी"
                                                      : nullptr;
        // A relation without a translation is shown in English in every locale instead of leaving
        // the row blank.
        if (!hi) return app::toQString(relation);
        if (locale == engine::InterpretationLocale::hi) return QString::fromUtf8(hi);
        // Reached for the remaining, bilingual case. It joins both forms with a dot rather than
        // using inLocale, because a row's value has to stay on one line.
        return app::toQString(relation) + QStringLiteral(" · ") + QString::fromUtf8(hi);
    }

    // The band lines are built with +, which cannot join a string_view to a literal, so the text
    // is copied into a std::string first.
    std::string viewString(std::string_view text)
    {
        return std::string(text);
    }

    // A matched pair shows A's value alone, marked as a match.
    QString matchPair(const std::string& a, const std::string& b, bool match)
    {
        // The flag comes from the caller and the two strings are not compared here. When it is
        // set, b is dropped, so it must only be set where both values are the same.
        return match ? app::toQString(a) + QStringLiteral(" ✓ match") : pair(a, b);
    }

} // namespace

QString matchPointsText(double points)
{
    // Scores come in halves; a whole value is written without a decimal.
    const double halves = std::round(points * 2.0);
    // Doubling and rounding leaves a whole number, so the exact comparison with 0.0 is reliable.
    // 24.5 becomes 49, which is odd, and prints "24.5"; 25 becomes 50 and prints "25"; 24.3
    // becomes 48.6, rounds to 49 and also prints "24.5".
    if (std::fmod(halves, 2.0) == 0.0) return QString::number(static_cast<long long>(halves / 2));
    return QString::number(halves / 2.0, 'f', 1);
}

QString matchVerdictLabel(double totalScore)
{
    // The tests run from the highest bound down and the first hit wins, so their order matters:
    // 27.5 misses 28 and reads "Very Good Match". These bounds are written out here, while
    // scoreBandLines takes its own from the engine's table.
    if (totalScore >= 28) return QStringLiteral("Excellent Match");
    if (totalScore >= 24) return QStringLiteral("Very Good Match");
    if (totalScore >= 18) return QStringLiteral("Good Match");
    if (totalScore >= 12) return QStringLiteral("Average Match");
    return QStringLiteral("Needs Consideration");
}

QColor matchGaugeColor(double fraction)
{
    // The lower bounds are inclusive: 27 of 36 is exactly 0.75 and green, 18 of 36 is 0.5 and deep
    // orange.
    if (fraction >= 0.75) return QColor::fromRgb(MatchColor::Green);
    if (fraction >= 0.5) return QColor::fromRgb(MatchColor::DeepOrange);
    if (fraction >= 0.35) return QColor::fromRgb(MatchColor::Orange);
    return QColor::fromRgb(MatchColor::Red);
}

std::optional<QString> kootaDoshaCountText(const std::vector<engine::KootaScore>& kootas)
{
    const auto count = std::count_if(
        kootas.begin(), kootas.end(), [](const engine::KootaScore& k) { return k.isDosha; });
    // No flagged koota gives no text at all rather than "0 koota doshas", so the caller can leave
    // the label out.
    if (count == 0) return std::nullopt;
    return app::toQString(engine::countedNoun(count, "koota dosha", "koota doshas"));
}

QColor kootaRowColor(const engine::KootaScore& koota)
{
    // The flag is tested before the points, so a flagged koota is red whatever it scored. Red is
    // kept for that case: an unflagged koota with no points is still orange.
    if (koota.isDosha) return QColor::fromRgb(MatchColor::Red);
    // With a maximum of 8, green starts at 6 points and deep orange at 4.
    if (koota.points >= 0.75 * koota.maxPoints) return QColor::fromRgb(MatchColor::Green);
    if (koota.points >= 0.5 * koota.maxPoints) return QColor::fromRgb(MatchColor::DeepOrange);
    return QColor::fromRgb(MatchColor::Orange);
}

QString kootaValueText(const engine::KootaScore& koota)
{
    return matchPointsText(koota.points) + QStringLiteral("/") + QString::number(koota.maxPoints);
}

std::vector<MatchRow> partnerProfileRows(const engine::PartnerProfile& p)
{
    // These rows are present for every partner, in this order. A 7th lord's house below 1 means no
    // house is known, so its row shows a dash instead of a number.
    std::vector<MatchRow> rows {
        { QStringLiteral("Lagna"),
            app::toQString(p.lagnaSign) + " (" + app::toQString(p.lagnaLord) + ") · "
                + app::toQString(p.lagnaElement) },
        { QStringLiteral("Moon"),
            app::toQString(p.moonSign) + " (" + app::toQString(p.moonElement) + ") · "
                + app::toQString(p.moonNakshatra) + " P" + QString::number(p.moonPada) },
        { QStringLiteral("Venus"),
            app::toQString(p.venusSign) + " H" + QString::number(p.venusHouse) + " · "
                + app::toQString(p.venusDignity) },
        { QStringLiteral("Jupiter"),
            app::toQString(p.jupiterSign) + " H" + QString::number(p.jupiterHouse) + " · "
                + app::toQString(p.jupiterDignity) },
        { QStringLiteral("Mars"), QStringLiteral("House ") + QString::number(p.marsHouse) },
        { QStringLiteral("7th house"),
            app::toQString(p.seventhSign) + " (" + app::toQString(p.seventhLord) + ")" },
        { QStringLiteral("7th lord in"),
            p.seventhLordHouse < 1
                ? QStringLiteral("—")
                : QStringLiteral("House ") + QString::number(p.seventhLordHouse) },
    };
    // The optional rows are appended last, so leaving one out does not move the fixed rows above.
    if (!p.seventhOccupants.empty())
        rows.push_back({ QStringLiteral("In 7th"), joinedOrDash(p.seventhOccupants) });
    // The Maha lord decides whether the row exists: an Antar lord without it is not shown, while a
    // missing Antar lord becomes a dash.
    if (p.mahaLord)
        rows.push_back({ QStringLiteral("Maha dasha"),
            app::toQString(*p.mahaLord) + " · "
                + (p.antarLord ? app::toQString(*p.antarLord) : QStringLiteral("—")) });
    return rows;
}

std::vector<MatchRow> seventhHouseRows(
    const engine::SeventhLordComparison& s, engine::InterpretationLocale locale)
{
    // Only the relation row follows the locale; signs, lords and occupants appear as the engine
    // spells them. In the paired rows A's value stands before the slash and B's after it.
    return {
        { QStringLiteral("7th sign"), pair(s.seventhSignA, s.seventhSignB) },
        { QStringLiteral("7th lord"), pair(s.lordA, s.lordB) },
        { QStringLiteral("Lord placed"),
            QStringLiteral("H") + QString::number(s.lordHouseA) + QStringLiteral(" / H")
                + QString::number(s.lordHouseB) },
        { QStringLiteral("Lord relation"), relationText(s.relation, locale) },
        { QStringLiteral("Occupants"),
            joinedOrDash(s.occupantsA) + QStringLiteral(" / ") + joinedOrDash(s.occupantsB) },
    };
}

std::vector<MatchRow> marriageKarakaRows(
    const engine::KarakaComparison& k, engine::InterpretationLocale locale)
{
    return {
        { QStringLiteral("Venus lords"), pair(k.venusLordA, k.venusLordB) },
        { QStringLiteral("Venus relation"), relationText(k.venusRelation, locale) },
        { QStringLiteral("Jupiter lords"), pair(k.jupiterLordA, k.jupiterLordB) },
        { QStringLiteral("Jupiter relation"), relationText(k.jupiterRelation, locale) },
        { QStringLiteral("7th lord relation"), relationText(k.seventhLordRelation, locale) },
    };
}

std::vector<MatchRow> saptamshaRows(const engine::SaptamshaComparison& s)
{
    // The first three rows collapse to one value when the engine flags a match. The Lagna row uses
    // the plain pair, so equal signs are written twice, as in "Leo / Leo".
    return {
        { QStringLiteral("D7 Jupiter"), matchPair(s.jupiterA, s.jupiterB, s.jupiterMatch) },
        { QStringLiteral("D7 5th house"), matchPair(s.fifthSignA, s.fifthSignB, s.fifthSignMatch) },
        { QStringLiteral("D7 5th lord"), matchPair(s.fifthLordA, s.fifthLordB, s.fifthLordMatch) },
        { QStringLiteral("D7 Lagna"), pair(s.lagnaA, s.lagnaB) },
    };
}

std::vector<MatchRow> navamshaRows(const engine::NavamshaComparison& n)
{
    // Only the Moon and Lagna rows can show the match mark; the others print both values even when
    // they are equal.
    return {
        { QStringLiteral("D9 Moon"), matchPair(n.moonA, n.moonB, n.moonMatch) },
        { QStringLiteral("D9 Lagna"), matchPair(n.lagnaA, n.lagnaB, n.lagnaMatch) },
        { QStringLiteral("D9 Venus"), pair(n.venusA, n.venusB) },
        { QStringLiteral("D9 Jupiter"), pair(n.jupiterA, n.jupiterB) },
        { QStringLiteral("D9 7th house"), pair(n.seventhSignA, n.seventhSignB) },
        { QStringLiteral("D9 7th lord"), pair(n.seventhLordA, n.seventhLordB) },
    };
}

std::vector<MatchRow> dashaCompatibilityRows(
    const engine::RunningDashaComparison& d, const QString& nameA, const QString& nameB)
{
    // The names go into the labels because each value belongs to one person, unlike the paired
    // rows of the other sections.
    return {
        { nameA + QStringLiteral(" Maha"), app::toQString(d.mahaA) },
        { nameA + QStringLiteral(" Antar"), app::toQString(d.antarA) },
        { nameB + QStringLiteral(" Maha"), app::toQString(d.mahaB) },
        { nameB + QStringLiteral(" Antar"), app::toQString(d.antarB) },
    };
}

std::vector<MarkedLine> manglikCheckLines(
    const std::vector<engine::ManglikCheck>& checks, engine::InterpretationLocale locale)
{
    std::vector<MarkedLine> lines;
    // Clear checks get a line too, so the result has one line per check in the order given, and
    // the flag tells the view which mark to draw.
    for (const auto& c : checks) {
        // The house is read only when the check is present; a clear one says so without a number.
        const std::string where
            = c.present ? "Mars H" + std::to_string(c.marsHouse) : std::string("Clear");
        const std::string whereHi = c.present
            ? "मंगल " + engine::hindiHouseOrdinal(c.marsHouse) + " भाव में"
            : std::string("दोष नहीं");
        // The Hindi sentence is passed empty as a whole when its body is missing. Otherwise the
        // reference and house would form a Hindi line with nothing after the dash.
        lines.push_back({ c.present,
            inLocale(c.reference + ": " + where + " — " + c.text,
                c.textHi.empty() ? std::string()
                                 : c.referenceHi + ": " + whereHi + " — " + c.textHi,
                locale) });
    }
    return lines;
}

std::vector<MarkedLine> doshaFlagLines(
    const std::vector<engine::PartnerDoshaFlag>& flags, engine::InterpretationLocale locale)
{
    std::vector<MarkedLine> lines;
    // As with the Manglik checks, clear flags keep their line, and a missing Hindi body drops the
    // Hindi name with it.
    for (const auto& f : flags)
        lines.push_back({ f.present,
            inLocale(f.name + ": " + f.text,
                f.textHi.empty() ? std::string() : f.nameHi + ": " + f.textHi, locale) });
    return lines;
}

KujaPartner kujaPartnerOf(
    const QString& name, const engine::PartnerProfile& profile, const engine::VedicChart& chart)
{
    // The chart may have no Mars entry, so the pointer is tested before its house is read.
    const engine::ChartPlanet* mars = chart.planetEntry(engine::Planet::mars);
    const int marsHouse = mars ? mars->house : 0;
    // The rule is looked up with Mars's house in the chart, not with manglikHouse. The two can
    // differ when the Moon is the reference: Mars may be 8th from the Moon but stand in the
    // chart's 3rd house, and then 3 is what the lookup gets.
    const auto rule = engine::DoshaDetector().manglikCancellationTexts(chart, marsHouse);
    // Both language texts are taken from the same rule, so the Hindi line cannot describe a
    // different cancellation from the English one.
    return { name, profile.isManglik, profile.manglikReference, profile.manglikHouse,
        rule ? std::optional(rule->en) : std::nullopt,
        rule ? std::optional(rule->hi) : std::nullopt };
}

QString kujaActiveLine(const KujaPartner& partner, engine::InterpretationLocale locale)
{
    const std::string house = std::to_string(partner.manglikHouse);
    const std::string houseHi = engine::hindiHouseOrdinal(partner.manglikHouse);
    // The reference string alone chooses the sentence; isManglik is not consulted. Any value other
    // than exactly "Lagna" or "Moon", the empty one included, falls through to the inactive line,
    // where the house is not used.
    if (partner.manglikReference == "Lagna")
        return inLocale("Manglik active from Lagna (Mars H" + house + ")",
            "लग्न से मांगलिक दोष सक्रिय (मंगल " + houseHi + " भाव में)", locale);
    if (partner.manglikReference == "Moon")
        return inLocale("Manglik active from Moon (Mars H" + house + " from Moon)",
            "चंद्र से मांगलिक दोष सक्रिय (मंगल चंद्र से " + houseHi + " भाव में)", locale);
    return inLocale("No active Manglik from Lagna", "लग्न से मांगलिक दोष सक्रिय नहीं है", locale);
}

std::optional<QString> kujaCancellationLine(
    const KujaPartner& partner, engine::InterpretationLocale locale)
{
    if (!partner.cancellation) return std::nullopt;
    // The Hindi rule may be absent or empty, and the two are treated alike: the prefix is added
    // only when a rule text follows it.
    const std::string hi = partner.cancellationHi && !partner.cancellationHi->empty()
        ? "परिहार: " + *partner.cancellationHi
        : std::string();
    return inLocale("Cancellation: " + *partner.cancellation, hi, locale);
}

QString kujaNoCancellationText(engine::InterpretationLocale locale)
{
    return inLocale(
        "No classical cancellation detected — consider remedies and mutual Manglik check.",
        "कोई शास्त्रीय परिहार नहीं मिला — उपाय करें और यह भी देखें कि दूसरा पक्ष मांगलिक है या "
        "नहीं।",
        locale);
}

// Nothing is checked here, so the caller must have established that both partners are Manglik
// before showing it.
QString mutualManglikText(engine::InterpretationLocale locale)
{
    return inLocale("Mutual Manglik: both charts show Kuja dosha — many traditions treat this as "
                    "self-cancelling for match purposes.",
        "दोनों मांगलिक: दोनों कुंडलियों में कुज दोष है — मिलान में कई परंपराएँ इसे अपने-आप भंग "
        "मानती हैं।",
        locale);
}

std::vector<ScoreBandLine> scoreBandLines(double totalScore, engine::InterpretationLocale locale)
{
    // The engine's table is copied so that it can be sorted here without touching the original.
    std::vector<engine::MatchVerdictBand> bands(
        engine::MatchVerdictBands.begin(), engine::MatchVerdictBands.end());
    // Sorting here gives the highest-first order whatever order the table has; bands with equal
    // minimums keep their table order.
    std::stable_sort(bands.begin(), bands.end(),
        [](const auto& a, const auto& b) { return a.minScore > b.minScore; });
    std::vector<ScoreBandLine> lines;
    for (const auto& band : bands) {
        const std::string minimum = matchPointsText(band.minScore).toStdString();
        // Every band whose minimum the total meets is marked, not just the best one: with bands at
        // 24 and 18, a score of 25 marks both and a score of 20 only the second.
        lines.push_back({ totalScore >= band.minScore,
            inLocale(viewString(band.name) + " (" + minimum + "+): " + viewString(band.text),
                viewString(band.nameHi) + " (" + minimum + "+): " + viewString(band.textHi),
                locale) });
    }
    return lines;
}

} // namespace velari::screens
