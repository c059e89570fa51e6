#pragma once

#include <QStackedWidget>
#include <QString>

#include <functional>

namespace velari::screens {

class ErrorCard;

enum class ViewState { loading, error, empty, content };

// The four states of a page that loads, on one stack: Loading, Error (the
// user's message and "Retry"), Empty and Content. A page gives the pages it
// needs; the error page is an ErrorCard unless the page gives its own.
class ViewStateStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit ViewStateStack(QWidget* parent = nullptr);

    // Each takes ownership and replaces the page given before.
    void setLoadingPage(QWidget* page);
    void setEmptyPage(QWidget* page);
    void setContentPage(QWidget* page);
    void setErrorPage(QWidget* page); // then showError only records the message
    // What "Retry" on the built-in error page runs.
    void setRetry(std::function<void()> retry);

    void showLoading();
    void showError(const QString& message);
    void showEmpty();
    void showContent();

    [[nodiscard]] ViewState state() const { return m_state; }
    [[nodiscard]] const QString& errorMessage() const { return m_error; }
    [[nodiscard]] QWidget* page(ViewState state) const;
    // The built-in error page, or nullptr when the page gave its own.
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }

signals:
    void stateChanged(velari::screens::ViewState state);

private:
    QWidget*& slot(ViewState state);
    void setPage(ViewState state, QWidget* page);
    void show(ViewState state);

    ViewState m_state = ViewState::loading;
    QString m_error;
    std::function<void()> m_retry;
    QWidget* m_loading = nullptr;
    QWidget* m_errorPage = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_content = nullptr;
    ErrorCard* m_errorCard = nullptr;
};

} // namespace velari::screens
