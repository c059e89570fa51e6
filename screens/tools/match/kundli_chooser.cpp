/*
 * Lets a user pick one saved kundli for a partner in a match. A card shows the present choice, and
 * a click or key press on its box opens a searchable list in a bottom sheet. The list is rebuilt
 * from the full set of profiles whenever the search text changes, and its rows keep the order of
 * m_shown, so a row number is enough to find the profile. A pick leaves through the onChosen
 * callback; the card itself changes its look when setChoice() is called, not when a row is picked.
 */
#include "screens/tools/match/kundli_chooser.h"

#include "screens/kit/theme/bidi_text.h"

#include "app/format/formatting.h"

#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/tinted_box.h"
#include "screens/tools/match/match_screen_logic.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    constexpr Icon CheckCircleIcon { 0xE86C };
    constexpr int IdRole = Qt::UserRole + 1;
    // Written by refill() and read by ChoiceDelegate::paint(). The delegate is handed a model
    // index and not the chooser, so the mark of the current choice travels as item data.
    constexpr int CurrentRole = Qt::UserRole + 2;

    // A row of the chooser: the current choice gets a tint of 8 % and a border
    // of 45 % of the partner's colour.
    class ChoiceDelegate : public QStyledItemDelegate {
    public:
        ChoiceDelegate(QColor accent, QObject* parent)
            : QStyledItemDelegate(parent)
            , m_accent(std::move(accent))
        {
        }

        void paint(QPainter* painter, const QStyleOptionViewItem& option,
            const QModelIndex& index) const override
        {
            // The tint goes down first, so that the icon and text painted by the base class land
            // on top of it.
            if (index.data(CurrentRole).toBool()) {
                painter->save();
                paintTintedBox(*painter, QRectF(option.rect), m_accent, 0.08, 0.45, 10);
                painter->restore();
            }
            // The option is const, so the changes go into a copy. The focus ring below gets the
            // original, in which the focus flag is still set.
            QStyleOptionViewItem plain = option;
            plain.backgroundBrush = Qt::NoBrush;
            plain.state &= ~QStyle::State_HasFocus; // the theme's ring, not the platform's
            QStyledItemDelegate::paint(painter, plain, index);
            paintItemFocusRing(*painter, option, QRectF(option.rect), 10);
        }

        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QSize size = QStyledItemDelegate::sizeHint(option, index);
            // Adds 12 px of air and keeps at least 52 px: a base height of 36 gives 48 and is
            // raised to 52, a base height of 44 gives 56.
            size.setHeight(std::max(size.height() + 12, 52));
            return size;
        }

    private:
        QColor m_accent;
    };

    // The field-like box of a picker; a click opens the chooser.
    class PickerBox : public QWidget {
    public:
        explicit PickerBox(std::function<void()> onTap)
            : m_onTap(std::move(onTap))
        {
            setCursor(Qt::PointingHandCursor);
            // Lets Qt draw the style sheet's box for this widget; the border that setChoice() sets
            // depends on it.
            setAttribute(Qt::WA_StyledBackground);
            setFocusPolicy(Qt::StrongFocus);
            activateOnKeys(this, [this] { m_onTap(); });
            showFocusRing(this, 12);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            // Acts on release, as a push button does: a press that is dragged off the box before
            // it is let go opens nothing.
            if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
                m_onTap();
        }

    private:
        std::function<void()> m_onTap;
    };

} // namespace

// ---- chooser ----------------------------------------------------------------------

KundliChooser::KundliChooser(const QString& title, const QColor& accent,
    std::vector<app::KundliProfile> profiles, std::optional<std::string> currentId,
    OnChosen onChosen, QWidget* parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_profiles(std::move(profiles))
    , m_currentId(std::move(currentId))
    , m_onChosen(std::move(onChosen))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    m_title = makeLabel(title, app::bodyTextStyle(accent, 17, QFont::DemiBold));
    column->addWidget(m_title);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("kundliSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search name or place"));
    column->addWidget(new DecoratedField(QStringLiteral("Search"), m_search));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("kundliChoices"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(20, 20));
    m_list->setSpacing(2);
    // setItemDelegate() does not take ownership, so the list is given as the delegate's parent to
    // have it deleted along with the list.
    m_list->setItemDelegate(new ChoiceDelegate(accent, m_list));
    column->addWidget(m_list, 1);
    connect(m_search, &QLineEdit::textChanged, this, [this] { refill(); });
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    // Return, Enter or Space on the current row chooses it, as a click does.
    activateOnKeys(m_list, [this] { choose(m_list->currentRow()); });
    // Has to come after m_search and m_list are created, since it reads the one and fills the
    // other.
    refill();
    // Opened to find someone: typing goes to the search at once.
    setFocusProxy(m_search);
    // The constructor runs before the sheet takes this widget in, so the focus is asked for on the
    // next turn of the event loop. With m_search as the context object, the call is dropped if the
    // field is destroyed before then.
    QTimer::singleShot(0, m_search, [search = m_search] { search->setFocus(); });
}

QString kundliChoiceText(const app::KundliProfile& profile)
{
    // Two people of one name are told apart by when and where they were born.
    const QString born = QString::fromStdString(app::formatDisplayDate(profile.birthDateTime));
    // An empty place drops its separating dot too, so the second line then ends with the date.
    // Name and place are isolated separately, to keep the direction of their script from
    // reordering the text around them.
    const QString place = app::toQString(profile.placeLabel);
    return bidiIsolated(app::toQString(profile.name)) + QStringLiteral("\n") + born
        + (place.isEmpty() ? QString() : QStringLiteral(" \u00B7 ") + bidiIsolated(place));
}

