/*
 * Reads one chart into the facts that a match compares: the Manglik checks, the dosha flags, the
 * partner profile and the running dasha lords. Mars's house is counted from the Lagna, the Moon
 * and Venus for the checks, while the Manglik verdict itself comes from the dosha detector, which
 * knows the Lagna and the Moon. The pair texts need both profiles to be filled first, since they
 * take the house and its reference from them. A missing planet leaves a default or an
 * "unavailable" row, except that a profile can't be built without the Moon.
 */
#include "engine/matching/partner_profile.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/math_util.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/matching/chart_comparisons.h"
#include "engine/matching/match_tables.h"
#include "engine/text/hindi_names.h"
#include "engine/yoga/dosha_detector.h"

#include <tuple>

namespace velari::engine {

namespace {

    // Mars's house counted from the sign of another body, 1..12.
    int houseFrom(const ChartPlanet& mars, const ChartPlanet& reference)
    {
        // Houses are counted inclusively from whole signs, so a shared sign gives 1. With Mars in
        // sign 0 and the reference in sign 11 the difference is -11, which posMod turns into 1,
        // and the house is 2. A plain % would leave the value negative.
        return posMod(signIndexOfLongitude(mars.longitude())
                       - signIndexOfLongitude(reference.longitude()),
                   12)
            + 1;
    }

    // The texts of one reference, each in English and in Hindi.
    struct CheckTexts {
        std::string reference, referenceHi;
        // One of these two pairs is used: present when Mars's house is a Manglik one, clear when
        // it is not.
        std::string present, presentHi;
        std::string clear, clearHi;
    };

    ManglikCheck check(const CheckTexts& t, int house)
    {
        // The house is stored in both cases, so a clear check still shows where Mars stands.
        const bool present = isManglikHouse(house);
        return { t.reference, present, house, present ? t.present : t.clear, t.referenceHi,
            present ? t.presentHi : t.clearHi };
    }

    // The first Manglik result that holds, or none.
    const DoshaResult* firstPresentManglik(const std::vector<DoshaResult>& doshas)
    {
        // The pointer refers into the caller's list and is valid only while that list lives. The
        // order of the detector's results decides which one wins when several hold.
        for (const DoshaResult& d : doshas)
            if (contains(d.name, "Manglik") && d.present) return &d;
        return nullptr;
    }

} // namespace

bool isManglik(const DoshaDetector& detector, const VedicChart& chart)
{
    // The detector's list is a temporary that ends with this statement, so the pointer may only be
    // compared here, not kept.
    return firstPresentManglik(detector.detectDoshas(chart)) != nullptr;
}

std::vector<ManglikCheck> manglikChecks(const VedicChart& chart)
{
    const ChartPlanet* mars = chart.planetEntry(Planet::mars);
    // Without Mars there is nothing to count, so the list is empty; with Mars it has three rows,
    // even when the Moon or Venus is missing.
    if (!mars) return {};
    std::vector<ManglikCheck> checks;
    const std::string lagnaHouse = std::to_string(mars->house);
    // The Lagna check uses the house stored in the chart, while the other two count signs from the
    // longitudes.
    checks.push_back(
        check({ "From Lagna", "लग्न से",
                  "Mars in house " + lagnaHouse + " — classical Manglik from ascendant",
                  "शास्त्रीय मत से मांगलिक दोष", "Mars not in Manglik houses from Lagna",
                  "मंगल मांगलिक भावों में नहीं है" },
            mars->house));

    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        const int house = houseFrom(*mars, *moon);
        checks.push_back(check({ "From Moon", "चंद्र से",
                                   "Mars in house " + std::to_string(house) + " from Chandra lagna",
                                   "चंद्र लग्न से मांगलिक दोष", "Clear from Moon chart reference",
                                   "चंद्र कुंडली से मंगल मांगलिक भावों में नहीं है" },
            house));
    } else {
        // The row is built directly, because check() would need a house to judge; 0 marks that
        // there is none.
        checks.push_back(
            { "From Moon", false, 0, "Moon unavailable", "चंद्र से", "चंद्र की स्थिति उपलब्ध नहीं है" });
    }

    if (const ChartPlanet* venus = chart.planetEntry(Planet::venus)) {
        const int house = houseFrom(*mars, *venus);
        checks.push_back(check(
            { "From Venus", "शुक्र से",
                "Mars in house " + std::to_string(house) + " from Venus lagna — spouse karaka view",
                "शुक्र लग्न से, जो जीवनसाथी का कारक है, मांगलिक दोष", "Clear from Venus reference",
                "शुक्र से मंगल मांगलिक भावों में नहीं है" },
            house));
    } else {
        checks.push_back(
            { "From Venus", false, 0, "Venus unavailable", "शुक्र से", "शुक्र की स्थिति उपलब्ध नहीं है" });
    }
    return checks;
}

