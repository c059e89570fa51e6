#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/text/bilingual_text.h"

#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The help beside headings: a "?" button that explains a glossary term in a
// sheet (a dialog on wide windows), with a link to the guide on the topic.
namespace velari::screens {

// The first glossary entry whose id equals key exactly, or nullptr.
[[nodiscard]] const engine::GlossaryEntry* glossaryEntryByKey(const QString& key);

// The pair in the locale; where that text is blank, the English one.
[[nodiscard]] QString localizedOrEnglish(
    const engine::BilingualText& pair, engine::InterpretationLocale locale);

// What a term sheet needs from its opener: the interpretation locale at the
// time it opens, and the way to show a guide by id (after the sheet closed).
struct TermHelpContext {
    std::function<engine::InterpretationLocale()> locale;
    std::function<void(const QString& guideId)> openGuide;
};

// The explanation of one entry: title and close button over four sections
// and, when the entry names a guide of the catalogue, "Read full guide".
class GlossaryTermSheet : public QWidget {
    Q_OBJECT
public:
    GlossaryTermSheet(
        const engine::GlossaryEntry& entry, TermHelpContext context, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // The four section bodies, in order.
    [[nodiscard]] const std::vector<QLabel*>& sectionBodies() const { return m_bodies; }
    // nullptr when the entry names no guide of the catalogue.
    [[nodiscard]] QPushButton* guideLink() const { return m_guideLink; }
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }

private:
    QLabel* m_title = nullptr;
    std::vector<QLabel*> m_bodies;
    QPushButton* m_guideLink = nullptr;
    QToolButton* m_close = nullptr;
};

// Shows the sheet for entry over context's window: a dialog of at most
// 520 by 640 from a width of 1400, else a bottom sheet at 72 % of the height
// that drags between 45 % and 92 %. Returns the sheet.
GlossaryTermSheet* openTermHelp(
    QWidget* context, const engine::GlossaryEntry& entry, TermHelpContext help);

// The help icon of a heading. For a key without a glossary entry it is
// hidden and takes no space.
class HelpTopicButton : public QToolButton {
    Q_OBJECT
public:
    HelpTopicButton(const QString& topicKey, TermHelpContext help, QWidget* parent = nullptr);

    [[nodiscard]] const QString& topicKey() const { return m_key; }
    [[nodiscard]] bool hasEntry() const { return m_entry != nullptr; }

private:
    QString m_key;
    const engine::GlossaryEntry* m_entry;
    TermHelpContext m_help;
};

} // namespace velari::screens
