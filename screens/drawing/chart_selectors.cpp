/*
 * Builds two rows of mutually exclusive buttons, chips when compact and joined segments otherwise,
 * and turns a click into a callback. The style toggle remembers the clicked style itself, while
 * the size picker keeps no size: it reads the settings through a getter, hands a changed copy to a
 * setter and then checks whatever the getter reports. Both fill m_buttons in creation order, and
 * their button() lookups depend on that order. The handlers hang on clicked, which setChecked does
 * not emit, so checking a button from code never runs a callback.
 */
#include "screens/drawing/chart_selectors.h"

#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velari::screens {

namespace {

    // Runs parallel to SizeShortLabels: the picker uses one index for the size, its short label
    // and its button, so a change in one array needs the same change in the other and in the loops
    // that stop at 4.
    constexpr app::ChartFontSize Sizes[] = { app::ChartFontSize::small, app::ChartFontSize::medium,
        app::ChartFontSize::large, app::ChartFontSize::extraLarge };
    constexpr const char* SizeShortLabels[] = { "S", "M", "L", "XL" };

    // One segment of the selectors' segmented form: saffron with white text when
    // selected, cream with slate text otherwise.
    QPushButton* segment(
        const QString& text, const QString& tooltip, bool first, bool last, QWidget* parent)
    {
        auto* button = new QPushButton(text, parent);
        button->setCheckable(true);
        button->setToolTip(tooltip);
        button->setCursor(Qt::PointingHandCursor);
        // Only the outer corners are rounded, so neighbouring segments read as one pill: the first
        // gets 18px left and 0px right, the last the reverse, and a middle one 0px on both sides.
        const QString left = first ? QStringLiteral("18px") : QStringLiteral("0px");
        const QString right = last ? QStringLiteral("18px") : QStringLiteral("0px");
        // Bold labels: white on the saffron of the chosen segment is 3.8:1,
        // enough only for large text (14 px bold). The button's own sheet
        // hides the theme's focus rule, so it carries the ring itself (ink
        // on the saffron fill); the padding shrinks as the border grows.
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #FFF3E6; color: #5C5C6F; border: 1px solid #E8D5C4;"
            " padding: 6px 14px; min-height: 24px; font-weight: 700;"
            " border-top-left-radius: %1; border-bottom-left-radius: %1;"
            " border-top-right-radius: %2; border-bottom-right-radius: %2; }"
            " QPushButton:checked { background: #E65100; color: white;"
            " border-color: #E65100; }"
            " QPushButton:focus { border: 2px solid %3; padding: 5px 13px; }"
            " QPushButton:checked:focus { border-color: #1A1A2E; }")
                                  .arg(left, right, focusRingColor().name()));
        return button;
    }

    // Installs the layout on the given widget itself and returns that same widget. The
    // constructors call it first because they add their buttons through layout(), which would be
    // null before this.
    QWidget* row(QWidget* parent, bool compact)
    {
        if (compact) {
            auto* flow = new FlowLayout(parent, 8, 8);
            flow->setContentsMargins(0, 0, 0, 0);
        } else {
            auto* line = new QHBoxLayout(parent);
            line->setContentsMargins(0, 0, 0, 0);
            // Segments must touch to look like one control; the compact chips keep 8 px gaps
            // instead.
            line->setSpacing(0);
        }
        return parent;
    }

} // namespace

QString chartFontSizeLabel(app::ChartFontSize size)
{
    switch (size) {
    case app::ChartFontSize::small:
        return QStringLiteral("Small");
    case app::ChartFontSize::medium:
        return QStringLiteral("Medium");
    case app::ChartFontSize::large:
        return QStringLiteral("Large");
    case app::ChartFontSize::extraLarge:
        return QStringLiteral("Extra large");
    }
    // Reached only for a value outside the enumerators above, such as one cast from a bad integer.
    return QStringLiteral("Large");
}

std::optional<app::AppSettings> settingsForLabelSize(
    const app::AppSettings& current, app::ChartFontSize chosen)
{
    if (current.chartFontSize == chosen) return std::nullopt;
    app::AppSettings::Changes changes;
    changes.chartFontSize = chosen;
    return current.copyWith(changes);
}

