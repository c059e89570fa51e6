#pragma once

// The parts of the dasha browser above its rows: the card of the chain
// running now and the breadcrumb of the path.

#include "engine/dasha/dasha_period.h"

#include <QWidget>

#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velari::screens {

// "Running now" with "Go deeper", the chain as chips (maha first, the last
// one emphasised), the deepest period's "until" line and the system's lines.
// A click anywhere on it asks to go deeper.
class RunningDashaCard : public QWidget {
    Q_OBJECT
public:
    explicit RunningDashaCard(QWidget* parent = nullptr);

    void setChain(const std::vector<engine::DashaPeriod>& running,
        const std::vector<std::string>& systemLines, bool use24HourTime = false,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en);

    [[nodiscard]] QStringList chipTexts() const;
    [[nodiscard]] QString untilText() const;
    [[nodiscard]] QStringList systemLines() const;

signals:
    void goDeeperRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_chips;
    QHBoxLayout* m_chipRow;
    QLabel* m_until;
    QVBoxLayout* m_lines;
    std::vector<QLabel*> m_chipLabels;
    std::vector<QLabel*> m_lineLabels;
};

// "Maha" and one crumb per path entry ("<lord> · <level>"), the last one
// emphasised; a crumb asks to keep the path to its depth.
class DashaBreadcrumb : public QWidget {
    Q_OBJECT
public:
    explicit DashaBreadcrumb(QWidget* parent = nullptr);

    void setPath(const std::vector<engine::DashaPeriod>& path,
        engine::InterpretationLocale locale = engine::InterpretationLocale::en);
    [[nodiscard]] const std::vector<QPushButton*>& crumbs() const { return m_crumbs; }

signals:
    void depthRequested(int depth);

private:
    QScrollArea* m_scroller;
    QWidget* m_row = nullptr;
    std::vector<QPushButton*> m_crumbs;
};

} // namespace velari::screens
