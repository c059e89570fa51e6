#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace velari::app {

// A kundli bundle (or file) that cannot be read as a whole.
class BundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file above the import limit; its text is meant for the user as it is.
class BundleTooLargeError : public BundleFormatError {
public:
    using BundleFormatError::BundleFormatError;
};

// A file that is not JSON at all; its text is meant for the user and names
// where the parser stopped. The parser's own words go to the boot log.
class BundleNotJsonError : public BundleFormatError {
public:
    // detail, when given, names the field where the parser stopped.
    BundleNotJsonError(int line, int column, const std::string& detail = {});
    [[nodiscard]] int line() const { return m_line; }
    [[nodiscard]] int column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

// A list in which no entry could be read; what() joins the entries' reasons
// by new lines, itemErrors() gives them one by one for a summary.
class NoReadableEntriesError : public BundleFormatError {
public:
    explicit NoReadableEntriesError(std::vector<std::string> itemErrors);
    [[nodiscard]] const std::vector<std::string>& itemErrors() const { return m_itemErrors; }

private:
    std::vector<std::string> m_itemErrors;
};

// A file with nothing in it, or only blanks; its text is meant for the user.
class EmptyBundleFileError : public BundleFormatError {
public:
    EmptyBundleFileError();
};

// JSON that is neither a bundle, a list of profiles nor one profile; its text
// is meant for the user.
class NotAKundliExportError : public BundleFormatError {
public:
    NotAKundliExportError();
};

} // namespace velari::app
