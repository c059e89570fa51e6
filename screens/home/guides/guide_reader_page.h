#pragma once

#include "app/guides/guide_catalogue.h"
#include "screens/home/guides/external_link.h"
#include "screens/kit/blocks/page_scaffold.h"

class QLabel;

namespace velari::screens {

class AuthorCard;
class GuideBody;
class PageNavigator;
class SectionHeader;

// One guide to read: its header with the reading time, the category badge,
// the compact author card, the body and the full author card. No state.
class GuideReaderPage : public AppPageScaffold {
    Q_OBJECT
public:
    GuideReaderPage(const app::GuideEntry& guide, PageNavigator& navigator,
        UrlLauncher launcher = {}, QWidget* parent = nullptr);

    [[nodiscard]] const QString& guideId() const { return m_id; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] QLabel* minutesLabel() const { return m_minutes; }
    [[nodiscard]] QLabel* badge() const { return m_badge; }
    [[nodiscard]] GuideBody* body() const { return m_body; }
    [[nodiscard]] AuthorCard* compactAuthor() const { return m_compact; }
    [[nodiscard]] AuthorCard* fullAuthor() const { return m_full; }

private:
    QString m_id;
    SectionHeader* m_header = nullptr;
    QLabel* m_minutes = nullptr;
    QLabel* m_badge = nullptr;
    GuideBody* m_body = nullptr;
    AuthorCard* m_compact = nullptr;
    AuthorCard* m_full = nullptr;
};

} // namespace velari::screens
