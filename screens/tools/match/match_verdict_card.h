#pragma once

#include "engine/matching/match_insights_engine.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;

namespace velari::screens {

class Router;
class SectionCard;
class ValueBar;

// The round score gauge: a 270° cream track open at the bottom and the
// progress arc coloured by the fraction, with the score and "/ 36" inside.
class MatchScoreGauge : public QWidget {
    Q_OBJECT
public:
    MatchScoreGauge(double score, int maxScore, QWidget* parent = nullptr);

    [[nodiscard]] double fraction() const { return m_fraction; }
    [[nodiscard]] QString scoreText() const;
    [[nodiscard]] QColor progressColor() const;
    // The progress arc's sweep in degrees (0 .. 270).
    [[nodiscard]] double sweepDegrees() const { return m_fraction * 270.0; }

    // Paints the gauge into a w × h box at the painter's origin.
    void paintGauge(QPainter& painter, int w, int h) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_score;
    int m_maxScore;
    double m_fraction;
};

// The total of 36 points on the gauge, the verdict label, the count of
// flagged kootas and the engine's verdict sentence. It takes the focus, with
// a ring, so that the keys can rest on the result.
class MatchVerdictCard : public QWidget {
    Q_OBJECT
public:
    explicit MatchVerdictCard(const engine::MatchInsights& insights, QWidget* parent = nullptr);

    [[nodiscard]] MatchScoreGauge* gauge() const { return m_gauge; }
    [[nodiscard]] QLabel* verdictLabel() const { return m_label; }
    [[nodiscard]] QLabel* doshaCountLabel() const { return m_doshaCount; } // nullptr without
    [[nodiscard]] QLabel* verdictText() const { return m_verdict; }

private:
    MatchScoreGauge* m_gauge;
    QLabel* m_label;
    QLabel* m_doshaCount = nullptr;
    QLabel* m_verdict;
};

// One koota: its bar and verdict; a tap shows the partners' details and the
// explanation beneath.
class KootaRow : public QWidget {
    Q_OBJECT
public:
    explicit KootaRow(const engine::KootaScore& koota, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void toggle();
    [[nodiscard]] QColor rowColor() const { return m_color; }
    [[nodiscard]] ValueBar* bar() const { return m_bar; }
    [[nodiscard]] QWidget* detailBox() const { return m_detailBox; } // nullptr without details
    [[nodiscard]] QLabel* explanationLabel() const { return m_explanation; }
    [[nodiscard]] QWidget* warningIcon() const { return m_warning; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    ValueBar* m_bar;
    QLabel* m_arrow;
    QWidget* m_warning = nullptr;
    QWidget* m_expandedPart;
    QWidget* m_detailBox = nullptr;
    QLabel* m_explanation = nullptr;
    bool m_expanded = false;
};

// "Ashtakoota breakdown": one expandable row per koota, in the list's order.
class AshtakootaBreakdown : public QWidget {
    Q_OBJECT
public:
    AshtakootaBreakdown(
        const std::vector<engine::KootaScore>& kootas, Router* router, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<KootaRow*>& rows() const { return m_rows; }
    [[nodiscard]] SectionCard* section() const { return m_section; }

private:
    SectionCard* m_section;
    std::vector<KootaRow*> m_rows;
};

} // namespace velari::screens
