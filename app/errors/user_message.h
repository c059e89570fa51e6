#pragma once

#include <exception>
#include <optional>
#include <string>

namespace velari::app {

// The notice shown while the store is open for reading only because the disk
// was full, and the text of every write refused meanwhile.
inline constexpr const char* SavingOffNoticeText
    = "The disk is full. Your kundlis are shown, but nothing can be saved until space is freed.";
inline constexpr const char* SavingOffText
    = "Saving is off because the disk is full. Free some space, then press Retry in the notice "
      "at the top of the window.";

// The text people see for a failure, chosen by the error's type: storage
// (time-out, full disk, read-only folder, other), import files (not JSON, not
// an export, too large), the engine not ready (while idle or loading "The
// astrology engine is still starting. ..."; once its start has failed
// "Jyotish init failed: " and the reason), a calculation error, invalid input,
// a failure already told in the user's words (UserFacingError), else the
// generic text.
// What the message needs of the engine's start: whether it has failed, and
// with what reason (when the engine kept one).
struct EngineStartStatus {
    bool failed = false;
    std::optional<std::string> reason;
};
[[nodiscard]] std::string userMessageForError(
    const std::exception_ptr& error, const EngineStartStatus& engine);

// The text of a store that failed, the same at start-up as while the app
// runs: SavingOffText for a write refused while saving is off, "There is not
// enough disk space to save. ...", "Velari cannot write
// to its data folder (...)." and, for any other failure SQLite reports (a
// damaged "-shm" file's "disk I/O error"), "Velari could not read or save its
// data. Please try again."; for a store kept locked while it opened, who holds
// it ("Velari is already open for this data folder (process N). ..." or
// another program); none for a store that stays locked later (its own text
// names the wait), a failure already told in Velari's words, and any failure
// that is not the store's.
[[nodiscard]] std::optional<std::string> storageFailureText(const std::exception_ptr& error);

} // namespace velari::app
