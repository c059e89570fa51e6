/*
 * Builds the drawer's scrolling column and paints its entries. The NavigationMenu constructor
 * creates the rows once, from ShellDestinations and the tool table below, and keeps them in two
 * vectors; a position in a vector is the tab index or the tool's row in the table, and the lookups
 * depend on that. Clicks leave as signals and don't move the highlight, which changes through
 * setSelectedTab. Each entry draws itself from its selected, hovered and focus state, so a change
 * of state just asks for a repaint.
 */
#include "shell/navigation_menu.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "shell/shell_pages.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velari::shell {

namespace {

    // The subtitle's height has to match the offsets paintEvent uses: with 56, the background runs
    // from 2 to 54, the title from 10 to 30 and the subtitle from 30 to 48.
    constexpr int EntryHeight = 48;
    constexpr int EntryWithSubtitleHeight = 56;

    struct ToolEntry {
        ShellTool tool;
        std::uint32_t icon;
        const char* title;
        const char* subtitle;
        // Without a value the unselected icon is slate.
        std::optional<QRgb> color;
    };

    // The constructor adds one entry per row in this order, and toolEntry uses the row number as
    // index into m_tools, so the rows can be reordered freely as long as both keep reading this
    // table.
    const std::array<ToolEntry, 6> ToolEntries { {
        { ShellTool::helpGuides, 0xF1C2, "Help & Guides", "", std::nullopt },
        { ShellTool::calculators, 0xEF10, "Calculators", "14 quick tools", BrandColor::Maroon },
        { ShellTool::prashna, 0xF2D2, "Prashna", "Horary chart", std::nullopt },
        { ShellTool::numerology, 0xF0542, "Numerology", "", 0xFFF57C00 },
        { ShellTool::marriageMuhurta, 0xEF38, "Marriage Muhurta", "", std::nullopt },
        { ShellTool::lalKitab, 0xEEAF, "Lal Kitab", "Remedies from saved kundli", 0xFFC8960C },
    } };

    QLabel* sectionLabel(const QString& text, QWidget* parent)
    {
        auto* label = screens::makeLabel(
            text, bodyTextStyle(QColor::fromRgb(BrandColor::Slate), 12.0, QFont::DemiBold), parent);
        label->setContentsMargins(16, 12, 16, 4);
        return label;
    }

} // namespace

