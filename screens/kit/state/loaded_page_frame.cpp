#include "screens/kit/state/loaded_page_frame.h"

#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/state/loadable.h"
#include "screens/kit/state/view_state_stack.h"

#include <QKeyEvent>
#include <QVBoxLayout>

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
    auto* holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->setContentPage(m_holder);
    // The load shows its own states, Retry and refresh bar on the stack; the
    // frame only keeps the content in step with the value held.
    m_load.bind(*m_stack);
    connect(&m_load, &LoadableState::changed, this, [this] { refresh(); });
}

QWidget* LoadedPageFrame::progressBar() const
{
    return m_load.refreshBar();
}

void LoadedPageFrame::dropContent()
{
    if (m_content == nullptr) return;
    // Later: the change may come from a button on the old content.
    m_content->hide();
    m_content->deleteLater();
    m_content = nullptr;
    emit contentDropped();
}

void LoadedPageFrame::refresh()
{
    // Dropped first: the page's pointers into the old body go before the new one is built.
    dropContent();
    if (m_load.viewState() == ViewState::content) showContent(m_buildBody());
}

void LoadedPageFrame::showContent(QWidget* body)
{
    m_content = new QWidget(m_holder);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(pagePadding(windowWidthOf(this)));
    paddedLayout->addWidget(new MaxWidthBox(body));
    layout->addWidget(new ScrollableBody(padded));
    m_holder->layout()->addWidget(m_content);
}

void LoadedPageFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        m_load.retry();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velari::screens

#include "moc_loaded_page_frame.cpp"
