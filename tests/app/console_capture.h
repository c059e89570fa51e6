/*
 * Puts its own handler in place of Qt's process-wide message handler, appends the text of each
 * message to one shared list, and restores the earlier handler when destroyed.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace velari::app::testing {

// Collects what is printed to the debug console while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&ConsoleCapture::handle);
    }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    [[nodiscard]] static std::vector<std::string>& lines()
    {
        // Qt takes a plain function as handler, with no object passed to it, so the list has to be
        // static.
        static std::vector<std::string> captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        lines().push_back(message.toStdString());
    }
    QtMessageHandler m_previous;
};

} // namespace velari::app::testing
