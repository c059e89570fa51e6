/*
 * Draws navigation destinations as painted buttons, stacked in a side rail or side by side in a
 * bottom bar. Both containers make one DestinationButton per destination and leave the selection
 * to the shared select(), which updates the index, the checked states and the keyboard focus. A
 * click sets the index first and then emits destinationSelected(); setSelectedIndex() called from
 * code does not emit it. The buttons draw themselves from their checked, hover and focus state, so
 * the containers paint only their background.
 */
#include "screens/kit/controls/navigation.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    // Fixes a button's size and its layout: railExtended sets the label beside the icon, the other
    // two set it below.
    enum class DestinationShape { railExtended, railCompact, bar };

    // One destination, painted: the indicator pill, the icon and the label.
    class DestinationButton final : public QAbstractButton {
    public:
        DestinationButton(
            const NavigationDestination& destination, DestinationShape shape, QWidget* parent)
            : QAbstractButton(parent)
            , m_destination(destination)
            , m_shape(shape)
        {
            // A checkable button flips itself on a click, so a click on the selected destination
            // unchecks it until the container's handler runs select() and checks it again.
            setCheckable(true);
            setCursor(Qt::PointingHandCursor);
            setToolTip(destination.label);
            setAccessibleName(destination.label);
            // Makes Qt repaint on enter and leave; paintEvent() reads underMouse() and would
            // otherwise show a stale hover pill.
            setAttribute(Qt::WA_Hover);
            // Tab reaches the destinations; a click does not pull the focus
            // out of the page the user is typing in.
            setFocusPolicy(Qt::TabFocus);
            clickOnEnter(this);
            switch (shape) {
            case DestinationShape::railExtended:
                setFixedHeight(56);
                break;
            case DestinationShape::railCompact:
                setFixedSize(80, 64);
                break;
            case DestinationShape::bar:
                setFixedHeight(80);
                setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                break;
            }
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const bool selected = isChecked();
            // The icon in the brand saffron, the small label in its text shade.
            const QColor color
                = QColor::fromRgb(selected ? app::BrandColor::Saffron : app::BrandColor::Slate);
            const QColor labelColor
                = QColor::fromRgb(selected ? AccentText::Saffron : app::BrandColor::Slate);
            // A destination without a selectedIcon keeps its plain icon when selected.
            const Icon icon = selected && !m_destination.selectedIcon.isNull()
                ? m_destination.selectedIcon
                : m_destination.icon;
            QFont font = app::fontOf(
                app::bodyTextStyle(std::nullopt, 12, selected ? QFont::DemiBold : QFont::Normal),
                this->font());
            painter.setFont(font);
            const QColor indicator = app::withOpacity(app::BrandColor::LightSaffron, 0.25);
            const QColor hover = app::withOpacity(app::BrandColor::Ink, 0.04);
            painter.setPen(Qt::NoPen);
            if (m_shape == DestinationShape::railExtended) {
                // The 56-pixel button leaves a pill 48 high, so a radius of half the height, 24,
                // rounds its ends fully.
                const QRectF pill = QRectF(rect()).adjusted(12, 4, -12, -4);
                if (selected || underMouse()) {
                    painter.setBrush(selected ? indicator : hover);
                    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
                }
                paintFocusRingIfFocused(painter, *this, pill, pill.height() / 2);
                paintIcon(
                    painter, QRectF(pill.left() + 16, pill.center().y() - 12, 24, 24), icon, color);
                painter.setPen(labelColor);
                // The label starts at 52: 16 of inset, 24 of icon and a gap of 12. Taking 60 off
                // the width leaves 8 free at the right.
                painter.drawText(
                    QRectF(pill.left() + 52, pill.top(), pill.width() - 60, pill.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, m_destination.label);
                return;
            }
            // In the 64-pixel rail the pill stands higher, so the label and
            // its descenders end well inside the ring drawn round them both.
            const bool bar = m_shape == DestinationShape::bar;
            // In the compact rail, 80 wide, the pill starts at 40 - 28 = 12 and spans 6 to 38 in
            // height, so the label box below runs from 42 to 60 of 64. In the bar the pill spans
            // 12 to 44 and the label box 48 to 66 of 80.
            const QRectF pill(width() / 2.0 - (bar ? 32 : 28), bar ? 12 : 6, bar ? 64 : 56, 32);
            if (selected || underMouse()) {
                painter.setBrush(selected ? indicator : hover);
                painter.drawRoundedRect(pill, 16, 16);
            }
            // Around the pill and its label, so the ring reads as the whole destination.
            paintFocusRingIfFocused(
                painter, *this, QRectF(rect()).adjusted(4, bar ? 4 : 1, -4, -1), 12);
            paintIcon(painter, QRectF(pill.center().x() - 12, pill.center().y() - 12, 24, 24), icon,
                color);
            // Text is drawn with the pen, which was switched off for the pill.
            painter.setPen(labelColor);
            painter.drawText(QRectF(0, pill.bottom() + 4, width(), 18),
                Qt::AlignHCenter | Qt::AlignTop, m_destination.label);
        }

    private:
        NavigationDestination m_destination;
        DestinationShape m_shape;
    };

    // Works on the caller's own button list and index. An index out of range changes nothing, so a
    // container without destinations keeps its index at -1.
    void select(std::vector<QAbstractButton*>& buttons, int& selected, int index)
    {
        if (index < 0 || index >= static_cast<int>(buttons.size())) return;
        selected = index;
        // One ring, on the destination shown: where the keys were on another
        // destination (a click or a shortcut chose this one), they follow.
        const bool focused = std::any_of(
            buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->hasFocus(); });
        // Goes through all the buttons, the clicked one included, since that one has already
        // flipped its own state.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(static_cast<int>(i) == index);
        // When no destination had the focus, it stays where it is, for example in a text field of
        // the page.
        if (focused) buttons[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
    }

} // namespace

