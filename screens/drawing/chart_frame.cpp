/*
 * Draws a rounded, shadowed gradient frame around a chart widget and, if asked, a legend of
 * coloured chips in centred rows below it. Measuring and painting are free functions that need
 * only a painter, font or sizes; the widgets feed them their own font, rectangle and colours. The
 * legend has no layout object: it measures its chips, gets their places from legendChipRects() and
 * moves them itself. A new label size travels from the frame through the legend to the chips,
 * after which the legend must be arranged again.
 */
#include "screens/drawing/chart_frame.h"

#include "screens/drawing/chart_paint_style.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/box_shadow.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velari::screens {

namespace {

    constexpr double OuterRadius = 20.0;
    constexpr double InnerRadius = 18.0;
    constexpr int ChipSpacing = 8;
    constexpr int RunSpacing = 4;
    constexpr int DotSize = 8;

    QColor alpha(QColor colour, double opacity)
    {
        // Works on its own copy and replaces the alpha, so an opacity already in the colour is
        // lost, not multiplied.
        colour.setAlphaF(static_cast<float>(opacity));
        return colour;
    }

    // The painted box of the frame; the child sits inside it.
    class FrameBox : public QWidget {
    public:
        // The margins add up shadow, band and insets, in step with paintEvent(), which takes off
        // the shadow and then paints the band. Change one without the other and the child slides
        // over the band or away from it.
        FrameBox(QWidget* child, QMargins insets, QWidget* parent)
            : QWidget(parent)
        {
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(chartFrameBoxMargins() + insets);
            layout->addWidget(child, 0, Qt::AlignCenter);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            // The shadow spreads outside the rectangle passed here, and a widget cannot paint past
            // its own edge, so the shadow margins are kept free for it. The tint is looked up at
            // each paint and so follows the theme.
            paintChartFrameBox(painter, QRectF(rect().marginsRemoved(AppCard::shadowMargins())),
                appColorsOf(this).cardTint);
        }
    };

} // namespace

QMargins chartFrameBoxMargins()
{
    // Layout margins are whole pixels, so a fractional band is rounded up: 1.5 would reserve 2,
    // and the child never overlaps it.
    const int band = static_cast<int>(std::ceil(ChartFrameBand));
    return AppCard::shadowMargins() + QMargins(band, band, band, band);
}

// Paints from back to front: shadows, tint, gradient, then the inner rectangle in the tint again,
// which leaves the gradient clear only in the band around the edge. The painter's state is
// restored for the caller.
void paintChartFrameBox(QPainter& painter, const QRectF& outer, const QColor& tint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const BoxShadow& shadow : cardShadows())
        paintBoxShadow(painter, outer, OuterRadius, shadow);

    QLinearGradient gradient(outer.topLeft(), outer.bottomRight());
    gradient.setColorAt(0.0, alpha(QColor(0xE6, 0x51, 0x00), 0.35));
    gradient.setColorAt(0.5, alpha(QColor(0x7B, 0x1E, 0x1E), 0.25));
    gradient.setColorAt(1.0, alpha(QColor(0xC8, 0x96, 0x0C), 0.30));
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, OuterRadius, OuterRadius);
    // The gradient is translucent: lay it over the card tint so the band
    // reads the same on any page background.
    painter.fillPath(outerPath, tint);
    painter.fillPath(outerPath, gradient);

    QPainterPath innerPath;
    const double band = ChartFrameBand;
    innerPath.addRoundedRect(outer.adjusted(band, band, -band, -band), InnerRadius, InnerRadius);
    painter.fillPath(innerPath, tint);
    painter.restore();
}

QFont legendChipFont(const QFont& base, app::ChartFontSize size)
{
    QFont font = base;
    // 12 pixels scaled and rounded: a factor of 1.25 gives 15. Qt wants a pixel size above zero,
    // hence the lower bound of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(12.0 * chartFontFactor(size)))));
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize legendChipSize(const QString& name, const QFont& chipFont)
{
    const QFontMetrics metrics(chipFont);
    const int textWidth = metrics.horizontalAdvance(name);
    // Across: 8 before the dot, the dot, 6 to the text, the text, 10 after it, so a 40 pixel name
    // makes a chip 72 wide. A font 16 high makes it 24 high. paintLegendChip() uses the same
    // offsets, so change both together.
    return { 8 + DotSize + 6 + textWidth + 10, std::max(DotSize, metrics.height()) + 8 };
}

void paintLegendChip(QPainter& painter, const QRectF& rect, const QString& name,
    const QColor& colour, const QFont& chipFont)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel inwards puts the 1 pixel outline on pixel centres, which keeps it crisp and
    // inside the chip.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(alpha(colour, 0.35), 1.0));
    painter.setBrush(alpha(colour, 0.12));
    painter.drawRoundedRect(box, 10, 10);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(
        QRectF(rect.left() + 8, rect.top() + (rect.height() - DotSize) / 2.0, DotSize, DotSize));

    painter.setFont(chipFont);
    painter.setPen(alpha(colour, 0.95));
    painter.drawText(QRectF(rect.left() + 8 + DotSize + 6, rect.top(),
                         rect.width() - (8 + DotSize + 6), rect.height()),
        Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.restore();
}

// Fills runs greedily, then centres them one by one. Three chips of 100 by 24 in a width of 220:
// two need 208 and fit, a third would need 316 and wraps. The first run starts at x 6 and 114, the
// second at x 60, y 28. Results are in the order of the sizes, which arrange() relies on; no sizes
// give no rectangles.
std::vector<QRect> legendChipRects(const std::vector<QSize>& sizes, int width)
{
    // Runs of chip indices, each as wide as fits (at least one chip).
    std::vector<std::vector<std::size_t>> runs(1);
    int runWidth = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].width();
        // The first chip of a run is taken whatever its width, so one wider than the legend gets a
        // run to itself and no run is left empty before it.
        const int needed = runs.back().empty() ? w : runWidth + ChipSpacing + w;
        if (!runs.back().empty() && needed > width) {
            runs.emplace_back();
            runWidth = w;
        } else {
            runWidth = needed;
        }
        runs.back().push_back(i);
    }
    std::vector<QRect> rects(sizes.size());
    int y = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        int total = 0;
        int runHeight = 0;
        for (const std::size_t i : runs[r]) {
            total += sizes[i].width();
            runHeight = std::max(runHeight, sizes[i].height());
        }
        // The size is cast to int before subtracting: with no chips the single run is empty, and
        // an unsigned 0 - 1 would wrap round.
        total += ChipSpacing * std::max(0, static_cast<int>(runs[r].size()) - 1);
        // A run too wide to fit starts at the left edge and overflows on the right, so its
        // beginning stays visible.
        int x = std::max(0, (width - total) / 2);
        for (const std::size_t i : runs[r]) {
            rects[i] = QRect(QPoint(x, y), sizes[i]);
            x += sizes[i].width() + ChipSpacing;
        }
        y += runHeight + (r + 1 < runs.size() ? RunSpacing : 0);
    }
    return rects;
}

