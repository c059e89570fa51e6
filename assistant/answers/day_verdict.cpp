/*
 * Judges whether a day suits a new beginning and picks a time in it to begin. dayVerdict starts
 * from favourable and lets the tithi, the nakshatra and the karana in turn lower the rating and
 * add a reason in English and Hindi; a later limb cannot raise what an earlier one lowered. The
 * search for a good choghadiya comes last and does not look at the rating, so a day to avoid can
 * still carry a best window.
 */
#include "assistant/answers/day_verdict.h"

#include <array>
#include <string_view>

namespace velari::assistant {

namespace {

    struct NakshatraNature {
        std::string_view nakshatra;
        bool avoided; // sharp (tikshna) or fierce (ugra)
        std::string_view en;
        std::string_view hi;
    };

    // The nakshatras grouped by nature: fixed (dhruva), movable (chara), soft
    // (mridu), light (kshipra), mixed (mishra), sharp (tikshna), fierce (ugra).
    constexpr std::array<NakshatraNature, 27> Natures { {
        { "Ashwini", false, "light (kshipra)", "क्षिप्र" },
        { "Bharani", true, "fierce (ugra)", "उग्र" },
        { "Krittika", false, "mixed (mishra)", "मिश्र" },
        { "Rohini", false, "fixed (dhruva)", "ध्रुव" },
        { "Mrigashira", false, "soft (mridu)", "मृदु" },
        { "Ardra", true, "sharp (tikshna)", "तीक्ष्ण" },
        { "Punarvasu", false, "movable (chara)", "चर" },
        { "Pushya", false, "light (kshipra)", "क्षिप्र" },
        { "Ashlesha", true, "sharp (tikshna)", "तीक्ष्ण" },
        { "Magha", true, "fierce (ugra)", "उग्र" },
        { "Purva Phalguni", true, "fierce (ugra)", "उग्र" },
        { "Uttara Phalguni", false, "fixed (dhruva)", "ध्रुव" },
        { "Hasta", false, "light (kshipra)", "क्षिप्र" },
        { "Chitra", false, "soft (mridu)", "मृदु" },
        { "Swati", false, "movable (chara)", "चर" },
        { "Vishakha", false, "mixed (mishra)", "मिश्र" },
        { "Anuradha", false, "soft (mridu)", "मृदु" },
        { "Jyeshtha", true, "sharp (tikshna)", "तीक्ष्ण" },
        { "Mula", true, "sharp (tikshna)", "तीक्ष्ण" },
        { "Purva Ashadha", true, "fierce (ugra)", "उग्र" },
        { "Uttara Ashadha", false, "fixed (dhruva)", "ध्रुव" },
        { "Shravana", false, "movable (chara)", "चर" },
        { "Dhanishta", false, "movable (chara)", "चर" },
        { "Shatabhisha", false, "movable (chara)", "चर" },
        { "Purva Bhadrapada", true, "fierce (ugra)", "उग्र" },
        { "Uttara Bhadrapada", false, "fixed (dhruva)", "ध्रुव" },
        { "Revati", false, "soft (mridu)", "मृदु" },
    } };

    // Matches the exact spelling used in the table. An unknown name gives null, and the verdict
    // then says nothing about the nakshatra and keeps its rating.
    const NakshatraNature* natureOf(std::string_view nakshatra)
    {
        for (const NakshatraNature& row : Natures)
            if (row.nakshatra == nakshatra) return &row;
        return nullptr;
    }

    bool isGoodChoghadiya(const engine::DayPeriod& period)
    {
        return period.name == "Amrit" || period.name == "Shubh" || period.name == "Labh";
    }

    // Treats both periods as half-open: one that ends at 10:30 does not overlap one that starts at
    // 10:30, so a choghadiya that only touches Rahu Kaal stays usable.
    bool overlaps(const engine::DayPeriod& a, const engine::DayPeriod& b)
    {
        return a.start < b.end && b.start < a.end;
    }

} // namespace

std::string ratingWord(DayRating rating)
{
    switch (rating) {
    case DayRating::favourable:
        return "Favourable";
    case DayRating::withCare:
        return "Favourable with care";
    // Leaves the switch for the final return, so every path out of the function yields a word.
    case DayRating::avoid:
        break;
    }
    return "Not favourable";
}

DayVerdict dayVerdict(
    const engine::Panchang& panchang, const engine::DayTimings& timings, engine::Instant now)
{
    DayVerdict verdict;
    // Compares ratings by their place in the enum, so DayRating must stay declared from best to
    // worst. With avoid already set, a later withCare changes nothing.
    const auto worsen = [&](DayRating rating) {
        if (static_cast<int>(rating) > static_cast<int>(verdict.rating)) verdict.rating = rating;
    };
    const engine::Tithi& tithi = panchang.tithi;
    const std::string number = std::to_string(tithi.number);
    // Tithis are numbered within their paksha, so these three tests cover both halves of the
    // month. Number 15 is the full moon or the new moon, and only isShukla tells them apart: a
    // bright 15 passes without a reason.
    if (tithi.number == 4 || tithi.number == 9 || tithi.number == 14) {
        worsen(DayRating::avoid);
        verdict.reasons.push_back({ "Rikta tithi (" + tithi.name
                + ") — traditionally avoided for "
                  "beginnings.",
            "रिक्ता तिथि (" + tithi.name + ") — शुभ आरंभ के लिए वर्जित।" });
    } else if (tithi.number == 15 && !tithi.isShukla) {
        worsen(DayRating::avoid);
        verdict.reasons.push_back({ "Amavasya — traditionally avoided for beginnings.",
            "अमावस्या — शुभ आरंभ के लिए वर्जित।" });
    }
    if (const NakshatraNature* nature = natureOf(panchang.nakshatra)) {
        const std::string en
            = panchang.nakshatra + " is a " + std::string(nature->en) + " nakshatra";
        const std::string hi = panchang.nakshatra + " " + std::string(nature->hi) + " नक्षत्र है";
        if (nature->avoided) {
            worsen(DayRating::avoid);
            verdict.reasons.push_back(
                { en + " — avoided for auspicious work.", hi + " — शुभ कार्य के लिए वर्जित।" });
        } else {
            verdict.reasons.push_back({ en + " — it supports the work.", hi + " — कार्य के अनुकूल।" });
        }
    }
    const bool vishti = panchang.karana == "Vishti";
    if (vishti) {
        worsen(DayRating::withCare);
        verdict.reasons.push_back({ "Vishti (Bhadra) karana at sunrise — begin only after it ends.",
            "सूर्योदय पर विष्टि (भद्रा) करण — इसके समाप्त होने के बाद ही आरंभ करें।" });
    }
    // Takes the first period that passes, so the list has to be in time order. A period already
    // running still counts: with now at 10:00, one from 9:00 to 10:30 qualifies, and from 10:30 on
    // it does not. If none passes, best stays empty.
    for (const engine::DayPeriod& period : timings.choghadiya) {
        if (!isGoodChoghadiya(period) || period.end <= now) continue;
        if (overlaps(period, timings.rahukaal)) continue;
        // Compares the start, not the end, so a choghadiya during which the karana runs out is
        // skipped as well.
        if (vishti && panchang.karanaEnd && period.start < *panchang.karanaEnd) continue;
        verdict.best = period;
        break;
    }
    return verdict;
}

} // namespace velari::assistant
