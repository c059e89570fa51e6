/*
 * Fills one KundliReportData by running the section builders in a fixed order over the same
 * inputs. Between builders it checks for a stop request and reports progress. The overload for the
 * app's service only wraps it as a report engine and forwards.
 */
#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "reports/kundli/report_data_builders.h"

#include <array>
#include <stdexcept>

namespace velari::reports {

namespace {

    class Steps {
    public:
        Steps(std::stop_token stop, const std::function<void(double)>& progress, int count)
            : m_stop(std::move(stop))
            , m_progress(progress)
            , m_count(count)
        {
        }
        // The stop check comes first, so a cancelled step reports no progress.
        void next()
        {
            if (m_stop.stop_requested()) throw std::runtime_error("Cancelled");
            ++m_done;
            // Without the cast the integer division would give 0 until the last step.
            if (m_progress) m_progress(static_cast<double>(m_done) / m_count);
        }

    private:
        std::stop_token m_stop;
        // Held by reference: the caller's function must outlive this object.
        const std::function<void(double)>& m_progress;
        int m_count;
        int m_done = 0;
    };

    using Builder = void (*)(KundliReportData&, const detail::ReportInputs&);

    // In the order they run: the readings read the transits.
    constexpr std::array<Builder, 15> Builders { &detail::addTransits, &detail::addBirthPanchang,
        &detail::addReadings, &detail::addD9Lagna, &detail::addNumerology, &detail::addLalKitab,
        &detail::addOtherDashas, &detail::addYearlyForecast, &detail::addKpAndVarshaphal,
        &detail::addVargaHighlights, &detail::addJaimini, &detail::addDivisionalsAndStrengths,
        &detail::addGemsAndRudraksha, &detail::addBirthDetailsAndRemedies,
        &detail::addNotesAndPictures };

} // namespace

engine::CivilDateTime reportNow(const app::CastKundli& kundli, const ReportDataRequest& request)
{
    return kundli.wallClock(request.now);
}

KundliReportData buildReportData(ReportEngine& jyotish, const app::CastKundli& kundli,
    const ReportDataRequest& request, std::stop_token stop,
    const std::function<void(double)>& progress)
{
    // The extra step is the set-up: 15 builders make 16 steps, so progress starts at 1/16 and ends
    // at 1.
    Steps steps(std::move(stop), progress, static_cast<int>(Builders.size()) + 1);
    jyotish.ensureInitialized();
    const detail::ReportInputs inputs { jyotish, kundli, request, reportNow(kundli, request) };
    KundliReportData data;
    data.locale = request.locale;
    data.clock = kundli.clock;
    steps.next();
    // A stop requested while a builder runs takes effect once it returns; the exception then
    // discards the partial data.
    for (const Builder build : Builders) {
        build(data, inputs);
        steps.next();
    }
    return data;
}

KundliReportData buildReportData(app::JyotishService& service, const app::CastKundli& kundli,
    const ReportDataRequest& request, std::stop_token stop,
    const std::function<void(double)>& progress)
{
    FacadeReportEngine engine(service);
    return buildReportData(engine, kundli, request, std::move(stop), progress);
}

} // namespace velari::reports
