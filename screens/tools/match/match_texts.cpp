#include "screens/tools/match/match_texts.h"

#include "app/format/qt_text.h"
#include "engine/common/text_util.h"
#include "engine/yoga/dosha_detector.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velari::screens {

namespace {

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

    // A matched pair shows A's value alone, marked as a match.
    QString matchPair(const std::string& a, const std::string& b, bool match)
    {
        return match ? app::toQString(a) + QStringLiteral(" ✓ match") : pair(a, b);
    }

} // namespace

QString matchPointsText(double points)
{
    // Scores come in halves; a whole value is written without a decimal.
    const double halves = std::round(points * 2.0);
    if (std::fmod(halves, 2.0) == 0.0) return QString::number(static_cast<long long>(halves / 2));
    return QString::number(halves / 2.0, 'f', 1);
}

QString matchVerdictLabel(double totalScore)
{
    if (totalScore >= 28) return QStringLiteral("Excellent Match");
    if (totalScore >= 24) return QStringLiteral("Very Good Match");
    if (totalScore >= 18) return QStringLiteral("Good Match");
    if (totalScore >= 12) return QStringLiteral("Average Match");
    return QStringLiteral("Needs Consideration");
}

QColor matchGaugeColor(double fraction)
{
    if (fraction >= 0.75) return QColor::fromRgb(MatchColor::Green);
    if (fraction >= 0.5) return QColor::fromRgb(MatchColor::DeepOrange);
    if (fraction >= 0.35) return QColor::fromRgb(MatchColor::Orange);
    return QColor::fromRgb(MatchColor::Red);
}

std::optional<QString> kootaDoshaCountText(const std::vector<engine::KootaScore>& kootas)
{
    const auto count = std::count_if(
        kootas.begin(), kootas.end(), [](const engine::KootaScore& k) { return k.isDosha; });
    if (count == 0) return std::nullopt;
    return app::toQString(engine::countedNoun(count, "koota dosha", "koota doshas"));
}

QColor kootaRowColor(const engine::KootaScore& koota)
{
    if (koota.isDosha) return QColor::fromRgb(MatchColor::Red);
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
    if (!p.seventhOccupants.empty())
        rows.push_back({ QStringLiteral("In 7th"), joinedOrDash(p.seventhOccupants) });
    if (p.mahaLord)
        rows.push_back({ QStringLiteral("Maha dasha"),
            app::toQString(*p.mahaLord) + " · "
                + (p.antarLord ? app::toQString(*p.antarLord) : QStringLiteral("—")) });
    return rows;
}

std::vector<MatchRow> seventhHouseRows(const engine::SeventhLordComparison& s)
{
    return {
        { QStringLiteral("7th sign"), pair(s.seventhSignA, s.seventhSignB) },
        { QStringLiteral("7th lord"), pair(s.lordA, s.lordB) },
        { QStringLiteral("Lord placed"),
            QStringLiteral("H") + QString::number(s.lordHouseA) + QStringLiteral(" / H")
                + QString::number(s.lordHouseB) },
        { QStringLiteral("Lord relation"), app::toQString(s.relation) },
        { QStringLiteral("Occupants"),
            joinedOrDash(s.occupantsA) + QStringLiteral(" / ") + joinedOrDash(s.occupantsB) },
    };
}

std::vector<MatchRow> marriageKarakaRows(const engine::KarakaComparison& k)
{
    return {
        { QStringLiteral("Venus lords"), pair(k.venusLordA, k.venusLordB) },
        { QStringLiteral("Venus relation"), app::toQString(k.venusRelation) },
        { QStringLiteral("Jupiter lords"), pair(k.jupiterLordA, k.jupiterLordB) },
        { QStringLiteral("Jupiter relation"), app::toQString(k.jupiterRelation) },
        { QStringLiteral("7th lord relation"), app::toQString(k.seventhLordRelation) },
    };
}

std::vector<MatchRow> saptamshaRows(const engine::SaptamshaComparison& s)
{
    return {
        { QStringLiteral("D7 Jupiter"), matchPair(s.jupiterA, s.jupiterB, s.jupiterMatch) },
        { QStringLiteral("D7 5th house"), matchPair(s.fifthSignA, s.fifthSignB, s.fifthSignMatch) },
        { QStringLiteral("D7 5th lord"), matchPair(s.fifthLordA, s.fifthLordB, s.fifthLordMatch) },
        { QStringLiteral("D7 Lagna"), pair(s.lagnaA, s.lagnaB) },
    };
}

std::vector<MatchRow> navamshaRows(const engine::NavamshaComparison& n)
{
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
    return {
        { nameA + QStringLiteral(" Maha"), app::toQString(d.mahaA) },
        { nameA + QStringLiteral(" Antar"), app::toQString(d.antarA) },
        { nameB + QStringLiteral(" Maha"), app::toQString(d.mahaB) },
        { nameB + QStringLiteral(" Antar"), app::toQString(d.antarB) },
    };
}

std::vector<MarkedLine> manglikCheckLines(const std::vector<engine::ManglikCheck>& checks)
{
    std::vector<MarkedLine> lines;
    for (const auto& c : checks) {
        const QString where = c.present ? QStringLiteral("Mars H") + QString::number(c.marsHouse)
                                        : QStringLiteral("Clear");
        lines.push_back({ c.present,
            app::toQString(c.reference) + ": " + where + " — " + app::toQString(c.text) });
    }
    return lines;
}

std::vector<MarkedLine> doshaFlagLines(const std::vector<engine::PartnerDoshaFlag>& flags)
{
    std::vector<MarkedLine> lines;
    for (const auto& f : flags)
        lines.push_back({ f.present, app::toQString(f.name) + ": " + app::toQString(f.text) });
    return lines;
}

KujaPartner kujaPartnerOf(
    const QString& name, const engine::PartnerProfile& profile, const engine::VedicChart& chart)
{
    const engine::ChartPlanet* mars = chart.planetEntry(engine::Planet::mars);
    const int marsHouse = mars ? mars->house : 0;
    return { name, profile.isManglik, profile.manglikReference, profile.manglikHouse,
        engine::DoshaDetector().manglikCancellations(chart, marsHouse) };
}

QString kujaActiveLine(const KujaPartner& partner)
{
    const QString house = QString::number(partner.manglikHouse);
    if (partner.manglikReference == "Lagna")
        return QStringLiteral("Manglik active from Lagna (Mars H") + house + ")";
    if (partner.manglikReference == "Moon")
        return QStringLiteral("Manglik active from Moon (Mars H") + house + " from Moon)";
    return QStringLiteral("No active Manglik from Lagna");
}

std::vector<ScoreBandLine> scoreBandLines(double totalScore)
{
    std::vector<engine::MatchVerdictBand> bands(
        engine::MatchVerdictBands.begin(), engine::MatchVerdictBands.end());
    std::stable_sort(bands.begin(), bands.end(),
        [](const auto& a, const auto& b) { return a.minScore > b.minScore; });
    std::vector<ScoreBandLine> lines;
    for (const auto& band : bands)
        lines.push_back({ totalScore >= band.minScore,
            QString::fromUtf8(band.name.data(), static_cast<int>(band.name.size())) + " ("
                + matchPointsText(band.minScore) + "+): "
                + QString::fromUtf8(band.text.data(), static_cast<int>(band.text.size())) });
    return lines;
}

} // namespace velari::screens
