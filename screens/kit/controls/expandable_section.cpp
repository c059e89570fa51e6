/*
 * Shows a card with a header row and a body label that a tap on the card opens and closes. The
 * constructor builds the whole tile once, and afterwards toggle() alone changes it, by flipping
 * m_expanded and bringing the body and the chevron into line with it. A tap and a direct call to
 * toggle() take the same path, so listeners of expandedChanged() hear of both.
 */
#include "screens/kit/controls/expandable_section.h"

#include "app/theme/app_colors.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    class Dot final : public QWidget {
    public:
        Dot(QColor color, QWidget* parent)
            : QWidget(parent)
            , m_color(color)
        {
            setFixedSize(8, 8);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(rect());
        }

    private:
        QColor m_color;
    };

    QPixmap chevron(bool expanded)
    {
        return toQIcon(expanded ? Icons::expandLess : Icons::expandMore,
            QColor::fromRgb(app::BrandColor::Umber))
            .pixmap(QSize(24, 24));
    }

} // namespace

ExpandableSection::ExpandableSection(const ExpandableSectionFields& fields, QWidget* parent)
    : QWidget(parent)
    , m_card(new AppCard(QMargins(12, 10, 12, 10), this))
    , m_dotColor(fields.highlighted ? fields.accentColor : QColor::fromRgb(app::BrandColor::Sand))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0); // the card's shadow margin makes the space below
    outer->addWidget(m_card);
    m_card->setActions(fields.actions);
    m_card->setOnTap([this] { toggle(); });

    const app::AppColors colors = appColorsOf(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(new Dot(m_dotColor, m_card), 0, Qt::AlignVCenter);
    row->addSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = makeLabel(
        fields.title, app::bodyTextStyle(colors.textPrimary, 14, QFont::Medium), m_card);
    title->setWordWrap(true);
    texts->addWidget(title);
    if (fields.subtitle) {
        m_subtitle
            = makeLabel(*fields.subtitle, app::bodyTextStyle(colors.textSecondary, 13), m_card);
        m_subtitle->setWordWrap(true);
        texts->addWidget(m_subtitle);
    }
    // Stretch 1 hands the texts the width left over, which pushes the help button and the chevron
    // to the right edge.
    row->addLayout(texts, 1);
    m_help = createHelpButton(fields.router, fields.helpTopic, m_card);
    // Without a help button the row simply closes up, and helpButton() returns null.
    if (m_help != nullptr) row->addWidget(m_help);
    m_chevron = new QLabel(m_card);
    m_chevron->setFixedSize(24, 24);
    m_chevron->setPixmap(chevron(false));
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    m_card->body()->addLayout(row);

    m_body = makeLabel(fields.body, app::bodyTextStyle(colors.textSecondary, 13), m_card);
    m_body->setWordWrap(true);
    m_body->setContentsMargins(0, 8, 0, 0);
    // An explicit hide outlasts the parent being shown, so the body stays closed when the tile
    // first appears, in step with m_expanded and the chevron.
    m_body->hide();
    m_card->body()->addWidget(m_body);
}

// The state flips first and the signal goes out last, so a slot that reads isExpanded() or the
// body finds them already matching the value it was sent.
void ExpandableSection::toggle()
{
    m_expanded = !m_expanded;
    m_body->setVisible(m_expanded);
    m_chevron->setPixmap(chevron(m_expanded));
    emit expandedChanged(m_expanded);
}

} // namespace velari::screens

#include "moc_expandable_section.cpp"
