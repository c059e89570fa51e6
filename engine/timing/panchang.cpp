/*
 * Works out the limbs of one moment (tithi, nakshatra, yoga, karana and weekday) from the sidereal
 * longitudes of the Sun and the Moon, with the lunar month, the season and the instants at which
 * four of the limbs end. Index functions cut an angle into equal parts, and name functions look
 * the part up in the constant tables. Both calculator entry points check their dates, open one
 * EphemerisScan and pass it to compose, which reads the two positions and then runs the end
 * searches on that same scan. findNextChange stands apart: it probes and bisects whatever integer
 * function of time it is given.
 */
#include "engine/timing/panchang.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/timing/change_search.h"
#include "engine/timing/limb_ends.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/scan_control.h"

#include <array>
#include <cmath>
#include <utility>

namespace velari::engine {

namespace {

    using std::chrono::minutes;

    constexpr double TithiSpanDeg = 12.0;
    constexpr double KaranaSpanDeg = 6.0;
    constexpr double YogaSpanDeg = 40.0 / 3.0;

    // Serves both halves of the month. The fifteenth entry holds only for the waxing half;
    // tithiFromLongitudes puts AmavasyaName in its place for the waning one.
    constexpr std::array<std::string_view, 15> TithiNames { "Pratipada", "Dwitiya", "Tritiya",
        "Chaturthi", "Panchami", "Shashthi", "Saptami", "Ashtami", "Navami", "Dashami", "Ekadashi",
        "Dwadashi", "Trayodashi", "Chaturdashi", "Purnima" };
    constexpr std::string_view AmavasyaName = "Amavasya";

    constexpr std::array<std::string_view, 27> YogaNames { "Vishkambha", "Priti", "Ayushman",
        "Saubhagya", "Shobhana", "Atiganda", "Sukarma", "Dhriti", "Shula", "Ganda", "Vriddhi",
        "Dhruva", "Vyaghata", "Harshana", "Vajra", "Siddhi", "Vyatipata", "Variyana", "Parigha",
        "Shiva", "Siddha", "Sadhya", "Shubha", "Shukla", "Brahma", "Indra", "Vaidhriti" };

    // The seven movable karanas repeat eight times through the lunar month; the
    // four fixed ones hold its first and last three half-tithis.
    constexpr std::array<std::string_view, 7> MovableKaranas { "Bava", "Balava", "Kaulava",
        "Taitila", "Gara", "Vanija", "Vishti" };

    constexpr std::array<std::string_view, 7> WeekdayNames { "Sunday", "Monday", "Tuesday",
        "Wednesday", "Thursday", "Friday", "Saturday" };

    constexpr std::array<std::string_view, 12> HinduMonths { "Chaitra", "Vaishakha", "Jyeshtha",
        "Ashadha", "Shravana", "Bhadrapada", "Ashwin", "Kartik", "Margashirsha", "Pausha", "Magha",
        "Phalguna" };

    constexpr std::array<std::string_view, 12> HinduMonthsHi { "चैत्र", "वैशाख", "ज्येष्ठ", "आषाढ़",
        "श्रावण", "भाद्रपद", "आश्विन", "कार्तिक", "मार्गशीर्ष", "पौष", "माघ", "फाल्गुन" };

    // Two months to a season, Vasanta first.
    constexpr std::array<std::string_view, 6> Ritus { "Vasanta (Spring)", "Grishma (Summer)",
        "Varsha (Monsoon)", "Sharad (Autumn)", "Hemanta (Pre-winter)", "Shishira (Winter)" };
    constexpr std::array<std::string_view, 6> RitusHi { "वसंत", "ग्रीष्म", "वर्षा", "शरद", "हेमंत",
        "शिशिर" };

    constexpr int MaxProbes = 96; // 48 hours of 30-minute steps
    constexpr auto ProbeStep = minutes(30);
    // Eleven halvings of the half-hour bracket: an end is at most this late.
    constexpr auto EndPrecision = std::chrono::seconds(1);

    // Stops NaN and infinity before they reach floorIndex, where converting such a value to int
    // would be undefined behaviour.
    double requireFinite(double deg)
    {
        if (!std::isfinite(deg)) throw CalculationException("Longitude is not a finite number");
        return deg;
    }

    // Numbers the equal parts of a circle from 0. The wrap also covers a quotient that rounding
    // lifts to exactly `count`: it becomes 0 instead of an index past the end of a name table.
    int floorIndex(double value, double span, int count)
    {
        return posMod(static_cast<int>(std::floor(value / span)), count);
    }

    // A mean day's motion: the first guess of a standalone end search.
    constexpr double MeanSunDegPerDay = 0.9856;
    constexpr double MeanMoonDegPerDay = 13.1764;

