// The Velari application: the window and its start-up. No command-line options.
#include "app/bootlog/boot_log.h"
#include "app/executor/engine_executor.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/blocks/brand.h"
#include "shell/after_first_paint.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/first_frame_cache.h"
#include "shell/font_configuration.h"
#include "shell/main_shell.h"
#include "shell/single_instance.h"
#include "shell/startup_paths.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>

namespace {

using velari::shell::AfterFirstPaint;

// Brings the window up from wherever it is: minimised, behind others.
void bringToFront(QWidget& window)
{
    window.show();
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
}

// The folder the store lives under: the one the lock and the local socket
// of the single instance are for.
QString dataFolder(const velari::shell::StartupPaths& paths)
{
    try {
        const std::filesystem::path dir = paths.appSupportDir
            ? *paths.appSupportDir
            : velari::app::platformAppSupportDirectory();
        return QString::fromStdString(dir.string());
    } catch (const std::exception&) {
        return {};
    }
}

// The window icon, pre-sized: the source is decoded once at the largest size
// a window manager shows, instead of at its full size and then for each size.
// Safe on any thread.
QImage presizedWindowIconImage()
{
    QImageReader reader(velari::screens::appIconPath());
    reader.setScaledSize(QSize(256, 256));
    reader.setQuality(100);
    return reader.read();
}

// Where the kept first frame would be, found before Qt's application is
// made: the folder is the one the variable names, else the platform's data
// folder for an application named Velari (a guess checked once the real one
// is known).
QString keptFrameFileBeforeQt()
{
    QString folder = qEnvironmentVariable("VELARI_APP_SUPPORT_DIR");
    if (folder.isEmpty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty()) return {};
        folder = QDir(data).filePath(QStringLiteral("Velari"));
    }
    return QDir(folder).filePath(QStringLiteral("first_frame.cache"));
}

