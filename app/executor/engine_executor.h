#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>

namespace velari::app {

// What a long job reports as it goes: a fraction in [0, 1] and a short label
// ("March 2026"). Called on the worker; delivery to the screen is queued.
using ProgressSink = std::function<void(double fraction, std::string_view label)>;

// The handle of long work: cancel() asks the job to stop (its stop_token) and
// drops everything it would still deliver. Copies share one job.
class LongWork {
public:
    LongWork() = default;
    explicit LongWork(std::shared_ptr<std::stop_source> source)
        : m_source(std::move(source))
    {
    }
    void cancel() const
    {
        if (m_source) m_source->request_stop();
    }
    [[nodiscard]] bool cancelled() const { return m_source && m_source->stop_requested(); }

private:
    std::shared_ptr<std::stop_source> m_source;
};

// One background worker lane: a single thread, so its jobs run one after
// another in the order they were sent. The engine lane (instance()) runs every
// engine job; the file lane (files()) reads place lists, imports and report
// files, so a chart never waits behind a large file. Results come back on the
// thread of a context object and only while it is alive; no exception escapes
// into the event loop.
class EngineExecutor {
public:
    EngineExecutor();
    ~EngineExecutor();
    EngineExecutor(const EngineExecutor&) = delete;
    EngineExecutor& operator=(const EngineExecutor&) = delete;

    // The process-wide engine lane used by every screen.
    static EngineExecutor& instance();
    // The process-wide file lane: loading that needs no ephemeris.
    static EngineExecutor& files();

    // Runs job on the worker. onResult or onError is then called on the
    // context's thread, unless the context was destroyed meanwhile. The job
    // must capture copies of its inputs, never widgets.
    template <typename Job, typename OnResult>
    void run(QObject* context, Job job, OnResult onResult,
        std::function<void(const std::exception_ptr&)> onError)
    {
        using Result = std::invoke_result_t<Job>;
        QPointer<QObject> guard(context);
        QPointer<QObject> mailbox(replyReceiver(context));
        post([guard, mailbox, job = std::move(job), onResult = std::move(onResult),
                 onError = std::move(onError)]() mutable {
            auto outcome = std::make_shared<Outcome<Result>>();
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                } else {
                    outcome->value = std::make_shared<Result>(job());
                }
            } catch (...) {
                // A worker's body: every failure, of any type, goes to the caller's error handler.
                outcome->error = std::current_exception();
            }
            if (!guard || !mailbox) return;
            QMetaObject::invokeMethod(
                mailbox.data(),
                [guard, outcome, onResult = std::move(onResult),
                    onError = std::move(onError)]() mutable {
                    if (!guard) return;
                    deliver(outcome, onResult, onError);
                },
                Qt::QueuedConnection);
        });
    }

    // Long work: job(stopToken, progress) runs on the worker and should check
    // the token between steps. onProgress(fraction, label) and then onResult
    // or onError run on the context's thread, in that order. Nothing more is
    // delivered once the work is cancelled or the context is gone, and a
    // context that is destroyed cancels the work.
    template <typename Job, typename OnProgress, typename OnResult>
    LongWork runLong(QObject* context, Job job, OnProgress onProgress, OnResult onResult,
        std::function<void(const std::exception_ptr&)> onError)
    {
        auto source = std::make_shared<std::stop_source>();
        QPointer<QObject> guard(context);
        if (context != nullptr)
            QObject::connect(context, &QObject::destroyed, [source] { source->request_stop(); });
        QPointer<QObject> mailbox(replyReceiver(context));
        auto progress = std::make_shared<OnProgress>(std::move(onProgress));
        ProgressSink sink
            = [guard, mailbox, source, progress](double fraction, std::string_view label) {
                  if (!guard || !mailbox || source->stop_requested()) return;
                  QMetaObject::invokeMethod(
                      mailbox.data(),
                      [guard, source, progress, fraction, text = std::string(label)] {
                          if (!guard || source->stop_requested()) return;
                          try {
                              (*progress)(fraction, text);
                          } catch (...) {
                              // Runs from the event loop: nothing may escape into Qt.
                              reportUncaught(std::current_exception());
                          }
                      },
                      Qt::QueuedConnection);
              };
        const std::stop_token token = source->get_token();
        run(
            context,
            [job = std::move(job), token, sink = std::move(sink)]() mutable {
                return job(token, sink);
            },
            [source, onResult = std::move(onResult)](auto&&... value) mutable {
                if (!source->stop_requested()) onResult(std::forward<decltype(value)>(value)...);
            },
            [source, onError = std::move(onError)](const std::exception_ptr& e) {
                if (!source->stop_requested() && onError) onError(e);
            });
        return LongWork(source);
    }

    // Blocks until every job sent so far has finished (tests and shutdown).
    void waitForIdle();

private:
    template <typename Result> struct Outcome {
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

    // Where the worker posts a reply for context. The context itself may be
    // destroyed on its own thread between the worker's look at its guard and
    // the post, and posting to a freed object writes into freed memory. A
    // context on the application's thread therefore gets its replies through
    // the application object, which outlives every page, and the guard is
    // read again on that thread, where no destruction can interleave.
    static QObject* replyReceiver(QObject* context);
    static void reportUncaught(const std::exception_ptr& error);
    void post(std::function<void()> task);

    QThreadPool m_pool;
};

// Keeps only the newest request of one kind: a reply that arrives after a
// newer request was sent is dropped, so stale data never replaces newer data.
class LatestRequest {
public:
    explicit LatestRequest(EngineExecutor& executor)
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
