/*
 * Shows a day's periods as a horizontal bar of coloured bands with strips and a marker for the
 * present moment, and offers the same timings as text rows and copyable text. Time becomes a
 * position through timeFraction, measured from the start of the first period to the end of the
 * last. In the DayTimeline widget, setDay brings in a whole day and then calls setNow, which can
 * also be called alone to move the marker. The bar holds the bands; setNow copies them, changes
 * the moment and hands them back. The period lists are expected in time order, as the code takes
 * their ends and first matches at face value.
 */
#include "screens/tools/muhurta/day_timeline.h"

#include "app/format/panchang_labels.h"
#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/label_text_item.h"
#include "screens/kit/theme/text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velari::screens {

namespace {

    // The track leaves this much free above and below. The marker's line runs the full height and
    // so stands out 8 pixels on both sides.
    constexpr double TrackInset = 8.0;
    constexpr double StripHeight = 4.0;
    constexpr Icon SunriseIcon { 0xE1C6 }; // wb_twilight
    constexpr Icon SunsetIcon { 0xE51C }; // nights_stay

    std::int64_t millis(engine::Instant t)
    {
        return engine::millisSinceEpoch(t);
    }

    // True when the list covers a positive stretch of time. The empty check comes first because
    // front() and back() are undefined on an empty vector.
    bool hasSpan(const std::vector<engine::DayPeriod>& periods)
    {
        return !periods.empty() && millis(periods.back().end) - millis(periods.front().start) > 0;
    }

    constexpr TextLook LiveLook { 0xFFB03E00, std::nullopt, QFont::DemiBold };
    constexpr TextLook NowLineLook { 0xFFB03E00, 12, QFont::DemiBold };
    constexpr TextLook EdgeLook { 0xFF1A1A2E, std::nullopt, std::nullopt };
    constexpr TextLook LegendLook { 0xFF5C5C6F, 11, std::nullopt };

    QLabel* smallLabel(const QString& value, const TextLook& look)
    {
        auto* label = new TextLabel(value);
        // A QLabel otherwise guesses the format, and a text that looks like markup would be
        // rendered as such.
        label->setTextFormat(Qt::PlainText);
        applyTextLook(label, look);
        return label;
    }

    // A label after a square place its row keeps for what the widget paints
    // there (a dot, an icon): one widget fewer to style and lay out.
    class PlaceBeforeLabel : public QWidget {
    public:
        PlaceBeforeLabel(int size, QLabel* label)
            : m_size(size)
        {
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            // No spacing is put beside a spacer: the 4 pixels are its own.
            m_place = new QSpacerItem(size + 4, size, QSizePolicy::Fixed, QSizePolicy::Fixed);
            row->addSpacerItem(m_place);
            row->addWidget(label);
        }

    protected:
        // The square, centred in the height of the row.
        QRect place() const
        {
            const QRect row = m_place->geometry();
            return { row.left(), row.top() + (row.height() - m_size) / 2, m_size, m_size };
        }

    private:
        int m_size;
        QSpacerItem* m_place;
    };

    constexpr int LegendDotSize = 8;

