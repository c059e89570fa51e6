#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace velari::screens {

// The app bar of a pushed page: a "Back" arrow and the page's title in the
// heading style. The title can change with what the page shows.
class PageAppBar : public QWidget {
    Q_OBJECT
public:
    PageAppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }

private:
    QLabel* m_title;
    QToolButton* m_back;
};

} // namespace velari::screens