NavigationMenuEntry::NavigationMenuEntry(screens::Icon icon, const QString& title,
    const QString& subtitle, std::optional<QColor> iconColor, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_subtitle(subtitle)
    , m_iconColor(iconColor)
{
    // The title lives in the button's own text, which paintEvent reads back through text().
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // QAbstractButton by itself clicks on Space; this is for the Enter key.
    screens::clickOnEnter(this);
    // The width stretches with the drawer while the height stays at what sizeHint returns.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NavigationMenuEntry::setSelected(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

// The height depends on the subtitle, which is set at construction and not changed afterwards, so
// the layout needs no later updateGeometry.
QSize NavigationMenuEntry::sizeHint() const
{
    return { 240, m_subtitle.isEmpty() ? EntryHeight : EntryWithSubtitleHeight };
}

void NavigationMenuEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves a gap around the background: two neighbouring entries, each 2 short of its
    // edge, show 4 between them.
    const QRectF box = QRectF(rect()).adjusted(8, 2, -8, -2);
    const QColor saffron = QColor::fromRgb(BrandColor::Saffron);
    if (m_selected || m_hovered || hasFocus()) {
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        // Selection wins over hover and focus, so an entry that is both selected and hovered keeps
        // the stronger tint.
        painter.fillPath(path, withOpacity(BrandColor::Saffron, m_selected ? 0.08 : 0.05));
    }
    screens::paintFocusRingIfFocused(painter, *this, box, 10);
    // A selected entry drops its own icon colour for saffron; otherwise the own colour applies,
    // then slate.
    const QColor iconColor
        = m_selected ? saffron : m_iconColor.value_or(QColor::fromRgb(BrandColor::Slate));
    const QRectF iconRect(box.left() + 12, box.center().y() - 12, 24, 24);
    screens::paintIcon(painter, iconRect, m_icon, iconColor);

    // At a width of 240 the background spans 8 to 232, the icon 20 to 44, and the text starts at
    // 60 with 164 left for it.
    const double textLeft = iconRect.right() + 16;
    const QRectF textBox(textLeft, box.top(), box.right() - textLeft - 8, box.height());
    QFont titleFont = fontOf(
        bodyTextStyle(std::nullopt, 14.0, m_selected ? QFont::DemiBold : QFont::Medium), font());
    painter.setFont(titleFont);
    painter.setPen(m_selected ? QColor::fromRgb(screens::AccentText::Saffron)
                              : QColor::fromRgb(BrandColor::Ink));
    if (m_subtitle.isEmpty()) {
        // Drawn without Qt::TextShowMnemonic, so the ampersand in "Help & Guides" appears as a
        // character.
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
        return;
    }
    const QRectF titleBox(textBox.left(), textBox.top() + 8, textBox.width(), 20);
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.setFont(fontOf(bodyTextStyle(std::nullopt, 12.0), font()));
    painter.setPen(QColor::fromRgb(BrandColor::Slate));
    painter.drawText(QRectF(textBox.left(), titleBox.bottom(), textBox.width(), 18),
        Qt::AlignVCenter | Qt::AlignLeft, m_subtitle);
}

void NavigationMenuEntry::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavigationMenuEntry::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

NavigationMenu::NavigationMenu(int selectedTab, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Navigation menu"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the content follow the drawer's width; with the horizontal scroll bar off, anything
    // wider would be cut.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    // The scroll area takes ownership of the content, which is why it is created without a parent.
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);

    auto* brand = new screens::BrandHeader(40, true, false, content);
    brand->setContentsMargins(16, 0, 16, 12);
    column->addWidget(brand);
    column->addWidget(screens::makeDivider(Qt::Horizontal, content));

    column->addWidget(sectionLabel(QStringLiteral("Quick action"), content));
    m_newKundli
        = new NavigationMenuEntry(screens::iconForCode(0xE050), QStringLiteral("New Kundli"),
            QStringLiteral("Create a birth chart"), QColor::fromRgb(BrandColor::Saffron), content);
    connect(m_newKundli, &QAbstractButton::clicked, this, &NavigationMenu::newKundliRequested);
    column->addWidget(m_newKundli);

    column->addWidget(sectionLabel(QStringLiteral("Main"), content));
    for (int i = 0; i < ShellTabCount; ++i) {
        const ShellDestination& d = ShellDestinations[static_cast<std::size_t>(i)];
        auto* entry = new NavigationMenuEntry(
            screens::iconForCode(d.icon), QString::fromUtf8(d.label), QString(), {}, content);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { emit tabRequested(i); });
        // Pushed in index order, so m_tabs[i] is the entry of tab i.
        m_tabs.push_back(entry);
        column->addWidget(entry);
    }

    column->addSpacing(8);
    column->addWidget(screens::makeDivider(Qt::Horizontal, content));
    column->addWidget(sectionLabel(QStringLiteral("Tools"), content));
    for (const ToolEntry& t : ToolEntries) {
        std::optional<QColor> color;
        // The table holds plain QRgb values; an absent one stays absent rather than turning into a
        // black QColor.
        if (t.color) color = QColor::fromRgb(*t.color);
        auto* entry = new NavigationMenuEntry(screens::iconForCode(t.icon),
            QString::fromUtf8(t.title), QString::fromUtf8(t.subtitle), color, content);
        const ShellTool tool = t.tool;
        connect(entry, &QAbstractButton::clicked, this, [this, tool] { emit toolRequested(tool); });
        m_tools.push_back(entry);
        column->addWidget(entry);
    }
    // Takes up the spare height in a tall window, keeping the entries together at the top.
    column->addStretch(1);
    // Has to come after the loop that fills m_tabs; earlier there would be no entries to mark.
    setSelectedTab(selectedTab);
}

// Visits every tab entry, so the old highlight clears as the new one is set. An index that matches
// no tab, such as -1, leaves none highlighted.
void NavigationMenu::setSelectedTab(int index)
{
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setSelected(static_cast<int>(i) == index);
}

NavigationMenuEntry* NavigationMenu::tabEntry(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) return nullptr;
    return m_tabs[static_cast<std::size_t>(index)];
}

// Finds the tool's row in the table and returns the entry at the same position; nullptr if the
// table has no such tool.
NavigationMenuEntry* NavigationMenu::toolEntry(ShellTool tool) const
{
    for (std::size_t i = 0; i < ToolEntries.size(); ++i)
        if (ToolEntries[i].tool == tool) return m_tools[i];
    return nullptr;
}

} // namespace velari::shell

#include "moc_navigation_menu.cpp"