LegendChip::LegendChip(const QString& name, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_colour(colour)
{
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Used for both measuring and painting, so the text fits the chip that was sized for it.
QFont LegendChip::chipFont() const
{
    return legendChipFont(font(), m_labelSize);
}

QSize LegendChip::sizeHint() const
{
    return legendChipSize(m_name, chipFont());
}

void LegendChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLegendChip(painter, QRectF(rect()), m_name, m_colour, chipFont());
}

PlanetLegend::PlanetLegend(QWidget* parent)
    : QWidget(parent)
{
    // The legend keeps no list of its chips; as direct children they are found again by
    // findChildren(), in the order made here.
    for (const ChartPlanetStyle& style : ChartPlanetStyles)
        new LegendChip(QString::fromLatin1(style.name), QColor::fromRgba(style.colour), this);
    // Wrapping makes the height depend on the width, so the parent layout has to be told to ask
    // heightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Lays the chips in centred runs; returns the height used.
int PlanetLegend::arrange(int width, bool apply) const
{
    // With apply false this only measures, so size queries can share the wrapping code without
    // moving a chip.
    const QList<LegendChip*> chips = findChildren<LegendChip*>(Qt::FindDirectChildrenOnly);
    std::vector<QSize> sizes;
    for (const LegendChip* chip : chips)
        sizes.push_back(chip->sizeHint());
    const std::vector<QRect> rects = legendChipRects(sizes, width);
    int bottom = 0;
    for (qsizetype i = 0; i < chips.size(); ++i) {
        const QRect& rect = rects[static_cast<std::size_t>(i)];
        if (apply) chips[i]->setGeometry(rect);
        // QRect::bottom() is the last row inside the rectangle: a chip 24 high at y 0 has bottom
        // 23, hence the + 1.
        bottom = std::max(bottom, rect.bottom() + 1);
    }
    return bottom;
}

int PlanetLegend::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize PlanetLegend::sizeHint() const
{
    // A legend that is still narrow is measured at 320, so its hint does not ask for a tall stack
    // of chips.
    const int width = std::max(this->width(), 320);
    return { width, arrange(width, false) };
}

QSize PlanetLegend::minimumSizeHint() const
{
    // No narrower than the widest chip, and as high as wrapping at that width takes.
    int widest = 0;
    for (const LegendChip* chip : findChildren<LegendChip*>(Qt::FindDirectChildrenOnly))
        widest = std::max(widest, chip->sizeHint().width());
    return { widest, heightForWidth(widest) };
}

void PlanetLegend::resizeEvent(QResizeEvent*)
{
    arrange(width(), true);
}

ChartFrame::ChartFrame(QWidget* child, bool showLegend, QMargins insets, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The shadow margin under the frame already gives part of the gap.
    column->setSpacing(std::max(0, 12 - AppCard::shadowMargins().bottom()));
    column->addWidget(new FrameBox(child, insets, this), 0, Qt::AlignHCenter);
    if (showLegend) {
        m_legend = new PlanetLegend(this);
        column->addWidget(m_legend);
    }
}

void LegendChip::setLabelSize(app::ChartFontSize size)
{
    // An unchanged size costs no new layout. A changed one alters both the size hint and the drawn
    // text, so both calls below are needed.
    if (size == m_labelSize) return;
    m_labelSize = size;
    updateGeometry();
    update();
}

void PlanetLegend::setLabelSize(app::ChartFontSize size)
{
    for (LegendChip* chip : findChildren<LegendChip*>(Qt::FindDirectChildrenOnly))
        chip->setLabelSize(size);
    updateGeometry();
    // Done directly because the legend may keep its own size, and then no resize event would come
    // to move the chips.
    arrange(width(), true);
}

void ChartFrame::setLabelSize(app::ChartFontSize size)
{
    // Without a legend there is nothing to do; the child is not told of the size here.
    if (m_legend) m_legend->setLabelSize(size);
}

} // namespace velari::screens

#include "moc_chart_frame.cpp"
