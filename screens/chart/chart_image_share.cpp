/*
 * Prepares chart pictures and passes a finished PNG on to the share dialog. chartLookOf collects
 * style, label size, tint and font into one ChartLook, and the picture builders combine that look
 * with a layout and a legend flag through pictureOf. They differ only in which layout they ask for
 * and whether the legend is on. Once a picture is rendered to an image, pngBytes encodes it and
 * shareChartPng takes the bytes with a file name and subject.
 */
#include "screens/chart/chart_image_share.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/file_names.h"
#include "engine/varga/varga_chart.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/drawing/chart_layout.h"
#include "screens/kit/share/text_share_service.h"
#include "screens/kit/theme/apply_theme.h"

#include <QBuffer>
#include <QWidget>

#include <memory>
#include <utility>

namespace velari::screens {

ChartLook chartLookOf(const QWidget* screen, const app::AppController& controller)
{
    ChartLook look;
    look.style = controller.chartStyle();
    look.labelSize = controller.settings().chartFontSize;
    // Without a screen the tint and font keep ChartLook's defaults, while style and label size
    // still come from the controller.
    if (screen != nullptr) {
        look.tint = appColorsOf(screen).cardTint;
        look.font = screen->font();
    }
    return look;
}

namespace {

    ChartPicture pictureOf(ChartLayout layout, bool legend, const ChartLook& look)
    {
        ChartPicture picture;
        picture.style = look.style;
        // The layout is moved into a shared constant object, so copies of the picture can share it
        // without duplicating the cells.
        picture.layout = std::make_shared<const ChartLayout>(std::move(layout));
        picture.labelSize = look.labelSize;
        picture.legend = legend;
        picture.tint = look.tint;
        picture.font = look.font;
        return picture;
    }

} // namespace

ChartPicture shownD1Picture(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses, const ChartLook& look)
{
    return pictureOf(lagnaChartLayout(chart, showChalit, chalitHouses), true, look);
}

ChartPicture reportD1Picture(const engine::VedicChart& chart, const ChartLook& look)
{
    return pictureOf(chartHousesLayout(chart), true, look);
}

ChartPicture reportD9Picture(const engine::VedicChart& chart, const ChartLook& look)
{
    return pictureOf(
        chartLayoutFromVarga(engine::vargaChart(chart, engine::VargaType::d9)), false, look);
}

std::optional<QByteArray> pngBytes(const QImage& image)
{
    if (image.isNull()) return std::nullopt;
    // QBuffer writes through a pointer to this array, so the array is declared first and outlives
    // the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Light compression: the PDF writer compresses the picture again, and a
    // full zlib pass over a print-size chart costs more than the layout.
    if (!image.save(&buffer, "PNG", 80) || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

QString chartImageFileName(const QString& profileName, const QString& chart)
{
    return QString::fromStdString(
        app::readableFileName({ profileName.toStdString(), chart.toStdString() }, ".png"));
}

QString chartImageSubject(const QString& profileName)
{
    return profileName + QStringLiteral(" Kundli");
}

ShareDialog* shareChartPng(const QByteArray& png, const QString& fileName, const QString& subject,
    const app::Clock& clock, QWidget* context)
{
    return TextShareService(clock).shareNamedFile(
        fileName, subject, QString::fromLatin1(ChartImageShareText), png, context);
}

} // namespace velari::screens