    // The legend's entries: a round dot of 8 pixels in its colour before its
    // name, flowing along runs 12 pixels apart. One widget paints them all:
    // the kit's flow layout places each entry as the row a widget of its own
    // had (the dot's place and a label), its name measured and drawn as that
    // label.
    class TimelineLegend : public QWidget {
    public:
        TimelineLegend(const std::vector<std::pair<QRgb, QString>>& entries, QWidget* parent)
            : QWidget(parent)
        {
            // The font is settled here, once, and the names are measured with it; the colour is
            // applied later, when they are painted.
            const QFont font = app::fontOf(
                { std::nullopt, std::nullopt, LegendLook.pixelSize, std::nullopt, std::nullopt },
                this->font());
            auto* flow = new FlowLayout(this, 12, 4);
            for (const auto& [colour, name] : entries) {
                auto* entry = new Entry(colour);
                // The name gets its text before its entry joins the flow, so the size hints
                // already count it.
                entry->name = new LabelTextItem(*this, false);
                entry->name->setText(name, font);
                // The row takes ownership of the name item, as it does of the spacer, and deletes
                // both when the entry goes.
                entry->row.addItem(entry->name);
                flow->addItem(entry);
                m_entries.push_back(entry);
            }
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            for (const Entry* entry : m_entries) {
                painter.save();
                // The clip does what the bounds of a separate widget would do: a name with too
                // little room is cut at its entry and does not run into the next.
                painter.setClipRect(entry->geometry());
                paintDot(painter, entry->dot(), entry->colour);
                entry->name->draw(painter, LegendLook.colour);
                painter.restore();
            }
        }

    private:
        // One entry as the flow places it: it asks for room as a widget's
        // item does (its row's size hint, at least its minimum).
        class Entry final : public QLayoutItem {
        public:
            explicit Entry(QRgb colour)
                : colour(colour)
                // No spacing is put beside a spacer: the 4 pixels are its own.
                , place(new QSpacerItem(
                      LegendDotSize + 4, LegendDotSize, QSizePolicy::Fixed, QSizePolicy::Fixed))
            {
                row.setContentsMargins(0, 0, 0, 0);
                row.setSpacing(4);
                row.addSpacerItem(place);
            }

            [[nodiscard]] QSize sizeHint() const override
            {
                return row.sizeHint().expandedTo(row.minimumSize());
            }
            [[nodiscard]] QSize minimumSize() const override { return row.minimumSize(); }
            [[nodiscard]] QSize maximumSize() const override { return row.maximumSize(); }
            // An entry asks for no extra width, so spare room in a run is not claimed by it.
            [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
            [[nodiscard]] bool isEmpty() const override { return false; }
            // Both steps are needed: m_rect serves as the clip in paintEvent, and the row passes
            // the rectangle on to the spacer and the name, from which dot() and the drawing take
            // their places.
            void setGeometry(const QRect& rect) override
            {
                m_rect = rect;
                row.setGeometry(rect);
            }
            [[nodiscard]] QRect geometry() const override { return m_rect; }

            // The dot's square, centred in the height of the row.
            [[nodiscard]] QRect dot() const
            {
                const QRect r = place->geometry();
                return { r.left(), r.top() + (r.height() - LegendDotSize) / 2, LegendDotSize,
                    LegendDotSize };
            }

            QRgb colour;
            QHBoxLayout row;
            QSpacerItem* place;
            LabelTextItem* name = nullptr;

        private:
            QRect m_rect;
        };

        // The dot, filled along the outline a style sheet's "border-radius:
        // 4px" gives a box of its size.
        static void paintDot(QPainter& painter, const QRect& place, QRgb colour)
        {
            // The path goes clockwise from the top. With a box of 8 the radius is 4, so the
            // straight pieces have no length and the four quarter arcs form a circle. QRectF
            // matters: its right() is x + 8, while QRect's would be x + 7.
            const QRectF box(place);
            const double r = box.width() / 2.0;
            QPainterPath path;
            path.moveTo(box.x() + r, box.y());
            path.lineTo(box.right() - r, box.y());
            path.arcTo(box.right() - 2 * r, box.y(), 2 * r, 2 * r, 90, -90);
            path.lineTo(box.right(), box.bottom() - r);
            path.arcTo(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r, 0, -90);
            path.lineTo(box.x() + r, box.bottom());
            path.arcTo(box.x(), box.bottom() - 2 * r, 2 * r, 2 * r, 270, -90);
            path.lineTo(box.x(), box.y() + r);
            path.arcTo(box.x(), box.y(), 2 * r, 2 * r, 180, -90);
            path.closeSubpath();
            // Saved because the antialiasing is meant for the dot alone and must not carry over to
            // the name drawn after it.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(path, QColor::fromRgb(colour));
            painter.restore();
        }

