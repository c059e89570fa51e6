#pragma once

#include "screens/home/guides/external_link.h"
#include "screens/home/guides/guide_look.h"
#include "screens/kit/actions/action_menu.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

// The small views the guide screens are built from.
namespace velari::screens {

// A guide's sections in order, 12 apart: the title (when present), the
// paragraphs, then the bullets. No state and no actions.
class GuideBody : public QWidget {
    Q_OBJECT
public:
    explicit GuideBody(const std::vector<app::GuideSection>& sections, QWidget* parent = nullptr);

    // The heading labels, in order (untitled sections have none).
    [[nodiscard]] std::vector<QLabel*> headings() const { return m_headings; }
    // Every paragraph and bullet label, in reading order.
    [[nodiscard]] std::vector<QLabel*> texts() const { return m_texts; }

private:
    std::vector<QLabel*> m_headings;
    std::vector<QLabel*> m_texts;
};

// The guides' author credit: compact (a 40 circle, the name and the
// description) or full (a 48 circle, then the note and two link chips).
class AuthorCard : public QWidget {
    Q_OBJECT
public:
    enum class Form { compact, full };
    AuthorCard(Form form, UrlLauncher launcher, QWidget* parent = nullptr);

    [[nodiscard]] Form form() const { return m_form; }
    // The link chips of the full form (none in the compact one).
    [[nodiscard]] std::vector<QWidget*> linkChips() const { return m_links; }

private:
    Form m_form;
    std::vector<QWidget*> m_links;
};

// One guide of the list: icon tile, title over subtitle, minutes and an
// arrow; a tap opens it, its menu offers "Open guide" and "Copy title".
class GuideCard : public ActionCard {
    Q_OBJECT
public:
    GuideCard(
        const app::GuideEntry& guide, std::function<void()> onOpen, QWidget* parent = nullptr);

    [[nodiscard]] const QString& guideId() const { return m_id; }
    void open();

private:
    QString m_id;
    std::function<void()> m_onOpen;
};

// The heading of one category group: icon, label and "(" count ")".
class GuideCategoryHeader : public QWidget {
    Q_OBJECT
public:
    GuideCategoryHeader(app::GuideCategory category, int count, QWidget* parent = nullptr);

    [[nodiscard]] app::GuideCategory category() const { return m_category; }
    [[nodiscard]] QString countText() const;

private:
    app::GuideCategory m_category;
    QLabel* m_count;
};

// The row of a pushed page's app bar: back arrow and title.
[[nodiscard]] QWidget* makePageAppBar(
    const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

} // namespace velari::screens
