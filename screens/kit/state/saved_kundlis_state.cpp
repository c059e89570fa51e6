/*
 * Shows how the load of the saved kundlis stands, in several sizes: a line of text, a compact row,
 * a full loading state or an error card. The make functions build a widget from the controller's
 * state at that moment and do not update it. SavedKundlisPending and SavedKundlisGate do stay in
 * step: both run follow() once when built and again on each of the controller's three load
 * signals. Every Retry leads to retryProfilesLoad() on the controller, which must outlive these
 * widgets.
 */
#include "screens/kit/state/saved_kundlis_state.h"

#include "app/controller/app_controller.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens {

QString savedKundlisLoadingTitle()
{
    return QStringLiteral("Loading your kundlis");
}

QString savedKundlisLoadingMessage()
{
    return QStringLiteral("Reading your saved kundlis…");
}

QString savedKundlisLoadingShort()
{
    return QStringLiteral("Loading kundlis…");
}

// Without an error this reads as loading, even once the kundlis are in, so it suits only the time
// before that.
QString savedChartsPendingText(const app::AppController& controller)
{
    return controller.profilesLoadError() ? QStringLiteral("Saved charts could not be read")
                                          : QStringLiteral("Loading saved charts…");
}

QWidget* makeSavedKundlisLoadingState(QWidget* parent)
{
    auto* state = new EmptyState(Icons::person, savedKundlisLoadingTitle(),
        savedKundlisLoadingMessage(), new CircularProgress(24), parent);
    state->setObjectName(QStringLiteral("savedKundlisLoading"));
    return state;
}

ErrorCard* makeSavedKundlisErrorCard(app::AppController& controller, QWidget* parent)
{
    // With no error recorded, the card shows the still-loading text instead of an empty message.
    auto* card = new ErrorCard(
        QString::fromStdString(
            controller.profilesLoadError().value_or(app::profilesStillLoadingText())),
        [&controller] { controller.retryProfilesLoad(); }, parent);
    card->setObjectName(QStringLiteral("savedKundlisError"));
    return card;
}

QWidget* makeSavedKundlisCompactState(app::AppController& controller, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("savedKundlisCompactState"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Read once: this one flag chooses the spinner or the Retry button, the label and the tooltip,
    // so the parts of the row agree. A caller that wants the row to change must build it again.
    const bool failed = controller.profilesLoadError().has_value();
    if (!failed) row->addWidget(new CircularProgress(16, box));
    auto* text = new QLabel(
        failed ? QStringLiteral("Kundlis could not be read") : savedKundlisLoadingShort(), box);
    // The error is dereferenced only when failed is true, which means it holds a value.
    text->setToolTip(failed ? QString::fromStdString(*controller.profilesLoadError())
                            : savedKundlisLoadingMessage());
    row->addWidget(text);
    if (failed) {
        auto* retry = new QPushButton(QStringLiteral("Retry"), box);
        retry->setProperty("variant", QStringLiteral("text"));
        retry->setCursor(Qt::PointingHandCursor);
        // With box as the context, the connection ends when the row is destroyed.
        QObject::connect(
            retry, &QPushButton::clicked, box, [&controller] { controller.retryProfilesLoad(); });
        row->addWidget(retry);
    }
    return box;
}

SavedKundlisPending::SavedKundlisPending(app::AppController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The three signals share one slot, which reads the controller afresh, so it does not matter
    // which of them came.
    for (auto signal : { &app::AppController::profilesArrived,
             &app::AppController::profilesLoadFailed, &app::AppController::profilesLoadStarted })
        connect(&m_controller, signal, this, &SavedKundlisPending::follow);
    // The load may have ended before this widget was built, and then no signal would come to say
    // so.
    follow();
}

ErrorCard* SavedKundlisPending::errorCard() const
{
    // The cast holds because follow() sets m_showsError together with m_shown: when it is true,
    // the widget shown came from makeSavedKundlisErrorCard().
    return m_showsError ? static_cast<ErrorCard*>(m_shown) : nullptr;
}

void SavedKundlisPending::follow()
{
    const bool loaded = m_controller.profilesLoaded();
    const bool failed = !loaded && m_controller.profilesLoadError().has_value();
    // The widget on view already fits, so it stays: a repeated signal during loading does not
    // restart the spinner. Going from loading to failed, or back, passes this line and swaps the
    // widget.
    if (m_shown != nullptr && !loaded && failed == m_showsError) return;
    if (m_shown != nullptr) {
        layout()->removeWidget(m_shown);
        m_shown->hide();
        // Deleted later, since the call may come from the Retry button on this very card; hidden
        // at once so that it does not show beside its successor.
        m_shown->deleteLater();
        m_shown = nullptr;
    }
    m_showsError = failed;
    // Once loaded, nothing replaces the old widget and the column stays empty.
    if (loaded) return;
    m_shown = failed ? static_cast<QWidget*>(makeSavedKundlisErrorCard(m_controller, this))
                     : makeSavedKundlisLoadingState(this);
    layout()->addWidget(m_shown);
}

SavedKundlisGate::SavedKundlisGate(
    app::AppController& controller, QWidget* content, QWidget* parent)
    : ViewStateStack(parent)
    , m_controller(controller)
{
    // The error page's Retry starts the controller's load; the page itself changes only when
    // follow() hears a signal.
    setRetry([this] { m_controller.retryProfilesLoad(); });
    setContentPage(content);
    for (auto signal : { &app::AppController::profilesArrived,
             &app::AppController::profilesLoadFailed, &app::AppController::profilesLoadStarted })
        connect(&m_controller, signal, this, &SavedKundlisGate::follow);
    follow();
}

void SavedKundlisGate::follow()
{
    // Loaded is asked first, so content wins over any error still held. The content widget was
    // handed over in the constructor and exists all along; only the page on view changes.
    if (m_controller.profilesLoaded())
        showContent();
    else if (const auto& error = m_controller.profilesLoadError())
        showError(QString::fromStdString(*error));
    else {
        // Built when first needed: a screen opened once the kundlis are in
        // (nearly every one) never makes it.
        if (page(ViewState::loading) == nullptr)
            setLoadingPage(new ScrollableBody(new MaxWidthBox(makeSavedKundlisLoadingState())));
        showLoading();
    }
}

} // namespace velari::screens

#include "moc_saved_kundlis_state.cpp"
