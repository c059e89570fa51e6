#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "screens/drawing/chart_layout.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

// The read-only sheets that explain one house or one graha of a chart. They
// show the chart's facts; readings are left to the insights of a later layer.
namespace velari::screens {

inline constexpr std::array<const char*, 12> houseSignifications {
    "Self, body, vitality, and overall life direction.",
    "Wealth, speech, family, and values.",
    "Courage, siblings, communication, and short journeys.",
    "Home, mother, property, and inner peace.",
    "Creativity, children, romance, and intelligence.",
    "Enemies, disease, service, and daily work.",
    "Partnership, marriage, and open enemies.",
    "Longevity, transformation, and shared resources.",
    "Dharma, fortune, father, and higher learning.",
    "Career, reputation, authority, and public life.",
    "Gains, friends, hopes, and income streams.",
    "Losses, moksha, foreign lands, and retreat.",
};

// The close button of a sheet's title row: closes the sheet or dialog that
// holds `sheet`.
[[nodiscard]] QToolButton* closeButton(QWidget* sheet, QWidget* parent);

// 16 left and right, `top` above, `bottom` below (a desktop window covers no
// part of the sheet, so there is no safe-area inset to add).
[[nodiscard]] QMargins sheetPadding(int top = 12, int bottom = 20);

// What the house sheet shows.
struct HouseDetailContent {
    QString title; // "House 2 · Aries"
    QString signification; // the house's text
    QStringList occupants; // "Sa · Libra ℞"; empty: "No planets in this house."
};
[[nodiscard]] HouseDetailContent houseDetailContent(
    const ChartLayout& layout, int house, const std::vector<ChartCell>& occupants);

struct DetailChip {
    QString text;
    QColor colour;
    friend bool operator==(const DetailChip&, const DetailChip&) = default;
};

// What the planet sheet shows: the position line ("Leo · H10 · Magha P4"),
// the dignity, retrograde and combust chips, and the plain statement of the
// placement.
struct PlanetDetailContent {
    QString title;
    QString positionLine;
    std::vector<DetailChip> chips;
    QString text;
};

// The inputs of a planet sheet, as a row of the planets table gives them.
struct PlanetDetailRequest {
    engine::VedicChart chart;
    QString title; // "Sun", "Mer", "Rahu" ...
    std::optional<engine::Planet> planet; // none for Rahu and Ketu
    std::optional<engine::CivilDateTime> birthDateTime;
    std::optional<engine::ChartPlanet> chartPlanet;
    bool isRahu = false;
    bool isKetu = false;
};
[[nodiscard]] PlanetDetailContent planetDetailContent(const PlanetDetailRequest& request);

// Ketu's house between the chart's cusps: the first house whose interval
// [cusp i, cusp i+1) holds the longitude, wrapping through 0°; else house 1.
[[nodiscard]] int houseBetweenCusps(const engine::ChartHouses& houses, double longitudeDeg);

class HouseDetailSheet : public QWidget {
    Q_OBJECT
public:
    // `occupants` are the bodies of the tapped cell (houseOccupants).
    HouseDetailSheet(const ChartLayout& layout, int house, std::vector<ChartCell> occupants,
        std::optional<engine::VedicChart> chart = std::nullopt,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt,
        QWidget* parent = nullptr);

    [[nodiscard]] const HouseDetailContent& content() const { return m_content; }

private:
    HouseDetailContent m_content;
};

class PlanetDetailSheet : public QWidget {
    Q_OBJECT
public:
    explicit PlanetDetailSheet(const PlanetDetailRequest& request, QWidget* parent = nullptr);

    [[nodiscard]] const PlanetDetailContent& content() const { return m_content; }

private:
    PlanetDetailContent m_content;
};

// Presents the house sheet over the context's window: a dialog of at most
// 480 x 560 on a wide window (1400 or more), else a bottom sheet that starts
// at half the window's height and drags between 0.35 and 0.85. Returns the
// dialog or sheet at once (none without a context); it deletes itself when
// closed.
QWidget* showHouseDetail(QWidget* context, std::optional<engine::CivilDateTime> birthDateTime,
    const ChartLayout& layout, int house, std::optional<engine::VedicChart> chart,
    std::vector<ChartCell> occupants);
// The same for a chart's full layout, listing the house's bodies.
QWidget* showHouseDetail(QWidget* context, std::optional<engine::CivilDateTime> birthDateTime,
    const ChartLayout& layout, int house, std::optional<engine::VedicChart> chart);

// Presents the planet sheet: as the house sheet, the bottom sheet starting at
// 0.55 of the window's height.
QWidget* showPlanetDetail(QWidget* context, const PlanetDetailRequest& request);
// The strength of a planet's bindus in a sign, and the sign's SAV.
QWidget* showSignStrength(
    QWidget* context, engine::Planet planet, int signIndex, int bindus, int sav);

} // namespace velari::screens
