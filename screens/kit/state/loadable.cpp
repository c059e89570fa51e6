/*
 * Keeps the state of one load and shows it on a bound stack and progress bars. begin() opens a
 * load, report() passes on its steps, and succeed() or fail() closes it; each change of state
 * emits changed(), from which showOn() picks the page again through viewState().
 */
#include "screens/kit/state/loadable.h"

#include "app/jyotish_service.h"
#include "screens/kit/controls/progress.h"

#include <QEvent>

#include <algorithm>

namespace velari::screens {

LoadableState::LoadableState(app::EngineExecutor& executor, ErrorText errorText)
    : m_executor(executor)
    , m_errorText(std::move(errorText))
    , m_loader(*this, executor)
{
}

// The bar is a child of the stack, which may outlive this load, so it is removed here; if the
// stack went first, the QPointer is already null.
LoadableState::~LoadableState()
{
    stopWork();
    if (m_bar) m_bar->deleteLater();
}

LoadableState::ErrorText friendlyErrorText(const app::JyotishService& service)
{
    // Only the address is kept, so the service must outlive the returned function.
    const app::JyotishService* engine = &service;
    return [engine](const std::exception_ptr& error) {
        return QString::fromStdString(app::userMessageForError(error, *engine));
    };
}

// The order decides: an empty value being reloaded counts as content, and a held value wins over
// an error.
ViewState LoadableState::viewState() const
{
    if (holdsEmptyValue() && !m_loading) return ViewState::empty;
    if (hasValue()) return ViewState::content;
    if (m_loading) return ViewState::loading;
    if (m_error) return ViewState::error;
    return ViewState::empty;
}

// Leaves m_loading as it is and signals nothing; the callers do both.
void LoadableState::stopWork()
{
    m_work.cancel();
    m_work = {};
    m_loader.cancel();
    if (m_longWork && m_workBar) m_workBar->finish();
    m_longWork = false;
}

void LoadableState::begin(std::function<void()> again, LoadInputs inputs, bool longWork)
{
    stopWork();
    m_again = std::move(again);
    m_loading = true;
    m_longWork = longWork;
    m_error.reset();
    m_progress = 0.0;
    m_progressLabel.clear();
    // A retry leaves m_current as it was, so a retry after a cancelled load for new inputs still
    // counts the held value as out of date.
    if (inputs == LoadInputs::changed) m_current = false;
    if (m_longWork && m_workBar) m_workBar->begin();
    emit changed();
}

void LoadableState::report(double fraction, const QString& label)
{
    // A fraction of 1.2 is held and signalled as 1.0.
    m_progress = std::clamp(fraction, 0.0, 1.0);
    m_progressLabel = label;
    if (m_workBar) m_workBar->setProgress(fraction, label);
    emit progressed(m_progress, label);
}

void LoadableState::succeed()
{
    m_work = {};
    if (m_longWork && m_workBar) m_workBar->finish();
    m_longWork = false;
    m_loading = false;
    m_current = true;
    emit changed();
    emit finished();
}

// With Monday's value held, a failed load of Tuesday drops it, while a failed reload of Monday
// keeps it and viewState() stays content.
void LoadableState::fail(const std::exception_ptr& error)
{
    m_work = {};
    if (m_longWork && m_workBar) m_workBar->finish();
    m_longWork = false;
    m_loading = false;
    m_error = m_errorText(error);
    // The value held answered other inputs: it gives way to this error.
    if (!m_current) dropValue();
    emit changed();
    emit finished();
}

void LoadableState::retry()
{
    if (m_again) m_again();
}

void LoadableState::cancel()
{
    stopWork();
    // Work is stopped in either case, but changed() goes out only if a load was running.
    if (!m_loading) return;
    m_loading = false;
    emit changed();
}

void LoadableState::clear()
{
    // m_again is kept, so retry() still works after clear().
    stopWork();
    dropValue();
    m_current = false;
    m_error.reset();
    m_loading = false;
    emit changed();
}

void LoadableState::bind(ViewStateStack& stack)
{
    m_stack = &stack;
    // The stack may call Retry after this load is gone; the QPointer turns that into nothing.
    QPointer<LoadableState> self(this);
    stack.setRetry([self] {
        if (self) self->retry();
    });
    auto* bar = new LinearProgress(&stack);
    bar->setFixedHeight(2);
    bar->hide();
    m_bar = bar;
    stack.installEventFilter(this);
    connect(this, &LoadableState::changed, &stack, [this] {
        if (m_stack) showOn(*m_stack);
    });
    showOn(stack);
}

void LoadableState::bindProgress(WorkProgressBar& bar)
{
    m_workBar = &bar;
    // Catches up with long work that began before the bar was bound.
    if (m_loading && m_longWork) bar.begin();
}

QWidget* LoadableState::refreshBar() const
{
    // Asks whether the bar is shown within its parent, which holds even while the window itself is
    // hidden.
    return m_bar && m_bar->isVisibleTo(m_bar->parentWidget()) ? m_bar.data() : nullptr;
}

void LoadableState::showOn(ViewStateStack& stack)
{
    switch (viewState()) {
    case ViewState::loading:
        stack.showLoading();
        break;
    case ViewState::error:
        stack.showError(m_error.value_or(QString()));
        break;
    case ViewState::empty:
        stack.showEmpty();
        break;
    case ViewState::content:
        stack.showContent();
        break;
    }
    if (!m_bar) return;
    m_bar->setVisible(isRefreshing());
    if (isRefreshing()) {
        placeBar();
        m_bar->raise();
    }
}

void LoadableState::placeBar()
{
    // The bar is in no layout, so its width is set by hand here and again on each resize of the
    // stack.
    if (m_bar && m_stack) m_bar->setGeometry(0, 0, std::max(m_stack->width(), 1), 2);
}

bool LoadableState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_stack && event->type() == QEvent::Resize) placeBar();
    return QObject::eventFilter(watched, event);
}

} // namespace velari::screens

#include "moc_loadable.cpp"
