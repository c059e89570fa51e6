#pragma once

#include "app/bootlog/boot_log.h"
#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/places/place_zones.h"
#include "app/storage/storage_repository.h"
#include "shell/exit_confirmation.h"
#include "shell/main_shell.h"
#include "shell/recovery_notice.h"
#include "shell/saving_off_notice.h"
#include "shell/shell_pages.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "shell/shell_namespace.h"
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace velari::assistant {
class GuruChatController;
}

namespace velari::app {
class AppController;
class EngineExecutor;
class JyotishService;
} // namespace velari::app

namespace velari::shell {

class BootScreen;
class FirstFramePage;
struct KeptFrameFile;
class ShellRouter;

// What the start-up reads from outside; the program takes the platform's,
// tests point them at temporary folders.
struct StartupOptions {
    BootLogEnvironment bootLog = BootLogEnvironment::fromProcess();
    StorageRepository::DirectoryProvider appSupportDirectory = platformAppSupportDirectory;
    std::chrono::milliseconds storageTimeout = StorageTimeout;
    // A start done within this time shows no start-up screen.
    std::chrono::milliseconds startupScreenDelay { 400 };
    QString fontsDir; // empty: assets/fonts beside the executable
    // Made ready before the first text is drawn (the fonts' worker, the
    // start-up screen, the exit question): the program's font configuration
    // when its reading was left for after the kept frame. None: it is ready.
    std::function<void()> prepareFonts;
    JyotishService* engine = nullptr; // none: the process-wide service
    bool startEngine = true;
    ShellPagesBuilder pages;
};

// The application window. It runs the start-up (boot log, storage beside
// the font preload, the app controller, then the main shell, the full theme
// and the engine in the background), shows the start-up screen until the
// shell is ready or the failure with "Retry", and asks before it closes.
class AppRoot : public QWidget {
    Q_OBJECT

public:
    explicit AppRoot(StartupOptions options = {}, QWidget* parent = nullptr);
    ~AppRoot() override;

    // The start-up sequence; also what "Retry" runs. Never throws.
    void bootstrap();

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool fullThemeApplied() const { return m_fullThemeApplied; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const QString& status() const { return m_status; }
    // Null until the start-up screen is first shown: a start that takes
    // longer than the options' startupScreenDelay, or a failure.
    [[nodiscard]] BootScreen* bootScreen() const { return m_bootScreen; }
    [[nodiscard]] MainShell* shell() const { return m_shell; }
    [[nodiscard]] AppController* controller() const { return m_controller.get(); }
    [[nodiscard]] assistant::GuruChatController* chatController() const { return m_chat.get(); }
    [[nodiscard]] ShellRouter& router() const { return *m_router; }
    // Keeps the picture of the shell's first frame in file: a later start
    // with a window of the same size, by the same build, shows it while its
    // start-up runs, before its own shell is in. Reads the picture for the
    // window's present size now; a start that finds none keeps its own
    // shell's first frame there once it is painted.
    void keepFirstFrameIn(const QString& file);
    // The same with the file as it was read before (on another thread while
    // Qt started): read is what readKeptFrameFile(file) gave.
    void keepFirstFrameIn(const QString& file, const KeptFrameFile& read);
    // Whether the window shows a kept first frame until the shell is in.
    [[nodiscard]] bool showsKeptFirstFrame() const { return m_keptFrameShown; }
    // Keeps the shell's first frame now when this start is to keep it and
    // has not yet: just after that frame. Otherwise does nothing.
    void keepShellsFirstFrame();
    // The page the window shows until the shell is in.
    [[nodiscard]] QWidget* startPage() const;
    // The notice of a recovered store while it is shown.
    [[nodiscard]] RecoveryNotice* recoveryNotice() const { return m_recoveryNotice; }
    // The notice of a store open for reading only (a full disk) while it is shown.
    [[nodiscard]] SavingOffNotice* savingOffNotice() const { return m_savingOffNotice; }
    // The exit question while it is shown.
    [[nodiscard]] ExitConfirmationDialog* exitDialog() const { return m_exitDialog; }

    // The operating system ends the session: close without asking.
    void prepareForSessionEnd() { m_sessionEnding = true; }

signals:
    void shellShown();
    void fullThemeChanged();
    void bootstrapFailed(const QString& error);
    void engineStartFinished(bool succeeded);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The repository while storage opens on the worker: shared, so that it
    // outlives the window should the window close meanwhile.
    struct RepositoryHolder {
        std::unique_ptr<StorageRepository> repository;
        // Read on the storage worker with the store's opening: everything
        // but the saved kundlis, which the file lane reads after the shell's
        // first frame.
        std::optional<app::StoredAppState> state;
        // The start-up this belongs to; read on the UI thread only.
        QPointer<AppRoot> root;
        unsigned generation = 0;
        // Set on the UI thread as each step reports.
        bool storageReady = false;
        bool fontsReady = false;
        std::exception_ptr failure; // of the storage step
    };
    // Runs a worker's step on the UI thread, unless the root is gone or a
    // retry has started another start-up meanwhile.
    static void whenStillCurrent(
        const std::shared_ptr<RepositoryHolder>& run, std::function<void(AppRoot&)> step);
    // The start-up goes on, or fails, once both steps have reported.
    void whenBothAreIn(const std::shared_ptr<RepositoryHolder>& holder);
    // Starts the storage's and the fonts' workers on the next turn of the
    // event loop, or after the kept frame's paint when one is shown.
    void startWorkers(std::function<void()> openStorage, std::function<void()> loadFonts);
    void afterStorageAndFonts(const std::shared_ptr<RepositoryHolder>& holder);
    void showBootScreen();
    void keepChatInSync();
    void fail(const std::string& error);
    void showShell();
    void showRecoveryNotice();
    void showSavingOffNotice();
    void resumeSaving();
    void initEngineInBackground();
    void setStatus(const QString& status);

    StartupOptions m_options;
    // The process's services, handed to the shell's screens through its router.
    JyotishService& m_engine;
    app::EngineExecutor& m_engineLane;
    app::EngineExecutor& m_fileLane;
    app::Clock m_clock; // the system's
    // The one view of the installed place lists that every clock is read through.
    app::PlaceZones m_zones;
    unsigned m_generation = 0;
    bool m_ready = false;
    bool m_fullThemeApplied = false;
    std::optional<QString> m_error;
    QString m_status;
    bool m_exitConfirmed = false;
    bool m_sessionEnding = false;

    std::unique_ptr<AppController> m_controller;
    std::unique_ptr<assistant::GuruChatController> m_chat;
    QStackedWidget* m_frames; // a plain page or the start-up screen, then the page stack
    FirstFramePage* m_startPage;
    QString m_firstFrameFile;
    bool m_keptFrameShown = false;
    QImage m_keptFrame; // the frame shown, until the shell's own is compared with it
    bool m_firstFrameToKeep = false;
    BootScreen* m_bootScreen = nullptr; // built when first shown
    QTimer m_bootScreenDelay;
    QStackedWidget* m_pageStack;
    std::unique_ptr<ShellRouter> m_router;
    QPointer<MainShell> m_shell;
    QPointer<RecoveryNotice> m_recoveryNotice;
    QPointer<SavingOffNotice> m_savingOffNotice;
    QPointer<ExitConfirmationDialog> m_exitDialog;
};

// Registers the shipped fonts, logging "fonts: preload start" and then
// "fonts: preload done" or "fonts: preload failed (<reason>)". Never throws.
void preloadFonts(const QString& fontsDir);

} // namespace velari::shell