std::string manglikPairText(
    bool manglikA, bool manglikB, const PartnerProfile& a, const PartnerProfile& b)
{
    if (!manglikA && !manglikB)
        return "Neither chart is Manglik from Lagna — no Kuja dosha concern in basic check.";
    if (manglikA && manglikB)
        return "Both are Manglik (Mars in houses 1/2/4/7/8/12) — often mutually canceling per "
               "tradition.";
    // Both equal cases have returned, so exactly one flag is set here and picks the profile to
    // describe. A profile with house 4 and reference "Moon" reads "Mars in house 4 from Moon".
    const PartnerProfile& p = manglikA ? a : b;
    // A chart can be Manglik from the Moon alone; its Lagna house would then
    // point at a house that is no Manglik house at all.
    const std::string where = p.manglikReference.empty()
        ? std::to_string(p.marsHouse)
        : std::to_string(p.manglikHouse) + " from " + p.manglikReference;
    return "One partner is Manglik — Mars in house " + where
        + ". Review exceptions (same sign Mars, mutual Manglik, age gap).";
}

std::string manglikPairTextHi(
    bool manglikA, bool manglikB, const PartnerProfile& a, const PartnerProfile& b)
{
    if (!manglikA && !manglikB)
        return "लग्न से कोई भी कुंडली मांगलिक नहीं — मूल जाँच में कुज दोष की चिंता नहीं।";
    if (manglikA && manglikB)
        return "दोनों मांगलिक हैं (मंगल पहले, दूसरे, चौथे, सातवें, आठवें या बारहवें भाव में) — "
               "परंपरा में प्रायः यह दोष परस्पर कट जाता है।";
    const PartnerProfile& p = manglikA ? a : b;
    // The plain Lagna house is used only when the profile names no reference, as in the English
    // text.
    const std::string where = p.manglikReference.empty()
        ? hindiHouseOrdinal(p.marsHouse) + " भाव में"
        : hindiName(p.manglikReference) + " से " + hindiHouseOrdinal(p.manglikHouse) + " भाव में";
    return "एक पक्ष मांगलिक है — मंगल " + where
        + " है। परिहार देखें (दोनों का मंगल एक ही राशि में, दोनों मांगलिक, आयु का अंतर)।";
}

std::vector<PartnerDoshaFlag> partnerDoshaFlags(
    const DoshaDetector& detector, const VedicChart& chart)
{
    std::vector<PartnerDoshaFlag> flags;
    // Doshas that are absent are kept too, with present false, so the flags list what was checked
    // and not only what was found.
    for (const DoshaResult& d : detector.detectDoshas(chart))
        if (contains(d.name, "Manglik") || contains(d.name, "Kaal Sarp")
            || contains(d.name, "Pitra") || contains(d.name, "Grahan"))
            flags.push_back(
                { d.name, d.present, d.description, hindiName(d.name), d.descriptionHi });
    return flags;
}

