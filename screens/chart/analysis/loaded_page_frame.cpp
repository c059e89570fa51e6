/*
 * Shows one of four views through a ViewStateStack: loading, error, empty or content. The stack
 * keeps one permanent holder as its content page, and each showContent puts a fresh widget tree
 * into it. Every show method first drops the old tree, so at most one is current. The retry action
 * and F5 run the same reload callback.
 */
#include "screens/chart/analysis/loaded_page_frame.h"

#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/state/view_state_stack.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

LoadedPageFrame::LoadedPageFrame(
    QWidget* loadingPage, QWidget* emptyPage, std::function<void()> reload, QWidget* parent)
    : QWidget(parent)
    , m_reload(std::move(reload))
    , m_stack(new ViewStateStack(this))
    , m_holder(new QWidget)
{
    // A plain QWidget takes no focus by default, and F5 arrives only with it.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);
    m_stack->setLoadingPage(loadingPage);
    m_stack->setEmptyPage(emptyPage);
    m_stack->setRetry([this] {
        if (m_reload) m_reload();
    });
    auto* holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->setContentPage(m_holder);
}

void LoadedPageFrame::dropContent()
{
    // Hiding takes the old tree out of the layout at once, while its deletion waits for the event
    // loop. The progress bar is its child, so that pointer is cleared too and resizeEvent can't
    // touch a deleted bar.
    if (m_content == nullptr) return;
    // Later: the change may come from a button on the old content.
    m_content->hide();
    m_content->deleteLater();
    m_content = nullptr;
    m_progress = nullptr;
}

void LoadedPageFrame::showLoading()
{
    dropContent();
    m_stack->showLoading();
}

void LoadedPageFrame::showError(const QString& message)
{
    dropContent();
    m_stack->showError(message);
}

void LoadedPageFrame::showEmpty()
{
    dropContent();
    m_stack->showEmpty();
}

void LoadedPageFrame::showContent(QWidget* body, bool loading)
{
    dropContent();
    m_content = new QWidget(m_holder);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(pagePadding(windowWidthOf(this)));
    paddedLayout->addWidget(new MaxWidthBox(body));
    layout->addWidget(new ScrollableBody(padded));
    m_holder->layout()->addWidget(m_content);
    if (loading) {
        // The bar is in no layout: it is placed by hand, raised above the scroller and widened in
        // resizeEvent.
        auto* bar = new LinearProgress(m_content);
        bar->setFixedHeight(2);
        bar->setGeometry(0, 0, std::max(width(), 1), 2);
        bar->raise();
        m_progress = bar;
    }
    m_stack->showContent();
}

void LoadedPageFrame::keyPressEvent(QKeyEvent* event)
{
    // F5 ends here when a reload is set; otherwise the base class can pass it to the parent.
    if (event->key() == Qt::Key_F5 && m_reload) {
        m_reload();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoadedPageFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_progress != nullptr) m_progress->setGeometry(0, 0, width(), 2);
}

} // namespace velari::screens
