/*
 * Turns guide entries and the author credit into Qt widgets, with the labels built in the
 * constructors and no method here changing them afterwards. Some views keep pointers to the labels
 * or chips they made; Qt's parent tree owns those, so what the accessors hand out lives no longer
 * than the view. Actions leave through callbacks: a card's tap and its first menu entry meet in
 * open(), a link chip calls openExternalLink with the given launcher, and the back button runs the
 * callback of its page.
 */
#include "screens/home/guides/guide_widgets.h"

#include "app/theme/app_colors.h"
#include "screens/home/guides/credits.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // Hands back the label it was given, so it can be wrapped around a makeLabel call inside an
    // addWidget argument. With word wrap on, a label's height depends on its width, which is why
    // cards holding such labels are measured by height for width.
    QLabel* wrapped(QLabel* label)
    {
        label->setWordWrap(true);
        return label;
    }

    // A filled circle with one letter, the author's avatar.
    class InitialAvatar : public QWidget {
    public:
        InitialAvatar(const QString& letter, int size, QWidget* parent)
            : QWidget(parent)
            , m_letter(letter)
        {
            // The fixed square keeps the ellipse a circle, and paintEvent derives the letter's
            // size from this height.
            setFixedSize(size, size);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.15));
            painter.drawEllipse(rect());
            // The letter scales with the circle at 0.42 of its height: 48 gives 20.16 and 40 gives
            // 16.8.
            QFont font = app::fontOf(app::headingTextStyle(height() * 0.42), painter.font());
            painter.setFont(font);
            // The letter sits on a translucent tint, so its shade is chosen against that tint
            // flattened to an opaque colour. The opacity here must stay equal to the one of the
            // brush above, or the shade is matched to a different background.
            painter.setPen(smallTextShade(
                brand::Saffron, flattenedOver(app::withOpacity(app::BrandColor::Saffron, 0.15))));
            painter.drawText(rect(), Qt::AlignCenter, m_letter);
        }

    private:
        QString m_letter;
    };

} // namespace

// Sections are read only during construction, so the vector need not outlive the call. The
// layout's own spacing is 0 and gaps are explicit spacers, which lets headings, paragraphs and
// bullets each have their own distance.
GuideBody::GuideBody(const std::vector<app::GuideSection>& sections, QWidget* parent)
    : QWidget(parent)
{
    const QColor primary = appColorsOf(this).textPrimary;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const app::GuideSection& section = sections[i];
        // This gap adds to the spacer the previous block left behind: after a paragraph the
        // distance is 10 + 12 = 22, after a bullet 6 + 12 = 18. The first section gets none.
        if (i > 0) column->addSpacing(12);
        // An untitled section adds no entry to m_headings, so an index into that list is not a
        // section index: with titles on sections 0 and 2 only, m_headings[1] belongs to section 2.
        if (section.title) {
            QLabel* heading = wrapped(
                makeLabel(*section.title, app::bodyTextStyle(primary, 16, QFont::Medium), this));
            column->addWidget(heading);
            column->addSpacing(8);
            m_headings.push_back(heading);
        }
        for (const QString& paragraph : section.paragraphs) {
            QLabel* text = wrapped(makeLabel(paragraph, app::bodyTextStyle(primary, 14), this));
            column->addWidget(text);
            column->addSpacing(10);
            m_texts.push_back(text);
        }
        for (const QString& bullet : section.bullets) {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            // The dot is a label of its own, held at the top, so the wrapped lines of a long
            // bullet stay indented beside it. It is left out of m_texts, which holds the bullet's
            // words alone.
            QLabel* dot = makeLabel(
                QStringLiteral("•  "), app::bodyTextStyle(brand::Saffron, 14, QFont::Bold), this);
            row->addWidget(dot, 0, Qt::AlignTop);
            QLabel* text = wrapped(makeLabel(bullet, app::bodyTextStyle(primary, 14), this));
            row->addWidget(text, 1);
            column->addLayout(row);
            column->addSpacing(6);
            m_texts.push_back(text);
        }
    }
}

