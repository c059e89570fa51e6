#pragma once

#include <QWidget>

#include "shell/shell_namespace.h"

class QLabel;
class QPushButton;

namespace velari::shell {

// A red notice above every page: an icon, words that wrap, one text button.
// The store's notices (recovered, saving off) are this with their own words
// and button.
class ErrorNotice : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QString text() const;

protected:
    ErrorNotice(
        const QString& objectName, const QString& text, const QString& buttonText, QWidget* parent);

    [[nodiscard]] QLabel* textLabel() const { return m_text; }
    [[nodiscard]] QPushButton* noticeButton() const { return m_button; }
    // New words, read out as the notice's name too.
    void setNoticeText(const QString& text);

    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_button;
};

} // namespace velari::shell
