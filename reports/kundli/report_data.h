#pragma once

#include "app/places/zone_clock.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/narrative.h"
#include "engine/interpretation/remedies.h"
#include "engine/jaimini/arudha.h"
#include "engine/jaimini/ishta_devta.h"
#include "engine/jaimini/jaimini.h"
#include "engine/kp/kp_calculator.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/panchang.h"
#include "engine/timing/sade_sati.h"
#include "engine/timing/varshaphal.h"
#include "reports/assets/report_assets.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velari::app {
struct CastKundli;
}

// Everything a kundli report shows beyond the natal chart, gathered once per
// export for the chosen depth, as the engine's values: the sections format
// them. A field that is none leaves its section out.
namespace velari::reports {

struct ReportLifeArea {
    engine::BilingualText title;
    engine::BilingualText text;
    int rating = 0; // a whole number; the layout clamps it to 0..5
    std::vector<std::string> indicators; // English chart facts
    friend bool operator==(const ReportLifeArea&, const ReportLifeArea&) = default;
};

using LabelValue = std::pair<QString, QString>;

// One graha in the sky of the export's "now", against the natal Lagna.
struct ReportTransitRow {
    engine::Planet planet = engine::Planet::sun; // the lunar node as its node type
    std::string sign; // "Aries" .. "Pisces"
    int houseFromLagna = 1;
    double longitudeDeg = 0; // sidereal, in the transit chart
    bool ketu = false; // the south node, opposite `planet` (the node type of Rahu's row)
    friend bool operator==(const ReportTransitRow&, const ReportTransitRow&) = default;
};

struct ReportTransits {
    engine::SadeSatiStatus sadeSati;
    std::vector<ReportTransitRow> rows; // Sun .. Saturn, Rahu, Ketu; none in the summary
    friend bool operator==(const ReportTransits&, const ReportTransits&) = default;
};

// The limbs of the birth's civil date, with their changes and the sunrise on
// the birth place's clock (summer time included where the zone kept it).
struct ReportBirthPanchang {
    engine::Panchang limbs; // its instants in UTC
    std::optional<engine::CivilDateTime> tithiEnd; // to the nearest minute
    std::optional<engine::CivilDateTime> nakshatraEnd; // to the nearest minute
    engine::CivilDateTime sunrise;
    friend bool operator==(const ReportBirthPanchang&, const ReportBirthPanchang&) = default;
};

// The maha periods of one further dasha system, from birth.
struct ReportDashaTable {
    engine::DashaSystemType system = engine::DashaSystemType::yogini;
    std::vector<engine::DashaPeriod> mahas; // boundaries on the birth's clock
    friend bool operator==(const ReportDashaTable&, const ReportDashaTable&) = default;
};

struct ReportLalKitab {
    engine::LalKitabAnalysis analysis;
    // The year's reading in the full report; none there when it failed.
    std::optional<engine::LalKitabYearReading> year;
    int yearNumber = 0;
};

struct ReportJaimini {
    engine::JaiminiResult result;
    std::optional<engine::IshtaDevtaResult> ishtaDevta; // the full report's
};

// The full report's strengths, in the calculators' planet order.
struct ReportStrengths {
    engine::PlanetMap<engine::VimshopakaScore> vimshopaka;
    engine::PlanetMap<engine::BinduCounts> bav; // the weekday planets' bindus
    engine::PlanetMap<engine::ShadbalaEntry> shadbala;
};

// Who was born when and where, and the chart system the kundli was cast with.
struct ReportBirthDetails {
    std::string name;
    engine::CivilDateTime birth; // the profile's wall clock
    int utcOffsetMinutes = 0; // the offset the birth instant was read at
    std::string placeLabel;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    app::ChartPreferences preferences;
    friend bool operator==(const ReportBirthDetails&, const ReportBirthDetails&) = default;
};

// The sections whose calculation can fail without ending the export: each
// then shows a one-line note where its content would be.
enum class ReportSection { transits, gocharPhal, birthPanchang, yearlyForecast };

struct KundliReportData {
    // The language the readings were written in; the report's own readings
    // of the chart follow it.
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    // The kundli's clock: the report dates on it the instants it prints
    // (the Mudda periods).
    app::ZoneClock clock;
    std::set<ReportSection> failed;
    std::vector<engine::KpPlanetLords> kp; // the seven classical planets, KP order
    std::optional<double> kpAscendantDeg; // the KP chart's ascendant, sidereal
    std::optional<engine::VarshaphalYear> varshaphal;
    std::optional<std::vector<engine::PlanetRemedy>> planetRemedies;
    std::optional<std::vector<engine::DoshaRemedy>> doshaRemedies; // present doshas only
    std::optional<engine::NumerologyReport> numerology;
    std::optional<ReportLalKitab> lalKitab;
    // Yogini and Char, then in the full report Ashtottari (where it applies)
    // and Kalachakra.
    std::optional<std::vector<ReportDashaTable>> otherDashas;
    std::optional<engine::YearlyForecast> yearlyForecast;
    // The chart pictures as the caller painted them.
    std::optional<QImage> d1ChartPicture;
    std::optional<QImage> d9ChartPicture;
    std::vector<engine::BilingualText> highlights;
    std::optional<std::string> d9LagnaSign; // "Aries" .. "Pisces"
    std::optional<ReportTransits> transits;
    std::vector<engine::GemstoneRecommendation> gemstones;
    std::vector<engine::RudrakshaRecommendation> rudraksha;
    std::optional<ReportJaimini> jaimini;
    std::optional<std::vector<engine::ArudhaPada>> arudhaPadas;
    std::optional<ReportStrengths> strengths;
    // Each varga with the sign of its lagna, in the report's order.
    std::optional<std::vector<std::pair<engine::VargaType, std::string>>> divisionalLagnas;
    std::optional<std::vector<engine::GocharLine>> gocharPhal;
    std::optional<std::vector<engine::VargaSummary>> vargaHighlights;
    std::optional<QString> notes; // the user's own text, trimmed
    std::optional<ReportBirthPanchang> birthPanchang;
    std::optional<engine::BilingualText> summaryText;
    std::optional<engine::BilingualText> currentPeriod;
    std::vector<engine::BilingualText> planetEffects;
    std::vector<ReportLifeArea> lifeAreas;
    QString chartCaption; // the caller's caption of the D1 picture
    std::optional<ReportBirthDetails> birthDetails;
    ReportAssets assets;

    [[nodiscard]] bool hasFailed(ReportSection section) const { return failed.contains(section); }
};

// A copy in which each given picture replaces its field; none keeps the field.
[[nodiscard]] KundliReportData withChartImages(KundliReportData data,
    const std::optional<QImage>& d1Picture, const std::optional<QImage>& d9Picture);

[[nodiscard]] ReportBirthDetails birthDetailsOf(const app::CastKundli& kundli);

// The six (label, value) rows of the birth details. The time shows the
// offset the birth instant was read at, and the chart system the preferences
// the kundli was cast with.
[[nodiscard]] std::vector<LabelValue> birthDetailRows(const ReportBirthDetails& details);
[[nodiscard]] std::vector<LabelValue> birthDetailRows(const app::CastKundli& kundli);

} // namespace velari::reports
