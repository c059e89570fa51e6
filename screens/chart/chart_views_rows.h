#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/common/time.h"
#include "engine/timing/sade_sati.h"
#include "screens/drawing/chart_layout.h"

#include <optional>
#include <string>
#include <vector>

// The sizes, layouts and texts of the Charts tab's chart cards, without
// widgets.
namespace velari::screens {

// The width the cards may use: the given width when above 0, else the screen
// width less the page insets, within 280 and 1200 (wide screens), 960 (from
// 900) or 720.
[[nodiscard]] double panelWidth(double givenWidth, double screenWidth);
// 4 columns from 1400 pixels, 2 from 600, else 1.
[[nodiscard]] int panelColumns(double width);
// The side of every chart of the cards: an equal share of the width less the
// 12-pixel gaps, within 170 and 340 (from 1400) or 280.
[[nodiscard]] double panelChartSize(double width);

// Whether the Bhava Chalit map places every body the chart draws; only then
// is the D1 card drawn with it.
[[nodiscard]] bool chalitMapIsComplete(
    const engine::VedicChart& chart, const std::vector<engine::ChalitHouse>& chalitHouses);
// The D1 card draws Bhava Chalit houses when they are asked for and the map
// is complete, else whole-sign houses.
[[nodiscard]] bool drawsChalit(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses);
[[nodiscard]] ChartLayout lagnaChartLayout(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses);

// "Lagna Taurus · Whole Sign" or "... · Bhava Chalit", after what is drawn.
[[nodiscard]] std::string lagnaCardSubtitle(const engine::VedicChart& chart, bool chalitDrawn);
// "Lagna Leo", the navamsha's lagna.
[[nodiscard]] std::string navamshaCardSubtitle(const std::string& navamshaLagnaSign);
// "Chandra Lagna Cancer · Pushya P3", or "Chandra Lagna" without a Moon.
[[nodiscard]] std::string moonCardSubtitle(const engine::VedicChart& chart);
// The nakshatra and pada of a longitude, "Rohini P1".
[[nodiscard]] std::string nakshatraPadaText(double longitudeDeg);

// "<title> planets:" and one "H1 Su Aries" line per cell, houses 1 to 12,
// " (transit)" after a transiting body; joined by line feeds.
[[nodiscard]] std::string chartPlanetsCopyText(const std::string& title, const ChartLayout& layout);

// The moment of a day's transit chart: 12:00 of the day on the kundli's clock.
[[nodiscard]] engine::Instant selectedDateNoonUtc(
    const engine::CivilDate& day, const app::CastKundli& cast);

// "Sade Sati: peak (over Moon sign) (active)"; none when the status is
// inactive and has no phase text.
[[nodiscard]] std::optional<std::string> sadeSatiLine(const engine::SadeSatiStatus& status);

} // namespace velari::screens
