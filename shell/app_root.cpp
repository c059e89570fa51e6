#include "shell/app_root.h"

#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "assistant/guru_chat_controller.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/state/after_next_paint.h"
#include "screens/kit/theme/apply_theme.h"
#include "shell/after_first_paint.h"
#include "shell/boot_screen.h"
#include "shell/exit_confirmation.h"
#include "shell/first_frame_cache.h"
#include "shell/first_frame_hold.h"
#include "shell/main_shell.h"
#include "shell/recovery_notice.h"
#include "shell/shell_router.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QSessionManager>
#include <QShortcut>
#include <QStackedWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace velari::shell {

namespace {

    void applyTheme(const AppTheme& theme)
    {
        if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
            screens::applyAppTheme(*application, theme);
    }

    // The start-up workers wait on the disk (a slow or network home can take
    // seconds), so they do not run on Qt's global pool: painting uses that
    // pool for its parallel fills and scaling and waits for it, and on a
    // one-core machine a waiting store would stop the start-up screen from
    // being drawn. Never freed: a worker still waiting at exit is not joined.
    QThreadPool& startupWorkers()
    {
        static QThreadPool* const pool = [] {
            auto* workers = new QThreadPool;
            workers->setMaxThreadCount(2); // the store and the fonts, side by side
            return workers;
        }();
        return *pool;
    }

} // namespace

void AppRoot::whenStillCurrent(
    const std::shared_ptr<RepositoryHolder>& run, std::function<void(AppRoot&)> step)
{
    // Posted through the application, which outlives the root: the root may
    // be destroyed on the UI thread while a worker runs. Its guard is read on
    // the UI thread only, with the start-up the step belongs to.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QMetaObject::invokeMethod(
        application,
        [run, step = std::move(step)] {
            AppRoot* root = run->root.data();
            if (root != nullptr && run->generation == root->m_generation) step(*root);
        },
        Qt::QueuedConnection);
}

void preloadFonts(const QString& fontsDir)
{
    BootLog::write("fonts: preload start");
    try {
        registerAppFonts(fontsDir.isEmpty() ? defaultFontsDir() : fontsDir);
        // Once the shipped fonts are in it: any registration empties it.
        readFontDatabase();
        BootLog::write("fonts: preload done");
    } catch (const std::exception& e) {
        BootLog::write(std::string("fonts: preload failed (") + e.what() + ")");
    } catch (...) {
        // A worker's body: nothing may leave the thread.
        BootLog::write("fonts: preload failed (unknown error)");
    }
}