NavigationRail::NavigationRail(
    std::vector<NavigationDestination> destinations, bool extended, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setFixedWidth(extended ? 200 : 80);
    m_column->setContentsMargins(0, 12, 0, 16);
    m_column->setSpacing(2);
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        auto* button = new DestinationButton(destinations[i],
            extended ? DestinationShape::railExtended : DestinationShape::railCompact, this);
        m_buttons.push_back(button);
        // The empty alignment lets an extended button fill the column's width; a compact one has a
        // fixed width and is centred.
        m_column->addWidget(button, 0, extended ? Qt::Alignment() : Qt::AlignHCenter);
        const int index = static_cast<int>(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            setSelectedIndex(index);
            emit destinationSelected(index);
        });
    }
    // Takes up the free height, so a footer appended after it lands at the bottom edge.
    m_column->addStretch(1);
    setSelectedIndex(0);
}

// The rail owns its header: a replaced one is deleted once control is back in the event loop, and
// null just removes it.
void NavigationRail::setHeader(QWidget* header)
{
    if (m_header != nullptr) m_header->deleteLater();
    m_header = header;
    if (header != nullptr) {
        header->setParent(this);
        header->setContentsMargins(12, 4, 12, 16);
        // Position 0 keeps the header above the destinations, whether or not a footer has been
        // set.
        m_column->insertWidget(0, header);
    }
}

// Replaces the old footer as setHeader() does the header. The new one is appended behind the
// stretch, and the layout makes it a child of the rail.
void NavigationRail::setFooter(QWidget* footer)
{
    if (m_footer != nullptr) m_footer->deleteLater();
    m_footer = footer;
    if (footer != nullptr) m_column->addWidget(footer, 0, Qt::AlignHCenter);
}

void NavigationRail::setSelectedIndex(int index)
{
    select(m_buttons, m_selected, index);
}

// Returns null for an index out of range, so callers must check the result.
QAbstractButton* NavigationRail::destinationButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_buttons.size())
        ? m_buttons[static_cast<std::size_t>(index)]
        : nullptr;
}

void NavigationRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

NavigationBar::NavigationBar(std::vector<NavigationDestination> destinations, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        auto* button = new DestinationButton(destinations[i], DestinationShape::bar, this);
        m_buttons.push_back(button);
        // The bar buttons have an expanding width, so together they fill the row.
        row->addWidget(button);
        const int index = static_cast<int>(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            setSelectedIndex(index);
            emit destinationSelected(index);
        });
    }
    setSelectedIndex(0);
}

void NavigationBar::setSelectedIndex(int index)
{
    select(m_buttons, m_selected, index);
}

QAbstractButton* NavigationBar::destinationButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_buttons.size())
        ? m_buttons[static_cast<std::size_t>(index)]
        : nullptr;
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The border runs along the top edge and is drawn after the white fill, which would cover it.
    painter.setPen(appColorsOf(this).border);
    painter.drawLine(0, 0, width(), 0);
}

} // namespace velari::screens

#include "moc_navigation.cpp"
