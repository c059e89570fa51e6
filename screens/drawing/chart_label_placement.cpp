#include "screens/drawing/chart_label_placement.h"

#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace velari::screens {

namespace {

    // Slack round a label's ink: antialiased edges and glyph positions rounded
    // to the device's pixels reach up to about a device pixel past the outline.
    constexpr double InkSlack = 1.0;

    double dot(QPointF a, QPointF b)
    {
        return a.x() * b.x() + a.y() * b.y();
    }

    // An edge of a room as the half-plane n . p <= d that holds the room.
    struct HalfPlane {
        QPointF normal; // unit, pointing out of the room
        double limit;
    };

    std::vector<HalfPlane> halfPlanes(const LabelRoom& room)
    {
        const QPolygonF& outline = room.outline;
        const auto count = static_cast<std::size_t>(outline.size());
        QPointF centroid;
        for (const QPointF& p : outline)
            centroid += p;
        centroid /= static_cast<double>(std::max<std::size_t>(count, 1));
        std::vector<HalfPlane> planes;
        for (std::size_t i = 0; i < count; ++i) {
            const QPointF a = outline[static_cast<qsizetype>(i)];
            const QPointF b = outline[static_cast<qsizetype>((i + 1) % count)];
            const double length = QLineF(a, b).length();
            if (length <= 0) continue;
            QPointF normal((b.y() - a.y()) / length, (a.x() - b.x()) / length);
            if (dot(normal, centroid - a) > 0) normal = -normal;
            const double clearance = i < room.edgeClearance.size() ? room.edgeClearance[i] : 0.0;
            planes.push_back({ normal, dot(normal, a) - clearance });
        }
        return planes;
    }

    // How far a rectangle reaches along a direction.
    double reach(const QRectF& r, QPointF normal)
    {
        return std::max(normal.x() * r.left(), normal.x() * r.right())
            + std::max(normal.y() * r.top(), normal.y() * r.bottom());
    }

    // The shifts t with every rectangle + t inside the room: a convex polygon,
    // cut from a large square by one half-plane per edge.
    QPolygonF feasibleShifts(const std::vector<HalfPlane>& planes, const std::vector<QRectF>& rects)
    {
        constexpr double Far = 1e5;
        QPolygonF region(
            { QPointF(-Far, -Far), QPointF(Far, -Far), QPointF(Far, Far), QPointF(-Far, Far) });
        for (const HalfPlane& plane : planes) {
            double worst = -std::numeric_limits<double>::infinity();
            for (const QRectF& r : rects)
                worst = std::max(worst, reach(r, plane.normal));
            const double limit = plane.limit - worst;
            const auto inside = [&](QPointF p) { return dot(plane.normal, p) <= limit + 1e-9; };
            QPolygonF cut;
            for (qsizetype i = 0; i < region.size(); ++i) {
                const QPointF a = region[i];
                const QPointF b = region[(i + 1) % region.size()];
                if (inside(a)) cut.push_back(a);
                if (inside(a) != inside(b)) {
                    const double da = dot(plane.normal, a) - limit;
                    const double db = dot(plane.normal, b) - limit;
                    cut.push_back(a + (b - a) * (da / (da - db)));
                }
            }
            region = cut;
            if (region.isEmpty()) break;
        }
        return region;
    }

    QPointF nearestOnSegment(QPointF p, QPointF a, QPointF b)
    {
        const QPointF ab = b - a;
        const double length2 = dot(ab, ab);
        if (length2 <= 0) return a;
        return a + ab * std::clamp(dot(p - a, ab) / length2, 0.0, 1.0);
    }

