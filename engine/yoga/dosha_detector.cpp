/*
 * Tests a natal chart for ten afflictions and turns each answer into a DoshaResult with English
 * and Hindi text, a severity and the facts behind it. detectDoshas runs the checks in a fixed
 * order and then numbers the results, so a check's position and its DoshaKind must agree. A check
 * reads houses and signs through chart_terms, returns unavailable when it lacks a graha it cannot
 * do without, and otherwise hands its pattern and any weakening to verdict, which derives state,
 * presence and severity. The Mars check from the Lagna shares manglikCancellation with the two
 * public cancellation methods, so they give the same reason.
 */
#include "engine/yoga/dosha_detector.h"

#include "engine/text/hindi_names.h"
#include "engine/yoga/chart_terms.h"

#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    namespace terms = chart_terms;
    using Json = nlohmann::ordered_json;

    // Result for a check that lacks a graha it needs. `state` keeps its default, absent, so a
    // consumer sees the same state as for a pattern that was tested and not found; the description
    // and the empty details object tell the two apart.
    DoshaResult unavailable(std::string name, std::string description, std::string hindi)
    {
        // Fields are filled by position, in the order DoshaResult declares them. `kind` stays at
        // its default until detectDoshas sets it.
        return { std::move(name), false, "none", std::move(description), Json::object(),
            std::move(hindi) };
    }

    // `weakened` names the state of a pattern that is there but not present:
    // cancelled by a rule or mitigated by a strong graha.
    DoshaResult verdict(std::string name, bool pattern, bool weakened, DoshaState weakenedState,
        std::string_view severityWhenPresent, std::string description, std::string hindi,
        Json details)
    {
        // A weakened pattern does not count as present, so a filter on `present` drops it although
        // `state` still records that it was found.
        const bool present = pattern && !weakened;
        // The pattern is tested first, so `weakened` has no effect without one. A weakened pattern
        // with weakenedState mitigated ends as present false, state mitigated, severity "none".
        const DoshaState state = !pattern ? DoshaState::absent
            : weakened                    ? weakenedState
                                          : DoshaState::present;
        // The explicit std::string is needed because a string_view does not convert implicitly to
        // the string field. The closing nullopt leaves the cancellation empty; manglikFromLagna
        // fills it in afterwards.
        return { std::move(name), present, present ? std::string(severityWhenPresent) : "none",
            std::move(description), std::move(details), std::move(hindi), state, std::nullopt };
    }

    // Shorter form for checks that have no weakening rule. With `weakened` fixed to false the
    // state can only be present or absent, so the weakenedState passed here is never chosen.
    DoshaResult verdict(std::string name, bool present, std::string_view severityWhenPresent,
        std::string description, std::string hindi, Json details)
    {
        return verdict(std::move(name), present, false, DoshaState::absent, severityWhenPresent,
            std::move(description), std::move(hindi), std::move(details));
    }

    // The first cancellation of Kuja dosha for Mars in `marsHouse`, in English
    // and in Hindi.
    struct Cancellation {
        std::string en;
        std::string hi;
    };

    // Declared ahead of its body because manglikFromLagna calls it and the body stands further
    // down. The unnamed namespace blocks of one source are the same namespace, so the later
    // definition matches this declaration.
    std::optional<Cancellation> manglikCancellation(const VedicChart& chart, int marsHouse);

    // The separator goes in front of each item after the first: "Sun in 9th house" and "Rahu in
    // 9th house" give "Sun in 9th house, Rahu in 9th house". An empty list gives an empty string.
    std::string joined(const std::vector<std::string>& items)
    {
        std::string text;
        for (const auto& item : items) {
            if (!text.empty()) text += ", ";
            text += item;
        }
        return text;
    }

    // An entry carries a single dignity value, so a caller that means "strong" must list each
    // value it accepts: a planet marked moolaTrikona does not match ownSign.
    bool hasDignity(const ChartPlanet& entry, std::initializer_list<PlanetaryDignity> dignities)
    {
        for (auto d : dignities)
            if (entry.dignity == d) return true;
        return false;
    }

    std::string_view signNameOfLongitude(double longitudeDeg)
    {
        return SignNames[signIndexOfLongitude(longitudeDeg)];
    }

    // Mars's house counted from the Moon's sign, none without either.
    std::optional<int> marsHouseFromMoon(const VedicChart& chart)
    {
        const auto mars = terms::sign(chart, Planet::mars);
        const auto moon = terms::sign(chart, Planet::moon);
        if (!mars || !moon) return std::nullopt;
        // Counting is inclusive, hence the + 1: Mars in the Moon's own sign is house 1. Mars in
        // Aries (0) and the Moon in Capricorn (9) give posMod(-9, 12) = 3, so house 4.
        return posMod(*mars - *moon, 12) + 1;
    }

    // Places Mars by house from the Lagna and, in a Manglik house, looks for a cancellation. The
    // outcome is one of three: present, cancelled with the rule named, or absent. Unlike
    // manglikFromMoon it can report a cancelled state.
    DoshaResult manglikFromLagna(const VedicChart& chart)
    {
        const ChartPlanet* mars = terms::find(chart, Planet::mars);
        if (!mars)
            return unavailable(
                "Manglik (Lagna)", "Mars position unavailable.", "मंगल की स्थिति उपलब्ध नहीं।");
        // This is the house stored in the chart, which may follow cusps, while marsHouseFromMoon
        // counts whole signs.
        const int h = mars->house;
        // The cancellation is sought only in a Manglik house, so a reason here implies that the
        // pattern exists. Without this guard, Mars in house 5 with Jupiter in a kendra would be
        // described as a cancelled dosha.
        const auto reason = isManglikHouse(h) ? manglikCancellation(chart, h) : std::nullopt;
        const bool present = isManglikHouse(h) && !reason;
        std::string description;
        std::string hindi;
        const std::string fromLagna = "लग्न से " + hindiHouseOrdinal(h) + " भाव में मंगल";
        if (present) {
            description
                = "Mars in house " + std::to_string(h) + " from Lagna — marriage delays possible.";
            hindi = fromLagna + " — विवाह में विलंब संभव।";
        } else if (reason) {
            description
                = "Mars in H" + std::to_string(h) + " from Lagna but cancelled: " + reason->en;
            hindi = fromLagna + " है, पर " + reason->hi;
        } else {
            description = "Mars not in Manglik houses from Lagna.";
            hindi = "लग्न से मंगल मांगलिक भावों में नहीं है।";
        }
        // The pattern and its cancellation are passed separately, so a cancelled dosha keeps the
        // state cancelled instead of falling back to absent.
        DoshaResult result = verdict("Manglik (Kuja Dosha) — Lagna", isManglikHouse(h),
            reason.has_value(), DoshaState::cancelled, "moderate", std::move(description),
            std::move(hindi), Json { { "marsHouse", h }, { "reference", "Lagna" } });
        // verdict has no parameter for the cancelling rule, so it is added here, in both
        // languages. The other checks leave this field empty.
        if (reason) result.cancellation = BilingualText { reason->en, reason->hi };
        return result;
    }

    // Applies the same house list to the count from the Moon. No cancellation is looked up, so
    // Mars in its own sign still gives a present result here while manglikFromLagna reports it
    // cancelled.
    DoshaResult manglikFromMoon(const VedicChart& chart)
    {
        const auto n = marsHouseFromMoon(chart);
        if (!n)
            return unavailable(
                "Manglik (Moon)", "Mars or Moon unavailable.", "मंगल या चंद्र उपलब्ध नहीं।");
        const bool present = isManglikHouse(*n);
        return verdict("Manglik (Kuja Dosha) — Moon", present, "moderate",
            present ? "Mars in house " + std::to_string(*n)
                    + " from Moon — check both Lagna and Moon references for match."
                    : "Mars not in Manglik houses from Moon.",
            present
                ? "चंद्र से " + hindiHouseOrdinal(*n) + " भाव में मंगल — मिलान में लग्न और चंद्र दोनों से देखें।"
                : "चंद्र से मंगल मांगलिक भावों में नहीं है।",
            Json { { "marsHouseFromMoon", *n } });
    }

    // Strictly inside the half circle running forward (increasing longitude)
    // from `from` to `to`, the two being 180° apart.
    bool strictlyInsideHalf(double longitude, double from, double to)
    {
        // When the half circle crosses 0°, `from` is the larger number and the test becomes an
        // "or". From 280° to 100°, 350° passes the first comparison and 20° the second, while 150°
        // passes neither. From 100° to 280° the plain range applies and 150° is inside.
        return from < to ? (from < longitude && longitude < to)
                         : (longitude > from || longitude < to);
    }

    // Tests both half circles in one pass over the seven grahas and rules a half out as soon as
    // one graha falls outside it.
    DoshaResult kaalSarp(const VedicChart& chart)
    {
        // Both nodes and each graha are brought into [0, 360) because strictlyInsideHalf compares
        // plain numbers; a Rahu given as -10° has to be read as 350°.
        const double rahu = fposMod(chart.rahu.position.longitude, 360.0);
        const double ketu = terms::ketuLongitude(chart);
        // Both halves count: every graha on the Rahu-to-Ketu side, or every one on
        // the Ketu-to-Rahu side (the form some call Kaal Amrit).
        bool rahuToKetu = true;
        // Both flags start true and can only be cleared. The halves do not overlap, so after the
        // first graha read at most one of them is still true.
        bool ketuToRahu = true;
        for (Planet p : { Planet::sun, Planet::moon, Planet::mars, Planet::mercury, Planet::jupiter,
                 Planet::venus, Planet::saturn }) {
            const ChartPlanet* entry = terms::find(chart, p);
            // A graha the chart lacks is skipped and rules out neither half, so this check judges
            // by those it finds.
            if (!entry) continue;
            const double l = fposMod(entry->longitude(), 360.0);
            // A graha at the exact longitude of a node lies strictly inside neither half, so it
            // clears both flags and the yoga is absent.
            rahuToKetu = rahuToKetu && strictlyInsideHalf(l, rahu, ketu);
            ketuToRahu = ketuToRahu && strictlyInsideHalf(l, ketu, rahu);
        }
        const bool present = rahuToKetu || ketuToRahu;
        const char* half = rahuToKetu ? "Rahu to Ketu" : ketuToRahu ? "Ketu to Rahu" : "none";
        return verdict("Kaal Sarp Yoga", present, "high",
            present ? "All planets hemmed between Rahu and Ketu."
                    : "Not all planets between Rahu-Ketu axis (partial Kaal Sarp if most planets "
                      "hemmed).",
            present ? "सभी ग्रह राहु और केतु के बीच घिरे हैं।"
                    : "सभी ग्रह राहु-केतु अक्ष के एक ओर नहीं हैं (अधिकांश ग्रह घिरे हों तो आंशिक "
                      "काल सर्प)।",
            Json { { "rahuSign", signNameOfLongitude(rahu) },
                { "ketuSign", signNameOfLongitude(ketu) }, { "half", half } });
    }

    // Three independent signs are gathered, and one is enough. No graha is strictly required:
    // without a Sun the two Sun tests fail and Rahu's house alone can still decide, so there is no
    // unavailable result.
    DoshaResult pitra(const VedicChart& chart)
    {
        // The two lists grow together, one entry each per reason, so the English and the Hindi
        // line name the same reasons in the same order. Only the English list goes into the
        // details.
        std::vector<std::string> reasons;
        std::vector<std::string> hindiReasons;
        const int rahuSign = signIndexOfLongitude(chart.rahu.position.longitude);
        if (terms::house(chart, Planet::sun) == 9) {
            reasons.emplace_back("Sun in 9th house");
            hindiReasons.emplace_back("नवम भाव में सूर्य");
        }
        if (chart.rahu.house == 9) {
            reasons.emplace_back("Rahu in 9th house");
            hindiReasons.emplace_back("नवम भाव में राहु");
        }
        // An empty optional never equals a number, so a missing Sun adds no reason here. The test
        // is by sign and separate from the houses: a Sun in the 9th house and in Rahu's sign adds
        // two reasons.
        if (terms::sign(chart, Planet::sun) == rahuSign) {
            reasons.emplace_back("Sun conjunct Rahu");
            hindiReasons.emplace_back("सूर्य-राहु युति");
        }
        const bool present = !reasons.empty();
        return verdict("Pitra Dosha", present, "moderate",
            present ? "Ancestral karmic indications: " + joined(reasons) + "."
                    : "No major Pitra dosha indicators.",
            present ? "पितृ ऋण का संकेत देने वाले योग: " + joined(hindiReasons) + "।"
                    : "पितृ दोष के प्रमुख संकेत नहीं हैं।",
            Json { { "reasons", reasons } });
    }

    // Checks the Sun and the Moon separately against both nodes, so one chart can carry both
    // eclipse types. A luminary the chart lacks counts as not with a node.
    DoshaResult grahan(const VedicChart& chart)
    {
        const int rahuSign = signIndexOfLongitude(chart.rahu.position.longitude);
        // Ketu has no entry of its own to read; its place is derived as the point opposite Rahu.
        // With Rahu in Aries (0), Ketu falls in Libra (6).
        const int ketuSign = signIndexOfLongitude(terms::ketuLongitude(chart));
        // Sharing the sign is enough, however many degrees lie between. Two bodies a degree apart
        // across a sign boundary do not count.
        const auto withNode = [&](Planet p) {
            const auto s = terms::sign(chart, p);
            return s && (*s == rahuSign || *s == ketuSign);
        };
        std::vector<std::string> types;
        std::vector<std::string> hindiTypes;
        if (withNode(Planet::sun)) {
            types.emplace_back("Surya Grahan");
            hindiTypes.emplace_back("सूर्य ग्रहण");
        }
        if (withNode(Planet::moon)) {
            types.emplace_back("Chandra Grahan");
            hindiTypes.emplace_back("चंद्र ग्रहण");
        }
        const bool present = !types.empty();
        return verdict("Grahan Dosha", present, "moderate",
            present ? "Eclipse yoga: " + joined(types) + "."
                    : "No Sun/Moon with nodes in same sign.",
            present ? "राहु या केतु के साथ होने से ग्रहण योग बनता है: " + joined(hindiTypes) + "।"
                    : "सूर्य या चंद्र राहु-केतु के साथ एक राशि में नहीं हैं।",
            Json { { "types", types } });
    }

    // Compares Saturn's natal sign with the Moon's natal sign, so the result describes the time of
    // birth and not a current transit. The Moon is looked up first, so a chart lacking both
    // reports the Moon as unavailable.
    DoshaResult sadeSati(const VedicChart& chart)
    {
        const auto moon = terms::sign(chart, Planet::moon);
        if (!moon)
            return unavailable(
                "Sade Sati", "Moon position unavailable.", "चंद्र की स्थिति उपलब्ध नहीं।");
        const auto saturn = terms::sign(chart, Planet::saturn);
        if (!saturn)
            return unavailable(
                "Sade Sati", "Saturn position unavailable.", "शनि की स्थिति उपलब्ध नहीं।");
        // Signs from the Moon forward to Saturn: 11 is the sign before the Moon's, 0 the same sign
        // and 1 the next. With the Moon in Pisces (11) and Saturn in Aries (0), posMod(-11, 12) =
        // 1, the setting phase.
        const int d = posMod(*saturn - *moon, 12);
        const std::string phase = d == 11 ? "rising"
            : d == 0                      ? "peak"
            : d == 1                      ? "setting"
                                          : "none";
        const bool present = phase != "none";
        // The Hindi phase name is chosen only when the yoga is present, so once 11 and 0 are
        // excluded the last branch can only mean d == 1.
        return verdict("Sade Sati (natal reference)", present, "high",
            present ? "Saturn transiting moon-sign zone (" + phase + " phase at birth epoch)."
                    : "Saturn not in Sade Sati zone at birth epoch.",
            present ? "जन्म के समय शनि चंद्र राशि के क्षेत्र में था ("
                    + std::string(d == 11 ? "उदय"
                            : d == 0      ? "शिखर"
                                          : "अस्त")
                    + " चरण)।"
                    : "जन्म के समय शनि साढ़े साती के क्षेत्र में नहीं था।",
            Json { { "phase", phase }, { "moonSign", SignNames[*moon] } });
    }

    // The pattern is Jupiter in Rahu's sign. A dignified Jupiter does not remove it but turns it
    // into mitigated, which also sets the severity to "none".
    DoshaResult guruChandal(const VedicChart& chart)
    {
        const ChartPlanet* jupiter = terms::find(chart, Planet::jupiter);
        if (!jupiter)
            return unavailable("Guru Chandal Yoga", "Jupiter unavailable.", "गुरु उपलब्ध नहीं।");
        const bool conjunct = signIndexOfLongitude(jupiter->longitude())
            == signIndexOfLongitude(chart.rahu.position.longitude);
        // Strength is weighed only once the conjunction holds, so `cancelled` implies `conjunct`.
        // The texts below rely on this by testing !conjunct first and then `cancelled`.
        const bool cancelled = conjunct
            && hasDignity(*jupiter,
                { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                    PlanetaryDignity::moolaTrikona });
        return verdict("Guru Chandal Yoga", conjunct, cancelled, DoshaState::mitigated, "moderate",
            !conjunct       ? "Jupiter and Rahu not in same sign."
                : cancelled ? "Jupiter with Rahu but Jupiter is strong — yoga mitigated."
                            : "Jupiter conjunct Rahu — wisdom tested; follow dharma carefully.",
            !conjunct ? "गुरु और राहु एक राशि में नहीं हैं।"
                : cancelled ? "गुरु राहु के साथ है, पर बलवान गुरु से योग का प्रभाव कम।"
                            : "गुरु-राहु युति — ज्ञान की परीक्षा; धर्म का पालन सावधानी से करें।",
            Json { { "jupiterSign", signNameOfLongitude(jupiter->longitude()) } });
    }

    // Built like guruChandal with Saturn in Jupiter's place, but an unweakened conjunction is
    // rated "high" instead of "moderate".
    DoshaResult shrapit(const VedicChart& chart)
    {
        const ChartPlanet* saturn = terms::find(chart, Planet::saturn);
        if (!saturn) return unavailable("Shrapit Dosha", "Saturn unavailable.", "शनि उपलब्ध नहीं।");
        const bool conjunct = signIndexOfLongitude(saturn->longitude())
            == signIndexOfLongitude(chart.rahu.position.longitude);
        // Aquarius is Saturn's own sign even though its dignity reads moolatrikona
        // there, so both count as dignified.
        const bool cancelled = conjunct
            && hasDignity(*saturn,
                { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                    PlanetaryDignity::moolaTrikona });
        return verdict("Shrapit Dosha", conjunct, cancelled, DoshaState::mitigated, "high",
            !conjunct ? "Saturn and Rahu not in same sign."
                : cancelled
                ? "Saturn with Rahu but Saturn is dignified — severity reduced."
                : "Saturn conjunct Rahu — ancestral/karmic burdens; patience and ethical "
                  "labour required.",
            !conjunct ? "शनि और राहु एक राशि में नहीं हैं।"
                : cancelled ? "शनि राहु के साथ है, पर शनि स्वराशि या उच्च राशि में है, इसलिए तीव्रता कम है।"
                            : "शनि-राहु युति — पूर्वजों और कर्म का भार; धैर्य और ईमानदार परिश्रम आवश्यक।",
            Json { { "saturnSign", signNameOfLongitude(saturn->longitude()) } });
    }

    // Gandanta nakshatras at the junctions of water and fire signs.
    constexpr std::array<int, 6> GandmoolNakshatras { 0, 8, 9, 17, 18,
        26 }; // Ashwini, Ashlesha, Magha, Jyeshtha, Mula, Revati

    // Looks at the Moon's nakshatra alone. For example, the Moon at 5° is in Ashwini (index 0) and
    // matches the list; at 110° it is in Ashlesha (index 8), also a match, but there it stands in
    // Cancer, its own sign, and an ownSign dignity makes the result mitigated.
    DoshaResult gandmool(const VedicChart& chart)
    {
        const ChartPlanet* moon = terms::find(chart, Planet::moon);
        if (!moon) return unavailable("Gandmool Dosha", "Moon unavailable.", "चंद्र उपलब्ध नहीं।");
        const int index = nakshatraIndexOfLongitude(moon->longitude());
        // An owned string is made because the name is joined into the English text, looked up for
        // its Hindi form and stored in the details.
        const std::string nakshatra(NakshatraNames[index]);
        bool isGandmool = false;
        for (int g : GandmoolNakshatras)
            isGandmool = isGandmool || g == index;
        // Moolatrikona is not accepted here, unlike in guruChandal and shrapit, so a Moon marked
        // with that dignity leaves the dosha present.
        const bool cancelled = isGandmool
            && hasDignity(*moon, { PlanetaryDignity::exalted, PlanetaryDignity::ownSign });
        return verdict("Gandmool Dosha", isGandmool, cancelled, DoshaState::mitigated, "moderate",
            !isGandmool ? "Moon not in Gandmool nakshatra."
                : cancelled
                ? "Moon in " + nakshatra + " but strong — Gandmool mitigated."
                : "Moon in " + nakshatra + " — traditional Gandmool; perform shanti after birth.",
            !isGandmool ? "चंद्र गंडमूल नक्षत्र में नहीं है।"
                : cancelled ? "चंद्र " + std::string(hindiNakshatraName(nakshatra))
                    + " नक्षत्र में, पर बलवान है — गंडमूल का प्रभाव कम।"
                            : "चंद्र " + std::string(hindiNakshatraName(nakshatra))
                    + " नक्षत्र में — पारंपरिक गंडमूल; जन्म के बाद शांति कराएँ।",
            Json { { "nakshatra", nakshatra } });
    }

    // Needs both the Moon and Saturn, and looks for them in one sign; the nodes play no part.
    DoshaResult vish(const VedicChart& chart)
    {
        const ChartPlanet* moon = terms::find(chart, Planet::moon);
        const ChartPlanet* saturn = terms::find(chart, Planet::saturn);
        if (!moon || !saturn)
            return unavailable("Vish Yoga", "Moon or Saturn unavailable.", "चंद्र या शनि उपलब्ध नहीं।");
        const bool conjunct
            = signIndexOfLongitude(moon->longitude()) == signIndexOfLongitude(saturn->longitude());
        // Exaltation of either planet is enough, but own sign is not: Saturn in Aquarius with the
        // Moon stays present, whereas Saturn exalted in Libra with the Moon is mitigated.
        const bool cancelled = conjunct
            && (moon->dignity == PlanetaryDignity::exalted
                || saturn->dignity == PlanetaryDignity::exalted);
        return verdict("Vish Yoga", conjunct, cancelled, DoshaState::mitigated, "moderate",
            !conjunct ? "Moon and Saturn not in same sign."
                : cancelled
                ? "Moon-Saturn conjunction softened by exaltation."
                : "Moon with Saturn — emotional heaviness; structure and Saturn remedies help.",
            !conjunct ? "चंद्र और शनि एक राशि में नहीं हैं।"
                : cancelled
                ? "चंद्र-शनि युति उच्च ग्रह के कारण नरम।"
                : "चंद्र के साथ शनि है — मन पर भारीपन रहता है; अनुशासन और शनि के उपाय सहायक हैं।",
            Json { { "sign", signNameOfLongitude(moon->longitude()) } });
    }

} // namespace

