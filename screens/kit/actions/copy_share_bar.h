#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QToolButton;

namespace velari::app {
class Clock;
}

namespace velari::screens {

// Two compact icon buttons under a text result: "Copy" (confirmed with
// "Copied " and the subject) and "Share" (the text as a file through the
// share dialog, named with the clock's time; a failure reads "Share failed: "
// and the reason). With a text of blanks the bar shows nothing and takes no
// space.
class CopyShareBar : public QWidget {
    Q_OBJECT
public:
    CopyShareBar(const app::Clock& clock, const QString& text, const QString& subject,
        const QString& filePrefix, QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* copyButton() const { return m_copy; }
    [[nodiscard]] QToolButton* shareButton() const { return m_share; }
    [[nodiscard]] bool isEmptyBar() const { return m_copy == nullptr; }
    // Names the shared file on this date (a kundli's own date of the moment
    // its text was written) instead of the clock's UTC date.
    void setFileDay(const QDate& day) { m_fileDay = day; }

private:
    const app::Clock& m_clock;
    QString m_text;
    QString m_subject;
    QString m_filePrefix;
    QDate m_fileDay;
    QToolButton* m_copy = nullptr;
    QToolButton* m_share = nullptr;
};

} // namespace velari::screens
