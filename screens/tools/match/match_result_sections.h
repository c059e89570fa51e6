#pragma once

#include "engine/matching/match_insights_engine.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/match/match_texts.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

// The sections of a match result below the verdict card. Each is a stateless
// view over one part of a MatchInsights: it shows the engine's texts as they
// are and adds only labels, layout and colours.
namespace velari::screens {

class Router;
class SectionCard;

// The family of the result sections: a titled card (or nothing at all when
// the view has nothing to show).
class MatchResultSection : public QWidget {
    Q_OBJECT
public:
    // nullptr when the view shows nothing.
    [[nodiscard]] SectionCard* section() const { return m_section; }
    // Every text the view shows, top to bottom.
    [[nodiscard]] QStringList texts() const;

protected:
    explicit MatchResultSection(QWidget* parent);
    void begin(const QString& title, const std::optional<QString>& subtitle, Icon icon, QRgb color,
        const QString& topic, Router* router);
    void addRows(const std::vector<MatchRow>& rows);
    struct MarkedLabels {
        QLabel* mark;
        QLabel* text;
    };
    // A status mark (warning when present, check when clear) and the text.
    MarkedLabels addMarked(
        const MarkedLine& line, double iconSize = 16, QRgb textColor = 0xFF1A1A2E);
    QLabel* addText(const QString& text, QRgb color, int weight = 400, double size = 13);
    void addSummary(const std::string& summary);
    void addWidget(QWidget* widget);

private:
    SectionCard* m_section = nullptr;
};

// One partner at a glance: a box tinted with the accent colour, the name
// with its role ("Bride", "Groom") and a "Manglik" chip, then the key lines.
class PartnerProfileCard : public QWidget {
    Q_OBJECT
public:
    PartnerProfileCard(const QString& name, const QString& role,
        const engine::PartnerProfile& profile, const QColor& accent, QWidget* parent = nullptr);
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QWidget* manglikChip() const { return m_chip; }

private:
    QWidget* m_chip = nullptr;
};

class MoonMatrixSection : public MatchResultSection {
    Q_OBJECT
public:
    MoonMatrixSection(const std::vector<engine::MoonComparisonRow>& rows, Router* router,
        QWidget* parent = nullptr);
};

class SeventhHouseSection : public MatchResultSection {
    Q_OBJECT
public:
    SeventhHouseSection(const engine::SeventhLordComparison& s, Router* router,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
};

class MarriageKarakasSection : public MatchResultSection {
    Q_OBJECT
public:
    MarriageKarakasSection(const engine::KarakaComparison& k, Router* router,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
};

class KeyInsightsSection : public MatchResultSection {
    Q_OBJECT
public:
    KeyInsightsSection(const std::vector<engine::MatchInsight>& insights, Router* router,
        QWidget* parent = nullptr);
};

// The dot colour of an insight: caution deep orange, neutral orange, strength green.
[[nodiscard]] QColor matchInsightColor(engine::MatchInsightType type);

class ManglikAnalysisSection : public MatchResultSection {
    Q_OBJECT
public:
    ManglikAnalysisSection(const QString& nameA, const QString& nameB,
        const std::vector<engine::ManglikCheck>& checksA,
        const std::vector<engine::ManglikCheck>& checksB, const std::string& summary,
        Router* router, engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
};

class KujaCancellationSection : public MatchResultSection {
    Q_OBJECT
public:
    KujaCancellationSection(const KujaPartner& a, const KujaPartner& b, Router* router,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
};

class OtherDoshasSection : public MatchResultSection {
    Q_OBJECT
public:
    OtherDoshasSection(const QString& nameA, const QString& nameB,
        const std::vector<engine::PartnerDoshaFlag>& flagsA,
        const std::vector<engine::PartnerDoshaFlag>& flagsB, Router* router,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
};

class RajjuSection : public MatchResultSection {
    Q_OBJECT
public:
    RajjuSection(bool hasRajjuDosha, const std::string& rajjuText, Router* router,
        QWidget* parent = nullptr);
};

class SaptamshaSection : public MatchResultSection {
    Q_OBJECT
public:
    SaptamshaSection(
        const engine::SaptamshaComparison& s, Router* router, QWidget* parent = nullptr);
};

class NavamshaSection : public MatchResultSection {
    Q_OBJECT
public:
    NavamshaSection(const engine::NavamshaComparison& n, Router* router, QWidget* parent = nullptr);
};

class DashaCompatibilitySection : public MatchResultSection {
    Q_OBJECT
public:
    DashaCompatibilitySection(const engine::RunningDashaComparison& d, const QString& nameA,
        const QString& nameB, Router* router, QWidget* parent = nullptr);
};

class KootaDoshasCard : public MatchResultSection {
    Q_OBJECT
public:
    explicit KootaDoshasCard(const std::vector<std::string>& lines, QWidget* parent = nullptr);
};

class ScoreInterpretationSection : public MatchResultSection {
    Q_OBJECT
public:
    ScoreInterpretationSection(double totalScore, Router* router,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en,
        QWidget* parent = nullptr);
    // The band lines' labels, highest band first.
    [[nodiscard]] const std::vector<QLabel*>& bandLabels() const { return m_bands; }

private:
    std::vector<QLabel*> m_bands;
};

class RecommendationsSection : public MatchResultSection {
    Q_OBJECT
public:
    RecommendationsSection(
        const std::vector<std::string>& advice, Router* router, QWidget* parent = nullptr);
};

} // namespace velari::screens
