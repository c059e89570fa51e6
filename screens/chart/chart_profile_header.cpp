/*
 * Lays out the identity card of a chart and paints its avatar and chips. ChartProfileHeader builds
 * its child widgets once, in its constructor, from the profile and the chart; the members it keeps
 * serve to read the texts and chips back, and nothing updates them later, so changed data needs a
 * new header. Texts and chip rows are computed by avatarLetter, profileBirthLine and
 * profileHeaderChips, and this code only gives them fonts, colours and places. HeaderChip measures
 * and paints itself with the same fonts and paddings.
 */
#include "screens/chart/chart_profile_header.h"

#include "app/profile/cast_kundli.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/chart/vedic_chart.h"
#include "screens/chart/chart_result_rows.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/elided_label.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // sizeHint and paintEvent both build on these chip measures, so a changed value moves the
    // drawing and the reserved space together.
    constexpr int ChipPadX = 10;
    constexpr int ChipPadY = 8;
    constexpr int ChipIconSize = 16;
    constexpr int ChipIconGap = 6;
    constexpr int AvatarSize = 52;

    // Both chip fonts are derived from the widget's own font at each call, so measuring and
    // painting agree even after that font changes.
    QFont chipLabelFont(const QFont& base)
    {
        return app::fontOf(app::bodyTextStyle(std::nullopt, 10), base);
    }
    QFont chipValueFont(const QFont& base)
    {
        return app::fontOf(app::bodyTextStyle(std::nullopt, 13, QFont::DemiBold), base);
    }

    // Chosen by the exact label text that profileHeaderChips produces, so a label renamed there
    // must be renamed here too. "Dasha", like an unknown label, falls through to the clock.
    Icon chipIcon(const std::string& label)
    {
        if (label == "Lagna") return Icon { 0xE88A }; // home: the first house
        if (label == "Moon") return Icon { 0xE3A8 }; // brightness_2: a crescent
        if (label == "Nakshatra") return Icons::star;
        return Icons::schedule;
    }

    // The round initial on a diagonal saffron-to-maroon wash.
    class Avatar : public QLabel {
    public:
        explicit Avatar(const QString& letter, QWidget* parent)
            : QLabel(letter, parent)
        {
            setFixedSize(AvatarSize, AvatarSize);
            setAlignment(Qt::AlignCenter);
            setFont(app::fontOf(app::headingTextStyle(22), font()));
            QPalette p = palette();
            p.setColor(QPalette::WindowText, QColor(app::BrandColor::Maroon));
            setPalette(p);
        }

    protected:
        // Paints the disc first and then lets QLabel draw the letter on top of it.
        void paintEvent(QPaintEvent* event) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // Half a pixel in on each side keeps the 1-pixel outline wholly inside the widget; on
            // the bare rectangle its outer half would be cut off.
            const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            QLinearGradient wash(circle.topLeft(), circle.bottomRight());
            wash.setColorAt(0, app::withOpacity(app::BrandColor::Saffron, 0.20));
            wash.setColorAt(1, app::withOpacity(app::BrandColor::Maroon, 0.15));
            painter.setBrush(wash);
            painter.setPen(QPen(app::withOpacity(app::BrandColor::Saffron, 0.35), 1.0));
            painter.drawEllipse(circle);
            // QLabel::paintEvent opens a painter of its own on this widget, and a widget can have
            // only one active painter, so this one has to end first.
            painter.end();
            QLabel::paintEvent(event);
        }
    };

    // A wrapping label in the secondary text colour of its parent's theme. Plain text format
    // matters because a QLabel otherwise detects rich text by itself, and a place name containing
    // tags would be rendered as markup.
    QLabel* mutedLabel(const QString& text, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 13), label->font()));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, appColorsOf(parent).textSecondary);
        label->setPalette(p);
        return label;
    }

} // namespace

