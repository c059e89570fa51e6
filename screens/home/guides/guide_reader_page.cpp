/*
 * Shows one guide as a scrolling page: header, category badge, compact author card, the guide's
 * sections and the full author card. The page's constructor sets the app bar, fills a column
 * inside content, wraps that in a width limit and a scroller, and ties the column's margins to the
 * window width.
 */
#include "screens/home/guides/guide_reader_page.h"

#include "screens/home/guides/guide_widgets.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/page_navigator.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr int ReaderMaxWidth = 800;

    QLabel* categoryBadge(app::GuideCategory category, QWidget* parent)
    {
        const QColor color = guideCategoryColor(category);
        QLabel* badge = makeLabel(app::guideCategoryLabel(category), secondaryTextStyle(), parent);
        QFont font = badge->font();
        font.setWeight(QFont::DemiBold);
        badge->setFont(font);
        // The background is the category colour at 10 % opacity, and the text shade is picked
        // against that tint flattened, the colour the letters stand on. HexArgb is needed to carry
        // the alpha; HexRgb would paint the colour at full strength.
        QColor tint = color;
        tint.setAlphaF(0.10);
        badge->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: "
                           "10px; padding: 6px 10px; }")
                .arg(smallTextShade(color, flattenedOver(tint)).name(QColor::HexRgb),
                    tint.name(QColor::HexArgb)));
        return badge;
    }

} // namespace

GuideReaderPage::GuideReaderPage(
    const app::GuideEntry& guide, PageNavigator& navigator, UrlLauncher launcher, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_id(guide.id)
{
    // The back action holds a reference to navigator, which must therefore outlive the page. The
    // bar has to be set before the next line, which takes the shortcuts from it.
    setAppBar(makePageAppBar(guide.title, [this, &navigator] { navigator.popPage(this); }));
    addBackShortcutsFromAppBar(this, appBar());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);

    auto* trailing = new QWidget(content);
    auto* trailingColumn = new QVBoxLayout(trailing);
    trailingColumn->setContentsMargins(0, 4, 0, 0);
    m_minutes = makeLabel(QString::number(guide.minutes) + QStringLiteral(" min read"),
        secondaryTextStyle(), trailing);
    trailingColumn->addWidget(m_minutes);
    trailingColumn->addStretch(1);
    m_header = new SectionHeader({ guide.title, guide.subtitle, guideIcon(guide.id),
        guideCategoryColor(guide.category), trailing });
    column->addWidget(m_header);
    column->addSpacing(12);

    m_badge = categoryBadge(guide.category, content);
    column->addWidget(m_badge, 0, Qt::AlignLeft);
    column->addSpacing(16);
    m_compact = new AuthorCard(AuthorCard::Form::compact, launcher, content);
    column->addWidget(m_compact);
    column->addSpacing(20);
    m_body = new GuideBody(guide.sections, content);
    column->addWidget(m_body);
    column->addSpacing(24);
    m_full = new AuthorCard(AuthorCard::Form::full, launcher, content);
    column->addWidget(m_full);
    column->addSpacing(16);
    column->addStretch(1);

    setBody(new ScrollableBody(new MaxWidthBox(content, ReaderMaxWidth)));
    // The margins belong to the column inside the width limit, so they come off the 800 pixels: 16
    // on each side would leave 768 for the text.
    auto updatePadding
        = [this, column] { column->setContentsMargins(pageBodyPadding(windowWidthOf(this))); };
    new WindowWidthWatcher(this, updatePadding);
    // Called once directly so that the margins are set from the start, without waiting for the
    // watcher.
    updatePadding();
}

} // namespace velari::screens

#include "moc_guide_reader_page.cpp"