        std::vector<Entry*> m_entries; // the flow layout owns them
    };

    constexpr int EdgeIconSize = 16;

    // The sunrise or sunset time after its icon.
    class EdgeBox : public PlaceBeforeLabel {
    public:
        // The icon is rendered to a pixmap once, so a repaint just copies it into the square kept
        // free by the base class.
        EdgeBox(Icon icon, QLabel* label)
            : PlaceBeforeLabel(EdgeIconSize, label)
            , m_icon(toQIcon(icon, QColor(NeutralColour)).pixmap(QSize(EdgeIconSize, EdgeIconSize)))
        {
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            style()->drawItemPixmap(&painter, place(), Qt::AlignLeft | Qt::AlignVCenter, m_icon);
        }

    private:
        QPixmap m_icon;
    };

    QWidget* edgeLabel(Icon icon, QLabel* label)
    {
        return new EdgeBox(icon, label);
    }

} // namespace

// The inauspicious test comes first and looks at the name alone, so it wins over a kind that would
// count as auspicious. What neither test accepts is neutral.
QColor bandColour(const engine::DayPeriod& period)
{
    if (app::isInauspiciousPeriod(period.name)) return QColor(InauspiciousColour);
    if (app::isAuspiciousPeriod(period.name, period.kind)) return QColor(AuspiciousColour);
    return QColor(NeutralColour);
}

// A bad slot stays bad even if isGood is set too.
QColor slotColour(bool isGood, bool isBad)
{
    if (isBad) return QColor(InauspiciousColour);
    return QColor(isGood ? AuspiciousColour : NeutralColour);
}

// Gives the place of t in the day as 0 to 1. In a day from 06:00 to 06:00, noon is 6 of 24 hours,
// or 0.25. Times before the start give 0 and times after the end give 1. A day without length
// gives 0, which avoids dividing by zero.
double timeFraction(engine::Instant t, engine::Instant dayStart, engine::Instant dayEnd)
{
    const auto total = millis(dayEnd) - millis(dayStart);
    if (total <= 0) return 0.0;
    const double fraction
        = static_cast<double>(millis(t) - millis(dayStart)) / static_cast<double>(total);
    return std::clamp(fraction, 0.0, 1.0);
}

// The end is exclusive, so at the instant where two periods meet the later one is found, not both.
// The result points into the vector and is valid as long as that is alive and unchanged; it is
// null in a gap or outside the day.
const engine::DayPeriod* periodAt(
    const std::vector<engine::DayPeriod>& periods, engine::Instant now)
{
    for (const auto& p : periods)
        if (p.start <= now && now < p.end) return &p;
    return nullptr;
}

// Finds the first period that starts strictly later, which is the next one as long as the list is
// in time order. A period starting exactly now belongs to periodAt instead. Null after the last
// start.
const engine::DayPeriod* periodAfter(
    const std::vector<engine::DayPeriod>& periods, engine::Instant now)
{
    for (const auto& p : periods)
        if (p.start > now) return &p;
    return nullptr;
}

std::string periodRange(const engine::DayPeriod& period, const app::PlaceClock& clock)
{
    return clock.formatInZone(period.start) + " – " + clock.formatInZone(period.end);
}

// The order of the rows is fixed, and a row whose period is not found or not running is left out,
// so the result may be empty.
std::vector<TimelineRow> rightNowRows(
    const engine::DayTimings& timings, engine::Instant now, const app::PlaceClock& clock)
{
    std::vector<TimelineRow> rows;
    // Before sunrise the night slot of the day before runs, as Home shows it.
    if (const auto p = engine::runningChoghadiya(timings, now))
        rows.push_back({ "Choghadiya", p->name + " (" + p->kind + ")" });
    if (const auto* p = periodAt(timings.hora, now)) rows.push_back({ "Hora", p->name });
    // Looks through this day's choghadiya list alone, so during its last slot there is no "Next
    // slot" row.
    if (const auto* p = periodAfter(timings.choghadiya, now))
        rows.push_back({ "Next slot", p->name + " at " + clock.formatInZone(p->start) });
    // Unlike periodAt this leaves out the start as well: at the very instant Rahukaal begins its
    // row is not there yet.
    const auto strictlyInside
        = [now](const engine::DayPeriod& p) { return p.start < now && now < p.end; };
    if (strictlyInside(timings.rahukaal))
        rows.push_back({ "Rahukaal active", periodRange(timings.rahukaal, clock) });
    // Not on a Wednesday, when Abhijit is not auspicious.
    if (timings.abhijit.isAuspicious && strictlyInside(timings.abhijit))
        rows.push_back({ "Abhijit Muhurta", periodRange(timings.abhijit, clock) });
    return rows;
}

// Without timings the text is empty, with no heading. Otherwise each line, the last one included,
// ends in a line break.
std::string timelineSummaryText(
    const std::optional<engine::DayTimings>& timings, const app::PlaceClock& clock)
{
    if (!timings) return {};
    std::string text = "Day timeline\n";
    for (const auto& p : timings->choghadiya)
        text += p.name + " (" + p.kind + "): " + periodRange(p, clock) + "\n";
    text += "Rahukaal: " + periodRange(timings->rahukaal, clock) + "\n";
    return text;
}

std::string slotCopyText(const std::string& title, const std::string& timeRange)
{
    return title + "\n" + timeRange;
}

// Paints from back to front: track, bands, strips, marker, so what comes later covers what came
// before. The painter's pen, brush and render hints are changed and not restored; a caller that
// goes on painting should save them first.
void paintDayTimeline(QPainter& painter, const QSizeF& size, const TimelineBands& bands)
{
    const double w = size.width();
    const double h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, TrackInset, w, h - 2 * TrackInset);
    painter.setPen(QPen(QColor(0xE8, 0xD5, 0xC4), 1));
    painter.setBrush(QColor(0xFF, 0xF3, 0xE6));
    painter.drawRoundedRect(track, 8, 8);
    // With no periods there is no day to measure, and the code below calls front() and back(); the
    // empty track is left as it is.
    if (bands.periods.empty()) return;
    const auto dayStart = bands.periods.front().start;
    const auto dayEnd = bands.periods.back().end;
    // Turns a time into pixels. In a 24 hour day on a bar 480 wide, a period from 3 to 4.5 hours
    // after the start runs from x = 60 to x = 90.
    const auto xOf = [&](engine::Instant t) { return timeFraction(t, dayStart, dayEnd) * w; };

