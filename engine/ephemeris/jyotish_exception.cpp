#include "engine/ephemeris/jyotish_exception.h"

namespace velari::engine {

JyotishException::JyotishException(std::string message, std::exception_ptr cause)
    : m_message(std::move(message))
    , m_cause(std::move(cause))
    , m_text("JyotishException: " + m_message)
{
    if (m_cause) m_text += "\nCaused by: " + errorText(m_cause);
}

std::string errorText(const std::exception& error)
{
    if (const auto* jyotish = dynamic_cast<const JyotishException*>(&error))
        return jyotish->toString();
    return error.what();
}

std::string errorText(const std::exception_ptr& error)
{
    if (!error) return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        // An exception_ptr may hold any type, and the text of an error must never throw.
        return "Unknown error";
    }
}

} // namespace velari::engine
