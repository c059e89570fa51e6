#pragma once

#include "app/executor/engine_executor.h"
#include "screens/kit/state/newest_loader.h"
#include "screens/kit/state/view_state_stack.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class WorkProgressBar;

// Whether a load asks again for the inputs of the value held (a retry, F5)
// or for new ones (another day, year or place). A failure under new inputs
// drops the held value, so a page never shows the old result under the new
// inputs; a failure under the same inputs keeps it beside the error.
enum class LoadInputs { same, changed };

// What every load of a page holds whatever its value: whether the newest
// load runs (refreshing, when a value stays on view meanwhile), its friendly
// error, and the progress of long work. changed() follows every change of
// state, progressed() each step of long work; a stale reply, a cancelled
// load and the work of a destroyed page are dropped.
// It begins in loading, as a page that is about to load; cancel() ends that.
class LoadableState : public QObject {
    Q_OBJECT
public:
    using ErrorText = std::function<QString(const std::exception_ptr&)>;

    ~LoadableState() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isRefreshing() const { return m_loading && hasValue(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] virtual bool hasValue() const = 0;
    // The last progress of long work: a fraction in [0, 1] and its label.
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] const QString& progressLabel() const { return m_progressLabel; }
    // The page to show: Loading or Error while no value is held, Empty when
    // none (or an empty one) is held and nothing runs, else Content.
    [[nodiscard]] ViewState viewState() const;

    // Runs the last load again, under the same inputs.
    void retry();
    // Drops the reply on its way and stops long work; nothing is loading.
    void cancel();
    // Drops the held value, the error and whatever is loading.
    void clear();

    // Shows this load on a stack: its states, the error's Retry, and a 2-px
    // bar over the content while refreshing.
    void bind(ViewStateStack& stack);
    // Shows the progress of long work on bar (begin, progress, finish).
    void bindProgress(WorkProgressBar& bar);
    // The bound stack's refresh bar while it shows, else nullptr.
    [[nodiscard]] QWidget* refreshBar() const;

signals:
    void changed();
    // After changed(), once the newest load has ended: error() tells how.
    void finished();
    // The newest long work's progress: a fraction in [0, 1] and its label.
    void progressed(double fraction, const QString& label);

protected:
    LoadableState(app::EngineExecutor& executor, ErrorText errorText);

    [[nodiscard]] app::EngineExecutor& executor() const { return m_executor; }
    [[nodiscard]] NewestLoader& loader() { return m_loader; }
    void begin(std::function<void()> again, LoadInputs inputs, bool longWork);
    void holdWork(app::LongWork work) { m_work = std::move(work); }
    void report(double fraction, const QString& label);
    void succeed();
    void fail(const std::exception_ptr& error);
    [[nodiscard]] virtual bool holdsEmptyValue() const = 0;
    virtual void dropValue() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopWork();
    void showOn(ViewStateStack& stack);
    void placeBar();

    app::EngineExecutor& m_executor;
    ErrorText m_errorText;
    NewestLoader m_loader;
    app::LongWork m_work;
    std::function<void()> m_again;
    bool m_loading = true;
    bool m_longWork = false;
    bool m_current = false;
    std::optional<QString> m_error;
    double m_progress = 0.0;
    QString m_progressLabel;
    QPointer<ViewStateStack> m_stack;
    QPointer<QWidget> m_bar;
    QPointer<WorkProgressBar> m_workBar;
};

// The friendly text of a failure under service's state.
[[nodiscard]] LoadableState::ErrorText friendlyErrorText(const app::JyotishService& service);

// One way a page loads a T: newest only, with its value, error, loading and
// refreshing states. A member (or child) of its page: when the page closes,
// its work is cancelled and nothing more is delivered. Jobs run on the
// executor and must capture copies of their inputs, never widgets.
template <typename T> class Loadable : public LoadableState {
public:
    // Errors read as userMessageForError gives them under service's state.
    Loadable(app::EngineExecutor& executor, const app::JyotishService& service)
        : LoadableState(executor, friendlyErrorText(service))
    {
    }
    // Errors read as errorText gives them (a page that shows a failure's own
    // words); errorText must be callable.
    Loadable(app::EngineExecutor& executor, ErrorText errorText)
        : LoadableState(executor, std::move(errorText))
    {
    }

    [[nodiscard]] const std::optional<T>& value() const { return m_value; }
    [[nodiscard]] bool hasValue() const override { return m_value.has_value(); }
    // A value for which this holds shows the Empty page.
    void setEmptyWhen(std::function<bool(const T&)> isEmpty) { m_isEmpty = std::move(isEmpty); }

    // job() returns the value; its newest reply replaces the one held.
    template <typename Job> void run(Job job, LoadInputs inputs = LoadInputs::changed)
    {
        begin([this, job] { run(job, LoadInputs::same); }, inputs, false);
        loader().run(
            std::move(job), [this](auto& value) { take(std::move(value)); },
            [this](const std::exception_ptr& error) { fail(error); });
    }

    // Long work: job(std::stop_token, app::ProgressSink) checks the token
    // between steps and reports its progress, shown on a bound
    // WorkProgressBar; a newer load or cancel() stops it.
    template <typename Job> void runLong(Job job, LoadInputs inputs = LoadInputs::changed)
    {
        begin([this, job] { runLong(job, LoadInputs::same); }, inputs, true);
        holdWork(executor().runLong(
            this, std::move(job),
            [this](double fraction, const std::string& label) {
                report(fraction, QString::fromStdString(label));
            },
            [this](auto& value) { take(std::move(value)); },
            [this](const std::exception_ptr& error) { fail(error); }));
    }

    // Applies edit to the held value, if any; no change is signalled.
    template <typename Edit> void edit(Edit edit)
    {
        if (m_value) edit(*m_value);
    }
    // Drops the held value only, so the next load shows Loading rather than
    // refreshing it; no change is signalled until that load begins.
    void forget() { m_value.reset(); }

protected:
    [[nodiscard]] bool holdsEmptyValue() const override
    {
        return m_value && m_isEmpty && m_isEmpty(*m_value);
    }
    void dropValue() override { m_value.reset(); }

private:
    template <typename V> void take(V&& value)
    {
        m_value = std::forward<V>(value);
        succeed();
    }

    std::optional<T> m_value;
    std::function<bool(const T&)> m_isEmpty;
};

} // namespace velari::screens