AppRoot::AppRoot(StartupOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_engine(m_options.engine != nullptr ? *m_options.engine : JyotishService::instance())
    , m_engineLane(app::EngineExecutor::instance())
    , m_fileLane(app::EngineExecutor::files())
    , m_zones(app::placeLibrary())
{
    setWindowTitle(QStringLiteral("Velari"));
    setMinimumSize(360, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frames = new QStackedWidget(this);
    layout->addWidget(m_frames);
    // Until the shell is ready the window shows a plain page in the theme's
    // background; the start-up screen is built and shown only when the start
    // takes longer than the options' delay or fails, so a quick start never
    // flashes it.
    m_startPage = new FirstFramePage(m_frames);
    m_frames->addWidget(m_startPage);
    m_pageStack = new QStackedWidget(m_frames);
    m_frames->addWidget(m_pageStack);
    m_bootScreenDelay.setSingleShot(true);
    m_bootScreenDelay.setInterval(m_options.startupScreenDelay);
    connect(&m_bootScreenDelay, &QTimer::timeout, this, [this] {
        if (!m_ready) showBootScreen();
    });

    // Ctrl+Q asks as the window's close button does.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    // Log-off and shutdown never wait for the exit question.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { prepareForSessionEnd(); });
    }
    bootstrap();
}

AppRoot::~AppRoot()
{
    // The pages refer to the controllers: they go first.
    delete m_frames;
    m_frames = nullptr;
    BootLog::close();
}

QWidget* AppRoot::startPage() const
{
    return m_startPage;
}

void AppRoot::keepFirstFrameIn(const QString& file)
{
    keepFirstFrameIn(file, readKeptFrameFile(file));
}

void AppRoot::keepFirstFrameIn(const QString& file, const KeptFrameFile& read)
{
    m_firstFrameFile = file;
    const qreal ratio = devicePixelRatioF();
    QImage frame = keptFrameFor(read, firstFrameKey(size() * ratio));
    m_keptFrameShown = !frame.isNull();
    if (!m_keptFrameShown) return;
    frame.setDevicePixelRatio(ratio);
    m_keptFrame = frame;
    m_startPage->setFrame(std::move(frame));
}

void AppRoot::keepShellsFirstFrame()
{
    if (!std::exchange(m_firstFrameToKeep, false)) return;
    // What the frame just painted shows, with the texts the shell holds back
    // until after it as the settled window shows them: a later start's first
    // frame draws them from this picture.
    QImage frame;
    const auto grabWindow = [&] { frame = grab().toImage(); };
    if (m_shell != nullptr)
        m_shell->firstFrameHold().paintingThemselves(grabWindow);
    else
        grabWindow();
    // A start that showed one draws it again unless what the shell shows
    // first has changed since (the theme, the language): then it is replaced,
    // so that no later start shows the old one.
    const QImage kept = std::exchange(m_keptFrame, {});
    if (!kept.isNull() && kept.convertToFormat(frame.format()) == frame) {
        BootLog::write("first frame: the kept one is current");
        return;
    }
    if (writeFirstFrame(m_firstFrameFile, firstFrameKey(frame.size()), frame))
        BootLog::write("first frame: kept for the next start");
    else
        BootLog::write("first frame: could not be kept in " + m_firstFrameFile.toStdString());
}

void AppRoot::setStatus(const QString& status)
{
    m_status = status;
    if (m_bootScreen) m_bootScreen->setStatus(status);
}

void AppRoot::showBootScreen()
{
    if (!m_bootScreen) {
        if (m_options.prepareFonts) m_options.prepareFonts();
        m_bootScreen = new BootScreen(bootTheme(), m_frames);
        connect(m_bootScreen, &BootScreen::retryRequested, this, &AppRoot::bootstrap);
        m_frames->addWidget(m_bootScreen);
        m_bootScreen->setStatus(m_status);
    }
    m_frames->setCurrentWidget(m_bootScreen);
}

void AppRoot::bootstrap()
{
    const unsigned generation = ++m_generation;
    m_ready = false;
    m_fullThemeApplied = false;
    m_error.reset();
    applyTheme(bootTheme());
    if (m_shell) {
        while (QWidget* top = m_router->topPage())
            m_router->popPage(top);
        m_pageStack->removeWidget(m_shell);
        delete m_shell;
    }
    delete m_recoveryNotice;
    delete m_savingOffNotice;
    if (m_bootScreen) {
        // A retry: the start-up screen stays, with its spinner again.
        m_bootScreen->setError(std::nullopt);
        m_frames->setCurrentWidget(m_bootScreen);
    } else {
        m_frames->setCurrentWidget(m_startPage);
        m_bootScreenDelay.start();
    }
    setStatus(QStringLiteral("Starting..."));
    try {
        BootLog::init(m_options.bootLog);
        BootLog::write("bootstrap: begin");
        setStatus(QStringLiteral("Loading your data..."));

        // Storage opens on one worker while the fonts are registered and the
        // font database is read on another; the controller is made once both
        // are in. Nothing on the UI thread waits for either meanwhile.
        auto holder = std::make_shared<RepositoryHolder>();
        holder->repository = std::make_unique<StorageRepository>(
            m_options.appSupportDirectory, m_options.storageTimeout);
        holder->root = this;
        holder->generation = generation;
        std::function<void()> openStorage = [holder] {
            std::exception_ptr failure;
            try {
                holder->repository->initStorage();
                // Everything but the saved kundlis: the shell's first frame
                // never waits for them (see afterStorageAndFonts).
                holder->state = AppController::readAppStateWithoutProfiles(*holder->repository);
            } catch (...) {
                // A worker's body: any failure goes to the UI thread as it is.
                failure = std::current_exception();
            }
            whenStillCurrent(holder, [holder, failure](AppRoot& root) {
                holder->failure = failure;
                holder->storageReady = true;
                root.whenBothAreIn(holder);
            });
        };
        std::function<void()> loadFonts
            = [holder, fontsDir = m_options.fontsDir, prepare = m_options.prepareFonts] {
                  if (prepare) prepare();
                  preloadFonts(fontsDir);
                  whenStillCurrent(holder, [holder](AppRoot& root) {
                      holder->fontsReady = true;
                      root.whenBothAreIn(holder);
                  });
                  // While the shell is being built: its first measures of text then
                  // find the fallback lists read (they are read under the font
                  // database's lock, so the UI thread waits at most for the rest
                  // of this, never does it again). On a single core this thread
                  // would only take turns with the UI thread, which then measures
                  // the same faces again: the UI thread reads them itself.
                  if (QThread::idealThreadCount() > 1) readFallbackLists();
              };
        startWorkers(std::move(openStorage), std::move(loadFonts));
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void AppRoot::startWorkers(std::function<void()> openStorage, std::function<void()> loadFonts)
{
    const auto start = [openStorage = std::move(openStorage), loadFonts = std::move(loadFonts)] {
        startupWorkers().start(openStorage);
        startupWorkers().start(loadFonts);
    };
    // A start that shows a kept frame starts them once that frame is painted:
    // they would share the cores with its paint, and the frame is what the
    // user waits for; the shell is built after it all the same. Whether one
    // is shown is known once the window is placed, after this is made.
    QTimer::singleShot(0, this, [this, generation = m_generation, start] {
        if (generation != m_generation) return;
        if (m_keptFrameShown && !m_startPage->hasPainted())
            screens::runAfterNextPaint(*m_startPage, start);
        else
            start();
    });
}

void AppRoot::whenBothAreIn(const std::shared_ptr<RepositoryHolder>& holder)
{
    if (!holder->storageReady || !holder->fontsReady) return;
    if (holder->failure) {
        // A full disk, a folder that cannot be written or a store that
        // cannot be read is told as the running app tells it; the store's
        // own words go to the log.
        const auto plain = app::storageFailureText(holder->failure);
        if (plain)
            BootLog::write(
                "bootstrap: storage failed (" + engine::errorText(holder->failure) + ")");
        fail(plain.value_or(engine::errorText(holder->failure)));
    } else if (m_keptFrameShown && !m_startPage->hasPainted()) {
        // The kept frame comes first: building the shell would hold the UI
        // thread before the window has shown anything. A window that is not
        // on view gets the shell at once.
        const unsigned generation = m_generation;
        screens::runAfterNextPaint(
            *m_startPage, [self = QPointer<AppRoot>(this), holder, generation] {
                if (!self || generation != self->m_generation) return;
                self->afterStorageAndFonts(holder);
            });
    } else
        afterStorageAndFonts(holder);
}

void AppRoot::afterStorageAndFonts(const std::shared_ptr<RepositoryHolder>& holder)
{
    const unsigned generation = m_generation;
    try {
        BootLog::write("bootstrap: storage ready");
        auto controller = std::make_unique<AppController>(std::move(holder->repository));
        controller->adoptAppStateWithoutProfiles(std::move(*holder->state));
        BootLog::write("bootstrap: showing main shell");
        m_controller = std::move(controller);
        if (!m_chat)
            m_chat = std::make_unique<assistant::GuruChatController>(
                m_engine, m_engineLane, m_clock, m_zones);
        keepChatInSync();
        m_ready = true;
        showShell();
        connect(m_controller.get(), &AppController::profilesArrived, this, [this] {
            BootLog::write("bootstrap: kundlis adopted ("
                + std::to_string(m_controller->profiles().size()) + ")");
        });
        screens::runAfterNextPaint(*m_shell, [self = QPointer<AppRoot>(this), generation] {
            if (!self || !self->m_ready || generation != self->m_generation) return;
            // The saved kundlis are read on the file lane once the shell's
            // first frame is on screen, and adopted here when they arrive;
            // until then the screens that show or act on them say they load.
            BootLog::write("bootstrap: reading kundlis");
            // The shell's logo came scaled by the build; the home page's
            // logos scale the decoded icon.
            screens::startDecodingAppIcon();
            self->m_controller->loadProfilesOn(self->m_fileLane);
            if (self->m_options.startEngine) {
                // The large place list loads on the file lane next, behind
                // the kundlis, so the first search of the wizard rarely waits
                // and no chart waits behind it.
                self->m_fileLane.run(
                    self, [] { (void)app::loadPlacesDataset(); }, [] {},
                    [](const std::exception_ptr& error) {
                        BootLog::write("places: the large list could not be read: "
                            + engine::errorText(error));
                    });
            }
            applyTheme(fullTheme());
            self->m_fullThemeApplied = true;
            BootLog::write("bootstrap: full theme applied");
            emit self->fullThemeChanged();
        });
        if (m_options.startEngine) initEngineInBackground();
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        // Start-up's boundary: nothing may escape into Qt's event loop.
        fail("unknown error");
    }
}

void AppRoot::keepChatInSync()
{
    // The chat reads the settings, the kundlis and the default city as the
    // app controller has them now.
    assistant::GuruChatController* chat = m_chat.get();
    AppController* controller = m_controller.get();
    chat->syncChatWithAppState(*controller);
    connect(controller, &AppController::changed, chat,
        [chat, controller] { chat->syncChatWithAppState(*controller); });
}

void AppRoot::fail(const std::string& error)
{
    BootLog::write("bootstrap: failed (" + error + ")");
    qDebug().noquote() << "bootstrap failed:" << QString::fromStdString(error);
    m_error = QString::fromStdString(error);
    m_ready = false;
    m_fullThemeApplied = false;
    m_bootScreenDelay.stop();
    showBootScreen();
    m_bootScreen->setError(m_error);
    emit bootstrapFailed(*m_error);
}

void AppRoot::showShell()
{
    m_bootScreenDelay.stop();
    // The router's screens refer to this controller: one router per start-up.
    m_router = std::make_unique<ShellRouter>(
        *m_controller, *m_pageStack, m_engine, m_engineLane, m_fileLane, m_clock, m_zones);
    // Made inside the window, so that it is laid out for the window's width
    // from the start (a parentless shell would build the narrow bar and menu
    // first, only to drop them).
    m_shell = new MainShell(m_router->services(), *m_chat, m_options.pages, m_pageStack);
    m_router->setShell(m_shell);
    m_pageStack->insertWidget(0, m_shell);
    m_pageStack->setCurrentWidget(m_shell);
    m_frames->setCurrentWidget(m_pageStack);
    m_startPage->setFrame({}); // the shell stands in its place now
    // The texts the shell's first frame holds back show as the kept frame
    // has them, so that the wordmark does not vanish for a frame.
    if (!m_keptFrame.isNull()) m_shell->firstFrameHold().showHeldFrom(m_keptFrame, *this);
    showRecoveryNotice();
    showSavingOffNotice();
    m_shell->setFocus();
    m_firstFrameToKeep = !m_firstFrameFile.isEmpty();
    if (m_firstFrameToKeep)
        new AfterFirstPaint(
            *m_shell, [this] { keepShellsFirstFrame(); }, Qt::HighEventPriority);
    emit shellShown();
}

void AppRoot::showRecoveryNotice()
{
    const auto& notice = m_controller->recoveryNotice();
    if (!notice) return;
    // Above the pages, so that whichever page is shown first says it.
    m_recoveryNotice = new RecoveryNotice(*notice, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_recoveryNotice);
    m_recoveryNotice->show();
    connect(m_recoveryNotice, &RecoveryNotice::dismissRequested, this, [this] {
        try {
            m_controller->dismissRecoveryNotice();
        } catch (const std::exception& e) {
            // It stays, and is shown again at the next start.
            BootLog::write(std::string("storage: the recovery notice stays (") + e.what() + ")");
            return;
        }
        BootLog::write("storage: the recovery notice was dismissed");
        m_recoveryNotice->deleteLater();
    });
}

void AppRoot::showSavingOffNotice()
{
    if (!m_controller->savingOff()) return;
    BootLog::write("storage: the saving-off notice is shown");
    // Above the pages, as the recovery notice is: every page is read-only now.
    m_savingOffNotice = new SavingOffNotice(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_savingOffNotice);
    m_savingOffNotice->show();
    connect(m_savingOffNotice, &SavingOffNotice::retryRequested, this, &AppRoot::resumeSaving);
}

void AppRoot::resumeSaving()
{
    if (!m_savingOffNotice || !m_controller) return;
    m_savingOffNotice->setRetrying(true);
    // The store's check and opening read the whole file: on the file lane,
    // so the window keeps painting meanwhile.
    const QPointer<SavingOffNotice> notice = m_savingOffNotice;
    m_controller->resumeSavingOn(
        m_fileLane,
        [this, notice] {
            BootLog::write("storage: the saving-off notice is gone, saving is on");
            if (notice) notice->deleteLater();
            if (!m_recoveryNotice) showRecoveryNotice();
        },
        [this, notice](const std::exception_ptr& error) {
            if (!notice) return;
            notice->setRetrying(false);
            BootLog::write("storage: saving stays off (" + engine::errorText(error) + ")");
            bool stillFull = false;
            try {
                std::rethrow_exception(error);
            } catch (const app::StorageFullError&) {
                stillFull = true;
            } catch (...) {
                // Any other failure is told in the user's words below.
            }
            notice->setRetryFailure(stillFull
                    ? QStringLiteral("The disk is still full.")
                    : QString::fromStdString(app::userMessageForError(error, m_engine)));
        });
}

void AppRoot::initEngineInBackground()
{
    BootLog::write("jyotish: init start");
    JyotishService* engine = &m_engine;
    m_engineLane.run(
        this, [engine] { engine->ensureInitialized(); },
        [this] {
            BootLog::write("jyotish: init done");
            emit engineStartFinished(true);
        },
        [this](const std::exception_ptr& error) {
            // The rest stays usable; the service keeps the error for the screens.
            const std::string text = engine::errorText(error);
            BootLog::write("jyotish: init failed (" + text + ")");
            qDebug().noquote() << QString::fromStdString("Jyotish init failed: " + text);
            emit engineStartFinished(false);
        });
}

void AppRoot::closeEvent(QCloseEvent* event)
{
    if (m_exitConfirmed || m_sessionEnding) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_exitDialog) return;
    if (m_options.prepareFonts) m_options.prepareFonts();
    m_exitDialog = new ExitConfirmationDialog(this);
    m_exitDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_exitDialog, &QDialog::finished, this, [this](int result) {
        if (result != QDialog::Accepted) return;
        m_exitConfirmed = true;
        QTimer::singleShot(0, this, &QWidget::close);
    });
    m_exitDialog->open();
}

} // namespace velari::shell

#include "moc_app_root.cpp"