// Both forms share the avatar row and differ in inset, avatar size and name size. The credit text
// comes from creditData(), so a caller chooses only the form and the launcher.
AuthorCard::AuthorCard(Form form, UrlLauncher launcher, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    const CreditData& credits = creditData();
    const bool full = form == Form::full;
    const int inset = full ? 16 : 12;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(inset, inset, inset, inset), this);
    outer->addWidget(card);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new InitialAvatar(credits.initial, full ? 48 : 40, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(credits.name,
        app::bodyTextStyle(appColorsOf(this).textPrimary, full ? 16 : 14, QFont::DemiBold), card));
    texts->addWidget(wrapped(makeLabel(credits.description, secondaryTextStyle(), card)));
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    // The compact form ends here, which leaves m_links empty.
    if (!full) return;

    card->body()->addSpacing(10);
    QLabel* note = wrapped(makeLabel(credits.about, secondaryTextStyle(), card));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    card->body()->addWidget(note);
    card->body()->addSpacing(10);

    auto* chips = new QWidget(card);
    auto* flow = new FlowLayout(chips, 8, 8);
    for (const CreditLink& link : { credits.portfolio, credits.profile }) {
        auto* chip = new Chip(link.label, ChipKind::action, chips);
        chip->setLeadingIcon(Icon { 0xE89E }); // open_in_new
        // The url and the launcher are captured by value because link refers to a temporary list
        // that is gone after the loop, while a click comes much later.
        connect(chip, &Chip::clicked, chip,
            [url = link.url, launcher] { openExternalLink(url, launcher); });
        flow->addWidget(chip);
        m_links.push_back(chip);
    }
    card->body()->addWidget(chips);
}

// The base starts with an empty menu and takes the card as its child. The menu is filled in the
// body, once m_id and m_onOpen are set.
GuideCard::GuideCard(const app::GuideEntry& guide, std::function<void()> onOpen, QWidget* parent)
    : ActionCard({}, new AppCard(QMargins(14, 14, 14, 14)), parent)
    , m_id(guide.id)
    , m_onOpen(std::move(onOpen))
{
    setItems({ { QStringLiteral("Open guide"), Icons::book, [this] { open(); } },
        { QStringLiteral("Copy title"), Icons::copy,
            [this, title = guide.title] { copyToClipboard(this, title); } } });
    // The cast is unchecked and holds because the child handed to ActionCard above is an AppCard.
    // Changing that child's type means changing this line too.
    auto* card = static_cast<AppCard*>(child());
    card->setOnTap([this] { open(); });
    card->setCursor(Qt::PointingHandCursor);

    const QColor color = guideCategoryColor(guide.category);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconTile(guideIcon(guide.id), color, 22, 8, card), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrapped(makeLabel(
        guide.title, app::bodyTextStyle(appColorsOf(this).textPrimary, 15, QFont::Medium), card)));
    texts->addWidget(wrapped(makeLabel(guide.subtitle, secondaryTextStyle(), card)));
    row->addLayout(texts, 1);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    trailing->addWidget(makeLabel(QString::number(guide.minutes) + QStringLiteral(" min"),
                            secondaryTextStyle(10), card),
        0, Qt::AlignHCenter);
    trailing->addWidget(
        makeIconLabel(Icons::arrowForward, 18, appColorsOf(this).textSecondary, card), 0,
        Qt::AlignHCenter);
    row->addLayout(trailing);
    // Equal stretches above and below keep the row vertically centred when a grid makes this card
    // as tall as a longer neighbour.
    card->body()->addStretch(1);
    card->body()->addLayout(row);
    card->body()->addStretch(1);
}

void GuideCard::open()
{
    // An empty callback makes opening a no-op, for the tap and the menu entry alike.
    if (m_onOpen) m_onOpen();
}

GuideCategoryHeader::GuideCategoryHeader(app::GuideCategory category, int count, QWidget* parent)
    : QWidget(parent)
    , m_category(category)
{
    const QColor color = guideCategoryColor(category);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(makeIconLabel(guideCategoryIcon(category), 20, color, this));
    // The icon keeps the plain category colour, while the label takes the shade meant for small
    // text.
    row->addWidget(makeLabel(app::guideCategoryLabel(category),
        app::bodyTextStyle(smallTextShade(color), 16, QFont::Medium), this));
    m_count = makeLabel(QStringLiteral("(") + QString::number(count) + QStringLiteral(")"),
        secondaryTextStyle(), this);
    row->addWidget(m_count);
    row->addStretch(1);
}

QString GuideCategoryHeader::countText() const
{
    return m_count->text();
}

// The caller must pass a callable onBack, since a click invokes it without a check. The bar is the
// connection's context object, so the connection ends when the bar is destroyed.
QWidget* makePageAppBar(const QString& title, std::function<void()> onBack, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    const QColor iconColor(app::BrandColor::Maroon);
    auto* back = new QToolButton(bar);
    back->setIcon(toQIcon(Icons::arrowBack, iconColor));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("pageBackButton"));
    QObject::connect(back, &QToolButton::clicked, bar, std::move(onBack));
    row->addWidget(back);
    QLabel* label = makeLabel(title, app::headingTextStyle(20), bar);
    // The stretch gives the title all the width the button leaves, which keeps both at the left
    // edge.
    row->addWidget(label, 1);
    return bar;
}

} // namespace velari::screens

#include "moc_guide_widgets.cpp"
