#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace velari::app {

// The one background worker for engine work: a single thread, so engine jobs
// run one after another in the order they were sent. Results come back on the
// thread of a context object and only while it is alive; no exception escapes
// into the event loop.
class EngineExecutor {
public:
    EngineExecutor();
    ~EngineExecutor();
    EngineExecutor(const EngineExecutor&) = delete;
    EngineExecutor& operator=(const EngineExecutor&) = delete;

    // The process-wide executor used by every screen.
    static EngineExecutor& instance();

    // Runs job on the worker. onResult or onError is then called on the
    // context's thread, unless the context was destroyed meanwhile. The job
    // must capture copies of its inputs, never widgets.
    template <typename Job, typename OnResult>
    void run(QObject* context, Job job, OnResult onResult,
        std::function<void(const std::exception_ptr&)> onError)
    {
        using Result = std::invoke_result_t<Job>;
        QPointer<QObject> guard(context);
        post([guard, job = std::move(job), onResult = std::move(onResult),
                 onError = std::move(onError)]() mutable {
            auto outcome = std::make_shared<Outcome<Result>>();
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                } else {
                    outcome->value = std::make_shared<Result>(job());
                }
            } catch (...) {
                outcome->error = std::current_exception();
            }
            if (!guard) return;
            QMetaObject::invokeMethod(
                guard.data(),
                [guard, outcome, onResult = std::move(onResult), onError = std::move(onError)]() mutable {
                    if (!guard) return;
                    deliver(outcome, onResult, onError);
                },
                Qt::QueuedConnection);
        });
    }

    // Blocks until every job sent so far has finished (tests and shutdown).
    void waitForIdle();

private:
    template <typename Result>
    struct Outcome {
        std::shared_ptr<std::conditional_t<std::is_void_v<Result>, int, Result>> value;
        std::exception_ptr error;
    };

    template <typename Result, typename OnResult>
    static void deliver(const std::shared_ptr<Outcome<Result>>& outcome, OnResult& onResult,
        const std::function<void(const std::exception_ptr&)>& onError)
    {
        // A throwing handler must not reach Qt's event loop.
        try {
            if (outcome->error) {
                if (onError) onError(outcome->error);
            } else if constexpr (std::is_void_v<Result>) {
                onResult();
            } else {
                onResult(*outcome->value);
            }
        } catch (...) {
            reportUncaught(std::current_exception());
        }
    }

    static void reportUncaught(const std::exception_ptr& error);
    void post(std::function<void()> task);

    QThreadPool m_pool;
};

// Keeps only the newest request of one kind: a reply that arrives after a
// newer request was sent is dropped, so stale data never replaces newer data.
class LatestRequest {
public:
    explicit LatestRequest(EngineExecutor& executor = EngineExecutor::instance())
        : m_executor(executor)
    {
    }

    template <typename Job, typename OnResult>
    void run(QObject* context, Job job, OnResult onResult,
        std::function<void(const std::exception_ptr&)> onError)
    {
        const auto generation = ++*m_generation;
        auto current = m_generation;
        m_executor.run(
            context, std::move(job),
            [current, generation, onResult = std::move(onResult)](auto&&... value) mutable {
                if (*current == generation) onResult(std::forward<decltype(value)>(value)...);
            },
            [current, generation, onError = std::move(onError)](const std::exception_ptr& e) {
                if (*current == generation && onError) onError(e);
            });
    }

    // Drops every reply still on its way (a closed page, a cancelled load).
    void cancel() { ++*m_generation; }

private:
    EngineExecutor& m_executor;
    std::shared_ptr<unsigned long long> m_generation = std::make_shared<unsigned long long>(0);
};

} // namespace velari::app
