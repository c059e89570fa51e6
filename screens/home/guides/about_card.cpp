/*
 * Builds the settings' about card and the Help & Guides card from the credit data, on top of a
 * tile that behaves as a single button. TileButton handles input and painting, while AboutLinkRow
 * and the guides tile only fill it with a layout of labels and icons. Child widgets become
 * mouse-transparent as they are added, so a click lands on the tile, and its clicked signal leads
 * to openExternalLink or to the router. One launcher is copied into both link rows and the menu
 * action.
 */
#include "screens/home/guides/about_card.h"

#include "app/theme/app_colors.h"
#include "app/version.h"
#include "screens/home/guides/credits.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"
#include "screens/kit/theme/focus_ring.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr char16_t LanguageGlyph = 0xE894;
    constexpr char16_t PersonGlyph = 0xE7FD;
    constexpr char16_t OpenInNewGlyph = 0xE89E;

} // namespace

TileButton::TileButton(int radius, QWidget* parent)
    : QAbstractButton(parent)
    , m_radius(radius)
{
    setCursor(Qt::PointingHandCursor);
    // WA_Hover makes Qt repaint the tile when the pointer enters or leaves; without it the tint in
    // paintEvent would appear or vanish only at some later repaint.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    clickOnEnter(this);
}

// The tile has no button text or icon of its own, so its size comes from the layout installed on
// it; until there is one, the base class answers.
QSize TileButton::sizeHint() const
{
    return layout() != nullptr ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void TileButton::paintEvent(QPaintEvent*)
{
    // An idle tile draws nothing and lets the card behind it show through. Keyboard focus alone
    // passes this test but skips the tint below, leaving just the ring.
    if (!underMouse() && !isDown() && !hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Holding Space presses the button with the pointer elsewhere, hence the separate isDown()
    // test; a press doubles the hover opacity from 0.06 to 0.12.
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(app::withOpacity(app::BrandColor::Saffron, isDown() ? 0.12 : 0.06));
        painter.drawRoundedRect(rect(), m_radius, m_radius);
    }
    paintFocusRingIfFocused(painter, *this, QRectF(rect()), m_radius);
}

// Qt sends this event for layouts too, which the cast turns into null and skips. The override also
// catches children added in a subclass's constructor, because the TileButton part is complete by
// then.
void TileButton::childEvent(QChildEvent* event)
{
    // The row is the button: its labels must not take the clicks.
    if (event->added())
        if (auto* widget = qobject_cast<QWidget*>(event->child()))
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}

// Fills the tile with one row and ties its click to the stored address. A url that isOpenableLink
// rejects, such as a plain http one, still gives a normal-looking row whose click does nothing.
AboutLinkRow::AboutLinkRow(
    char16_t icon, const QString& label, const QString& url, UrlLauncher launcher, QWidget* parent)
    : TileButton(8, parent)
    , m_url(url)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(makeIconLabel(Icon { icon }, 18, brand::Saffron, this));
    const QColor linkColor = smallTextShade(brand::Saffron); // 13-pixel text, unlike the icon
    QLabel* text = makeLabel(label, app::bodyTextStyle(linkColor, 13), this);
    QFont underlined = text->font();
    underlined.setUnderline(true);
    text->setFont(underlined);
    // Buttons' labels take the button text colour from the style sheet.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(linkColor.name()));
    // The stretch gives the label all spare width and pushes the open-in-new icon to the right
    // edge.
    row->addWidget(text, 1);
    row->addWidget(
        makeIconLabel(Icon { OpenInNewGlyph }, 16, appColorsOf(this).textSecondary, this));
    // The launcher moves into the connection and lives as long as the row does; an empty one makes
    // openExternalLink fall back to the system's.
    connect(this, &QAbstractButton::clicked, this,
        [this, launcher = std::move(launcher)] { openExternalLink(m_url, launcher); });
}

QString aboutVersionText()
{
    return QStringLiteral("Velari version ") + QString::fromLatin1(app::VelariVersion);
}

AboutCard::AboutCard(UrlLauncher launcher, QWidget* parent)
    : QWidget(parent)
{
    const CreditData& credits = creditData();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new AppCard(QMargins(16, 16, 16, 16), this);
    outer->addWidget(m_card);
    m_card->setActions({ { QStringLiteral("Copy about text"), Icons::copy,
                             [this] { copyToClipboard(this, aboutCopyText(creditData())); } },
        { QStringLiteral("Open portfolio"), Icon { OpenInNewGlyph },
            [launcher] { openExternalLink(creditData().portfolio.url, launcher); } } });

    QVBoxLayout* column = m_card->body();
    // Zero spacing leaves the addSpacing calls as the sole source of the gaps, so each gap can
    // differ.
    column->setSpacing(0);
    column->addWidget(makeAppLogo(72, m_card), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(makeLabel(QStringLiteral("About"),
        app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Maroon), 16, QFont::Medium), m_card));
    column->addSpacing(4);
    m_version = makeLabel(aboutVersionText(), secondaryTextStyle(), m_card);
    m_version->setObjectName(QStringLiteral("aboutVersion"));
    column->addWidget(m_version);
    column->addSpacing(12);
    column->addWidget(
        makeLabel(QStringLiteral("Created and maintained by"), secondaryTextStyle(), m_card));
    column->addSpacing(4);
    column->addWidget(makeLabel(credits.name, app::headingTextStyle(20), m_card));
    column->addSpacing(10);
    QLabel* description = makeLabel(credits.description, secondaryTextStyle(), m_card);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addSpacing(10);
    QLabel* about = makeLabel(credits.about, secondaryTextStyle(), m_card);
    about->setWordWrap(true);
    column->addWidget(about);
    column->addSpacing(12);
    m_portfolio = new AboutLinkRow(
        LanguageGlyph, credits.portfolio.label, credits.portfolio.url, launcher, m_card);
    column->addWidget(m_portfolio);
    column->addSpacing(4);
    m_profile = new AboutLinkRow(
        PersonGlyph, credits.profile.label, credits.profile.url, launcher, m_card);
    column->addWidget(m_profile);
    column->addSpacing(4);
}

// The tile's click handler keeps a reference to router, so the router must outlive the card.
// Without a parent the caller owns the card.
SectionCard* makeHelpGuidesSettingsCard(Router& router, QWidget* parent)
{
    auto* card = new SectionCard({ QStringLiteral("Help & Guides"), creditData().guidesCreditLine,
                                     Icons::helpOutline, brand::Saffron },
        parent);
    auto* tile = new TileButton(12, card);
    tile->setObjectName(QStringLiteral("openHelpGuides"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    row->addWidget(new IconTile(Icon { 0xEA19 }, brand::Saffron, 20, 8, tile)); // menu_book
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(QStringLiteral("Open Help & Guides"),
        app::bodyTextStyle(appColorsOf(tile).textPrimary, 15, QFont::Medium), tile));
    QLabel* subtitle
        = makeLabel(QStringLiteral("How to use Velari, Ask Velari Guru, and Vedic basics"),
            secondaryTextStyle(), tile);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(makeIconLabel(Icons::chevronRight, 22, appColorsOf(tile).textSecondary, tile));
    QObject::connect(tile, &QAbstractButton::clicked, tile,
        [&router] { router.openTool(QString::fromLatin1(tool_id::helpGuides)); });
    card->addChild(tile);
    return card;
}

} // namespace velari::screens

#include "moc_about_card.cpp"
