#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace velari::screens {

class AppCard;

// A plain-text label of at most maxLines wrapped lines, the last cut with an
// ellipsis when the text is longer; the full text stays in fullText().
class ClampedLabel : public QLabel {
    Q_OBJECT
public:
    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    [[nodiscard]] const QString& fullText() const { return m_fullText; }
    void setFullText(const QString& text);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QString clampedFor(int width) const;

    QString m_fullText;
    int m_maxLines;
};

// How one line of a card reads.
struct CardLineLook {
    double fontSize = 13.0;
    std::optional<QColor> color; // none: the secondary text colour
    int weight = QFont::Normal;
    int maxLines = 0; // 0: as many as it takes
    int gapAbove = 0;
};

// The frame every home card shares: an AppCard with insets 16, the card's
// icon on a tinted tile, the title, the card's lines and a trailing arrow.
// The lines stand beside the icon, or under the whole header row.
class HomeCard : public QWidget {
    Q_OBJECT
public:
    enum class Lines { besideIcon, underHeader };

    HomeCard(Icon icon, const QColor& color, const QString& title, Lines lines = Lines::besideIcon,
        QWidget* parent = nullptr);

    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] QString title() const;
    // The texts shown under the title, in order (a full text where cut).
    [[nodiscard]] QStringList lineTexts() const;

protected:
    // A small line under the title itself (the panchang card's city).
    void setSubtitle(const QString& subtitle);
    void clearLines();
    QLabel* addLine(const QString& text, const CardLineLook& look = {});
    void addLineWidget(QWidget* widget, int gapAbove);

private:
    AppCard* m_card;
    QLabel* m_title;
    QLabel* m_subtitle;
    QVBoxLayout* m_lines;
};

} // namespace velari::screens
