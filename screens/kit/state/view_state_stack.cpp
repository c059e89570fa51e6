/*
 * Keeps one page per view state and brings the page of the current state to the front. The show
 * calls go through show(), which records the state, switches the page and emits stateChanged; the
 * page setters go through setPage, which swaps the widget. The two may come in either order,
 * because a page given after its state was chosen is raised when it arrives. The built-in error
 * card is made only when showError finds no error page.
 */
#include "screens/kit/state/view_state_stack.h"

#include "screens/kit/blocks/states.h"

#include <QVBoxLayout>

namespace velari::screens {

ViewStateStack::ViewStateStack(QWidget* parent)
    : QStackedWidget(parent)
{
}

// Returns the member itself by reference, so setPage can overwrite it through the result.
QWidget*& ViewStateStack::slot(ViewState state)
{
    switch (state) {
    case ViewState::loading:
        return m_loading;
    case ViewState::error:
        return m_errorPage;
    case ViewState::empty:
        return m_empty;
    case ViewState::content:
        break;
    }
    return m_content;
}

QWidget* ViewStateStack::page(ViewState state) const
{
    return const_cast<ViewStateStack*>(this)->slot(state);
}

void ViewStateStack::setPage(ViewState state, QWidget* page)
{
    QWidget*& current = slot(state);
    // Giving the same page again must stop here, or the page would be deleted below while still
    // stored as current.
    if (current == page) return;
    if (current != nullptr) {
        // removeWidget only takes the page off the stack and does not delete it. deleteLater waits
        // for the event loop, so a page may be replaced from a handler of one of its own buttons.
        removeWidget(current);
        current->deleteLater();
    }
    current = page;
    if (page != nullptr) addWidget(page);
    if (m_state == state && page != nullptr) setCurrentWidget(page);
}

void ViewStateStack::setLoadingPage(QWidget* page)
{
    setPage(ViewState::loading, page);
}

void ViewStateStack::setEmptyPage(QWidget* page)
{
    setPage(ViewState::empty, page);
}

void ViewStateStack::setContentPage(QWidget* page)
{
    setPage(ViewState::content, page);
}

void ViewStateStack::setErrorPage(QWidget* page)
{
    // A null card beside a set error page marks that page as the caller's own, which showError
    // then leaves untouched.
    m_errorCard = nullptr;
    setPage(ViewState::error, page);
}

void ViewStateStack::setRetry(std::function<void()> retry)
{
    m_retry = std::move(retry);
    if (m_errorPage != nullptr && m_errorCard != nullptr) {
        // The retry button is made with the card: build it again.
        m_errorCard = nullptr;
        setPage(ViewState::error, nullptr);
    }
}

void ViewStateStack::showLoading()
{
    show(ViewState::loading);
}

void ViewStateStack::showError(const QString& message)
{
    m_error = message;
    if (m_errorPage == nullptr) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        // Whether the card gets a retry action is fixed here, but the action reads m_retry when it
        // runs.
        m_errorCard = new ErrorCard(message, m_retry ? [this] { if (m_retry) m_retry(); }
                                                     : std::function<void()>(), box);
        column->addWidget(m_errorCard);
        column->addStretch(1);
        setPage(ViewState::error, box);
    } else if (m_errorCard != nullptr) {
        m_errorCard->setMessage(message);
    }
    show(ViewState::error);
}

void ViewStateStack::showEmpty()
{
    show(ViewState::empty);
}

void ViewStateStack::showContent()
{
    show(ViewState::content);
}

void ViewStateStack::show(ViewState state)
{
    // The message lives only as long as the error state, so errorMessage() is empty in the others.
    if (state != ViewState::error) m_error.clear();
    m_state = state;
    // A state without a page is still recorded and announced; the stack then keeps showing the
    // page it had.
    if (QWidget* shown = slot(state)) setCurrentWidget(shown);
    emit stateChanged(state);
}

} // namespace velari::screens

#include "moc_view_state_stack.cpp"
