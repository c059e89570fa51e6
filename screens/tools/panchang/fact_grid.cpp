#include "screens/tools/panchang/fact_grid.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/shaped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPaintEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace velari::screens {
namespace {

    // The tiles' box alone is the style sheet's: its rounded line and fill.
    const char* const FactTileSheet
        = "#factTile { background: #FFF3E6; border: 1px solid #E8D5C4; border-radius: 10px; }";
    constexpr int FactIconSize = 18;
    constexpr QMargins FactPadding { 10, 8, 10, 8 };
    constexpr QRgb FactNameColour = 0xFF5C5C6F;
    constexpr QRgb FactValueColour = 0xFF1A1A2E;
    // A label's alignment, as drawText takes it with its tabs expanded.
    constexpr int FactTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;

    // A plain text as a layout item that measures as a label of the text
    // would (its size hints, its height at a width when it wraps), and keeps
    // the place a layout gives it.
    class FactText final : public QLayoutItem {
    public:
        FactText(const QWidget& owner, bool wrap)
            : m_owner(owner)
            , m_wrap(wrap)
        {
        }

        void setText(const QString& text, const QFont& font)
        {
            if (text == m_text && font == m_font) return;
            m_text = text;
            m_font = font;
            m_shaped.reset();
            m_hint.reset();
            m_minimum.reset();
        }
        [[nodiscard]] const QString& text() const { return m_text; }
        [[nodiscard]] int flags() const { return FactTextFlags | (m_wrap ? Qt::TextWordWrap : 0); }

        void draw(QPainter& painter, QRgb colour) const
        {
            if (m_text.isEmpty()) return;
            // A label paints inside its own frame.
            painter.save();
            painter.setClipRect(m_rect, Qt::IntersectClip);
            painter.setFont(m_font);
            painter.setPen(QPen(QBrush(QColor::fromRgba(colour)), 1));
            if (ShapedText* shaped = shapedText())
                shaped->draw(painter, m_rect, flags());
            else
                painter.drawText(m_rect, flags(), m_text);
            painter.restore();
        }

        [[nodiscard]] QSize sizeHint() const override
        {
            if (!m_hint) m_hint = sizeForWidth(-1).expandedTo(minimumHint());
            return *m_hint;
        }
        [[nodiscard]] QSize minimumSize() const override { return minimumHint(); }
        [[nodiscard]] QSize maximumSize() const override
        {
            return { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
        }
        [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
        [[nodiscard]] bool isEmpty() const override { return false; }
        [[nodiscard]] bool hasHeightForWidth() const override { return m_wrap; }
        [[nodiscard]] int heightForWidth(int width) const override
        {
            return sizeForWidth(width).height();
        }
        void setGeometry(const QRect& rect) override { m_rect = rect; }
        [[nodiscard]] QRect geometry() const override { return m_rect; }

    private:
        [[nodiscard]] ShapedText* shapedText() const
        {
            if (!ShapedText::canShape(m_text, m_font)) return nullptr;
            if (!m_shaped) m_shaped = std::make_unique<ShapedText>(m_text, m_font, &m_owner);
            return m_shaped.get();
        }
        [[nodiscard]] QRect bounds(const QRect& rect, int flags) const
        {
            if (ShapedText* shaped = shapedText()) return shaped->boundingRect(rect, flags);
            return QFontMetrics(m_font).boundingRect(rect, flags, m_text);
        }
        // A label's minimum: its longest word, at the height of one line.
        [[nodiscard]] QSize minimumHint() const
        {
            if (!m_minimum) {
                const int oneLine = sizeForWidth(QWIDGETSIZE_MAX).height();
                const int widest = sizeForWidth(0).width();
                m_minimum = QSize(widest, std::min(oneLine, sizeForWidth(-1).height()));
            }
            return *m_minimum;
        }
        // As a label of no margins measures its text at a width (-1: its
        // own choice, some 80 characters narrowed while the text keeps to a
        // few lines when it wraps).
        [[nodiscard]] QSize sizeForWidth(int width) const
        {
            const int flags = this->flags() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
            const bool chooses = width < 0 && m_wrap;
            const QFontMetrics metrics(m_font);
            if (chooses)
                width = std::min(metrics.averageCharWidth() * 80, QWIDGETSIZE_MAX);
            else if (width < 0)
                width = 2000;
            QRect found = bounds(QRect(0, 0, width, 2000), flags);
            if (chooses && found.height() < 4 * metrics.lineSpacing() && found.width() > width / 2)
                found = bounds(QRect(0, 0, width / 2, 2000), flags);
            if (chooses && found.height() < 2 * metrics.lineSpacing() && found.width() > width / 4)
                found = bounds(QRect(0, 0, width / 4, 2000), flags);
            return found.size();
        }

        const QWidget& m_owner;
        bool m_wrap;
        QString m_text;
        QFont m_font;
        QRect m_rect;
        mutable std::unique_ptr<ShapedText> m_shaped;
        mutable std::optional<QSize> m_hint;
        mutable std::optional<QSize> m_minimum;
    };

} // namespace

// One fact: its icon, and the row of the icon's place and a column of the
// name over the value, as the tile's widget laid them out.
class FactGrid::Tile {
public:
    Tile(const QWidget& owner, Icon icon)
        : icon(
            toQIcon(icon, QColor(app::BrandColor::Umber)).pixmap(QSize(FactIconSize, FactIconSize)))
        , row(new QHBoxLayout)
    {
        row->setContentsMargins(FactPadding);
        // A box layout puts no spacing beside a spacer: the icon's 8 pixels
        // to the texts are the spacer's own.
        row->addSpacerItem(new QSpacerItem(
            FactIconSize + 8, FactIconSize, QSizePolicy::Fixed, QSizePolicy::Fixed));
        column = new QVBoxLayout;
        column->setSpacing(1);
        name = new FactText(owner, false);
        value = new FactText(owner, true);
        column->addItem(name);
        column->addItem(value);
        row->addLayout(column, 1);
    }