// Defined outside the unnamed namespace because the header exposes it. It serves the count from
// the Lagna and the count from the Moon alike, and a number outside the list, 0 included, gives
// false.
bool isManglikHouse(int house)
{
    return house == 1 || house == 2 || house == 4 || house == 7 || house == 8 || house == 12;
}

namespace {

    // The rules are tried in order and the first that holds supplies the text, so reordering them
    // changes what the user reads. The function does not check that marsHouse is a Manglik house;
    // manglikFromLagna does that before calling, and other callers get a reason even for house 5
    // if a rule applies.
    std::optional<Cancellation> manglikCancellation(const VedicChart& chart, int marsHouse)
    {
        const ChartPlanet* mars = terms::find(chart, Planet::mars);
        if (!mars) return std::nullopt;
        if (hasDignity(*mars,
                { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                    PlanetaryDignity::moolaTrikona }))
            return Cancellation { "Mars in own/exalted sign — dosha cancelled.",
                "मंगल स्वराशि या उच्च राशि में है, इसलिए दोष भंग होता है।" };
        // A missing Jupiter has house 0, which is no kendra, so it cannot cancel the dosha.
        if (const int jupiterHouse = terms::house(chart, Planet::jupiter);
            terms::isKendra(jupiterHouse))
            return Cancellation {
                "Jupiter in Kendra (H" + std::to_string(jupiterHouse) + ") — Mars dosha cancelled.",
                "गुरु केंद्र (" + hindiHouseOrdinal(jupiterHouse) + " भाव) में है, इसलिए मंगल दोष भंग होता है।"
            };
        // Without a Moon there is no count and the rule is passed over. Mars in Taurus (1) with
        // the Moon in Pisces (11) is in house 3 from the Moon, which cancels; with the Moon in
        // Aquarius (10) it is in house 4, which does not.
        if (const auto fromMoon = marsHouseFromMoon(chart); fromMoon && !isManglikHouse(*fromMoon))
            return Cancellation { "Mars not in Manglik houses from Moon — reduced severity.",
                "चंद्र से मंगल मांगलिक भावों में नहीं है, इसलिए दोष की तीव्रता कम है।" };
        // The only rule that uses marsHouse; the others read Mars, Jupiter and the Moon from the
        // chart itself.
        if (marsHouse == 2 && mars->position.isRetrograde)
            return Cancellation { "Retrograde Mars in 2nd — some traditions cancel dosha.",
                "दूसरे भाव में मंगल वक्री है; कुछ परंपराओं में इससे दोष भंग माना जाता है।" };
        return std::nullopt;
    }

} // namespace

