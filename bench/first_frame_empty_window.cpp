// The baseline of the start-up benchmark: an empty QMainWindow of the
// application's first size. It ends as velari does with
// VELARI_EXIT_AFTER_FIRST_FRAME: its first paint posts an event of high
// priority, which is delivered once that paint has reached the window; it
// prints "first frame" and ends the process there, without tearing down the
// window or the application.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

namespace {

class EmptyWindow final : public QMainWindow {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_posted) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QMainWindow::event(event);
    }

    void customEvent(QEvent* event) override
    {
        if (event->type() != QEvent::User) return;
        std::printf("first frame\n");
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    bool m_posted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    EmptyWindow window;
    window.resize(1280, 800);
    window.show();
    return application.exec();
}
