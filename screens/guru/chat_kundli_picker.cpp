/*
 * A tool button that names the current kundli and opens a menu to pick another. A click builds a
 * fresh menu from the lists given at construction, and a chosen entry is reported through
 * kundliChosen. The picker does not change its own selection then: label, initial and check mark
 * stay as the constructor set them. sizeHint and paintEvent share one row of measurements and must
 * be changed together.
 */
#include "screens/guru/chat_kundli_picker.h"

#include "screens/kit/theme/bidi_text.h"

#include "app/theme/app_colors.h"
#include "engine/text/bilingual_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace velari::screens {

namespace {

    constexpr int Badge = 24;
    constexpr int LabelMax = 120;

    QString localText(const char* en, const char* hi, engine::InterpretationLocale locale)
    {
        return QString::fromStdString(engine::bilingual(en, hi, locale));
    }

    QString menuRowText(const app::KundliProfile& profile, bool selected)
    {
        // The four values go into one arg call, which fills all places in a single pass; with
        // chained calls a name containing "%2" would itself be filled in.
        const QString name = QString::fromStdString(profile.name);
        const QString place = QString::fromStdString(profile.placeLabel);
        return QStringLiteral("%1  %2%3%4")
            .arg(kundliInitial(name), bidiIsolated(name),
                place.isEmpty() ? QString() : QStringLiteral(" — ") + bidiIsolated(place),
                selected ? QStringLiteral("  ✓") : QString());
    }

} // namespace

QString kundliInitial(const QString& name)
{
    return nameInitial(name);
}

ChatKundliPicker::ChatKundliPicker(std::vector<app::KundliProfile> profiles,
    std::optional<app::KundliProfile> selected, std::vector<app::KundliProfile> recent,
    engine::InterpretationLocale locale, QWidget* parent)
    : QToolButton(parent)
    , m_profiles(std::move(profiles))
    , m_selected(std::move(selected))
    , m_recent(std::move(recent))
    , m_locale(locale)
{
    // Reads the members, as the parameters have been moved from by now. Without a selection the
    // label is a prompt and the initial "?".
    m_label = m_selected ? QString::fromStdString(m_selected->name)
                         : localText("Select kundli", "कुंडली चुनें", m_locale);
    m_initial = m_selected ? kundliInitial(QString::fromStdString(m_selected->name))
                           : QStringLiteral("?");
    setToolTip(localText("Switch kundli", "कुंडली बदलें", m_locale));
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        QMenu* menu = buildMenu();
        // The menu is a child of the picker, so without this attribute one more would pile up with
        // each click. popup returns at once, which is why the menu must delete itself.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

QMenu* ChatKundliPicker::buildMenu()
{
    auto* menu = new QMenu(this);
    auto addHeader = [menu](const QString& title) {
        // A disabled action serves as a caption: it shows its title but cannot be chosen.
        QAction* header = menu->addAction(title);
        header->setEnabled(false);
    };
    auto addProfile = [this, menu](const app::KundliProfile& profile) {
        const bool selected = m_selected && m_selected->id == profile.id;
        QAction* entry = menu->addAction(menuRowText(profile, selected));
        entry->setCheckable(false);
        entry->setData(QString::fromStdString(profile.id));
        // The profile is captured by value, so the entry does not depend on the loop's reference.
        connect(entry, &QAction::triggered, this, [this, profile] { emit kundliChosen(profile); });
    };
    if (!m_recent.empty()) {
        addHeader(localText("Recent", "हाल की", m_locale));
        for (const auto& profile : m_recent)
            addProfile(profile);
        menu->addSeparator();
    }
    addHeader(localText("All kundlis", "सभी कुंडलियाँ", m_locale));
    // Profiles already listed under Recent are left out here, matched by id. With recent b and
    // profiles a, b, c, this part lists a and c.
    for (const auto& profile : m_profiles) {
        const bool listed = std::any_of(m_recent.begin(), m_recent.end(),
            [&](const app::KundliProfile& recent) { return recent.id == profile.id; });
        if (!listed) addProfile(profile);
    }
    return menu;
}

QSize ChatKundliPicker::sizeHint() const
{
    const int label = std::min(fontMetrics().horizontalAdvance(m_label), LabelMax);
    // Left margin, badge, gap, label, gap, arrow and right margin: 66 pixels plus the label, so at
    // most 186 for a label cut at 120.
    return { 8 + Badge + 6 + label + 4 + 20 + 4, 36 };
}

void ChatKundliPicker::paintEvent(QPaintEvent*)
{
    // The base class is not called, so the hover tint, badge, name and arrow drawn here are the
    // button's whole look.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const app::AppColors colors = appColorsOf(this);
    if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(app::withOpacity(app::BrandColor::LightSaffron, 0.15));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    const QRectF badge(8, (height() - Badge) / 2.0, Badge, Badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.15));
    painter.drawEllipse(badge);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(QColor::fromRgb(app::BrandColor::Saffron));
    painter.drawText(badge, Qt::AlignCenter, m_initial);
    // Back to the plain font, which is the one the label width is measured in; the bold one is for
    // the badge alone.
    painter.setFont(font());
    painter.setPen(colors.textPrimary);
    const int labelWidth = std::min(fontMetrics().horizontalAdvance(m_label), LabelMax);
    const QRectF labelRect(badge.right() + 6, 0, labelWidth, height());
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(m_label, Qt::ElideRight, LabelMax));
    paintIcon(painter, QRectF(labelRect.right() + 4, (height() - 20) / 2.0, 20, 20),
        Icons::arrowDropDown, colors.textSecondary);
}

} // namespace velari::screens

#include "moc_chat_kundli_picker.cpp"