// Gives only the English half of the shared rule. The text is moved out of the local result, which
// is not used again.
std::optional<std::string> DoshaDetector::manglikCancellations(
    const VedicChart& chart, int marsHouse) const
{
    if (auto reason = manglikCancellation(chart, marsHouse)) return std::move(reason->en);
    return std::nullopt;
}

// Draws on the same helper as manglikCancellations, so for equal arguments both give a text or
// neither does.
std::optional<BilingualText> DoshaDetector::manglikCancellationTexts(
    const VedicChart& chart, int marsHouse) const
{
    if (auto reason = manglikCancellation(chart, marsHouse))
        return BilingualText { std::move(reason->en), std::move(reason->hi) };
    return std::nullopt;
}

std::vector<DoshaResult> DoshaDetector::detectDoshas(const VedicChart& chart) const
{
    // Each check returns exactly one result, even when a graha is missing, so no entry ever
    // shifts. The elements of a braced list are evaluated from left to right.
    std::vector<DoshaResult> results { manglikFromLagna(chart), manglikFromMoon(chart),
        kaalSarp(chart), pitra(chart), grahan(chart), sadeSati(chart), guruChandal(chart),
        shrapit(chart), gandmool(chart), vish(chart) };
    // The index becomes the kind, so the list above must follow the order of DoshaKind. A new
    // check has to be inserted at the same place in both, or the results after it carry the wrong
    // kind.
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i].kind = static_cast<DoshaKind>(i);
    return results;
}

} // namespace velari::engine
