#include "reports/kundli/report_chart_sections.h"

#include "engine/chart/vedic_chart.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <cmath>

namespace velari::reports {

using namespace pdf;

namespace {

    QString signCell(double longitudeDeg)
    {
        return QString::fromStdString(rashiWithSanskrit(signNameOfLongitude(longitudeDeg)));
    }

    // Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn: the table's order.
    constexpr engine::Planet TableOrder[] = { engine::Planet::sun, engine::Planet::moon,
        engine::Planet::mercury, engine::Planet::venus, engine::Planet::mars,
        engine::Planet::jupiter, engine::Planet::saturn };

    QString statusOf(const engine::ChartPlanet& p)
    {
        QStringList parts;
        if (p.position.isRetrograde) parts << QStringLiteral("Vakri (R)");
        // Every dignity, "Neutral Sign" too, as the Planets tab shows it.
        parts << qs(engine::label(p.dignity));
        if (p.isCombust) parts << QStringLiteral("Asta");
        return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
    }

    QStringList nodeRow(const QString& name, double longitudeDeg, int house, bool detailed)
    {
        QStringList row { name, signCell(longitudeDeg), QString::number(house) };
        if (detailed)
            row << degreeText(longitudeDeg) << qs(nakshatraNameOfLongitude(longitudeDeg))
                << QString::number(padaOfLongitude(longitudeDeg)) << QStringLiteral("-");
        else
            row << qs(nakshatraNameOfLongitude(longitudeDeg));
        return row;
    }

} // namespace

ElementPtr chartPlaceholder(const std::optional<QByteArray>& image, double size)
{
    const QString noPicture
        = QStringLiteral("Chart image not captured - see Bhava-Rashi table below.");
    const auto noticeBoxElement = std::make_shared<Stack>(std::vector<StackLayer> {
        { std::make_shared<Shape>(ShapeSpec {
            ShapeSpec::Kind::rect, 280, 120, QColor::fromRgb(ReportPdfStyle::stripe), {}, 0, 4 }) },
        { fixedWidth(pdfText(noPicture, smallMutedStyle(), Qt::AlignHCenter), 264) },
    });
    if (!decodesAsImage(image)) return noticeBoxElement;
    return column({ std::make_shared<Image>(image, 0.85 * size, 0.85 * size), spacer(6),
                      pdfText(QStringLiteral("Chart schematic - see Bhava-Rashi table for exact "
                                             "placements."),
                          smallMutedStyle(), Qt::AlignHCenter) },
        CrossAlign::center);
}

ElementPtr chartLegend(const ReportAssets* assets)
{
    std::vector<ElementPtr> entries;
    for (const auto& [abbreviation, colour] : ReportPdfStyle::planetColors) {
        const QString abbr = qs(abbreviation);
        std::optional<QByteArray> icon;
        if (assets) {
            const auto it = assets->planetIcons.find(abbr.toLower().toStdString());
            if (it != assets->planetIcons.end()) icon = it->second;
        }
        ElementPtr marker;
        if (decodesAsImage(icon))
            marker = std::make_shared<Image>(icon, 14, 14);
        else
            marker = std::make_shared<Shape>(
                ShapeSpec { ShapeSpec::Kind::ellipse, 8, 8, QColor::fromRgb(colour), {}, 0, 0 });
        entries.push_back(row({ { marker }, { spacer(4) }, { pdfText(abbr, smallMutedStyle()) } }));
    }
    return column({ std::make_shared<Wrap>(std::move(entries), 10, 6) }, CrossAlign::center);
}

ElementPtr chartBlock(const QString& caption, const std::optional<QImage>& picture, double size,
    const ReportAssets* assets, bool pictureHasLegend)
{
    std::optional<QByteArray> placeholderImage;
    if (assets)
        placeholderImage = decodesAsImage(assets->chartPlaceholder) ? assets->chartPlaceholder
                                                                    : assets->zodiacRing;
    // A null picture counts as none: the placeholder stands in.
    const bool drawn = picture && !picture->isNull();
    const auto image = std::make_shared<Image>(drawn ? *picture : QImage(), size, size,
        chartPlaceholder(placeholderImage, size), QStringLiteral("chart picture"));
    BoxStyle frame;
    frame.border = QColor::fromRgb(ReportPdfStyle::accent);
    frame.borderWidth = 1.2;
    frame.radius = 8;
    frame.padding = QMarginsF(12, 12, 12, 12);
    std::vector<ElementPtr> parts { image, spacer(8),
        pdfText(caption, smallMutedStyle(), Qt::AlignHCenter) };
    if (!pictureHasLegend || !drawn) {
        parts.push_back(spacer(8));
        parts.push_back(chartLegend(assets));
    }
    return box(column(std::move(parts), CrossAlign::center), frame);
}

int houseFromLagna(const engine::VedicChart& chart, double longitudeDeg)
{
    const int lagna = engine::signIndexOfLongitude(chart.houses.ascendant);
    return (engine::signIndexOfLongitude(longitudeDeg) - lagna + 12) % 12 + 1;
}

int ketuHouse(const engine::VedicChart& chart)
{
    return cuspHouseOf(chart.houses.cusps, chart.nodes.ketuLongitude());
}

QString degreeText(double longitudeDeg)
{
    return QString::number(engine::degreeInSign(longitudeDeg), 'f', 2) + QStringLiteral(" deg");
}

std::vector<QStringList> bhavaRashiRows(const engine::VedicChart& chart)
{
    const bool chalit = chart.houseMode == engine::VedicHouseMode::chalit;
    const int lagna = engine::signIndexOfLongitude(chart.houses.ascendant);
    const int ketu = ketuHouse(chart);
    std::vector<QStringList> rows;
    for (int h = 1; h <= 12; ++h) {
        // Whole signs: the h-th sign from the Lagna's. Chalit: the sign on the
        // bhava's cusp, where the bhava begins.
        const int signIndex = chalit
            ? engine::signIndexOfLongitude(chart.houses.cusps[static_cast<std::size_t>(h - 1)])
            : (lagna + h - 1) % 12;
        // A Chalit bhava can reach into the next sign: a graha standing there
        // names its own sign.
        QStringList occupants;
        const auto add = [&](std::string_view name, double longitudeDeg) {
            const int own = engine::signIndexOfLongitude(longitudeDeg);
            occupants << (own == signIndex ? qs(name)
                                           : qs(name) + QStringLiteral(" (")
                        + qs(engine::SignNames[static_cast<std::size_t>(own)]) + u')');
        };
        for (const auto& p : chart.planets)
            if (p.house == h) add(engine::displayName(p.planet()), p.longitude());
        if (chart.rahu.house == h) add("Rahu", chart.rahu.longitude());
        if (ketu == h) add("Ketu", chart.nodes.ketuLongitude());
        rows.push_back({ QString::number(h),
            QString::fromStdString(
                rashiWithSanskrit(engine::SignNames[static_cast<std::size_t>(signIndex)])),
            occupants.isEmpty() ? QStringLiteral("-") : occupants.join(QStringLiteral(", ")) });
    }
    return rows;
}

std::vector<QStringList> grahaRows(const engine::VedicChart& chart, bool detailed)
{
    std::vector<QStringList> rows;
    for (const auto planet : TableOrder) {
        const auto* p = chart.planetEntry(planet);
        if (!p) continue;
        QStringList row { qs(engine::displayName(planet)), signCell(p->longitude()),
            QString::number(p->house) };
        if (detailed)
            row << degreeText(p->longitude()) << qs(nakshatraNameOfLongitude(p->longitude()))
                << QString::number(padaOfLongitude(p->longitude())) << statusOf(*p);
        else
            row << qs(nakshatraNameOfLongitude(p->longitude()));
        rows.push_back(row);
    }
    rows.push_back(
        nodeRow(QStringLiteral("Rahu"), chart.rahu.longitude(), chart.rahu.house, detailed));
    rows.push_back(
        nodeRow(QStringLiteral("Ketu"), chart.nodes.ketuLongitude(), ketuHouse(chart), detailed));
    return rows;
}

ElementPtr grahaTable(const engine::VedicChart& chart, bool detailed)
{
    if (detailed)
        return pdfTable({ "Graha", "Rashi", "Bhava", "Amsha", "Nakshatra", "Pada", "Bal / Status" },
            grahaRows(chart, true), std::vector { 1.1, 1.8, 0.7, 0.9, 1.4, 0.6, 1.5 }, 8);
    return pdfTable({ "Graha", "Rashi", "Bhava", "Nakshatra" }, grahaRows(chart, false),
        std::vector { 1.2, 2.2, 0.8, 2.0 }, 9);
}

std::vector<ElementPtr> d1ChartSection(const ReportBodyContext& c)
{
    const QString caption = c.data->chartCaption.isEmpty()
        ? QStringLiteral("D1 | Rashi Chart (Lagna Kundali) | ")
            + qs(engine::label(c.chart->houseMode))
        : c.data->chartCaption;
    return { sectionHeading(
                 c.assets(), "Birth Chart (D1)", "chart", QStringLiteral("Janma Kundali")),
        chartBlock(caption, c.data->d1ChartPicture, c.summary() ? 300 : 340, c.assets(), true) };
}

std::vector<ElementPtr> bhavaRashiSection(const ReportBodyContext& c)
{
    const bool chalit = c.chart->houseMode == engine::VedicHouseMode::chalit;
    const QString note = chalit
        ? QStringLiteral("Bhava Chalit houses: each Bhava (house) begins at its cusp, and its "
                         "Rashi (sign) is the sign on that cusp. Grahas are listed by Chalit "
                         "Bhava; one standing in the next sign names it.")
        : QStringLiteral("Whole Sign houses: each Bhava (house) is occupied by one Rashi (sign). "
                         "Grahas are listed by Bhava placement.");
    return { sectionHeading(
                 c.assets(), "Bhava-Rashi Matrix", "chart", QStringLiteral("Bhava aur Rashi")),
        pdfText(note, smallMutedStyle()), spacer(4),
        pdfTable({ "Bhava", chalit ? "Rashi on cusp" : "Rashi in Bhava", "Grahas" },
            bhavaRashiRows(*c.chart)) };
}

std::vector<ElementPtr> d9ChartSection(const ReportBodyContext& c)
{
    return { pageBreak(),
        sectionHeading(c.assets(), "Navamsha (D9)", "chart", QStringLiteral("Navamsha Kundali")),
        chartBlock(QStringLiteral("D9 | Navamsha | Marriage and Dharma"), c.data->d9ChartPicture,
            280, c.assets()) };
}

std::vector<ElementPtr> grahaSection(const ReportBodyContext& c)
{
    return { sectionHeading(c.assets(), "Graha Positions", "graha", QStringLiteral("Graha Sthiti")),
        pdfText(QStringLiteral("Rashi = sign occupied by Graha. Bhava = house counted from Lagna (")
                + qs(engine::label(c.chart->houseMode))
                + QStringLiteral(" houses). These are different concepts."),
            smallMutedStyle()),
        spacer(4), grahaTable(*c.chart, !c.summary()) };
}

std::vector<ElementPtr> grahaPhalSection(const ReportBodyContext& c)
{
    if (c.data->planetEffects.empty()) return {};
    const QStringList effects = resolvedLines(c.data->planetEffects, c.data->locale);
    const QStringList lines = c.summary() ? effects.mid(0, 3) : effects;
    return { titledLines(
        QStringLiteral("Graha Phal (Planet Effects)"), lines, sectionIcon(c.assets(), "graha")) };
}

} // namespace velari::reports
