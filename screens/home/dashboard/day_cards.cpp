/*
 * Draws the two home cards of the default city, one with the day's panchang and one with the
 * coming festivals. New inputs clear the card's load, start another for the city and redraw; the
 * load's changed signal redraws again as its state moves on. Each redraw works out all lines again
 * from the stored inputs and the load. Without a city no load starts, and the card shows the
 * failure of the city list or a loading text.
 */
#include "screens/home/dashboard/day_cards.h"

#include "app/clock/clock.h"
#include "app/format/panchang_labels.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/home/dashboard/forecast_cards.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/accent_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace velari::screens {

namespace {

    // The tithi's progress: a rounded bar 4 high, filled in saffron.
    class HomeTithiBar : public QWidget {
    public:
        HomeTithiBar()
        {
            setFixedHeight(4);
            setAccessibleName(QStringLiteral("Tithi progress"));
        }

        // Clamps before comparing, so 1.2 after 1.0 counts as no change and causes no repaint.
        void setFraction(double fraction)
        {
            fraction = std::clamp(fraction, 0.0, 1.0);
            if (fraction == m_fraction) return;
            m_fraction = fraction;
            update();
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            const QRectF track = rect();
            painter.setBrush(QColor(0xFF, 0xF3, 0xE6));
            painter.drawRoundedRect(track, 2, 2);
            if (m_fraction <= 0.0) return;
            painter.setBrush(QColor::fromRgba(app::BrandColor::Saffron));
            painter.drawRoundedRect(
                QRectF(track.left(), track.top(), track.width() * m_fraction, track.height()), 2,
                2);
        }

    private:
        double m_fraction = 0.0;
    };

    // A row of a small icon and a line of text.
    class PanchangIconLine : public QWidget {
    public:
        PanchangIconLine()
        {
            auto* layout = new QHBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(6);
            m_glyph = new QLabel(this);
            layout->addWidget(m_glyph);
            m_text = new ClampedLabel(QString(), 2, this);
            applyTextStyle(m_text, secondaryTextStyle(11));
            layout->addWidget(m_text, 1);
        }

        // Draws the pixmap when the icon differs from the last one; m_icon is empty at first, so
        // the first call draws it. The colour is not compared, which holds as long as a given icon
        // comes in one colour.
        void set(Icon icon, const QColor& iconColor, const QString& text)
        {
            if (m_icon != icon) {
                m_glyph->setPixmap(toQIcon(icon, iconColor).pixmap(14, 14));
                m_icon = icon;
            }
            m_text->setFullText(text);
        }

    private:
        QLabel* m_glyph;
        ClampedLabel* m_text;
        std::optional<Icon> m_icon;
    };

} // namespace

// The clock is kept by reference and has to outlive the card. The closing render runs before any
// inputs exist and so shows the loading text.
TodayPanchangCard::TodayPanchangCard(const ScreenServices& services, HomeSources::Panchang source,
    std::function<void()> onOpen, std::function<void()> onRetryCities, QWidget* parent)
    : HomeCard(Icons::wbSunny, QColor::fromRgba(app::BrandColor::Saffron),
        QStringLiteral("Today's Panchang"), Lines::underHeader, parent)
    , m_clock(services.clock)
    , m_source(std::move(source))
    , m_onOpen(std::move(onOpen))
    , m_onRetryCities(std::move(onRetryCities))
    , m_load(services.engineLane, services.engine)
{
    connect(&m_load, &LoadableState::changed, this, &TodayPanchangCard::render);
    card()->setOnTap([this] { tap(); });
    render();
}

void TodayPanchangCard::setInputs(const CityCardInputs& inputs)
{
    // The day is part of the comparison but is not handed to the source: a new day makes the
    // inputs unequal, and that starts a load with a fresh time.
    if (m_inputs == inputs) return;
    m_inputs = inputs;
    m_load.clear();
    start();
    // start returns without a load when there is no city, so this call is what shows the new state
    // then.
    render();
}

void TodayPanchangCard::setUse24HourTime(bool use24HourTime)
{
    if (m_use24HourTime == use24HourTime) return;
    m_use24HourTime = use24HourTime;
    render();
}

// A load error still held while a retry runs does not count, so a tap during the retry opens the
// tab instead of loading once more.
bool TodayPanchangCard::failed() const
{
    if (m_inputs && !m_inputs->cityError.isEmpty()) return true;
    return m_load.error() && !m_load.isLoading();
}

void TodayPanchangCard::tap()
{
    if (!failed()) {
        if (m_onOpen) m_onOpen();
        return;
    }
    // Comes before the load's retry: without a city the load was cleared and not started, so the
    // city list has to be read again first.
    if (m_inputs && !m_inputs->cityError.isEmpty()) {
        if (m_onRetryCities) m_onRetryCities();
        return;
    }
    m_load.retry();
}

void TodayPanchangCard::start()
{
    if (!m_inputs || !m_inputs->city) return;
    // The job gets its own copies and does not capture this, so later inputs cannot change what it
    // works on. The time is fixed here, not when the lane gets to the job.
    const HomeSources::Panchang source = m_source;
    const app::Place city = *m_inputs->city;
    const app::ChartPreferences preferences = m_inputs->preferences;
    const engine::Instant now = m_clock.now();
    m_load.run([source, city, preferences, now] { return source(city, preferences, now); });
}