PartnerProfile partnerProfile(const DoshaDetector& detector, const VedicChart& chart,
    bool isManglik, const CivilDateTime& birth, Instant now,
    const VimshottariDashaCalculator& calculator)
{
    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    // The Moon is required because its sign, nakshatra, pada and element have no "missing" value;
    // the other planets fall back to the defaults of the profile.
    if (!moon) throw CalculationException("The chart has no Moon to read its match profile from");
    const int lagna = chart.ascendantSignIndex();
    const int moonSign = signIndexOfLongitude(moon->longitude());

    PartnerProfile p;
    p.lagnaSign = str(SignNames[lagna]);
    p.lagnaLord = signLordName(lagna);
    p.lagnaElement = str(MatchSignTable[lagna].element);
    p.moonSign = str(SignNames[moonSign]);
    p.moonNakshatra = str(NakshatraNames[nakshatraIndexOfLongitude(moon->longitude())]);
    p.moonPada = padaOfLongitude(moon->longitude());
    p.moonElement = str(MatchSignTable[moonSign].element);
    const ChartPlanet* mars = chart.planetEntry(Planet::mars);
    p.marsHouse = mars ? mars->house : 0;
    if (const ChartPlanet* venus = chart.planetEntry(Planet::venus)) {
        p.venusSign = signOfPlanet(chart, Planet::venus);
        p.venusHouse = venus->house;
        p.venusDignity = str(label(venus->dignity));
    }
    if (const ChartPlanet* jupiter = chart.planetEntry(Planet::jupiter)) {
        p.jupiterSign = signOfPlanet(chart, Planet::jupiter);
        p.jupiterHouse = jupiter->house;
        p.jupiterDignity = str(label(jupiter->dignity));
    }
    // The seventh sign is six signs on from the Lagna: from sign 9 the sum is 15, which wraps to
    // 3. The next line can pass the sum as it is, since signLordName wraps it itself.
    p.seventhSign = str(SignNames[posMod(lagna + 6, 12)]);
    p.seventhLord = signLordName(lagna + 6);
    p.seventhLordHouse = houseOfLord(chart, p.seventhLord);
    p.seventhOccupants = seventhHouseOccupants(chart);
    // The flag is taken from the caller, while the text and reference below come from a new
    // detector run. Passing the result of isManglik for the same detector and chart keeps them in
    // agreement.
    p.isManglik = isManglik;

    // The first Manglik result supplies the text at first, whether it holds or not; a result that
    // holds then replaces it. A clear chart thus keeps a text, but no reference and house 0.
    const std::vector<DoshaResult> doshas = detector.detectDoshas(chart);
    for (const DoshaResult& d : doshas)
        if (contains(d.name, "Manglik")) {
            p.manglikText = d.description;
            break;
        }
    if (const DoshaResult* holding = firstPresentManglik(doshas)) {
        p.manglikText = holding->description;
        // The reference is read from the result's name, and a name without "Lagna" is taken as the
        // Moon's. marsHouse must already be set, as the Lagna case copies it.
        const bool fromLagna = contains(holding->name, "Lagna");
        p.manglikReference = fromLagna ? "Lagna" : "Moon";
        p.manglikHouse = fromLagna ? p.marsHouse : (mars ? houseFrom(*mars, *moon) : 0);
    }
    std::tie(p.mahaLord, p.antarLord) = runningDashaLords(chart, birth, now, calculator);
    return p;
}

std::pair<std::optional<std::string>, std::optional<std::string>> runningDashaLords(
    const VedicChart& chart, const CivilDateTime& birth, Instant now,
    const VimshottariDashaCalculator& calculator)
{
    // `now` is moved to the chart's wall clock, because the periods are compared in the same civil
    // time as the birth. A chart without an offset is read at UTC.
    const CivilDateTime today = civilAtOffset(now, chart.utcOffsetMinutes.value_or(0));
    std::optional<std::string> maha;
    std::optional<std::string> antar;
    for (const DashaPeriod& period : calculator.dashaTimeline(chart, birth, today)) {
        if (!dashaPeriodContains(period, today)) continue;
        // The first period of each level that holds today is kept, and later matches do not
        // overwrite it. Levels other than maha and antar are passed over.
        if (period.level == DashaLevel::maha && !maha) maha = period.lord;
        if (period.level == DashaLevel::antar && !antar) antar = period.lord;
    }
    return { maha, antar };
}

std::optional<RunningDashaComparison> runningDashaComparison(const VedicChart& a,
    const VedicChart& b, const CivilDateTime& birthA, const CivilDateTime& birthB, Instant now,
    const VimshottariDashaCalculator& calculator)
{
    const auto [mahaA, antarA] = runningDashaLords(a, birthA, now, calculator);
    const auto [mahaB, antarB] = runningDashaLords(b, birthB, now, calculator);
    // A missing maha lord ends the comparison, whereas a missing antar lord only shows as a dash.
    if (!mahaA || !mahaB) return std::nullopt;
    RunningDashaComparison c;
    c.mahaA = *mahaA;
    c.mahaB = *mahaB;
    c.antarA = antarA.value_or("—");
    c.antarB = antarB.value_or("—");
    c.summary = "Current Maha: " + c.mahaA + " (A) · " + c.mahaB + " (B).";
    c.summary += " Antar: " + c.antarA + " / " + c.antarB + ".";
    const auto marriagePlanet = [](const std::string& lord) {
        return lord == "Venus" || lord == "Jupiter" || lord == "Moon";
    };
    // Only the maha lords count for this remark, and one partner's is enough. The two remarks are
    // independent: if both lords are Venus, the summary gets this sentence and the one on the
    // shared dasha.
    if (marriagePlanet(c.mahaA) || marriagePlanet(c.mahaB))
        c.summary += " A marriage-related planet rules a Maha dasha — favorable for relationship "
                     "timing.";
    if (c.mahaA == c.mahaB)
        c.summary += " Both partners share " + c.mahaA + " Maha dasha — parallel life themes.";
    return c;
}

} // namespace velari::engine
