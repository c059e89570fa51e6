#pragma once

// What every snapshot program shares: the offscreen platform unless the
// caller chose one, the application's fonts and full theme so pages look as
// the app shows them, the output folder from the command line, and writing a
// widget's picture once the event loop has let it settle.

#include "app/profile/kundli_profile.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <iostream>

namespace velari::test {

// Before the QApplication is made.
inline void preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The fonts of the test assets and the full theme.
inline void applySnapshotLook(QApplication& application)
{
    app::registerAppFonts(QDir(testAssetsDir()).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
}

// The folder named by the first argument, else fallback; made if missing.
[[nodiscard]] inline QString snapshotFolder(int argc, char** argv, const QString& fallback)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
    QDir().mkpath(folder);
    return folder;
}

// The width named by the second argument, else fallback.
[[nodiscard]] inline int snapshotWidth(int argc, char** argv, int fallback)
{
    return argc > 2 ? std::atoi(argv[2]) : fallback;
}

// Runs the event loop for ms milliseconds, so loads and layouts finish.
inline void settleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes the widget's picture to path and prints the path.
inline void saveSnapshot(QWidget& widget, const QString& path)
{
    widget.grab().save(path);
    std::cout << path.toStdString() << "\n";
}

// The kundli the page snapshots show: Asha, 15 August 1990 14:20 in Mumbai.
[[nodiscard]] inline app::KundliProfile snapshotSampleKundli()
{
    app::KundliProfile profile;
    profile.name = "Asha";
    profile.birthDateTime = { 1990, 8, 15, 14, 20, 0, 0 };
    profile.latitude = 19.0760;
    profile.longitude = 72.8777;
    profile.utcOffsetMinutes = 330;
    return profile;
}

} // namespace velari::test
