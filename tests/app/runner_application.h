#pragma once

// The foundation runner's one application object, made by the first test
// that needs an event loop: a GUI application, as other tests of the runner
// need one (the fonts). Replies from a worker lane reach the window's thread
// only through it.

#include <QCoreApplication>
#include <QGuiApplication>

namespace velari::app::testing {

inline QCoreApplication& runnerApplication()
{
    static int argc = 1;
    static char name[] = "velari_app_tests";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* instance = QCoreApplication::instance()
        ? QCoreApplication::instance()
        : new QGuiApplication(argc, argv);
    return *instance;
}

} // namespace velari::app::testing