    // Bands and strips are axis-aligned: filled on whole pixels without
    // antialiasing, which keeps a day's paint far below a frame.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Both edges are rounded, and the width is their difference, so neighbours share an edge: 10.4
    // to 20.6 becomes 10 to 21, and the next band starts at 21. Rounding the width by itself could
    // leave gaps or overlaps, which show with see-through colours. A very narrow period still gets
    // one pixel.
    const auto pixelRect = [](double x0, double y, double x1, double height) {
        const int left = static_cast<int>(std::lround(x0));
        return QRect(left, static_cast<int>(y),
            std::max(1, static_cast<int>(std::lround(x1)) - left), static_cast<int>(height));
    };
    for (const auto& period : bands.periods) {
        const double x0 = xOf(period.start);
        const double x1 = xOf(period.end);
        // A period outside the day has both ends clamped to the same edge. It must be skipped
        // here, or the minimum width in pixelRect would paint it as a one pixel line.
        if (x1 <= x0) continue;
        QColor colour = bandColour(period);
        // The bands let the track shine through, while the strips painted next are opaque and
        // stand out from them.
        colour.setAlphaF(0.35);
        painter.fillRect(pixelRect(x0, TrackInset, x1, h - 2 * TrackInset), colour);
    }
    // The order decides what is seen where strips overlap, as they share the same height: Rahukaal
    // covers Abhijit, and Gulika covers both. Pointers to the optionals avoid copying the periods.
    const std::pair<const std::optional<engine::DayPeriod>*, QRgb> strips[] {
        { &bands.abhijit, AbhijitColour },
        { &bands.rahukaal, InauspiciousColour },
        { &bands.gulika, GulikaColour },
    };
    // The pair is taken by value so that colour can be replaced below without touching the table.
    for (auto [period, colour] : strips) {
        if (!*period) continue;
        // Abhijit on a Wednesday is not auspicious: drawn in the neutral colour.
        if (period == &bands.abhijit && !(*period)->isAuspicious) colour = NeutralColour;
        const double x0 = xOf((*period)->start);
        const double x1 = xOf((*period)->end);
        if (x1 <= x0) continue;
        painter.fillRect(pixelRect(x0, TrackInset, x1, StripHeight), QColor(colour));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The range test is needed because xOf clamps: a moment outside the day would otherwise be
    // marked at one of the ends. Keep it the same as in showsMarker(), which reports whether this
    // marker is drawn.
    if (bands.now && dayStart <= *bands.now && *bands.now < dayEnd) {
        const double x = xOf(*bands.now);
        painter.setPen(QPen(QColor(NowColour), 2));
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
        // Without this the 2 pixel pen would widen the dot. Its radius of 5 around the track's
        // upper edge covers y from 3 to 13.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(NowColour));
        painter.drawEllipse(QPointF(x, TrackInset), 5, 5);
    }
}

DayTimelineBar::DayTimelineBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DayTimelineBar::setBands(TimelineBands bands)
{
    // Replaces the bands as a whole, the moment included. update() schedules the repaint, so
    // several calls in a row can share one.
    m_bands = std::move(bands);
    update();
}

bool DayTimelineBar::showsMarker() const
{
    // The empty check has to come before front() and back() are used.
    if (!m_bands.now || m_bands.periods.empty()) return false;
    return m_bands.periods.front().start <= *m_bands.now
        && *m_bands.now < m_bands.periods.back().end;
}

void DayTimelineBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDayTimeline(painter, size(), m_bands);
}

