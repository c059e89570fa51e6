/*
 * Composes each error's full text in its constructor, so what() is complete from the moment it is
 * thrown.
 */
#include "app/errors/bundle_errors.h"

#include <utility>

namespace velari::app {

namespace {

    std::string joinedLines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }

} // namespace

BundleNotJsonError::BundleNotJsonError(int line, int column, const std::string& detail)
    : BundleFormatError("This file is not valid JSON (line " + std::to_string(line) + ", column "
        + std::to_string(column) + ")" + (detail.empty() ? std::string() : ": " + detail) + ".")
    , m_line(line)
    , m_column(column)
{
}

EmptyBundleFileError::EmptyBundleFileError()
    : BundleFormatError("This file is empty.")
{
}

// The base is initialised before the member, so the text is joined before the vector is moved
// from.
NoReadableEntriesError::NoReadableEntriesError(std::vector<std::string> itemErrors)
    : BundleFormatError(joinedLines(itemErrors))
    , m_itemErrors(std::move(itemErrors))
{
}

NotAKundliExportError::NotAKundliExportError()
    : BundleFormatError("This file is not a Velari kundli export.")
{
}

} // namespace velari::app
