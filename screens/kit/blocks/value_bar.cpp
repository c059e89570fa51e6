/*
 * Shows a caption and a value above a thin bar whose filled part is the value's share of a
 * maximum. The constructor does the work in one pass: the ratio is computed first, the colour
 * follows from the ratio, and both feed the text and the painted track. Nothing is updated
 * afterwards, so a changed value needs a new widget.
 */
#include "screens/kit/blocks/value_bar.h"

#include "app/theme/app_colors.h"
#include "engine/common/number_format.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    class BarTrack final : public QWidget {
    public:
        BarTrack(double ratio, QColor color, QWidget* parent)
            : QWidget(parent)
            , m_ratio(ratio)
            , m_color(color)
        {
            setFixedHeight(7);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(appColorsOf(this).border);
            painter.drawRoundedRect(rect(), 4, 4);
            if (m_ratio > 0.0) {
                painter.setBrush(m_color);
                // The fill is laid over the full-width track: at a width of 200 and a ratio of
                // 0.25 it covers the left 50 pixels.
                painter.drawRoundedRect(QRectF(0, 0, width() * m_ratio, height()), 4, 4);
            }
        }

    private:
        double m_ratio;
        QColor m_color;
    };

} // namespace

double valueBarRatio(double value, double max)
{
    // Written as a negation so that a NaN maximum also gives 0, as a zero or negative one does.
    if (!(max > 0.0)) return 0.0;
    return std::clamp(value / max, 0.0, 1.0);
}

QColor valueBarColor(double ratio, const std::optional<QColor>& color)
{
    if (color) return *color;
    using namespace app::BrandColor;
    // Tested from the highest bound down, each bound inclusive: 0.5 is saffron, 0.49 orange.
    if (ratio >= 0.75) return QColor::fromRgb(Green);
    if (ratio >= 0.5) return QColor::fromRgb(Saffron);
    if (ratio >= 0.35) return QColor::fromRgb(Orange);
    return QColor::fromRgb(ErrorRed);
}

QString valueBarText(double value, const std::optional<QString>& valueText)
{
    if (valueText) return *valueText;
    return QString::fromStdString(engine::formatFixed(value, 1));
}

// m_color is computed from m_ratio, so m_ratio must stay declared before it in the class.
ValueBar::ValueBar(const QString& label, double value, double max, std::optional<QString> valueText,
    std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_ratio(valueBarRatio(value, max))
    , m_color(valueBarColor(m_ratio, color))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(makeLabel(label, secondaryTextStyle(), this), 1);
    // The text shows the value unclamped: 130 of 100 reads "130.0" over a full bar.
    m_value = makeLabel(valueBarText(value, valueText),
        app::bodyTextStyle(smallTextShade(m_color), 13, QFont::Medium), this);
    row->addWidget(m_value);
    column->addLayout(row);
    column->addWidget(new BarTrack(m_ratio, m_color, this));
}

QString ValueBar::valueText() const
{
    return m_value->text();
}

} // namespace velari::screens

#include "moc_value_bar.cpp"
