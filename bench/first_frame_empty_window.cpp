// The baseline of the start-up benchmark: an empty QMainWindow of the
// application's first size, which prints "first frame" once it has painted
// its first frame and quits, as velari does with VELARI_EXIT_AFTER_FIRST_FRAME.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class EmptyWindow final : public QMainWindow {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [] {
                std::printf("first frame\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QMainWindow::event(event);
    }

private:
    bool m_done = false;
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
