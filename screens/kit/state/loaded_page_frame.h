#pragma once

#include <QWidget>

#include <functional>

namespace velari::screens {

class LoadableState;
class ViewStateStack;

// The frame of a page that loads one result: a centred state (loading,
// error with retry, empty) while nothing is held, else the page's scrolling
// content, with a 2-pixel progress bar over it while a reload runs. It
// follows load; F5 and Retry run the load again (the desktop's
// pull-to-refresh).
class LoadedPageFrame : public QWidget {
    Q_OBJECT
public:
    // buildBody makes the content from the value load holds.
    LoadedPageFrame(QWidget* loadingPage, QWidget* emptyPage, LoadableState& load,
        std::function<QWidget*()> buildBody, QWidget* parent = nullptr);

    [[nodiscard]] ViewStateStack* stateStack() const { return m_stack; }
    // The 2-pixel bar over the content while a reload runs, else nullptr.
    [[nodiscard]] QWidget* progressBar() const;

    // Shows load's state again, building the content anew.
    void refresh();

signals:
    // The content built before is gone: pointers into it are stale.
    void contentDropped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dropContent();
    // Shows body as the content, padded, width-capped and scrolling.
    void showContent(QWidget* body);

    LoadableState& m_load;
    std::function<QWidget*()> m_buildBody;
    ViewStateStack* m_stack;
    QWidget* m_holder;
    QWidget* m_content = nullptr;
};

} // namespace velari::screens