// Fills m_shown and the list from one loop, so that row i of the list is m_shown[i]. choose() and
// highlightedRow() rely on this, so sorting or inserting items in the list alone would make a
// click choose the wrong profile.
void KundliChooser::refill()
{
    m_shown = filterKundlis(m_profiles, m_search->text());
    // Deletes the old items, so an item pointer must not be kept across a change of the search
    // text.
    m_list->clear();
    for (const auto& p : m_shown) {
        const bool current = m_currentId && p.id == *m_currentId;
        auto* item
            = new QListWidgetItem(toQIcon(current ? CheckCircleIcon : Icons::person,
                                      current ? m_accent : QColor::fromRgb(app::BrandColor::Slate)),
                kundliChoiceText(p));
        item->setData(IdRole, app::toQString(p.id));
        item->setData(CurrentRole, current);
        m_list->addItem(item);
    }
}

std::vector<std::string> KundliChooser::shownIds() const
{
    std::vector<std::string> ids;
    for (const auto& p : m_shown)
        ids.push_back(p.id);
    return ids;
}

// Gives -1 without a current choice, and also when the search has filtered that choice out. If the
// shown ids are x, y, z and the current one is z, the result is 2; once the search leaves x and y,
// it is -1.
int KundliChooser::highlightedRow() const
{
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        if (m_currentId && m_shown[i].id == *m_currentId) return static_cast<int>(i);
    return -1;
}

void KundliChooser::choose(int row)
{
    // The key handler passes currentRow(), which is -1 when no row is current, for example when
    // the search matches nothing.
    if (row < 0 || row >= static_cast<int>(m_shown.size())) return;
    // Copied by value, so that the callback's argument does not point into m_shown, which refill()
    // replaces.
    const app::KundliProfile chosen = m_shown[static_cast<std::size_t>(row)];
    closeEnclosingSheet(this);
    // Runs after the sheet has been told to close. m_onChosen is a member, so closing must not
    // destroy this object before the callback returns.
    if (m_onChosen) m_onChosen(chosen);
}

// ---- picker -----------------------------------------------------------------------

KundliPickerCard::KundliPickerCard(const QString& label, const QColor& accent, Router& router,
    std::function<std::vector<app::KundliProfile>()> profiles,
    std::function<void(const app::KundliProfile&)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_accent(accent)
    , m_router(router)
    , m_profiles(std::move(profiles))
    , m_onChosen(std::move(onChosen))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new AppCard(QMargins(14, 14, 14, 14));
    outer->addWidget(m_card);
    m_box = new PickerBox([this] { openChooser(); });
    m_box->setObjectName(QStringLiteral("pickerBox"));
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(12, 8, 12, 10);
    box->setSpacing(2);
    box->addWidget(makeLabel(label, app::bodyTextStyle(smallTextShade(accent), 12, QFont::Medium)));
    m_value = makeLabel(QString(), app::bodyTextStyle(std::nullopt, 15, QFont::Medium));
    m_value->setObjectName(QStringLiteral("pickerValue"));
    box->addWidget(m_value);
    m_card->body()->addWidget(m_box);
    // Gives the card its unchosen look. It touches m_box, m_value and m_card, so it has to stay
    // last.
    setChoice(std::nullopt);
}

// Updates the stored choice, border, text and menu together, so they cannot disagree. It does not
// call m_onChosen, so the receiver of that callback can call it without starting a loop.
void KundliPickerCard::setChoice(const std::optional<app::KundliProfile>& profile)
{
    m_choice = profile;
    const QColor border = profile ? m_accent : QColor::fromRgb(app::BrandColor::Sand);
    // The selector names the box, so the labels inside it do not get a border of their own.
    m_box->setStyleSheet(QStringLiteral("#pickerBox { border: 1px solid %1; border-radius: 12px; }")
                             .arg(border.name()));
    m_value->setText(
        profile ? bidiIsolated(app::toQString(profile->name)) : QStringLiteral("Choose a kundli"));
    QPalette palette = m_value->palette();
    palette.setColor(
        QPalette::WindowText, profile ? m_accent : QColor::fromRgb(app::BrandColor::Slate));
    m_value->setPalette(palette);
    std::vector<ActionMenuItem> actions;
    if (profile) {
        // The menu action runs later, when the caller's profile may be gone, so the lambda holds
        // its own copy.
        const app::KundliProfile chosen = *profile;
        actions.push_back({ QStringLiteral("Open kundli"), std::nullopt,
            [this, chosen] { m_router.openChart(chosen); } });
    }
    // Set even when empty, so that "Open kundli" for an earlier choice does not stay behind after
    // the choice is cleared.
    m_card->setActions(std::move(actions));
}

QString KundliPickerCard::valueText() const
{
    return m_value->text();
}

KundliChooser* KundliPickerCard::openChooser()
{
    // m_profiles is a function and is called at each opening, so the chooser starts from the
    // profiles as they are now. The chooser then works on that list until it closes.
    auto* chooser = new KundliChooser(m_label, m_accent, m_profiles(),
        m_choice ? std::optional(m_choice->id) : std::nullopt, m_onChosen);
    BottomSheetOptions options;
    options.initialFraction = 0.6;
    showBottomSheet(this, chooser, options);
    return chooser;
}

} // namespace velari::screens

#include "moc_kundli_chooser.cpp"
