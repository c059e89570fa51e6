#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace velari::engine {

// The engine's error family. Its text is "JyotishException: " and the message,
// then "\nCaused by: " and the cause's text when there is a cause.
class JyotishException : public std::exception {
public:
    explicit JyotishException(std::string message, std::exception_ptr cause = nullptr);

    [[nodiscard]] const std::string& message() const { return m_message; }
    [[nodiscard]] const std::exception_ptr& cause() const { return m_cause; }
    [[nodiscard]] const std::string& toString() const { return m_text; }
    [[nodiscard]] const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_message;
    std::exception_ptr m_cause;
    std::string m_text;
};

// A calculation that failed.
class CalculationException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// Quadrant house cusps (Placidus, Koch) asked for beyond the polar circles,
// where some degrees of the ecliptic never rise and such cusps do not exist.
// Whole-sign houses still exist there.
class PolarHousesException : public CalculationException {
public:
    using CalculationException::CalculationException;
};

// The Swiss Ephemeris could not be started.
class EphemerisInitException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// The engine was asked for work before its start succeeded.
class EngineNotInitializedException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// The engine's start failed; the cause holds the reason.
class EngineStartException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// An argument outside what an operation accepts (a date out of range, a
// non-finite number).
class InvalidInputException : public JyotishException {
public:
    using JyotishException::JyotishException;
};

// The text form of any error: a JyotishException's toString, another
// exception's what(), or "Unknown error".
[[nodiscard]] std::string errorText(const std::exception_ptr& error);
[[nodiscard]] std::string errorText(const std::exception& error);

} // namespace velari::engine
