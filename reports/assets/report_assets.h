#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>

// The optional pictures of the kundli report, read from assets/report/: each
// an SVG drawing or a PNG image, the SVG first when both are there.
namespace velari::reports {

struct ReportAssets {
    std::optional<QByteArray> coverMandala;
    std::optional<QByteArray> brandMark;
    std::optional<QByteArray> headerBand;
    std::optional<QByteArray> zodiacRing;
    std::optional<QByteArray> chartPlaceholder;
    // "chart", "panchang", "graha", "dasha", "yoga", "dosha", "remedy".
    std::map<std::string, QByteArray> sectionIcons;
    // "su", "mo", "ma", "me", "ju", "ve", "sa", "ra", "ke".
    std::map<std::string, QByteArray> planetIcons;

    friend bool operator==(const ReportAssets&, const ReportAssets&) = default;
};

inline constexpr const char* SectionIconKeys[]
    = { "chart", "panchang", "graha", "dasha", "yoga", "dosha", "remedy" };
inline constexpr const char* PlanetIconKeys[]
    = { "su", "mo", "ma", "me", "ju", "ve", "sa", "ra", "ke" };

// The application's assets folder beside the executable.
[[nodiscard]] QString defaultAssetsDir();

// The whole file at a path relative to the assets folder; none when it is
// missing or cannot be read.
[[nodiscard]] std::optional<QByteArray> loadAssetBytes(
    const QString& relativePath, const QString& assetsDir = defaultAssetsDir());

// Every report picture that is there and decodes as a drawing or an image,
// one file after another. A missing or undecodable file leaves its field none or its key
// absent; nothing here fails.
[[nodiscard]] ReportAssets loadReportAssets(const QString& assetsDir = defaultAssetsDir());

// True when the bytes are present and decode as an SVG drawing or an image.
[[nodiscard]] bool decodesAsImage(const std::optional<QByteArray>& bytes);

} // namespace velari::reports
