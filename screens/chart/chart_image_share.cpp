#include "screens/chart/chart_image_share.h"

#include "app/clock/clock.h"
#include "app/format/file_names.h"
#include "screens/kit/share/text_share_service.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include <cmath>

namespace velari::screens {

std::optional<QByteArray> captureWidgetPng(const QWidget* widget, double pixelRatio)
{
    if (widget == nullptr || !widget->isVisible() || widget->size().isEmpty()) return std::nullopt;
    const QSize pixels(static_cast<int>(std::ceil(widget->width() * pixelRatio)),
        static_cast<int>(std::ceil(widget->height() * pixelRatio)));
    // Opaque: the chart sits on white paper, and PNG writes three channels.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    // render() paints through the widgets' own paint events, at the image's ratio.
    const_cast<QWidget*>(widget)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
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
