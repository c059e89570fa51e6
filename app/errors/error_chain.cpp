#include "app/errors/error_chain.h"

#include "engine/ephemeris/jyotish_exception.h"

namespace velari::app {

bool isPolarHousesFailure(std::exception_ptr error)
{
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const engine::PolarHousesException&) {
            return true;
        } catch (const engine::JyotishException& e) {
            error = e.cause();
        } catch (...) {
            // An exception_ptr may hold any type; only an engine error has a cause to follow.
            return false;
        }
    }
    return false;
}

std::string innermostReason(std::exception_ptr error)
{
    for (;;) {
        try {
            std::rethrow_exception(error);
        } catch (const engine::JyotishException& e) {
            if (!e.cause()) return e.message();
            error = e.cause();
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            // An exception_ptr may hold any type; one without a text has no reason to give.
            return "Unknown error";
        }
    }
}

} // namespace velari::app
