/*
 * Gives tests a scratch folder of their own and whole-file reads and writes in binary mode, so
 * bytes written by writeFile come back unchanged from readFile.
 */
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velari::app::testing {

// A fresh folder per test, removed with its contents afterwards.
class TempFolder {
public:
    // QTemporaryDir replaces the X's with random characters, so tests running side by side get
    // separate folders.
    TempFolder()
        : m_dir(QDir::tempPath() + "/velari-test-XXXXXX")
    {
    }
    [[nodiscard]] std::filesystem::path path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

inline std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace velari::app::testing