    // The shift nearest to `wanted` that keeps every rectangle in the room.
    std::optional<QPointF> nearestShift(
        const std::vector<HalfPlane>& planes, const std::vector<QRectF>& rects, QPointF wanted)
    {
        const QPolygonF region = feasibleShifts(planes, rects);
        if (region.isEmpty()) return std::nullopt;
        const bool holdsWanted = std::all_of(planes.begin(), planes.end(), [&](const HalfPlane& p) {
            double worst = -std::numeric_limits<double>::infinity();
            for (const QRectF& r : rects)
                worst = std::max(worst, reach(r.translated(wanted), p.normal));
            return worst <= p.limit + 1e-9;
        });
        if (holdsWanted) return wanted;
        QPointF best = region.front();
        double bestDistance = std::numeric_limits<double>::infinity();
        for (qsizetype i = 0; i < region.size(); ++i) {
            const QPointF candidate
                = nearestOnSegment(wanted, region[i], region[(i + 1) % region.size()]);
            const double distance = QLineF(candidate, wanted).length();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        return best;
    }

    // The ink of a text relative to its pen origin on the baseline, and the
    // metrics that place that origin.
    struct TextInk {
        QRectF ink;
        double advance = 0;
        double ascent = 0;
    };

    // Measures texts in one base font, each text and size once per placement.
    class InkMeter {
    public:
        explicit InkMeter(const QFont& base)
            : m_base(base)
        {
        }

        const TextInk& measure(const QString& text, double fontSize, bool bold)
        {
            const int pixels = chartLabelPixelSize(fontSize);
            const Key key { text, pixels, bold };
            const auto found = m_cache.find(key);
            if (found != m_cache.end()) return found->second;
            const QFontMetricsF metrics(chartLabelFont(fontSize, bold, m_base));
            TextInk ink { metrics.tightBoundingRect(text), metrics.horizontalAdvance(text),
                metrics.ascent() };
            return m_cache.emplace(key, ink).first->second;
        }

        QRectF bounds(const ChartLabel& label)
        {
            const TextInk& m = measure(label.text, label.fontSize, label.bold);
            const QPointF origin(label.centre.x() - m.advance / 2.0,
                label.centre.y() - label.fontSize / 2.0 + m.ascent);
            return m.ink.translated(origin).adjusted(-InkSlack, -InkSlack, InkSlack, InkSlack);
        }

        // Moves a label so that its bounds' top-left corner is at `corner`.
        void putBoundsAt(ChartLabel& label, QPointF corner)
        {
            const QRectF now = bounds(label);
            label.centre += corner - now.topLeft();
        }

    private:
        struct Key {
            QString text;
            int pixels;
            bool bold;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            std::size_t operator()(const Key& key) const
            {
                return qHash(key.text) ^ (static_cast<std::size_t>(key.pixels) * 2654435761u)
                    ^ (key.bold ? 0x9e3779b9u : 0u);
            }
        };
        QFont m_base;
        // Looked up a few thousand times per crowded house: hashed, not ordered.
        std::unordered_map<Key, TextInk, KeyHash> m_cache;
    };

    bool anyOverlap(const std::vector<QRectF>& rects)
    {
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (rects[i].intersects(rects[j])) return true;
            }
        }
        return false;
    }

    QRectF unite(const std::vector<QRectF>& rects)
    {
        QRectF all;
        for (const QRectF& r : rects)
            all = all.isNull() ? r : all.united(r);
        return all;
    }

    struct Candidate {
        std::vector<ChartLabel> labels;
        double distance = 0;
        int rank = 0; // 0 with the sign number above the bodies
    };

    // The labels moved by the shift nearest to `wanted` that fits the room, or
    // none when no shift does.
    std::optional<Candidate> fitted(std::vector<ChartLabel> labels, InkMeter& meter,
        const std::vector<HalfPlane>& planes, QPointF wanted)
    {
        std::vector<QRectF> rects;
        for (const ChartLabel& label : labels)
            rects.push_back(meter.bounds(label));
        if (anyOverlap(rects)) return std::nullopt;
        const std::optional<QPointF> shift = nearestShift(planes, rects, wanted);
        if (!shift) return std::nullopt;
        for (ChartLabel& label : labels)
            label.centre += *shift;
        return Candidate { std::move(labels), QLineF(*shift, wanted).length() };
    }

    // The house's own arrangement scaled about the room's centre.
    std::vector<ChartLabel> scaledAbout(const HouseLabelSet& set, QPointF centre, double factor)
    {
        std::vector<ChartLabel> labels = set.heading;
        labels.insert(labels.end(), set.bodies.begin(), set.bodies.end());
        for (ChartLabel& label : labels) {
            label.centre = centre + (label.centre - centre) * factor;
            label.fontSize *= factor;
        }
        return labels;
    }

    // A compact arrangement: the bodies in rows of `columns`, each row centred
    // and sharing a baseline, the heading centred above the rows (or below them).
    // The short row, if any, comes last or first.
    struct Arrangement {
        int columns = 1;
        bool headingBelow = false;
        bool shortRowFirst = false;
    };

    std::vector<ChartLabel> arranged(const std::vector<ChartLabel>& heading,
        const std::vector<ChartLabel>& bodies, double bodySize, double headingFactor,
        const Arrangement& arrangement, InkMeter& meter)
    {
        const double hGap = std::max(1.0, 0.2 * bodySize);
        const double vGap = std::max(0.5, 0.12 * bodySize);
        std::vector<ChartLabel> rowLabels = bodies;
        double up = 0;
        double down = 0;
        for (ChartLabel& label : rowLabels) {
            label.fontSize = bodySize;
            const TextInk& m = meter.measure(label.text, label.fontSize, label.bold);
            up = std::max(up, -m.ink.top() + InkSlack);
            down = std::max(down, m.ink.bottom() + InkSlack);
        }
        const int count = static_cast<int>(rowLabels.size());
        const int columns = std::max(1, std::min(arrangement.columns, count));
        const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
        const int shortCount = count - (rows - 1) * columns;
        std::vector<int> perRow(static_cast<std::size_t>(rows), columns);
        if (rows > 0) perRow[arrangement.shortRowFirst ? 0 : perRow.size() - 1] = shortCount;

        std::vector<ChartLabel> result;
        const double pitch = up + down + vGap;
        std::size_t next = 0;
        for (int r = 0; r < rows; ++r) {
            const double top = r * pitch; // the top of the row's bounds
            double width = hGap * (perRow[static_cast<std::size_t>(r)] - 1);
            for (int k = 0; k < perRow[static_cast<std::size_t>(r)]; ++k)
                width += meter.bounds(rowLabels[next + static_cast<std::size_t>(k)]).width();
            double x = -width / 2.0;
            for (int k = 0; k < perRow[static_cast<std::size_t>(r)]; ++k, ++next) {
                ChartLabel& label = rowLabels[next];
                const TextInk& m = meter.measure(label.text, label.fontSize, label.bold);
                // Bodies of a row share the baseline `top + up`.
                meter.putBoundsAt(label, QPointF(x, top + up - (-m.ink.top() + InkSlack)));
                x += meter.bounds(label).width() + hGap;
                result.push_back(label);
            }
        }
        // The heading, nearest label to the rows last, stacked away from them.
        double edge = arrangement.headingBelow ? rows * pitch - vGap : 0.0;
        std::vector<ChartLabel> head = heading;
        if (!arrangement.headingBelow) std::reverse(head.begin(), head.end());
        for (ChartLabel& label : head) {
            label.fontSize = std::max(
                std::min(ChartLabelFloorSize, label.fontSize), label.fontSize * headingFactor);
            label.centre = QPointF();
            const QRectF b = meter.bounds(label);
            const double top = arrangement.headingBelow
                ? edge + (rows > 0 ? vGap : 0.0)
                : edge - (rows > 0 || edge < 0 ? vGap : 0.0) - b.height();
            meter.putBoundsAt(label, QPointF(-b.width() / 2.0, top));
            edge = arrangement.headingBelow ? top + b.height() : top;
            result.insert(result.begin(), label);
        }
        return result;
    }

    // The x-range a rectangle from top to bottom may take inside the room, or
    // none when the band leaves the room.
    std::optional<std::pair<double, double>> rowSpan(
        const std::vector<HalfPlane>& planes, double top, double bottom)
    {
        double left = -std::numeric_limits<double>::infinity();
        double right = std::numeric_limits<double>::infinity();
        for (const HalfPlane& plane : planes) {
            const double rest
                = plane.limit - std::max(plane.normal.y() * top, plane.normal.y() * bottom);
            if (std::abs(plane.normal.x()) < 1e-12) {
                if (rest < -1e-9) return std::nullopt;
            } else if (plane.normal.x() > 0) {
                right = std::min(right, rest / plane.normal.x());
            } else {
                left = std::max(left, rest / plane.normal.x());
            }
        }
        if (right < left) return std::nullopt;
        return std::make_pair(left, right);
    }

    // How the heading stands in a flow: each label on a line of its own, all
    // on one line, or first in the line of bodies.
    enum class HeadingFlow { ownLines, oneLine, withBodies };

    // The labels flowed into the room's shape from `top` down, in groups that
    // each start a new row (the heading before the bodies, or after them): a
    // row takes as many labels as the room is wide there, shares one
    // baseline, and is centred on the room's centre as far as the room
    // allows. None when they run out of the room.
    std::optional<std::vector<ChartLabel>> flowed(const std::vector<ChartLabel>& heading,
        const std::vector<ChartLabel>& bodies, double bodySize, double headingFactor,
        HeadingFlow headingFlow, bool headingLast, double top, double centreX,
        const std::vector<HalfPlane>& planes, InkMeter& meter)
    {
        const double hGap = std::max(1.0, 0.2 * bodySize);
        const double vGap = std::max(0.5, 0.12 * bodySize);
        std::vector<ChartLabel> head = heading;
        for (ChartLabel& label : head)
            label.fontSize = std::max(
                std::min(ChartLabelFloorSize, label.fontSize), label.fontSize * headingFactor);
        std::vector<ChartLabel> sized = bodies;
        for (ChartLabel& label : sized)
            label.fontSize = bodySize;
        std::vector<std::vector<ChartLabel>> groups;
        if (headingFlow == HeadingFlow::ownLines) {
            for (const ChartLabel& label : head)
                groups.push_back({ label });
        } else if (!head.empty()) {
            groups.push_back(head);
        }
        if (headingFlow == HeadingFlow::withBodies && !groups.empty())
            groups.back().insert(groups.back().end(), sized.begin(), sized.end());
        else if (!sized.empty())
            groups.insert(headingLast ? groups.begin() : groups.end(), sized);

        double y = top;
        std::vector<ChartLabel> result;
        for (const std::vector<ChartLabel>& group : groups) {
            double up = 0;
            double down = 0;
            for (const ChartLabel& label : group) {
                const TextInk& m = meter.measure(label.text, label.fontSize, label.bold);
                up = std::max(up, -m.ink.top() + InkSlack);
                down = std::max(down, m.ink.bottom() + InkSlack);
            }
            std::size_t next = 0;
            while (next < group.size()) {
                const auto span = rowSpan(planes, y, y + up + down);
                if (!span) return std::nullopt;
                // As many of the next labels as the row holds.
                std::size_t end = next;
                double width = 0;
                while (end < group.size()) {
                    const double w = meter.bounds(group[end]).width() + (end > next ? hGap : 0.0);
                    if (width + w > span->second - span->first + 1e-9) break;
                    width += w;
                    ++end;
                }
                if (end == next) return std::nullopt;
                double x = std::clamp(centreX - width / 2.0, span->first, span->second - width);
                for (; next < end; ++next) {
                    ChartLabel label = group[next];
                    const TextInk& m = meter.measure(label.text, label.fontSize, label.bold);
                    meter.putBoundsAt(label, QPointF(x, y + up - (-m.ink.top() + InkSlack)));
                    x += meter.bounds(label).width() + hGap;
                    result.push_back(label);
                }
                y += up + down + vGap;
            }
        }
        return result;
    }

    // The arrangement's best fit at one body size: the nearest to the room's
    // centre over the column counts and the heading above or below.
    std::optional<Candidate> bestArrangement(const std::vector<ChartLabel>& heading,
        const std::vector<ChartLabel>& bodies, double bodySize, double headingFactor,
        InkMeter& meter, const std::vector<HalfPlane>& planes, const QPolygonF& outline,
        QPointF centre)
    {
        // The sign number reads best above the bodies, then beside them, then
        // below: a later kind is tried only when no earlier one fits. Among
        // equals the group nearest the room's centre wins.
        std::optional<Candidate> best;
        const auto consider = [&](std::vector<ChartLabel> labels) {
            std::vector<QRectF> rects;
            for (const ChartLabel& label : labels)
                rects.push_back(meter.bounds(label));
            const QPointF wanted = centre - unite(rects).center();
            std::optional<Candidate> fit = fitted(std::move(labels), meter, planes, wanted);
            if (fit && (!best || fit->distance < best->distance - 0.5)) best = std::move(fit);
        };
        double roomTop = std::numeric_limits<double>::infinity();
        double roomBottom = -roomTop;
        for (const QPointF& p : outline) {
            roomTop = std::min(roomTop, p.y());
            roomBottom = std::max(roomBottom, p.y());
        }
        const double step = std::max(1.0, (roomBottom - roomTop) / 32.0);
        // Rows that follow the room's shape: a triangle holds more when its
        // rows grow and shrink with it.
        const auto flows = [&](HeadingFlow flow, bool headingLast) {
            if (flow == HeadingFlow::oneLine && heading.size() < 2) return;
            for (double top = roomTop; top < roomBottom; top += step) {
                if (std::optional<std::vector<ChartLabel>> labels = flowed(heading, bodies,
                        bodySize, headingFactor, flow, headingLast, top, centre.x(), planes, meter))
                    consider(std::move(*labels));
            }
        };
        const auto grids = [&](bool headingBelow) {
            const int count = static_cast<int>(bodies.size());
            for (int columns = 1; columns <= std::max(1, count); ++columns) {
                for (bool shortRowFirst : { false, true }) {
                    if (shortRowFirst && count % columns == 0) continue;
                    consider(arranged(heading, bodies, bodySize, headingFactor,
                        { columns, headingBelow, shortRowFirst }, meter));
                }
            }
        };
        for (int rank = 0; rank < 3 && !best; ++rank) {
            if (rank == 0) {
                grids(false);
                flows(HeadingFlow::ownLines, false);
                flows(HeadingFlow::oneLine, false);
            } else if (rank == 1) {
                flows(HeadingFlow::withBodies, false);
            } else {
                grids(true);
                flows(HeadingFlow::ownLines, true);
                flows(HeadingFlow::oneLine, true);
            }
            if (best) best->rank = rank;
        }
        return best;
    }

} // namespace

