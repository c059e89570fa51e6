#pragma once

#include <QWidget>

#include <functional>

namespace velari::screens {

class ViewStateStack;

// The frame of a hub page that loads one engine result: a centred state
// (loading, error with retry, empty) while nothing is held, else the page's
// scrolling content, with a 2-pixel progress bar over it while a reload runs.
// F5 runs the reload (the desktop's pull-to-refresh).
class LoadedPageFrame : public QWidget {
    Q_OBJECT
public:
    LoadedPageFrame(QWidget* loadingPage, QWidget* emptyPage, std::function<void()> reload,
        QWidget* parent = nullptr);

    [[nodiscard]] ViewStateStack* stateStack() const { return m_stack; }
    [[nodiscard]] QWidget* progressBar() const { return m_progress; }

    void showLoading();
    void showError(const QString& message);
    void showEmpty();
    // Replaces the content by body (padded, width-capped and scrolling); a
    // progress bar stands over it while loading.
    void showContent(QWidget* body, bool loading);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dropContent();

    std::function<void()> m_reload;
    ViewStateStack* m_stack;
    QWidget* m_holder;
    QWidget* m_content = nullptr;
    QWidget* m_progress = nullptr;
};

} // namespace velari::screens
