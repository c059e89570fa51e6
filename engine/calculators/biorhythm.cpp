/*
 * Computes three sine waves from the number of days between two civil dates. The reading calls the
 * single-day method for today and again for each day of its series, so its headline values and the
 * series come from the same formula.
 */
#include "engine/calculators/biorhythm.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace velari::engine {

namespace {

    double cycle(long long days, int periodDays)
    {
        // Days may be negative, for a date before birth. Day 0 gives 0 for any period.
        return 100.0 * std::sin(2.0 * std::numbers::pi * static_cast<double>(days) / periodDays);
    }

    void checkBiorhythmDate(const CivilDate& date, const char* what)
    {
        if (!isValidDate(date.year, date.month, date.day))
            throw std::invalid_argument(std::string(what)
                + " is not a calendar date: " + std::to_string(date.year) + "-"
                + std::to_string(date.month) + "-" + std::to_string(date.day));
    }

} // namespace

BiorhythmPoint BiorhythmCalculator::pointOn(const CivilDate& birthDate, const CivilDate& date) const
{
    checkBiorhythmDate(birthDate, "Birth date");
    checkBiorhythmDate(date, "Biorhythm date");
    const long long days = daysFromCivil(date) - daysFromCivil(birthDate);
    return { date, cycle(days, 23), cycle(days, 28), cycle(days, 33) };
}

BiorhythmReading BiorhythmCalculator::compute(
    const CivilDate& birthDate, const CivilDate& today) const
{
    // Checks both dates before any series work, since a bad one throws here.
    const BiorhythmPoint now = pointOn(birthDate, today);
    BiorhythmReading reading { today, now.physical, now.emotional, now.intellectual, {} };
    reading.series.reserve(30);
    for (int i = 0; i < 30; ++i)
        reading.series.push_back(pointOn(birthDate, addDays(today, i - 15)));
    return reading;
}

} // namespace velari::engine
