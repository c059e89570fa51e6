#pragma once

// Typing as a user does: the keys go to the window, and the window hands
// them to whatever has the focus, as the platform's keyboard does.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace velari::test {

// The window shown, raised and active, so that keys reach it.
inline bool activateWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Each character of the text as a key click on the window. Latin text goes
// through QTest::keyClicks to the focus window; other scripts (Devanagari)
// as key events with their text.
inline void typeIntoWindow(QWidget& window, const QString& text)
{
    QWindow* handle = window.windowHandle();
    bool latin = true;
    for (const QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin && QGuiApplication::focusWindow() == handle) {
        QTest::keyClicks(nullptr, text);
        return;
    }
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void keyIntoWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

} // namespace velari::test
