/*
 * Sorts a failure by rethrowing it and catching by type: engine-state and start failures go to the
 * shared user message, others give their own text. Handlers are tried top down, so the specific
 * ones must stay above the general ones.
 */
#include "screens/kit/state/failure_text.h"

#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"

namespace velari::screens {

std::string failureText(const std::exception_ptr& error, const app::JyotishService& service)
{
    // Rethrowing a null exception_ptr is undefined, so null is answered before the try.
    if (!error) return app::userMessageForError(error, service);
    try {
        std::rethrow_exception(error);
    } catch (const app::EngineStateError&) {
        return app::userMessageForError(error, service);
    } catch (const engine::EngineNotInitializedException&) {
        return app::userMessageForError(error, service);
    } catch (const engine::EngineStartException&) {
        return app::userMessageForError(error, service);
    } catch (const engine::EphemerisInitException&) {
        return app::userMessageForError(error, service);
    } catch (const engine::JyotishException& e) {
        // An empty message returns nothing here and falls through to the last line.
        if (!e.message().empty()) return e.message();
    } catch (const std::exception& e) {
        const std::string text = e.what();
        if (!text.empty()) return text;
    } catch (...) {
        // An exception_ptr may hold any type: one without a text takes the one mapping.
    }
    return app::userMessageForError(error, service);
}

} // namespace velari::screens