HeaderChip::HeaderChip(
    Icon icon, const QString& label, const QString& value, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
    , m_value(value)
    , m_color(color)
{
    // The texts are painted by hand and no child label holds them, so screen readers get them from
    // this name.
    setAccessibleName(label + ": " + value);
    // With a fixed policy a layout gives the chip exactly its size hint, which is the size
    // paintEvent counts on for the text to fit.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The wider of the two texts sets the width and the taller of icon and text block the height. A
// text 60 pixels wide gives 20 + 16 + 6 + 60 = 102; line heights of 13 and 17 give 16 + 30 = 46.
QSize HeaderChip::sizeHint() const
{
    const QFontMetrics labelMetrics(chipLabelFont(font()));
    const QFontMetrics valueMetrics(chipValueFont(font()));
    const int textWidth = std::max(
        labelMetrics.horizontalAdvance(m_label), valueMetrics.horizontalAdvance(m_value));
    const int textHeight = labelMetrics.height() + valueMetrics.height();
    return { ChipPadX * 2 + ChipIconSize + ChipIconGap + textWidth,
        ChipPadY * 2 + std::max(ChipIconSize, textHeight) };
}

void HeaderChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The alpha is set on copies, because the icon and the value text below still need m_color at
    // full strength.
    QColor fill = m_color;
    fill.setAlphaF(0.08);
    QColor edge = m_color;
    edge.setAlphaF(0.22);
    painter.setBrush(fill);
    painter.setPen(QPen(edge, 1.0));
    painter.drawRoundedRect(box, 10, 10);

    const QFont labelFont = chipLabelFont(font());
    const QFont valueFont = chipValueFont(font());
    const QFontMetrics labelMetrics(labelFont);
    const QFontMetrics valueMetrics(valueFont);
    const int textHeight = labelMetrics.height() + valueMetrics.height();
    const double iconTop = (height() - ChipIconSize) / 2.0;
    paintIcon(painter, QRectF(ChipPadX, iconTop, ChipIconSize, ChipIconSize), m_icon, m_color);

    const int textLeft = ChipPadX + ChipIconSize + ChipIconGap;
    // Label and value are centred as one block; the value's line starts exactly one label height
    // below textTop.
    const int textTop = (height() - textHeight) / 2;
    painter.setFont(labelFont);
    painter.setPen(appColorsOf(this).textSecondary);
    painter.drawText(QRect(textLeft, textTop, width() - textLeft, labelMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, m_label);
    painter.setFont(valueFont);
    // The fill is translucent, so it is flattened to a solid colour before the text shade is
    // chosen against it.
    painter.setPen(smallTextShade(m_color, flattenedOver(fill))); // the icon keeps the colour
    painter.drawText(
        QRect(textLeft, textTop + labelMetrics.height(), width() - textLeft, valueMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, m_value);
}

// Delegates so that both constructors build the same widgets; only the source of the offset
// differs.
ChartProfileHeader::ChartProfileHeader(
    const app::CastKundli& cast, bool use24HourTime, QWidget* parent)
    : ChartProfileHeader(cast.profile, cast.chart, cast.birthOffsetMinutes, use24HourTime, parent)
{
}

// Reads the profile and chart only while it runs and keeps no reference to either, so both may go
// away once the header is built.
ChartProfileHeader::ChartProfileHeader(const app::KundliProfile& profile,
    const engine::VedicChart& chart, int utcOffsetMinutes, bool use24HourTime, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 16, 16, 16), this);
    outer->addWidget(card);

    auto* identity = new QHBoxLayout;
    identity->setSpacing(12);
    m_avatar = new Avatar(QString::fromStdString(avatarLetter(profile.name)), card);
    identity->addWidget(m_avatar, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // One line however long the name: the rest shows in its tool tip.
    m_name = new ElidedLabel(QString::fromStdString(profile.name), card);
    m_name->setFont(app::fontOf(app::headingTextStyle(20), m_name->font()));
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, QColor(app::BrandColor::Maroon));
    m_name->setPalette(namePalette);
    texts->addWidget(m_name);
    texts->addSpacing(4);
    m_birthLine = mutedLabel(
        QString::fromStdString(profileBirthLine(profile, utcOffsetMinutes, use24HourTime)), card);
    texts->addWidget(m_birthLine);
    m_place = mutedLabel(QString::fromStdString(profile.placeLabel), card);
    // An empty place hides its label, so the card shows no blank line; placeText then returns an
    // empty string.
    m_place->setVisible(!profile.placeLabel.empty());
    texts->addWidget(m_place);
    // The stretch gives the texts all the width the avatar leaves, which decides where the name is
    // elided and the other lines wrap.
    identity->addLayout(texts, 1);
    card->body()->addLayout(identity);
    card->body()->addSpacing(12);

    // The chips get a widget of their own so that the flow layout can wrap them onto further lines
    // when the card is narrow.
    auto* chipArea = new QWidget(card);
    auto* flow = new FlowLayout(chipArea, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const HeaderChipRow& row : profileHeaderChips(chart)) {
        auto* chip = new HeaderChip(chipIcon(row.label), QString::fromStdString(row.label),
            QString::fromStdString(row.value), QColor::fromRgb(row.color), chipArea);
        flow->addWidget(chip);
        // These pointers are for chips() only; chipArea is the parent and deletes the chips.
        m_chips.push_back(chip);
    }
    card->body()->addWidget(chipArea);
}

QString ChartProfileHeader::avatarText() const
{
    return m_avatar->text();
}
QString ChartProfileHeader::nameText() const
{
    // Returns the whole name, even when the label shows it shortened.
    return m_name->fullText();
}
QString ChartProfileHeader::birthLineText() const
{
    return m_birthLine->text();
}
QString ChartProfileHeader::placeText() const
{
    return m_place->text();
}

} // namespace velari::screens

#include "moc_chart_profile_header.cpp"
