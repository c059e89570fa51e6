/*
 * Explains glossary terms in a sheet that opens from a small help button. HelpTopicButton looks
 * its key up once, at construction, and each click passes the found entry to openTermHelp, which
 * builds a GlossaryTermSheet and places it in a dialog or a bottom sheet depending on the window
 * width. The sheet takes its texts from the entry while it is built and does not refer to the
 * entry afterwards. TermHelpContext travels along by value and supplies the locale and the way to
 * open a guide.
 */
#include "screens/home/guides/glossary_help.h"

#include "app/guides/guide_catalogue.h"
#include "app/theme/app_colors.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr int DialogMaxWidth = 520;
    constexpr int DialogMaxHeight = 640;

    // Pairs a heading with a pointer to the entry member that holds its text, so one loop can
    // build all the sections.
    struct TermSection {
        const char* heading;
        engine::BilingualText engine::GlossaryEntry::*text;
    };

    // The headings stay English in every locale; the bodies follow it.
    constexpr std::array<TermSection, 4> TermSections { {
        { "What is it?", &engine::GlossaryEntry::definition },
        { "Why astrologers study it", &engine::GlossaryEntry::whyItMatters },
        { "How to read it here", &engine::GlossaryEntry::howToRead },
        { "How it helps your life", &engine::GlossaryEntry::inPractice },
    } };

    engine::InterpretationLocale localeOf(const TermHelpContext& help)
    {
        return help.locale ? help.locale() : engine::InterpretationLocale::en;
    }

} // namespace

// The result points into the list that glossaryEntries() hands out, and HelpTopicButton keeps it,
// so that list must stay alive and unchanged while buttons exist.
const engine::GlossaryEntry* glossaryEntryByKey(const QString& key)
{
    const std::string wanted = key.toStdString();
    for (const engine::GlossaryEntry& entry : engine::glossaryEntries())
        if (entry.id == wanted) return &entry;
    return nullptr;
}

QString localizedOrEnglish(const engine::BilingualText& pair, engine::InterpretationLocale locale)
{
    // A Hindi text of only spaces counts as missing, as an empty one does.
    if (QString::fromStdString(pair.hi).trimmed().isEmpty()) return QString::fromStdString(pair.en);
    // With a blank Hindi text and the English "Sign", the check above gives "Sign" in every
    // locale; the check below catches a blank result of resolve itself.
    const QString text = QString::fromStdString(pair.resolve(locale));
    return text.trimmed().isEmpty() ? QString::fromStdString(pair.en) : text;
}

GlossaryTermSheet::GlossaryTermSheet(
    const engine::GlossaryEntry& entry, TermHelpContext context, QWidget* parent)
    : QWidget(parent)
{
    const app::AppColors colors = appColorsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 8, 0);
    m_title = makeLabel(QString::fromStdString(entry.title),
        app::bodyTextStyle(colors.textPrimary, 18, QFont::Medium), this);
    m_title->setWordWrap(true);
    header->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setIcon(toQIcon(Icons::close, colors.textSecondary));
    m_close->setIconSize(QSize(22, 22));
    m_close->setAutoRaise(true);
    m_close->setToolTip(QStringLiteral("Close"));
    connect(m_close, &QToolButton::clicked, this, [this] { closeEnclosingSheet(this); });
    header->addWidget(m_close);
    outer->addLayout(header);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);
    // Read once: a sheet that is already open keeps its language when the setting changes.
    const engine::InterpretationLocale locale = localeOf(context);
    const QColor accent = QColor::fromRgb(app::BrandColor::Saffron);
    for (const TermSection& section : TermSections) {
        column->addWidget(makeLabel(QString::fromLatin1(section.heading),
            app::bodyTextStyle(smallTextShade(accent), 14, QFont::Medium), content));
        column->addSpacing(6);
        QLabel* body = makeLabel(localizedOrEnglish(entry.*section.text, locale),
            app::bodyTextStyle(colors.textSecondary, 14), content);
        body->setWordWrap(true);
        column->addWidget(body);
        column->addSpacing(14);
        // Same order as TermSections, so index 2 is the body of "How to read it here".
        m_bodies.push_back(body);
    }
    const app::GuideEntry* guide = entry.relatedGuide
        ? app::guideById(QString::fromStdString(*entry.relatedGuide))
        : nullptr;
    if (guide != nullptr) {
        column->addSpacing(12);
        m_guideLink = new QPushButton(toQIcon(Icons::book, accent),
            QStringLiteral("Read full guide (") + QString::number(guide->minutes)
                + QStringLiteral(" min)"),
            content);
        m_guideLink->setIconSize(QSize(18, 18));
        m_guideLink->setProperty("variant", QStringLiteral("text"));
        connect(m_guideLink, &QPushButton::clicked, this,
            [this, id = guide->id, openGuide = context.openGuide] {
                // The help closes first, so Back from the guide returns to
                // the screen that showed the button, not to the help.
                closeEnclosingSheet(this);
                if (openGuide) openGuide(id);
            });
        column->addWidget(m_guideLink, 0, Qt::AlignLeft);
    }
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    // Resizing the content with the viewport lets the wrapped texts reflow; otherwise the content
    // would keep the width of its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

// On a wide window the sheet becomes a child of the dialog and is deleted with it after closing,
// so a caller must not use the returned pointer beyond that.
GlossaryTermSheet* openTermHelp(
    QWidget* context, const engine::GlossaryEntry& entry, TermHelpContext help)
{
    auto* sheet = new GlossaryTermSheet(entry, std::move(help));
    if (isWideWidth(context)) {
        auto* dialog = new QDialog(context->window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(sheet->titleLabel()->text());
        dialog->setMaximumSize(DialogMaxWidth, DialogMaxHeight);
        dialog->resize(DialogMaxWidth, DialogMaxHeight);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
        // open() is window-modal and returns at once, so the sheet can be handed back while it is
        // showing.
        dialog->open();
        return sheet;
    }
    // In an available height of 1000 pixels the sheet opens at 720 and can be dragged between 450
    // and 920.
    showBottomSheet(context, sheet, BottomSheetOptions { 0.72, 0.45, 0.92, true });
    return sheet;
}

HelpTopicButton::HelpTopicButton(const QString& topicKey, TermHelpContext help, QWidget* parent)
    : QToolButton(parent)
    , m_key(topicKey)
    , m_entry(glossaryEntryByKey(topicKey))
    , m_help(std::move(help))
{
    // Returning here also leaves out the click handler, so the handler may dereference m_entry
    // without a test. The zero size keeps the button out of sight even if something shows it
    // later.
    if (m_entry == nullptr) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    setIcon(toQIcon(Icons::helpOutline, QColor::fromRgb(app::BrandColor::Umber)));
    setIconSize(QSize(20, 20));
    setFixedSize(44, 44);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Learn what ") + QString::fromStdString(m_entry->title)
        + QStringLiteral(" means"));
    // m_help is copied for each click, not moved, since the button can be used again.
    connect(this, &QToolButton::clicked, this, [this] { openTermHelp(this, *m_entry, m_help); });
}

} // namespace velari::screens

#include "moc_glossary_help.cpp"
