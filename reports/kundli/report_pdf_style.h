#pragma once

#include "reports/pdf/element.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The look shared by every section of the kundli report: its colours, text
// sizes, and the heading, text and table helpers.
namespace velari::reports {

struct PlanetColor {
    std::string_view abbreviation;
    QRgb color;
};

struct ReportPdfStyle {
    static constexpr QRgb muted = 0xFF6B7280;
    static constexpr QRgb accent = 0xFFE6A817;
    static constexpr QRgb ink = 0xFF1A1A2E;
    static constexpr QRgb border = 0xFFE5E7EB;
    static constexpr QRgb stripe = 0xFFF9FAFB;
    static constexpr QRgb positive = 0xFF2E7D32;
    static constexpr QRgb caution = 0xFFF57C00;
    static constexpr QRgb negative = 0xFFC62828;
    static constexpr QRgb primary = 0xFF5C6BC0;
    static constexpr QRgb tint = 0xFFEEF2FF;
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
    // The chart legend's colours, in legend order.
    static constexpr std::array<PlanetColor, 9> planetColors { {
        { "Su", 0xFFD84315 },
        { "Mo", 0xFF5C6BC0 },
        { "Ma", 0xFFC62828 },
        { "Me", 0xFF00897B },
        { "Ju", 0xFFF9A825 },
        { "Ve", 0xFFAD1457 },
        { "Sa", 0xFF37474F },
        { "Ra", 0xFF6A1B9A },
        { "Ke", 0xFF795548 },
    } };
};

// Text styles, sizes in points.
[[nodiscard]] pdf::PdfTextStyle bodyStyle(); // 10, black
[[nodiscard]] pdf::PdfTextStyle smallMutedStyle(); // 8, muted
[[nodiscard]] pdf::PdfTextStyle cardTitleStyle(); // 11 bold
[[nodiscard]] pdf::PdfTextStyle brandStyle(double size, QRgb color); // the heading face

// Rewrites the typographic marks the report writes as plain ones ("—" as
// " - ", "·" as " | ", "•" as "*", curly quotes as straight ones, ...), folds
// repeated spaces and trims. Other text, Devanagari included, passes as it is.
[[nodiscard]] QString sanitizePdfText(const QString& text);

// A text element of the sanitised text.
[[nodiscard]] pdf::ElementPtr pdfText(const QString& text, const pdf::PdfTextStyle& style,
    Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0);

// A section's heading: the icon when it decodes, an accent bar, the title and
// the optional subtitle; it stays on a page with what follows it. The page
// index names it by `anchor`, or by its title without one.
[[nodiscard]] pdf::ElementPtr headingBlock(const QString& title,
    const std::optional<QString>& subtitle = std::nullopt,
    const std::optional<QByteArray>& icon = std::nullopt, const QString& anchor = {});

// A full-width table with the report's borders, header fill and stripes; the
// header repeats on every page. Flex factors, when given, are one per column.
[[nodiscard]] pdf::ElementPtr pdfTable(const QStringList& header,
    const std::vector<QStringList>& rows,
    const std::optional<std::vector<double>>& flex = std::nullopt, double bodySize = 9);

} // namespace velari::reports