void TodayPanchangCard::render()
{
    const LineFill fill(*this);
    const std::optional<PanchangSummary>& summary = m_load.value();
    const bool cityFailed = m_inputs && !m_inputs->cityError.isEmpty();
    setSubtitle(m_inputs && m_inputs->city ? app::toQString(m_inputs->city->name) : QString());
    std::vector<ActionMenuItem> actions;
    actions.push_back({ QStringLiteral("Open Panchang"), Icons::openInNew, [this] {
                           if (m_onOpen) m_onOpen();
                       } });
    // The copy action is offered for a finished summary. It holds its own copy, as the next load
    // may replace the value, while the clock format is read at the click.
    if (summary && !m_load.isLoading()) {
        const PanchangSummary copy = *summary;
        actions.push_back({ QStringLiteral("Copy today panchang"), Icons::copy,
            [this, copy] { copyToClipboard(this, panchangCopyText(copy, m_use24HourTime)); } });
    }
    card()->setActions(std::move(actions));
    const QColor errorColor = QColor::fromRgba(app::BrandColor::ErrorRed);
    if (cityFailed) {
        addLine(withRetryHint(m_inputs->cityError), { 13.0, errorColor });
        return;
    }
    // Loading is tested before the error, so a retry replaces the old message with the loading
    // text.
    if (m_load.isLoading() || !m_inputs || !m_inputs->city) {
        addLine(QStringLiteral("Loading panchang..."));
        return;
    }
    if (m_load.error()) {
        addLine(withRetryHint(*m_load.error()), { 13.0, errorColor });
        return;
    }
    if (!summary) return;
    const engine::Panchang& p = summary->panchang;
    addLine(app::toQString(panchangDayLine(p)),
        { 13.0, appColorsOf(this).textPrimary, QFont::DemiBold });
    addLine(app::toQString(panchangMonthLine(p)), { 11.0 });
    addLine(app::toQString(panchangLimbsLine(p)), { 11.0 });
    // Made on the first day shown and used again later, without a parent, as addLineWidget puts it
    // in the lines box. The cast below holds because m_tithiBar is set nowhere else.
    if (!m_tithiBar) m_tithiBar = new HomeTithiBar;
    static_cast<HomeTithiBar*>(m_tithiBar)->setFraction(app::tithiProgress(p));
    addLineWidget(m_tithiBar, 8);
    addLine(
        app::toQString(app::pakshaProgressLabel(p)), { 10.0, std::nullopt, QFont::Normal, 0, 4 });
    if (summary->currentChoghadiya) {
        const engine::DayPeriod& now = *summary->currentChoghadiya;
        const bool good = app::isAuspiciousPeriod(now.name, now.kind);
        if (!m_periodLine) m_periodLine = new PanchangIconLine;
        static_cast<PanchangIconLine*>(m_periodLine)
            ->set(good ? Icons::star : Icons::schedule, QColor::fromRgba(app::BrandColor::Gold),
                app::toQString(currentPeriodLine(now)));
        addLineWidget(m_periodLine, 8);
    }
    if (summary->rahukaal)
        addLine(app::toQString(rahukaalLine(*summary, m_use24HourTime)),
            { 10.0, QColor::fromRgba(AccentText::Orange), QFont::Normal, 0, 4 });
}

// Every exception of the load becomes the same fixed text. The tap handler does not depend on the
// state, so unlike the panchang card this one has no retry by tap.
FestivalCalendarCard::FestivalCalendarCard(const ScreenServices& services,
    HomeSources::Calendar source, std::function<void()> onTap, QWidget* parent)
    : HomeCard(Icons::calendarToday, QColor::fromRgba(app::BrandColor::Gold),
        QStringLiteral("Upcoming vratas & festivals"), Lines::besideIcon, parent)
    , m_clock(services.clock)
    , m_source(std::move(source))
    , m_load(services.engineLane,
          [](const std::exception_ptr&) { return QString::fromLatin1(CalendarFailedText); })
{
    connect(&m_load, &LoadableState::changed, this, &FestivalCalendarCard::render);
    card()->setOnTap(std::move(onTap));
    render();
}

void FestivalCalendarCard::setInputs(const CityCardInputs& inputs)
{
    if (m_inputs == inputs) return;
    m_inputs = inputs;
    m_load.clear();
    start();
    render();
}

void FestivalCalendarCard::start()
{
    if (!m_inputs || !m_inputs->city) return;
    const HomeSources::Calendar source = m_source;
    const app::Place city = *m_inputs->city;
    const app::ChartPreferences preferences = m_inputs->preferences;
    const engine::Instant now = m_clock.now();
    m_load.run([source, city, preferences, now] { return source(city, preferences, now); });
}

void FestivalCalendarCard::render()
{
    const LineFill fill(*this);
    if (m_inputs && !m_inputs->cityError.isEmpty()) {
        addLine(QString::fromLatin1(CalendarFailedText));
        return;
    }
    if (m_load.isLoading() || !m_inputs || !m_inputs->city) {
        addLine(QStringLiteral("Loading…"));
        return;
    }
    if (m_load.error()) {
        addLine(*m_load.error());
        return;
    }
    const std::optional<std::vector<CalendarEntry>>& entries = m_load.value();
    if (!entries) return;
    // An empty list is a finished result, unlike a missing value, which leaves the card without
    // lines. The 90 here is text alone; the span is up to the source, and the two have to agree.
    if (entries->empty()) {
        addLine(QStringLiteral("None in next 90 days"));
        return;
    }
    // The first two entries are taken in the order the source gives them, so that order decides
    // which counts as next. Each is cut after 2 lines.
    addLine(calendarEntryText(entries->front()), { 13.0, std::nullopt, QFont::Normal, 2 });
    if (entries->size() > 1)
        addLine(calendarEntryText((*entries)[1]), { 11.0, std::nullopt, QFont::Normal, 2 });
}

} // namespace velari::screens

#include "moc_day_cards.cpp"
