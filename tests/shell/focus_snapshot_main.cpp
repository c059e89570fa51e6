// Starts the application window in a temporary home and writes PNGs of it
// with the keyboard focus on a painted control, for looking at the focus ring
// (run under Xvfb, with QT_SCALE_FACTOR=1.5 or 2 for scaled screens):
//   velari_focus_snapshot --out prefix [--width 1400 --height 900]
// (without a size, the window is placed as the application places it)
// writes prefix-rail.png (a rail or bar destination focused), prefix-chip.png
// and prefix-card.png (the first focusable chip and tappable card of the
// guides or the calculators),
// and prints the window's frame against the screen's available area.
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/navigation/router.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "shell/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

template <typename T> T* firstVisible(QWidget* root, const std::function<bool(T*)>& wanted)
{
    for (T* widget : root->findChildren<T*>())
        if (widget->isVisible() && wanted(widget)) return widget;
    return nullptr;
}

// Focuses widget as Tab would, scrolls it into view and saves the window.
void focusAndSave(QWidget* window, QWidget* widget, const QString& file)
{
    if (widget == nullptr) {
        QTextStream(stdout) << "nothing to focus for " << file << "\n";
        return;
    }
    widget->setFocus(Qt::TabFocusReason);
    for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(widget);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window->grab().save(file);
    QTextStream(stdout) << file << ": focused " << widget->metaObject()->className() << "\n";
}

} // namespace

int focusSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG prefix.", "prefix" });
    parser.addOption({ "width", "Window width (default: as the application).", "px", "1280" });
    parser.addOption({ "height", "Window height.", "px", "800" });
    parser.process(application);
    const QString prefix = parser.value("out");

    QTemporaryDir home;
    velari::shell::StartupOptions options;
    options.bootLog = { home.path().toStdString(), std::nullopt, home.path().toStdString() };
    const std::filesystem::path support(home.path().toStdString());
    options.appSupportDirectory = [support] { return support; };
    options.startEngine = false;
    options.pages = velari::shell::applicationPages;
    velari::shell::AppRoot root(std::move(options));
    if (parser.isSet("width")) {
        root.resize(parser.value("width").toInt(), parser.value("height").toInt());
    } else {
        // Placed as the application places its first window.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect frame = velari::shell::initialWindowGeometry(
            QSize(1280, 800), screen != nullptr ? screen->availableGeometry() : QRect());
        root.resize(frame.size());
        root.move(frame.topLeft());
    }
    root.show();
    QObject::connect(&root, &velari::shell::AppRoot::fullThemeChanged, [&] {
        QTimer::singleShot(400, [&] {
            QApplication::setActiveWindow(&root);
            const QRect frame = root.frameGeometry();
            const QRect available = root.screen()->availableGeometry();
            QTextStream(stdout) << "window " << frame.x() << "," << frame.y() << " "
                                << frame.width() << "x" << frame.height() << " in "
                                << available.width() << "x" << available.height()
                                << (available.contains(frame) ? " (inside)" : " (OUTSIDE)")
                                << " at scale " << root.devicePixelRatioF() << "\n";
            auto* shell = root.shell();
            // A rail destination on wide windows, a bar destination on narrow ones.
            focusAndSave(&root,
                firstVisible<QAbstractButton>(shell,
                    [](QAbstractButton* b) {
                        QWidget* parent = b->parentWidget();
                        return parent != nullptr && !b->isChecked()
                            && (qobject_cast<velari::screens::NavigationRail*>(parent) != nullptr
                                || qobject_cast<velari::screens::NavigationBar*>(parent)
                                    != nullptr);
                    }),
                prefix + "-rail.png");
            // The guides and the calculators hold chips and tappable cards.
            using velari::screens::AppCard;
            using velari::screens::Chip;
            QWidget* chip = nullptr;
            QWidget* card = nullptr;
            for (const char* tool :
                { velari::screens::tool_id::helpGuides, velari::screens::tool_id::calculators }) {
                shell->router().openTool(QString::fromLatin1(tool));
                for (int i = 0; i < 20; ++i) {
                    QCoreApplication::processEvents();
                    QThread::msleep(20);
                }
                if (chip == nullptr) {
                    chip = firstVisible<Chip>(
                        &root, [](Chip* c) { return c->focusPolicy() != Qt::NoFocus; });
                    if (chip != nullptr) focusAndSave(&root, chip, prefix + "-chip.png");
                }
                if (card == nullptr) {
                    card = firstVisible<AppCard>(&root, [](AppCard* c) { return c->isTappable(); });
                    if (card != nullptr) focusAndSave(&root, card, prefix + "-card.png");
                }
            }
            if (chip == nullptr) QTextStream(stdout) << "no focusable chip found\n";
            if (card == nullptr) QTextStream(stdout) << "no tappable card found\n";
            application.exit(0);
        });
    });
    return application.exec();
}