DayTimeline::DayTimeline(std::optional<engine::Instant> sunrise,
    std::optional<engine::Instant> sunset, TimelineBands bands, app::PlaceClock clock,
    QWidget* parent)
    : DayTimeline(parent)
{
    // The delegated constructor has already built the labels, the bar and the legend, which setDay
    // writes to.
    setDay(sunrise, sunset, std::move(bands), std::move(clock));
}

DayTimeline::DayTimeline(QWidget* parent)
    : QWidget(parent)
{
    // The parts are built once, without content. Later days and moments change their texts and
    // visibility, not the widgets.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_nowLine = smallLabel(QString(), NowLineLook);
    m_nowLine->setObjectName(QStringLiteral("timelineNowLine"));
    column->addWidget(m_nowLine);

    m_bar = new DayTimelineBar(this);
    column->addWidget(m_bar);

    auto* edges = new QHBoxLayout;
    m_sunrise = smallLabel(QString(), EdgeLook);
    m_sunriseEdge = edgeLabel(SunriseIcon, m_sunrise);
    edges->addWidget(m_sunriseEdge);
    // Two equal stretches share the free width around the present time. They stay in place when
    // that label is hidden and keep sunrise at the left and sunset at the right.
    edges->addStretch(1);
    m_nowLabel = smallLabel(QString(), LiveLook);
    m_nowLabel->setObjectName(QStringLiteral("timelineNowLabel"));
    edges->addWidget(m_nowLabel);
    edges->addStretch(1);
    m_sunset = smallLabel(QString(), EdgeLook);
    m_sunsetEdge = edgeLabel(SunsetIcon, m_sunset);
    edges->addWidget(m_sunsetEdge);
    column->addLayout(edges);

    m_legend = new TimelineLegend({ { AuspiciousColour, QStringLiteral("Auspicious") },
                                      { NeutralColour, QStringLiteral("Neutral") },
                                      { InauspiciousColour, QStringLiteral("Inauspicious") },
                                      { GulikaColour, QStringLiteral("Rahu/Gulika") },
                                      { AbhijitColour, QStringLiteral("Abhijit") } },
        this);
    m_legend->setObjectName(QStringLiteral("timelineLegend"));
    column->addWidget(m_legend);
    // Has to follow the creation of the parts, since it reaches through their pointers. With the
    // height of 0 this gives the collapsed look that setDay uses for a day without a span.
    showParts(false);
    setFixedHeight(0);
}

