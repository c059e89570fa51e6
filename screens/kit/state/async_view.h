#pragma once

#include "app/jyotish_service.h"
#include "screens/kit/state/newest_loader.h"
#include "screens/kit/state/view_state_stack.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace velari::screens {

// A page's view state and its newest-only loader together: load() shows
// Loading, runs the job, hands the newest reply to the page and then shows
// Content (unless the page chose Empty meanwhile); a failure shows Error with
// the user's message, and "Retry" runs the last load again.
class AsyncView {
public:
    AsyncView(QWidget& page, ViewStateStack& stack, app::EngineExecutor& executor,
        const app::JyotishService& service)
        : m_stack(stack)
        , m_service(service)
        , m_loader(page, executor)
    {
        m_stack.setRetry([this] {
            if (m_retry) m_retry();
        });
    }

    template <typename Job, typename OnResult> void load(Job job, OnResult onResult)
    {
        m_retry = [this, job, onResult] { load(job, onResult); };
        m_stack.showLoading();
        m_loader.run(
            std::move(job),
            [this, onResult](auto&&... value) mutable {
                onResult(std::forward<decltype(value)>(value)...);
                if (m_stack.state() == ViewState::loading) m_stack.showContent();
            },
            [this](const std::exception_ptr& error) {
                m_stack.showError(
                    QString::fromStdString(app::userMessageForError(error, m_service)));
            });
    }

    void cancel() { m_loader.cancel(); }
    [[nodiscard]] bool isLoading() const { return m_loader.isBusy(); }
    [[nodiscard]] ViewStateStack& stack() const { return m_stack; }

private:
    ViewStateStack& m_stack;
    const app::JyotishService& m_service;
    NewestLoader m_loader;
    std::function<void()> m_retry;
};

} // namespace velari::screens
