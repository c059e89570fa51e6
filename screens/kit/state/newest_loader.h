#pragma once

#include "app/executor/engine_executor.h"

#include <QObject>

#include <exception>
#include <functional>
#include <utility>

namespace velari::screens {

// A page's loads on the engine worker, newest only: a reply that arrives
// after a newer load was started, after cancel(), or after the page closed
// is dropped. Replies arrive on the page's thread. A member of the page.
class NewestLoader {
public:
    NewestLoader(QObject& page, app::EngineExecutor& executor)
        : m_page(page)
        , m_request(executor)
    {
    }
    ~NewestLoader() { cancel(); }
    NewestLoader(const NewestLoader&) = delete;
    NewestLoader& operator=(const NewestLoader&) = delete;

    // job runs on the worker and must capture copies, never widgets.
    template <typename Job, typename OnResult>
    void run(Job job, OnResult onResult, std::function<void(const std::exception_ptr&)> onError)
    {
        m_busy = true;
        m_request.run(
            &m_page, std::move(job),
            [this, onResult = std::move(onResult)](auto&&... value) mutable {
                m_busy = false;
                onResult(std::forward<decltype(value)>(value)...);
            },
            [this, onError = std::move(onError)](const std::exception_ptr& error) {
                m_busy = false;
                if (onError) onError(error);
            });
    }

    // Drops the reply still on its way.
    void cancel()
    {
        m_request.cancel();
        m_busy = false;
    }
    [[nodiscard]] bool isBusy() const { return m_busy; }

private:
    QObject& m_page;
    app::LatestRequest m_request;
    bool m_busy = false;
};

} // namespace velari::screens