void DayTimeline::showParts(bool shown)
{
    // The sunrise and sunset labels are not in the list because they sit inside their edge boxes
    // and are hidden along with them.
    for (QWidget* part : { static_cast<QWidget*>(m_nowLine), static_cast<QWidget*>(m_bar),
             m_sunriseEdge, static_cast<QWidget*>(m_nowLabel), m_sunsetEdge, m_legend })
        part->setVisible(shown);
}

void DayTimeline::setDay(std::optional<engine::Instant> sunrise,
    std::optional<engine::Instant> sunset, TimelineBands bands, app::PlaceClock clock)
{
    // Stored first, since the edge times below and setNow() format with m_clock.
    m_clock = std::move(clock);
    const bool empty = !hasSpan(bands.periods);
    // Height and visibility are touched when the state changes, so going from one filled day to
    // another does not collapse and reopen the widget.
    if (empty != m_empty) {
        m_empty = empty;
        // Without a span to draw the timeline takes no room at all.
        if (empty) {
            setFixedHeight(0);
        } else {
            // setFixedHeight(0) had set both the minimum and the maximum, so both must be released
            // before the layout can give the widget height again.
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
        }
        showParts(!empty);
    }
    if (empty) {
        // Drops the bands of the previous day. The label texts stay as they were, but they are
        // hidden and rewritten when a day with a span arrives.
        m_bar->setBands({});
        return;
    }
    m_sunrise->setText(app::toQString(m_clock.formatInZone(sunrise)));
    m_sunset->setText(app::toQString(m_clock.formatInZone(sunset)));
    // Copied out before the move below, after which bands can no longer be relied on.
    const auto now = bands.now;
    m_bar->setBands(std::move(bands));
    // Must come last: it works on the bands just handed to the bar, and it hides the two labels
    // for the present again where they do not apply, after showParts() has shown everything.
    setNow(now);
}

void DayTimeline::setNow(std::optional<engine::Instant> now)
{
    // While collapsed, going on would make the labels visible again in a widget of no height.
    if (m_empty) return;
    auto bands = m_bar->bands();
    bands.now = now;
    // Points into the local copy of the bands, so its texts must be built before that copy is
    // moved away at the end.
    const engine::DayPeriod* current = now ? periodAt(bands.periods, *now) : nullptr;
    m_nowLine->setVisible(current != nullptr);
    if (current)
        m_nowLine->setText(app::toQString("● Now · " + current->name + " (" + current->kind + ")  "
            + periodRange(*current, m_clock)));
    // Depends on the moment alone: outside the day's periods the line above the bar disappears,
    // but the clock time stays. Without a moment both are hidden.
    m_nowLabel->setVisible(now.has_value());
    if (now) m_nowLabel->setText(app::toQString("Now " + m_clock.formatInZone(*now)));
    // Hands the copy back with the new moment, which also triggers the repaint that moves the
    // marker.
    m_bar->setBands(std::move(bands));
}

} // namespace velari::screens

#include "moc_day_timeline.cpp"