QIcon iconOf(const QImage& image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon presizedWindowIcon()
{
    return iconOf(presizedWindowIconImage());
}

// With VELARI_EXIT_AFTER_FIRST_FRAME set, the process prints "first frame"
// once the window shows the main shell, ahead of the work that waits for
// that frame (the full theme, the window icon), and ends there, without
// waiting for the start-up's work in the background (the store has written
// nothing): the start-up benchmark times a start against an empty window's
// this way. The shell's look comes first from the picture kept by an earlier
// start when there is one, else from the shell's own first frame, which is
// then kept before the process ends.
void exitAfterTheShellsFirstFrame(velari::shell::AppRoot& root)
{
    const auto sayFirstFrame = [] {
        std::printf("first frame\n");
        std::fflush(stdout);
    };
    if (root.showsKeptFirstFrame()) {
        new AfterFirstPaint(
            *root.startPage(),
            [sayFirstFrame] {
                sayFirstFrame();
                std::_Exit(0);
            },
            Qt::HighEventPriority);
    }
    QObject::connect(&root, &velari::shell::AppRoot::shellShown, &root, [&root, sayFirstFrame] {
        // The frame is on the screen before it is kept, as in every start.
        new AfterFirstPaint(
            *root.shell(),
            [&root, sayFirstFrame] {
                sayFirstFrame();
                root.keepShellsFirstFrame();
                std::_Exit(0);
            },
            Qt::HighEventPriority);
    });
}

// A running Velari holds the folder but did not answer within the wait: the
// user gets a window naming the folder, not a line on a console nobody sees.
// Returns when the window is closed.
void tellTheRunningOneDoesNotAnswer(const QString& folder)
{
    const QString text = QStringLiteral("Velari is already running for %1 but does not answer. "
                                        "Close that window (or end Velari in the system monitor) "
                                        "and start Velari again.")
                             .arg(QDir::toNativeSeparators(folder));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    velari::shell::prepareFontConfiguration(); // unless read already
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velari is already running"), text,
        QMessageBox::Close);
    box.setWindowIcon(presizedWindowIcon());
    // Said once the window is up, for whoever watches the console.
    QTimer::singleShot(0, &box, [] {
        velari::app::BootLog::write("instance: told the user the running one does not answer");
    });
    box.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt is started: without a display it would abort with a long
    // plugin message that does not tell a user what is missing.
    if (const auto message = velari::shell::missingDisplayMessage()) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }

    // Qt takes the first thread that uses its thread data for the main one:
    // this one claims it before the readers below start, else the frame's
    // reader (a QFile) could win, and the application would be made on a
    // thread Qt does not count as the main one and crash at that thread's end.
    (void)QThread::currentThread();
    // The kept first frame is read while Qt connects to the display: a later
    // start shows it as its first frame, and reading four megabytes would
    // hold that frame up.
    const QString earlyFrameFile = keptFrameFileBeforeQt();
    std::future<velari::shell::KeptFrameFile> earlyFrame = std::async(std::launch::async,
        [earlyFrameFile] { return velari::shell::readKeptFrameFile(earlyFrameFile); });
    // A first start reads the font configuration meanwhile too: the font
    // database its first frame needs is then read sooner. A start that finds
    // a kept frame draws no text before that frame is painted: the fonts'
    // worker reads the configuration after it, so that it does not share the
    // cores with the frame (and a text shown before then waits for it).
    const bool frameKept = !earlyFrameFile.isEmpty() && QFileInfo::exists(earlyFrameFile);
    std::optional<std::thread> fontconfig;
    if (!frameKept) fontconfig.emplace(velari::shell::prepareFontConfiguration);
    QApplication application(argc, argv);
    if (fontconfig) fontconfig->join();
    QApplication::setApplicationName(QStringLiteral("Velari"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velari"));

    const velari::shell::StartupPaths paths = velari::shell::StartupPaths::fromProcess();
    const QString folder = dataFolder(paths);
    std::unique_ptr<velari::shell::SingleInstance> instance;
    if (!folder.isEmpty()) {
        instance = std::make_unique<velari::shell::SingleInstance>(folder);
        if (!instance->isPrimary()) {
            if (instance->activateRunning(10000)) {
                std::printf("Velari is already running; its window was brought to the front.\n");
                return 0;
            }
            tellTheRunningOneDoesNotAnswer(folder);
            return 1;
        }
    }

    velari::shell::StartupOptions options;
    options.fontsDir = paths.fontsDir();
    if (frameKept) options.prepareFonts = velari::shell::prepareFontConfiguration;
    options.pages = velari::shell::applicationPages;
    if (paths.appSupportDir) {
        const std::filesystem::path dir = *paths.appSupportDir;
        options.appSupportDirectory = [dir] { return dir; };
    }
    velari::shell::AppRoot root(std::move(options));
    // The first window fits the screen it opens on, centred.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect frame = velari::shell::initialWindowGeometry(
        QSize(1280, 800), screen != nullptr ? screen->availableGeometry() : QRect());
    root.resize(frame.size());
    root.move(frame.topLeft());
    if (!folder.isEmpty()) {
        const QString frameFile = QDir(folder).filePath(QStringLiteral("first_frame.cache"));
        if (frameFile == earlyFrameFile)
            root.keepFirstFrameIn(frameFile, earlyFrame.get());
        else
            root.keepFirstFrameIn(frameFile);
    }
    if (qEnvironmentVariableIsSet("VELARI_EXIT_AFTER_FIRST_FRAME"))
        exitAfterTheShellsFirstFrame(root);
    // Nothing the first frame does not show is loaded before it: the window
    // icon is decoded on the file lane after the shell's first frame, so the
    // frames after it do not wait for it either; a failed start sets it at once.
    const auto setWindowIcon = [](const QIcon& icon) {
        if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(icon);
    };
    QObject::connect(&root, &velari::shell::AppRoot::shellShown, &root, [&root, setWindowIcon] {
        new AfterFirstPaint(*root.shell(), [&root, setWindowIcon] {
            velari::app::EngineExecutor::files().run(
                &root, [] { return presizedWindowIconImage(); },
                [setWindowIcon](const QImage& image) { setWindowIcon(iconOf(image)); },
                [](const std::exception_ptr& error) {
                    qWarning().noquote()
                        << "The window icon could not be read:"
                        << QString::fromStdString(velari::engine::errorText(error));
                });
        });
    });
    QObject::connect(&root, &velari::shell::AppRoot::bootstrapFailed, &root,
        [setWindowIcon] { setWindowIcon(presizedWindowIcon()); });
    if (root.error()) setWindowIcon(presizedWindowIcon()); // failed as it was made
    root.show();
    if (instance) {
        QObject::connect(
            instance.get(), &velari::shell::SingleInstance::activationRequested, &root, [&root] {
                bringToFront(root);
                velari::app::BootLog::write(
                    "instance: a second start brought the window to the front");
            });
    }
    const int exitCode = application.exec();
    // Engine work still running (a place look-up, a chart) must finish before
    // the windows and tables it reads are destroyed.
    velari::app::EngineExecutor::instance().waitForIdle();
    velari::app::EngineExecutor::files().waitForIdle();
    return exitCode;
}
