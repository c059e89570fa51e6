#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/interpretation/remedies.h"
#include "engine/kp/kp_calculator.h"
#include "engine/timing/varshaphal.h"
#include "reports/assets/report_assets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velari::app {
struct CastKundli;
}

// Everything a kundli report shows beyond the natal chart, gathered once per
// export for the chosen depth. A field that is none leaves its section out.
namespace velari::reports {

struct ReportLifeArea {
    QString title;
    QString text;
    int rating = 0; // a whole number; the layout clamps it to 0..5
    QStringList indicators;
    friend bool operator==(const ReportLifeArea&, const ReportLifeArea&) = default;
};

using LabelValue = std::pair<QString, QString>;

struct KundliReportData {
    // The language the readings were written in; the report's own readings
    // of the chart follow it.
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    std::vector<engine::KpPlanetLords> kp; // the seven classical planets, KP order
    std::optional<QString> kpLagnaSign; // with its degree: "Leo 20°04′ (Simha)"
    std::optional<engine::VarshaphalYear> varshaphal;
    std::optional<std::vector<engine::PlanetRemedy>> planetRemedies;
    std::optional<std::vector<engine::DoshaRemedy>> doshaRemedies; // present doshas only
    QStringList numerology;
    std::optional<QStringList> lalKitab;
    std::optional<QStringList> otherDashaSummary;
    // Each table: the title, then "<lord>\t<start dd/MM/yyyy>\t<end dd/MM/yyyy>" rows.
    std::optional<std::vector<QStringList>> otherDashaTables;
    std::optional<QStringList> yearlyForecast;
    std::optional<QByteArray> d1ChartPng;
    std::optional<QByteArray> d9ChartPng;
    QStringList highlights;
    std::optional<QString> d9LagnaSign;
    std::optional<QStringList> transits;
    std::optional<QStringList> gemstones;
    std::optional<QStringList> rudraksha;
    std::optional<QStringList> jaimini;
    std::optional<QStringList> arudhaPadas;
    std::optional<QStringList> vimshopaka;
    std::optional<QStringList> bavByGraha;
    std::optional<QStringList> shadbalaDetail;
    std::optional<QStringList> divisionalLagnas;
    std::optional<QStringList> varshaphalDetail;
    std::optional<QStringList> gocharPhal;
    std::optional<QStringList> vargaHighlights;
    std::optional<QString> notes;
    std::optional<QStringList> birthPanchang;
    std::optional<QString> summaryText;
    std::optional<QString> currentPeriod;
    QStringList planetEffects;
    std::vector<ReportLifeArea> lifeAreas;
    QString chartCaption;
    std::vector<LabelValue> birthDetails;
    ReportAssets assets;
};

// A copy in which each given picture replaces its field; none keeps the field.
[[nodiscard]] KundliReportData withChartImages(KundliReportData data,
    const std::optional<QByteArray>& d1Png, const std::optional<QByteArray>& d9Png);

// The six (label, value) rows of the birth details. The time shows the
// offset the birth instant was read at, and the chart system the preferences
// the kundli was cast with.
[[nodiscard]] std::vector<LabelValue> birthDetailRows(const app::CastKundli& kundli);

} // namespace velari::reports