    // Opens a scan of its own for a single search. No position has been read here, so the mean
    // speeds stand in for the actual ones that compose passes.
    std::optional<Instant> standaloneEnd(Instant start, const EphemerisService& ephemeris,
        const CalculationFlags& flags, const LimbArc& arc)
    {
        EphemerisScan scan(ephemeris, flags);
        SunMoonSamples samples(scan);
        return limbEnd(start, arc, arcDegPerDay(arc, MeanSunDegPerDay, MeanMoonDegPerDay), samples);
    }

} // namespace

Instant nearestMinute(Instant instant)
{
    // Adding half a minute before flooring rounds to nearest: 10:15:29 becomes 10:15 and 10:15:30
    // becomes 10:16. floor goes toward the past before the epoch as well, where a plain duration
    // cast would go the other way.
    return std::chrono::floor<minutes>(instant + std::chrono::seconds(30));
}

double elongation(double sunDeg, double moonDeg)
{
    // The difference may be negative when the Moon has passed 0 Aries and the Sun has not. Sun 350
    // and Moon 10 give -340, then 20 degrees, which is tithi index 1.
    return fposMod(requireFinite(moonDeg) - requireFinite(sunDeg) + 360.0, 360.0);
}

int tithiIndex(double sunDeg, double moonDeg)
{
    return floorIndex(elongation(sunDeg, moonDeg), TithiSpanDeg, 30);
}

Tithi tithiFromLongitudes(double sunDeg, double moonDeg)
{
    // k runs through the whole lunar month. 14 gives number 15, Shukla, Purnima; 15 gives number
    // 1, Krishna, Pratipada; 29 gives number 15, Krishna, Amavasya.
    const int k = tithiIndex(sunDeg, moonDeg);
    return Tithi { k % 15 + 1, k < 15, std::string(k == 29 ? AmavasyaName : TithiNames[k % 15]) };
}

int yogaIndex(double sunDeg, double moonDeg)
{
    // Yoga uses the sum of the longitudes, not their difference. Sun 200 and Moon 260 make 460,
    // reduced to 100; divided by 13.33 that is 7.5, so index 7, Dhriti.
    const double sum = fposMod(requireFinite(sunDeg) + requireFinite(moonDeg), 360.0);
    return floorIndex(sum, YogaSpanDeg, 27);
}

std::string yogaName(double sunDeg, double moonDeg)
{
    return std::string(YogaNames[yogaIndex(sunDeg, moonDeg)]);
}

int karanaIndex(double sunDeg, double moonDeg)
{
    return floorIndex(elongation(sunDeg, moonDeg), KaranaSpanDeg, 60);
}

std::string karanaName(double sunDeg, double moonDeg)
{
    const int c = karanaIndex(sunDeg, moonDeg);
    switch (c) {
    case 0:
        return "Kimstughna";
    case 57:
        return "Shakuni";
    case 58:
        return "Chatushpada";
    case 59:
        return "Naga";
    default:
        // Here c is 1 to 56. Subtracting 1 steps over the Kimstughna slot, so 1 and 8 both give
        // Bava, and 56 gives 55 % 7 = 6, Vishti, just before Shakuni.
        return std::string(MovableKaranas[(c - 1) % 7]);
    }
}

// Depends on the Sun's sign alone. compose does not use it: it labels the month that lunarMonthAt
// finds, which can also be adhika.
std::string hinduMonthName(double sunDeg)
{
    return std::string(HinduMonths[signIndexOfLongitude(requireFinite(sunDeg))]);
}

std::string lunarMonthLabel(int monthIndex, bool isAdhika)
{
    // The index wraps round the year, so 12 reads as Chaitra and -1 as Phalguna; callers may add
    // to or subtract from a month without reducing it.
    return (isAdhika ? "Adhika " : "") + std::string(HinduMonths[posMod(monthIndex, 12)]);
}

std::string lunarMonthLabelHi(int monthIndex, bool isAdhika)
{
    return (isAdhika ? "अधिक " : "") + std::string(HinduMonthsHi[posMod(monthIndex, 12)]);
}

std::string rituOfMonth(int monthIndex)
{
    // Integer division pairs the months: 0 and 1 give Vasanta, 10 and 11 give Shishira.
    return std::string(Ritus[posMod(monthIndex, 12) / 2]);
}

std::string rituOfMonthHi(int monthIndex)
{
    return std::string(RitusHi[posMod(monthIndex, 12) / 2]);
}

std::string weekdayName(const CivilDate& date)
{
    const int iso = weekdayIndex(date) + 1; // Monday 1 .. Sunday 7
    // The table starts with Sunday, so the remainder sends 7 to entry 0 and leaves Monday to
    // Saturday at 1 to 6.
    return std::string(WeekdayNames[iso % 7]);
}

std::string pakshaTithiLabel(const Tithi& tithi)
{
    return std::string(tithi.isShukla ? "Shukla " : "Krishna ") + tithi.name;
}

std::optional<Instant> findNextChange(Instant start, const std::function<int(Instant)>& valueAt)
{
    // Every probe is compared with this first value, not with the one before it. When probe k is
    // the first to differ, probe k - 1 still had the start value, so the half hour between them
    // holds the change. A value that changes and returns between two probes goes unnoticed, so
    // `valueAt` should hold each value for longer than a step.
    const int startValue = valueAt(start);
    for (int k = 1; k <= MaxProbes; ++k) {
        const Instant t = start + k * ProbeStep;
        if (valueAt(t) == startValue) continue;
        return bisectChange(t - ProbeStep, t, EndPrecision,
            [&](Instant mid) { return valueAt(mid) != startValue; });
    }
    return std::nullopt;
}

std::optional<Instant> tithiEndTime(
    Instant start, const EphemerisService& ephemeris, const CalculationFlags& flags)
{
    return standaloneEnd(start, ephemeris, flags, tithiArc());
}

std::optional<Instant> nakshatraEndTime(
    Instant start, const EphemerisService& ephemeris, const CalculationFlags& flags)
{
    return standaloneEnd(start, ephemeris, flags, nakshatraArc());
}

Panchang PanchangCalculator::calculateForDate(
    const CivilDate& date, const GeographicLocation& location, const CalculationFlags& flags) const
{
    requireSupportedDate(date);
    EphemerisScan scan(m_ephemeris, flags);
    const Instant sunrise = scan.sunrise(date, location);
    // Sunrise is passed twice, as the moment the limbs are read at and as the sunrise reported, so
    // it is computed once.
    return compose(scan, sunrise, date, sunrise, location);
}

Panchang PanchangCalculator::calculate(Instant dateTime, const GeographicLocation& location,
    const CalculationFlags& flags, const CivilDate& date) const
{
    // The instant and the date are checked separately and never compared with each other; keeping
    // them on the same local day is up to the caller.
    requireSupportedInstant(dateTime);
    requireSupportedDate(date);
    EphemerisScan scan(m_ephemeris, flags);
    return compose(scan, dateTime, date, scan.sunrise(date, location), location);
}

Panchang PanchangCalculator::compose(EphemerisScan& scan, Instant dateTime, const CivilDate& day,
    Instant sunrise, const GeographicLocation& location)
{
    // These reads, the month and the sunset lie outside the try block below, so a failure in one
    // of them reaches the caller instead of giving a partly filled panchang.
    const PlanetPosition sun = scan.position(dateTime, Planet::sun);
    const PlanetPosition moon = scan.position(dateTime, Planet::moon);
    const double s = sun.longitude;
    const double m = moon.longitude;

    Panchang p;
    p.date = day;
    p.weekday = weekdayName(day);
    p.moment = dateTime;
    p.tithi = tithiFromLongitudes(s, m);
    p.yoga = yogaName(s, m);
    p.karana = karanaName(s, m);
    p.nakshatra = std::string(NakshatraNames[nakshatraIndexOfLongitude(m)]);
    p.pada = padaOfLongitude(m);
    p.sunLongitude = s;
    p.moonLongitude = m;
    const LunarMonth month = lunarMonthAt(scan, dateTime);
    p.hinduMonth = lunarMonthLabel(month.monthIndex, month.isAdhika);
    p.hinduMonthHi = lunarMonthLabelHi(month.monthIndex, month.isAdhika);
    p.ritu = rituOfMonth(month.monthIndex);
    p.rituHi = rituOfMonthHi(month.monthIndex);
    p.sunrise = sunrise;
    p.sunset = scan.sunset(day, location);
    p.positions = { { Planet::sun, sun }, { Planet::moon, moon } };

    // The ends are searched in the order the almanac prints them. They never
    // fail the panchang: a failing ephemeris would fail every later search
    // too, so the first failure leaves that end and the ones after it empty.
    SunMoonSamples samples(scan);
    // Hands the searches the longitudes already read for their starting instant.
    samples.remember(dateTime, { s, m });
    // The speeds at this very moment give the searches a closer first guess than the mean speeds,
    // since the Moon's daily motion varies noticeably.
    const double sunPerDay = sun.longitudeSpeed;
    const double moonPerDay = moon.longitudeSpeed;
    // Pairs each arc with the field its end is written to. Only addresses are kept, so the arc
    // functions must return references to objects that outlive the loop.
    const std::array<std::pair<const LimbArc*, std::optional<Instant>*>, 4> searches { {
        { &tithiArc(), &p.tithiEnd },
        { &nakshatraArc(), &p.nakshatraEnd },
        { &yogaArc(), &p.yogaEnd },
        { &karanaArc(), &p.karanaEnd },
    } };
    try {
        for (const auto& [arc, end] : searches)
            *end = limbEnd(dateTime, *arc, arcDegPerDay(*arc, sunPerDay, moonPerDay), samples);
    } catch (const std::exception&) {
        // Deliberately swallowed: see above; the limbs themselves stand.
    }
    return p;
}

} // namespace velari::engine