LabelRoom chartLabelRoom(const QPolygonF& outline, QPointF centre, QSizeF canvas, double lineWidth,
    double frameWidth, double margin)
{
    LabelRoom room { outline, {}, centre };
    // A closed polygon repeats its first point; the room lists each corner once.
    if (room.outline.size() > 1 && room.outline.front() == room.outline.back())
        room.outline.removeLast();
    const auto onFrame = [canvas](QPointF a, QPointF b) {
        const auto same = [](double u, double v) { return std::abs(u - v) < 1e-6; };
        return (same(a.x(), 0) && same(b.x(), 0)) || (same(a.y(), 0) && same(b.y(), 0))
            || (same(a.x(), canvas.width()) && same(b.x(), canvas.width()))
            || (same(a.y(), canvas.height()) && same(b.y(), canvas.height()));
    };
    for (qsizetype i = 0; i < room.outline.size(); ++i) {
        const QPointF a = room.outline[i];
        const QPointF b = room.outline[(i + 1) % room.outline.size()];
        // The frame is stroked on the rectangle one pixel inside the canvas.
        room.edgeClearance.push_back(
            (onFrame(a, b) ? 1.0 + frameWidth / 2.0 : lineWidth / 2.0) + margin);
    }
    return room;
}

bool roomHolds(const LabelRoom& room, const QRectF& bounds)
{
    const std::vector<HalfPlane> planes = halfPlanes(room);
    return std::all_of(planes.begin(), planes.end(),
        [&](const HalfPlane& p) { return reach(bounds, p.normal) <= p.limit + 1e-9; });
}

