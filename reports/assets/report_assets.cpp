/*
 * Turns the report's picture names into raw file bytes, keeping only what passes a trial decode.
 * loadReportAssets builds each path without a suffix, picture tries the suffixes through
 * loadAssetBytes, and decodesAsImage settles whether a candidate counts. The bytes are kept as
 * read, still encoded.
 */
#include "reports/assets/report_assets.h"

#include "reports/pdf/elements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace velari::reports {

QString defaultAssetsDir()
{
    // Qt knows this folder only once a QCoreApplication exists, so the default argument must not
    // be evaluated before that.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

std::optional<QByteArray> loadAssetBytes(const QString& relativePath, const QString& assetsDir)
{
    QFile file(QDir(assetsDir).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll hands back whatever it got before an error, so this check keeps a partly read file
    // from passing as whole. An empty file still passes, with zero bytes.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool decodesAsImage(const std::optional<QByteArray>& bytes)
{
    return bytes && !bytes->isEmpty()
        && (pdf::isSvgDrawing(*bytes) || !pdf::decodedImage(*bytes).isNull());
}

namespace {

    // The picture under its name without a suffix: the SVG drawing, else the
    // PNG image.
    std::optional<QByteArray> picture(const QString& name, const QString& assetsDir)
    {
        for (const char* suffix : { ".svg", ".png" }) {
            auto bytes = loadAssetBytes(name + QLatin1String(suffix), assetsDir);
            // An SVG that is there but does not decode falls through to the PNG.
            if (decodesAsImage(bytes)) return bytes;
        }
        return std::nullopt;
    }

} // namespace

ReportAssets loadReportAssets(const QString& assetsDir)
{
    ReportAssets assets;
    for (const char* key : SectionIconKeys)
        if (auto bytes
            = picture(QStringLiteral("report/icons/%1").arg(QLatin1String(key)), assetsDir))
            assets.sectionIcons.emplace(key, *bytes);
    // "su" is looked up as report/icons/planet_su.svg, then planet_su.png.
    for (const char* key : PlanetIconKeys)
        if (auto bytes
            = picture(QStringLiteral("report/icons/planet_%1").arg(QLatin1String(key)), assetsDir))
            assets.planetIcons.emplace(key, *bytes);
    assets.coverMandala = picture(QStringLiteral("report/cover_mandala"), assetsDir);
    assets.brandMark = picture(QStringLiteral("report/velari_mark"), assetsDir);
    assets.headerBand = picture(QStringLiteral("report/header_band"), assetsDir);
    assets.zodiacRing = picture(QStringLiteral("report/zodiac_ring"), assetsDir);
    assets.chartPlaceholder = picture(QStringLiteral("report/chart_placeholder"), assetsDir);
    return assets;
}

} // namespace velari::reports
