#pragma once

// The kundli reports as they are printed, for the tests that lay them out
// and read them back: the births they are judged by and the document of a
// preset.

#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <vector>

namespace velari::testing::printed {

using engine::InterpretationLocale;
using engine::KundliReportPreset;

struct Kundli {
    const char* label;
    app::KundliProfile profile;
    app::ChartPreferences preferences;
    InterpretationLocale locale;
    bool pictures; // the shipped emblem and marks; without them the frame falls back
};

// The two births the printed report is judged by, in both languages: an
// afternoon in New Delhi in 1987 and a summer-time morning in New York in
// 2000 (EDT, UTC-04:00).
inline std::vector<Kundli> printedBirths()
{
    auto delhi = app::testing::sampleProfile("3e6f1a2b-7c8d-4e9f-a0b1-c2d3e4f5a6b7", "Arjun Mehta");
    delhi.birthDateTime = { 1987, 3, 14, 15, 20, 0, 0 };
    auto newYork = app::testing::sampleProfile("6a7b8c9d-0e1f-4a2b-8c3d-4e5f6a7b8c9d", "Maya Cole");
    newYork.birthDateTime = { 2000, 7, 15, 10, 0, 0, 0 };
    newYork.latitude = 40.7128;
    newYork.longitude = -74.006;
    newYork.altitude = 10;
    newYork.placeLabel = "New York";
    newYork.utcOffsetMinutes = -240;
    std::vector<Kundli> out;
    for (const InterpretationLocale locale :
        { InterpretationLocale::en, InterpretationLocale::hi }) {
        const bool hindi = locale == InterpretationLocale::hi;
        out.push_back({ hindi ? "Hindi, New Delhi 1987" : "English, New Delhi 1987", delhi,
            app::DefaultChartPreferences, locale, true });
        out.push_back({ hindi ? "Hindi, New York 2000" : "English, New York 2000", newYork,
            app::DefaultChartPreferences, locale, true });
    }
    return out;
}

inline reports::pdf::PdfDocument reportFor(const Kundli& k, KundliReportPreset preset)
{
    auto& service = test::sharedTestAssetsService();
    const auto kundli
        = service.castKundli(velari::test::testPlaceZones(), k.profile, k.preferences);
    reports::ReportDataRequest request;
    request.preset = preset;
    request.locale = k.locale;
    request.chartCaption = QString::fromUtf8("D1 · Rashi Chart (Lagna Kundali) · North Indian");
    request.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    request.assetsDir = k.pictures ? QString::fromUtf8(velari::test::testAssetsDir())
                                   : QStringLiteral("/nonexistent");
    const auto data = reports::buildReportData(service, kundli, request);
    reports::KundliPdfRequest pdfRequest;
    pdfRequest.birth = kundli.profile.birthDateTime;
    pdfRequest.subtitle = QString::fromStdString(kundli.profile.placeLabel);
    pdfRequest.profileName = QString::fromStdString(kundli.profile.name);
    pdfRequest.preset = preset;
    pdfRequest.preferences = kundli.preferences;
    pdfRequest.now = reports::reportNow(kundli, request);
    return reports::KundliPdfBuilder {}.buildKundliPdf(pdfRequest, kundli.chart, data);
}

inline constexpr KundliReportPreset Presets[]
    = { KundliReportPreset::summary, KundliReportPreset::standard, KundliReportPreset::full };

inline const char* presetName(KundliReportPreset preset)
{
    switch (preset) {
    case KundliReportPreset::summary:
        return "summary";
    case KundliReportPreset::standard:
        return "standard";
    case KundliReportPreset::full:
        return "full";
    }
    return "?";
}

} // namespace velari::testing::printed
