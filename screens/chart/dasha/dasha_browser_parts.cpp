/*
 * Two widgets for moving through dasha periods: a card with the chain running now, and a
 * breadcrumb of the path opened so far. Both take their content whole through a setter, drop the
 * former labels or buttons and build new ones, so nothing is updated in place. Both expect the
 * periods from the outermost to the deepest and mark the last one as current. Neither navigates by
 * itself: a click leaves as a signal, and the receiver is expected to call the setter again with
 * the new state.
 */
#include "screens/chart/dasha/dasha_browser_parts.h"

#include "app/format/formatting.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // Writes a colour for a style sheet with alpha as a byte, cut and not rounded: 0.18 gives 45
    // and 0.5 gives 127. The alpha inside rgb itself is ignored; opacity alone counts.
    QString rgbaByte(QRgb rgb, double opacity)
    {
        const QColor c = QColor::fromRgba(rgb);
        return QString("rgba(%1,%2,%3,%4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(static_cast<int>(opacity * 255));
    }

    // Plain text is forced so that characters such as < in a name are shown as they are and not
    // read as markup. The colour goes into the palette, which leaves the style sheet free for the
    // chips.
    QLabel* textLabel(const QString& text, double size, int weight, QRgb color, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setFont(app::fontOf(app::bodyTextStyle(std::nullopt, size, weight), label->font()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
        label->setPalette(palette);
        return label;
    }

    // A sideways-scrolling strip without a frame for a row of chips or crumbs.
    QScrollArea* sidewaysStrip(QWidget* parent)
    {
        // The strip's height policy is fixed, and both users set the height themselves, with room
        // for the horizontal bar that shows up when the row is too wide.
        auto* area = new QScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus); // Tab goes to the chips inside
        area->setWidgetResizable(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        area->setStyleSheet(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
        return area;
    }

} // namespace

RunningDashaCard::RunningDashaCard(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(
        makeIconLabel(Icon { 0xE8B5 }, 20, QColor::fromRgba(app::BrandColor::Saffron), this));
    head->addWidget(textLabel("Running now", 14, QFont::DemiBold, AccentText::Saffron, this));
    head->addStretch(1);
    head->addWidget(textLabel("Go deeper", 13, QFont::Medium, AccentText::Saffron, this));
    head->addWidget(
        makeIconLabel(Icons::chevronRight, 18, QColor::fromRgba(app::BrandColor::Saffron), this));
    column->addLayout(head);

    auto* strip = sidewaysStrip(this);
    m_chips = new QWidget;
    // The row's layout is in place before setWidget below, because a scroll area does not show a
    // widget whose layout is added afterwards.
    m_chipRow = new QHBoxLayout(m_chips);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(4);
    strip->setWidget(m_chips);
    strip->setFixedHeight(40);
    column->addWidget(strip);

    m_until = textLabel(QString(), 13, QFont::Medium, 0xFF1A1A2E, this);
    column->addWidget(m_until);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(4);
    column->addLayout(m_lines);
}

// An empty chain is allowed and leaves the card without chips and with a blank until line.
void RunningDashaCard::setChain(const std::vector<engine::DashaPeriod>& running,
    const std::vector<std::string>& systemLines, bool use24HourTime,
    engine::InterpretationLocale locale)
{
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // For the stretch at the end widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = m_chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chipLabels.clear();
    for (std::size_t i = 0; i < running.size(); ++i) {
        const engine::DashaPeriod& period = running[i];
        const DashaLevelStyle style = dashaLevelStyle(period.level);
        const bool last = i + 1 == running.size();
        if (i > 0)
            m_chipRow->addWidget(
                makeIconLabel(Icons::chevronRight, 14, QColor(0xFF5C5C6F), m_chips));
        // The text shade depends on the ground it stands on, so the translucent fill is first
        // flattened to a solid colour. The 0.18 here must stay the same as in the style sheet
        // below, or the shade is chosen for another ground than the one drawn.
        QColor lastFill = QColor::fromRgba(style.accent);
        lastFill.setAlphaF(0.18f);
        const QColor chipGround = flattenedOver(last ? lastFill : QColor::fromRgba(style.tint));
        auto* chip = textLabel(QString::fromStdString(engine::dashaLordName(period.lord, locale)),
            13, last ? QFont::Bold : QFont::Medium,
            smallTextShade(QColor::fromRgba(style.accent), chipGround).rgba(), m_chips);
        // In a chain of three, the first two chips get the solid tint and a sand border, the third
        // its accent at 18 % with a border at 50 %. The sheet sets no text colour, which leaves
        // the shade from the palette in force.
        chip->setStyleSheet(
            QString("QLabel { background: %1; border: 1px solid %2; "
                    "border-radius: 13px; padding: 3px 10px; }")
                .arg(last ? rgbaByte(style.accent, 0.18) : rgbaByte(style.tint, 1.0),
                    last ? rgbaByte(style.accent, 0.5) : rgbaByte(app::BrandColor::Sand, 1.0)));
        chip->setToolTip(QString::fromStdString(dashaLevelName(period.level)));
        m_chipRow->addWidget(chip);
        m_chipLabels.push_back(chip);
    }
    m_chipRow->addStretch(1);

    if (!running.empty()) {
        // The deepest period is the one named in the line, so the moment shown is when the last
        // chip runs out, not the outer ones.
        const engine::DashaPeriod& deepest = running.back();
        m_until->setText(QString::fromStdString(engine::dashaLordName(deepest.lord, locale) + " "
            + dashaLevelName(deepest.level) + " · until "
            + dashaMomentText(deepest.end, deepest.level, use24HourTime)));
    } else {
        m_until->clear();
    }

    // A deleted label leaves m_lines by itself, so the layout needs no clearing; only the pointers
    // do.
    for (QLabel* label : m_lineLabels)
        delete label;
    m_lineLabels.clear();
    for (const std::string& line : systemLines) {
        // Empty lines take no label, so systemLines() can return fewer entries than were passed
        // in.
        if (line.empty()) continue;
        auto* label = textLabel(QString::fromStdString(line), 13, QFont::Normal, 0xFF5C5C6F, this);
        label->setWordWrap(true);
        m_lines->addWidget(label);
        m_lineLabels.push_back(label);
    }
}

// Reads the lord chips only; the chevrons between them are not kept in m_chipLabels.
QStringList RunningDashaCard::chipTexts() const
{
    QStringList texts;
    for (const QLabel* chip : m_chipLabels)
        texts << chip->text();
    return texts;
}

QString RunningDashaCard::untilText() const
{
    return m_until->text();
}

QStringList RunningDashaCard::systemLines() const
{
    QStringList texts;
    for (const QLabel* line : m_lineLabels)
        texts << line->text();
    return texts;
}

void RunningDashaCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the edge on whole
    // pixels inside the widget: on a 300-pixel card it runs from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    QColor from = QColor::fromRgba(app::BrandColor::Saffron);
    from.setAlphaF(0.12F);
    QColor to = QColor::fromRgba(app::BrandColor::Gold);
    to.setAlphaF(0.08F);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    QColor edge = QColor::fromRgba(app::BrandColor::Saffron);
    edge.setAlphaF(0.35F);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 18, 18);
}

void RunningDashaCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the card, so dragging off it before letting go cancels the
    // click. Returning without the base call keeps the event from passing on to the parent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit goDeeperRequested();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

DashaBreadcrumb::DashaBreadcrumb(QWidget* parent)
    : QWidget(parent)
    , m_scroller(sidewaysStrip(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scroller);
    m_scroller->setFixedHeight(44);
    // The current crumb is the last: whenever the path or the width changes
    // what fits, the strip shows its end, so that crumb stands whole in view.
    QScrollBar* sideways = m_scroller->horizontalScrollBar();
    // The bar's maximum is what does not fit: a 600-pixel row in a 400-pixel strip gives 200, and
    // that value shows the row's end. With a row that fits, the maximum is 0 and nothing moves.
    connect(sideways, &QScrollBar::rangeChanged, this,
        [sideways](int, int maximum) { sideways->setValue(maximum); });
}

void DashaBreadcrumb::setPath(
    const std::vector<engine::DashaPeriod>& path, engine::InterpretationLocale locale)
{
    // These pointers belong to the former row, which stays alive until setWidget at the end
    // replaces it.
    m_crumbs.clear();
    m_row = new QWidget;
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(4);
    // The depth is the number of path entries a crumb stands for. While focused, the border grows
    // from 1 to 2 pixels and the padding shrinks by 1, so 1 + 12 and 2 + 11 both make 13 and the
    // crumb keeps its size.
    auto addCrumb = [&](const QString& text, int depth, bool last) {
        auto* crumb = new QPushButton(text, m_row);
        crumb->setCursor(Qt::PointingHandCursor);
        crumb->setFont(
            app::fontOf(app::bodyTextStyle(std::nullopt, 13, last ? QFont::Bold : QFont::Medium),
                crumb->font()));
        // Its own sheet hides the theme's focus rule: the crumb carries the ring.
        crumb->setStyleSheet(
            QString("QPushButton { background: %1; color: #1A1A2E; border: 1px "
                    "solid %2; border-radius: 14px; padding: 4px 12px; }"
                    "QPushButton:focus { border: 2px solid %3; padding: 3px 11px; }")
                .arg(last ? rgbaByte(0xFFFF9933, 0.20) : QString("white"),
                    last ? rgbaByte(app::BrandColor::Saffron, 1.0)
                         : rgbaByte(app::BrandColor::Sand, 1.0),
                    focusRingColor().name()));
        connect(crumb, &QPushButton::clicked, this, [this, depth] { emit depthRequested(depth); });
        row->addWidget(crumb);
        m_crumbs.push_back(crumb);
    };
    // The root crumb is there even for an empty path, and is then the current one. For a path of
    // two entries the crumbs carry depths 0, 1 and 2, and the one with 2 is bold.
    addCrumb("Maha", 0, path.empty());
    for (std::size_t i = 0; i < path.size(); ++i) {
        row->addWidget(makeIconLabel(Icons::chevronRight, 16, QColor(0xFF5C5C6F), m_row));
        const engine::DashaPeriod& entry = path[i];
        addCrumb(QString::fromStdString(engine::dashaLordName(entry.lord, locale) + " · "
                     + dashaLevelName(entry.level)),
            static_cast<int>(i) + 1, i + 1 == path.size());
    }
    row->addStretch(1);
    // The row is handed over complete with its layout, and the scroll area owns it from here on.
    m_scroller->setWidget(m_row); // deletes the previous row
}

} // namespace velari::screens

#include "moc_dasha_browser_parts.cpp"
