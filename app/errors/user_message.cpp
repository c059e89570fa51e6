/*
 * Turns a caught exception into a text for the user by rethrowing it and letting the first
 * matching handler choose. Both functions depend on handler order: a derived error must stand
 * before its base, or the base's more general text would win. storageFailureText answers only for
 * certain storage failures and otherwise returns nothing, while userMessageForError has a text for
 * every error. They share the in-use and read-only texts, so those read the same from either.
 */
#include "app/errors/user_message.h"

#include "app/errors/bundle_errors.h"
#include "app/errors/engine_state_error.h"
#include "app/errors/error_chain.h"
#include "app/errors/profile_read_error.h"
#include "app/errors/profiles_not_loaded.h"
#include "app/errors/storage_error.h"
#include "app/errors/user_facing_error.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <stdexcept>

namespace velari::app {

namespace {

    constexpr const char* StillStartingText
        = "The astrology engine is still starting. Please wait a moment and try again.";
    constexpr const char* CalculationText
        = "Could not complete the calculation. Please check the details and retry.";
    constexpr const char* PolarHousesText
        = "This page needs Placidus house cusps, which do not exist above the polar circles "
          "(beyond about 66.5\u00B0 north or south). The other pages work for this birth place.";
    constexpr const char* InvalidInputText
        = "Some of the details are outside what can be calculated. Please check them and retry.";
    constexpr const char* StorageTimeoutText
        = "Velari's data store did not respond in time. Please try again.";
    constexpr const char* StorageFullText
        = "There is not enough disk space to save. Free some space and try again.";
    constexpr const char* StorageFailureText
        = "Velari could not read or save its data. Please try again.";
    // Ends in a space because the reason is appended directly: "no data" gives "Jyotish init
    // failed: no data".
    constexpr const char* InitFailedPrefix = "Jyotish init failed: ";
    constexpr const char* GenericText = "Something went wrong. Please try again.";

    // The process id is set only when the holder of the store is another Velari; without it the
    // text can name no process to close.
    std::string inUseText(const StoreInUseError& e)
    {
        if (e.velariProcess())
            return "Velari is already open for this data folder (process "
                + std::to_string(*e.velariProcess()) + "). Close it, then press Retry.";
        return "Another program is using Velari's saved data, so it cannot be opened now. Close "
               "that program, then press Retry.";
    }

    std::string readOnlyText(const StorageReadOnlyError& e)
    {
        return "Velari cannot write to its data folder (" + e.folder().string() + ").";
    }

} // namespace

// An empty result means there is no special storage text to show: no error, a time-out, a storage
// error without an SQLite code, or anything that is not a storage failure.
std::optional<std::string> storageFailureText(const std::exception_ptr& error)
{
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const StoreInUseError& e) {
        return inUseText(e);
    } catch (const StorageTimeoutError&) {
        // Must stay after StoreInUseError, which is also a time-out but has its own text, and
        // before StorageError, where a time-out carrying an SQLite code would get the general
        // failure text.
        return std::nullopt;
    } catch (const StorageSavingOffError&) {
        // Saving off is a kind of full disk, so it is caught before StorageFullError to keep its
        // own text.
        return std::string(SavingOffText);
    } catch (const StorageFullError&) {
        return std::string(StorageFullText);
    } catch (const StorageReadOnlyError& e) {
        return readOnlyText(e);
    } catch (const StorageError& e) {
        // SQLite's own words ("disk I/O error") are for the log; a failure
        // told in Velari's words (no folder to keep the data in) stands.
        if (e.sqliteCode() != 0) return std::string(StorageFailureText);
        return std::nullopt;
    } catch (...) {
        // An exception_ptr may hold any type: anything else is no storage failure.
        return std::nullopt;
    }
}

std::string userMessageForError(const std::exception_ptr& error, const EngineStartStatus& engine)
{
    // The engine is not ready: still starting, or its start has failed.
    auto notReady = [&] {
        if (!engine.failed) return std::string(StillStartingText);
        // The recorded reason wins over the error's own. value_or evaluates its argument even when
        // a reason is set, so error must not be null here; the check below ensures that before any
        // handler calls this.
        return InitFailedPrefix + engine.reason.value_or(innermostReason(error));
    };
    // Rethrowing a null exception_ptr is undefined behaviour, so this comes before the rethrow.
    if (!error) return GenericText;
    // Looks through the whole cause chain, which the handlers below cannot do: they see only the
    // outermost type, and a wrapped polar failure would get that type's text.
    if (isPolarHousesFailure(error)) return PolarHousesText;
    try {
        std::rethrow_exception(error);
    } catch (const StoreInUseError& e) {
        return inUseText(e);
    } catch (const StorageTimeoutError&) {
        return StorageTimeoutText;
    } catch (const StorageSavingOffError&) {
        return SavingOffText;
    } catch (const StorageFullError&) {
        return StorageFullText;
    } catch (const StorageReadOnlyError& e) {
        return readOnlyText(e);
    } catch (const StorageError&) {
        // The SQLite code is not consulted here, unlike in storageFailureText: a storage error
        // with code 0 gets this text too.
        return StorageFailureText;
    } catch (const ProfilesNotLoadedError& e) {
        return e.what();
    } catch (const BundleNotJsonError& e) {
        return e.what();
    } catch (const NotAKundliExportError& e) {
        return e.what();
    } catch (const BundleTooLargeError& e) {
        return e.what();
    } catch (const BundleFormatError& e) {
        // Every refusal of a file says why in the user's words.
        return e.what();
    } catch (const ProfileReadError& e) {
        return e.what();
    } catch (const UserFacingError& e) {
        return e.what();
    } catch (const EngineStateError&) {
        return notReady();
    } catch (const engine::EngineNotInitializedException&) {
        return notReady();
    } catch (const engine::EngineStartException&) {
        // The error itself proves the start failed, so the reason comes from its innermost cause
        // and the engine status is not asked.
        return InitFailedPrefix + innermostReason(error);
    } catch (const engine::EphemerisInitException&) {
        return InitFailedPrefix + innermostReason(error);
    } catch (const engine::CalculationException&) {
        return CalculationText;
    } catch (const engine::InvalidInputException&) {
        return InvalidInputText;
    } catch (const std::invalid_argument&) {
        return InvalidInputText;
    } catch (const std::out_of_range&) {
        return InvalidInputText;
    } catch (const std::domain_error&) {
        return InvalidInputText;
    } catch (...) {
        // An exception_ptr may hold any type: anything not named above gets the general text.
        return GenericText;
    }
}

} // namespace velari::app
