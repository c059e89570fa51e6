#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class QSpacerItem;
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
    void setMaxLines(int maxLines);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text shown at one width and its height there.
    struct Measure {
        int width = -1;
        int height = 0;
        QString shown;
    };
    [[nodiscard]] const Measure& measureFor(int width) const;
    [[nodiscard]] QString clampedFor(int width) const;
    void forgetMeasures();

    QString m_fullText;
    int m_maxLines;
    // A layout pass asks for the height at a few widths by turns (the
    // column's, the card's minimum, the final one), each shaping the text
    // again: the answers for the last few widths are kept until the text,
    // the font or the limit changes.
    static constexpr std::size_t KeptMeasures = 4;
    mutable std::array<Measure, KeptMeasures> m_measures;
    mutable std::size_t m_nextMeasure = 0;
};

// Shows or hides widget, and leaves one that already is as asked alone: a
// child never hidden shows with its parent, and showing it at once would lay
// it out before the page has its size.
void setShown(QWidget* widget, bool shown);

// The preferred size of a widget whose layout has heightForWidth, as Qt's
// own but for its height: every layout on the page takes such a widget's
// height from heightForWidth and the hint lends it only its width, while Qt
// would measure the widget's texts once more at that width to fill it in.
// None for a widget without such a layout.
[[nodiscard]] std::optional<QSize> widthLendingSizeHint(const QWidget& widget);

// A widget of the kind Base whose preferred size is widthLendingSizeHint.
template <typename Base> class WidthLending : public Base {
public:
    using Base::Base;
    [[nodiscard]] QSize sizeHint() const override
    {
        return widthLendingSizeHint(*this).value_or(Base::sizeHint());
    }
};

// How one line of a card reads.
struct CardLineLook {
    double fontSize = 13.0;
    std::optional<QColor> color; // none: the secondary text colour
    int weight = QFont::Normal;
    int maxLines = 0; // 0: as many as it takes
    int gapAbove = 0;
    friend bool operator==(const CardLineLook&, const CardLineLook&) = default;
};

// The frame every home card shares: an AppCard with insets 16, the card's
// icon on a tinted tile, the title, the card's lines and a trailing arrow.
// The lines stand beside the icon, or under the whole header row. A card
// fills its lines between beginLines() and endLines(): the labels of earlier
// fills are used again and the ones left over hidden, so new data changes
// texts, not widgets.
class HomeCard : public QWidget {
    Q_OBJECT
public:
    enum class Lines { besideIcon, underHeader };

    HomeCard(Icon icon, const QColor& color, const QString& title, Lines lines = Lines::besideIcon,
        QWidget* parent = nullptr);

    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QSize sizeHint() const override;
    // The texts shown under the title, in order (a full text where cut).
    [[nodiscard]] QStringList lineTexts() const;

protected:
    // A small line under the title itself (the panchang card's city).
    void setSubtitle(const QString& subtitle);
    // Fills the lines while it lives: begins them, and ends them when it goes.
    class LineFill {
    public:
        explicit LineFill(HomeCard& card)
            : m_card(card)
        {
            m_card.beginLines();
        }
        ~LineFill() { m_card.endLines(); }
        LineFill(const LineFill&) = delete;
        LineFill& operator=(const LineFill&) = delete;

    private:
        HomeCard& m_card;
    };

    void beginLines();
    QLabel* addLine(const QString& text, const CardLineLook& look = {});
    // Places a widget the card keeps (a bar, a row) as the next line.
    void addLineWidget(QWidget* widget, int gapAbove);
    void endLines();

private:
    struct Line {
        QSpacerItem* gap;
        QWidget* widget;
        std::optional<CardLineLook> look; // a label of the card's own; none for a kept widget
    };
    void insertLine(std::size_t at, QWidget* widget, std::optional<CardLineLook> look);
    void setGap(Line& line, int gapAbove);
    void showLine(QWidget* widget);

    AppCard* m_card;
    QLabel* m_title;
    QLabel* m_subtitle;
    // The lines stand in a box of their own: a line that appears in a shown
    // card makes Qt lay out every layout above it there and then, so the
    // lines that a fill brings appear together, as the box shows again.
    QWidget* m_linesBox;
    QVBoxLayout* m_lines;
    std::vector<Line> m_entries; // in the layout as gap, widget, gap, widget...
    std::size_t m_filled = 0; // the lines of the current fill
};

} // namespace velari::screens
