/*
 * Builds a card widget for one profile, with its texts, an overflow button and a longer set of
 * card actions. The profile is the row's own copy and the labels are filled once in the
 * constructor, so a changed profile needs a new row. Opening, matching, editing and deleting are
 * passed to the caller's callbacks, while copying and exporting work on the row's own copy.
 */
#include "screens/home/kundli_list/kundli_list_row.h"

#include "screens/kit/theme/bidi_text.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/elided_label.h"
#include "screens/kit/theme/apply_theme.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

// The list model answers its InitialRole with this too, so a painted row and this widget show the
// same initial.
QString avatarInitial(const std::string& name)
{
    return nameInitial(app::toQString(name));
}

// The profile and onMenuSelected are moved into members, so the body must read m_profile and not
// the parameter. onOpen and onMatch are not kept as members: the card and its actions get copies.
KundliListRow::KundliListRow(const ScreenServices& services, app::KundliProfile profile,
    bool use24HourTime, std::function<void()> onOpen,
    std::function<void(const QString&)> onMenuSelected, std::function<void()> onMatch,
    QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_profile(std::move(profile))
    , m_use24HourTime(use24HourTime)
    , m_onMenuSelected(std::move(onMenuSelected))
    , m_card(new AppCard(QMargins(10, 12, 6, 12), this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    const app::AppColors colors = appColorsOf(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* accent = new QWidget(m_card);
    accent->setFixedWidth(4);
    // The radius is half the width of 4, which rounds the ends of the bar fully.
    accent->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(QColor(app::BrandColor::Saffron).name()));
    row->addWidget(accent);

    m_avatar = new QLabel(avatarInitial(m_profile.name), m_card);
    // Without this, QLabel would guess from the text whether it is rich text.
    m_avatar->setTextFormat(Qt::PlainText);
    m_avatar->setFixedSize(48, 48);
    m_avatar->setAlignment(Qt::AlignCenter);
    m_avatar->setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 20, QFont::DemiBold), font()));
    // A radius of 24 on a 48 pixel square makes a circle. HexArgb writes the alpha into the colour
    // name; the default format would lose the 0.22 and paint the background solid.
    m_avatar->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 24px;")
            .arg(app::withOpacity(app::BrandColor::LightSaffron, 0.22).name(QColor::HexArgb),
                QColor(app::BrandColor::Saffron).name()));
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // In a grid cell taller than the texts, they stay together in the middle.
    texts->addStretch(1);
    m_name = new ElidedLabel(app::toQString(m_profile.name), m_card);
    applyTextStyle(m_name, app::bodyTextStyle(colors.textPrimary, 15, QFont::DemiBold));
    texts->addWidget(m_name);
    auto* when = new ElidedLabel(
        app::toQString(app::formatDateTime(m_profile.birthDateTime, m_use24HourTime)), m_card);
    applyTextStyle(when, secondaryTextStyle(13));
    texts->addWidget(when);
    auto* place = new ElidedLabel(app::toQString(m_profile.placeLabel), m_card);
    applyTextStyle(place, secondaryTextStyle(13));
    texts->addWidget(place);
    // Trimmed as in the model, so notes of blanks alone add no line and m_notes stays nullptr.
    const QString notes = app::toQString(m_profile.notes).trimmed();
    if (!notes.isEmpty()) {
        m_notes = new ElidedLabel(notes, m_card);
        applyTextStyle(m_notes, secondaryTextStyle(12));
        // Read after the style is applied, so that the slant is added to the font the label has by
        // then.
        QFont italic = m_notes->font();
        italic.setItalic(true);
        m_notes->setFont(italic);
        texts->addWidget(m_notes);
    }
    texts->addStretch(1);
    // The stretch gives the texts the spare width and keeps the button at the far edge.
    row->addLayout(texts, 1);

    m_overflow = new QToolButton(m_card);
    m_overflow->setIcon(toQIcon(Icons::moreVert, colors.textSecondary));
    m_overflow->setIconSize(QSize(22, 22));
    m_overflow->setAutoRaise(true);
    m_overflow->setToolTip(QStringLiteral("More"));
    m_overflow->setCursor(Qt::PointingHandCursor);
    connect(m_overflow, &QToolButton::clicked, this, &KundliListRow::showOverflowMenu);
    row->addWidget(m_overflow, 0, Qt::AlignVCenter);
    m_card->body()->addLayout(row);

    m_card->setOnTap(onOpen);
    // Makes a callback that reports one menu id. It keeps the bare pointer until the item is
    // chosen, so pass string literals only, which live as long as the program. The empty check
    // happens when chosen, so a row without a handler ignores the choice.
    auto select = [this](const char* id) {
        return [this, id] {
            if (m_onMenuSelected) m_onMenuSelected(QString::fromLatin1(id));
        };
    };
    std::vector<ActionMenuItem> items;
    items.push_back({ QStringLiteral("Open chart"), Icons::openInNew, onOpen });
    // An empty std::function tests false, and the entry is then left out instead of doing nothing
    // when chosen.
    if (onMatch) items.push_back({ QStringLiteral("Match"), Icons::favorite, onMatch });
    // The items capture this and read the profile when chosen, so they must not be run after the
    // row is gone.
    items.push_back({ QStringLiteral("Copy birth details"), Icons::copy,
        [this] { copyToClipboard(this, birthDetailsText(m_profile, m_use24HourTime)); } });
    items.push_back({ QStringLiteral("Export JSON"), Icons::fileDownload,
        [this] { exportProfileFlow(this, m_services, m_profile); } });
    items.push_back(ActionMenuItem::separator());
    items.push_back({ QStringLiteral("Edit"), Icons::edit, select("edit") });
    items.push_back(
        { QStringLiteral("Delete"), Icons::deleteOutline, select("delete"), true, true });
    m_card->setActions(std::move(items));
}

// Builds a new menu at each click, anchored to the button. The ids have to be the same as in the
// card's actions, since both menus report through m_onMenuSelected and the id is all that the
// receiver is given.
void KundliListRow::showOverflowMenu()
{
    auto select = [this](const char* id) {
        return [this, id] {
            if (m_onMenuSelected) m_onMenuSelected(QString::fromLatin1(id));
        };
    };
    showActionMenuFor(m_overflow,
        { { QStringLiteral("Edit"), Icons::edit, select("edit") },
            { QStringLiteral("Delete"), Icons::deleteOutline, select("delete") } });
}

} // namespace velari::screens

#include "moc_kundli_list_row.cpp"
