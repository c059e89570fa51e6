/*
 * Draws the forecast and transit cards of the active kundli, each loaded a short while after its
 * inputs arrive. setInputs clears the load and restarts a single-shot timer; the timer calls
 * start, start runs the load, and the load's changed signal calls render. The timer, the load and
 * the stored inputs together decide what render shows, so a change to one of them needs a redraw
 * after it.
 */
#include "screens/home/dashboard/forecast_cards.h"

#include "app/clock/clock.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/accent_text.h"

namespace velari::screens {

namespace {

    const QColor ForecastCardErrorColor = QColor::fromRgba(app::BrandColor::ErrorRed);

    QString forecastLoadingText()
    {
        return QStringLiteral("Loading...");
    }

} // namespace

PersonalForecastCard::PersonalForecastCard(const ScreenServices& services,
    HomeSources::Forecast source, std::function<void()> onTap, QWidget* parent)
    : HomeCard(Icons::autoAwesome, QColor::fromRgba(app::BrandColor::Saffron),
        QStringLiteral("Today's Forecast"), Lines::besideIcon, parent)
    , m_clock(services.clock)
    , m_source(std::move(source))
    , m_load(services.engineLane, services.engine)
{
    // Without this the timer would go on firing and load again every 500 ms.
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    connect(&m_delay, &QTimer::timeout, this, &PersonalForecastCard::start);
    connect(&m_load, &LoadableState::changed, this, &PersonalForecastCard::render);
    card()->setOnTap(std::move(onTap));
    render();
}

void PersonalForecastCard::setInputs(const KundliCardInputs& inputs)
{
    if (m_inputs == inputs) return;
    m_inputs = inputs;
    m_load.clear();
    // Restarting a running timer puts the load off again: inputs at 0 ms and others at 300 ms give
    // one load, at 800 ms, for the second ones. It has to start before render, which shows the
    // loading text because the timer is active.
    m_delay.start();
    render();
}

void PersonalForecastCard::start()
{
    if (!m_inputs) return;
    const HomeSources::Forecast source = m_source;
    const KundliCardInputs inputs = *m_inputs;
    // Taken after the delay, so the load works with the time at which it starts.
    const engine::Instant now = m_clock.now();
    m_load.run([source, inputs, now] {
        return source(inputs.profile, inputs.preferences, inputs.locale, now);
    });
}

void PersonalForecastCard::render()
{
    const LineFill fill(*this);
    // The timer covers the wait and isLoading the work after it; a single-shot timer is already
    // inactive when its timeout arrives.
    if (m_delay.isActive() || m_load.isLoading() || !m_inputs) {
        addLine(forecastLoadingText());
        return;
    }
    if (m_load.error()) {
        // No retry hint here, since a tap on this card runs the same handler after a failure as
        // before.
        addLine(*m_load.error());
        return;
    }
    const std::optional<ForecastLines>& lines = m_load.value();
    if (!lines) return;
    addLine(app::toQString(lines->headline), { 13.0, std::nullopt, QFont::Normal, 2, 0 });
    if (!lines->focusLine.empty())
        addLine(app::toQString(lines->focusLine),
            { 13.0, QColor::fromRgba(app::BrandColor::Green), QFont::Normal, 1, 4 });
}

TodayTransitsCard::TodayTransitsCard(const ScreenServices& services, HomeSources::Transits source,
    std::function<void()> onOpen, QWidget* parent)
    : HomeCard(Icons::autoAwesome, QColor::fromRgba(app::BrandColor::Maroon),
        QStringLiteral("Today's Transits"), Lines::besideIcon, parent)
    , m_clock(services.clock)
    , m_source(std::move(source))
    , m_onOpen(std::move(onOpen))
    , m_load(services.engineLane, services.engine)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    connect(&m_delay, &QTimer::timeout, this, &TodayTransitsCard::start);
    connect(&m_load, &LoadableState::changed, this, &TodayTransitsCard::render);
    card()->setOnTap([this] { tap(); });
    render();
}

void TodayTransitsCard::setInputs(const KundliCardInputs& inputs)
{
    if (m_inputs == inputs) return;
    m_inputs = inputs;
    m_load.clear();
    m_delay.start();
    render();
}

void TodayTransitsCard::tap()
{
    // The retry goes straight to the load and skips the 400 ms delay. While it runs, a tap opens
    // the page again.
    if (m_load.error() && !m_load.isLoading()) {
        m_load.retry();
        return;
    }
    if (m_onOpen) m_onOpen();
}

void TodayTransitsCard::start()
{
    if (!m_inputs) return;
    const HomeSources::Transits source = m_source;
    const KundliCardInputs inputs = *m_inputs;
    const engine::Instant now = m_clock.now();
    m_load.run([source, inputs, now] {
        return source(inputs.profile, inputs.preferences, inputs.locale, now);
    });
}

void TodayTransitsCard::render()
{
    const LineFill fill(*this);
    std::vector<ActionMenuItem> actions;
    actions.push_back({ QStringLiteral("Open Transits"), Icons::openInNew, [this] {
                           if (m_onOpen) m_onOpen();
                       } });
    const std::optional<TransitSummary>& summary = m_load.value();
    // Worked out once for the menu and the lines, so the copy action cannot be offered beside the
    // loading text.
    const bool busy = m_delay.isActive() || m_load.isLoading() || !m_inputs;
    if (!busy && summary && !summary->transitLines.empty()) {
        // The action outlives this call, and m_load may hold another value by the time it is
        // chosen.
        const TransitSummary copy = *summary;
        actions.push_back({ QStringLiteral("Copy transit summary"), Icons::copy,
            [this, copy] { copyToClipboard(this, transitCopyText(copy)); } });
    }
    card()->setActions(std::move(actions));
    if (busy) {
        addLine(forecastLoadingText());
        return;
    }
    if (m_load.error()) {
        addLine(withRetryHint(*m_load.error()), { 13.0, ForecastCardErrorColor });
        return;
    }
    if (!summary) return;
    if (summary->highlight)
        addLine(app::toQString(*summary->highlight),
            { 13.0, QColor::fromRgba(AccentText::Saffron), QFont::DemiBold });
    if (!summary->sadeSatiLine.empty()) addLine(app::toQString(summary->sadeSatiLine));
    // Shows at most 2 lines, while the copy action above is handed the whole summary.
    for (std::size_t i = 0; i < summary->transitLines.size() && i < 2; ++i)
        addLine(app::toQString(summary->transitLines[i]));
    // The gap of 6 sets the first gochar line apart; with 3 of them the second follows at gap 0
    // and the third is left out.
    for (std::size_t i = 0; i < summary->gocharLines.size() && i < 2; ++i)
        addLine(app::toQString(summary->gocharLines[i]),
            { 13.0, QColor::fromRgba(AccentText::Saffron), QFont::Normal, 2, i == 0 ? 6 : 0 });
}

} // namespace velari::screens

#include "moc_forecast_cards.cpp"
