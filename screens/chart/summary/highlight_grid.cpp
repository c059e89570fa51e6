#include "screens/chart/summary/highlight_grid.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    class HighlightTile final : public QWidget {
    public:
        HighlightTile(const InfoTableRow& row, QWidget* parent)
            : QWidget(parent)
            , m_fullValue(row.value)
        {
            auto* layout = new QHBoxLayout(this);
            layout->setContentsMargins(10, 6, 10, 6);
            layout->setSpacing(8);
            layout->addWidget(
                makeIconLabel(row.icon, 16, QColor::fromRgb(app::BrandColor::Umber), this), 0,
                Qt::AlignVCenter);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(0);
            texts->setAlignment(Qt::AlignVCenter);
            texts->addWidget(makeLabel(row.label, secondaryTextStyle(12), this));
            m_value = makeLabel(row.value,
                app::bodyTextStyle(appColorsOf(parent).textPrimary, 13, QFont::Medium), this);
            m_value->setMinimumWidth(0);
            m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            texts->addWidget(m_value);
            layout->addLayout(texts, 1);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            const app::AppColors colors = appColorsOf(this);
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors.border, 1.0));
            painter.setBrush(colors.surfaceAlt);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }
        void resizeEvent(QResizeEvent* event) override
        {
            QWidget::resizeEvent(event);
            const int available = std::max(0, m_value->width());
            m_value->setText(
                m_value->fontMetrics().elidedText(m_fullValue, Qt::ElideRight, available));
            m_value->setToolTip(m_value->text() == m_fullValue ? QString() : m_fullValue);
        }

    private:
        QLabel* m_value = nullptr;
        QString m_fullValue;
    };

} // namespace

HighlightGrid::HighlightGrid(const std::vector<InfoTableRow>& rows, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const InfoTableRow& row : rows)
        m_tiles.push_back(new HighlightTile(row, this));
}

int HighlightGrid::heightForWidth(int width) const
{
    if (m_tiles.empty()) return 0;
    const int columns = highlightGridColumns(width);
    const int runs = (static_cast<int>(m_tiles.size()) + columns - 1) / columns;
    return runs * HighlightTileHeight + (runs - 1) * HighlightGridGap;
}

QSize HighlightGrid::sizeHint() const
{
    const int width = 480;
    return { width, heightForWidth(width) };
}

void HighlightGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int columns = columnCount();
    const double tileWidth
        = (width() - HighlightGridGap * (columns - 1)) / static_cast<double>(columns);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int run = static_cast<int>(i) / columns;
        m_tiles[i]->setGeometry(QRectF(column * (tileWidth + HighlightGridGap),
            run * (HighlightTileHeight + HighlightGridGap), tileWidth, HighlightTileHeight)
                                    .toRect());
    }
}

} // namespace velari::screens