ChartStyleToggle::ChartStyleToggle(app::ChartStyle style,
    std::function<void(app::ChartStyle)> onChanged, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_onChanged(std::move(onChanged))
{
    row(this, compact);
    auto* group = new QButtonGroup(this);
    // An exclusive group unchecks the old button when another is checked, and a click cannot
    // uncheck the chosen one. That click still emits clicked, so choosing the same style again
    // calls onChanged again.
    group->setExclusive(true);
    // This order is the index order of m_buttons that button() assumes: 0 for North, 1 for South.
    const app::ChartStyle styles[] = { app::ChartStyle::northIndian, app::ChartStyle::southIndian };
    for (std::size_t i = 0; i < 2; ++i) {
        const QString label = i == 0 ? QStringLiteral("North") : QStringLiteral("South");
        QAbstractButton* button = nullptr;
        if (compact) {
            button = new Chip(label, ChipKind::choice, this);
            button->setCheckable(true);
        } else {
            auto* push = segment(label, QString(), i == 0, i == 1, this);
            // A triangle for the North Indian chart's houses, a grid for the South.
            push->setIcon(toQIcon(
                Icon { i == 0 ? char16_t(0xE86B) : char16_t(0xE3EC) }, QColor(0x5C, 0x5C, 0x6F)));
            button = push;
        }
        button->setChecked(styles[i] == style);
        group->addButton(button);
        layout()->addWidget(button);
        m_buttons.push_back(button);
        // Copied for the lambda, because the styles array and the loop index are gone by the time
        // a click arrives.
        const app::ChartStyle value = styles[i];
        connect(button, &QAbstractButton::clicked, this, [this, value] { choose(value); });
    }
}

QAbstractButton* ChartStyleToggle::button(app::ChartStyle style) const
{
    return m_buttons[style == app::ChartStyle::northIndian ? 0 : 1];
}

void ChartStyleToggle::choose(app::ChartStyle style)
{
    // Set before the callback, so a callback that asks style() reads the new style.
    m_style = style;
    if (m_onChanged) m_onChanged(style);
}

// An empty getter is replaced by one that returns the default settings, so m_current can be called
// without a test; calling an empty std::function would throw. The setter may stay empty, and
// choose() tests for that.
ChartLabelSizePicker::ChartLabelSizePicker(bool compact, std::function<app::AppSettings()> current,
    std::function<void(const app::AppSettings&)> setDisplaySettings, QWidget* parent)
    : QWidget(parent)
    , m_current(current ? std::move(current) : [] { return app::DefaultAppSettings; })
    , m_setDisplaySettings(std::move(setDisplaySettings))
{
    row(this, compact);
    // The icon goes into the layout but not into m_buttons, so button indexes are the same in both
    // forms.
    if (compact) {
        QLabel* icon
            = makeIconLabel(Icon { 0xE245 }, 18, QColor(0x5C, 0x5C, 0x6F), this); // format_size
        icon->setToolTip(QStringLiteral("Chart label size"));
        layout()->addWidget(icon);
    }
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const app::ChartFontSize shown = m_current().chartFontSize;
    for (std::size_t i = 0; i < 4; ++i) {
        const QString label = QString::fromLatin1(SizeShortLabels[i]);
        QAbstractButton* button = nullptr;
        if (compact) {
            button = new Chip(label, ChipKind::choice, this);
            button->setCheckable(true);
        } else {
            button = segment(label, QString(), i == 0, i == 3, this);
        }
        // Set here for both forms, since the visible label is just a letter or two; segment() was
        // given an empty tooltip.
        button->setToolTip(chartFontSizeLabel(Sizes[i]));
        button->setChecked(Sizes[i] == shown);
        group->addButton(button);
        layout()->addWidget(button);
        m_buttons.push_back(button);
        const app::ChartFontSize size = Sizes[i];
        connect(button, &QAbstractButton::clicked, this, [this, size] { choose(size); });
    }
}

// Finds the button through the size's position in Sizes; a size that is not listed gives null,
// which showCurrent() tests for.
QAbstractButton* ChartLabelSizePicker::button(app::ChartFontSize size) const
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (Sizes[i] == size) return m_buttons[i];
    }
    return nullptr;
}

// The clicked button is already checked when this runs. With L stored and S clicked, the setter
// receives a copy holding small; if the getter still reports large afterwards, showCurrent()
// checks L and the group unchecks S.
void ChartLabelSizePicker::choose(app::ChartFontSize size)
{
    const std::optional<app::AppSettings> changed = settingsForLabelSize(m_current(), size);
    if (!changed || !m_setDisplaySettings) return;
    // The owner may rebuild its page, this picker with it, while it stores.
    const QPointer<ChartLabelSizePicker> self(this);
    m_setDisplaySettings(*changed);
    // A size that could not be stored does not stay chosen.
    if (self) showCurrent();
}

void ChartLabelSizePicker::showCurrent()
{
    // Emits toggled but not clicked, so this does not lead back into choose().
    if (QAbstractButton* stored = button(m_current().chartFontSize)) stored->setChecked(true);
}

} // namespace velari::screens

#include "moc_chart_selectors.cpp"
