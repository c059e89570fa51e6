#include "screens/kit/state/loaded_page_frame.h"

#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/state/loadable.h"
#include "screens/kit/state/view_state_stack.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

LoadedPageFrame::LoadedPageFrame(QWidget* loadingPage, QWidget* emptyPage, LoadableState& load,
    std::function<QWidget*()> buildBody, QWidget* parent)
    : QWidget(parent)
    , m_load(load)
    , m_buildBody(std::move(buildBody))
    , m_stack(new ViewStateStack(this))
    , m_holder(new QWidget)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);
    m_stack->setLoadingPage(loadingPage);
    m_stack->setEmptyPage(emptyPage);
    m_stack->setRetry([this] { m_load.retry(); });
    auto* holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->setContentPage(m_holder);
    connect(&m_load, &LoadableState::changed, this, [this] { refresh(); });
}

void LoadedPageFrame::dropContent()
{
    if (m_content == nullptr) return;
    // Later: the change may come from a button on the old content.
    m_content->hide();
    m_content->deleteLater();
    m_content = nullptr;
    m_progress = nullptr;
    emit contentDropped();
}

void LoadedPageFrame::refresh()
{
    switch (m_load.viewState()) {
    case ViewState::loading:
        dropContent();
        m_stack->showLoading();
        break;
    case ViewState::error:
        dropContent();
        m_stack->showError(m_load.error().value_or(QString()));
        break;
    case ViewState::empty:
        dropContent();
        m_stack->showEmpty();
        break;
    case ViewState::content:
        // Dropped first: the page's pointers into the old body go before the new one is built.
        dropContent();
        showContent(m_buildBody(), m_load.isLoading());
        break;
    }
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
    if (event->key() == Qt::Key_F5) {
        m_load.retry();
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
