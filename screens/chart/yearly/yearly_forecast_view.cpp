/*
 * Loads the forecast of one year through the engine lane and shows one of three stacked pages:
 * spinner, error or content. Control runs in a circle: load() starts the work, the loadable's
 * changed signal calls showState(), and the year row built there calls changeYear(), which loads
 * again. Load, error row and body all read m_year, so it has to be set before any of them runs.
 * The source is just a function of the year, so the view does not depend on how the forecast is
 * computed.
 */
#include "screens/chart/yearly/yearly_forecast_view.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/yearly/yearly_forecast_body.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/failure_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace velari::screens {

YearlyForecastSource engineYearlyForecastSource(
    app::JyotishService& service, app::CastKundli cast, engine::InterpretationLocale locale)
{
    // The source is copied for each load; the shared pointer lets those copies use one kundli. The
    // service is held by reference and must outlive them all.
    return [&service, cast = std::make_shared<const app::CastKundli>(std::move(cast)), locale](
               int year) {
        // A page opened during start-up waits here for the engine.
        service.ensureInitialized();
        const app::EngineArguments arguments = cast->arguments();
        // The year's days on the kundli's clock, each at the offset it shows then.
        return service.engine().yearlyForecast(cast->profile.birthDateTime, cast->location(),
            cast->chart, year, locale, cast->offsetClock(), arguments.flags, arguments.nodeType);
    };
}

QWidget* makeYearlyForecastTile(const AnalysisPageContext& context)
{
    // The locale is read once, here; a later change does not reach this source.
    return new YearlyForecastView(context.services, context.cast, std::nullopt,
        engineYearlyForecastSource(context.services.engine, context.cast,
            context.services.controller.interpretationLocale()));
}

YearlyForecastView::YearlyForecastView(const ScreenServices& services, const app::CastKundli& cast,
    std::optional<int> year, YearlyForecastSource source, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_name(cast.profile.name)
    , m_source(std::move(source))
    , m_router(&services.router)
    , m_forecast(services.engineLane,
          [&engine = services.engine](const std::exception_ptr& error) {
              return QString::fromStdString(failureText(error, engine));
          })
    , m_year(year.value_or(cast.today(services.clock.now()).year))
    , m_clock(cast.clock)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_loadingPage = new QWidget;
    auto* loadingColumn = new QVBoxLayout(m_loadingPage);
    m_spinner = new CircularProgress(36, m_loadingPage);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_pages->addWidget(m_loadingPage);

    m_errorPage = new QWidget;
    auto* errorColumn = new QVBoxLayout(m_errorPage);
    errorColumn->setContentsMargins(24, 24, 24, 24);
    errorColumn->setSpacing(12);
    errorColumn->addStretch(1);
    m_errorLabel = makeLabel(QString(), secondaryTextStyle(13), m_errorPage);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorLabel);
    m_retry = new QPushButton(QStringLiteral("Retry"), m_errorPage);
    connect(m_retry, &QPushButton::clicked, this, &YearlyForecastView::load);
    errorColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    errorColumn->addStretch(1);
    m_pages->addWidget(m_errorPage);

    m_contentPage = new QWidget;
    auto* contentColumn = new QVBoxLayout(m_contentPage);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_contentPage);

    // Connected before the first load(), so that no state change is missed.
    connect(&m_forecast, &LoadableState::changed, this, [this] { showState(); });
    // Page padding depends on the window width. Only shown content needs the update: a new scroll
    // body gets its padding in showState(), and m_scroll is null in the other states.
    new WindowWidthWatcher(this, [this] {
        if (m_scroll && m_scroll->widget() != nullptr)
            m_scroll->widget()->setContentsMargins(pagePadding(this));
    });
    // Comes last, since showState() needs the three pages as soon as the state changes.
    load();
}

QWidget* YearlyForecastView::currentPage() const
{
    return m_pages->currentWidget();
}

void YearlyForecastView::load()
{
    // The previous year is not shown while another loads.
    m_forecast.forget();
    // Source and year are captured by value: the job touches no member of the view, and a later
    // year change does not alter work already under way.
    m_forecast.run([source = m_source, year = m_year] { return source(year); });
}

void YearlyForecastView::changeYear(int year)
{
    // Set before the signal, so that a listener calling year() gets the new one, and before
    // load(), which reads it.
    m_year = year;
    emit yearChanged(year);
    load();
}

// Rebuilds the changing widgets from scratch on each state change: it retires the old ones, then
// fills and raises the page for the state. Loading is tested before error and value. If none of
// the three holds, the current page stays in front.
void YearlyForecastView::showState()
{
    // What showed the previous state goes later: its own buttons may be the
    // ones whose click got here.
    auto retire = [](QWidget* widget) {
        if (widget == nullptr) return;
        // Hiding takes the widget out of the layout's reckoning at once, so it does not share the
        // space with its successor until it is deleted.
        widget->hide();
        widget->deleteLater();
    };
    // The pointers are cleared by hand because the widgets live on until the event loop deletes
    // them, and the accessors must not hand them out meanwhile. The body sits inside the scroll
    // area and goes with it.
    retire(m_errorYearRow);
    m_errorYearRow = nullptr;
    retire(m_scroll);
    m_scroll = nullptr;
    m_body = nullptr;
    if (m_forecast.isLoading()) {
        m_pages->setCurrentWidget(m_loadingPage);
    } else if (m_forecast.error()) {
        m_errorLabel->setText(*m_forecast.error());
        // The year row stays above the error, so a year that fails is no dead end.
        m_errorYearRow = new YearlyForecastYearRow(m_year, [this](int year) { changeYear(year); });
        // Index 0 is the top stretch, so index 1 puts the row right above the error label. The
        // cast relies on the constructor having given this page a QVBoxLayout.
        static_cast<QVBoxLayout*>(m_errorPage->layout())->insertWidget(1, m_errorYearRow);
        m_pages->setCurrentWidget(m_errorPage);
    } else if (m_forecast.value()) {
        // The copied text is stamped on the kundli's clock.
        auto* body = new YearlyForecastBody(
            m_services.clock, m_clock.wallClock(m_services.clock.now()), m_clock,
            *m_forecast.value(), m_year, QString::fromStdString(m_name),
            [this](int year) { changeYear(year); }, m_router, nullptr,
            m_services.controller.settings());
        // The wrapper carries the page padding, so the body's own margins stay at zero and the
        // padding can follow the window width.
        auto* inner = new QWidget;
        auto* innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(0, 0, 0, 0);
        innerColumn->addWidget(body);
        inner->setContentsMargins(pagePadding(this));
        m_scroll = new ScrollableBody(inner);
        m_contentPage->layout()->addWidget(m_scroll);
        m_body = body;
        m_pages->setCurrentWidget(m_contentPage);
    }
    // Sent last, so listeners find the new page and widgets already in place.
    emit stateChanged();
}

} // namespace velari::screens

#include "moc_yearly_forecast_view.cpp"
