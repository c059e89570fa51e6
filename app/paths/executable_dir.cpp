#include "app/paths/executable_dir.h"

#include "engine/ephemeris/swiss_eph_bindings.h"

#include <QCoreApplication>

namespace velari::app {

std::filesystem::path executableDirectory()
{
    // Qt knows the folder once the application object exists; before that (and
    // in tools without one) the loader's own answer is used.
    if (QCoreApplication::instance())
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
    return engine::executableDirectory();
}

} // namespace velari::app
