#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace velari::engine {

// Told how far a long scan has come: a fraction in [0, 1] and a short label
// such as "12 Mar 2025" that a screen can show beside a determinate bar.
using ScanProgress = std::function<void(double fraction, std::string_view label)>;

// A scan whose stop token was triggered stops between two steps and throws
// this; it never returns a partial result.
class ScanCancelledException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// Throws ScanCancelledException when the token asks the scan to stop.
void throwIfStopRequested(const std::stop_token& stop);

// Reports progress when a callback was given; a callback is optional.
void reportProgress(const ScanProgress& progress, double fraction, std::string_view label);

// "2025-03-12": the label scans report their progress with.
[[nodiscard]] std::string isoDateText(const CivilDate& date);

// Throws CalculationException for a date that does not exist or lies outside
// the years the ephemeris files cover (1800 to 2399).
void requireSupportedDate(const CivilDate& date);
// Whether requireSupportedDate accepts the date.
[[nodiscard]] bool isSupportedDate(const CivilDate& date);
// The same check for the civil UTC date of an instant.
void requireSupportedInstant(Instant instant);

} // namespace velari::engine
