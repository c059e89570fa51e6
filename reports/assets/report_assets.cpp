#include "reports/assets/report_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace velari::reports {

QString defaultAssetsDir()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

std::optional<QByteArray> loadAssetBytes(const QString& relativePath, const QString& assetsDir)
{
    QFile file(QDir(assetsDir).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool decodesAsImage(const std::optional<QByteArray>& bytes)
{
    return bytes && !bytes->isEmpty() && !QImage::fromData(*bytes).isNull();
}

namespace {

    std::optional<QByteArray> picture(const QString& relativePath, const QString& assetsDir)
    {
        auto bytes = loadAssetBytes(relativePath, assetsDir);
        if (!decodesAsImage(bytes)) return std::nullopt;
        return bytes;
    }

} // namespace

ReportAssets loadReportAssets(const QString& assetsDir)
{
    ReportAssets assets;
    for (const char* key : SectionIconKeys)
        if (auto bytes
            = picture(QStringLiteral("report/icons/%1.png").arg(QLatin1String(key)), assetsDir))
            assets.sectionIcons.emplace(key, *bytes);
    for (const char* key : PlanetIconKeys)
        if (auto bytes = picture(
                QStringLiteral("report/icons/planet_%1.png").arg(QLatin1String(key)), assetsDir))
            assets.planetIcons.emplace(key, *bytes);
    assets.coverMandala = picture(QStringLiteral("report/cover_mandala.png"), assetsDir);
    assets.brandMark = picture(QStringLiteral("report/velari_mark.png"), assetsDir);
    assets.headerBand = picture(QStringLiteral("report/header_band.png"), assetsDir);
    assets.zodiacRing = picture(QStringLiteral("report/zodiac_ring.png"), assetsDir);
    assets.chartPlaceholder = picture(QStringLiteral("report/chart_placeholder.png"), assetsDir);
    return assets;
}

} // namespace velari::reports
