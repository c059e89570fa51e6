#pragma once

#include "app/theme/app_colors.h"

#include <QFont>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QTextLayout;

namespace velari::screens {

// One-line texts drawn as QPainter::drawText draws them, each shaped once:
// a line is laid out the first time it is drawn at its width, in its font and
// direction, and kept, and drawn again from what was kept. A changed text,
// width, font or direction is another line. The lines drawn since the last
// turn over are kept with those of the turn before, so the rows in sight
// stay while a long scroll lets the others go.
class CardTextLines {
public:
    CardTextLines();
    ~CardTextLines();
    CardTextLines(const CardTextLines&) = delete;
    CardTextLines& operator=(const CardTextLines&) = delete;

    // Lines kept per turn: the texts of some thirty cards.
    static constexpr std::size_t LinesPerTurn = 128;

    // text in font and color from the leading edge of rect, as one run
    // isolated from its neighbours' reading direction, elided to rect's
    // width, centred on rect's height.
    void draw(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
        const QColor& color, Qt::LayoutDirection direction);
    // Lines kept, of this turn and the one before.
    [[nodiscard]] std::size_t size() const { return m_lines.size() + m_olderLines.size(); }

private:
    struct Key {
        QString text;
        int width;
        QFont font; // as asked for: the text is measured in it
        QFont drawn; // the painter's: font completed from the device's
        Qt::LayoutDirection direction;
        int dpi; // of the device painted on, which the painter's font follows
        qreal pixelRatio;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // A line as drawn: its text, elided to the width when wider, isolated,
    // its advance and its layout. A line of tabs or breaks keeps no layout:
    // it is drawn as a whole each time.
    struct Line {
        QString shown;
        int advance = 0;
        qreal ascent = 0;
        std::unique_ptr<QTextLayout> layout;
    };
    using Lines = std::unordered_map<Key, Line, KeyHash>;

    [[nodiscard]] static Line laidOut(
        const QString& shown, const QFont& font, Qt::LayoutDirection direction);
    [[nodiscard]] const Line& line(QPainter& painter, const Key& key);

    Lines m_lines;
    Lines m_olderLines;
};

// Paints one saved kundli as a card: accent bar, avatar with the initial,
// name, birth date and time, place and notes, and the overflow mark. Text is
// drawn as plain text, each line a run isolated from its neighbours' reading
// direction and laid out from the row's leading edge, through CardTextLines:
// the rows in sight repaint without laying out their texts again.
class KundliListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit KundliListDelegate(QWidget* view);
    ~KundliListDelegate() override;

    static constexpr int Gap = 8; // between cards, across and down
    static constexpr int OverflowSize = 32;

    // The width of each card's cell and the number of columns, set by the
    // view from its width.
    void setCellWidth(int width, int columns);
    [[nodiscard]] int cellWidth() const { return m_cellWidth; }
    [[nodiscard]] int columns() const { return m_columns; }
    // The height of a card with or without its notes line, measured once
    // from the fonts: the layout asks it of every row.
    [[nodiscard]] int rowHeight(bool withNotes) const;
    // Where the overflow mark sits in a cell.
    [[nodiscard]] QRect overflowRect(const QRect& cell) const;
    [[nodiscard]] QRect cardRect(const QRect& cell) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The lines of the cards' texts, as kept since they were painted.
    [[nodiscard]] const CardTextLines& textLines() const { return m_lines; }

private:
    struct CardKey {
        QSize cell;
        QRect card; // inside the cell
        qreal pixelRatio;
        bool hovered;
        Qt::LayoutDirection direction;
        QRgb surface, border, ink;
        friend bool operator==(const CardKey&, const CardKey&) = default;
    };

    [[nodiscard]] int measuredRowHeight(bool withNotes) const;
    [[nodiscard]] static QRect innerRect(const QRect& card);
    [[nodiscard]] static QRect fromLeading(
        const QRect& inner, int x, int width, Qt::LayoutDirection direction);
    [[nodiscard]] static QRect avatarRect(const QRect& card, Qt::LayoutDirection direction);
    // The card without its texts: shadow, frame, accent bar, avatar disc and
    // overflow mark.
    void paintCard(QPainter& painter, const QRect& cell, bool hovered,
        Qt::LayoutDirection direction, const app::AppColors& colors) const;
    [[nodiscard]] const QPixmap& cardPixmap(const QRect& cell, qreal pixelRatio, bool hovered,
        Qt::LayoutDirection direction, const app::AppColors& colors) const;

    QWidget* m_view;
    mutable std::vector<std::pair<CardKey, QPixmap>> m_cards;
    mutable CardTextLines m_lines;
    QFont m_nameFont;
    QFont m_lineFont;
    QFont m_notesFont;
    QFont m_avatarFont;
    std::array<int, 2> m_rowHeights {}; // without and with notes
    int m_cellWidth = 300;
    int m_columns = 1;
};

// The list of saved kundlis: only the rows in sight are painted. A click or
// Enter or Space on a row opens it; the overflow mark, a right click, a long
// press or the menu key opens its menus. Rows are laid out in as many columns
// as asked, each as tall as its content, with room below the last row for the
// floating button.
class KundliListView : public QListView {
    Q_OBJECT
public:
    explicit KundliListView(QWidget* parent = nullptr);

    [[nodiscard]] KundliListDelegate* cardDelegate() const { return m_delegate; }
    void setColumns(int columns);
    [[nodiscard]] int columns() const { return m_columns; }
    void setSpaceBelowRows(int pixels);
    // Empty room left and right of the rows, inside the scroll bar.
    void setSideMargins(int pixels) { setViewportMargins(pixels, 0, pixels, 0); }

signals:
    void openRequested(int row);
    // anchorGlobal: the overflow mark's frame on the screen.
    void overflowRequested(int row, const QRect& anchorGlobal);
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void updateCellWidth();

    KundliListDelegate* m_delegate;
    int m_columns = 1;
    int m_spaceBelow = 0;
    int m_pressedRow = -1;
};

} // namespace velari::screens