    // The height the tile's widget asked of the grid's flow.
    [[nodiscard]] int height() const
    {
        QSize hint = row->sizeHint();
        if (row->hasHeightForWidth()) hint.setHeight(row->heightForWidth(hint.width()));
        return std::max(hint.height(), row->minimumSize().height());
    }
    [[nodiscard]] int minimumHeight() const { return row->minimumSize().height(); }

    void place(const QRect& box)
    {
        rect = box;
        row->setGeometry(QRect(QPoint(0, 0), box.size()));
    }
    // Drops the layouts' measures, as a widget's layout does when its
    // labels change.
    void invalidate()
    {
        column->invalidate();
        row->invalidate();
    }

    QPixmap icon;
    std::unique_ptr<QHBoxLayout> row;
    QVBoxLayout* column = nullptr;
    FactText* name = nullptr;
    FactText* value = nullptr;
    QRect rect;
};

FactGrid::FactGrid(const std::vector<Icon>& icons, QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QString::fromLatin1(FactTileSheet));
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("factTile"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->hide();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const Icon icon : icons)
        m_tiles.push_back(std::make_unique<Tile>(*this, icon));
    setFacts({});
}

FactGrid::~FactGrid() = default;

QFont FactGrid::nameFont() const
{
    return app::fontOf({ std::nullopt, std::nullopt, 11.0, std::nullopt, std::nullopt }, font());
}

QFont FactGrid::valueFont() const
{
    return app::fontOf(
        { std::nullopt, std::nullopt, std::nullopt, QFont::DemiBold, std::nullopt }, font());
}

void FactGrid::setFacts(const std::vector<std::pair<QString, QString>>& facts)
{
    const QFont nameFont = this->nameFont();
    const QFont valueFont = this->valueFont();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const bool known = i < facts.size();
        m_tiles[i]->name->setText(known ? facts[i].first : QString(), nameFont);
        m_tiles[i]->value->setText(known ? facts[i].second : QString(), valueFont);
        m_tiles[i]->invalidate();
    }
    relayout();
}

QString FactGrid::name(int tile) const
{
    return m_tiles.at(static_cast<std::size_t>(tile))->name->text();
}

QString FactGrid::value(int tile) const
{
    return m_tiles.at(static_cast<std::size_t>(tile))->value->text();
}

void FactGrid::layOut() const
{
    if (m_laidWidth == width()) return;
    m_laidWidth = width();
    flow(width(), true);
}

QRect FactGrid::tileRect(int tile) const
{
    layOut();
    return m_tiles.at(static_cast<std::size_t>(tile))->rect;
}

QRect FactGrid::nameRect(int tile) const
{
    layOut();
    const Tile& t = *m_tiles.at(static_cast<std::size_t>(tile));
    return t.name->geometry().translated(t.rect.topLeft());
}

QRect FactGrid::valueRect(int tile) const
{
    layOut();
    const Tile& t = *m_tiles.at(static_cast<std::size_t>(tile));
    return t.value->geometry().translated(t.rect.topLeft());
}

int FactGrid::flow(int width, bool apply) const
{
    // As the kit's flow layout places widgets of a fixed width: along a run
    // while they fit, each as high as it asks.
    int x = 0;
    int y = 0;
    int runHeight = 0;
    for (const auto& tile : m_tiles) {
        const int itemWidth = std::min(TileWidth, std::max(0, width));
        if (x > 0 && x + itemWidth > width) {
            x = 0;
            y += runHeight + Spacing;
            runHeight = 0;
        }
        const int height = tile->height();
        if (apply) tile->place(QRect(x, y, TileWidth, height));
        x += itemWidth + Spacing;
        runHeight = std::max(runHeight, height);
    }
    return m_tiles.empty() ? 0 : y + runHeight;
}

void FactGrid::relayout()
{
    m_laidWidth = -1;
    updateGeometry();
    update();
}

QSize FactGrid::sizeHint() const
{
    const int count = this->count();
    const int width = count == 0 ? 0 : count * TileWidth + (count - 1) * Spacing;
    return { width, heightForWidth(width) };
}

QSize FactGrid::minimumSizeHint() const
{
    int height = 0;
    for (const auto& tile : m_tiles)
        height = std::max(height, tile->minimumHeight());
    return { m_tiles.empty() ? 0 : TileWidth, height };
}

int FactGrid::heightForWidth(int width) const
{
    return flow(width, false);
}

void FactGrid::paintEvent(QPaintEvent* event)
{
    layOut();
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(m_box);
    for (const auto& tile : m_tiles) {
        if (!tile->rect.intersects(event->rect())) continue;
        painter.save();
        painter.translate(tile->rect.topLeft());
        const QRect box(QPoint(0, 0), tile->rect.size());
        painter.setClipRect(box);
        option.rect = box;
        m_box->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_box);
        // The icon at the row's top left, as a label of the icon's size
        // would show it.
        style()->drawItemPixmap(&painter,
            QRect(FactPadding.left(), FactPadding.top(), FactIconSize, FactIconSize),
            Qt::AlignLeft | Qt::AlignVCenter, tile->icon);
        tile->name->draw(painter, FactNameColour);
        tile->value->draw(painter, FactValueColour);
        painter.restore();
    }
}

void FactGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        std::vector<std::pair<QString, QString>> facts;
        for (const auto& tile : m_tiles)
            facts.emplace_back(tile->name->text(), tile->value->text());
        setFacts(facts);
    }
    QWidget::changeEvent(event);
}

void FactGrid::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

} // namespace velari::screens