QRectF chartLabelBounds(const ChartLabel& label, const QFont& base)
{
    InkMeter meter(base);
    return meter.bounds(label);
}

std::vector<ChartLabel> placeHouseLabels(
    const LabelRoom& room, const HouseLabelSet& labels, const QFont& base)
{
    InkMeter meter(base);
    const std::vector<HalfPlane> planes = halfPlanes(room);
    // Their own places, moved as little as the room needs: a house with a few
    // bodies keeps the chart's usual look, a little smaller if need be (as on
    // a small card). More bodies read better in rows at a larger size.
    for (double factor : { 1.0, 0.9, 0.8 }) {
        if (factor < 1.0 && labels.bodies.size() > 3) break;
        if (std::optional<Candidate> fit
            = fitted(scaledAbout(labels, room.centre, factor), meter, planes, QPointF()))
            return std::move(fit->labels);
    }
    if (labels.bodies.empty()) {
        // Only the number (and "Asc"): on a chart as small as a reply's, the
        // text scale keeps them too large for their square; smaller still,
        // down to the floor size, before they are left where they stand.
        double largest = 0;
        for (const ChartLabel& label : labels.heading)
            largest = std::max(largest, label.fontSize);
        for (double factor = 0.7; largest * factor >= ChartLabelFloorSize; factor -= 0.1) {
            if (std::optional<Candidate> fit
                = fitted(scaledAbout(labels, room.centre, factor), meter, planes, QPointF()))
                return std::move(fit->labels);
        }
        return scaledAbout(labels, room.centre, 1.0);
    }

    // A crowded house: the largest body size at which the bodies fit in rows.
    // Whether a size fits barely depends on the size above or below it, so
    // the sizes are searched by halves (a paint stays well under a frame).
    const double fullSize = labels.bodies.front().fontSize;
    const int largest = chartLabelPixelSize(fullSize);
    const int smallest = std::min(largest, chartLabelPixelSize(ChartLabelFloorSize));
    std::map<int, std::optional<Candidate>> tried;
    const auto at = [&](int size) -> std::optional<Candidate>& {
        auto found = tried.find(size);
        if (found == tried.end()) {
            const double bodySize = size == largest ? fullSize : size;
            found = tried
                        .emplace(size,
                            bestArrangement(labels.heading, labels.bodies, bodySize,
                                bodySize / fullSize, meter, planes, room.outline, room.centre))
                        .first;
        }
        return found->second;
    };
    if (at(largest)) {
        if (at(largest)->rank == 0) return std::move(at(largest)->labels);
    }
    if (at(smallest)) {
        int fits = smallest;
        int fails = largest + 1;
        if (at(largest))
            fits = largest;
        else
            fails = largest;
        while (fails - fits > 1) {
            const int middle = (fits + fails) / 2;
            (at(middle) ? fits : fails) = middle;
        }
        // The number keeps its place above the bodies if a size at most a
        // seventh smaller allows it.
        for (int size = fits; size >= smallest && size >= 0.85 * fits; --size) {
            if (at(size) && at(size)->rank == 0) return std::move(at(size)->labels);
        }
        return std::move(at(fits)->labels);
    }

    // Nothing fits: the last bodies give way to one "+N" label, as few as
    // will do.
    const double floorSize = smallest;
    const auto withCount = [&](std::size_t hidden) {
        std::vector<ChartLabel> shown(
            labels.bodies.begin(), labels.bodies.end() - static_cast<std::ptrdiff_t>(hidden));
        ChartLabel more = labels.bodies.front();
        more.text = QStringLiteral("+%1").arg(hidden);
        more.colour = QColor::fromRgba(ChartColor::Maroon);
        more.bold = true;
        shown.push_back(more);
        return bestArrangement(labels.heading, shown, floorSize, floorSize / fullSize, meter,
            planes, room.outline, room.centre);
    };
    std::optional<Candidate> all = withCount(labels.bodies.size());
    if (all) {
        std::size_t fails = 1;
        std::size_t fits = labels.bodies.size();
        while (fits - fails > 1) {
            const std::size_t middle = (fits + fails) / 2;
            if (std::optional<Candidate> fit = withCount(middle)) {
                fits = middle;
                all = std::move(fit);
            } else {
                fails = middle;
            }
        }
        return std::move(all->labels);
    }
    return scaledAbout(labels, room.centre, 1.0);
}

std::vector<ChartLabel> flattenHouseLabels(std::vector<PlacedHouseLabels> houses)
{
    std::vector<ChartLabel> result;
    for (PlacedHouseLabels& house : houses) {
        for (ChartLabel& label : house.labels)
            result.push_back(std::move(label));
    }
    return result;
}

} // namespace velari::screens
